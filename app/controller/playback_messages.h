#pragma once

#include <QString>

namespace velmora {

// What the error strip says when a track cannot be played.
inline QString skippingMessage(const QString& title) {
    return QStringLiteral("No se pudo reproducir \"") + title +
           QStringLiteral("\". Saltando a la siguiente canción...");
}

inline QString gaveUpMessage(const QString& title) {
    return QStringLiteral("No se pudo reproducir \"") + title +
           QStringLiteral("\". Puedes tocar el botón de descarga para guardarla en tu Vault y escucharla offline.");
}

// Said once at start-up when the library file is there but cannot be read;
// the file is left as it is.
inline QString unreadableLibraryMessage(const QString& filePath) {
    return QStringLiteral("No se pudo leer el archivo de la biblioteca: ") + filePath;
}

} // namespace velmora
