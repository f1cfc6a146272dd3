/*
 * Produces each download step as a new item from a copy of the old fields, leaving the source item
 * unchanged.
 */
#include "records/download_task_item.h"

#include <utility>

namespace velmora {

DownloadTaskItem::DownloadTaskItem(DownloadTaskFields fields) : m_fields(std::move(fields)) {}

DownloadTaskItem DownloadTaskItem::copyWith(DownloadStatus status, const DownloadTaskChanges& changes) const {
    DownloadTaskFields f = m_fields;
    f.status = status;
    if (changes.progress) f.progress = *changes.progress;
    if (changes.formatLabel) f.formatLabel = *changes.formatLabel;
    if (changes.bitrateKbps) f.bitrateKbps = *changes.bitrateKbps;
    // Both sides are optional, so the whole value is assigned without dereferencing.
    if (changes.errorMessage) f.errorMessage = changes.errorMessage;
    return DownloadTaskItem(std::move(f));
}

} // namespace velmora
