#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

#include "records/record_row.h"

namespace velmora {

// A run of result rows copied out of SQLite as it gave them: numbers as they
// are, texts and blobs as raw bytes. Copying is cheap enough to keep up with
// SQLite's stepping; turning the bytes into Qt values, the costly part of a
// large read, can then happen later and on any thread.
class RowBatch {
public:
    enum class Kind : quint8 { null, integer, real, text, blob };

    explicit RowBatch(QStringList columnNames);

    qsizetype rowCount() const { return m_columns.isEmpty() ? 0 : m_values.size() / m_columns.size(); }

    // Values are appended column by column, row after row.
    void appendNull() { m_values.append(Value{}); }
    void appendInteger(qint64 value);
    void appendReal(double value);
    void appendBytes(Kind kind, const char* bytes, qsizetype length);

    // Hands each row over in order as one row object refilled in place:
    // columns keep their names and order, NULL is an invalid QVariant.
    void forEachRow(const std::function<void(const RecordRow&)>& onRow) const;

private:
    struct Value {
        Kind kind = Kind::null;
        qint64 integer = 0;
        double real = 0;
        qsizetype offset = 0; // of a text or blob in m_bytes
        qsizetype length = 0;
    };

    // Short texts already decoded in this pass, by their bytes (which stay in m_bytes).
    using SharedTexts = QHash<QByteArrayView, QString>;
    // The long text a column held in the row before.
    struct LastText {
        QByteArrayView bytes;
        QString text;
    };
    QVariant decoded(const Value& value, SharedTexts& sharedTexts, LastText& columnBefore) const;

    QStringList m_columns;
    QList<Value> m_values;
    QByteArray m_bytes;
};

} // namespace velmora
