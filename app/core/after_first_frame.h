#pragma once

#include <QObject>
#include <functional>

class QQuickWindow;

namespace velmora {

// Work that the window's first picture need not wait for (starting the media
// engine, publishing the media controls) runs once that picture is on screen,
// so that it does not compete with building and drawing it.
namespace after_first_frame {

// From now on deferred work waits for this window's first frame, or at most a
// second, in case the window is never drawn (a start while the screen is locked).
void awaitFrameOf(QQuickWindow* window);

// Runs the work on the UI thread once the awaited frame is shown, or at once
// when no frame is awaited. Nothing runs once the context is gone.
void run(QObject* context, std::function<void()> work);

} // namespace after_first_frame

} // namespace velmora
