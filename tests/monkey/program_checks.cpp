/*
 * Looks for broken rules after each action of a random run, and for damage to the stored data at
 * its end. beforeAction() notes the window's size and restarts the stall measurement, and
 * afterAction() reads both, so the two must enclose the action. Failures logged by background work
 * are gathered by a message handler into a locked list that afterAction() empties, which reports
 * each one once. Findings are returned as text, and an empty list means that no check failed.
 */
#include "program_checks.h"

#include <QDirIterator>
#include <QMutex>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <utility>

#include <QFileInfo>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "controller/app_controller.h"
#include "journey/journey_harness.h"
#include "screen_controls.h"
#include "support/qml_warning_watch.h"

namespace velmora::testing {

using namespace std::chrono_literals;

namespace {

// How long this thread has waited, ready to run, for a processor (Linux's
// scheduler statistics), or nothing where the system does not say.
std::optional<qint64> waitedForProcessorNs() {
    // Built once, from the id of the first thread to call, so the stall measurement has to stay on
    // a single thread.
    static const QByteArray path = "/proc/self/task/" + QByteArray::number(qint64(::syscall(SYS_gettid))) + "/schedstat";
    const int file = ::open(path.constData(), O_RDONLY);
    if (file < 0) return std::nullopt;
    std::array<char, 96> text{};
    const ssize_t length = ::read(file, text.data(), text.size() - 1);
    ::close(file);
    // The second field is the waiting time in nanoseconds: "5000 1200 7" gives 1200. A failed read
    // counts as empty text, which has too few fields and gives nothing.
    const QList<QByteArray> fields = QByteArray(text.data(), std::max<ssize_t>(length, 0)).split(' ');
    if (fields.size() < 2) return std::nullopt;
    return fields.at(1).toLongLong();
}

// Failures of work started and left to run (a seek, a load, a download) that
// no code handled: each is logged in the category "velmora.tasks".
QMutex unhandledLock;
QStringList unhandledFailures;
QtMessageHandler handlerBefore = nullptr;

// Messages can come from any thread, hence the lock. It is released before the message goes on to
// the earlier handler, which still sees every message.
void collectUnhandledFailures(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && qstrcmp(context.category, "velmora.tasks") == 0) {
        QMutexLocker locker(&unhandledLock);
        unhandledFailures.append(message);
    }
    if (handlerBefore) handlerBefore(type, context, message);
}

QStringList takeUnhandledFailures() {
    QMutexLocker locker(&unhandledLock);
    return std::exchange(unhandledFailures, {});
}

} // namespace

// A timer beats every 5 ms on this thread's event loop. While the loop is blocked no beat can run,
// so the gap before the next one shows how long the stall was.
StallWatch::StallWatch() {
    m_beat.setInterval(5);
    m_beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_beat, &QTimer::timeout, this, [this] { m_longest = std::max(m_longest, sinceBeat(true)); });
    m_beat.start();
    m_sinceBeat.start();
    m_waitedAtBeat = waitedForProcessorNs().value_or(0);
}

void StallWatch::restart() {
    // Called only to start a new beat; the time it returns belongs to what came before.
    sinceBeat(true);
    m_longest = 0;
}

// Includes the gap still running, so a stall counts even before the next beat, and leaves that
// beat untouched.
std::chrono::milliseconds StallWatch::longest() { return std::chrono::milliseconds(std::max(m_longest, sinceBeat(false))); }

qint64 StallWatch::sinceBeat(bool beat) {
    // Time spent waiting for a processor that other programs held is the
    // machine's load, not this thread's stall.
    const qint64 elapsedNs = m_sinceBeat.nsecsElapsed();
    // Without the statistics the waiting time comes out as zero, and the whole gap counts as a
    // stall.
    const qint64 waitedNs = waitedForProcessorNs().value_or(m_waitedAtBeat);
    // A gap of 120 ms with 90 ms spent waiting for a processor leaves a stall of 30 ms.
    const qint64 stalledMs = std::max<qint64>(0, elapsedNs - (waitedNs - m_waitedAtBeat)) / 1'000'000;
    if (beat) {
        m_sinceBeat.restart();
        m_waitedAtBeat = waitedNs;
    }
    return stalledMs;
}

