#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQmlIntegration>
#include <functional>
#include <memory>

#include "playback/media_player.h"
#include "controller/app_controller.h"

namespace velmora {

// The root view's state: it creates the one controller of the run when the
// root view is built and disposes of it when the root view goes away.
class VelmoraAppState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(velmora::AppController* controller READ controller CONSTANT)
public:
    using PlayerFactory = std::function<std::unique_ptr<MediaPlayer>()>;

    explicit VelmoraAppState(QObject* parent = nullptr);
    ~VelmoraAppState() override;

    AppController* controller() const { return m_controller; }

    // Tests swap the engine for a scripted one before the root view is built.
    static void setPlayerFactory(PlayerFactory factory);

    void classBegin() override;
    void componentComplete() override {}

private:
    QPointer<AppController> m_controller;
};

} // namespace velmora
