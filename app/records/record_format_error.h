#pragma once

#include <stdexcept>

namespace velmora {

// A stored row that cannot be read back without inventing data (no text id,
// a damaged id list). Everything else in a row is read tolerantly; this is the
// one failure the storage layer has to see and decide about.
class RecordFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace velmora
