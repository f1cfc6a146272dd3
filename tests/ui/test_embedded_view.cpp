// The app library's entry for an engine that runs the event loop itself (the
// Windows host's engine library): it starts the toolkit, hands back the root
// view unshown, allows one view at a time and shuts the toolkit down again.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "entry/velmora_entry.h"
#include "platform/program_exit.h"

namespace {

QList<int> hostQuits;

void quitHost(int exitCode) { hostQuits.append(exitCode); }

TEST(EmbeddedView, StartsTheToolkitAndBuildsTheRootViewWithoutShowingIt) {
    ASSERT_EQ(QGuiApplication::instance(), nullptr);
    void* view = velmora_app_create_embedded_view(0, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    auto* root = static_cast<QQuickWindow*>(view);
    ASSERT_NE(qobject_cast<QGuiApplication*>(QGuiApplication::instance()), nullptr);
    EXPECT_FALSE(root->isVisible());
    // Beside the root view the window holds only Qt's overlay for popups.
    QList<QQuickItem*> placed = root->contentItem()->childItems();
    placed.removeIf([](QQuickItem* item) { return item->inherits("QQuickOverlay"); });
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(placed.first()->property("title").toString(), QStringLiteral("Velmora"));

    EXPECT_EQ(velmora_app_create_embedded_view(0, nullptr, nullptr), nullptr) << "a second view while one exists";
    velmora_app_destroy_embedded_view(nullptr);
    EXPECT_NE(QGuiApplication::instance(), nullptr) << "a view that is not the current one is ignored";

    velmora_app_destroy_embedded_view(view);
    EXPECT_EQ(QGuiApplication::instance(), nullptr);
}

TEST(EmbeddedView, CanBeMadeAgainAfterTheToolkitWasShutDown) {
    void* view = velmora_app_create_embedded_view(0, nullptr, nullptr);
    ASSERT_NE(view, nullptr);
    velmora_app_destroy_embedded_view(view);
    EXPECT_EQ(QGuiApplication::instance(), nullptr);
}

// The host drives Qt from its own loop, where Qt's exit does nothing: the
// program ends itself (after starting an update's installer) through the
// host's way out, and only while the view exists.
TEST(EmbeddedView, TheProgramEndsThroughTheHostsQuitPath) {
    void* view = velmora_app_create_embedded_view(0, nullptr, quitHost);
    ASSERT_NE(view, nullptr);
    velmora::exitProgram(0);
    EXPECT_EQ(hostQuits, QList<int>{0});
    velmora_app_destroy_embedded_view(view);
    velmora::exitProgram(0);
    EXPECT_EQ(hostQuits, QList<int>{0});
}

} // namespace

int main(int argc, char** argv) {
    // No application object here: making it is the entry's job.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
