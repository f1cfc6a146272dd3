#pragma once

#include <QString>

#include "youtube/client/video_service_client.h"

namespace velmora {

// Said under a failed search when the yt-dlp program was the reason its first
// engine failed: what is wrong, what to do, and that the web search took over.
inline QString ytDlpProblemNotice(VideoServiceError::Cause cause, const QString& program) {
    if (cause == VideoServiceError::Cause::programOutdated)
        return QStringLiteral("El programa yt-dlp instalado es demasiado antiguo para responder a YouTube "
                              "(actualízalo con \"yt-dlp -U\"), así que la búsqueda pasó al buscador web de YouTube.");
    return QStringLiteral("No se encontró el programa yt-dlp o no se puede ejecutar (") + program +
           QStringLiteral("): instálalo o indica su ruta en la variable VELMORA_YTDLP. "
                          "La búsqueda pasó al buscador web de YouTube.");
}

} // namespace velmora
