#include "records/playlist_model.h"

#include "records/date_time_text.h"
#include "records/record_format_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QLocale>

#include <string>
#include <utility>

namespace velmora {

namespace {

// Lists written by other tools may hold numbers or other values instead of
// strings; each is kept as the text it reads as, so no member is lost.
QString elementText(const QJsonValue& value) {
    switch (value.type()) {
        case QJsonValue::String:
            return value.toString();
        case QJsonValue::Double: {
            // Integral JSON numbers come back as qlonglong, keeping digits a
            // double would lose; the rest get their shortest exact form.
            const QVariant number = value.toVariant();
            if (number.typeId() == QMetaType::LongLong) return QString::number(number.toLongLong());
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        }
        case QJsonValue::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        case QJsonValue::Array:
            return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
        case QJsonValue::Object:
            return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
    }
    return QStringLiteral("null");
}

QStringList trackIdsFromJson(const QString& json) {
    // The JSON reader only takes an array or object at the top level, yet a
    // bare value ("42", "\"a\"") is valid JSON that simply is not a list. Wrapped
    // in brackets, a text is valid JSON exactly when it yields a one-element
    // array, so the wrapper tells "not a list" apart from "not JSON".
    QJsonParseError error;
    const QJsonDocument wrapped = QJsonDocument::fromJson('[' + json.toUtf8() + ']', &error);
    if (error.error != QJsonParseError::NoError || wrapped.array().size() != 1)
        throw RecordFormatError("playlist track_ids_json is not valid JSON: " + json.left(80).toStdString());
    const QJsonValue document = wrapped.array().first();
    if (!document.isArray()) return {};
    QStringList ids;
    const QJsonArray array = document.toArray();
    ids.reserve(array.size());
    for (const QJsonValue& element : array) ids.append(elementText(element));
    return ids;
}

} // namespace

PlaylistModel::PlaylistModel(PlaylistFields fields) : m_fields(std::move(fields)) {}

RecordRow PlaylistModel::toMap() const {
    const QJsonArray ids = QJsonArray::fromStringList(m_fields.trackIds);
    return {
        {QStringLiteral("id"), m_fields.id},
        {QStringLiteral("name"), m_fields.name},
        {QStringLiteral("description"), m_fields.description},
        {QStringLiteral("track_ids_json"), QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact))},
        {QStringLiteral("created_at"), toIsoLocalText(m_fields.createdAt)},
    };
}

PlaylistModel PlaylistModel::fromMap(const RecordRow& row) {
    const std::optional<QString> id = row.text(QStringLiteral("id"));
    if (!id) throw RecordFormatError("playlist row has no text id");

    PlaylistFields f;
    f.id = *id;
    f.name = row.text(QStringLiteral("name")).value_or(f.name);
    f.description = row.text(QStringLiteral("description")).value_or(QString());
    const QString json = row.text(QStringLiteral("track_ids_json")).value_or(QString());
    if (!json.isEmpty()) f.trackIds = trackIdsFromJson(json);
    if (const auto text = row.text(QStringLiteral("created_at"))) {
        if (const auto parsed = parseIsoDateTime(*text)) f.createdAt = *parsed;
    }
    return PlaylistModel(std::move(f));
}

PlaylistModel PlaylistModel::copyWith(QStringList trackIds) const {
    PlaylistFields f = m_fields;
    f.trackIds = std::move(trackIds);
    return PlaylistModel(std::move(f));
}

} // namespace velmora
