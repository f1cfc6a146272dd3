#pragma once

#include <QString>
#include <QStringList>

namespace velmora::desktop {

// What the arguments ask of this start. Options come before the window: asking
// for help or the version, or misspelling an option, ends the program without
// a display and without the engine.
struct CommandLine {
    enum class Request { play, help, version, unknownOption };
    Request request = Request::play;
    // The files and addresses to play, in order (for Request::play).
    QStringList media;
    // The option that was not understood (for Request::unknownOption).
    QString unknownOption;
};

// Reads the arguments (the program's name already dropped). Everything after
// "--", and a lone "-", names media even when it starts with a dash.
CommandLine parseCommandLine(const QStringList& arguments);

// Prints what a request other than Request::play asks for and gives the exit code.
int answerWithoutWindow(const CommandLine& command);

} // namespace velmora::desktop
