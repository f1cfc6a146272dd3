// The program killed with SIGKILL at random moments of its work, then started
// again on what it left: the library file passes SQLite's integrity check,
// every row that names a file names a whole one, the preferences read back,
// and the program starts showing the rows that are stored. A damaged library
// file or an unusable data folder is reported once and left as it was, and
// the program runs with an empty library. The moments come from a seed that
// every failure prints.
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QMap>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

#include <qcoro/qcorotask.h>

#include "controller/playback_messages.h"
#include "support/generated_media.h"
#include "library/database/database_service.h"
#include "support/qt_printing.h"

namespace velmora::testing {
namespace {

// One user's folders: data, preferences and the default music folder.
class Home {
public:
    QString path(const QString& relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString databaseFolder() const { return path(QStringLiteral("data/Velmora/velmora/velmora_db")); }
    QString databaseFile() const { return databaseFolder() + QStringLiteral("/velmora_library.db"); }
    QString settingsFile() const { return path(QStringLiteral("config/Velmora/velmora.ini")); }
    QString musicFolder() const { return path(QStringLiteral("profile/Music")); }

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("USERPROFILE"), path(QStringLiteral("profile")));
        environment.insert(QStringLiteral("VELMORA_AUDIO_OUTPUT"), QStringLiteral("null"));
        environment.insert(QStringLiteral("VELMORA_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

private:
    QTemporaryDir m_dir;
};

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write(bytes);
}

// Small media files in nested folders, as a music collection is laid out.
void fillMusicFolder(const Home& home, int files) {
    for (int i = 0; i < files; ++i)
        writeFile(QStringLiteral("%1/Artista %2/Álbum %3/%4 - Canción %5.mp3")
                      .arg(home.musicFolder())
                      .arg(i / 500)
                      .arg(i / 50)
                      .arg(i % 7)
                      .arg(i),
                  QByteArray(64 + i % 512, 'm'));
}

// The subject's standard output and error once it has ended.
struct Finished {
    QByteArray output;
    QByteArray errors;
};

Finished showProgram(const Home& home) {
    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.start(QStringLiteral(VELMORA_CRASH_SUBJECT), {QStringLiteral("show")});
    EXPECT_TRUE(program.waitForFinished(90'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    return {program.readAllStandardOutput(), program.readAllStandardError()};
}

// Starts the work, waits until it runs and `ready` holds for its process id,
// lets it go on for `ms` and kills it. What it printed goes to `printed`, when given.
void killDuring(
    const Home& home, const char* mode, int ms,
    const std::function<bool(qint64)>& ready = [](qint64) { return true; }, QByteArray* printed = nullptr) {
    QProcess program;
    program.setProcessEnvironment(home.environment());
    program.start(QStringLiteral(VELMORA_CRASH_SUBJECT), {QString::fromLatin1(mode)});
    ASSERT_TRUE(program.waitForStarted());
    QByteArray output;
    QDeadlineTimer deadline(std::chrono::seconds(60));
    while (!output.contains("working") && program.state() == QProcess::Running && !deadline.hasExpired()) {
        program.waitForReadyRead(100);
        output += program.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("working")) << program.readAllStandardError().toStdString();
    const qint64 pid = program.processId();
    while (!ready(pid) && program.state() == QProcess::Running && !deadline.hasExpired()) QThread::msleep(10);
    ASSERT_TRUE(ready(pid)) << "the work never reached the moment to kill in";
    QThread::msleep(ms);
    ASSERT_EQ(program.state(), QProcess::Running) << "ended before the kill";
    program.kill(); // SIGKILL
    program.waitForFinished();
    if (printed) *printed = output + program.readAllStandardOutput();
}

struct StoredRow {
    QString id;
    QString path;
    qint64 size = 0;
};

// Opens the library file the way any SQLite tool would, checks its
// integrity and reads the file columns of every track.
QList<StoredRow> checkedRows(const Home& home) {
    QList<StoredRow> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crash_check"));
        db.setDatabaseName(home.databaseFile());
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("PRAGMA integrity_check")));
        EXPECT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toString(), QStringLiteral("ok"));
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT id, local_file_path, file_size_bytes FROM tracks")));
        while (query.next())
            rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong()});
    }
    QSqlDatabase::removeDatabase(QStringLiteral("crash_check"));
    return rows;
}

