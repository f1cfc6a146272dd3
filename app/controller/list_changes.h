#pragma once

#include <QAbstractItemModel>
#include <QObject>

#include <utility>

namespace velmora {

// Calls `changed` (in `context`, for as long as it lives) whenever `list`
// changes at all: rows changed, inserted, removed, moved, or the whole list.
template <typename Changed>
void onListChange(const QAbstractItemModel* list, QObject* context, Changed changed) {
    QObject::connect(list, &QAbstractItemModel::dataChanged, context, changed);
    QObject::connect(list, &QAbstractItemModel::rowsInserted, context, changed);
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, context, changed);
    QObject::connect(list, &QAbstractItemModel::rowsMoved, context, changed);
    QObject::connect(list, &QAbstractItemModel::modelReset, context, std::move(changed));
}

} // namespace velmora
