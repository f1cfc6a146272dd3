/*
 * Runs one read statement straight on the SQLite handle beneath Qt's connection. The constructor
 * prepares the statement and binds its texts, next() steps to a row, and copyRowInto copies that
 * row's values out before the next step makes SQLite's pointers invalid. Failures on the way are
 * thrown as DatabaseError with SQLite's own message.
 */
#include "library/database/sqlite_rows.h"

#include <QByteArray>
#include <QSqlDriver>

#include <sqlite3.h>

#include "library/database/database_service.h"

namespace velmora {

namespace {

sqlite3* nativeHandle(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    // The cast below reads the variant's raw storage, so the type it holds is checked by name
    // first.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw DatabaseError("the library connection is not an SQLite connection");
    sqlite3* native = *static_cast<sqlite3* const*>(handle.constData());
    if (!native) throw DatabaseError("the library connection is closed");
    return native;
}

} // namespace

SqliteRows::SqliteRows(QSqlDatabase& database, const QString& statement, const QStringList& texts)
    : m_statementText(statement), m_handle(nativeHandle(database)) {
    const QByteArray text = statement.toUtf8();
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
        fail("cannot prepare");
    for (int i = 0; i < texts.size(); ++i) {
        const QByteArray value = texts.at(i).toUtf8();
        // SQLite numbers parameters from 1, so texts[0] goes to parameter 1. SQLITE_TRANSIENT
        // makes it take its own copy, as value is gone at the end of this round.
        if (sqlite3_bind_text(m_statement, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail("cannot bind");
    }
    m_columnCount = sqlite3_column_count(m_statement);
}

// Has to run before the connection closes, since SQLite does not fully close one that still has a
// prepared statement.
SqliteRows::~SqliteRows() { sqlite3_finalize(m_statement); }

QStringList SqliteRows::columnNames() const {
    QStringList names;
    for (int column = 0; column < m_columnCount; ++column)
        names.append(QString::fromUtf8(sqlite3_column_name(m_statement, column)));
    return names;
}

bool SqliteRows::next() {
    switch (sqlite3_step(m_statement)) {
        case SQLITE_ROW:
            return true;
        case SQLITE_DONE:
            return false;
        default:
            fail("cannot read");
    }
}

void SqliteRows::copyRowInto(RowBatch& batch) const {
    for (int column = 0; column < m_columnCount; ++column) {
        switch (sqlite3_column_type(m_statement, column)) {
            case SQLITE_INTEGER:
                batch.appendInteger(sqlite3_column_int64(m_statement, column));
                break;
            case SQLITE_FLOAT:
                batch.appendReal(sqlite3_column_double(m_statement, column));
                break;
            case SQLITE_TEXT: {
                // The text is fetched before its length, because fetching may convert it to UTF-8
                // and the byte count must be that of the converted text.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
                batch.appendBytes(RowBatch::Kind::text, text, sqlite3_column_bytes(m_statement, column));
                break;
            }
            case SQLITE_BLOB: {
                // For an empty blob SQLite gives a null pointer, with a length of 0.
                const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
                batch.appendBytes(RowBatch::Kind::blob, bytes, sqlite3_column_bytes(m_statement, column));
                break;
            }
            default:
                batch.appendNull();
        }
    }
}

// Must follow the failed call directly, as another call on the same connection can replace the
// message SQLite keeps.
void SqliteRows::fail(const char* what) const {
    throw DatabaseError(
        QStringLiteral("%1 %2: %3")
            .arg(QString::fromLatin1(what), m_statementText, QString::fromUtf8(sqlite3_errmsg(m_handle)))
            .toStdString());
}

} // namespace velmora
