#include "library/database/row_batch.h"

#include <utility>

namespace velmora {

RowBatch::RowBatch(QStringList columnNames) : m_columns(std::move(columnNames)) {}

void RowBatch::appendInteger(qint64 value) { m_values.append({.kind = Kind::integer, .integer = value}); }

void RowBatch::appendReal(double value) { m_values.append({.kind = Kind::real, .real = value}); }

void RowBatch::appendBytes(Kind kind, const char* bytes, qsizetype length) {
    m_values.append({.kind = kind, .offset = m_bytes.size(), .length = length});
    m_bytes.append(bytes, length);
}

namespace {

// Short texts repeat from row to row (an artist, an album, a format): rows of
// one batch that hold the same short text share one copy of it, which keeps a
// large library's records small. Longer texts (paths, ids) are rarely equal,
// but for one that a run of rows repeats (an album's tracks, stored together,
// naming one cover): a row holding the same as the row before shares its copy.
constexpr qsizetype kSharedTextBytes = 32;

} // namespace

QVariant RowBatch::decoded(const Value& value, SharedTexts& sharedTexts, LastText& columnBefore) const {
    switch (value.kind) {
        case Kind::integer:
            return QVariant(value.integer);
        case Kind::real:
            return QVariant(value.real);
        case Kind::text: {
            const QByteArrayView bytes(m_bytes.constData() + value.offset, value.length);
            if (value.length > kSharedTextBytes) {
                if (columnBefore.text.isNull() || columnBefore.bytes != bytes)
                    columnBefore = LastText{bytes, QString::fromUtf8(bytes)};
                return QVariant(columnBefore.text);
            }
            QString& text = sharedTexts[bytes];
            if (text.isNull()) text = QString::fromUtf8(bytes);
            return QVariant(text);
        }
        case Kind::blob:
            return QVariant(m_bytes.mid(value.offset, value.length));
        case Kind::null:
            break;
    }
    return QVariant();
}

void RowBatch::forEachRow(const std::function<void(const RecordRow&)>& onRow) const {
    const qsizetype columnCount = m_columns.size();
    if (columnCount == 0) return;
    RecordRow row;
    for (const QString& column : m_columns) row.insert(column, QVariant());
    SharedTexts sharedTexts;
    QList<LastText> rowBefore(columnCount);
    for (qsizetype first = 0; first < m_values.size(); first += columnCount) {
        for (qsizetype column = 0; column < columnCount; ++column)
            row.replaceValueAt(column, decoded(m_values[first + column], sharedTexts, rowBefore[column]));
        onRow(row);
    }
}

} // namespace velmora