ProgramChecks::ProgramChecks(QQuickWindow& window, AppController& controller, std::chrono::milliseconds stallLimit)
    : m_window(window), m_controller(controller), m_stallLimit(stallLimit) {
    // Playlists that exist already must not count as made by a create dialog.
    for (const PlaylistModel& playlist : controller.playlists()) m_playlistsSeen.insert(playlist.id());
    // Installed once only: a second installation would return this same handler as the earlier
    // one, and it would then call itself without end.
    if (!handlerBefore) handlerBefore = qInstallMessageHandler(collectUnhandledFailures);
}

void ProgramChecks::beforeAction() {
    m_sizeBeforeAction = m_window.size();
    m_stalls.restart();
}

QStringList ProgramChecks::afterAction(const RandomListener::Action& action) {
    QStringList broken;
    // The program answers within the short pause quick hands leave between two actions.
    QTest::qWait(5);
    if (action.closing) {
        // The sheet or dialog may be destroyed while the wait runs the event loop; the guarded
        // pointer then turns null, which counts as closed.
        const QPointer<QObject> closing = action.closing;
        JourneyHarness::waitUntil([&] { return !closing || !closing->property("visible").toBool(); }, 2s);
        if (closing && closing->property("visible").toBool())
            broken.append(QStringLiteral("the sheet or dialog this action closes is still shown"));
    }
    // A window of a new size is laid out and drawn anew in one go, which
    // without a graphics card takes longer than any other action may.
    const bool resized = m_window.size() != m_sizeBeforeAction;
    // Covers the time since beforeAction(), including the wait for a closing sheet. It is read
    // before the checks below so that their own work is not counted.
    if (!resized && m_stalls.longest() > m_stallLimit)
        broken.append(QStringLiteral("the UI thread stalled for %1 ms").arg(m_stalls.longest().count()));
    for (const QString& warning : QmlWarningWatch::take()) broken.append(QStringLiteral("QML warning: ") + warning);
    for (const QString& failure : takeUnhandledFailures()) broken.append(QStringLiteral("unhandled: ") + failure);

    const int index = m_controller.currentIndex();
    const auto queued = m_controller.queue().size();
    // An empty queue requires -1; with three tracks only 0 to 2 pass, and -1 is a finding.
    if (queued == 0 ? index != -1 : (index < 0 || index >= queued))
        broken.append(QStringLiteral("the queue's index %1 is outside its %2 tracks").arg(index).arg(queued));
    // A change being stored shows once its write has ended; a count must not stay wrong.
    if (!checkCounts().isEmpty()) JourneyHarness::waitUntil([&] { return checkCounts().isEmpty(); }, 2s);
    // Counted afresh after the wait, so a number that was corrected in the meantime is no finding.
    if (const QString wrong = checkCounts(); !wrong.isEmpty()) broken.append(wrong);
    if (const QString wrong = checkPlaylistCreations(); !wrong.isEmpty()) broken.append(wrong);
    return broken;
}

// Compares the chips now on screen with the library and returns the first mismatch, or an empty
// string, which is also the result when no chip is shown.
QString ProgramChecks::checkCounts() {
    static const QRegularExpression countedChip(QStringLiteral(R"(^(Todo|Velmora Vault|En Dispositivo) \((\d+)\)$)"));
    const QList<Track>& library = m_controller.libraryTracks();
    const auto ofSource = [&](TrackSource source) {
        return std::count_if(library.begin(), library.end(), [&](const Track& track) { return track.source() == source; });
    };
    for (const ScreenControl& control : usableControls(m_window)) {
        const QRegularExpressionMatch chip = countedChip.match(control.name);
        if (!chip.hasMatch()) continue;
        const QString which = chip.captured(1);
        const qsizetype expected = which == QStringLiteral("Todo")             ? library.size()
                                   : which == QStringLiteral("Velmora Vault") ? ofSource(TrackSource::Vault)
                                                                              : ofSource(TrackSource::Device);
        if (chip.captured(2).toLongLong() != expected)
            return QStringLiteral("the chip \"%1\" shows a count the library does not have (%2)")
                .arg(control.name)
                .arg(expected);
    }
    return {};
}

