/*
 * Passes finished textures between threads by slot number, with the bookkeeping under one mutex.
 * The producer reserves a slot, draws into it and publishes it as the newest; a consumer acquires
 * the newest slot and counts as its reader until the lease is released. Fences travel with the
 * slots: readers wait for the one stored at publishing, and the fences they leave behind go to
 * whoever reserves that slot next. Closing raises the generation, which cuts off leases taken
 * before it.
 */
#include "video/video_frame_exchange.h"

#include <QMutexLocker>
#include <QOpenGLContext>
#include <utility>

#include "video/gl_fence.h"

namespace velmora {

// The members start at their null defaults, so the release inside the assignment does nothing
// here.
VideoFrameLease::VideoFrameLease(VideoFrameLease&& other) noexcept { *this = std::move(other); }

VideoFrameLease& VideoFrameLease::operator=(VideoFrameLease&& other) noexcept {
    if (this == &other) return *this;
    // The old hold must end while its slot and generation are still known; overwriting them first
    // would leave that slot with a reader for good.
    release();
    m_exchange = std::exchange(other.m_exchange, nullptr);
    m_slot = std::exchange(other.m_slot, -1);
    m_generation = other.m_generation;
    m_texture = std::exchange(other.m_texture, 0);
    m_size = other.m_size;
    m_serial = other.m_serial;
    return *this;
}

VideoFrameLease::~VideoFrameLease() { release(); }

void VideoFrameLease::release() {
    if (m_exchange && m_slot >= 0) {
        GLsync readsDone = gl::insertFence();
        if (!m_exchange->release(m_slot, m_generation, readsDone)) gl::deleteFence(readsDone);
    }
    // With the exchange and slot reset, a second call, or the destructor after it, does nothing.
    m_exchange.reset();
    m_slot = -1;
    m_texture = 0;
}

void VideoFrameExchange::open(QOpenGLContextGroup* shareGroup) {
    QMutexLocker lock(&m_mutex);
    m_shareGroup = shareGroup;
}

VideoFrameExchange::Reservation VideoFrameExchange::reserve(int maxSlots) {
    QMutexLocker lock(&m_mutex);
    int chosen = -1;
    for (int i = 0; i < int(m_slots.size()) && chosen < 0; ++i) {
        const Slot& slot = m_slots[size_t(i)];
        // The newest slot is passed over even without readers, because a view may acquire it at
        // any moment.
        if (i != m_latest && slot.readers == 0 && !slot.reserved) chosen = i;
    }
    if (chosen < 0 && int(m_slots.size()) < maxSlots) {
        m_slots.emplace_back();
        chosen = int(m_slots.size()) - 1;
    }
    Reservation reservation;
    if (chosen < 0) return reservation;
    Slot& slot = m_slots[size_t(chosen)];
    // Only publishing or closing lifts this mark, so each successful reservation has to be
    // followed by one of them.
    slot.reserved = true;
    reservation.slot = chosen;
    reservation.fencesToRetire = std::exchange(slot.reads, {});
    if (slot.ready) reservation.fencesToRetire.push_back(std::exchange(slot.ready, nullptr));
    return reservation;
}

void VideoFrameExchange::publish(int slotIndex, GLuint texture, QSize size, GLsync ready) {
    QMutexLocker lock(&m_mutex);
    Slot& slot = m_slots.at(size_t(slotIndex));
    slot.texture = texture;
    slot.size = size;
    slot.ready = ready;
    slot.reserved = false;
    m_latest = slotIndex;
    ++m_serial;
}

void VideoFrameExchange::clear() {
    QMutexLocker lock(&m_mutex);
    // Without a picture the serial stays as it is, so views are not made to look again for
    // nothing.
    if (m_latest < 0) return;
    m_latest = -1;
    ++m_serial;
}

std::vector<GLsync> VideoFrameExchange::close() {
    QMutexLocker lock(&m_mutex);
    std::vector<GLsync> fences;
    for (Slot& slot : m_slots) {
        fences.insert(fences.end(), slot.reads.begin(), slot.reads.end());
        if (slot.ready) fences.push_back(slot.ready);
    }
    m_slots.clear();
    m_shareGroup = nullptr;
    m_latest = -1;
    ++m_serial;
    // Slot numbers start again at 0 after this. Without a new generation, a late release of the
    // old slot 0 would take the new slot 0 from 0 readers to -1.
    ++m_generation;
    return fences;
}

QSize VideoFrameExchange::latestSize() const {
    QMutexLocker lock(&m_mutex);
    return m_latest < 0 ? QSize() : m_slots[size_t(m_latest)].size;
}

std::uint64_t VideoFrameExchange::serial() const {
    QMutexLocker lock(&m_mutex);
    return m_serial;
}

VideoFrameLease VideoFrameExchange::acquire() {
    const QOpenGLContext* context = QOpenGLContext::currentContext();
    VideoFrameLease lease;
    GLsync ready = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded even for a null lease, so a view comparing serials does not ask again until
        // something changes.
        lease.m_serial = m_serial;
        const bool readable = context && m_shareGroup && context->shareGroup() == m_shareGroup;
        if (!readable || m_latest < 0) return lease;
        Slot& slot = m_slots[size_t(m_latest)];
        ++slot.readers;
        ready = slot.ready;
        lease.m_exchange = shared_from_this();
        lease.m_slot = m_latest;
        lease.m_generation = m_generation;
        lease.m_texture = slot.texture;
        lease.m_size = slot.size;
    }
    // The fence stays alive while the slot has readers, so waiting outside the lock is safe.
    gl::waitOnGpu(ready);
    return lease;
}

bool VideoFrameExchange::release(int slotIndex, std::uint64_t generation, GLsync readsDone) {
    QMutexLocker lock(&m_mutex);
    if (generation != m_generation || slotIndex >= int(m_slots.size())) return false;
    Slot& slot = m_slots[size_t(slotIndex)];
    --slot.readers;
    if (readsDone) slot.reads.push_back(readsDone);
    return true;
}

} // namespace velmora