// What a restart after a kill must find.
void expectWholeAfterRestart(const Home& home) {
    const QList<StoredRow> rows = checkedRows(home);
    for (const StoredRow& row : rows) {
        if (row.path.isEmpty()) continue;
        const QFileInfo file(row.path);
        EXPECT_TRUE(file.exists()) << qPrintable(row.id) << " names a missing file " << qPrintable(row.path);
        EXPECT_EQ(file.size(), row.size) << qPrintable(row.id) << " names a partial file " << qPrintable(row.path);
    }
    if (QFileInfo::exists(home.settingsFile())) {
        const QSettings settings(home.settingsFile(), QSettings::IniFormat);
        EXPECT_EQ(settings.status(), QSettings::NoError);
        if (settings.contains(QStringLiteral("velmora_eq_bass"))) {
            bool isNumber = false;
            settings.value(QStringLiteral("velmora_eq_bass")).toString().toDouble(&isNumber);
            EXPECT_TRUE(isNumber);
        }
    }
    const Finished shown = showProgram(home);
    EXPECT_TRUE(shown.output.contains("library " + QByteArray::number(rows.size()) + '\n')) << shown.output.constData();
    EXPECT_TRUE(shown.output.contains("message -\n")) << shown.output.constData();
}

class CrashSafety : public ::testing::Test {
protected:
    void SetUp() override {
        seed = QRandomGenerator::global()->generate();
        random.seed(seed);
    }
    // Somewhere in the first `ms` milliseconds of the work.
    int moment(int ms) { return int(random.bounded(ms)); }

    Home home;
    quint32 seed = 0;
    QRandomGenerator random;
};

TEST_F(CrashSafety, KilledDuringAFolderScan) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    fillMusicFolder(home, 3000);
    for (int round = 0; round < 3; ++round) {
        const int ms = moment(2500);
        SCOPED_TRACE(::testing::Message() << "killed " << ms << " ms into scan " << round);
        killDuring(home, "scan", ms);
        expectWholeAfterRestart(home);
    }
}

// Bytes a process holds written in files of the vault's tracks folder that it
// has open. A download writes into a file that has no name until it is
// complete, so only the process's open files show it.
qint64 bytesBeingWrittenIntoTheVault(qint64 pid) {
    qint64 bytes = 0;
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& descriptor :
         descriptors.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (descriptor.symLinkTarget().contains(QLatin1String("/VelmoraVault/tracks/"))) bytes += descriptor.size();
    }
    return bytes;
}

TEST_F(CrashSafety, KilledDuringAVaultDownload) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    for (int round = 0; round < 3; ++round) {
        const int ms = moment(1500);
        SCOPED_TRACE(::testing::Message() << "killed " << ms << " ms after the first bytes of download " << round);
        // The stream's host holds back the second half, so the kill always
        // finds a download with part of its file written.
        killDuring(home, "download", ms, [](qint64 pid) { return bytesBeingWrittenIntoTheVault(pid) > 0; });
        expectWholeAfterRestart(home);
        const QList<StoredRow> rows = checkedRows(home);
        EXPECT_TRUE(rows.isEmpty()) << "a download that never finished became a track: "
                                    << qPrintable(rows.first().path);
    }
}

TEST_F(CrashSafety, KilledDuringABurstOfFavouritesAndPlaylists) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    fillMusicFolder(home, 40);
    {
        DatabaseService database(home.databaseFolder());
        for (const QFileInfo& file :
             QDir(home.musicFolder() + QStringLiteral("/Artista 0/Álbum 0")).entryInfoList(QDir::Files)) {
            Track track(TrackFields{.id = QStringLiteral("device_") + file.baseName(),
                                    .title = file.baseName(),
                                    .source = TrackSource::Device,
                                    .localFilePath = file.filePath(),
                                    .fileSizeBytes = file.size()});
            QCoro::waitFor(database.upsertTrack(std::move(track)));
        }
    }
    for (int round = 0; round < 4; ++round) {
        const int ms = moment(1500);
        SCOPED_TRACE(::testing::Message() << "killed " << ms << " ms into the edits " << round);
        killDuring(home, "edits", ms);
        expectWholeAfterRestart(home);
    }
}

