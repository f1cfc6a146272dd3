#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

// The environment the benchmarks start the real program in: a home of its
// own (preferences, library, caches), no sound card, no update server, and
// the X display, since they measure what is drawn.
inline QProcessEnvironment programEnvironment(const QTemporaryDir& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("USERPROFILE"), home.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("VELMORA_AUDIO_OUTPUT"), QStringLiteral("null"));
    environment.insert(QStringLiteral("VELMORA_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}
