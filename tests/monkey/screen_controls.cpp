/*
 * Finds what a person could act on in a Qt Quick window by walking its item tree, and tells which
 * popups are open and which of them holds a given item. Qt's private item types are recognised by
 * class name or by the properties they have. The results are snapshots: a click can hide or
 * destroy what they list, so they are taken anew for each action.
 */
#include "screen_controls.h"

#include <QQuickWindow>

namespace velmora::testing {

namespace {

// Qt Quick's Popup.CloseOnEscape.
constexpr int kCloseOnEscape = 0x10;

// What a screen reader would read for the item. Its Accessible attached
// object is one of its own children, which is far quicker to look up than a
// property by its QML name, over every item of the window after each action.
QString accessibleName(const QQuickItem* item) {
    for (const QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child->property("name").toString();
    }
    return {};
}

// Plain text can have an accessible name too, but is not a control. Editors are exempted because
// having a line count does not make them mere labels.
bool isText(const QQuickItem* item) {
    return item->metaObject()->indexOfProperty("lineCount") >= 0 && !item->inherits("QQuickTextInput") &&
           !item->inherits("QQuickTextEdit");
}

bool centreIsShown(const QQuickItem* item, const QQuickWindow& window) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    for (const QQuickItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        // An ancestor that clips hides whatever lies outside its bounds: in a list 400 high, a row
        // centred at 500 is inside the window perhaps, but cannot be clicked.
        if (ancestor->clip() && !ancestor->mapRectToScene(ancestor->boundingRect()).contains(centre)) return false;
    }
    return QRectF(0, 0, window.width(), window.height()).contains(centre);
}

ScreenControl::Kind kindOf(const QQuickItem* item) {
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return ScreenControl::Kind::field;
    if (item->inherits("QQuickSlider") || item->inherits("QQuickRangeSlider")) return ScreenControl::Kind::slider;
    // Whatever has a name and is neither field nor slider is treated as something to click.
    return ScreenControl::Kind::button;
}

void collect(QQuickItem* item, QQuickWindow& window, QList<ScreenControl>& found) {
    // Skips the whole subtree. Opacity is not inherited as a value, so children of a faded item
    // would look opaque if they were visited.
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.01) return;
    if (item->width() > 0 && item->height() > 0 && !isText(item)) {
        const QString name = accessibleName(item);
        if (!name.isEmpty() && centreIsShown(item, window)) found.append({item, name, kindOf(item)});
    }
    // Runs for unnamed and zero-sized items as well, since their children may be usable.
    for (QQuickItem* child : item->childItems()) collect(child, window, found);
}

} // namespace

QList<ScreenControl> usableControls(QQuickWindow& window) {
    QList<ScreenControl> found;
    collect(window.contentItem(), window, found);
    return found;
}

QList<QObject*> openPopups(QQuickWindow& window) {
    QList<QObject*> open;
    for (QObject* object : window.findChildren<QObject*>()) {
        // "opened" is false while a popup is still entering or leaving, so those are left out.
        if (object->inherits("QQuickPopup") && object->property("opened").toBool()) open.append(object);
    }
    return open;
}

QObject* popupShowing(const QQuickItem* item, const QList<QObject*>& popups) {
    for (QObject* popup : popups) {
        const auto* content = popup->property("contentItem").value<QQuickItem*>();
        // The content's parent is the item that also holds header and footer, so buttons there are
        // found too.
        const QQuickItem* popupItem = content ? content->parentItem() : nullptr;
        for (const QQuickItem* ancestor = item; popupItem && ancestor; ancestor = ancestor->parentItem()) {
            if (ancestor == popupItem) return popup;
        }
    }
    return nullptr;
}

bool closesOnEscape(const QObject* popup) {
    // The bottom sheets handle Escape themselves, to know why they closed.
    if (popup->metaObject()->indexOfProperty("closeReason") >= 0) return true;
    // The policy is a set of flags: 0x11 contains 0x10 and counts, 0x01 does not.
    return (popup->property("closePolicy").toInt() & kCloseOnEscape) != 0;
}

} // namespace velmora::testing
