#pragma once

#include <chrono>

namespace velmora {

// Every delay and time limit of playback in one place. The application runs
// on standardTiming(); tests may shrink them to run fast.
struct ControllerTiming {
    std::chrono::milliseconds fadeInStep{38};
    std::chrono::milliseconds fadeOutStep{50};
    std::chrono::milliseconds failureSkipDelay{1500};
    std::chrono::milliseconds minimumCompletionGap{1200};
    std::chrono::milliseconds streamResolveLimit{10'000};
    std::chrono::milliseconds streamOpenLimit{12'000};
    std::chrono::milliseconds videoSwitchOpenLimit{15'000};
    std::chrono::milliseconds sleepTimerTick{1000};
    // How often a running device scan publishes how many files it has stored.
    std::chrono::milliseconds scanCountInterval{250};
    // How long a watched folder must be quiet before its changes are indexed:
    // long enough to take a copied album in one pass.
    std::chrono::milliseconds folderSettleTime{400};
    // A file changed this recently may still be being written; its folder is
    // looked at again this much later.
    std::chrono::milliseconds youngFileAge{2000};
    // How often the session is saved while playing, so that a program that
    // dies resumes close to where it was.
    std::chrono::milliseconds sessionSaveInterval{10'000};
};

inline ControllerTiming standardTiming() { return {}; }

} // namespace velmora
