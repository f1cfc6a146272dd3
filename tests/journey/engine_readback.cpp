/*
 * Asks the running libmpv engine what it holds, so that a caller can compare this with what the
 * application believes it has set. Control goes from the controller to its player, from there to
 * the raw mpv handle, and then to a property read by name. The filter chain comes back as one line
 * of text, which can be handed to the parser at the end to pick out a single equalizer gain. The
 * handle is borrowed from the player and is neither kept nor closed here.
 */
#include "engine_readback.h"

#include <QStringList>

#include <mpv/client.h>

#include "controller/app_controller.h"
#include "playback/mpv_media_player.h"

namespace velmora::testing {

namespace {

// Null when the player is of another class or has no handle yet; both readers below check for this
// before calling mpv.
mpv_handle* engine(AppController& controller) {
    auto* player = dynamic_cast<MpvMediaPlayer*>(controller.player());
    return player ? player->handle() : nullptr;
}

// Values of other formats give empty text, so a numeric parameter would show as "key=" with
// nothing after it.
QString nodeText(const mpv_node& node) {
    return node.format == MPV_FORMAT_STRING ? QString::fromUtf8(node.u.string) : QString();
}

} // namespace

QString engineFilterChain(AppController& controller) {
    mpv_handle* handle = engine(controller);
    // Filled only by a successful read, so the early return has nothing to free; after success the
    // contents belong to this function until mpv_free_node_contents.
    mpv_node filters;
    // The list as nodes: its printed form names the filters in mpv's own way.
    if (!handle || mpv_get_property(handle, "af", MPV_FORMAT_NODE, &filters) < 0) return QStringLiteral("<unreadable>");
    QStringList entries;
    // An engine without filters gives an empty string, which differs from "<unreadable>".
    for (int i = 0; filters.format == MPV_FORMAT_NODE_ARRAY && i < filters.u.list->num; ++i) {
        const mpv_node& entry = filters.u.list->values[i];
        QString name;
        QStringList params;
        for (int k = 0; entry.format == MPV_FORMAT_NODE_MAP && k < entry.u.list->num; ++k) {
            const QLatin1String key(entry.u.list->keys[k]);
            const mpv_node& value = entry.u.list->values[k];
            // Name and parameters are gathered first and joined after the loop, so the order of
            // the keys in the map does not matter.
            if (key == QLatin1String("name")) name = nodeText(value);
            if (key != QLatin1String("params") || value.format != MPV_FORMAT_NODE_MAP) continue;
            for (int p = 0; p < value.u.list->num; ++p)
                params << QString::fromUtf8(value.u.list->keys[p]) + QLatin1Char('=') + nodeText(value.u.list->values[p]);
        }
        entries << name + QLatin1Char('=') + params.join(QLatin1Char(':'));
    }
    mpv_free_node_contents(&filters);
    return entries.join(QLatin1Char(','));
}

double engineVolume(AppController& controller) {
    double volume = -1;
    if (mpv_handle* handle = engine(controller)) mpv_get_property(handle, "volume", MPV_FORMAT_DOUBLE, &volume);
    return volume;
}

std::optional<double> stageGain(const QString& chain, int frequency) {
    // The closing colon keeps 100 from matching a stage at 1000.
    const QString stage = QStringLiteral("equalizer=f=%1:").arg(frequency);
    for (const QString& entry : chain.split(QLatin1Char(','))) {
        if (!entry.startsWith(stage)) continue;
        bool ok = false;
        // Takes all that follows the first ":g=", so the gain has to be the last parameter:
        // "equalizer=f=100:t=q:g=3.5" gives 3.5. An entry that does not parse is passed over and
        // the search goes on.
        const double gain = entry.section(QStringLiteral(":g="), 1).toDouble(&ok);
        if (ok) return gain;
    }
    return std::nullopt;
}

} // namespace velmora::testing
