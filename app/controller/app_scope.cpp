#include "controller/app_scope.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace velmora {

AppScope* AppScope::instance() {
    static AppScope* scope = [] {
        auto* created = new AppScope;
        // Views of every engine share the one scope; no engine may delete it.
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    return scope;
}

AppScope* AppScope::create(QQmlEngine*, QJSEngine*) { return instance(); }

void AppScope::setController(AppController* controller) {
    if (m_controller == controller) return;
    m_controller = controller;
    Q_EMIT controllerChanged();
    if (m_retired.get() != controller) m_retired.reset();
}

void AppScope::retire(std::unique_ptr<AppController> controller) {
    // Already replaced: nothing reads it any more.
    if (m_controller != controller.get()) return;
    m_retired = std::move(controller);
}

} // namespace velmora
