/*
 * Starts other programs through QProcess, and looks in /proc for ones already running. A program
 * can be let go entirely, watched for a short grace time, followed by a callback when it ends, or
 * run to its end while the caller waits. Failures come back in the result's error text. A process
 * object that must outlive the call lives on the heap and is handed to keepUntilQuit, which ties
 * it to the application.
 */
#include "platform/process.h"

#include "platform/feedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

namespace platform
{

LaunchResult startDetached(const QString &program, const QStringList &arguments,
                           const QString &workingFolder,
                           const QProcessEnvironment &extraEnvironment)
{
    LaunchResult result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingFolder.isEmpty())
        process.setWorkingDirectory(workingFolder);
    // Setting an environment replaces the inherited one, so the extra variables are laid over a
    // copy of the system's and win where names are equal.
    if (!extraEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(extraEnvironment);
        process.setProcessEnvironment(environment);
    }
    result.started = process.startDetached(&result.pid);
    if (!result.started)
        result.error = process.errorString();
    return result;
}

// Tells a program that fails at once from one that keeps running. One that is still running after
// graceMs, or has ended with exit code 0 by then, counts as started; a crash or another exit code
// within that time is an error.
LaunchResult startWatched(const QString &program, const QStringList &arguments,
                          const QString &workingFolder, int graceMs)
{
    LaunchResult result;
    // On the heap, because the program may run on after this function returns.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    // A program that reads its input finds the end of it at once and does not wait for someone to
    // type.
    process->setStandardInputFile(QProcess::nullDevice());
    // Nothing is read from it, so a program that runs on never blocks on a full pipe.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    process->start();
    if (!process->waitForStarted(10000)) {
        result.error = process->errorString();
        delete process;
        return result;
    }
    result.pid = process->processId();
    // With an application, a local event loop keeps windows painting during the wait, while clicks
    // and keys are held back so that the user cannot start something else in the middle. Without
    // one, a plain blocking wait does.
    if (QCoreApplication::instance()) {
        QEventLoop loop;
        QTimer grace;
        grace.setSingleShot(true);
        QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&grace, &QTimer::timeout, &loop, &QEventLoop::quit);
        grace.start(graceMs);
        // If the program has already ended, its finished signal will not come again and the loop
        // would last the whole grace time.
        if (process->state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    } else {
        process->waitForFinished(graceMs);
    }
    if (process->state() != QProcess::NotRunning) {
        // Still running: it shows the document itself, and its watcher goes when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        // With a grace of 0, quitting the application does not wait for the program.
        keepUntilQuit(process, 0);
        result.started = true;
        return result;
    }
    if (process->exitStatus() == QProcess::CrashExit)
        result.error = QDir::toNativeSeparators(program) + QStringLiteral(" stopped abnormally");
    else if (process->exitCode() != 0)
        result.error = QDir::toNativeSeparators(program) +
                       QStringLiteral(" ended with exit code ") +
                       QString::number(process->exitCode());
    else
        result.started = true;
    // keepUntilQuit was not called on this path, so the object still belongs to this function.
    delete process;
    return result;
}

// Returns once the program has started; `ended` is called later from the finished signal, which
// needs a running event loop. It gets the exit code, or -1 after a crash. If the start fails, the
// error is in the result.
LaunchResult startWithEnd(const QString &program, const QStringList &arguments,
                          const QString &workingFolder, std::function<void(int exitCode)> ended,
                          int graceMs)
{
    LaunchResult result;
    auto *process = new QProcess;
    // Here graceMs is how long quitting the application waits for a program that is still running.
    keepUntilQuit(process, graceMs);
    process->setProgram(program);
    process->setArguments(arguments);
    if (!workingFolder.isEmpty())
        process->setWorkingDirectory(workingFolder);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, ended](int code, QProcess::ExitStatus status) {
                         if (ended)
                             ended(status == QProcess::NormalExit ? code : -1);
                         // The object is in the middle of emitting its own signal, so it must not
                         // be deleted directly here.
                         process->deleteLater();
                     });
    process->start();
    // Only the start is waited for (a fork and an exec), never the run.
    if (!process->waitForStarted(10000)) {
        result.error = process->errorString();
        delete process;
        return result;
    }
    result.started = true;
    result.pid = process->processId();
    return result;
}

