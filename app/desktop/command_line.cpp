/*
 * Turns the program's arguments into a request and answers those requests that need no window.
 * parseCommandLine sorts each argument into media or option and stops at the first option other
 * than "--". answerWithoutWindow then prints the help, the version or the mistake and returns the
 * exit code. Normal output goes to stdout and usage mistakes to stderr, so a script can tell them
 * apart.
 */
#include "desktop/command_line.h"

#include <QTextStream>

#include "update/app_version.h"

namespace velmora::desktop {
namespace {

constexpr int kExitSuccess = 0;
// As other command-line programs do for a usage mistake.
constexpr int kExitUsage = 2;

const char kUsage[] = R"(Uso: velmora [OPCIÓN]... [ARCHIVO | DIRECCIÓN]...
Reproductor de música y video.

Reproduce como una cola nueva, desde el primero, los archivos de audio y video
y las direcciones de videos de YouTube que le indiques
(https://www.youtube.com/watch?v=…, https://youtu.be/…). Las rutas pueden ser
relativas o direcciones file://. Lo que no es audio, video ni un video de
YouTube se nombra en la salida de errores y se deja fuera. Si Velmora ya está
abierto, le entrega lo indicado, trae su ventana al frente y termina.

Opciones:
  -h, --help     muestra esta ayuda y termina
      --version  muestra la versión y termina
      --         lo que sigue son archivos, aunque empiecen por «-»

Variables de entorno:
  VELMORA_AUDIO_OUTPUT        salida de audio de libmpv (ao); «null» reproduce
                              en silencio
  VELMORA_YTDLP               el programa yt-dlp que busca en YouTube y da las
                              direcciones de los videos (por omisión, yt-dlp)
  VELMORA_YOUTUBE_URL         el servidor web de YouTube
  VELMORA_YOUTUBE_IMAGE_URLS  los servidores de miniaturas, separados por comas
  VELMORA_UPDATE_URL          el servidor de actualizaciones
  VELMORA_UPDATE_PUBLIC_KEY   la clave pública Ed25519 (32 bytes en base64) con
                              la que se firman los instaladores
  VELMORA_UPDATE_PUBLISHER    en Windows, el firmante de los instaladores
  XDG_CONFIG_HOME             dónde se guardan las preferencias
  XDG_DATA_HOME               dónde se guardan la biblioteca y el Velmora Vault
  QT_LOGGING_RULES            qué avisos llegan a la salida de errores, por área
                              (velmora.library, velmora.playback, …)

Estado de salida:
  0  sin problemas, también al entregar lo indicado al Velmora ya abierto
  1  no se pudo crear la ventana
  2  opción desconocida

Más en la página de manual: man velmora
)";

// A lone "-" is not an option, but "--" counts as one here, so that parseCommandLine gets to see
// it as the end of the options.
bool isOption(const QString& argument) {
    return argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine command;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // Once optionsEnded is set, nothing is tested as an option any more: "a.mp3 -- -b.mp3"
        // gives the media "a.mp3" and "-b.mp3", while without the "--" the last one would be an
        // unknown option.
        if (optionsEnded || !isOption(argument)) {
            command.media << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        // As with other command-line programs, the first option that ends the start decides.
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help")) {
            command.request = CommandLine::Request::help;
        } else if (argument == QLatin1String("--version")) {
            command.request = CommandLine::Request::version;
        } else {
            command.request = CommandLine::Request::unknownOption;
            command.unknownOption = argument;
        }
        // Later arguments are not looked at: "--version --bad" prints the version and does not
        // complain about "--bad". Media read before the option stays in the result, but the
        // request is no longer play.
        return command;
    }
    return command;
}

int answerWithoutWindow(const CommandLine& command) {
    switch (command.request) {
    case CommandLine::Request::help:
        // The text holds accented letters and quotation marks outside ASCII, so it must be decoded
        // as UTF-8 before the stream encodes it for the terminal.
        QTextStream(stdout) << QString::fromUtf8(kUsage);
        return kExitSuccess;
    case CommandLine::Request::version:
        QTextStream(stdout) << "Velmora " << kAppVersion << " (build " << kAppBuildNumber << ")\n";
        return kExitSuccess;
    case CommandLine::Request::unknownOption:
        QTextStream(stderr) << "velmora: opción desconocida: " << command.unknownOption << '\n'
                            << "Prueba «velmora --help» para ver las opciones.\n";
        return kExitUsage;
    // Nothing to print for play. It is listed by name instead of under a default, so a compiler
    // can warn when a new request has no case.
    case CommandLine::Request::play:
        break;
    }
    return kExitSuccess;
}

} // namespace velmora::desktop
