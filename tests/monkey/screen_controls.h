#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class QQuickWindow;

namespace velmora::testing {

// A control a person could use right now: shown, enabled, its centre inside
// the window and not scrolled out of sight, found by its accessible name.
struct ScreenControl {
    enum class Kind { button, field, slider };
    QPointer<QQuickItem> item;
    QString name;
    Kind kind = Kind::button;
};

QList<ScreenControl> usableControls(QQuickWindow& window);

// The sheets and dialogs open now.
QList<QObject*> openPopups(QQuickWindow& window);
// The open sheet or dialog that shows the item, or null.
QObject* popupShowing(const QQuickItem* item, const QList<QObject*>& popups);
// Whether the sheet or dialog closes when Escape is pressed while it has the focus.
bool closesOnEscape(const QObject* popup);

} // namespace velmora::testing
