#include "video/mpv_video_client.h"

#include <QPointer>
#include <utility>

#include "playback/mpv_library.h"
#include "playback/mpv_node.h"

namespace velmora {

namespace {

constexpr const char* kVideoOutParams = "video-out-params";
constexpr const char* kOsdLevel = "osd-level";
constexpr std::uint64_t kVideoOutParamsId = 1;

// How subtitles carried by the media are drawn into the picture: centred white
// text on a translucent black box, clear of the sides and the bottom edge.
// mpv measures these in pixels of a 720-line picture and scales them with it.
constexpr std::pair<const char*, const char*> kSubtitleStyle[] = {
    {"sub-font-size", "32"},    {"sub-color", "#FFFFFFFF"}, {"sub-back-color", "#AA000000"}, {"sub-border-size", "0"},
    {"sub-shadow-offset", "0"}, {"sub-margin-x", "16"},     {"sub-margin-y", "24"},          {"sub-align-x", "center"},
    {"sub-align-y", "bottom"},  {"sub-justify", "center"},
};

QSize displaySize(const mpv_event_property& property) {
    if (property.format != MPV_FORMAT_NODE || !property.data) return {};
    const MpvNodeView params(static_cast<const mpv_node*>(property.data));
    const int width = int(params.mapInt64("dw").value_or(0));
    const int height = int(params.mapInt64("dh").value_or(0));
    // mpv turns the picture itself; a quarter turn swaps the sides of what it draws.
    const bool quarterTurn = params.mapInt64("rotate").value_or(0) % 180 == 90;
    return quarterTurn ? QSize(height, width) : QSize(width, height);
}

} // namespace

MpvVideoClient::MpvVideoClient(mpv_handle* player, QObject* parent)
    : QObject(parent), m_client(mpv::api().create_weak_client(player, "video")) {
    if (!m_client) return;
    const mpv::Functions& mpv = mpv::api();
    // The views draw their own controls; mpv's seek bars and messages would sit on top of the picture.
    const char* off = "0";
    mpv.set_property_async(m_client, 0, kOsdLevel, MPV_FORMAT_STRING, &off);
    for (const auto& [name, value] : kSubtitleStyle) {
        const char* text = value;
        mpv.set_property_async(m_client, 0, name, MPV_FORMAT_STRING, &text);
    }
    mpv.observe_property(m_client, kVideoOutParamsId, kVideoOutParams, MPV_FORMAT_NODE);
    // Runs on one of mpv's threads: only post.
    mpv.set_wakeup_callback(
        m_client,
        [](void* self) {
            QMetaObject::invokeMethod(static_cast<MpvVideoClient*>(self), &MpvVideoClient::drainEvents,
                                      Qt::QueuedConnection);
        },
        this);
}

MpvVideoClient::~MpvVideoClient() {
    if (!m_client) return;
    mpv::api().set_wakeup_callback(m_client, nullptr, nullptr);
    mpv::api().destroy(m_client);
}

void MpvVideoClient::drainEvents() {
    QPointer<MpvVideoClient> guard(this);
    while (guard && m_client) {
        const mpv_event* event = mpv::api().wait_event(m_client, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        if (event->event_id != MPV_EVENT_PROPERTY_CHANGE || event->reply_userdata != kVideoOutParamsId) continue;
        const QSize size = displaySize(*static_cast<const mpv_event_property*>(event->data));
        if (size == m_pictureSize) continue;
        m_pictureSize = size;
        Q_EMIT pictureSizeChanged(size);
    }
}

} // namespace velmora
