#pragma once

#include <QStringList>
#include <QVariant>
#include <QtQmlIntegration>

#include "controller/area_state.h"
#include "controller/pending_operation.h"
#include "records/enums.h"
#include "controller/record_list_model.h"

namespace velmora {

// The library as the pages show it: all tracks, the tracks that the filter
// chip and the search query keep, the playlists, and their operations.
class LibraryState : public velmora::AreaState {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Reached through the controller")
    Q_PROPERTY(velmora::RecordListModel* tracks READ tracks CONSTANT)
    Q_PROPERTY(velmora::RecordListModel* filteredTracks READ filteredTracks CONSTANT)
    Q_PROPERTY(velmora::RecordListModel* playlists READ playlists CONSTANT)
    Q_PROPERTY(int trackCount READ trackCount NOTIFY trackCountChanged)
    Q_PROPERTY(int playlistCount READ playlistCount NOTIFY playlistCountChanged)
    Q_PROPERTY(int vaultTrackCount READ vaultTrackCount NOTIFY vaultTrackCountChanged)
    Q_PROPERTY(int deviceTrackCount READ deviceTrackCount NOTIFY deviceTrackCountChanged)
    Q_PROPERTY(velmora::LibraryFilter filter READ filter NOTIFY filterChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY searchQueryChanged)

public:
    LibraryState(AppController& controller, QObject* parent);

    RecordListModel* tracks() const;
    RecordListModel* filteredTracks() const { return m_filtered; }
    RecordListModel* playlists() const;
    int trackCount() const;
    int playlistCount() const;
    int vaultTrackCount() const;
    int deviceTrackCount() const;
    LibraryFilter filter() const;
    QString searchQuery() const;

    Q_INVOKABLE void setFilter(velmora::LibraryFilter filter);
    Q_INVOKABLE void setSearchQuery(const QString& query);
    Q_INVOKABLE void toggleFavorite(const QVariant& track);
    Q_INVOKABLE velmora::PendingOperation createPlaylist(const QString& name, const QString& description);
    Q_INVOKABLE velmora::PendingOperation addTrackToPlaylist(const QString& playlistId, const QVariant& track);
    Q_INVOKABLE velmora::PendingOperation deletePlaylist(const QString& playlistId);
    Q_INVOKABLE velmora::PendingOperation deleteTrackFromLibrary(const QVariant& track);
    // The playlist's tracks that are in the library, in the playlist's order.
    Q_INVOKABLE QVariantList tracksForPlaylist(const QString& playlistId) const;
    // The tracks of a playlist as a list of rows that follows the library and
    // the playlist; one list per playlist, made when first asked for.
    Q_INVOKABLE velmora::RecordListModel* playlistTracks(const QString& playlistId);

    void refresh() override;

Q_SIGNALS:
    void trackCountChanged();
    void playlistCountChanged();
    void vaultTrackCountChanged();
    void deviceTrackCountChanged();
    void filterChanged();
    void searchQueryChanged();

private:
    // Follows the library, the chip and the query into the filtered model.
    void refreshFiltered();
    // Follows the library and the playlists into the playlists' lists.
    void refreshPlaylistTracks();
    QList<Track> tracksOf(const QString& playlistId) const;

    RecordList<Track>* m_filtered;
    // What the filtered model was built from.
    int m_filteredRevision = -1;
    LibraryFilter m_filteredBy = LibraryFilter::All;
    QString m_filteredQuery;
    QHash<QString, RecordList<Track>*> m_playlistTracks;
    // Whether the library or the playlists changed since those lists were built.
    bool m_playlistTracksStale = false;
};

} // namespace velmora
