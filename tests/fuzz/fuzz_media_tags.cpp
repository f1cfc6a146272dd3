// Media files as the user's folders hold them: any bytes under one of the
// extensions the tag reader knows (the input's first byte picks which).
#include "fuzz_support.h"

#include "library/tags/media_tags.h"

#include <QChar>
#include <QFile>
#include <QTemporaryDir>

#include <array>

using namespace velmora;

namespace {

// Empty text passes. The size counts UTF-16 units, and the control category includes tabs and line
// breaks, so text that passes has neither.
bool isCleanText(const QString& text) {
    if (text.size() > 500 || text != text.trimmed()) return false;
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::array<const char*, 7> extensions{".mp3", ".flac", ".m4a", ".opus", ".ogg", ".wav", ".mp4"};
    static const QTemporaryDir folder;
    if (size == 0) return 0;
    // The remainder keeps any byte within the table: 10 % 7 is 3, which picks ".opus".
    const QString path = folder.path() + QStringLiteral("/media") + QLatin1String(extensions[data[0] % extensions.size()]);
    {
        // The inner scope closes the file, so buffered bytes are on disk before the reader opens
        // it. Truncating removes what a longer earlier input left under the same name.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        // A one-byte input only picks the extension and writes an empty file.
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }
    const std::optional<MediaTags> tags = readMediaTags(path);
    // Refusing a file is a valid result; the limits below apply only to tags that were returned.
    if (!tags) return 0;
    for (const QString& text : {tags->title, tags->artist, tags->album, tags->albumArtist, tags->genre})
        fuzz::require(isCleanText(text), "a tag's text is one trimmed line of at most 500 characters");
    fuzz::require(tags->durationSeconds >= 0 && tags->durationSeconds <= 10 * 24 * 3600, "a length is within ten days");
    fuzz::require(tags->bitrateKbps >= 0 && tags->bitrateKbps <= 100'000, "a rate is one a stream can have");
    fuzz::require(tags->trackNumber >= 0 && tags->year >= 0 && tags->year <= 9999, "numbers are within range");
    fuzz::require(tags->picture.size() <= kMaxEmbeddedPictureBytes, "a picture is never larger than the cap");
    return 0;
}
