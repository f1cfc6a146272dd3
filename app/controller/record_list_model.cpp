/*
 * Turns a Q_GADGET record type into list roles through its meta-object, so no property role is
 * written by hand. Role numbers run in three blocks, the whole record, then its properties, then
 * the row-state values, and data() and roleNames() must agree on that layout. Changes of row state
 * are reported as runs of adjacent rows.
 */
#include "controller/record_list_model.h"

#include <QMetaProperty>

namespace velmora {

namespace {
// The whole record, for delegates that hand it back to an operation.
constexpr int kRecordRole = Qt::UserRole;
constexpr int kFirstPropertyRole = Qt::UserRole + 1;

// The small lists (playlists, downloads) compare every property; they are
// rebuilt from their stores, so sharing says nothing there.
template <typename Record>
bool sameProperties(const Record& a, const Record& b) {
    const QMetaObject& type = Record::staticMetaObject;
    for (int i = 0; i < type.propertyCount(); ++i) {
        // QVariant compares by value here; a property type without equality would make the records
        // differ every time.
        if (type.property(i).readOnGadget(&a) != type.property(i).readOnGadget(&b)) return false;
    }
    return true;
}
} // namespace

bool sameRecord(const PlaylistModel& a, const PlaylistModel& b) { return sameProperties(a, b); }
bool sameRecord(const DownloadTaskItem& a, const DownloadTaskItem& b) { return sameProperties(a, b); }

RecordListModel::RecordListModel(const QMetaObject& recordType, QObject* parent)
    : QAbstractListModel(parent), m_recordType(recordType) {}

int RecordListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(size()); }

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    // recordAt() needs a row in range, so out-of-range and foreign indexes stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
    if (role == kRecordRole) return get(index.row());
    // With a record of five properties, role 261 is property 4, and role 262 gives 5, hence row
    // state 0. Built-in roles such as Qt::DisplayRole come out negative and yield nothing.
    const int property = role - kFirstPropertyRole;
    if (property < 0) return {};
    if (property < m_recordType.propertyCount())
        return m_recordType.property(property).readOnGadget(recordAt(index.row()));
    const int state = property - m_recordType.propertyCount();
    if (state >= m_rowStateNames.size()) return {};
    // value() gives an empty QVariant when the function returns fewer values than there are names.
    return m_rowState(recordAt(index.row())).value(state);
}

QHash<int, QByteArray> RecordListModel::roleNames() const {
    QHash<int, QByteArray> names{{kRecordRole, "record"}};
    for (int i = 0; i < m_recordType.propertyCount(); ++i)
        names.insert(kFirstPropertyRole + i, m_recordType.property(i).name());
    for (int i = 0; i < m_rowStateNames.size(); ++i)
        names.insert(kFirstPropertyRole + m_recordType.propertyCount() + i, m_rowStateNames.at(i));
    return names;
}

void RecordListModel::setRowState(QList<QByteArray> names, RowState state) {
    // A reset, because the set of roles itself changes and dataChanged cannot say so.
    beginResetModel();
    m_rowStateNames = std::move(names);
    m_rowState = std::move(state);
    endResetModel();
}

void RecordListModel::reportRowState(const std::function<bool(const void* record)>& concerned) {
    if (!m_rowState) return;
    // Its destructor sends the last open run. Rows 3, 4, 5 and 9 give two signals: 3 to 5, then 9
    // alone.
    ChangedRuns changed(*this);
    for (qsizetype row = 0; row < size(); ++row) {
        if (concerned(recordAt(row))) changed.add(row);
    }
}

void RecordListModel::ChangedRuns::add(qsizetype row) {
    if (m_first >= 0 && row == m_last + 1) {
        m_last = row;
        return;
    }
    flush();
    m_first = m_last = row;
}

void RecordListModel::ChangedRuns::flush() {
    if (m_first < 0) return;
    Q_EMIT m_model.dataChanged(m_model.index(int(m_first)), m_model.index(int(m_last)));
    m_first = m_last = -1;
}

} // namespace velmora
