#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QVariant>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>

#include "records/download_task_item.h"
#include "records/playlist_model.h"
#include "records/track.h"

namespace velmora {

// A read-only list model over immutable records (Q_GADGET values). Every
// property of the record is a role under its own name, so QML delegates read
// `model.title` and the like; the role "record" is the whole record. The list is replaced whole by its owner, and the
// model reports only what differs: changed rows, inserted, removed or moved
// rows, so one favourite toggle in a long library touches one row and views
// keep their scroll position.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists are reached through the controller's areas")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The whole record at a row, for operations that take a record back.
    Q_INVOKABLE virtual QVariant get(int row) const = 0;

    // Roles a row shows beyond its record, worked out from state outside the
    // list (a download under way for a track, its copy in the vault): `state`
    // gives their values for one record, in the order of `names`.
    using RowState = std::function<QVariantList(const void* record)>;
    void setRowState(QList<QByteArray> names, RowState state);
    // Reports the rows whose row state may have changed: those of the records
    // `concerned` picks, so that a download's progress changes its own row only.
    void reportRowState(const std::function<bool(const void* record)>& concerned);

Q_SIGNALS:
    void countChanged();

protected:
    RecordListModel(const QMetaObject& recordType, QObject* parent);
    virtual qsizetype size() const = 0;
    virtual const void* recordAt(qsizetype row) const = 0;

    // Beyond this many inserted, removed or moved rows one reset is cheaper
    // for the views than the single steps (a new filter, a new search).
    static constexpr qsizetype kMaxSteps = 512;

    // Reports runs of changed rows as one dataChanged each.
    class ChangedRuns {
    public:
        explicit ChangedRuns(RecordListModel& model) : m_model(model) {}
        ~ChangedRuns() { flush(); }
        void add(qsizetype row);
        void flush();

    private:
        RecordListModel& m_model;
        qsizetype m_first = -1;
        qsizetype m_last = -1;
    };

private:
    const QMetaObject& m_recordType;
    QList<QByteArray> m_rowStateNames;
    RowState m_rowState;
};

// Which record a row holds, and whether a new record may differ from the old
// one. Tracks share their fields, so an unchanged track is the same object;
// the small lists compare their values.
inline const QString& recordKey(const Track& track) { return track.id(); }
inline const QString& recordKey(const PlaylistModel& playlist) { return playlist.id(); }
inline const QString& recordKey(const DownloadTaskItem& task) { return task.videoId(); }
inline bool sameRecord(const Track& a, const Track& b) { return &a.fields() == &b.fields(); }
bool sameRecord(const PlaylistModel& a, const PlaylistModel& b);
bool sameRecord(const DownloadTaskItem& a, const DownloadTaskItem& b);

template <typename Record>
class RecordList final : public RecordListModel {
public:
    explicit RecordList(QObject* parent = nullptr) : RecordListModel(Record::staticMetaObject, parent) {}

    const QList<Record>& records() const { return m_records; }

    void replace(const QList<Record>& next) {
        const qsizetype before = m_records.size();
        if (!replaceInPlace(next) && !replaceStepwise(next)) {
            beginResetModel();
            // A copy of its own: the owner's list then stays unshared and can
            // change one record in place.
            m_records = next;
            m_records.detach();
            endResetModel();
        }
        if (m_records.size() != before) Q_EMIT countChanged();
    }

    QVariant get(int row) const override {
        return row >= 0 && row < m_records.size() ? QVariant::fromValue(m_records.at(row)) : QVariant();
    }

protected:
    qsizetype size() const override { return m_records.size(); }
    const void* recordAt(qsizetype row) const override { return &m_records.at(row); }

private:
    // Same records in the same order: only the rows whose record changed.
    bool replaceInPlace(const QList<Record>& next) {
        if (next.size() != m_records.size()) return false;
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (!sameRecord(m_records.at(i), next.at(i)) && recordKey(m_records.at(i)) != recordKey(next.at(i)))
                return false;
        }
        ChangedRuns changed(*this);
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (sameRecord(m_records.at(i), next.at(i))) continue;
            m_records[i] = next.at(i);
            changed.add(i);
        }
        return true;
    }

    // Removes the records that left, then walks the new order, moving or
    // inserting rows until both agree. Gives up (leaving a consistent model)
    // when the change is too large to report step by step.
    bool replaceStepwise(const QList<Record>& next) {
        if (qAbs(next.size() - m_records.size()) > kMaxSteps) return false;
        QHash<QString, qsizetype> wanted;
        wanted.reserve(next.size());
        for (const Record& record : next) ++wanted[recordKey(record)];

        QList<bool> leaving(m_records.size(), false);
        qsizetype steps = 0;
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            qsizetype& left = wanted[recordKey(m_records.at(i))];
            if (left > 0) {
                --left;
            } else {
                leaving[i] = true;
                ++steps;
            }
        }
        if (steps > kMaxSteps) return false;
        for (qsizetype last = m_records.size() - 1; last >= 0; --last) {
            if (!leaving.at(last)) continue;
            qsizetype first = last;
            while (first > 0 && leaving.at(first - 1)) --first;
            beginRemoveRows({}, int(first), int(last));
            m_records.remove(first, last - first + 1);
            endRemoveRows();
            last = first;
        }

        QHash<QString, qsizetype> remaining;
        for (const Record& record : m_records) ++remaining[recordKey(record)];
        ChangedRuns changed(*this);
        for (qsizetype i = 0; i < next.size(); ++i) {
            const QString& key = recordKey(next.at(i));
            if (i < m_records.size() && recordKey(m_records.at(i)) == key) {
                --remaining[key];
                if (!sameRecord(m_records.at(i), next.at(i))) {
                    m_records[i] = next.at(i);
                    changed.add(i);
                }
                continue;
            }
            if (++steps > kMaxSteps) return false;
            auto found = remaining.find(key);
            if (found != remaining.end() && *found > 0) {
                --*found;
                qsizetype from = i + 1;
                while (recordKey(m_records.at(from)) != key) ++from;
                beginMoveRows({}, int(from), int(from), {}, int(i));
                m_records.move(from, i);
                endMoveRows();
                if (!sameRecord(m_records.at(i), next.at(i))) {
                    m_records[i] = next.at(i);
                    changed.add(i);
                }
            } else {
                beginInsertRows({}, int(i), int(i));
                m_records.insert(i, next.at(i));
                endInsertRows();
            }
        }
        return true;
    }

    QList<Record> m_records;
};

} // namespace velmora
