/*
 * Formats byte counts in binary units: 1610612736 bytes are 1536 MB, shown as "1.50 GB".
 */
#include "library/vault/vault_size_text.h"

namespace velmora {

QString formatVaultSize(qint64 bytes) {
    const double megabytes = double(bytes) / 1048576.0;
    if (megabytes >= 1024.0) return QString::number(megabytes / 1024.0, 'f', 2) + QStringLiteral(" GB");
    return QString::number(megabytes, 'f', 1) + QStringLiteral(" MB");
}

} // namespace velmora
