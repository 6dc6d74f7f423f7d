// The installed programs on their main roads: the suite is installed once into a temporary
// suite folder made from the demo, and each test starts an installed program there as a user
// would, with the road driver playing the user's clicks in its windows, then checks the files
// the program wrote. The roads of the programs that read and write numbers run twice: in the
// user's locale and in one with a decimal comma, and write the same files in both.
#include "platform/testsupport/comma_locale.h"
#include "platform/testsupport/ftp_server.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{

struct Finished {
    QString program;
    int limit = 0; // seconds the program was given
    bool ended = false;
    int exitCode = -1;
    QString output; // standard output and error, for the failure message

    bool ok() const { return ended && exitCode == 0; }
    QString describe() const
    {
        const QString outcome =
            ended ? QStringLiteral("%1 ended with exit code %2").arg(program).arg(exitCode)
                  : QStringLiteral("%1 did not end within %2 s and was killed")
                        .arg(program)
                        .arg(limit);
        return outcome + QStringLiteral(":\n") + output;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// What a road expects of a file its program wrote (or of what the program printed).
struct Expect {
    enum Kind {
        Equals,       // the file holds `bytes`
        StartsWith,   // the file begins with `bytes`
        Contains,     // the file holds `bytes` somewhere
        Lacks,        // the file does not hold `bytes`
        Exists,       // the file is there
        Absent,       // the file is not there
        NotEmpty,     // the file is there and holds something
        Count,        // `bytes` stands `number` times in the file
        CountAbove,   // `bytes` stands more than `number` times in the file
        Line,         // the file's line `number` (from 0, split at '\n') is `bytes`
        ChangedLines, // as many lines as before the road, and the changed ones are `lines`
        SameAsBefore, // the file holds what `before` held before the step
        FreshFiles,   // every file of the folder `file` matching `bytes` was written by the step,
                      // and there is one
        Output,       // what the program printed holds `bytes`
    };
    Kind kind{};
    QString file{};
    QByteArray bytes{};
    int number = 0;
    QStringList lines{};
    QString before{};
    // Waited for this long after the program has ended (a program it started writes the file),
    // unless the file comes to hold `giveUp` (that program failed).
    int waitSeconds = 0;
    QByteArray giveUp{};

    Expect within(int seconds, const QByteArray &failed = QByteArray()) const
    {
        Expect e = *this;
        e.waitSeconds = seconds;
        e.giveUp = failed;
        return e;
    }
};

Expect equals(const QString &file, const QByteArray &bytes)
{
    return {Expect::Equals, file, bytes};
}
Expect startsWith(const QString &file, const QByteArray &bytes)
{
    return {Expect::StartsWith, file, bytes};
}
Expect contains(const QString &file, const QByteArray &bytes)
{
    return {Expect::Contains, file, bytes};
}
Expect lacks(const QString &file, const QByteArray &bytes)
{
    return {Expect::Lacks, file, bytes};
}
Expect exists(const QString &file)
{
    return {Expect::Exists, file};
}
Expect absent(const QString &file)
{
    return {Expect::Absent, file};
}
Expect notEmpty(const QString &file)
{
    return {Expect::NotEmpty, file};
}
Expect count(const QString &file, const QByteArray &bytes, int times)
{
    return {Expect::Count, file, bytes, times};
}
Expect countAbove(const QString &file, const QByteArray &bytes, int times)
{
    return {Expect::CountAbove, file, bytes, times};
}
Expect line(const QString &file, int index, const QByteArray &bytes)
{
    return {Expect::Line, file, bytes, index};
}
Expect changedLines(const QString &file, const QStringList &lines)
{
    return {Expect::ChangedLines, file, {}, 0, lines, file};
}
Expect sameAsBefore(const QString &file, const QString &before)
{
    return {Expect::SameAsBefore, file, {}, 0, {}, before};
}
Expect freshFiles(const QString &folder, const QByteArray &pattern)
{
    return {Expect::FreshFiles, folder, pattern};
}
Expect output(const QByteArray &bytes)
{
    return {Expect::Output, {}, bytes};
}

// One start of an installed program on a road, with what it must have written.
struct Step {
    std::function<void()> prepare{}; // files removed or written before the program starts
    QString program{};               // its path in the suite folder
    QStringList arguments{};
    QString folder{};    // where it starts
    QByteArray script{}; // the user's steps the road driver plays
    QByteArray input{};  // typed at a console program
    int seconds = 240;   // the program is killed after this long
    std::vector<Expect> expects{};
};

// A file a road writes byte for byte the same whatever the user's locale, but for the line that
// begins with `stamp` (when and how it was written, which differs from run to run).
struct SameBytes {
    QString file{};
    QByteArray stamp{};
};

// A program's main road: its steps in turn, each checked after its program has ended. A road
// of a program that reads and writes numbers names the files it writes the same in every
// locale: it runs a second time, its programs in a locale with a decimal comma, and must write
// them the same again. A road whose programs run side by side, which steps in turn cannot
// play, is a function of its own.
struct Road {
    QString name{};
    std::vector<Step> steps{};
    std::vector<SameBytes> sameInEveryLocale{};
    std::function<void()> walk{};
};

// `bytes` with the line that begins with `stamp` cut to `stamp`.
QByteArray withoutStamp(const QByteArray &bytes, const QByteArray &stamp)
{
    if (stamp.isEmpty())
        return bytes;
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines)
        if (line.startsWith(stamp))
            line = stamp;
    return lines.join('\n');
}

// Whether `e` holds, and what the file held when it does not.
QString unmet(const Expect &e, const QByteArray &printed, const QByteArray &before,
              const QDateTime &started)
{
    const bool there = QFileInfo::exists(e.file);
    const QByteArray bytes = e.kind == Expect::Output ? printed : readFile(e.file);
    const QString shown = QString::fromLocal8Bit(bytes.left(600));
    const QString text = QString::fromLocal8Bit(e.bytes);
    switch (e.kind) {
    case Expect::Equals:
        return bytes == e.bytes ? QString() : QStringLiteral("%1 differs:\n%2").arg(e.file, shown);
    case Expect::StartsWith:
        return bytes.startsWith(e.bytes)
                   ? QString()
                   : QStringLiteral("%1 does not start with \"%2\":\n%3").arg(e.file, text, shown);
    case Expect::Contains:
        return there && bytes.contains(e.bytes)
                   ? QString()
                   : QStringLiteral("%1 does not hold \"%2\":\n%3").arg(e.file, text, shown);
    case Expect::Lacks:
        return !bytes.contains(e.bytes)
                   ? QString()
                   : QStringLiteral("%1 holds \"%2\":\n%3").arg(e.file, text, shown);
    case Expect::Exists:
        return there ? QString() : QStringLiteral("%1 is missing").arg(e.file);
    case Expect::Absent:
        return !there ? QString() : QStringLiteral("%1 is there").arg(e.file);
    case Expect::NotEmpty:
        return QFileInfo(e.file).size() > 0 ? QString()
                                            : QStringLiteral("%1 is missing or empty").arg(e.file);
    case Expect::Count:
    case Expect::CountAbove: {
        const qsizetype n = bytes.count(e.bytes);
        const bool ok = e.kind == Expect::Count ? n == e.number : n > e.number;
        return ok ? QString()
                  : QStringLiteral("%1 holds \"%2\" %3 times, not %4%5:\n%6")
                        .arg(e.file, text)
                        .arg(n)
                        .arg(e.kind == Expect::Count ? QString() : QStringLiteral("more than "))
                        .arg(e.number)
                        .arg(shown);
    }
    case Expect::Line: {
        const QList<QByteArray> lines = bytes.split('\n');
        return lines.value(e.number) == e.bytes
                   ? QString()
                   : QStringLiteral("line %1 of %2 is \"%3\", not \"%4\"")
                         .arg(e.number)
                         .arg(e.file, QString::fromLocal8Bit(lines.value(e.number)), text);
    }
    case Expect::ChangedLines: {
        const QList<QByteArray> old = before.split('\n');
        const QList<QByteArray> now = bytes.split('\n');
        if (now.size() != old.size())
            return QStringLiteral("%1 has %2 lines, not %3 as before")
                .arg(e.file)
                .arg(now.size())
                .arg(old.size());
        QStringList changed;
        for (qsizetype i = 0; i < now.size(); ++i)
            if (now[i] != old[i])
                changed << QString::fromLatin1(now[i]);
        return changed == e.lines ? QString()
                                  : QStringLiteral("%1 changed the lines\n%2\nnot\n%3")
                                        .arg(e.file, changed.join('\n'), e.lines.join('\n'));
    }
    case Expect::SameAsBefore:
        return bytes == before ? QString()
                               : QStringLiteral("%1 does not hold what %2 held:\n%3")
                                     .arg(e.file, e.before, shown);
    case Expect::FreshFiles: {
        const QFileInfoList files = QDir(e.file).entryInfoList({text}, QDir::Files);
        if (files.isEmpty())
            return QStringLiteral("%1 holds no %2:\n%3")
                .arg(e.file, text, QString::fromLocal8Bit(printed));
        for (const QFileInfo &f : files)
            if (f.lastModified() < started)
                return QStringLiteral("%1 was not written by the run").arg(f.filePath());
        return QString();
    }
    case Expect::Output:
        return bytes.contains(e.bytes) ? QString()
                                       : QStringLiteral("the program did not print \"%1\":\n%2")
                                             .arg(text, QString::fromLocal8Bit(printed));
    }
    return QStringLiteral("unknown expectation");
}

} // namespace

