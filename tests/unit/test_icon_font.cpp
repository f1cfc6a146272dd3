// The icon font's plain copy is preferred over its compressed web copies, but
// a web copy that is the only one is kept. Each case builds a font folder of
// its own from the installed icon font's files and points fontconfig at it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include "platform/icon_font.h"

namespace {

const QString kPlainCopy =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
const QString kWebCopy =
    QStringLiteral("/usr/share/fonts/woff/material-design-icons-iconfont/MaterialIcons-Regular.woff2");

// The file names the current configuration lists for the icon family.
QStringList listedIconFiles() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Material Icons"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    QStringList names;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            names << QFileInfo(QString::fromUtf8(reinterpret_cast<const char*>(file))).fileName();
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    names.sort();
    return names;
}

struct Case {
    const char* name;
    QStringList installed;
    QStringList listed;
};

} // namespace

TEST(IconFont, ThePlainCopyIsPreferredAndALoneWebCopyKept) {
    const QStringList plainAndWeb{kPlainCopy, kWebCopy};
    const QStringList webOnly{kWebCopy};
    const Case cases[] = {
        {"plain and web copies", plainAndWeb, {QStringLiteral("MaterialIcons-Regular.ttf")}},
        {"a web copy alone", webOnly, {QStringLiteral("MaterialIcons-Regular.woff2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QTemporaryDir home;
        const QDir folder(home.path());
        ASSERT_TRUE(folder.mkpath(QStringLiteral("fonts")));
        for (const QString& file : c.installed) {
            ASSERT_TRUE(QFile::exists(file)) << "the icon font package is missing " << file.toStdString();
            ASSERT_TRUE(QFile::copy(file, folder.filePath(QStringLiteral("fonts/") + QFileInfo(file).fileName())));
        }
        QFile config(folder.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("<fontconfig><dir>%1</dir><cachedir>%2</cachedir></fontconfig>")
                         .arg(folder.filePath(QStringLiteral("fonts")), folder.filePath(QStringLiteral("cache")))
                         .toUtf8());
        config.close();
        qputenv("FONTCONFIG_FILE", config.fileName().toUtf8());

        velmora::platform::preferPlainIconFont();

        EXPECT_EQ(listedIconFiles(), c.listed);
    }
}
