#include "monkey_world.h"

#include <QFile>

#include <qcoro/qcorotimer.h>

#include "support/generated_media.h"

namespace velmora::testing {

namespace {

using namespace std::chrono_literals;

// The ids the fake yt-dlp's search answer lists.
const QStringList kListedVideos{QStringLiteral("jfKfPfyJRdk"), QStringLiteral("5qap5aO4i9A"),
                                QStringLiteral("-x_w2Ay1e0s")};

QStringList tone(double seconds) {
    return {"-f", "lavfi", "-i", QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
}

// An empty array still creates the file, with a length of zero.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

// The list must not be empty, as the highest index would then be -1. The result refers into the
// list and is valid only while the list is.
template <typename T>
const T& pick(std::mt19937& random, const QList<T>& choices) {
    return choices.at(std::uniform_int_distribution<qsizetype>(0, choices.size() - 1)(random));
}

// Answers like a person at a file dialog would, and like one would not: the
// expected choice, a cancel, a place that does not exist, garbage, or an
// answer that takes seconds to come.
class RandomPickers final : public DevicePickers {
public:
    RandomPickers(std::mt19937& random, QString music, QStringList files, QString backups)
        : m_random(random), m_music(std::move(music)), m_files(std::move(files)), m_backups(std::move(backups)) {}

    // Half of the draws, 3 to 5, reach the default case, where each file is taken with a chance of
    // 0.4: of nine files 3.6 on average, and sometimes none. The names come from the fixed list,
    // so a file that has left the disk can still be chosen.
    QCoro::Task<QStringList> pickFiles(QString, QString, QStringList) override {
        co_await pause();
        QStringList chosen;
        switch (std::uniform_int_distribution(0, 5)(m_random)) {
            case 0: break; // cancelled
            case 1: chosen = {m_music + QStringLiteral("/no está aquí.mp3")}; break;
            case 2: chosen = {QStringLiteral("\x01garbage\x7f"), QString()}; break;
            default:
                for (const QString& file : std::as_const(m_files))
                    if (std::bernoulli_distribution(0.4)(m_random)) chosen.append(m_music + QLatin1Char('/') + file);
        }
        co_return chosen;
    }

    QCoro::Task<QString> pickFolder(QString title) override {
        co_await pause();
        // Only the first of the four equally likely answers depends on the title; the others are a
        // cancel, a missing folder and garbage.
        const bool forBackup = title.contains(QStringLiteral("respaldar"));
        const QStringList answers{forBackup ? m_backups : m_music, QString(), m_music + QStringLiteral("/nada/aquí"),
                                  QStringLiteral("::\x02")};
        QString answer = pick(m_random, answers);
        co_return answer;
    }

private:
    // About 3 dialogs in 20 take between half a second and three seconds to answer, so the program
    // goes on running with the answer outstanding.
    QCoro::Task<> pause() {
        if (std::bernoulli_distribution(0.15)(m_random)) {
            auto waiting = QCoro::sleepFor(std::chrono::milliseconds(std::uniform_int_distribution(500, 3000)(m_random)));
            co_await std::move(waiting);
        }
    }

    std::mt19937& m_random;
    QString m_music;
    QStringList m_files;
    QString m_backups;
};

} // namespace

MonkeyWorld::MonkeyWorld(const QDir& run, std::mt19937& random)
    : m_random(random), m_music(run.filePath(QStringLiteral("Música"))), m_spare(run.filePath(QStringLiteral("spare"))),
      m_backups(run.filePath(QStringLiteral("backups"))) {
    // The folders come first because neither writing nor copying a file creates its folder.
    for (const QDir& folder : {m_music, m_spare, m_backups}) folder.mkpath(QStringLiteral("."));
    makeMedia();

    m_youtube = std::make_unique<YouTubeTestServers>();
    using Delivery = YouTubeTestServers::Delivery;
    const QList<Delivery> deliveries{Delivery::ranged, Delivery::unsized, Delivery::closed, Delivery::cut};
    // The delivery is drawn once for each listed video, here, so the seed decides which streams
    // arrive badly.
    for (const QString& video : kListedVideos)
        m_youtube->addStream(video, {.size = 300'000, .delivery = pick(m_random, deliveries)});
    const YouTubeSettings settings = m_youtube->settings();
    qputenv("VELMORA_YTDLP", settings.ytDlpProgram.toUtf8());
    qputenv("VELMORA_YOUTUBE_URL", settings.webHost.toUtf8());
    qputenv("VELMORA_YOUTUBE_IMAGE_URLS", (settings.primaryImageHost + ',' + settings.secondaryImageHost).toUtf8());
}

void MonkeyWorld::makeMedia() {
    // The two files below that lie in this folder need it to exist already.
    m_music.mkpath(QStringLiteral("Álbum"));
    generateMedia(tone(3) + QStringList{"-c:a", "libmp3lame", "-b:a", "192k", "-metadata", "title=Intro", "-metadata",
                                        "artist=Banda", m_music.filePath("01 - Intro.mp3")});
    generateMedia(tone(4) + QStringList{"-c:a", "flac", m_music.filePath("Banda - Canción Larga.flac")});
    generateMedia(tone(3) + QStringList{"-c:a", "libvorbis", m_music.filePath("Álbum/02 - Otra.ogg")});
    generateMedia(tone(2) + QStringList{"-c:a", "aac", m_music.filePath("Álbum/03 - Tercera.m4a")});
    generateMedia(tone(0.1) + QStringList{"-c:a", "libmp3lame", m_music.filePath("corto.mp3")});
    generateMedia({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25:duration=3", "-f", "lavfi", "-i",
                   "sine=frequency=550:duration=3", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                   "-c:a", "aac", "-shortest", m_music.filePath("clip.mp4")});
    QByteArray noise(20'000, '\0');
    for (char& byte : noise) byte = char(std::uniform_int_distribution(0, 255)(m_random));
    writeBytes(m_music.filePath("roto.mp3"), noise);
    writeBytes(m_music.filePath("vacío.wav"), {});
    // The first third of a good file: it begins as valid FLAC and then breaks off. The whole file
    // has to be generated before this.
    QFile flac(m_music.filePath("Banda - Canción Larga.flac"));
    if (flac.open(QIODevice::ReadOnly)) writeBytes(m_music.filePath("truncado.flac"), flac.read(flac.size() / 3));

    // Paths relative to the music folder. They must match the names made above, since the spare
    // copies, the dialogs and moveAFile() all work from this list.
    m_files = {"01 - Intro.mp3", "Banda - Canción Larga.flac", "Álbum/02 - Otra.ogg", "Álbum/03 - Tercera.m4a",
               "corto.mp3",      "clip.mp4",                   "roto.mp3",            "vacío.wav",
               "truncado.flac"};
    for (const QString& file : std::as_const(m_files)) {
        // Creates the subfolder too, such as the one for "Álbum/02 - Otra.ogg", without which the
        // copy would fail.
        m_spare.mkpath(QFileInfo(m_spare.filePath(file)).path());
        QFile::copy(m_music.filePath(file), m_spare.filePath(file));
    }
}

std::unique_ptr<DevicePickers> MonkeyWorld::pickers() {
    return std::make_unique<RandomPickers>(m_random, m_music.path(), m_files, m_backups.path());
}

// Whether the file is present is read from the disk, not remembered, so one that the program
// itself deleted comes back the same way. The spare copy stays where it is, and any file can leave
// and return repeatedly.
QString MonkeyWorld::moveAFile() {
    const QString file = pick(m_random, m_files);
    if (QFile::exists(m_music.filePath(file))) {
        QFile::remove(m_music.filePath(file));
        return QStringLiteral("%1 leaves the disk").arg(file);
    }
    QFile::copy(m_spare.filePath(file), m_music.filePath(file));
    return QStringLiteral("%1 comes back").arg(file);
}

} // namespace velmora::testing
