#pragma once

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>

#include <memory>

namespace velmora {

// One run of the user interface: the toolkit, the QML engine and the root
// view, in the order they must be made and torn down. The caller decides
// where the view appears and who runs the event loop.
class RootView {
public:
    // Null when the root view cannot be built; the reasons are on stderr.
    static std::unique_ptr<RootView> create();

    // The toolkit alone, for a start that may end before any view is built.
    static std::unique_ptr<RootView> start();
    // Builds the root view of a started run; false, with the reasons on
    // stderr, when it cannot be built.
    bool buildView();

    RootView(const RootView&) = delete;
    RootView& operator=(const RootView&) = delete;

    QGuiApplication& application() { return m_application; }
    QQmlEngine& engine() { return m_engine; }
    QQuickView& view() { return m_view; }

private:
    // Runs before the application object exists.
    struct ProcessSetUp {
        ProcessSetUp();
    };

    RootView();

    ProcessSetUp m_processSetUp;
    QGuiApplication m_application;
    QQmlEngine m_engine;
    QQuickView m_view;
};

} // namespace velmora
