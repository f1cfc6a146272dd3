#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QVariant>

namespace velmora {

// A read-only list model over immutable records (Q_GADGET values). Every
// property of the record is a role under its own name, so QML delegates read
// `model.title` and the like. The list is only ever replaced whole, which
// keeps views from rebuilding on unrelated state changes.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    RecordListModel(const QMetaObject& recordType, QObject* parent = nullptr);

    template <typename Record>
    static RecordListModel* forRecord(QObject* parent) {
        return new RecordListModel(Record::staticMetaObject, parent);
    }

    template <typename Record>
    void replace(const QList<Record>& records) {
        QVariantList values;
        values.reserve(records.size());
        for (const Record& record : records) values.append(QVariant::fromValue(record));
        replaceValues(std::move(values));
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The whole record at a row, for operations that take a record back.
    Q_INVOKABLE QVariant get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    void replaceValues(QVariantList values);

    const QMetaObject& m_recordType;
    QVariantList m_values;
};

} // namespace velmora
