/*
 * Turns the JSON text printed by yt-dlp into search results and stream manifests. Both readers
 * start with readObject, which cleans the text and throws unless it holds an object, then walk one
 * array and skip the entries they cannot use. The manifest takes two stages: formats are first
 * gathered as candidates, and only when all of them are known are compressed copies dropped, the
 * default audio track settled and the streams split into muxed and audio-only.
 */
#include "youtube/client/ytdlp_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace velmora {

namespace {

// yt-dlp is written in Python, whose JSON writer prints figures it does not
// know as the bare words NaN, Infinity and -Infinity, which JSON does not
// have. Outside strings they become null, read like any absent figure.
QByteArray withNonFiniteNumbersAsNull(const QByteArray& output) {
    // "-Infinity" needs no test of its own, as it contains "Infinity".
    if (!output.contains("NaN") && !output.contains("Infinity")) return output;
    // The scan meets the minus sign first, so "-Infinity" is replaced as one word; without its own
    // entry it would become "-null", which is not JSON either.
    static constexpr std::string_view kWords[] = {"NaN", "Infinity", "-Infinity"};
    QByteArray cleaned;
    cleaned.reserve(output.size());
    bool inString = false;
    for (qsizetype i = 0; i < output.size(); ++i) {
        const char c = output[i];
        if (inString) {
            cleaned += c;
            // The character after a backslash is copied along with it, so an escaped quote does
            // not end the string and a NaN behind it stays text.
            if (c == '\\' && i + 1 < output.size())
                cleaned += output[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            cleaned += c;
            continue;
        }
        const std::string_view rest(output.constData() + i, size_t(output.size() - i));
        const auto word = std::find_if(std::begin(kWords), std::end(kWords),
                                       [&rest](std::string_view w) { return rest.starts_with(w); });
        if (word != std::end(kWords)) {
            cleaned += "null";
            // The loop's own ++i takes the last step: for NaN at 10, i becomes 12 here and 13 on
            // the next round.
            i += qsizetype(word->size()) - 1;
            continue;
        }
        cleaned += c;
    }
    return cleaned;
}

QJsonObject readObject(const QByteArray& output) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(withNonFiniteNumbersAsNull(output), &error);
    // The offset counts in the cleaned text: each NaN replaced before it moves it one byte further
    // than in what yt-dlp printed.
    if (error.error != QJsonParseError::NoError)
        throw VideoServiceError("unreadable yt-dlp output: " + error.errorString().toStdString() + " at byte " +
                                std::to_string(error.offset));
    if (!document.isObject()) throw VideoServiceError("unreadable yt-dlp output: not a JSON object");
    return document.object();
}

// A missing key, a null and a value of another type all read as an empty string, so callers need
// to test for emptiness only.
QString textOf(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// A count the service gives as a JSON number, dropped when it is not a
// sensible non-negative figure.
std::optional<double> amountOf(const QJsonObject& object, const char* key) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble()) return std::nullopt;
    const double amount = value.toDouble();
    if (!std::isfinite(amount) || amount < 0) return std::nullopt;
    return amount;
}

// Zero counts as a figure and ends the search; only a missing, non-numeric or negative value lets
// the next key have its turn.
std::optional<double> firstAmountOf(const QJsonObject& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (const auto amount = amountOf(object, key)) return amount;
    }
    return std::nullopt;
}

// llround has no meaningful result for a value outside its range, so the amount is capped first.
// The largest qint64 would round up to 2^63 as a double, one past the range; half of it becomes
// 2^62, which fits. A product that overflowed to infinity is capped the same way.
qint64 wholeAmount(double amount) {
    constexpr double kLargest = double(std::numeric_limits<qint64>::max() / 2);
    return qint64(std::llround(std::min(amount, kLargest)));
}

