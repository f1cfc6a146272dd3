#pragma once

#include <QMutex>
#include <QSize>
#include <QtGui/qopengl.h>
#include <cstdint>
#include <memory>
#include <vector>

class QOpenGLContextGroup;

namespace velmora {

class VideoFrameExchange;

// A view's hold on one finished picture. While it is held the renderer draws
// into other textures; letting go records, in the scene graph's context, how
// far the reads were submitted, so that the renderer waits for them before it
// overwrites the texture.
class VideoFrameLease {
public:
    VideoFrameLease() = default;
    VideoFrameLease(const VideoFrameLease&) = delete;
    VideoFrameLease& operator=(const VideoFrameLease&) = delete;
    VideoFrameLease(VideoFrameLease&& other) noexcept;
    VideoFrameLease& operator=(VideoFrameLease&& other) noexcept;
    ~VideoFrameLease();

    bool isNull() const { return m_texture == 0; }
    GLuint texture() const { return m_texture; }
    QSize size() const { return m_size; }
    // The exchange's serial when this was taken; a different serial means a newer picture (or none).
    std::uint64_t serial() const { return m_serial; }

    // Call with a context of the share group current, on the thread that used the texture.
    void release();

private:
    friend class VideoFrameExchange;

    std::shared_ptr<VideoFrameExchange> m_exchange;
    int m_slot = -1;
    std::uint64_t m_generation = 0;
    GLuint m_texture = 0;
    QSize m_size;
    std::uint64_t m_serial = 0;
};

// Hands finished pictures from the render thread to the scene graph threads.
// The renderer owns the textures; this only tracks which one is the newest,
// which ones views still hold, and the fences that order the two contexts.
// GL sync objects given to it are deleted by whoever takes them back out.
class VideoFrameExchange : public std::enable_shared_from_this<VideoFrameExchange> {
public:
    struct Reservation {
        int slot = -1; // -1: every texture is still on screen
        // Fences of earlier reads and of the slot's previous picture: wait for and delete them first.
        std::vector<GLsync> fencesToRetire;
    };

    // Producer side (render thread).
    void open(QOpenGLContextGroup* shareGroup);
    Reservation reserve(int maxSlots);
    void publish(int slot, GLuint texture, QSize size, GLsync ready);
    void clear();
    // Ends every hold and returns all fences still stored.
    std::vector<GLsync> close();

    // Consumer side (scene graph thread, its context current).
    std::uint64_t serial() const;
    // The size of the newest picture; empty while there is none.
    QSize latestSize() const;
    // The newest picture, or a null lease with the current serial. Empty when
    // the current context cannot read the renderer's textures.
    VideoFrameLease acquire();

private:
    friend class VideoFrameLease;

    struct Slot {
        GLuint texture = 0;
        QSize size;
        GLsync ready = nullptr;
        std::vector<GLsync> reads;
        int readers = 0;
        bool reserved = false;
    };

    // Returns false when the fence was not kept (the exchange has moved on); the caller deletes it then.
    bool release(int slot, std::uint64_t generation, GLsync readsDone);

    mutable QMutex m_mutex;
    QOpenGLContextGroup* m_shareGroup = nullptr;
    std::vector<Slot> m_slots;
    int m_latest = -1;
    std::uint64_t m_serial = 0;
    std::uint64_t m_generation = 0;
};

} // namespace velmora
