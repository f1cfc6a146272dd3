#include "platform/icon_font.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <fontconfig/fontconfig.h>

namespace velmora::platform {

namespace {

// The family the icon glyphs are drawn with.
constexpr const char* kIconFamily = "Material Icons";

bool isWebFont(const QByteArray& file) { return file.endsWith(".woff") || file.endsWith(".woff2"); }

QList<QByteArray> iconFontFiles(FcConfig* config) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kIconFamily));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    QList<QByteArray> files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files << QByteArray(reinterpret_cast<const char*>(file));
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

// Rules that leave the given font files out of the font list.
QByteArray rejectionRules(const QList<QByteArray>& files) {
    QByteArray rules = "<fontconfig><selectfont><rejectfont>";
    for (const QByteArray& file : files)
        rules += "<glob>" + QString::fromLocal8Bit(file).toHtmlEscaped().toLocal8Bit() + "</glob>";
    return rules + "</rejectfont></selectfont></fontconfig>";
}

} // namespace

void preferPlainIconFont() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return;
    QList<QByteArray> webCopies;
    bool hasPlainCopy = false;
    for (const QByteArray& file : iconFontFiles(config)) {
        if (isWebFont(file))
            webCopies << file;
        else
            hasPlainCopy = true;
    }
    // The font list is built again so that the rules apply to it.
    if (hasPlainCopy && !webCopies.isEmpty() &&
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rejectionRules(webCopies).constData()),
                                       FcTrue))
        FcConfigBuildFonts(config);
    // Qt reads the fonts through the current configuration.
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}

} // namespace velmora::platform
