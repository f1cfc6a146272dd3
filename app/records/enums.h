#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace velmora {
Q_NAMESPACE
// Known to QML as VelmoraEnums; values arrive there as numbers.
QML_NAMED_ELEMENT(VelmoraEnums)

// Where a track's media lives. Only this enumeration is ever stored, and
// then by text (see Track::toMap), so its order is free to change.
enum class TrackSource { vault, device, youtubeStream };
Q_ENUM_NS(TrackSource)

// Never stored and never compared by position.
enum class DownloadStatus { downloading, completed, failed };
Q_ENUM_NS(DownloadStatus)

// The order matters: the repeat button steps through the values in turn.
enum class LoopMode { off, one, all };
Q_ENUM_NS(LoopMode)

// The order matters: the video stage's cycle steps through the values in turn.
enum class VideoDisplayMode { hidden, preview, expanded, fullscreen };
Q_ENUM_NS(VideoDisplayMode)

enum class LibraryFilter { all, vault, device, favorites };
Q_ENUM_NS(LibraryFilter)

// "LoopMode.off" and the like, for diagnostic lines. A value outside the
// enumeration (a bad cast) shows its number rather than vanishing.
template <typename E>
QString enumText(E value) {
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    const int number = static_cast<int>(value);
    const char* key = meta.valueToKey(number);
    const QString name = key ? QString::fromLatin1(key) : QString::number(number);
    return QString::fromLatin1(meta.enumName()) + QLatin1Char('.') + name;
}

} // namespace velmora
