/*
 * Opens libmpv at run time and fills a table of function pointers from it. Both load() and api()
 * go through outcome(), whose static keeps the result of the single attempt, failure included, for
 * the rest of the process. api() does not look at the error, so after a failed attempt its
 * pointers may be null.
 */
#include "playback/mpv_library.h"

#include <QLibrary>
#include <QStringList>

namespace velmora::mpv {

namespace {

// The major version sits above the low 16 bits: 0x20003 >> 16 gives 2.
constexpr unsigned long kApiMajor = MPV_CLIENT_API_VERSION >> 16;

struct Outcome {
    Functions functions;
    QString error; // empty once everything resolved
};

// The file names libmpv goes by: Windows builds carry the major version in the name.
QStringList candidateNames() {
#ifdef Q_OS_WIN
    return {QStringLiteral("libmpv-%1").arg(kApiMajor), QStringLiteral("mpv-%1").arg(kApiMajor)};
#else
    return {QStringLiteral("mpv")};
#endif
}

bool open(QLibrary& library, QString& error) {
    // Keeps libmpv loaded for the whole process, since the table's pointers lead into it.
    library.setLoadHints(QLibrary::PreventUnloadHint);
    for (const QString& name : candidateNames()) {
#ifdef Q_OS_WIN
        library.setFileName(name);
#else
        library.setFileNameAndVersion(name, int(kApiMajor));
#endif
        if (library.load()) return true;
        error = library.errorString();
    }
    return false;
}

Outcome loadOnce() {
    Outcome outcome;
    QLibrary library;
    if (!open(library, outcome.error)) return outcome;
    QStringList missing;
    Functions& table = outcome.functions;
// For create this looks up "mpv_create"; names not found are collected so that the error lists
// them together.
#define VELMORA_MPV_RESOLVE(name)                                                                   \
    table.name = reinterpret_cast<decltype(table.name)>(library.resolve("mpv_" #name));             \
    if (!table.name) missing << QStringLiteral("mpv_" #name);
    VELMORA_MPV_FUNCTIONS(VELMORA_MPV_RESOLVE)
#undef VELMORA_MPV_RESOLVE
    if (!missing.isEmpty()) {
        // Tested first because the version check below calls through the table, where a missing
        // function is null.
        outcome.error = library.fileName() + QStringLiteral(" lacks ") + missing.join(QStringLiteral(", "));
    } else if (const unsigned long major = table.client_api_version() >> 16; major != kApiMajor) {
        outcome.error =
            library.fileName() + QStringLiteral(" has client API %1, this program needs %2").arg(major).arg(kApiMajor);
    }
    return outcome;
}

const Outcome& outcome() {
    // Threads that arrive during the first call wait here until loadOnce() has finished.
    static const Outcome loaded = loadOnce();
    return loaded;
}

} // namespace

const Functions* load(QString* why) {
    const Outcome& loaded = outcome();
    if (why) *why = loaded.error;
    return loaded.error.isEmpty() ? &loaded.functions : nullptr;
}

const Functions& api() { return outcome().functions; }

} // namespace velmora::mpv
