/*
 * Finds which properties of an area have changed and emits their signals. refresh reads the
 * subclass's properties through Qt's meta-object, compares each with the value in m_seen by
 * sameValue, and stores and signals those that differ.
 */
#include "controller/area_state.h"

#include <QMetaProperty>

namespace velmora {

namespace {

// Records (tracks, update offers) are gadgets without an equality operator;
// two of them are the same value when every property reads the same.
bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.metaType() != b.metaType()) return false;
    const QMetaObject* gadget = a.metaType().metaObject();
    // Without this, == on such gadgets would not compare their contents.
    if (a.metaType().isEqualityComparable() || !gadget) return a == b;
    for (int i = 0; i < gadget->propertyCount(); ++i) {
        const QMetaProperty property = gadget->property(i);
        if (!sameValue(property.readOnGadget(a.constData()), property.readOnGadget(b.constData()))) return false;
    }
    return true;
}

} // namespace

AreaState::AreaState(AppController& controller, QObject* parent) : QObject(parent), m_controller(controller) {}

void AreaState::refresh() {
    const QMetaObject* type = metaObject();
    // Skips the properties of AreaState and QObject, so index 0 of m_seen is the subclass's first
    // own property.
    const int first = AreaState::staticMetaObject.propertyCount();
    const int count = type->propertyCount() - first;
    const bool firstLook = m_seen.isEmpty();
    if (firstLook) m_seen.resize(count);
    for (int i = 0; i < count; ++i) {
        const QMetaProperty property = type->property(first + i);
        if (property.isConstant()) continue;
        QVariant now = property.read(this);
        if (!firstLook && sameValue(now, m_seen.at(i))) continue;
        // Stored before the signal goes out, so a handler that calls refresh again does not signal
        // the same change twice.
        m_seen[i] = std::move(now);
        if (!firstLook) property.notifySignal().invoke(this, Qt::DirectConnection);
    }
}

} // namespace velmora