std::optional<VideoSearchResult> searchResultOf(const QJsonObject& entry) {
    // Searches list videos only, but a channel or playlist entry must not pass for one.
    const QString extractor = textOf(entry, "ie_key");
    // An entry that names no extractor is let through; only a different name rules it out.
    if (!extractor.isEmpty() && extractor != QLatin1String("Youtube")) return std::nullopt;
    VideoSearchResult result;
    result.videoId = textOf(entry, "id");
    if (result.videoId.isEmpty()) return std::nullopt;
    result.title = textOf(entry, "title");
    result.author = textOf(entry, "channel");
    if (result.author.isEmpty()) result.author = textOf(entry, "uploader");
    // Part seconds are cut off, so 212.9 becomes 212. The cap comes before the conversion because
    // turning a double beyond int's range into an int is undefined.
    if (const auto seconds = amountOf(entry, "duration"))
        result.durationSeconds = int(std::min(std::floor(*seconds), double(std::numeric_limits<int>::max())));
    return result;
}

// Reads "140-drc" as 140 and a text that starts with no digit as 0. Once the number has nine
// digits no more are taken, so it ends at 999,999,999 at most and cannot overflow an int.
int leadingNumber(const QString& text) {
    int number = 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9') break;
        if (number > 99'999'999) break;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

// "m4a_dash" and the like name the DASH packaging; the file inside is what counts.
QString containerOf(const QJsonObject& format) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    QString name = textOf(format, "container");
    if (name.endsWith(QLatin1String("_dash"), Qt::CaseInsensitive)) name.chop(5);
    // Comes after the suffix is cut, so a container of just "_dash" also falls back to the file
    // extension. The m4a rule below then covers names from either source: "m4a_dash" becomes "m4a"
    // and then "mp4".
    if (name.isEmpty()) name = textOf(format, "ext");
    if (name.compare(QLatin1String("m4a"), Qt::CaseInsensitive) == 0) name = QStringLiteral("mp4");
    // The name becomes a file extension later; nothing but letters and digits may pass.
    return plainName.match(name).hasMatch() ? name : QString();
}

QList<std::pair<QByteArray, QByteArray>> headersOf(const QJsonObject& format) {
    QList<std::pair<QByteArray, QByteArray>> headers;
    // toObject() gives an empty object when the member is missing or of another type, which leaves
    // the list empty.
    const QJsonObject given = format.value(QLatin1String("http_headers")).toObject();
    for (auto it = given.begin(); it != given.end(); ++it) {
        if (!it.value().isString()) continue;
        const QByteArray name = it.key().toLatin1();
        const QByteArray value = it.value().toString().toUtf8();
        // A line break would smuggle in headers of its own; the byte range is ours to set.
        if (name.isEmpty() || name.contains('\r') || name.contains('\n') || name.contains(':') ||
            value.contains('\r') || value.contains('\n') || name.compare("Range", Qt::CaseInsensitive) == 0)
            continue;
        headers.append({name, value});
    }
    return headers;
}

enum class StreamKind { muxed, audioOnly, unusable };

const QLatin1String kCompressedCopySuffix("-drc");

// With vcodec "none" and acodec "opus" a format is audio-only; with a real vcodec and acodec
// "none" it is picture without sound and unusable.
StreamKind kindOf(const QJsonObject& format) {
    const QString video = textOf(format, "vcodec");
    const QString audio = textOf(format, "acodec");
    // A codec the service does not name is an unknown, not an absence.
    if (video.isEmpty() || audio.isEmpty() || audio == QLatin1String("none")) return StreamKind::unusable;
    return video == QLatin1String("none") ? StreamKind::audioOnly : StreamKind::muxed;
}

