#pragma once

#include <QObject>

#include <memory>

namespace velmora {

// Owns a QObject that may be in the middle of emitting a signal when its owner
// lets go (a coroutine resumed by that very signal ends there): the object is
// deleted once control is back in the event loop.
struct DeleteLater {
    void operator()(QObject* object) const {
        if (object) object->deleteLater();
    }
};

template <typename T>
using DeferredPtr = std::unique_ptr<T, DeleteLater>;

} // namespace velmora
