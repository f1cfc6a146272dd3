// The baseline of bench_cold_start: a bare Qt Quick window in the same
// Material style, made the way the program makes its own (application
// object, style, engine, window) and showing one label on the page colour.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

namespace {

const char* kPage = R"(
import QtQuick
import QtQuick.Controls.Material
Item {
    Material.theme: Material.Dark
    Label { anchors.centerIn: parent; text: "Velmora" }
}
)";

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kPage, QUrl());
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(component.create()));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setColor(QColor::fromRgba(0xFF080A10));
    window.resize(1280, 720);
    page->setParentItem(window.contentItem());
    page->setSize(window.size());
    window.show();
    return application.exec();
}
