/*
 * Turns a playback session into one database row and back. Writing flattens the queue to JSON
 * text, the flags to 0 or 1 and the loop mode to a word. Reading is strict: each column passes
 * through a helper that throws on a missing or unusable value, so a caller gets a complete session
 * or none. The queued tracks are read by Track::fromMap, which is more tolerant and insists only
 * on an id.
 */
#include "records/playback_session.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <string>

#include "records/record_format_error.h"

namespace velmora {

namespace {

// Both directions read this one table, so a mode added here can be written and read back alike.
constexpr std::pair<LoopMode, const char*> kLoopModeTexts[] = {
    {LoopMode::Off, "off"}, {LoopMode::One, "one"}, {LoopMode::All, "all"}};

QString loopModeText(LoopMode mode) {
    for (const auto& [loop, text] : kLoopModeTexts)
        if (loop == mode) return QString::fromLatin1(text);
    return QStringLiteral("off");
}

// Being noreturn, it lets callers use a checked value right after the test and lets
// loopModeFromText end without a return.
[[noreturn]] void unreadable(const std::string& why) { throw RecordFormatError("playback session " + why); }

LoopMode loopModeFromText(const std::optional<QString>& text) {
    // An absent text equals none of the names, so a missing column ends in the same error as an
    // unknown word. The match is exact: "One" is refused.
    for (const auto& [loop, name] : kLoopModeTexts)
        if (text == QLatin1String(name)) return loop;
    unreadable("has no known repeat mode");
}

QString queueJson(const QList<Track>& queue) {
    QJsonArray records;
    for (const Track& track : queue) {
        QJsonObject record;
        // A JSON object does not keep insertion order, which is harmless here because
        // Track::fromMap looks columns up by name. Absent paths become JSON null and read back as
        // absent.
        for (const auto& [column, value] : track.toMap()) record.insert(column, QJsonValue::fromVariant(value));
        records.append(record);
    }
    return QString::fromUtf8(QJsonDocument(records).toJson(QJsonDocument::Compact));
}

QList<Track> queueFromJson(const std::optional<QString>& json) {
    if (!json) unreadable("has no queue");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json->toUtf8(), &error);
    // An empty list "[]" passes and gives an empty queue; valid JSON of another shape, such as
    // "{}", is refused.
    if (error.error != QJsonParseError::NoError || !document.isArray()) unreadable("queue is not a JSON list");
    QList<Track> queue;
    for (const QJsonValue& record : document.array()) {
        if (!record.isObject()) unreadable("queue holds something other than a record");
        // Track::fromMap refuses a record without its text id.
        queue.append(Track::fromMap(RecordRow::fromVariantMap(record.toObject().toVariantMap())));
    }
    return queue;
}

qint64 wholeNumber(const RecordRow& row, const QString& column, qint64 lowest) {
    // The row truncates fractions before the bound is tested: with a lowest of 0, 1.9 gives 1 and
    // -0.5 gives 0, while -1 is refused.
    const std::optional<qint64> value = row.wholeNumber(column);
    if (!value || *value < lowest) unreadable("has no usable " + column.toStdString());
    return *value;
}

double level(const RecordRow& row, const QString& column) {
    const QVariant value = row.value(column);
    bool isNumber = false;
    const double level = value.toDouble(&isNumber);
    // The range test is written as a negated "inside" so that NaN, which fails both comparisons,
    // is refused too. Null is tested separately because a typed null can convert to 0.
    if (value.isNull() || !isNumber || !(level >= 0.0 && level <= 1.0)) unreadable("has no usable " + column.toStdString());
    return level;
}

} // namespace

RecordRow PlaybackSession::toMap() const {
    // The id is the same for every session, and fromMap does not read it.
    return RecordRow{
        {QStringLiteral("id"), 1},
        {QStringLiteral("queue_json"), queueJson(queue)},
        {QStringLiteral("current_index"), currentIndex},
        {QStringLiteral("position_ms"), qint64(position.count())},
        {QStringLiteral("volume"), volume},
        {QStringLiteral("is_muted"), isMuted ? 1 : 0},
        {QStringLiteral("volume_before_mute"), volumeBeforeMute},
        {QStringLiteral("shuffle_enabled"), shuffleEnabled ? 1 : 0},
        {QStringLiteral("loop_mode"), loopModeText(loopMode)},
    };
}

PlaybackSession PlaybackSession::fromMap(const RecordRow& row) {
    PlaybackSession session;
    session.queue = queueFromJson(row.text(QStringLiteral("queue_json")));
    // An index outside the queue stands for "no current entry", as after clearing a queue with none.
    session.currentIndex = int(wholeNumber(row, QStringLiteral("current_index"), -1));
    session.position = std::chrono::milliseconds(wholeNumber(row, QStringLiteral("position_ms"), 0));
    session.volume = level(row, QStringLiteral("volume"));
    // Any positive number counts as true, while a negative or missing one is an error.
    session.isMuted = wholeNumber(row, QStringLiteral("is_muted"), 0) != 0;
    session.volumeBeforeMute = level(row, QStringLiteral("volume_before_mute"));
    session.shuffleEnabled = wholeNumber(row, QStringLiteral("shuffle_enabled"), 0) != 0;
    session.loopMode = loopModeFromText(row.text(QStringLiteral("loop_mode")));
    return session;
}

} // namespace velmora
