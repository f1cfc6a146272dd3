/*
 * Declares the D-Bus adaptor for the application, as opposed to its playback. Most properties are
 * fixed answers given inline; the two lists come from the shared media type functions, and Raise
 * and Quit act on the running program.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QPointer>
#include <QStringList>
#include <QWindow>

namespace velmora::desktop {

// The application itself to media-control clients: its name, its desktop
// entry, what it can open, and raising or closing its window.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)

public:
    // The adaptor becomes a child of published, which exports it and deletes it.
    MprisRoot(QObject* published, QWindow* window);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Velmora"); }
    QString desktopEntry() const { return QStringLiteral("velmora"); }
    QStringList supportedUriSchemes() const;
    QStringList supportedMimeTypes() const;

public Q_SLOTS:
    void Raise();
    void Quit();

private:
    // Not owned; turns null when the window is destroyed, and Raise then does nothing.
    QPointer<QWindow> m_window;
};

} // namespace velmora::desktop
