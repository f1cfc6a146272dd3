#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "youtube/client/video_service_client.h"

class QNetworkAccessManager;

namespace velmora {

class VaultStorageService;

// Writes every piece of `reader` to `path` and returns the bytes written; the
// disk work runs off the UI thread, one piece at a time, so memory holds a few
// pieces at most. The pieces go to a new file beside `path` that replaces
// whatever is there only once the last piece is written. When `expectedSize`
// is at least 1, `onFraction` hears the share written so far (at most 0.98)
// each time it has grown by 0.02 or more since the last report, which starts
// at 0.02. On a failure the new file is removed, an earlier file at `path`
// stays as it was, and the error is passed on.
QCoro::Task<qint64> writeStreamToFile(std::unique_ptr<StreamByteReader> reader, QString path, qint64 expectedSize,
                                      std::function<void(double)> onFraction);

// Saves the image at `url` as `fileName` in the vault's `coversDirectory` and
// returns its path. Only https addresses are fetched, for at most `limit`;
// nothing (and no error) when there is no image to save.
QCoro::Task<std::optional<QString>> saveCover(QNetworkAccessManager* network, VaultStorageService* vault,
                                              std::optional<QString> url, QString coversDirectory, QString fileName,
                                              std::chrono::milliseconds limit);

} // namespace velmora
