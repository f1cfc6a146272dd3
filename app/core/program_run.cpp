/*
 * Runs a child process and gathers its output through signal handlers. Every way a run can finish
 * goes through end(), where the first outcome wins and later ones are ignored.
 */
#include "core/program_run.h"

#include <QList>

namespace velmora {

namespace {

// Enough for the last few lines of a traceback or an "ERROR:" line.
constexpr qsizetype kErrorTailBytes = 4096;

} // namespace

ProgramRun::ProgramRun(QString program, QStringList arguments, qint64 outputLimit, QObject* parent)
    : QObject(parent), m_process(this), m_outputLimit(outputLimit) {
    m_process.setProgram(std::move(program));
    m_process.setArguments(std::move(arguments));
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardInputFile(QProcess::nullDevice());
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &ProgramRun::collectOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &ProgramRun::collectErrors);
    // A program that failed to start never emits finished, so the run ends here; a crash is left
    // to the finished handler.
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) end(Outcome::failedToStart);
    });
    connect(&m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
        // Drains what is still buffered before end(), because collectOutput reads nothing
        // afterwards. If this last read passes the limit, outputTooLarge stands.
        collectOutput();
        collectErrors();
        m_exitCode = exitCode;
        end(status == QProcess::NormalExit ? Outcome::exited : Outcome::crashed);
    });
}

void ProgramRun::start() { m_process.start(); }

void ProgramRun::stop() {
    // Set before the kill, so that the finished signal it causes cannot record a crash instead.
    end(Outcome::stopped);
    if (m_process.state() != QProcess::NotRunning) m_process.kill();
}

void ProgramRun::release() {
    if (m_process.state() == QProcess::NotRunning) {
        deleteLater();
        return;
    }
    // Destroying a QProcess that still runs would block until it exits, so deletion waits for
    // finished.
    connect(&m_process, &QProcess::finished, this, &QObject::deleteLater);
    m_process.kill();
}

QString ProgramRun::lastErrorLine() const {
    // Splitting empty text still yields one empty element, so last() is valid.
    const QList<QByteArray> lines = m_errorTail.trimmed().split('\n');
    return QString::fromUtf8(lines.last().trimmed());
}

void ProgramRun::collectOutput() {
    if (hasEnded()) return;
    m_output += m_process.readAllStandardOutput();
    if (m_output.size() > m_outputLimit) {
        m_output.clear();
        end(Outcome::outputTooLarge);
        m_process.kill();
    }
}

void ProgramRun::collectErrors() {
    m_errorTail += m_process.readAllStandardError();
    if (m_errorTail.size() > kErrorTailBytes) m_errorTail = m_errorTail.right(kErrorTailBytes);
}

void ProgramRun::end(Outcome outcome) {
    if (hasEnded()) return;
    m_outcome = outcome;
    Q_EMIT ended();
}

} // namespace velmora
