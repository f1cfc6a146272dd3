/*
 * Prepares a video search against YouTube's internal web API and turns the answer into tracks. The
 * request carries the address and headers, the body the client context and the query. The reader
 * follows a fixed path to the result sections and hands every videoRenderer in them to trackOf.
 * Members that are missing read as undefined all the way down, so an unfamiliar layout gives fewer
 * tracks or none, while a body that is not JSON throws.
 */
#include "youtube/innertube_search.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QUrl>

#include <initializer_list>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "records/duration_text.h"
#include "core/json_text.h"
#include "youtube/youtube_result_track.h"

namespace velmora {

namespace {

QJsonValue memberOf(const QJsonValue& value, const char* key) {
    return value.isObject() ? value.toObject().value(QLatin1String(key)) : QJsonValue(QJsonValue::Undefined);
}

// Once a step finds nothing, the value stays undefined through the remaining keys, so callers
// check only the end of the path.
QJsonValue pathOf(QJsonValue value, std::initializer_list<const char*> keys) {
    for (const char* key : keys) value = memberOf(value, key);
    return value;
}

// The first run's text of a "runs" holder such as "title" or "ownerText".
std::optional<QString> firstRunText(const QJsonValue& holder) {
    const QJsonValue runs = memberOf(holder, "runs");
    // No runs and an empty list both give nothing, which lets trackOf try its next source for the
    // text.
    if (runs.isUndefined() || runs.isNull()) return std::nullopt;
    // Ends the whole reading, not just this item: the exception leaves readInnertubeResults and
    // the tracks gathered so far are lost.
    if (!runs.isArray()) throw std::runtime_error("Innertube search answer has text runs that are not a list");
    const QJsonArray list = runs.toArray();
    if (list.isEmpty()) return std::nullopt;
    return jsonScalarText(memberOf(list.first(), "text"));
}

std::optional<QString> lastThumbnailUrl(const QJsonValue& renderer) {
    const QJsonValue thumbnails = pathOf(renderer, {"thumbnail", "thumbnails"});
    if (!thumbnails.isArray() || thumbnails.toArray().isEmpty()) return std::nullopt;
    const QJsonValue last = thumbnails.toArray().last();
    return last.isObject() ? jsonScalarText(memberOf(last, "url")) : std::nullopt;
}

std::optional<Track> trackOf(const QJsonValue& renderer, const QString& imageHost) {
    const std::optional<QString> videoId = jsonScalarText(memberOf(renderer, "videoId"));
    if (!videoId || videoId->isEmpty()) return std::nullopt;
    const QJsonValue title = memberOf(renderer, "title");
    // The title is looked for in the runs, then in simpleText, and the fixed text below steps in
    // last. It replaces an absent title only; one that is present but empty is kept.
    std::optional<QString> titleText = firstRunText(title);
    if (!titleText) titleText = jsonScalarText(memberOf(title, "simpleText"));
    std::optional<QString> artist = firstRunText(memberOf(renderer, "ownerText"));
    if (!artist) artist = firstRunText(memberOf(renderer, "longBylineText"));
    const int duration = parseDurationText(jsonScalarText(pathOf(renderer, {"lengthText", "simpleText"})));
    std::optional<QString> thumbnail = lastThumbnailUrl(renderer);
    if (!thumbnail) thumbnail = thumbnailAddress(imageHost, *videoId);
    return youtubeResultTrack(*videoId, titleText.value_or(QStringLiteral("Sin título")),
                              artist.value_or(QStringLiteral("YouTube Music")), duration, std::move(thumbnail));
}

} // namespace

QNetworkRequest innertubeSearchRequest(const QString& webHost) {
    QNetworkRequest request(QUrl(webHost + QStringLiteral("/youtubei/v1/search?prettyPrint=false")));
    // The charset is what a web page's HTTP layer adds to a UTF-8 JSON body.
    request.setRawHeader("Content-Type", "application/json; charset=utf-8");
    // A desktop browser's agent string, in keeping with the WEB client that the body names.
    request.setRawHeader("User-Agent",
                         "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 "
                         "(KHTML, like Gecko) Chrome/120.0.0.0 Safari/537.36");
    return request;
}

QByteArray innertubeSearchBody(const QString& query) {
    // ordered_json writes members in the order they are added, where plain json would sort them by
    // name, so the order of these lines is the order in the body.
    nlohmann::ordered_json client;
    client["clientName"] = "WEB";
    client["clientVersion"] = "2.20231201.00.00";
    client["hl"] = "es";
    client["gl"] = "US";
    nlohmann::ordered_json body;
    body["context"]["client"] = std::move(client);
    body["query"] = query.toStdString();
    const std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

QList<Track> readInnertubeResults(const QByteArray& body, const QString& imageHost) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error("Innertube search answer is not JSON: " + error.errorString().toStdString());
    const QJsonValue root = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonValue sections = pathOf(
        root, {"contents", "twoColumnSearchResultsRenderer", "primaryContents", "sectionListRenderer", "contents"});
    QList<Track> tracks;
    // An answer without sections looks the same to the caller as a search that found nothing.
    if (!sections.isArray()) return tracks;
    for (const QJsonValue section : sections.toArray()) {
        const QJsonValue items = pathOf(section, {"itemSectionRenderer", "contents"});
        if (!items.isArray()) continue;
        for (const QJsonValue item : items.toArray()) {
            // Items of other kinds have no such member and are passed over; the tracks keep the
            // order of the answer.
            const QJsonValue renderer = memberOf(item, "videoRenderer");
            if (!renderer.isObject()) continue;
            if (auto track = trackOf(renderer, imageHost)) tracks.append(std::move(*track));
        }
    }
    return tracks;
}

} // namespace velmora
