#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/canonical_path.h"
#include "support/qt_printing.h"

namespace {

using velmora::canonicalEntryForm;
using velmora::canonicalPathForm;

// A folder with a real subfolder, a file, and links of every kind that
// decide where a path that does not exist yet would land.
class CanonicalPath : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        real = QDir(root.path()).canonicalPath();
        ASSERT_TRUE(QDir().mkpath(real + "/music/rock"));
        ASSERT_TRUE(QDir().mkpath(real + "/elsewhere/deep"));
        QFile file(real + "/music/song.mp3");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        link(real + "/elsewhere", "music/to_elsewhere");
        link("../elsewhere/deep", "music/relative");
        link(real + "/missing/target", "music/dangling");
        link(real + "/music/dangling", "music/to_dangling");
        link(real + "/music/loop_b", "music/loop_a");
        link(real + "/music/loop_a", "music/loop_b");
    }

    void link(const QString& target, const QString& name) {
        ASSERT_TRUE(QFile::link(target, real + "/" + name)) << name.toStdString();
    }

    QTemporaryDir root;
    QString real;
};

TEST_F(CanonicalPath, MissingPartsFollowTheDeepestRealFolder) {
    struct Case {
        const char* path; // under the folder
        const char* form; // under the folder's real path
    };
    const Case cases[] = {
        {"/music/song.mp3", "/music/song.mp3"},
        {"/music/rock/", "/music/rock"},
        {"/music/./rock/../song.mp3", "/music/song.mp3"},
        {"/music/to_elsewhere/deep", "/elsewhere/deep"},
        {"/music/to_elsewhere/new/file.mp3", "/elsewhere/new/file.mp3"},
        // ".." after a link steps out of where the link leads, as the system does.
        {"/music/to_elsewhere/../x.mp3", "/x.mp3"},
        {"/music/relative/new.mp3", "/elsewhere/deep/new.mp3"},
        // A dangling link, directly or through another link, still decides where a write lands.
        {"/music/dangling/a/b.mp3", "/missing/target/a/b.mp3"},
        {"/music/to_dangling/a.mp3", "/missing/target/a.mp3"},
        // Below a missing folder everything is as written.
        {"/music/new/../other/./c.mp3", "/music/other/c.mp3"},
        {"/music/song.mp3/inside", "/music/song.mp3/inside"},
        // A loop of links is refused by the system; its written form stands.
        {"/music/loop_a/x", "/music/loop_a/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(canonicalPathForm(root.path() + c.path), QDir::toNativeSeparators(real + c.form));
    }
    // The entry form resolves the folder but names a link itself.
    EXPECT_EQ(canonicalEntryForm(root.path() + "/music/to_elsewhere"),
              QDir::toNativeSeparators(real + "/music/to_elsewhere"));
}

TEST_F(CanonicalPath, AHostileNameOfThousandsOfPartsResolvesAsWritten) {
    QString parts;
    for (int i = 0; i < 3000; ++i) parts += i % 7 == 6 ? QStringLiteral("/..") : QStringLiteral("/p");
    EXPECT_EQ(canonicalPathForm(root.path() + "/music/to_elsewhere" + parts),
              QDir::toNativeSeparators(QDir::cleanPath(real + "/elsewhere" + parts)));
}

} // namespace
