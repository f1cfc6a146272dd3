// The start-up check of the yt-dlp program: one line on the error stream when
// it is missing or does not answer, nothing when it works.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "desktop/video_service_program_check.h"
#include "support/wait_for_outcome.h"

using namespace velmora;

namespace {

std::string errorsOfCheckWith(const QString& program) {
    qputenv("VELMORA_YTDLP", program.toUtf8());
    ::testing::internal::CaptureStderr();
    velmora::testing::waitForOutcome(desktop::reportUnusableVideoServiceProgram());
    return ::testing::internal::GetCapturedStderr();
}

TEST(VideoServiceProgramCheck, SaysOnceWhatIsMissing) {
    QTemporaryDir folder;
    const QString broken = folder.filePath("yt-dlp-roto");
    QFile script(broken);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\necho 'SyntaxError: invalid syntax' >&2\nexit 1\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    const struct {
        QString program;
        std::string said;
    } cases[] = {
        {folder.filePath("falta/yt-dlp"), "velmora: yt-dlp was not found (" +
                                              folder.filePath("falta/yt-dlp").toStdString() +
                                              "): YouTube search and streams are unavailable; install yt-dlp or set "
                                              "VELMORA_YTDLP\n"},
        {broken, "velmora: yt-dlp (" + broken.toStdString() +
                     ") did not answer --version: YouTube search and streams need a newer yt-dlp\n"},
        // Prints its arguments back, as a version would be printed.
        {"/bin/echo", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(errorsOfCheckWith(c.program), c.said) << c.program.toStdString();
}

} // namespace
