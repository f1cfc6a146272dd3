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
    m_controller = new AppController(playerFactory()(), AppServices::standard());
    AppScope::instance()->setController(m_controller);
}

// Views are built on the promise that a controller is there, and the root
// view's items may go after its state (objects made later as its children):
// the scope keeps the ended controller until a newer root view replaces it.
VelmoraAppState::~VelmoraAppState() {
    if (!m_controller) return;
    m_controller->dispose();
    AppScope::instance()->retire(std::unique_ptr<AppController>(m_controller.data()));
}

} // namespace velmora
