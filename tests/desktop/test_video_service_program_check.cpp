// The start-up check of the yt-dlp program: one line on the error stream when
// it is missing, does not answer or is more than a year old, nothing when it
// is current.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "desktop/video_service_program_check.h"
#include "support/wait_for_outcome.h"

using namespace velmora;

namespace {

// A fixed day keeps the age limit independent of the clock of the machine running the tests.
const QDate kToday(2026, 12, 18);
// The shared end of each expected message. Its newline is part of the comparison.
const std::string kHowToGetACurrentOne =
    "instala uno reciente (en Debian 12 viene de bookworm-backports: apt install -t bookworm-backports yt-dlp) "
    "o indica otro con VELMORA_YTDLP\n";

// Capturing starts before the check and ends only after its task has finished, so nothing it
// prints is lost. The variable stays set in the process, and each call overwrites it.
std::string errorsOfCheckWith(const QString& program) {
    qputenv("VELMORA_YTDLP", program.toUtf8());
    ::testing::internal::CaptureStderr();
    velmora::testing::waitForOutcome(desktop::reportUnusableVideoServiceProgram(kToday));
    return ::testing::internal::GetCapturedStderr();
}

class VideoServiceProgramCheck : public ::testing::Test {
protected:
    // A stand-in yt-dlp that runs the given shell lines.
    QString program(const QString& name, const QByteArray& lines) {
        const QString path = folder.filePath(name);
        QFile script(path);
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning QString cannot do.
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + lines + "\n");
        // Closing writes out the buffered text and must come before the script is run: Linux
        // refuses to execute a file still open for writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(VideoServiceProgramCheck, SaysOnceWhatIsMissingOrOld) {
    // The folder "falta" is never created, so there is nothing to start at this path.
    const QString missing = folder.filePath("falta/yt-dlp");
    const QString broken = program("yt-dlp-roto", "echo 'SyntaxError: invalid syntax' >&2\nexit 1");
    const QString debian12 = program("yt-dlp-2023", "echo 2023.03.04");
    // One year and one day before kToday, so it is reported. The row dated 2025.12.18, exactly one
    // year before, must stay silent, which pins the limit from both sides.
    const QString dayOverAYear = program("yt-dlp-nightly", "echo 2025.12.17.232845");
    const struct {
        QString program;
        std::string said;
    } cases[] = {
        {missing, "velmora: no se encontró yt-dlp (" + missing.toStdString() +
                      "): la búsqueda y los videos de YouTube no están disponibles; " + kHowToGetACurrentOne},
        {broken, "velmora: yt-dlp (" + broken.toStdString() +
                     ") no respondió a --version: la búsqueda y los videos de YouTube necesitan un yt-dlp más "
                     "reciente; " +
                     kHowToGetACurrentOne},
        {debian12, "velmora: yt-dlp (" + debian12.toStdString() +
                       ") es la versión 2023.03.04, de hace más de un año, y YouTube cambia a menudo: la búsqueda y "
                       "los videos pueden fallar; " +
                       kHowToGetACurrentOne},
        {dayOverAYear, "velmora: yt-dlp (" + dayOverAYear.toStdString() +
                           ") es la versión 2025.12.17.232845, de hace más de un año, y YouTube cambia a menudo: la "
                           "búsqueda y los videos pueden fallar; " +
                           kHowToGetACurrentOne},
        {program("yt-dlp-hace-un-ano", "echo 2025.12.18"), ""},
        {program("yt-dlp-actual", "echo 2026.11.02"), ""},
        // A version of another form cannot be judged by its date.
        {"/bin/echo", ""},
    };
    // Comparing the whole captured text also catches extra lines, and an empty expectation means
    // not a single character.
    for (const auto& c : cases) EXPECT_EQ(errorsOfCheckWith(c.program), c.said) << c.program.toStdString();
}

TEST(VideoServiceProgramVersion, ReleaseDate) {
    // A trailing newline, as programs print it, and a fourth part after the day are accepted.
    // 2024.02.30 has the right form but is no calendar day, and 2025.4.30 lacks the two-digit
    // month, so both give no date.
    const struct {
        const char* version;
        std::optional<QDate> date;
    } cases[] = {
        {"2023.03.04", QDate(2023, 3, 4)},
        {"2025.04.30\n", QDate(2025, 4, 30)},
        {"2025.05.22.232845", QDate(2025, 5, 22)},
        {"2024.02.30", std::nullopt},
        {"2025.4.30", std::nullopt},
        {"20250430", std::nullopt},
        {"--version", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktop::videoServiceProgramReleaseDate(QString::fromUtf8(c.version)), c.date) << c.version;
}

} // namespace
