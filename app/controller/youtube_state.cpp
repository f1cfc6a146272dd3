/*
 * Forwards YouTube search state to the application controller. A search is detached, so its
 * results, error and notice are read from the getters afterwards.
 */
#include "controller/youtube_state.h"

#include "controller/app_controller.h"
#include "core/detached_task.h"

namespace velmora {

YouTubeState::YouTubeState(AppController& controller, QObject* parent) : AreaState(controller, parent) {}

RecordListModel* YouTubeState::results() const { return controller().youtubeResultsModel(); }
bool YouTubeState::isSearching() const { return controller().isSearchingYouTube(); }
QVariant YouTubeState::searchError() const {
    const std::optional<QString>& error = controller().youtubeSearchError();
    // No error gives an invalid QVariant, undefined in QML, so an empty error text remains
    // distinct from none.
    return error ? QVariant(*error) : QVariant();
}
QString YouTubeState::lastQuery() const { return controller().lastYouTubeQuery(); }
QVariant YouTubeState::searchNotice() const {
    const std::optional<QString>& notice = controller().youtubeSearchNotice();
    return notice ? QVariant(*notice) : QVariant();
}

// The query goes on as typed, without trimming or a check for empty text.
void YouTubeState::search(const QString& query) { detach(controller().searchYouTube(query), "searchYouTube"); }

} // namespace velmora
