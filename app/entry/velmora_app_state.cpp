#include "entry/velmora_app_state.h"

#include "playback/media_player_factory.h"
#include "controller/app_scope.h"

namespace velmora {

namespace {
VelmoraAppState::PlayerFactory& playerFactory() {
    static VelmoraAppState::PlayerFactory factory = createMediaPlayer;
    return factory;
}
} // namespace

VelmoraAppState::VelmoraAppState(QObject* parent) : QObject(parent) {}

void VelmoraAppState::setPlayerFactory(PlayerFactory factory) { playerFactory() = std::move(factory); }

void VelmoraAppState::classBegin() {
    // Created before the frame's bindings are evaluated, so no view ever sees
    // an empty scope.
    m_controller = new AppController(playerFactory()(), AppServices::standard(), this);
    AppScope::instance()->setController(m_controller);
}

// The scope keeps pointing at the controller until a newer root view replaces
// it: views are built on the promise that a controller is there, and the root
// view's own items are gone before its state (the state is declared last).
VelmoraAppState::~VelmoraAppState() {
    if (m_controller) m_controller->dispose();
}

} // namespace velmora
