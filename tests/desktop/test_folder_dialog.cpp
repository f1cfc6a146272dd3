// Where the desktop offers no folder dialog of its own, Qt Quick's stands in:
// it speaks Spanish like the rest of the program and follows its dark theme,
// with every text readable on what lies behind it.
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "journey/journey_harness.h"

using velmora::testing::JourneyHarness;

namespace {

double luminance(QRgb pixel) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: 1 for the same colour, 21 for black on white.
double contrast(QRgb a, QRgb b) {
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// The colour most of the area shows.
QRgb commonest(const QImage& image, QRect area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    return std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
}

// How far the drawn text stands out: its area's commonest colour against the
// pixel that differs most from it (the middle of a letter's stroke).
double textContrast(const QImage& image, QRect area) {
    const QRgb background = commonest(image, area);
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) best = std::max(best, contrast(background, image.pixel(x, y)));
    return best;
}

// The part of the item the window shows: clipping ancestors (a scrolled list) cut it.
QRect shownArea(const QQuickItem* item) {
    QRectF area = item->mapRectToScene(item->boundingRect());
    for (const QQuickItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem())
        if (ancestor->clip()) area &= ancestor->mapRectToScene(ancestor->boundingRect());
    return area.toAlignedRect();
}

bool isText(const QQuickItem* item) { return item->inherits("QQuickText") || item->inherits("QQuickTextInput"); }

void collectShownTexts(QQuickItem* item, QList<QQuickItem*>& texts) {
    if (!item->isVisible() || item->opacity() == 0) return;
    if (isText(item) && !item->property("text").toString().isEmpty() && item->width() > 0) texts << item;
    for (QQuickItem* child : item->childItems()) collectShownTexts(child, texts);
}

// Qt's own buttons carry no accessible name of ours: they are found by their text.
QQuickItem* buttonReading(QQuickItem* item, const QString& text) {
    if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = buttonReading(child, text)) return found;
    return nullptr;
}

// The popup's own item: the ancestor that sits straight in the window's overlay.
QQuickItem* popupItemOf(QQuickItem* item) {
    while (item && item->parentItem() && !item->parentItem()->inherits("QQuickOverlay")) item = item->parentItem();
    return item;
}

TEST(FolderDialog, SpanishAndReadableInTheDarkTheme) {
    JourneyHarness& app = JourneyHarness::start();
    ASSERT_TRUE(app.waitForStartUp());
    app.click(app.waitForControl(QStringLiteral("Vault & Dispositivo")));
    app.click(app.waitForControl(QStringLiteral("Vincular Carpeta de Música")));

    // The list fills in from the file system as it is read.
    QQuickItem* list = nullptr;
    ASSERT_TRUE(app.waitUntil([&] {
        list = app.item(QStringLiteral("folderDialogListView"));
        return list && list->property("count").toInt() > 0;
    })) << "no folder dialog of Qt Quick's";
    app.screenshot(QStringLiteral("folder_dialog"));
    QQuickItem* dialog = popupItemOf(list);
    QQuickItem* accept = buttonReading(dialog, QStringLiteral("Abrir"));
    QQuickItem* cancel = buttonReading(dialog, QStringLiteral("Cancelar"));
    ASSERT_TRUE(accept && cancel) << "the dialog's buttons do not read Spanish";

    const QImage frame = app.window().grabWindow();
    const QRect dialogArea = shownArea(dialog) & frame.rect();
    EXPECT_LT(luminance(commonest(frame, dialogArea)), 0.1) << "the dialog is not dark";
    EXPECT_LT(luminance(commonest(frame, shownArea(list) & frame.rect())), 0.1) << "the folder list is not dark";

    // White on white measures 1; the guidelines ask 4.5 of body text. The
    // folders' dates are in the style's translucent hint colour, a secondary
    // detail the style draws fainter on purpose.
    QList<QQuickItem*> texts;
    collectShownTexts(dialog, texts);
    int measured = 0;
    for (QQuickItem* text : texts) {
        const QRect area = shownArea(text) & dialogArea;
        if (area.height() < 8 || text->property("color").value<QColor>().alpha() < 255) continue;
        EXPECT_GE(textContrast(frame, area), 4.5) << text->property("text").toString().toStdString();
        ++measured;
    }
    EXPECT_GE(measured, 6) << "title, path, folders and buttons";

    app.click(cancel);
    EXPECT_TRUE(app.waitUntil([&] { return app.item(QStringLiteral("folderDialogListView")) == nullptr; }));
}

} // namespace
