#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

#include "models/record_row.h"

namespace velmora {

// The one SQLite connection of a library file. Qt binds a connection to the
// thread that created it, so every member but filePath() must be called on the
// same thread, from the first statement to close(). Failures throw DatabaseError.
class DatabaseConnection {
public:
    DatabaseConnection(QString directory, QString connectionName);
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    QString filePath() const;

    // Runs one statement with its values bound in order.
    void execute(const QString& statement, const QVariantList& values = {});

    // Runs a query and hands each row over in column order, NULL as an
    // invalid QVariant. Rows are not kept, so a large table costs one row.
    void forEachRow(const QString& statement, const std::function<void(const RecordRow&)>& onRow);

    // Drops the connection; the next statement opens the file again.
    void close();

private:
    // The open connection, opening (and on a new file creating the tables) first.
    QSqlDatabase& database();
    void open();
    void createTablesIfNew();

    QString m_directory;
    QString m_connectionName;
    QSqlDatabase m_database;
};

} // namespace velmora
