#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velmora {

class AppController;

// One area of the controller's state as QML sees it: each property has its own
// change signal, emitted only when that value changed. The controller tells
// every area after each change notification; the area re-reads its properties
// and signals the ones that differ, so a position tick re-evaluates only the
// bindings that read the position.
//
// Areas name this base with its namespace (`public velmora::AreaState`): Qt
// 6.4's type registrar does not find it otherwise, and QML's tools would not
// know that an area is a QObject.
class AreaState : public QObject {
    Q_OBJECT
    // Known to QML's tools as the base of every area, never by name.
    QML_ANONYMOUS
public:
    // Emits the change signal of every property whose value differs from the
    // last one seen. The first call only records the values. An area with
    // derived state (a filtered list) brings it up to date first.
    virtual void refresh();

protected:
    AreaState(AppController& controller, QObject* parent);
    AppController& controller() const { return m_controller; }

private:
    AppController& m_controller;
    QVariantList m_seen;
};

} // namespace velmora
