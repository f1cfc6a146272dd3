#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace velmora {

// One database row as the records write and read it. Insertion order is kept
// because the column order of a written row is part of its contract; a null or
// invalid value stands for "none" (SQL NULL).
class RecordRow {
public:
    using Entry = std::pair<QString, QVariant>;
    using const_iterator = QList<Entry>::const_iterator;

    RecordRow() = default;
    RecordRow(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) insert(entry.first, entry.second);
    }

    static RecordRow fromVariantMap(const QVariantMap& map) {
        RecordRow row;
        for (auto it = map.cbegin(); it != map.cend(); ++it) row.insert(it.key(), it.value());
        return row;
    }

    // Replacing in place keeps a rewritten column where it was.
    void insert(const QString& key, const QVariant& value) {
        if (Entry* entry = find(key))
            entry->second = value;
        else
            m_entries.append({key, value});
    }

    // Refills a row read column by column: the column keeps its name and place.
    void replaceValueAt(qsizetype column, QVariant value) { m_entries[column].second = std::move(value); }

    bool contains(const QString& key) const { return findConst(key) != nullptr; }

    QVariant value(const QString& key) const {
        const Entry* entry = findConst(key);
        return entry ? entry->second : QVariant();
    }

    QList<QString> keys() const {
        QList<QString> result;
        result.reserve(m_entries.size());
        for (const Entry& entry : m_entries) result.append(entry.first);
        return result;
    }

    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const_iterator begin() const { return m_entries.cbegin(); }
    const_iterator end() const { return m_entries.cend(); }

    // The value when it is text. A number or any other kind in a text column
    // is treated like a missing value, so readers fall back to their default.
    std::optional<QString> text(const QString& key) const {
        const Entry* entry = findConst(key);
        if (!entry || entry->second.isNull() || entry->second.typeId() != QMetaType::QString) return std::nullopt;
        return entry->second.toString();
    }

    // Numeric columns may come back as any integer or floating kind (SQLite
    // REAL, hand-built rows), or as a boolean from a map built in QML; all of
    // them are truncated toward zero. Values
    // beyond the 64-bit range saturate instead of overflowing; NaN and
    // non-numbers count as missing.
    std::optional<qint64> wholeNumber(const QString& key) const {
        const QVariant v = value(key);
        if (v.isNull()) return std::nullopt;
        switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Short:
            case QMetaType::Int:
            case QMetaType::Long:
            case QMetaType::LongLong:
                return v.toLongLong();
            case QMetaType::UShort:
            case QMetaType::UInt:
            case QMetaType::ULong:
            case QMetaType::ULongLong: {
                const qulonglong u = v.toULongLong();
                constexpr auto max = std::numeric_limits<qint64>::max();
                return u > static_cast<qulonglong>(max) ? max : static_cast<qint64>(u);
            }
            case QMetaType::Float:
            case QMetaType::Double: {
                const double d = std::trunc(v.toDouble());
                if (std::isnan(d)) return std::nullopt;
                // 2^63 is exactly representable; anything at or above it saturates.
                constexpr double limit = 9223372036854775808.0;
                if (d >= limit) return std::numeric_limits<qint64>::max();
                if (d < -limit) return std::numeric_limits<qint64>::min();
                return static_cast<qint64>(d);
            }
            default:
                return std::nullopt;
        }
    }

private:
    Entry* find(const QString& key) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == m_entries.end() ? nullptr : &*it;
    }

    const Entry* findConst(const QString& key) const {
        auto it = std::find_if(m_entries.cbegin(), m_entries.cend(), [&](const Entry& e) { return e.first == key; });
        return it == m_entries.cend() ? nullptr : &*it;
    }

    QList<Entry> m_entries;
};

} // namespace velmora
