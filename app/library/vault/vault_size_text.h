#pragma once

#include <QString>

namespace velmora {

// "512.3 MB" below a gigabyte, "1.50 GB" from there on.
QString formatVaultSize(qint64 bytes);

} // namespace velmora
