#pragma once
// Programs are started with a program path, an argument list and a working folder, never
// through a shell.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

namespace platform
{

struct LaunchResult {
    bool started = false;
    qint64 pid = 0;
    QString error; // why it did not start
};

struct RunResult {
    bool started = false;
    bool finished = false; // false on timeout or cancel
    bool cancelled = false;
    bool crashed = false;
    int exitCode = -1;
    QString error;     // why it did not start, stopped abnormally or was stopped
    QByteArray output; // standard output and error, merged, when kept
};

class Feedback;

// A program to run and wait for: the path, its argument list (never a shell string), the
// folder it runs in and variables added to the environment it inherits.
struct ProgramRun {
    QString program;
    QStringList arguments;
    QString workingFolder;
    QProcessEnvironment extraEnvironment;
    // Kept: merged into RunResult::output. Discarded: a model's console talk, which its files
    // make redundant (and which would fill memory on a long run).
    enum class Output { Kept, Discarded } output = Output::Kept;
    int timeoutMs = -1; // < 0: no limit
};

// Starts the program and waits for it to end. The feedback (may be null) is polled while it
// runs: a cancel stops the program (asked to end, then killed) and comes back as cancelled.

// Starts a program that runs on by itself; `extraEnvironment` is added to the environment it
// inherits.
LaunchResult startDetached(const QString &program, const QStringList &arguments,
                           const QString &workingFolder = {},
                           const QProcessEnvironment &extraEnvironment = {});
// Starts a program that opens something for the user (the desktop's opener, a text editor) and
// watches it for graceMs: the start counts only when the program ends with exit code 0 in that
// time or still runs then (it shows the document itself). An exit code other than 0 or a crash
// within the grace is a failure, and error says so. The caller's windows keep painting while it
// waits; user input waits until it is over.
LaunchResult startWatched(const QString &program, const QStringList &arguments,
                          const QString &workingFolder = {}, int graceMs = 3000);

// Starts a program without waiting for it and tells when it ends: ended gets its exit code
// (-1 when it crashed) on the application's thread. Its output goes where the caller's goes.
// One still running when the application quits gets graceMs to end and then runs on by itself.
LaunchResult startWithEnd(const QString &program, const QStringList &arguments,
                          const QString &workingFolder, std::function<void(int exitCode)> ended,
                          int graceMs = 5000);

// Hands a started process to the application (when called on the application's thread), so that
// one that ended just before the application quits is freed with it. One still running at quit
// gets graceMs to end; after that it is let go and runs on to its own end.
void keepUntilQuit(QProcess *process, int graceMs);

RunResult runProgram(const ProgramRun &run, Feedback *feedback = nullptr);

// runProgram with the output kept, no added environment and no feedback.
RunResult runAndWait(const QString &program, const QStringList &arguments,
                     const QString &workingFolder = {}, int timeoutMs = -1);

// True when a process runs whose executable name equals name, ignoring case and an ".exe"
// suffix on either side.
bool isRunning(const QString &name);

// Splits a command text into words: blanks separate, double quotes group. Used where a stored
// setting holds a program together with its arguments.
QStringList splitCommandLine(const QString &text);

} // namespace platform
