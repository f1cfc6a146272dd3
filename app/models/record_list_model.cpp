/*
 * Serves records to views through their meta-object: property i answers to role kFirstPropertyRole
 * + i. data() and roleNames() must keep to the same numbering, or delegates would read the wrong
 * property.
 */
#include "models/record_list_model.h"

#include <QMetaProperty>

namespace velmora {

namespace {
constexpr int kFirstPropertyRole = Qt::UserRole + 1;
}

RecordListModel::RecordListModel(const QMetaObject& recordType, QObject* parent)
    : QAbstractListModel(parent), m_recordType(recordType) {}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_values.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    const int property = role - kFirstPropertyRole;
    if (property < 0 || property >= m_recordType.propertyCount()) return {};
    // readOnGadget gets a raw pointer into the QVariant, so the stored values must be of the type
    // m_recordType describes.
    return m_recordType.property(property).readOnGadget(m_values.at(index.row()).constData());
}

QHash<int, QByteArray> RecordListModel::roleNames() const {
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_recordType.propertyCount(); ++i) names.insert(kFirstPropertyRole + i, m_recordType.property(i).name());
    return names;
}

QVariant RecordListModel::get(int row) const {
    return row >= 0 && row < m_values.size() ? m_values.at(row) : QVariant();
}

void RecordListModel::replaceValues(QVariantList values) {
    // Compared before the move replaces the old list; the signal waits until after the reset, so
    // listeners read the new count.
    const bool countChanges = values.size() != m_values.size();
    beginResetModel();
    m_values = std::move(values);
    endResetModel();
    if (countChanges) Q_EMIT countChanged();
}

} // namespace velmora
