#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQmlIntegration>

#include <memory>

#include "controller/app_controller.h"

namespace velmora {

// The one place every view reaches the controller through. The root view's
// state puts its controller here before any view is built, so views read
// AppScope.controller without checking for null; what changes is announced by
// the controller's area objects.
class AppScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(velmora::AppController* controller READ controller NOTIFY controllerChanged)
public:
    static AppScope* instance();
    static AppScope* create(QQmlEngine*, QJSEngine*);

    AppController* controller() const { return m_controller; }
    void setController(AppController* controller);
    // Takes over a controller whose root view is going away. It stays what
    // the scope points at, so that the view's items, which go after it, still
    // read a controller; a newer controller taking its place deletes it.
    void retire(std::unique_ptr<AppController> controller);

Q_SIGNALS:
    void controllerChanged();

private:
    // Not default-constructible from QML: every engine must get the one instance.
    AppScope() = default;

    QPointer<AppController> m_controller;
    std::unique_ptr<AppController> m_retired;
};

} // namespace velmora
