#pragma once

#include <QString>

#include <chrono>

namespace velmora {

// Where the online services are found. The built-in defaults are the real
// service; each can be replaced through the environment (read when the
// service starts), which is how tests point the player at loopback servers
// and a fake program:
//
//   VELMORA_YOUTUBE_URL         the service's web host: search interface and
//                               watch pages. Default "https://www.youtube.com".
//   VELMORA_YOUTUBE_IMAGE_URLS  the primary and secondary image hosts,
//                               separated by a comma. Default
//                               "https://i.ytimg.com,https://img.youtube.com".
//   VELMORA_YTDLP               the yt-dlp program: a path, or a name looked up
//                               on PATH. Default "yt-dlp".
//
// Hosts are written with their scheme and without a trailing path.
struct YouTubeSettings {
    QString webHost = QStringLiteral("https://www.youtube.com");
    QString primaryImageHost = QStringLiteral("https://i.ytimg.com");
    QString secondaryImageHost = QStringLiteral("https://img.youtube.com");
    QString ytDlpProgram = QStringLiteral("yt-dlp");

    // The defaults with whatever the environment overrides; a variable that is
    // unset or blank keeps its default.
    static YouTubeSettings fromEnvironment();
};

// How long the online operations wait. The application runs on these values;
// tests may shorten them.
struct YouTubeTiming {
    // Each of the three attempts of a search.
    std::chrono::milliseconds searchAttemptLimit{8'000};
    // Fetching a stream manifest to play a video.
    std::chrono::milliseconds manifestLimit{12'000};
    // Fetching a downloaded track's cover image.
    std::chrono::milliseconds coverLimit{10'000};
};

} // namespace velmora
