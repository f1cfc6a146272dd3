// The command line: help, the version and a misspelt option are answered
// without a display and without the window; everything else names media.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "desktop/command_line.h"
#include "support/qt_printing.h"

using namespace velmora::desktop;

namespace {

using Request = CommandLine::Request;

// The first option decides the request, wherever media stand: help before an unknown option is
// still help, while an unknown option before help is reported. After a double dash nothing is an
// option any more, so "--help" becomes a medium there. The accented "--versión" must come back
// unchanged, which also covers names outside ASCII.
TEST(CommandLine, OptionsAndMedia) {
    const struct {
        QStringList arguments;
        Request request;
        QStringList media;
        QString unknownOption;
    } cases[] = {
        {{}, Request::play, {}, {}},
        // A lone dash is a name, as for other programs.
        {{"a.mp3", "-", "https://youtu.be/abcdefghijk"}, Request::play, {"a.mp3", "-", "https://youtu.be/abcdefghijk"}, {}},
        {{"--", "--help", "-x.mp3"}, Request::play, {"--help", "-x.mp3"}, {}},
        {{"a.mp3", "--version"}, Request::version, {}, {}},
        {{"-h", "--foo"}, Request::help, {}, {}},
        {{"--foo", "--help"}, Request::unknownOption, {}, "--foo"},
        {{"a.mp3", "-v"}, Request::unknownOption, {}, "-v"},
        {{"--versión"}, Request::unknownOption, {}, "--versión"},
    };
    for (const auto& c : cases) {
        const CommandLine command = parseCommandLine(c.arguments);
        const std::string line = c.arguments.join(' ').toStdString();
        EXPECT_EQ(command.request, c.request) << line;
        // Media count only for a play request; for "a.mp3 --version" the table leaves them empty
        // without claiming that the parser does.
        if (c.request == Request::play) {
            EXPECT_EQ(command.media, c.media) << line;
        }
        EXPECT_EQ(command.unknownOption, c.unknownOption) << line;
    }
}

struct ProgramRun {
    // Stays -1 when the program hung or crashed, which matches neither 0 nor 2, the codes the
    // cases expect.
    int exitCode = -1;
    QString out;
    QString err;
};

// The installed program as a user starts it from a terminal with no display.
ProgramRun runProgramWithoutDisplay(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes as well, because a value such as "offscreen" inherited from the test
    // run would let Qt open a window without a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(VELMORA_PROGRAM, arguments);
    // A program that started its window instead would not end by itself.
    if (!program.waitForFinished(20000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    if (program.exitStatus() != QProcess::NormalExit) return {};
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// The variables of the README's settings table, which the help lists too.
QStringList documentedVariables() {
    QFile readme(VELMORA_README);
    if (!readme.open(QIODevice::ReadOnly)) return {};
    // Matches a table row that starts with one name in backquotes or with two parted by a comma.
    // The multiline option lets the caret match at each line, not just at the start of the text.
    static const QRegularExpression row(QStringLiteral("^\\| `([A-Z_]+)`(?:, `([A-Z_]+)`)?"),
                                        QRegularExpression::MultilineOption);
    QStringList names;
    for (auto match = row.globalMatch(QString::fromUtf8(readme.readAll())); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        names << found.captured(1);
        // A row with one name has no second capture; adding it anyway would give an empty string,
        // which every help text contains.
        if (found.hasCaptured(2)) names << found.captured(2);
    }
    return names;
}

TEST(CommandLine, AnsweredWithoutADisplay) {
    const QString unknownFoo =
        QStringLiteral("velmora: opción desconocida: --foo\nPrueba «velmora --help» para ver las opciones.\n");
    const struct {
        QStringList arguments;
        int exitCode;
        QString out;  // the whole of it, or where it starts when `outStartsOnly`
        bool outStartsOnly;
        QString err;
    } cases[] = {
        {{"--version"}, 0, "Velmora 1.2.0 (build 3)\n", false, ""},
        {{"--help"}, 0, "Uso: velmora [OPCIÓN]... [ARCHIVO | DIRECCIÓN]...\n", true, ""},
        {{"-h"}, 0, "Uso: velmora [OPCIÓN]... [ARCHIVO | DIRECCIÓN]...\n", true, ""},
        {{"--foo"}, 2, "", false, unknownFoo},
        {{"notas.txt", "--foo", "--version"}, 2, "", false, unknownFoo},
    };
    for (const auto& c : cases) {
        const std::string line = c.arguments.join(' ').toStdString();
        const ProgramRun run = runProgramWithoutDisplay(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << line << "\n" << run.err.toStdString();
        // Cuts the output to the expected length where only the start is given, so the help may go
        // on after its usage line.
        EXPECT_EQ(c.outStartsOnly ? run.out.left(c.out.size()) : run.out, c.out) << line;
        EXPECT_EQ(run.err, c.err) << line;
    }

    const QString help = runProgramWithoutDisplay({"--help"}).out;
    const QStringList variables = documentedVariables();
    // Stops the test here, because an unreadable file or a changed table format gives an empty
    // list and the loop below would pass without checking anything.
    ASSERT_GE(variables.size(), 9) << "the README's settings table was not found";
    for (const QString& variable : variables) EXPECT_TRUE(help.contains(variable)) << variable.toStdString();
    // The spaces on both sides keep a digit inside some other number or word from counting as a
    // listed exit status.
    for (const char* exitStatus : {"  0  ", "  1  ", "  2  "}) EXPECT_TRUE(help.contains(exitStatus)) << exitStatus;
}

} // namespace
