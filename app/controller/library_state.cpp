/*
 * Serves the library to QML by reading the controller and by keeping row lists of its own for
 * derived views: one filtered list and one list per requested playlist. Setters only pass the new
 * value to the controller; the derived lists catch up when refresh() runs. Changes in the
 * controller's models merely mark the playlist lists stale, so a burst of row signals leads to one
 * rebuild. Operations that QML waits for are wrapped in a PendingOperation.
 */
#include "controller/library_state.h"

#include <QQmlEngine>

#include "controller/qml_values.h"
#include "controller/app_controller.h"
#include "controller/list_changes.h"
#include "core/detached_task.h"

namespace velmora {

namespace {

// The library's texts in a failed operation are the caller's to word; a track
// that could not be read from QML is one such failure.
QCoro::Task<> noTrack() {
    // The co_return below makes this a coroutine, so the exception is kept in the task and rejects
    // the operation that awaits it; an ordinary function would throw straight into the QML call.
    throw std::invalid_argument("no track given");
    co_return;
}

} // namespace

LibraryState::LibraryState(AppController& controller, QObject* parent)
    : AreaState(controller, parent), m_filtered(new RecordList<Track>(this)) {
    controller.followTrackRowState(m_filtered);
    const auto stale = [this] { m_playlistTracksStale = true; };
    onListChange(controller.libraryTracksModel(), this, stale);
    onListChange(controller.playlistsModel(), this, stale);
}

RecordListModel* LibraryState::tracks() const { return controller().libraryTracksModel(); }
RecordListModel* LibraryState::playlists() const { return controller().playlistsModel(); }
int LibraryState::trackCount() const { return int(controller().libraryTracks().size()); }
int LibraryState::playlistCount() const { return int(controller().playlists().size()); }
int LibraryState::vaultTrackCount() const { return controller().vaultTrackCount(); }
int LibraryState::deviceTrackCount() const { return controller().deviceTrackCount(); }
LibraryFilter LibraryState::filter() const { return controller().libraryFilter(); }
QString LibraryState::searchQuery() const { return controller().librarySearchQuery(); }

void LibraryState::refresh() {
    refreshFiltered();
    refreshPlaylistTracks();
    AreaState::refresh();
}

void LibraryState::refreshPlaylistTracks() {
    if (!m_playlistTracksStale) return;
    // Cleared before the loop, so a change reported while the lists are being replaced marks them
    // stale again for the next refresh.
    m_playlistTracksStale = false;
    for (auto list = m_playlistTracks.begin(); list != m_playlistTracks.end(); ++list)
        (*list)->replace(tracksOf(list.key()));
}

// An unknown id, such as that of a deleted playlist, gives an empty list, so its row list is
// emptied rather than removed.
QList<Track> LibraryState::tracksOf(const QString& playlistId) const {
    for (const PlaylistModel& playlist : controller().playlists()) {
        if (playlist.id() == playlistId) return controller().getTracksForPlaylist(playlist);
    }
    return {};
}

RecordListModel* LibraryState::playlistTracks(const QString& playlistId) {
    // operator[] inserts a null pointer for a new id; the reference stays valid only while nothing
    // else is inserted into the hash.
    RecordList<Track>*& list = m_playlistTracks[playlistId];
    if (!list) {
        // The parent keeps ownership on this side; a parentless object returned to QML would be
        // left to its garbage collector.
        list = new RecordList<Track>(this);
        controller().followTrackRowState(list);
        list->replace(tracksOf(playlistId));
    }
    return list;
}

void LibraryState::refreshFiltered() {
    const AppController& state = controller();
    if (state.libraryRevision() == m_filteredRevision && state.libraryFilter() == m_filteredBy &&
        state.librarySearchQuery() == m_filteredQuery)
        return;
    // Recorded before replace(), so a call that comes back here through the model's signals finds
    // nothing to do.
    m_filteredRevision = state.libraryRevision();
    m_filteredBy = state.libraryFilter();
    m_filteredQuery = state.librarySearchQuery();
    m_filtered->replace(state.filteredLibraryTracks());
}

void LibraryState::setFilter(LibraryFilter filter) { controller().setLibraryFilter(filter); }
void LibraryState::setSearchQuery(const QString& query) { controller().setLibrarySearchQuery(query); }

// A value that is not a track is ignored, since this call has no outcome to report it through.
void LibraryState::toggleFavorite(const QVariant& track) {
    if (const std::optional<Track> marked = trackFromQml(track))
        detach(controller().toggleFavorite(*marked), "toggleFavorite");
}

PendingOperation LibraryState::createPlaylist(const QString& name, const QString& description) {
    return PendingOperation::start(qjsEngine(this), controller().createPlaylist(name, description));
}

PendingOperation LibraryState::addTrackToPlaylist(const QString& playlistId, const QVariant& track) {
    const std::optional<Track> added = trackFromQml(track);
    return PendingOperation::start(qjsEngine(this),
                                   added ? controller().addTrackToPlaylist(playlistId, *added) : noTrack());
}

PendingOperation LibraryState::deletePlaylist(const QString& playlistId) {
    return PendingOperation::start(qjsEngine(this), controller().deletePlaylist(playlistId));
}

PendingOperation LibraryState::deleteTrackFromLibrary(const QVariant& track) {
    const std::optional<Track> removed = trackFromQml(track);
    return PendingOperation::start(qjsEngine(this),
                                   removed ? controller().deleteTrackFromLibrary(*removed) : noTrack());
}

// A snapshot: unlike the list from playlistTracks(), it does not follow later changes.
QVariantList LibraryState::tracksForPlaylist(const QString& playlistId) const {
    return tracksToQml(tracksOf(playlistId));
}

} // namespace velmora