// The address alone does not tell, since a segmented format's playlist can be an https address
// too; the protocol field rules those out. Where that field is missing the scheme decides, which
// QUrl gives in lower case.
bool fetchedWhole(const QJsonObject& format, const QUrl& url) {
    const QString protocol = textOf(format, "protocol");
    const bool plainProtocol =
        protocol.isEmpty() || protocol == QLatin1String("https") || protocol == QLatin1String("http");
    const QString scheme = url.scheme();
    return plainProtocol && url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace

QList<VideoSearchResult> readYtDlpSearch(const QByteArray& output) {
    const QJsonObject root = readObject(output);
    const QJsonValue entries = root.value(QLatin1String("entries"));
    // An empty list is a valid answer and gives no results; only a missing one is an error.
    if (!entries.isArray()) throw VideoServiceError("unreadable yt-dlp output: the search has no list of entries");
    QList<VideoSearchResult> results;
    for (const QJsonValue entry : entries.toArray()) {
        if (!entry.isObject()) continue;
        if (auto result = searchResultOf(entry.toObject())) results.append(std::move(*result));
    }
    return results;
}

StreamManifest readYtDlpManifest(const QByteArray& output) {
    const QJsonObject root = readObject(output);
    const QJsonValue formats = root.value(QLatin1String("formats"));
    if (!formats.isArray() || formats.toArray().isEmpty()) throw VideoServiceError("the video lists no streams");

    // The id and the language rank are kept beside the stream because they are compared across
    // formats later and have no place in MediaStream.
    struct Candidate {
        QString formatId;
        MediaStream stream;
        StreamKind kind;
        int languagePreference;
    };
    QList<Candidate> candidates;
    for (const QJsonValue value : formats.toArray()) {
        if (!value.isObject()) continue;
        const QJsonObject format = value.toObject();
        const StreamKind kind = kindOf(format);
        // Strict mode leaves a malformed address invalid instead of mending it, and fetchedWhole
        // then refuses it.
        const QUrl url(textOf(format, "url"), QUrl::StrictMode);
        const QString container = containerOf(format);
        if (kind == StreamKind::unusable || container.isEmpty() || !fetchedWhole(format, url)) continue;
        MediaStream stream;
        stream.formatTag = leadingNumber(textOf(format, "format_id"));
        stream.container = container;
        // The figures are in kilobits: 129.5 becomes 129500 bits per second. Without one the
        // stream gets 0 and loses to any stream with a known bitrate in highestBitrate.
        const auto kilobits = firstAmountOf(format, {"tbr", "abr"});
        stream.bitsPerSecond = kilobits ? wholeAmount(*kilobits * 1000.0) : 0;
        const auto size = firstAmountOf(format, {"filesize", "filesize_approx"});
        stream.sizeBytes = size ? wholeAmount(*size) : 0;
        stream.url = url;
        stream.httpHeaders = headersOf(format);
        // yt-dlp ranks the original audio track highest and leaves single-track videos unranked.
        const QJsonValue preference = format.value(QLatin1String("language_preference"));
        // Without any ranks every candidate gets -1, so all tie for the highest and count as being
        // on the default track.
        const int languagePreference = preference.isDouble() ? preference.toInt(-1) : -1;
        candidates.append({textOf(format, "format_id"), std::move(stream), kind, languagePreference});
    }
    // yt-dlp lists a dynamic-range-compressed copy of a format as "<id>-drc",
    // often at a marginally higher bitrate; where the original is listed too,
    // the copy is left out so that it is never chosen over it.
    QSet<QString> formatIds;
    // Only formats that passed the checks above are in the set, so "251-drc" goes when "251" is
    // usable too, but stays when "251" itself was dropped.
    for (const Candidate& candidate : std::as_const(candidates)) formatIds.insert(candidate.formatId);
    candidates.removeIf([&formatIds](const Candidate& candidate) {
        return candidate.formatId.endsWith(kCompressedCopySuffix) &&
               formatIds.contains(candidate.formatId.chopped(kCompressedCopySuffix.size()));
    });

    // Taken over muxed and audio-only candidates together, after the copies are gone. With ranks
    // 10, -1 and -1 only the first is on the default track. One of the two lists may thus hold no
    // such stream, a case in which highestBitrate ignores the flag.
    int defaultPreference = std::numeric_limits<int>::min();
    for (const Candidate& candidate : candidates)
        defaultPreference = std::max(defaultPreference, candidate.languagePreference);
    // Both lists may end up empty without an error when no format was usable, so callers must
    // check before they pass one to highestBitrate.
    StreamManifest manifest;
    for (Candidate& candidate : candidates) {
        candidate.stream.onDefaultAudioTrack = candidate.languagePreference == defaultPreference;
        (candidate.kind == StreamKind::muxed ? manifest.muxed : manifest.audioOnly).append(std::move(candidate.stream));
    }
    return manifest;
}

} // namespace velmora
