#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace velmora {

// One run of a helper program, started with an argument list (never through a
// shell) and collecting what it prints. `ended` is emitted exactly once, when
// the outcome is known; a program printing more than the limit is stopped.
class ProgramRun final : public QObject {
    Q_OBJECT
public:
    enum class Outcome { running, exited, failedToStart, crashed, outputTooLarge, stopped };

    ProgramRun(QString program, QStringList arguments, qint64 outputLimit, QObject* parent = nullptr);

    void start();
    // Ends the run at once with Outcome::stopped; the program is killed.
    void stop();
    // Lets go of the run: it deletes itself once its program (killed if need
    // be) has ended, so that no program is left behind unwaited.
    void release();

    Outcome outcome() const { return m_outcome; }
    bool hasEnded() const { return m_outcome != Outcome::running; }
    // Meaningful for Outcome::exited.
    int exitCode() const { return m_exitCode; }
    const QByteArray& output() const { return m_output; }
    // The last line the program wrote to its error output, for diagnostics.
    QString lastErrorLine() const;
    // The end of what the program wrote to its error output (its last few kilobytes).
    const QByteArray& errorTail() const { return m_errorTail; }

Q_SIGNALS:
    void ended();

private:
    void collectOutput();
    void collectErrors();
    void end(Outcome outcome);

    QProcess m_process;
    qint64 m_outputLimit;
    QByteArray m_output;
    QByteArray m_errorTail;
    Outcome m_outcome = Outcome::running;
    int m_exitCode = 0;
};

struct ReleaseProgramRun {
    void operator()(ProgramRun* run) const {
        if (run) run->release();
    }
};
using ProgramRunPtr = std::unique_ptr<ProgramRun, ReleaseProgramRun>;

} // namespace velmora