class ProgramRoads : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    QTemporaryDir m_outside; // home, settings and temporary folder of the started programs
    int m_scripts = 0;
    std::vector<Road> m_roads;
    std::unique_ptr<testsupport::FtpTestServer> m_server; // the update server of a road
    std::unique_ptr<QTemporaryDir> m_served;              // the files it serves
    QProcessEnvironment m_locale; // the started programs' locale variables, when a road sets any

    QString suiteFile(const QString &relative) const { return m_suite->file(relative); }

    // Starts an installed program in `folder` and waits for it to end, at most `seconds`: a
    // program still running then is killed and the road fails. With a script, the road driver
    // plays it in the program's windows; a step it cannot do within a minute, or a program
    // that does not end after the last step, ends the program with the driver's message.
    Finished run(const QString &program, const QStringList &arguments, const QString &folder,
                 const QByteArray &script = QByteArray(), const QByteArray &input = QByteArray(),
                 int seconds = 240)
    {
        QProcess process;
        process.setProcessEnvironment(programEnvironment(script));
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(suiteFile(program), arguments);
        Finished f;
        f.program = program;
        f.limit = seconds;
        if (!process.waitForStarted(30000)) {
            f.output = process.errorString();
            return f;
        }
        if (!input.isEmpty())
            process.write(input);
        process.closeWriteChannel();
        f.ended = process.waitForFinished(seconds * 1000);
        if (!f.ended)
            process.kill(), process.waitForFinished(5000);
        f.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        f.output = QString::fromLocal8Bit(process.readAll());
        return f;
    }

    // The environment of a started program, with the road driver when a script is given.
    QProcessEnvironment programEnvironment(const QByteArray &script)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The program finds its suite from where it is installed, and keeps its settings away
        // from the user's.
        env.remove(QStringLiteral("KAVEL45_HOME"));
        env.remove(QStringLiteral("KAVEL45_TESTING"));
        env.insert(QStringLiteral("HOME"), m_outside.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_outside.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("TMPDIR"), m_outside.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!m_locale.isEmpty()) {
            // Only the numbers change: the other categories stay those of the C library.
            for (const char *name : {"LC_ALL", "LANG", "LANGUAGE"})
                env.remove(QLatin1String(name));
            env.insert(m_locale);
        }
        if (!script.isEmpty()) {
            const QString path = m_outside.filePath(QStringLiteral("road%1.txt").arg(++m_scripts));
            writeFile(path, script);
            env.insert(QStringLiteral("KAVEL_ROAD_SCRIPT"), path);
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KAVEL_ROAD_DRIVER));
            env.insert(QStringLiteral("KAVEL_ROAD_TIMEOUT"), QStringLiteral("60"));
            // The driver is loaded ahead of the sanitizer runtime of a sanitized build.
            QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            asan += QStringLiteral("%1verify_asan_link_order=0").arg(asan.isEmpty() ? "" : ":");
            env.insert(QStringLiteral("ASAN_OPTIONS"), asan);
        }
        return env;
    }

    // The lock files the running copies of a program hold in the started programs' temporary
    // folder, one per suite folder.
    QStringList locksOf(const QString &program) const
    {
        return QDir(m_outside.filePath(QStringLiteral("tmp")))
            .entryList({program + QStringLiteral("-*.lock")}, QDir::Files);
    }

    // A program started on a script without waiting for it, in its own folder.
    std::unique_ptr<QProcess> startDriven(const QString &program, const QByteArray &script,
                                          const QProcessEnvironment &added = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = programEnvironment(script);
        env.insert(added);
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(QFileInfo(suiteFile(program)).absolutePath());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(suiteFile(program), {});
        return process;
    }

    // The started programs' locale from now on to the end of the road: German numbers
    // ("12,5") for Qt and for the C library alike. False, with a warning, when no such locale
    // could be made or a started program's C library does not take it.
    bool useCommaLocale()
    {
        m_locale.clear();
        const QString folder = m_outside.filePath(QStringLiteral("locales"));
        std::string why;
        if (!QDir().mkpath(folder) ||
            !testsupport::makeCommaLocale(folder, QStringLiteral("de_DE"), why)) {
            qWarning("%s", why.c_str());
            return false;
        }
        QProcessEnvironment locale;
        locale.insert(QStringLiteral("LOCPATH"), folder);
        locale.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("de_DE"));
        // The C library of a started program takes it (Qt knows the name from its own tables).
        QProcess printf;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LANG", "LANGUAGE"})
            env.remove(QLatin1String(name));
        env.insert(locale);
        printf.setProcessEnvironment(env);
        printf.start(QStringLiteral("printf"), {QStringLiteral("%.1f"), QStringLiteral("1,5")});
        if (printf.waitForFinished(10000) && printf.readAllStandardOutput() != "1,5") {
            qWarning("the comma locale does not load in a started program");
            return false;
        }
        m_locale = locale;
        return true;
    }

    // Each step's program started as a user starts it, with its driver's steps, then every file
    // it had to write checked; a step whose program failed ends the road.
    void walkSteps(const Road &road)
    {
        for (const Step &step : road.steps) {
            if (step.prepare)
                step.prepare();
            if (QTest::currentTestFailed())
                return;
            std::vector<QByteArray> before;
            for (const Expect &e : step.expects)
                before.push_back(e.before.isEmpty() ? QByteArray() : readFile(e.before));
            const QDateTime started = QDateTime::currentDateTime().addSecs(-2);
            const Finished f = run(step.program, step.arguments, step.folder, step.script,
                                   step.input, step.seconds);
            QVERIFY2(f.ok(), qPrintable(f.describe()));
            const QByteArray printed = f.output.toLocal8Bit();
            for (size_t i = 0; i < step.expects.size(); ++i) {
                const Expect &e = step.expects[i];
                QString failure = unmet(e, printed, before[i], started);
                if (!failure.isEmpty() && e.waitSeconds > 0) {
                    // What the wait ended on is read from failure below.
                    (void)QTest::qWaitFor(
                        [&] {
                            failure = unmet(e, printed, before[i], started);
                            return failure.isEmpty() ||
                                   (!e.giveUp.isEmpty() && readFile(e.file).contains(e.giveUp));
                        },
                        e.waitSeconds * 1000);
                }
                QVERIFY2(failure.isEmpty(), qPrintable(failure));
            }
        }
    }

    // The observed-data editor runs once per user and suite folder: a second start in the same
    // suite hands its file to the running editor, where the user edits and saves it, and ends
    // at once; a start for another suite folder opens an editor of its own beside it. The
    // editors run side by side, so this road is played here rather than as steps in turn.
    void observedDataEditorTakesASecondStartsFile()
    {
        const QString path = suiteFile(QStringLiteral("Maize/DEMO2601.MZT"));
        const QByteArray installed = readFile(path);
        QVERIFY(locksOf(QStringLiteral("Fentro")).isEmpty());
        const std::unique_ptr<QProcess> running =
            startDriven(QStringLiteral("Tools/Fentro/Fentro"),
                        "answer \"clear all exisiting data before loading the file\" Yes\n"
                        "see headerBox \"*EXP. DATA (T): DEMO2601MZ\"\n"
                        "cell grid1 0 3 3300\n"
                        "trigger saveAction\n"
                        "answer \"Overwrite file\" Yes\n"
                        "always \"Save current file before exiting\" No\n"
                        "quit\n");
        QVERIFY(running->waitForStarted(30000));
        // The second start comes while the editor may still be building its window.
        QTRY_COMPARE_WITH_TIMEOUT(locksOf(QStringLiteral("Fentro")).size(), 1, 60000);
        const Finished second = run(QStringLiteral("Tools/Fentro/Fentro"), {path},
                                    suiteFile(QStringLiteral("Maize")), {}, {}, 60);
        QVERIFY2(second.ok(), qPrintable(second.describe()));
        QVERIFY(running->waitForFinished(240000));
        const QByteArray said = running->readAll();
        QVERIFY2(running->exitStatus() == QProcess::NormalExit && running->exitCode() == 0,
                 said.constData());
        const QByteArray saved = readFile(path);
        writeFile(path, installed);
        // Every row kept, the edited value in the first.
        QCOMPARE(saved.count("\r\n     "), installed.count("\r\n     "));
        QVERIFY2(saved.contains("\r\n     1 26150  0.31  3300   -99\r\n"),
                 (said + saved.left(1200)).constData());

        // Another suite folder: both editors run, each with its own lock.
        // It holds the profile and the code tables the editor reads at its start, since each
        // program works on the suite folder it was started for, never on a folder remembered
        // from another.
        const QString other = m_outside.filePath(QStringLiteral("other/KAVEL45"));
        QVERIFY(QDir().mkpath(other));
        const QDir suiteRoot(suiteFile(QString()));
        for (const QString &name : suiteRoot.entryList(
                 {QStringLiteral("KAVELPRO.v45"), QStringLiteral("*.CDE"), QStringLiteral("*.VAR")},
                 QDir::Files))
            QVERIFY(QFile::copy(suiteRoot.filePath(name), QDir(other).filePath(name)));
        const QString done = m_outside.filePath(QStringLiteral("editors-done"));
        const QByteArray waitThenQuit = "wait grid1\n"
                                        "waitfile \"" +
                                        done.toLocal8Bit() + "\"\nquit\n";
        const std::unique_ptr<QProcess> here =
            startDriven(QStringLiteral("Tools/Fentro/Fentro"), waitThenQuit);
        QTRY_COMPARE_WITH_TIMEOUT(locksOf(QStringLiteral("Fentro")).size(), 1, 60000);
        QProcessEnvironment elsewhere;
        elsewhere.insert(QStringLiteral("KAVEL45_HOME"), other);
        const std::unique_ptr<QProcess> there =
            startDriven(QStringLiteral("Tools/Fentro/Fentro"), waitThenQuit, elsewhere);
        QTRY_COMPARE_WITH_TIMEOUT(locksOf(QStringLiteral("Fentro")).size(), 2, 60000);
        QVERIFY(there->state() != QProcess::NotRunning);
        writeFile(done, "done");
        for (QProcess *editor : {here.get(), there.get()}) {
            QVERIFY(editor->waitForFinished(120000));
            QVERIFY2(editor->exitCode() == 0,
                     ((editor == here.get() ? "this suite's: " : "the other suite's: ") +
                      editor->readAll())
                         .constData());
        }
        QVERIFY(locksOf(QStringLiteral("Fentro")).isEmpty());
    }

    // The experiment builder and the graph program run once per user and suite folder: a
    // second start ends at once with nothing said, while the first runs on.
    void secondStartsEndWithoutAWord()
    {
        struct Program {
            QString path;
            QString lock;
            QByteArray mainWindow; // shown once the start is over
        };
        for (const Program &p : {Program{QStringLiteral("Tools/Ostrel/Ostrel"),
                                         QStringLiteral("Ostrel"), "ostrelMainWindow"},
                                 Program{QStringLiteral("Tools/Penvik/Penvik"),
                                         QStringLiteral("Penvik"), "workspace"}}) {
            const QString &program = p.path;
            const QString &lock = p.lock;
            QVERIFY(locksOf(lock).isEmpty());
            const QString done = m_outside.filePath(lock + QStringLiteral("-done"));
            const std::unique_ptr<QProcess> running =
                startDriven(program, "wait " + p.mainWindow + "\nwaitfile \"" + done.toLocal8Bit() +
                                         "\"\nquit\n");
            QVERIFY(running->waitForStarted(30000));
            QTRY_COMPARE_WITH_TIMEOUT(locksOf(lock).size(), 1, 60000);
            // A message box would hold the second start until it is killed.
            const Finished second =
                run(program, {}, QFileInfo(suiteFile(program)).absolutePath(), {}, {}, 60);
            QVERIFY2(second.ok(), qPrintable(second.describe()));
            QVERIFY2(!second.output.contains(QLatin1String("already")), qPrintable(second.output));
            QVERIFY(running->state() != QProcess::NotRunning);
            writeFile(done, "done");
            QVERIFY(running->waitForFinished(120000));
            QVERIFY2(running->exitCode() == 0, running->readAll().constData());
            QVERIFY(locksOf(lock).isEmpty());
        }
    }

    static QByteArray updateList(const QByteArray &sha)
    {
        return "[update]\r\ndate=2026-12-17\r\n[files]\r\ncount=1\r\n"
               "[1]\r\nurl=Castiv.html\r\ndescr=Sensitivity analysis help\r\nversion=4.5.1\r\n"
               "path=\\Tools\\Sens\\\r\nsha256=" +
               sha + "\r\n";
    }

    // The loopback update server offering `served` as the sensitivity program's help page, with
    // the checksum of `listed` in its update list; Selvak's settings beside the installed
    // program point at it.
    std::unique_ptr<testsupport::FtpTestServer> serveUpdate(const QTemporaryDir &served,
                                                            const QByteArray &servedBytes,
                                                            const QByteArray &listed)
    {
        writeFile(served.filePath(QStringLiteral("KAVEL4/Castiv.html")), servedBytes);
        writeFile(served.filePath(QStringLiteral("KAVEL4/KAVEL.inf")), updateList(sha256(listed)));
        testsupport::FtpTestServer::Options options;
        options.root = served.path();
        auto server = std::make_unique<testsupport::FtpTestServer>(options);
        writeFile(suiteFile(QStringLiteral("selvak.ini")),
                  "[Data]\nHostName=127.0.0.1\nPort=" + QByteArray::number(server->port()) +
                      "\nHostDir=KAVEL4\nPassiveMode=1\nBinaryMode=1\nUserName=kavel\n"
                      "PassWord=s3cret:p@ss\n");
        return server;
    }

    // The batch file the shell writes in a crop's folder for treatments of one experiment.
    void writeBatch(const QString &folder, const QString &experiment, const QList<int> &treatments,
                    const QByteArray &crop = "MAIZE")
    {
        const QByteArray path = (folder + QLatin1Char('/') + experiment).toLocal8Bit();
        QByteArray batch = "$BATCH(" + crop + ")\r\n!\r\n! Directory    : " + folder.toLocal8Bit() +
                           "\r\n! Command Line : Rovanta045 MZKAV045 B KAVBatch.v45\r\n"
                           "! Crop         : Maize\r\n! Experiment   : " +
                           path + "\r\n! ExpNo        : \r\n! Debug        : \r\n!\r\n@FILEX" +
                           QByteArray(88, ' ') + "TRTNO     RP     SQ     OP     CO\r\n";
        for (int treatment : treatments) {
            batch += path.leftJustified(92, ' ');
            for (int v : {treatment, 1, 0, 1, 0})
                batch += QByteArray::number(v).rightJustified(7, ' ');
            batch += "\r\n";
        }
        writeFile(folder + "/KAVBatch.v45", batch);
    }

    // The batch of two treatments of the demo's maize experiment.
    void writeDemoBatch()
    {
        writeBatch(suiteFile(QStringLiteral("Maize")), QStringLiteral("DEMO2601.MZX"), {1, 2});
    }

    // The loopback update server of an update road, serving `servedBytes` with the checksum of
    // `listed`, alive until the road ends.
    void startUpdateServer(const QByteArray &servedBytes, const QByteArray &listed)
    {
        m_served = std::make_unique<QTemporaryDir>();
        m_server = serveUpdate(*m_served, servedBytes, listed);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->failure()));
    }

    // The crop model's series run (N seasonal, Q sequence) of an experiment's treatments in its
    // folder, which writes the summary the analysis programs read.
    Step seriesRun(const QString &folder, const QString &experiment, const QList<int> &treatments,
                   const QString &mode)
    {
        Step s;
        s.prepare = [=, this] { writeBatch(folder, experiment, treatments); };
        s.program = QStringLiteral("Rovanta045");
        s.arguments = {QStringLiteral("MZKAV045"), mode, QStringLiteral("KAVBatch.v45")};
        s.folder = folder;
        s.seconds = 120;
        return s;
    }

    // The crop model on the demo batch in the maize folder.
    Step demoModelRun(int seconds = 240)
    {
        Step s;
        s.prepare = [this] { writeDemoBatch(); };
        s.program = QStringLiteral("Rovanta045");
        s.arguments = {QStringLiteral("MZKAV045"), QStringLiteral("B"),
                       QStringLiteral("KAVBatch.v45")};
        s.folder = suiteFile(QStringLiteral("Maize"));
        s.seconds = seconds;
        return s;
    }

    // Every road: its program, the user's steps the driver plays, and what it must have written.
    std::vector<Road> roads()
    {
        const QString suite = m_suite->path();
        const auto file = [this](const char *relative) {
            return suiteFile(QString::fromLatin1(relative));
        };
        const auto path = [](const QString &p) { return p.toLocal8Bit(); };
        std::vector<Road> r;

        // The update downloader fetches the update list and the offered file from the update
        // server, checks it against the list's checksum and installs it into the program folder.
        {
            const QByteArray page = "<html><body>Castiv 4.5.1</body></html>\r\n";
            const QString installed = file("Tools/Sens/Castiv.html");
            r.push_back({"updateDownloaderInstallsFromTheServer",
                         {{.prepare =
                               [=, this] {
                                   startUpdateServer(page, page);
                                   QVERIFY(readFile(installed).startsWith("<"));
                               },
                           .program = "Selvak",
                           .folder = suite,
                           .script = "click \"text=Check for Updates\"\n"
                                     "answer \"View the available updates?\" Yes\n"
                                     "tick class=QTreeWidget Castiv.html on\n"
                                     "click text=Update\n"
                                     "answer \"File transfer complete.\" OK\n"
                                     "click \"text=Install Now\"\n"
                                     "answer \"Please close all open KAVEL applications.\" OK\n"
                                     "answer \"1 file(s) installed\" OK\n"
                                     "quit\n",
                           .expects = {equals(installed, page),
                                       sameAsBefore(file("Backup/Castiv.html"), installed),
                                       equals(file("KAVEL.inf"), updateList(sha256(page))),
                                       contains(file("Updates/Update.bat"), "Castiv.html")}}}});
        }

        // A file whose bytes differ from the list's checksum is refused, deleted, named and not
        // installed, and the transfer is not called complete; with nothing accepted, nothing is
        // offered for install.
        {
            const QByteArray page = "<html><body>Castiv 4.5.2</body></html>\r\n";
            const QString installed = file("Tools/Sens/Castiv.html");
            const QString downloaded = file("Updates/Castiv.html");
            r.push_back({"updateDownloaderRefusesATamperedFile",
                         {{.prepare =
                               [=, this] {
                                   startUpdateServer(page + "<!-- x -->", page);
                                   QFile::remove(downloaded);
                               },
                           .program = "Selvak",
                           .folder = suite,
                           .script = "click \"text=Check for Updates\"\n"
                                     "answer \"View the available updates?\" Yes\n"
                                     "tick class=QTreeWidget Castiv.html on\n"
                                     "click text=Update\n"
                                     "answer \"The download of Castiv.html was refused and "
                                     "deleted: its SHA-256 differs\" OK\n"
                                     "quit\n",
                           .expects = {sameAsBefore(installed, installed), absent(downloaded),
                                       lacks(file("Updates/Update.bat"), "Castiv")}}}});
        }

        // The sensitivity analysis varies a cultivar coefficient of two demo treatments, writes
        // the varied experiment into its work folder and runs the crop model on it: two
        // treatments, each with three values of TTAN.
        {
            const QString work = file("SensWork");
            const QString varied = work + QStringLiteral("/DEMO2601.MZX");
            r.push_back({"sensitivityAnalysisRunsAVariedExperiment",
                         {{.program = "Tools/Sens/Castiv",
                           .folder = file("Tools/Sens"),
                           .script = "click begin\n"
                                     "tick experimentTree \"Rainfed, no N\" on\n"
                                     "tick experimentTree \"Irrigated, no N\" on\n"
                                     "choose experimentTree ...DEMO2601.MZX\n"
                                     "choose categoryTree \"Genetic Coefficients\"\n"
                                     "choose coefficientList TTAN\n"
                                     "type startingValue 800\n"
                                     "type coefficientIncrement 100\n"
                                     "type coefficientIterations 2\n"
                                     "click coefficientGo\n"
                                     "click createExp\n"
                                     "file \"" +
                                     path(varied) +
                                     "\"\n"
                                     "click runModel\n"
                                     "see statusText \"Model run finished.\"\n"
                                     "quit\n",
                           // The header's line and six rows name the varied experiment.
                           .expects = {contains(varied, "*TREATMENTS"),
                                       startsWith(work + "/KAVBatch.v45", "$BATCH(MAIZE)"),
                                       count(work + "/KAVBatch.v45", path(varied), 7),
                                       notEmpty(work + "/PlantGro.OUT"),
                                       exists(work + "/MZKAV045.CUL")}}}});
        }

        // The experiment builder opens a demo experiment named on its command line, changes the
        // planting's row direction in the planting editor and saves the file: only the planting
        // line changed.
        {
            const QString maize = file("Maize");
            r.push_back({"experimentBuilderEditsAndSavesAnExperiment",
                         {{.program = "Tools/Ostrel/Ostrel",
                           .arguments = {suite + ',' + maize + ",DEMO2601.MZX"},
                           .folder = file("Tools/Ostrel"),
                           .script = "menu Management Planting\n"
                                     "type AZIR 45\n"
                                     "click text=OK\n"
                                     "menu File Save\n"
                                     "quit\n",
                           .expects = {changedLines(
                               maize + "/DEMO2601.MZX",
                               {" 1 26120   -99     7     7     S     R    75    45     5   -99"
                                "   -99   -99   -99   -99                        End of "
                                "April\r"})}}}});
        }

        // The climate-phase years program runs the demo project and writes its predicted
        // weather.
        {
            const QString predicted = file("Tools/Olbrek/Demo/DEMO2601.WTH");
            r.push_back(
                {"climatePhaseYearsWritesThePredictedWeather",
                 {{.prepare = [=] { QFile::remove(predicted); },
                   .program = "Tools/Olbrek/Olbrek",
                   .folder = file("Tools/Olbrek"),
                   .script = "choose projects ...Demo\n"
                             "click goButton\n"
                             "trigger runAction\n"
                             "see activityLog \"Dumping Predict File\"\n"
                             "quit\n"
                             "answer \"Quit Olbrek?\" Yes\n",
                   .expects = {startsWith(predicted, "*WEATHER DATA : Demo Valley\r\n"),
                               contains(predicted, "\r\n@DATE  SRAD  TMAX  TMIN  RAIN\r\n")}}}});
        }

        // The observed-data editor opens the demo's summary observations, takes an edited yield
        // and saves the file; after the save, quitting asks nothing more (a question left open
        // would keep the program running until the driver ends it).
        {
            const QString observed = file("Maize/DEMO2601.MZA");
            r.push_back(
                {"observedDataEditorSavesAnEditedValue",
                 {{.program = "Tools/Fentro/Fentro",
                   .arguments = {observed},
                   .folder = file("Tools/Fentro"),
                   .script = "cell grid1 0 3 3200\n"
                             "trigger saveAction\n"
                             "answer \"Overwrite file\" Yes\n"
                             "quit\n",
                   .expects = {
                       contains(observed, "     1 26197 26243  3200  7900   2.4   .40\r\n"),
                       contains(observed, "     2 26196 26242  5050 11800   3.4   .43\r\n")}}}});
        }

        r.push_back({.name = "observedDataEditorTakesASecondStartsFile",
                     .walk = [this] { observedDataEditorTakesASecondStartsFile(); }});
        r.push_back({.name = "secondStartsEndWithoutAWord",
                     .walk = [this] { secondStartsEndWithoutAWord(); }});

        // The cultivar estimator finds the nearest cultivar for a demo treatment's observations
        // and saves it into the crop's cultivar file under a new number and name.
        r.push_back({"cultivarEstimatorSavesTheNearestCultivar",
                     {{.program = "Tools/Cultivar/Prisal",
                       .folder = file("Tools/Cultivar"),
                       .script = "click startButton\n"
                                 "choose cropTree Maize\n"
                                 "answer \"Select a FileX.\" OK\n"
                                 "tick experimentTree \"...Rainfed, no N\" on\n"
                                 "click initializeButton\n"
                                 "answer \"Please click the Estimate button\" OK\n"
                                 "click estimateButton\n"
                                 "answer \"Best match for coefficients are found\" OK\n"
                                 "click saveButton\n"
                                 "answer \"Are you sure you want to save your cultivar "
                                 "coefficients?\" Yes\n"
                                 "input KTZ123\n"
                                 "input \"My estimate\"\n"
                                 "quit\n",
                       .expects = {contains(file("Genotype/MZSIM045.CUL"),
                                            "\r\nKTZ123 My estimate          . IB0001 ")}}}});

        // The crop-model stand-in runs the batch file the shell writes in the crop's folder and
        // writes the outputs beside it.
        {
            Step model = demoModelRun();
            std::vector<SameBytes> outputs;
            for (const char *name : {"Summary.OUT", "PlantGro.OUT", "Overview.OUT"}) {
                model.expects.push_back(notEmpty(file("Maize/") + QLatin1String(name)));
                outputs.push_back({file("Maize/") + QLatin1String(name)});
            }
            r.push_back({"cropModelRunsTheDemoBatch", {model}, outputs});
        }

        // The debug console runs the crop model on the batch file the shell would pass it and
        // shows the model's lines; the model writes its outputs.
        {
            const QString maize = file("Maize");
            r.push_back({"debugConsoleRunsTheCropModel",
                         {{.prepare =
                               [=, this] {
                                   writeDemoBatch();
                                   QFile::remove(maize + QStringLiteral("/Summary.OUT"));
                               },
                           .program = "Munteo",
                           .arguments = {file("Rovanta045"), "MZKAV045", "B", "KAVBatch.v45"},
                           .folder = maize,
                           .script = "click text=Run\n"
                                     "see class=QListWidget \"file(s) written\"\n"
                                     "quit\n",
                           .expects = {notEmpty(maize + "/Summary.OUT")}}}});
        }

        // Started in the suite folder, among the programs, with the batch file's path, the debug
        // console runs the model beside its batch: the outputs land in the crop's folder, none in
        // the suite folder. An experiment the batch names that is not there: the model stops
        // with exit code 99 and says why in Error.out, which the console shows.
        {
            const QString maize = file("Maize");
            const QStringList arguments{file("Rovanta045"), "MZKAV045", "B",
                                        maize + "/KAVBatch.v45"};
            r.push_back(
                {"debugConsoleWritesBesideTheBatchAndShowsTheReason",
                 {{.prepare =
                       [=, this] {
                           writeDemoBatch();
                           for (const QString &folder : {maize, suite})
                               QFile::remove(folder + QStringLiteral("/Summary.OUT"));
                       },
                   .program = "Munteo",
                   .arguments = arguments,
                   .folder = suite,
                   .script = "click text=Run\n"
                             "see class=QListWidget \"file(s) written\"\n"
                             "quit\n",
                   .expects = {notEmpty(maize + "/Summary.OUT"), absent(suite + "/Summary.OUT"),
                               absent(suite + "/OUTPUT.LST")}},
                  {.prepare = [=, this] { writeBatch(maize, QStringLiteral("NOSUCH01.MZX"), {1}); },
                   .program = "Munteo",
                   .arguments = arguments,
                   .folder = suite,
                   .script = "click text=Run\n"
                             "see class=QListWidget \"returned 99\"\n"
                             "see class=QListWidget \"The reason is in\"\n"
                             "quit\n",
                   .expects = {notEmpty(maize + "/Error.out")}}}});
        }

        // The coefficient calculator's stand-in records how it was started and what batch it
        // got.
        {
            const QString maize = file("Maize");
            const QString calls = maize + "/MorvitCalls.txt";
            r.push_back(
                {"coefficientCalculatorRecordsItsStart",
                 {{.prepare =
                       [=, this] {
                           writeDemoBatch();
                           QFile::remove(calls);
                       },
                   .program = "Tools/Morvit/Morvit",
                   .arguments = {"KAVBatch.v45", "MZKAV045"},
                   .folder = maize,
                   .expects = {
                       contains(calls, "Arguments : KAVBatch.v45 MZKAV045\r\n"),
                       contains(calls, "Batch     : $BATCH(MAIZE)\r\nRows      : 2\r\n")}}}});
        }

        // The sunflower model reads its input file in the crop's folder and writes its outputs:
        // the input file names them, and each run writes them afresh.
        r.push_back(
            {"sunflowerModelRunsTheDemoInput",
             {{.program = "Tools/Kelmar/Kelmar",
               .arguments = {"KELMAR.INP", "I", "I", "1"},
               .folder = file("Sunflower"),
               .expects = {output("SUNFLOWER YIELD :"), freshFiles(file("Sunflower"), "*.OUT")}}}});

        // The weather generator pair: Gaddor estimates the climate file from a station's daily
        // weather, Hurnel generates a year of weather from it.
        {
            const QString folder = file("Weather/Spectral");
            r.push_back({"weatherGeneratorEstimatesAndGenerates",
                         {{.program = "Tools/Skyrel/Gaddor",
                           .folder = folder,
                           .input = "DEMV9109.WTH\n",
                           .expects = {count(folder + "/DEMV.cli", "\r\n", 815)}},
                          {.program = "Tools/Skyrel/Hurnel",
                           .folder = folder,
                           .input = "DEMV\n1\n1\n12345\n",
                           .expects = {countAbove(folder + "/DEMV.wtg", "\r\n", 365)}}}});
        }

        // The seasonal analysis opens the summary of the model's seasonal run of the demo's
        // seasonal experiment, shows it and writes the analysis report: each of the four
        // treatments, by its name cut to the report's column.
        {
            const QString folder = file("Seasonal");
            const QString report = folder + "/Road.OSR";
            r.push_back({"seasonalAnalysisWritesTheReport",
                         {seriesRun(folder, "DEMO1001.SNX", {1, 2, 3, 4}, "N"),
                          {.prepare = [=] { QFile::remove(report); },
                           .program = "Tools/Lomeda/Lomeda",
                           .arguments = {folder + "/DEMO1001.OSU"},
                           .folder = file("Tools/Lomeda"),
                           .script = "wait summaryWindow\n"
                                     "click text=OK\n"
                                     "file \"" +
                                     path(report) + "\"\nwaitfile \"" + path(report) + "\"\nquit\n",
                           .expects = {contains(report, "SN_ANALYSIS_LOG"),
                                       contains(report, "  4  Auto-irrigated, 120   DEMO0001 MZ"),
                                       contains(report, "Calculated Values: Variable = ")}}}});
        }

        // The sequence analysis opens the summary of the model's sequence run of the demo's
        // rotation, shows it and writes the analysis report.
        {
            const QString folder = file("Sequence");
            const QString report = folder + "/Road.OSR";
            r.push_back(
                {"sequenceAnalysisWritesTheReport",
                 {seriesRun(folder, "DEMO1002.SQX", {1, 2}, "Q"),
                  {.prepare = [=] { QFile::remove(report); },
                   .program = "Tools/Zidador/Zidador",
                   .arguments = {folder + "/DEMO1002.OSU"},
                   .folder = file("Tools/Zidador"),
                   .script = "wait summaryWindow\n"
                             "click text=OK\n"
                             "file \"" +
                             path(report) + "\"\nwaitfile \"" + path(report) + "\"\nquit\n",
                   .expects = {startsWith(report, "SQ_ANALYSIS_LOG"),
                               contains(report, "  2  Maize, 120 kg N     DEMO0001 MZ")}}}});
        }

        // The shell, in both builds: maize in the crop tree, the demo experiment ticked with all
        // its treatments, Run and Run Model; the shell writes the model's batch file in the
        // crop's folder (nine header lines, four rows) and the model writes its outputs there.
        for (const auto &[name, program, cropName] :
             {std::tuple{"shellRunsTheModelOnTheTickedTreatments", "KAVEL45", "Maize        "},
              std::tuple{"secondShellRunsTheModelOnTheTickedTreatments", "KAVEL45-second",
                         "Maize           "}}) {
            const QString maize = file("Maize");
            const QString batch = maize + "/KAVBatch.v45";
            const QByteArray experiment = path(maize + "/DEMO2601.MZX");
            r.push_back(
                {name,
                 {{.prepare =
                       [=] {
                           for (const char *f : {"KAVBatch.v45", "OUTPUT.LST", "Summary.OUT"})
                               QFile::remove(maize + QLatin1Char('/') + QLatin1String(f));
                       },
                   .program = program,
                   .folder = suite,
                   .script = "choose cropTree Maize\n"
                             "tick ExpListView DEMO2601.MZX on\n"
                             "click runButton\n"
                             "click runModelButton\n"
                             "waitfile \"" +
                             path(maize + "/OUTPUT.LST") + "\"\nquit\n",
                   .expects = {count(batch, "\n", 14), line(batch, 0, "$BATCH(MAIZE)\r"),
                               line(batch, 4, "! Crop         : " + QByteArray(cropName) + "\r"),
                               line(batch, 13,
                                    experiment.leftJustified(92, ' ') +
                                        "      4      1      0      0      0\r"),
                               notEmpty(maize + "/Summary.OUT")}}}});
        }

        // The coefficient-calculator wizard writes a cultivar batch file of every demo maize
        // treatment and starts the calculator on it, which records the batch it got; once the
        // calculator has ended, the wizard says so.
        {
            const QString work = file("QWWork");
            const QString batch = work + "/Demo_hybrid_500.MZC";
            const QString calls = work + "/MorvitCalls.txt";
            r.push_back(
                {"calculatorWizardWritesTheBatchAndStartsTheCalculator",
                 {{.prepare =
                       [=] {
                           QFile::remove(batch);
                           QFile::remove(calls);
                       },
                   .program = "Tools/Morvit/Tandor",
                   .folder = file("Tools/Morvit"),
                   .script = "always \"New directory for QWWork created\" OK\n"
                             "always \"A new backup directory was created\" OK\n"
                             "always \"Backup all exisiting\" No\n"
                             "click startButton\n"
                             "click text=OK\n" // the calculator's documentation note
                             "click goButton\n"
                             "click selectAllButton\n"
                             "click treatmentGo\n"
                             "file \"" +
                             path(batch) +
                             "\"\n"
                             "click runButton\n"
                             "waitfile \"" +
                             path(calls) +
                             "\"\n"
                             "answer \"Morvit has finished the batch file "
                             "Demo_hybrid_500.MZC.\" OK\n"
                             "quit\n",
                   .expects = {startsWith(batch, "$BATCH(CULTIVAR):MZKV0001 Demo hybrid 500\r\n"),
                               contains(calls, "Rows").within(30),
                               contains(calls, "Arguments : Demo_hybrid_500.MZC KAVELPRO.v45 "
                                               "Rovanta045.CTR\r\n"),
                               contains(calls, "Rows      : 7")}}}});
        }

        // The GLUE wizard writes a cultivar batch file of the demo experiment's treatments and
        // starts our GLUE script in R on it, which runs the crop model over the batch and writes
        // the calibrated cultivar; a failed run says so in the log at once, and the road stops
        // waiting then.
        {
            const QString work = file("GLUEWork");
            const QString batch = work + "/Demo_hybrid_500.MZC";
            const QString log = work + "/GLUE.log";
            r.push_back(
                {"glueWizardWritesTheBatchAndRunsGlue",
                 {{.prepare =
                       [=] {
                           QFile::remove(batch);
                           QFile::remove(log);
                       },
                   .program = "Tools/GLUE/Virmel",
                   .folder = file("Tools/GLUE"),
                   .script = "always \"configure the Glue\" OK\n"
                             "always \"The Glue batch file was configured\" OK\n"
                             "always \"New directory for GLUEWork created\" OK\n"
                             "always \"A new backup directory was created\" OK\n"
                             "always \"Backup all exisiting GLUE work files\" No\n"
                             "click startButton\n"
                             "click goButton\n"
                             "tick treatmentTree ...DEMO2601.MZX on\n"
                             "click treatmentGo\n"
                             "file \"" +
                             path(batch) +
                             "\"\n"
                             "click runButton\n"
                             "waitfile \"" +
                             path(work + "/GLwork.txt") +
                             "\"\n"
                             "quit\n",
                   .expects = {startsWith(batch, "$BATCH(CULTIVAR):MZKV0001 Demo hybrid 500\r\n"),
                               equals(work + "/GLwork.txt", "Demo_hybrid_500.MZC\r\n"),
                               contains(log, "GLUE done.").within(240, "GLUE failed"),
                               exists(work + "/MZKV0001 Demo hybrid 500.cul")}}}});
        }

        // The quick experiment opens the demo's maize experiment as the shell hands it over,
        // takes a soil, a new initial water and nitrogen and saves the quick experiment into its
        // work folder with the experiment list. The demo experiment has four treatments: the
        // program says so and goes on with the first treatment; the user picks another soil of
        // SOIL.SOL, whose layers the program can fill. The list names the file by its name and
        // extension in their own columns.
        {
            const QString work = file("Halvo");
            const QString saved = work + "/DEMO2601.MZX";
            r.push_back(
                {"quickExperimentSavesAnEditedExperiment",
                 {{.prepare = [=] { QFile::remove(saved); },
                   .program = "Tools/Halvo/Halvo",
                   .arguments = {suite + ',' + file("Maize") + ",DEMO2601.MZX"},
                   .folder = file("Tools/Halvo"),
                   .script = "answer \"treatments in the file.\" OK\n"
                             "choose soilNameBox \"Demo Ridge sandy loam\"\n"
                             "type waterBox 60\n"
                             "type nitrogenBox 40\n"
                             "trigger saveAction\n"
                             "answer \"The file will be saved with name\" OK\n"
                             "always \"already exists\" Yes\n"
                             "waitfile \"" +
                             path(saved) +
                             "\"\n"
                             "quit\n",
                   .expects = {
                       startsWith(saved, "*EXP.DETAILS: DEMO2601 MZ"),
                       contains(saved, "*INITIAL CONDITIONS"),
                       contains(saved, "FLST  SLTX  SLDP ID_SOIL    FLNAME\r\n"),
                       contains(saved, "DIOUT  LONG CHOUT OPOUT\r\n"),
                       contains(work + "/EXP.LST",
                                "\r\n 1 DEMO2601 MZX NITROGEN X IRRIGATION, DEMO VALLEY\r\n")}}}});
        }

        // The quick experiment starts a new experiment from its default one: the user gives the
        // codes, the crop and its cultivar, a station and a soil, confirms the management, saves,
        // simulates, and plots the growth output in the graph program the results window starts.
        // The initial conditions are taken on the day the simulation starts, the planting day;
        // the graph program writes its data as it draws and ends on its own script.
        {
            const QString work = file("Halvo");
            const QString saved = work + "/ABCD0901.MZX";
            const QString graphData = file("Tools/Penvik/Graph_Data.txt");
            const QString graphScript = m_outside.filePath(QStringLiteral("graph_of_new.txt"));
            r.push_back(
                {"quickExperimentRunsANewExperiment",
                 {{.prepare =
                       [=] {
                           for (const QString &old : {saved, graphData})
                               QFile::remove(old);
                           writeFile(graphScript, "tick yVariables \"Leaf area index(LAID)\" on\n"
                                                  "tick runsOrTreatments \"1 ...\" on\n"
                                                  "click next\n"
                                                  "waitfile \"" +
                                                      path(graphData) + "\"\nquit\n");
                       },
                   .program = "Tools/Halvo/Halvo",
                   .arguments = {suite + ",,"},
                   .folder = file("Tools/Halvo"),
                   .script = "trigger newAction\n"
                             "wait instituteBox\n"
                             "type instituteBox AB\n"
                             "type siteBox CD\n"
                             "type numberBox 0901\n"
                             "choose cropBox \"MAIZE...\"\n"
                             "choose cultivarBox \"Demo hybrid...\"\n"
                             "choose stationBox \"Demo...\"\n"
                             "choose soilNameBox \"Demo Ridge sandy loam\"\n"
                             "trigger managementAction\n"
                             "wait managementWindow\n"
                             "click okButton\n"
                             "trigger saveAction\n"
                             "answer \"The file will be saved with name\" OK\n"
                             "waitfile \"" +
                             path(saved) +
                             "\"\n"
                             "trigger simulateAction\n"
                             "answer \"The file will be saved with name\" OK\n"
                             "answer \"already exists\" Yes\n"
                             "choose outputFileList PLANTGRO.OUT\n"
                             "drive \"" +
                             path(graphScript) +
                             "\"\n"
                             "click graphButton\n"
                             "waitfile \"" +
                             path(graphData) +
                             "\"\n"
                             "quit\n",
                   .expects = {startsWith(saved, "*EXP.DETAILS: ABCD0901 MZ"),
                               contains(saved, "\r\n 1   -99 26120 "),
                               contains(saved, "\r\n 1 GE              1     1     S 26120 "),
                               contains(work + "/EXP.LST", " 1 ABCD0901 MZX "),
                               contains(graphData, "LAID").within(60)}}}});
        }

        // The soil builder opens a demo profile as the shell hands it over, takes a new site
        // name, saves the profile and the soil file, closes the profile and exits; only the
        // profile's site line changes. Each run edits the demo's file as installed.
        {
            const QString soils = file("Soil");
            const QByteArray asInstalled = readFile(soils + "/DE.SOL");
            r.push_back({"soilBuilderSavesAnEditedProfile",
                         {{.prepare = [=] { writeFile(soils + "/DE.SOL", asInstalled); },
                           .program = "Tools/Druma/Druma",
                           .arguments = {suite + ',' + soils + ",DE.SOL,DEMO260001"},
                           .folder = file("Tools/Druma"),
                           .script = "type siteName \"Road Valley\"\n"
                                     "trigger profileSaveAction\n"
                                     "trigger fileSaveAction\n"
                                     "trigger profileCloseAction\n"
                                     "answer \"You are about to close the profile.\" Yes\n"
                                     "quit\n",
                           .expects = {changedLines(soils + "/DE.SOL",
                                                    {" Road Valley Demoland         40.5   -4.25 "
                                                     "Fine-silty, mixed, mesic\r"})}}},
                         {{soils + "/DE.SOL"}}});
        }

        // The soil builder started with five items says it starts in the regular mode, and
        // does so; it keeps the command line it was given.
        r.push_back({"soilBuilderStartsRegularlyOnFiveItems",
                     {{.program = "Tools/Druma/Druma",
                       .arguments = {suite + ',' + file("Soil") + ",DE.SOL,DEMO260001,extra"},
                       .folder = file("Tools/Druma"),
                       .script = "answer \"Not enough parameters. the program will start in a "
                                 "regular mode.\" OK\n"
                                 "always \"start message\" OK\n"
                                 "wait class=QMdiArea\n"
                                 "quit\n",
                       .expects = {contains(file("Tools/Druma/CommandDruma.txt"),
                                            "DE.SOL,DEMO260001,extra")}}}});

        // The weather manager imports a station's daily weather files under the code the user
        // gives: the station's table is filled, its parameter file is written in the weather
        // folder and its climate file in the climate folder.
        {
            const QString weather = file("Weather");
            const QString climateFile = weather + "/Climate/RIDG.CLI";
            r.push_back({"weatherManagerImportsAStation",
                         {{.prepare =
                               [=] {
                                   for (const char *name : {"RIDG.PRM", "RIDG.prm"})
                                       QFile::remove(weather + QLatin1Char('/') +
                                                     QLatin1String(name));
                                   QFile::remove(climateFile);
                               },
                           .program = "Tools/Skyrel/Skyrel",
                           .folder = file("Tools/Skyrel"),
                           .script = "menu File \"Import ..\" \"KAVEL v.3 weather files\"\n"
                                     "type searchFolder \"" +
                                     path(weather) +
                                     "\"\n"
                                     "type searchMask DEMV9*.wth\n"
                                     "click scanFolder\n"
                                     "tick weatherStations \"DEMV (Demo Ridge)\" on\n"
                                     "click importStations\n"
                                     "wait stationsToImport\n"
                                     "click text=OK\n"
                                     "file \"" +
                                     path(weather + "/RIDG.prm") +
                                     "\"\n"
                                     "always \"You must input a station name\" OK\n"
                                     "waitfile \"" +
                                     path(climateFile) +
                                     "\"\n"
                                     "quit\n",
                           .expects = {startsWith(weather + "/RIDG.PRM", "$CLIMATE: RIDG"),
                                       startsWith(climateFile, "*CLIMATE : Demo Ridge")}}},
                         {{weather + "/RIDG.PRM", "Created on day "}, {climateFile}}});
        }

        // The graph program, started as the shell's Plot starts it on the model's growth output:
        // a variable and a run chosen, Next draws the chart from the data it writes.
        {
            const QString maize = file("Maize");
            const QString data = file("Tools/Penvik/Graph_Data.txt");
            const QString options = file("Tools/Penvik/Option.txt");
            r.push_back({"graphProgramPlotsTheGrowthOutput",
                         {demoModelRun(120),
                          {.prepare =
                               [=] {
                                   QFile::remove(data);
                                   // The options as installed, whatever a road before set.
                                   writeFile(options, " 1             1             1          "
                                                      "   1             1             0        "
                                                      "     0             1 \r\n@1\r\n");
                               },
                           .program = "Tools/Penvik/Penvik",
                           .arguments = {suite + ',' + maize + ",PlantGro.OUT"},
                           .folder = file("Tools/Penvik"),
                           .script = "tick yVariables \"Leaf area index(LAID)\" on\n"
                                     "tick runsOrTreatments \"1 ...\" on\n"
                                     "click next\n"
                                     "waitfile \"" +
                                     path(data) +
                                     "\"\n"
                                     "quit\n",
                           .expects = {contains(data, "LAID")}}},
                         {{data}}});
        }

        // The graph program by day of year on two runs longer than a year, the second planted
        // five days after the first: each year of a run keeps its own row of the day, so the
        // plot data hold all four values of the second run (2025 105 3.1, 2025 110 3.2,
        // 2026 105 4.1, 2026 110 4.2) beside the first run's days.
        {
            const QString maize = file("Maize");
            const QString data = file("Tools/Penvik/Graph_Data.txt");
            const QString options = file("Tools/Penvik/Option.txt");
            const QString output = file("Maize/TwoYears.OUT");
            r.push_back(
                {"graphProgramPlotsEveryYearOfALongRun",
                 {{.prepare =
                       [=] {
                           QFile::remove(data);
                           writeFile(output,
                                     "*GROWTH ASPECTS OUTPUT FILE\r\n"
                                     "*RUN   1        : Early planting\r\n"
                                     " EXPERIMENT     : ABCD2501 MZ    TWO PLANTING DATES\r\n"
                                     " TREATMENT  1   : Early planting\r\n"
                                     "@YEAR DOY   DAS   DAP  LAID\r\n"
                                     " 2025 100     1     1  1.10\r\n"
                                     " 2025 105     6     6  1.20\r\n"
                                     " 2026 100   366   366  2.10\r\n"
                                     " 2026 105   371   371  2.20\r\n"
                                     "*RUN   2        : Late planting\r\n"
                                     " EXPERIMENT     : ABCD2501 MZ    TWO PLANTING DATES\r\n"
                                     " TREATMENT  2   : Late planting\r\n"
                                     "@YEAR DOY   DAS   DAP  LAID\r\n"
                                     " 2025 105     1     1  3.10\r\n"
                                     " 2025 110     6     6  3.20\r\n"
                                     " 2026 105   366   366  4.10\r\n"
                                     " 2026 110   371   371  4.20\r\n");
                           // Day of year, a time series without lines.
                           writeFile(options, " 1             1             2             1    "
                                              "         0             0             0          "
                                              "   1 \r\n@1\r\n");
                       },
                   .program = "Tools/Penvik/Penvik",
                   .arguments = {suite + ',' + maize + ",TwoYears.OUT"},
                   .folder = file("Tools/Penvik"),
                   .script = "tick yVariables \"Leaf area index(LAID)\" on\n"
                             "tick runsOrTreatments \"1 ...\" on\n"
                             "tick runsOrTreatments \"2 ...\" on\n"
                             "click next\n"
                             "waitfile \"" +
                             path(data) +
                             "\"\n"
                             "quit\n",
                   .expects = {contains(data, " 100           1.1                        \r\n"
                                              " 100           2.1                        \r\n"
                                              " 105           1.2           3.1          \r\n"
                                              " 105           2.2           4.1          \r\n"
                                              " 110                         3.2          \r\n"
                                              " 110                         4.2          \r\n")}}},
                 {{data}}});
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_outside.isValid());
        for (const char *folder : {"home", "config", "tmp"})
            QVERIFY(QDir().mkpath(m_outside.filePath(QString::fromLatin1(folder))));
        m_suite = std::make_unique<testsupport::TempSuite>();
        // The suite as a user gets it: the demo folder with the programs installed into it.
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(KAVEL_CMAKE),
                      {QStringLiteral("--install"), QStringLiteral(KAVEL_BINARY_DIR),
                       QStringLiteral("--prefix"), m_suite->path()});
        QVERIFY(install.waitForFinished(600000));
        if (install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
            // The cause is at the end of the output, and a failure message is cut short: the
            // whole output goes to the log, its end and the room left on the disk into the
            // message.
            const QByteArray output = install.readAll();
            qWarning("%s", output.constData());
            const QStorageInfo disk(m_suite->path());
            QFAIL(qPrintable(QStringLiteral("Installing the suite failed (%1 MB free):\n%2")
                                 .arg(disk.bytesAvailable() / (1024 * 1024))
                                 .arg(QString::fromLocal8Bit(output.right(700)))));
        }
        // The suite's settings as the installer leaves them: the demo's maize crop in use.
        writeFile(m_outside.filePath(QStringLiteral("config/MIRTA/KAVEL45.ini")),
                  "[Maize]\nState=0\n");
        m_roads = roads();
    }

    // One row per road; the test command runs those tests/roads/CMakeLists.txt names
    // (road:<name>), the others run by hand.
    void road_data()
    {
        QTest::addColumn<int>("road");
        for (size_t i = 0; i < m_roads.size(); ++i)
            QTest::newRow(qPrintable(m_roads[i].name)) << int(i);
    }

    // Each road walked as a user walks it; a road that writes the same files in every locale
    // walks again under a decimal comma, and every such file must hold the same bytes as in the
    // first walk.
    void road()
    {
        QFETCH(int, road);
        const Road &r = m_roads[size_t(road)];
        if (r.walk) {
            r.walk();
            return;
        }
        walkSteps(r);
        if (r.sameInEveryLocale.empty() || QTest::currentTestFailed())
            return;
        std::vector<QByteArray> written;
        for (const SameBytes &same : r.sameInEveryLocale) {
            QVERIFY2(QFileInfo(same.file).size() > 0, qPrintable(same.file));
            written.push_back(withoutStamp(readFile(same.file), same.stamp));
        }
        if (!useCommaLocale())
            QSKIP("the road passed in the user's locale; no comma locale could be made");
        walkSteps(r);
        if (QTest::currentTestFailed())
            return;
        for (size_t i = 0; i < written.size(); ++i) {
            const SameBytes &same = r.sameInEveryLocale[i];
            const QByteArray bytes = withoutStamp(readFile(same.file), same.stamp);
            if (bytes == written[i])
                continue;
            // The first line that differs, as each walk wrote it.
            const QList<QByteArray> plain = written[i].split('\n'), now = bytes.split('\n');
            qsizetype k = 0;
            while (k < plain.size() && k < now.size() && plain[k] == now[k])
                ++k;
            QFAIL(qPrintable(
                QStringLiteral("%1 differs under a decimal comma at line %2:\n%3\n%4")
                    .arg(same.file)
                    .arg(k + 1)
                    .arg(QString::fromLatin1(plain.value(k)), QString::fromLatin1(now.value(k)))));
        }
    }

    void cleanup()
    {
        m_server.reset();
        m_served.reset();
        m_locale.clear();
    }
};

KAVEL_QTEST_MAIN(ProgramRoads)
#include "program_roads_uitest.moc"
