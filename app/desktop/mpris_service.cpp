/*
 * Puts the two MPRIS interfaces on the bus and takes them off again. publish builds the adaptors,
 * registers their object and claims the name; any failure gives null.
 */
#include "desktop/mpris_service.h"

#include <QDBusConnectionInterface>

#include "desktop/mpris_player.h"
#include "desktop/mpris_root.h"

namespace velmora::desktop {

MprisService::MprisService(QDBusConnection bus) : m_bus(std::move(bus)) {}

std::unique_ptr<MprisService> MprisService::publish(AppController& controller, QWindow* window, QDBusConnection bus) {
    if (!bus.isConnected()) return nullptr;
    std::unique_ptr<MprisService> service(new MprisService(bus));
    // Not leaked: m_published is the parent of both adaptors and deletes them.
    new MprisRoot(&service->m_published, window);
    new MprisPlayer(&service->m_published, bus, controller);
    // The object is there before the name, so no client ever finds the name without it.
    if (!bus.registerObject(kMprisObjectPath, &service->m_published, QDBusConnection::ExportAdaptors)) return nullptr;
    // Without queueing, a name already taken fails at once instead of being handed over later.
    const auto claimed = bus.interface()->registerService(kMprisBusName, QDBusConnectionInterface::DontQueueService,
                                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!claimed.isValid() || claimed.value() != QDBusConnectionInterface::ServiceRegistered) {
        bus.unregisterObject(kMprisObjectPath);
        return nullptr;
    }
    return service;
}

MprisService::~MprisService() {
    // The reverse of publish: the name goes before the object it leads to.
    m_bus.unregisterService(kMprisBusName);
    m_bus.unregisterObject(kMprisObjectPath);
}

} // namespace velmora::desktop
