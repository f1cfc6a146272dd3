#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "library/database/row_batch.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velmora {

// Reads the rows of one statement straight from SQLite on a connection that Qt
// opened. Qt's generic result layer converts every text to UTF-16 inside
// SQLite and caches it before handing a copy over; here each row is copied
// out as SQLite's own bytes, to be decoded later, possibly on another thread.
// Failures throw DatabaseError.
class SqliteRows {
public:
    // `texts` are bound to the statement's parameters in order.
    SqliteRows(QSqlDatabase& database, const QString& statement, const QStringList& texts = {});
    ~SqliteRows();
    SqliteRows(const SqliteRows&) = delete;
    SqliteRows& operator=(const SqliteRows&) = delete;

    QStringList columnNames() const;

    // Moves to the next row; false after the last one.
    bool next();

    // Appends the current row's values to a batch with the same columns.
    void copyRowInto(RowBatch& batch) const;

private:
    [[noreturn]] void fail(const char* what) const;

    QString m_statementText;
    sqlite3* m_handle = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    int m_columnCount = 0;
};

} // namespace velmora
