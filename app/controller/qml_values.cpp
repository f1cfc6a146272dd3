/*
 * Converts tracks between C++ values and the variants QML passes around, dropping what is not a
 * track instead of failing.
 */
#include "controller/qml_values.h"

#include "controller/record_list_model.h"

namespace velmora {

std::optional<Track> trackFromQml(const QVariant& value) {
    // Only an exact type match counts; a JavaScript object with the same properties is refused.
    if (value.metaType() == QMetaType::fromType<Track>()) return value.value<Track>();
    return std::nullopt;
}

QList<Track> tracksFromQml(const QVariant& value) {
    if (auto* model = qobject_cast<RecordListModel*>(value.value<QObject*>())) {
        // dynamic_cast, because RecordList is a template without Q_OBJECT, so qobject_cast cannot
        // tell its record types apart.
        if (auto* tracks = dynamic_cast<RecordList<Track>*>(model)) return tracks->records();
        return {};
    }
    QList<Track> tracks;
    for (const QVariant& item : value.toList()) {
        if (std::optional<Track> track = trackFromQml(item)) tracks.append(*track);
    }
    return tracks;
}

QVariantList tracksToQml(const QList<Track>& tracks) {
    QVariantList values;
    values.reserve(tracks.size());
    for (const Track& track : tracks) values.append(QVariant::fromValue(track));
    return values;
}

} // namespace velmora
