/*
 * Lets tests put an AppController into a chosen state, read parts of it and run single steps of it
 * directly. Some setters go through the controller's own replace methods, others assign members as
 * they are, and those for downloads and search results also refresh the matching list model.
 * Values are not checked, so the caller must keep them consistent with each other.
 */
#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <chrono>
#include <optional>

#include <qcoro/qcorotask.h>

#include "controller/app_controller.h"
#include "library/database/database_service.h"
#include "library/device/device_indexer.h"

namespace velmora {

// Reaches into the controller for state that other subsystems fill in the app.
struct ControllerTestAccess {
    static DeviceIndexer& indexer(AppController& controller) { return *controller.m_indexer; }
    static void setLibrary(AppController& controller, QList<Track> tracks) {
        controller.replaceLibraryTracks(std::move(tracks));
    }
    // Assigns the flag alone and sends no command to the player, so the engine's own state may
    // differ from it.
    static void setPlaying(AppController& controller, bool playing) { controller.m_isPlaying = playing; }
    static void setPosition(AppController& controller, std::chrono::milliseconds position) {
        controller.m_position = position;
    }
    static void setVideoDisplayMode(AppController& controller, VideoDisplayMode mode) {
        controller.m_videoDisplayMode = mode;
    }
    static void setQueue(AppController& controller, QList<Track> queue, int currentIndex) {
        controller.replaceQueue(std::move(queue));
        // Set after the queue is replaced, so the given index is the one that stays. It is not
        // checked against the queue's length.
        controller.m_currentIndex = currentIndex;
    }
    static void setPlaybackError(AppController& controller, std::optional<QString> error) {
        controller.m_playbackError = std::move(error);
    }
    static void setUpdate(AppController& controller, std::optional<AppUpdateInfo> info, bool updating, double progress,
                          std::optional<QString> message) {
        controller.m_updateInfo = std::move(info);
        controller.m_isUpdating = updating;
        controller.m_updateProgress = progress;
        controller.m_updateStatusMessage = std::move(message);
    }
    // Puts or replaces the download task of its video, in the controller's list and model.
    static void putDownloadTask(AppController& controller, const DownloadTaskItem& task) {
        // The tasks are a sequence of pairs keyed by video id, so the entry has to be searched
        // for. With tasks for a and b, putting a again replaces the first entry in place, while
        // putting c appends a third.
        auto& tasks = controller.m_downloadTasks;
        const auto found =
            std::find_if(tasks.begin(), tasks.end(), [&](const auto& entry) { return entry.first == task.videoId(); });
        if (found == tasks.end())
            tasks.emplace_back(task.videoId(), task);
        else
            found->second = task;
        // Follows the change of the list, because the model is filled from what the controller now
        // reports as active.
        controller.m_downloadTasksModel->replace(controller.activeDownloads());
    }
    static void clearDownloadTasks(AppController& controller) {
        controller.m_downloadTasks.clear();
        controller.m_downloadTasksModel->replace({});
    }
    static void setSearch(AppController& controller, QList<Track> results, bool searching, std::optional<QString> error,
                          QString lastQuery) {
        controller.m_youtubeResults = std::move(results);
        // Reads the member, since the argument has already been moved from.
        controller.m_youtubeResultsModel->replace(controller.m_youtubeResults);
        controller.m_isSearchingYouTube = searching;
        controller.m_youtubeSearchError = std::move(error);
        // Clears a notice left by an earlier search, which would otherwise remain beside the new
        // results.
        controller.m_youtubeSearchNotice.reset();
        controller.m_lastYouTubeQuery = std::move(lastQuery);
    }
    static void setScan(AppController& controller, bool scanning, int indexed) {
        // The controller counts running scans. This overwrites the count with 1 or 0, whatever it
        // was before.
        controller.m_scansRunning = scanning ? 1 : 0;
        controller.m_scanIndexedCount = indexed;
    }
    static DatabaseService& database(AppController& controller) { return *controller.m_services.database; }
    static bool startupFinished(const AppController& controller) { return controller.m_startupFinished; }
    // Start-up is over and the update check it ends with has answered, so that
    // check's banner cannot come and go under what a test does next.
    static bool startUpSettled(const AppController& controller) {
        // All three must hold at the same moment: start-up finished, no update check under way and
        // no device scan running. The controller fixture waits for this before a test begins.
        return controller.m_startupFinished && !controller.isCheckingForUpdates() && !controller.isScanningDevice();
    }
    // Hands the task to the caller, who can wait for it or let it run.
    static QCoro::Task<> loadCurrent(AppController& controller) { return controller._loadAndPlayCurrentTrack(); }
    // Runs one tick at once, so a test need not wait for the timer.
    static void sleepTimerTick(AppController& controller) { controller._onSleepTimerTick(); }
};

} // namespace velmora
