// Names from titles, downloads and picked files cleaned for the vault, and
// the boundary check that keeps every write inside it.
#include "fuzz_support.h"

#include "library/vault/safe_file_name.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

using namespace velmora;

namespace {

bool onlySafeCharacters(const QString& name) {
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool safe = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
                          u == u'_' || u == u'-' || u == u'.';
        if (!safe) return false;
    }
    return true;
}

// Qt warns once for every path holding a NUL character, which fuzzed names
// often do; the warning says nothing about the parser and printing it costs
// more than the input itself.
QtMessageHandler qtHandler = nullptr;

void dropBrokenFileNameWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message == QLatin1String("Broken filename passed to function")) return;
    qtHandler(type, context, message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qtHandler = qInstallMessageHandler(dropBrokenFileNameWarnings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir root;
    static const QString vault = [] {
        QDir(root.path()).mkpath(QStringLiteral("vault"));
        return root.path() + QStringLiteral("/vault");
    }();

    const QString name = fuzz::text(data, size);
    const QString safe = sanitizeSafeFileName(name);
    fuzz::require(!safe.isEmpty() && onlySafeCharacters(safe), "a safe name has only safe characters");
    fuzz::require(!safe.contains(QLatin1Char('/')) && safe != QLatin1String(".."), "a safe name is one part");
    // The base is cut after cleaning, so a second cleaning may still trim a
    // "_" left at the cut; the length limit holds either way.
    fuzz::require(splitFileName(safe).base.size() <= 60, "a safe base has at most 60 characters");

    try {
        const QString target = resolveSafeFileInside(vault, vault, name);
        fuzz::require(target.startsWith(vault + QLatin1Char('/')), "the target lies inside the vault");
    } catch (const VaultBoundaryError&) {
        fuzz::require(false, "a cleaned name never leaves a plain folder");
    }
    if (const auto entry = entryPathInside(vault, vault + QLatin1Char('/') + name))
        fuzz::require(entry->startsWith(vault + QLatin1Char('/')), "an entry inside is inside");
    return 0;
}