// Blocks until the program ends, is cancelled or runs out of time. `finished` is set only when it
// ended by itself. An exit code other than 0 is passed on without an error text; only a crash sets
// one.
RunResult runProgram(const ProgramRun &run, Feedback *feedback)
{
    RunResult result;
    QProcess process;
    process.setProgram(run.program);
    process.setArguments(run.arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    // Merged, so that errors and normal output arrive in one stream and one readAll takes both.
    // Output that is not kept goes to the null device and needs no reading.
    if (run.output == ProgramRun::Output::Kept) {
        process.setProcessChannelMode(QProcess::MergedChannels);
    } else {
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
    }
    if (!run.workingFolder.isEmpty())
        process.setWorkingDirectory(run.workingFolder);
    if (!run.extraEnvironment.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(run.extraEnvironment);
        process.setProcessEnvironment(environment);
    }
    process.start();
    if (!process.waitForStarted()) {
        // The caller names the program in its own message.
        result.error = process.errorString();
        return result;
    }
    result.started = true;
    // Short waits, so that a cancel is seen at once; output read as it comes, so that a talkative
    // program never blocks on a full pipe.
    constexpr int kPollMs = 50;
    QElapsedTimer clock;
    clock.start();
    // Asks first and kills after 3 seconds. The last wait lets the program be gone before
    // `process` is destroyed at the return.
    const auto stop = [&process] {
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished();
        }
    };
    while (!process.waitForFinished(kPollMs)) {
        // waitForFinished is also false when the program is no longer running, not only when the
        // 50 ms are over; without this test the loop could go on after the end.
        if (process.state() == QProcess::NotRunning)
            break;
        if (run.output == ProgramRun::Output::Kept)
            result.output += process.readAll();
        if (cancelled(feedback)) {
            stop();
            result.cancelled = true;
            result.error = QStringLiteral("cancelled");
            return result;
        }
        // A negative timeout means no limit. The clock is looked at between waits, so a limit of
        // 120 ms takes effect after about 150.
        if (run.timeoutMs >= 0 && clock.hasExpired(run.timeoutMs)) {
            stop();
            result.error = QStringLiteral("timed out");
            result.output += process.readAll();
            return result;
        }
    }
    result.finished = true;
    // Takes what was written between the last read in the loop and the end.
    if (run.output == ProgramRun::Output::Kept)
        result.output += process.readAll();
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    if (result.crashed)
        result.error =
            QDir::toNativeSeparators(run.program) + QStringLiteral(" stopped abnormally");
    return result;
}

RunResult runAndWait(const QString &program, const QStringList &arguments,
                     const QString &workingFolder, int timeoutMs)
{
    ProgramRun run;
    run.program = program;
    run.arguments = arguments;
    run.workingFolder = workingFolder;
    run.timeoutMs = timeoutMs;
    return runProgram(run);
}

namespace
{
// "/opt/x/Model.exe" becomes "Model". Both sides of the comparison in isRunning go through here,
// so neither folder nor ending counts.
QString baseProgramName(QString name)
{
    name = QFileInfo(name).fileName();
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}
} // namespace

// Compares file names only, without regard to case, so a program of the same name in another
// folder also counts. A script shows up under the name of its interpreter.
bool isRunning(const QString &name)
{
    const QString wanted = baseProgramName(name);
    if (wanted.isEmpty())
        return false;
    const QStringList pids =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        // Folders of /proc with a number for a name are processes; the others hold system
        // information.
        if (!numeric)
            continue;
        QString exe =
            QFileInfo(QStringLiteral("/proc/") + pid + QStringLiteral("/exe")).symLinkTarget();
        // A program whose file was replaced or removed while it runs (a rebuilt model, say)
        // still runs; the link then ends in " (deleted)".
        if (exe.endsWith(QLatin1String(" (deleted)")))
            exe.chop(10);
        // The link of a process that has ended meanwhile, or that we may not read, comes back
        // empty and is passed over.
        if (!exe.isEmpty() && baseProgramName(exe).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Splits at white space outside double quotes. Quotes are dropped and may stand inside a word: x"a
// b"y is the one word xa by. A backslash is an ordinary character.
QStringList splitCommandLine(const QString &text)
{
    QStringList words;
    QString current;
    bool inQuotes = false;
    // Set once a word has begun, even with no characters in it, so that "" gives an empty argument
    // while a run of blanks gives none.
    bool have = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            have = true;
        } else if (c.isSpace() && !inQuotes) {
            if (have)
                words.append(current);
            current.clear();
            have = false;
        } else {
            current.append(c);
            have = true;
        }
    }
    // The last word has no blank after it; after an unclosed quote it holds the rest of the text.
    if (have)
        words.append(current);
    return words;
}

void keepUntilQuit(QProcess *process, int graceMs)
{
    QCoreApplication *app = QCoreApplication::instance();
    // A parent must live in the same thread as its child. Otherwise, or without an application,
    // the process is left without a parent and nothing is done at quit.
    if (!app || app->thread() != process->thread())
        return;
    process->setParent(app);
    // Destroying a QProcess kills its program, and the application destroys its children. One
    // still running after the grace time is therefore taken from its parent and runs on. With
    // `process` as context, the connection goes when the object is deleted earlier.
    QObject::connect(app, &QCoreApplication::aboutToQuit, process, [process, graceMs] {
        if (process->state() != QProcess::NotRunning && !process->waitForFinished(graceMs))
            process->setParent(nullptr);
    });
}

} // namespace platform
