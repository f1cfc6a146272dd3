/*
 * Answers MPRIS requests about the application itself and brings its window forward or ends the
 * program.
 */
#include "desktop/mpris_root.h"

#include "desktop/media_types.h"
#include "platform/program_exit.h"

namespace velmora::desktop {

MprisRoot::MprisRoot(QObject* published, QWindow* window) : QDBusAbstractAdaptor(published), m_window(window) {}

// The desktop:: prefix is needed here and below: without it the name would find this member and
// call itself forever.
QStringList MprisRoot::supportedUriSchemes() const { return desktop::supportedUriSchemes(); }

QStringList MprisRoot::supportedMimeTypes() const { return desktop::supportedMimeTypes(); }

void MprisRoot::Raise() {
    if (!m_window) return;
    if (m_window->windowState() & Qt::WindowMinimized) m_window->setWindowState(Qt::WindowNoState);
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void MprisRoot::Quit() { exitProgram(0); }

} // namespace velmora::desktop
