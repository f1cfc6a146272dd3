#pragma once

#include <QString>

#include <stdexcept>

namespace velmora {

class FileCopyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Copies `from` to `to`, replacing a file already there, a chunk at a time so
// that a film costs no more memory than a song. The new file appears whole or
// not at all; the old one stays until then (even when `to` is `from` itself).
// Blocks: run it off the UI thread. Throws FileCopyError.
void copyFileInChunks(const QString& from, const QString& to);

} // namespace velmora