// Each queue with its current entry that the subject showed ("<index> <ids>"),
// with the last position it printed while showing it.
QMap<QByteArray, qint64> shownQueues(const QByteArray& printed) {
    QMap<QByteArray, qint64> shown;
    QByteArray showing;
    for (const QByteArray& line : printed.split('\n')) {
        if (line.startsWith("shown ")) {
            showing = line.mid(6);
            shown[showing] = 0;
        } else if (line.startsWith("at ") && !showing.isEmpty()) {
            shown[showing] = line.mid(3).toLongLong();
        }
    }
    return shown;
}

TEST_F(CrashSafety, KilledWhilePlayingAndSkippingResumesAShownQueueNearWhereItWas) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    for (int i = 1; i <= 6; ++i) {
        QDir().mkpath(home.musicFolder());
        generateMedia({"-f", "lavfi", "-i", QStringLiteral("sine=frequency=%1:duration=60").arg(200 + 60 * i), "-b:a",
                       "32k", QStringLiteral("%1/%2 - Tema.mp3").arg(home.musicFolder()).arg(i)});
    }
    for (int round = 0; round < 3; ++round) {
        const int ms = moment(15'000);
        SCOPED_TRACE(::testing::Message() << "killed " << ms << " ms into playing " << round);
        QByteArray printed;
        killDuring(home, "playing", ms, [](qint64) { return true; }, &printed);
        const QMap<QByteArray, qint64> shown = shownQueues(printed);
        ASSERT_FALSE(shown.isEmpty()) << printed.constData();

        const Finished restarted = showProgram(home);
        EXPECT_TRUE(restarted.output.contains("message -\n")) << restarted.output.constData();
        const QList<QByteArray> session = restarted.output.mid(restarted.output.indexOf("session ")).split(' ');
        ASSERT_GE(session.size(), 4) << restarted.output.constData();
        const QByteArray queue = session.at(1) + ' ' + session.at(2);
        ASSERT_TRUE(shown.contains(queue)) << "never shown: " << queue.constData() << "\n" << printed.constData();
        EXPECT_NEAR(double(session.at(3).trimmed().toLongLong()), double(shown.value(queue)), 10'000.0)
            << printed.constData();
    }
}

QByteArray contentHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(DamagedStorage, ProgramStartsEmptySaysWhatIsWrongOnceAndKeepsTheFile) {
    // A library file of 300 tracks to damage.
    QTemporaryDir healthy;
    QByteArray library;
    {
        DatabaseService database(healthy.path());
        for (int i = 0; i < 300; ++i) {
            Track track(TrackFields{.id = QStringLiteral("device_%1").arg(i),
                                    .title = QStringLiteral("Canción %1 ").arg(i).repeated(20),
                                    .source = TrackSource::Device});
            QCoro::waitFor(database.upsertTrack(std::move(track)));
        }
        QFile file(database.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        library = file.readAll();
    }
    ASSERT_GT(library.size(), 16 * 1024);
    QByteArray noise(64 * 1024, '\0');
    QRandomGenerator(20241216).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);

    struct Case {
        const char* name;
        QByteArray bytes; // what stands at the library file's place
        bool folderIsAFile = false;
    };
    for (const Case& c : {Case{"random bytes", noise}, Case{"truncated to its first page", library.left(4096)},
                          Case{"truncated to a third", library.left(library.size() / 3)},
                          Case{"data folder is a file", "not a folder", true}}) {
        SCOPED_TRACE(c.name);
        Home home;
        const QString damaged = c.folderIsAFile ? home.databaseFolder() : home.databaseFile();
        writeFile(damaged, c.bytes);
        const QByteArray before = contentHash(damaged);

        const Finished shown = showProgram(home);

        EXPECT_TRUE(shown.output.contains("library 0\n")) << shown.output.constData();
        const QString message = unreadableLibraryMessage(QDir::toNativeSeparators(home.databaseFile()));
        EXPECT_TRUE(shown.output.contains("message " + message.toUtf8() + '\n')) << shown.output.constData();
        EXPECT_EQ(shown.errors.count("The library file could not be read"), 1) << shown.errors.constData();
        EXPECT_EQ(contentHash(damaged), before) << "the damaged file was changed";
    }
}

} // namespace
} // namespace velmora::testing