// Relies on being called after every action, because it follows one opening of the dialog across
// calls: the names seen in its field and the new playlists that bear one of them.
QString ProgramChecks::checkPlaylistCreations() {
    QObject* createDialog = nullptr;
    for (QObject* popup : openPopups(m_window)) {
        if (popup->property("title").toString() == QStringLiteral("Crear Nueva Playlist")) createDialog = popup;
    }
    // The same dialog still open goes on with its count; a new opening starts from zero.
    if (createDialog && createDialog != m_createDialogSeenOpen) {
        m_createDialogSeenOpen = createDialog;
        m_madeSinceOpening = 0;
        m_namesTypedSinceOpening.clear();
    }
    // Forgetting the closed dialog lets the same object count as a new opening later. The names
    // and the count stay, so a save that lands after closing is still counted.
    if (!createDialog) m_createDialogSeenOpen = nullptr;
    if (createDialog) {
        for (const ScreenControl& control : usableControls(m_window)) {
            if (control.name == QStringLiteral("Nombre de la Playlist"))
                m_namesTypedSinceOpening.insert(control.item->property("text").toString().trimmed());
        }
    }
    // A save asked for by an earlier opening can land during this one (the
    // library's thread busy with a scan): only playlists named as typed here count.
    for (const PlaylistModel& playlist : m_controller.playlists()) {
        // Remembering the id, whatever the name, makes each playlist count at most once. Two new
        // ones called "A" after "A" was typed bring the count to 2.
        if (!m_playlistsSeen.contains(playlist.id())) {
            m_playlistsSeen.insert(playlist.id());
            if (m_namesTypedSinceOpening.contains(playlist.name())) ++m_madeSinceOpening;
        }
    }
    // The count lasts until the next opening, so this finding repeats after each later action
    // until then.
    if (m_madeSinceOpening > 1)
        return QStringLiteral("one opening of the create dialog made %1 playlists").arg(m_madeSinceOpening);
    return {};
}

QStringList ProgramChecks::atEnd(const QString& dataFolder) {
    QStringList broken;
    // Running work ends first: a scan, a download, a folder's changes waiting to settle.
    JourneyHarness::waitUntil([&] { return !m_controller.isScanningDevice() && m_controller.activeDownloads().isEmpty(); },
                              60s);
    // Gives folder changes that are still settling time to start another scan, which the next wait
    // then sees out.
    QTest::qWait(3000);
    JourneyHarness::waitUntil([&] { return !m_controller.isScanningDevice(); }, 30s);

    QString libraryFile;
    QDirIterator dataFiles(dataFolder, {QStringLiteral("velmora_library.db")}, QDir::Files,
                           QDirIterator::Subdirectories);
    if (dataFiles.hasNext()) libraryFile = dataFiles.next();
    // The remaining checks are skipped, as there is no database to read.
    if (libraryFile.isEmpty()) return {QStringLiteral("no library file under %1").arg(dataFolder)};

    {
        // A connection name of its own keeps this apart from the connections the program uses.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("monkey-check"));
        database.setDatabaseName(libraryFile);
        // Opened for reading only, so the check cannot alter the file it judges.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!database.open()) broken.append(QStringLiteral("the library file does not open"));
        QSqlQuery integrity(QStringLiteral("PRAGMA integrity_check"), database);
        // SQLite answers with the single row "ok" when it finds no damage; any other text, or no
        // row at all, is a finding.
        if (!integrity.next() || integrity.value(0).toString() != QStringLiteral("ok"))
            broken.append(QStringLiteral("the library file fails its integrity check"));
        QSqlQuery rows(QStringLiteral("SELECT title, local_file_path FROM tracks WHERE local_file_path IS NOT NULL"),
                       database);
        // By now a track whose file left the disk must no longer name it. Each row that still does
        // is reported separately.
        while (rows.next()) {
            if (!QFileInfo::exists(rows.value(1).toString()))
                broken.append(QStringLiteral("the row \"%1\" names a missing file: %2")
                                  .arg(rows.value(0).toString(), rows.value(1).toString()));
        }
    }
    // Qt wants the connection's database object and queries gone before it is removed, which is
    // why they live in the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("monkey-check"));

    // A file being written goes by a temporary name ending in six random characters.
    static const QRegularExpression halfWritten(QStringLiteral(R"(\.[A-Za-z0-9]{6}$)"));
    QDirIterator vaultFiles(m_controller.vaultPath(), QDir::Files, QDirIterator::Subdirectories);
    while (vaultFiles.hasNext()) {
        const QString file = vaultFiles.next();
        // "song.mp3.aB3xY9" matches, while "song.mp3" does not, as its ending has only three
        // characters.
        if (halfWritten.match(file).hasMatch()) broken.append(QStringLiteral("a half-written file in the vault: ") + file);
    }
    return broken;
}

} // namespace velmora::testing
