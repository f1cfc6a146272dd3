// A library row as SQLite may hand it back after a hand edit or another
// tool's write: any column missing, NULL, a number, a blob or text of any kind.
// Read as a track, a playlist and a saved playback session.
#include "fuzz_support.h"

#include "records/playback_session.h"
#include "records/playlist_model.h"
#include "records/record_format_error.h"
#include "records/track.h"

#include <QList>

using namespace velmora;

namespace {

// One column a line, "name=kind:value", the kinds being SQLite's: t text,
// i integer, r real, b blob, n NULL. Readable seeds, and any bytes still make a row.
QVariant columnValue(QByteArrayView kind, const QByteArray& value) {
    if (kind == "i") return QVariant(value.toLongLong());
    if (kind == "r") return QVariant(value.toDouble());
    if (kind == "b") return QVariant(value);
    if (kind == "n") return QVariant();
    return QVariant(QString::fromUtf8(value));
}

RecordRow rowOf(const QByteArray& input) {
    RecordRow row;
    for (const QByteArray& line : input.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const qsizetype colon = line.indexOf(':', equals + 1);
        if (equals < 0 || colon < 0) continue;
        row.insert(QString::fromUtf8(line.left(equals)),
                   columnValue(QByteArrayView(line).sliced(equals + 1, colon - equals - 1), line.mid(colon + 1)));
    }
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const RecordRow row = rowOf(fuzz::bytes(data, size));
    try {
        const Track track = Track::fromMap(row);
        // A track read back writes a row that reads as the same track.
        const Track again = Track::fromMap(track.toMap());
        fuzz::require(again.id() == track.id() && again.title() == track.title() &&
                          again.durationSeconds() == track.durationSeconds() &&
                          again.fileSizeBytes() == track.fileSizeBytes() && again.isFavorite() == track.isFavorite(),
                      "a track survives its own row");
        (void)track.formattedDuration();
        (void)track.formattedSize();
        (void)track.qualityBadge();
        (void)track.plainVideoIdText();
    } catch (const RecordFormatError&) {
    }
    try {
        const PlaylistModel playlist = PlaylistModel::fromMap(row);
        const PlaylistModel again = PlaylistModel::fromMap(playlist.toMap());
        fuzz::require(again.trackIds() == playlist.trackIds(), "a playlist keeps its track ids");
    } catch (const RecordFormatError&) {
    }
    try {
        const PlaybackSession session = PlaybackSession::fromMap(row);
        const PlaybackSession again = PlaybackSession::fromMap(session.toMap());
        bool sameQueue = again.queue.size() == session.queue.size();
        for (qsizetype i = 0; sameQueue && i < session.queue.size(); ++i)
            sameQueue = again.queue.at(i).id() == session.queue.at(i).id();
        fuzz::require(sameQueue && again.currentIndex == session.currentIndex &&
                          again.position == session.position && again.volume == session.volume &&
                          again.loopMode == session.loopMode,
                      "a session survives its own row");
        fuzz::require(session.volume >= 0.0 && session.volume <= 1.0 && session.position.count() >= 0,
                      "a session's volume and position stay in their ranges");
    } catch (const RecordFormatError&) {
    }
    return 0;
}
