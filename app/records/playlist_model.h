#pragma once

#include "records/record_row.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace velmora {

struct PlaylistFields {
    QString id{};
    QString name = QStringLiteral("Playlist");
    QString description{};
    QStringList trackIds{};
    QDateTime createdAt = QDateTime::currentDateTime();
};

// A named, ordered list of track ids. Immutable: membership changes build a
// new playlist through copyWith. Tracks are referenced by id only, so a
// playlist may name tracks that are no longer in the library.
class PlaylistModel {
    Q_GADGET
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QStringList trackIds READ trackIds CONSTANT)
    Q_PROPERTY(QDateTime createdAt READ createdAt CONSTANT)

public:
    PlaylistModel() = default;
    explicit PlaylistModel(PlaylistFields fields);

    const QString& id() const { return m_fields.id; }
    const QString& name() const { return m_fields.name; }
    const QString& description() const { return m_fields.description; }
    const QStringList& trackIds() const { return m_fields.trackIds; }
    const QDateTime& createdAt() const { return m_fields.createdAt; }

    // The ids are stored as one JSON array text so a playlist stays one row.
    RecordRow toMap() const;
    // Throws RecordFormatError for a row without a text id or with an id
    // list that is not JSON; other oddities fall back to defaults.
    static PlaylistModel fromMap(const RecordRow& row);

    PlaylistModel copyWith(QStringList trackIds) const;

private:
    PlaylistFields m_fields;
};

} // namespace velmora

Q_DECLARE_METATYPE(velmora::PlaylistModel)
