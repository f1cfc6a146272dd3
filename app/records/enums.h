#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace velmora {
Q_NAMESPACE
// Known to QML as VelmoraEnums, each value by its enumeration's name
// (VelmoraEnums.LoopMode.All); the keys start with a capital for that reason.
// Only by that name: several enumerations share keys (All, Vault, Device).
QML_NAMED_ELEMENT(VelmoraEnums)
Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

// Where a track's media lives. Only this enumeration is ever stored, and
// then by text (see Track::toMap), so its order is free to change.
enum class TrackSource { Vault, Device, YouTubeStream };
Q_ENUM_NS(TrackSource)

// Never stored and never compared by position.
enum class DownloadStatus { Downloading, Completed, Failed };
Q_ENUM_NS(DownloadStatus)

// The order matters: the repeat button steps through the values in turn.
enum class LoopMode { Off, One, All };
Q_ENUM_NS(LoopMode)

// The order matters: the video stage's cycle steps through the values in turn.
enum class VideoDisplayMode { Hidden, Preview, Expanded, Fullscreen };
Q_ENUM_NS(VideoDisplayMode)

enum class LibraryFilter { All, Vault, Device, Favorites };
Q_ENUM_NS(LibraryFilter)

// "LoopMode.Off" and the like, for diagnostic lines. A value outside the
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
