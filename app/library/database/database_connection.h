#pragma once

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUnhandledException>
#include <QVariantList>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>

#include "records/record_row.h"
#include "library/database/row_batch.h"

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

    // Runs one statement with its values bound in order. A statement text
    // seen before reuses its compiled form, so storing many rows of one kind
    // compiles the statement once.
    void execute(const QString& statement, const QVariantList& values = {});

    // Runs `work`'s statements in one transaction, so that many rows cost one
    // commit instead of one each. A statement that fails takes back only
    // itself: what ran before it is committed, then its failure is thrown.
    void executeTogether(const std::function<void()>& work);

    // Runs a query, `texts` bound to its parameters in order, and hands each
    // row over in column order, NULL as an invalid QVariant. Rows are not
    // kept, so a large table costs one batch.
    void forEachRow(const QString& statement, const std::function<void(const RecordRow&)>& onRow,
                    const QStringList& texts = {});

    // Runs a query and turns every row into a T, in order. The rows are read
    // here while pool threads convert the batches already read, so a large
    // table costs about the longer of the two rather than their sum. What
    // convert throws reaches the caller.
    template <typename T>
    QList<T> mapRows(const QString& statement, T (*convert)(const RecordRow&)) {
        QList<QFuture<QList<T>>> parts;
        forEachBatch(statement, [&parts, convert](RowBatch&& batch) {
            parts.append(QtConcurrent::run([batch = std::move(batch), convert] {
                QList<T> converted;
                converted.reserve(batch.rowCount());
                batch.forEachRow([&](const RecordRow& row) { converted.append(convert(row)); });
                return converted;
            }));
        });
        QList<T> all;
        for (QFuture<QList<T>>& part : parts) {
            try {
                all.append(part.takeResult());
            } catch (const QUnhandledException& wrapped) {
                if (wrapped.exception()) std::rethrow_exception(wrapped.exception());
                throw;
            }
        }
        return all;
    }

    // Drops the connection; the next statement opens the file again.
    void close();

private:
    static constexpr qsizetype kRowsPerBatch = 4096;

    void forEachBatch(const QString& statement, const std::function<void(RowBatch&&)>& onBatch,
                      const QStringList& texts = {});

    // The open connection, opening (and creating or upgrading the tables) first.
    QSqlDatabase& database();
    void open();
    void upgradeSchema();
    void chooseJournal();
    QSqlQuery& prepared(const QString& statement);

    QString m_directory;
    QString m_connectionName;
    QSqlDatabase m_database;
    // Compiled statements of this connection by their text; dropped with it.
    QHash<QString, QSqlQuery> m_prepared;
};

} // namespace velmora
