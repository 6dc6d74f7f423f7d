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
#include <map>
#include <memory>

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

} // namespace

class ProgramRoads : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    QTemporaryDir m_outside; // home, settings and temporary folder of the started programs
    int m_scripts = 0;
    QProcessEnvironment m_locale;            // the row's locale variables, when it sets any
    QProcessEnvironment m_added;             // variables a road adds for its programs
    std::map<QString, QByteArray> m_written; // a file as the user's-locale row wrote it

    // The rows of a road that writes the same files whatever the user's locale.
    static void localeRows()
    {
        QTest::addColumn<bool>("comma");
        QTest::newRow("the user's locale") << false;
        QTest::newRow("a decimal comma") << true;
    }
    // The started programs' locale for the row: in the comma row, German numbers ("12,5") for
    // Qt and for the C library alike.
    bool useRowLocale()
    {
        QFETCH(bool, comma);
        m_locale.clear();
        if (!comma)
            return true;
        const QString folder = m_outside.filePath(QStringLiteral("locales"));
        std::string why;
        if (!QDir().mkpath(folder) ||
            !testsupport::makeCommaLocale(folder, QStringLiteral("de_DE"), why)) {
            qWarning("%s", why.c_str());
            return false;
        }
        m_locale.insert(QStringLiteral("LOCPATH"), folder);
        m_locale.insert(QStringLiteral("LC_NUMERIC"), QStringLiteral("de_DE"));
        // The C library of a started program takes it (Qt knows the name from its own tables).
        QProcess printf;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LC_ALL", "LANG", "LANGUAGE"})
            env.remove(QLatin1String(name));
        env.insert(m_locale);
        printf.setProcessEnvironment(env);
        printf.start(QStringLiteral("printf"), {QStringLiteral("%.1f"), QStringLiteral("1,5")});
        if (printf.waitForFinished(10000) && printf.readAllStandardOutput() != "1,5") {
            qWarning("the comma locale does not load in a started program");
            return false;
        }
        return true;
    }
    // The file's bytes equal those the road wrote in the user's locale, but for the line that
    // begins with stamp (when and how it was written, which differs from run to run).
    void sameInEveryLocale(const QString &path, const QByteArray &stamp = {})
    {
        QFETCH(bool, comma);
        QByteArray bytes = readFile(path);
        QVERIFY2(!bytes.isEmpty(), qPrintable(path));
        if (!stamp.isEmpty()) {
            QList<QByteArray> lines = bytes.split('\n');
            for (QByteArray &line : lines)
                if (line.startsWith(stamp))
                    line = stamp;
            bytes = lines.join('\n');
        }
        if (!comma)
            m_written[path] = bytes;
        else if (m_written.count(path) && bytes != m_written[path]) {
            // The first line that differs, as each row wrote it.
            const QList<QByteArray> plain = m_written[path].split('\n'), now = bytes.split('\n');
            qsizetype k = 0;
            while (k < plain.size() && k < now.size() && plain[k] == now[k])
                ++k;
            QFAIL(qPrintable(
                QStringLiteral("%1 differs under a decimal comma at line %2:\n%3\n%4")
                    .arg(path)
                    .arg(k + 1)
                    .arg(QString::fromLatin1(plain.value(k)), QString::fromLatin1(now.value(k)))));
        }
    }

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
        env.insert(m_added);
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

    // The crop model's series run (N seasonal, Q sequence) of an experiment's treatments in its
    // folder, which writes the summary the analysis programs read.
    QString runSeries(const QString &folder, const QString &experiment,
                      const QList<int> &treatments, const QString &mode)
    {
        writeBatch(folder, experiment, treatments);
        const Finished f = run(QStringLiteral("Rovanta045"),
                               {QStringLiteral("MZKAV045"), mode, QStringLiteral("KAVBatch.v45")},
                               folder, {}, {}, 120);
        if (!f.ok())
            return f.describe();
        return QString();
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
    }

    // The update downloader fetches the update list and the offered file from the update
    // server, checks it against the list's checksum and installs it into the program folder.
    void updateDownloaderInstallsFromTheServer()
    {
        QTemporaryDir served;
        const QByteArray page = "<html><body>Castiv 4.5.1</body></html>\r\n";
        const auto server = serveUpdate(served, page, page);
        QVERIFY2(server->isRunning(), qPrintable(server->failure()));
        const QString installed = suiteFile(QStringLiteral("Tools/Sens/Castiv.html"));
        const QByteArray before = readFile(installed);
        QVERIFY(before.startsWith("<"));

        const Finished f = run(QStringLiteral("Selvak"), {}, m_suite->path(),
                               "click \"text=Check for Updates\"\n"
                               "answer \"View the available updates?\" Yes\n"
                               "tick class=QTreeWidget Castiv.html on\n"
                               "click text=Update\n"
                               "answer \"File transfer complete.\" OK\n"
                               "click \"text=Install Now\"\n"
                               "answer \"Please close all open KAVEL applications.\" OK\n"
                               "answer \"1 file(s) installed\" OK\n"
                               "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QCOMPARE(readFile(installed), page);
        QCOMPARE(readFile(suiteFile(QStringLiteral("Backup/Castiv.html"))), before);
        QCOMPARE(readFile(suiteFile(QStringLiteral("KAVEL.inf"))), updateList(sha256(page)));
        QVERIFY(readFile(suiteFile(QStringLiteral("Updates/Update.bat"))).contains("Castiv.html"));
    }

    // A file whose bytes differ from the list's checksum is refused, deleted, named and not
    // installed; with nothing accepted, nothing is offered for install.
    void updateDownloaderRefusesATamperedFile()
    {
        QTemporaryDir served;
        const QByteArray page = "<html><body>Castiv 4.5.2</body></html>\r\n";
        const auto server = serveUpdate(served, page + "<!-- x -->", page);
        QVERIFY2(server->isRunning(), qPrintable(server->failure()));
        const QString installed = suiteFile(QStringLiteral("Tools/Sens/Castiv.html"));
        const QByteArray before = readFile(installed);
        QFile::remove(suiteFile(QStringLiteral("Updates/Castiv.html")));

        const Finished f = run(QStringLiteral("Selvak"), {}, m_suite->path(),
                               "click \"text=Check for Updates\"\n"
                               "answer \"View the available updates?\" Yes\n"
                               "tick class=QTreeWidget Castiv.html on\n"
                               "click text=Update\n"
                               "answer \"File transfer complete.\" OK\n"
                               "answer \"The download of Castiv.html was refused and deleted: "
                               "its SHA-256 differs\" OK\n"
                               "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QCOMPARE(readFile(installed), before);
        QVERIFY(!QFile::exists(suiteFile(QStringLiteral("Updates/Castiv.html"))));
        QVERIFY(!readFile(suiteFile(QStringLiteral("Updates/Update.bat"))).contains("Castiv"));
    }

    // The sensitivity analysis varies a cultivar coefficient of two demo treatments, writes the
    // varied experiment into its work folder and runs the crop model on it.
    void sensitivityAnalysisRunsAVariedExperiment()
    {
        const QString work = suiteFile(QStringLiteral("SensWork"));
        const QString varied = work + QStringLiteral("/DEMO2601.MZX");
        const QByteArray script = "click begin\n"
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
                                  varied.toLocal8Bit() +
                                  "\"\n"
                                  "click runModel\n"
                                  "see statusText \"Model run finished.\"\n"
                                  "quit\n";
        const Finished f =
            run(QStringLiteral("Tools/Sens/Castiv"), {}, suiteFile("Tools/Sens"), script);
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        // Two treatments, each with three values of TTAN.
        const QByteArray experiment = readFile(varied);
        QVERIFY2(experiment.contains("*TREATMENTS"), experiment.constData());
        const QByteArray batch = readFile(work + QStringLiteral("/KAVBatch.v45"));
        QVERIFY2(batch.startsWith("$BATCH(MAIZE)"), batch.constData());
        QCOMPARE(batch.count(varied.toLocal8Bit()), 7); // the header's line and six rows
        QVERIFY(QFileInfo(work + QStringLiteral("/PlantGro.OUT")).size() > 0);
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/MZKAV045.CUL")));
    }

    // The experiment builder opens a demo experiment named on its command line, changes the
    // planting's row direction in the planting editor and saves the file.
    void experimentBuilderEditsAndSavesAnExperiment()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        const QString path = maize + QStringLiteral("/DEMO2601.MZX");
        const QList<QByteArray> before = readFile(path).split('\n');
        const Finished f =
            run(QStringLiteral("Tools/Ostrel/Ostrel"),
                {m_suite->path() + QLatin1Char(',') + maize + QStringLiteral(",DEMO2601.MZX")},
                suiteFile(QStringLiteral("Tools/Ostrel")),
                "menu Management Planting\n"
                "type AZIR 45\n"
                "click text=OK\n"
                "menu File Save\n"
                "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QList<QByteArray> after = readFile(path).split('\n');
        // Only the planting line changed.
        QCOMPARE(after.size(), before.size());
        QStringList changed;
        for (qsizetype i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                changed << QString::fromLatin1(after[i]);
        QCOMPARE(changed,
                 QStringList{" 1 26120   -99     7     7     S     R    75    45     5   -99"
                             "   -99   -99   -99   -99                        End of "
                             "April\r"});
    }

    // The climate-phase years program runs the demo project and writes its predicted weather.
    void climatePhaseYearsWritesThePredictedWeather()
    {
        const QString predicted = suiteFile(QStringLiteral("Tools/Olbrek/Demo/DEMO2601.WTH"));
        QFile::remove(predicted);
        const Finished f = run(QStringLiteral("Tools/Olbrek/Olbrek"), {},
                               suiteFile(QStringLiteral("Tools/Olbrek")),
                               "choose projects ...Demo\n"
                               "click goButton\n"
                               "trigger runAction\n"
                               "see activityLog \"Dumping Predict File\"\n"
                               "quit\n"
                               "answer \"Quit Olbrek?\" Yes\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(predicted);
        QVERIFY2(bytes.startsWith("*WEATHER DATA : Demo Valley\r\n"), bytes.left(200).constData());
        QVERIFY(bytes.contains("\r\n@DATE  SRAD  TMAX  TMIN  RAIN\r\n"));
    }

    // The observed-data editor opens the demo's summary observations, takes an edited yield and
    // saves the file; after the save, quitting asks nothing more (a question left open would
    // keep the program running until the driver ends it).
    void observedDataEditorSavesAnEditedValue()
    {
        const QString path = suiteFile(QStringLiteral("Maize/DEMO2601.MZA"));
        const Finished f = run(QStringLiteral("Tools/Fentro/Fentro"), {path},
                               suiteFile(QStringLiteral("Tools/Fentro")),
                               "cell grid1 0 3 3200\n"
                               "trigger saveAction\n"
                               "answer \"Overwrite file\" Yes\n"
                               "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(path);
        QVERIFY2(bytes.contains("     1 26197 26243  3200  7900   2.4   .40\r\n"),
                 bytes.constData());
        QVERIFY(bytes.contains("     2 26196 26242  5050 11800   3.4   .43\r\n"));
    }

    // The observed-data editor runs once per user and suite folder: a second start in the same
    // suite hands its file to the running editor, where the user edits and saves it, and ends
    // at once; a start for another suite folder opens an editor of its own beside it.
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
        const QString other = m_outside.filePath(QStringLiteral("other/KAVEL45"));
        QVERIFY(QDir().mkpath(other));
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

    // The cultivar estimator finds the nearest cultivar for a demo treatment's observations and
    // saves it into the crop's cultivar file under a new number and name.
    void cultivarEstimatorSavesTheNearestCultivar()
    {
        const QString cultivars = suiteFile(QStringLiteral("Genotype/MZSIM045.CUL"));
        const Finished f = run(QStringLiteral("Tools/Cultivar/Prisal"), {},
                               suiteFile(QStringLiteral("Tools/Cultivar")),
                               "click startButton\n"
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
                               "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QVERIFY(readFile(cultivars).contains("\r\nKTZ123 My estimate          . IB0001 "));
    }

    // The crop-model stand-in runs the batch file the shell writes in the crop's folder and
    // writes the outputs beside it.
    void cropModelRunsTheDemoBatch_data() { localeRows(); }
    void cropModelRunsTheDemoBatch()
    {
        if (!useRowLocale())
            QSKIP("no comma locale could be made");
        const QString maize = suiteFile(QStringLiteral("Maize"));
        writeDemoBatch();
        const Finished f =
            run(QStringLiteral("Rovanta045"),
                {QStringLiteral("MZKAV045"), QStringLiteral("B"), QStringLiteral("KAVBatch.v45")},
                maize);
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        for (const char *name : {"Summary.OUT", "PlantGro.OUT", "Overview.OUT"})
            sameInEveryLocale(maize + QLatin1Char('/') + QLatin1String(name));
    }

    // The debug console runs the crop model on the batch file the shell would pass it and
    // shows the model's lines; the model writes its outputs.
    void debugConsoleRunsTheCropModel()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        writeDemoBatch();
        QFile::remove(maize + QStringLiteral("/Summary.OUT"));
        const Finished f = run(QStringLiteral("Munteo"),
                               {suiteFile(QStringLiteral("Rovanta045")), QStringLiteral("MZKAV045"),
                                QStringLiteral("B"), QStringLiteral("KAVBatch.v45")},
                               maize,
                               "click text=Run\n"
                               "see class=QListWidget \"file(s) written\"\n"
                               "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QVERIFY(QFileInfo(maize + QStringLiteral("/Summary.OUT")).size() > 0);
    }

    // Started in the suite folder, among the programs, with the batch file's path, the debug
    // console runs the model beside its batch: the outputs land in the crop's folder, none in
    // the suite folder. A run that stops shows the reason its Error.out gives.
    void debugConsoleWritesBesideTheBatchAndShowsTheReason()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        writeDemoBatch();
        for (const QString &folder : {maize, m_suite->path()})
            QFile::remove(folder + QStringLiteral("/Summary.OUT"));
        const QStringList arguments{suiteFile(QStringLiteral("Rovanta045")),
                                    QStringLiteral("MZKAV045"), QStringLiteral("B"),
                                    maize + QStringLiteral("/KAVBatch.v45")};
        Finished f = run(QStringLiteral("Munteo"), arguments, m_suite->path(),
                         "click text=Run\n"
                         "see class=QListWidget \"file(s) written\"\n"
                         "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QVERIFY(QFileInfo(maize + QStringLiteral("/Summary.OUT")).size() > 0);
        QVERIFY(!QFileInfo::exists(m_suite->path() + QStringLiteral("/Summary.OUT")));
        QVERIFY(!QFileInfo::exists(m_suite->path() + QStringLiteral("/OUTPUT.LST")));

        // An experiment the batch names that is not there: the model stops with exit code 99
        // and says why in Error.out, which the console shows.
        writeBatch(maize, QStringLiteral("NOSUCH01.MZX"), {1});
        f = run(QStringLiteral("Munteo"), arguments, m_suite->path(),
                "click text=Run\n"
                "see class=QListWidget \"returned 99\"\n"
                "see class=QListWidget \"The reason is in\"\n"
                "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QVERIFY(QFileInfo(maize + QStringLiteral("/Error.out")).size() > 0);
    }

    // The coefficient calculator's stand-in records how it was started and what batch it got.
    void coefficientCalculatorRecordsItsStart()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        writeDemoBatch();
        QFile::remove(maize + QStringLiteral("/MorvitCalls.txt"));
        const Finished f = run(QStringLiteral("Tools/Morvit/Morvit"),
                               {QStringLiteral("KAVBatch.v45"), QStringLiteral("MZKAV045")}, maize);
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray calls = readFile(maize + QStringLiteral("/MorvitCalls.txt"));
        QVERIFY2(calls.contains("Arguments : KAVBatch.v45 MZKAV045\r\n"), calls.constData());
        QVERIFY(calls.contains("Batch     : $BATCH(MAIZE)\r\nRows      : 2\r\n"));
    }

    // The sunflower model reads its input file in the crop's folder and writes its outputs.
    void sunflowerModelRunsTheDemoInput()
    {
        const QString folder = suiteFile(QStringLiteral("Sunflower"));
        const QDateTime started = QDateTime::currentDateTime().addSecs(-2);
        const Finished f = run(QStringLiteral("Tools/Kelmar/Kelmar"),
                               {QStringLiteral("KELMAR.INP"), QStringLiteral("I"),
                                QStringLiteral("I"), QStringLiteral("1")},
                               folder);
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QVERIFY2(f.output.contains("SUNFLOWER YIELD :"), qPrintable(f.output));
        // The input file names the outputs; each run writes them afresh.
        const QFileInfoList outputs =
            QDir(folder).entryInfoList({QStringLiteral("*.OUT")}, QDir::Files);
        QVERIFY2(!outputs.isEmpty(), qPrintable(f.output));
        for (const QFileInfo &output : outputs)
            QVERIFY2(output.lastModified() >= started, qPrintable(output.fileName()));
    }

    // The weather generator pair: Gaddor estimates the climate file from a station's daily
    // weather, Hurnel generates a year of weather from it.
    void weatherGeneratorEstimatesAndGenerates()
    {
        const QString folder = suiteFile(QStringLiteral("Weather/Spectral"));
        const Finished estimate =
            run(QStringLiteral("Tools/Skyrel/Gaddor"), {}, folder, {}, "DEMV9109.WTH\n");
        QVERIFY2(estimate.ok(), qPrintable(estimate.describe()));
        const QByteArray climate = readFile(folder + "/DEMV.cli");
        QCOMPARE(climate.count("\r\n"), 815);
        const Finished generate =
            run(QStringLiteral("Tools/Skyrel/Hurnel"), {}, folder, {}, "DEMV\n1\n1\n12345\n");
        QVERIFY2(generate.ok(), qPrintable(generate.describe()));
        QVERIFY2(readFile(folder + "/DEMV.wtg").count("\r\n") > 365, qPrintable(generate.output));
    }

    // The seasonal analysis opens the summary of the model's seasonal run of the demo's
    // seasonal experiment, shows it and writes the analysis report.
    void seasonalAnalysisWritesTheReport()
    {
        const QString folder = suiteFile(QStringLiteral("Seasonal"));
        const QString failed =
            runSeries(folder, QStringLiteral("DEMO1001.SNX"), {1, 2, 3, 4}, QStringLiteral("N"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QString summary = folder + QStringLiteral("/DEMO1001.OSU");
        const QString report = folder + QStringLiteral("/Road.OSR");
        QFile::remove(report);
        const Finished f = run(QStringLiteral("Tools/Lomeda/Lomeda"), {summary},
                               suiteFile(QStringLiteral("Tools/Lomeda")),
                               "wait summaryWindow\n"
                               "click text=OK\n"
                               "file \"" +
                                   report.toLocal8Bit() +
                                   "\"\n"
                                   "waitfile \"" +
                                   report.toLocal8Bit() +
                                   "\"\n"
                                   "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(report);
        QVERIFY2(bytes.contains("SN_ANALYSIS_LOG"), bytes.left(400).constData());
        // Each of the four treatments, by its name cut to the report's column.
        QVERIFY(bytes.contains("  4  Auto-irrigated, 120   DEMO0001 MZ"));
        QVERIFY(bytes.contains("Calculated Values: Variable = "));
    }

    // The sequence analysis opens the summary of the model's sequence run of the demo's
    // rotation, shows it and writes the analysis report.
    void sequenceAnalysisWritesTheReport()
    {
        const QString folder = suiteFile(QStringLiteral("Sequence"));
        const QString failed =
            runSeries(folder, QStringLiteral("DEMO1002.SQX"), {1, 2}, QStringLiteral("Q"));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QString summary = folder + QStringLiteral("/DEMO1002.OSU");
        const QString report = folder + QStringLiteral("/Road.OSR");
        QFile::remove(report);
        const Finished f = run(QStringLiteral("Tools/Zidador/Zidador"), {summary},
                               suiteFile(QStringLiteral("Tools/Zidador")),
                               "wait summaryWindow\n"
                               "click text=OK\n"
                               "file \"" +
                                   report.toLocal8Bit() +
                                   "\"\n"
                                   "waitfile \"" +
                                   report.toLocal8Bit() +
                                   "\"\n"
                                   "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(report);
        QVERIFY2(bytes.startsWith("SQ_ANALYSIS_LOG"), bytes.left(400).constData());
        QVERIFY(bytes.contains("  2  Maize, 120 kg N     DEMO0001 MZ"));
    }

    // The shell, in both builds: maize in the crop tree, the demo experiment ticked with all
    // its treatments, Run and Run Model; the shell writes the model's batch file in the crop's
    // folder and the model writes its outputs there.
    void shellRunsTheModelOnTheTickedTreatments_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QByteArray>("cropName");
        QTest::newRow("KAVEL45") << QStringLiteral("KAVEL45") << QByteArray("Maize        ");
        QTest::newRow("second build")
            << QStringLiteral("KAVEL45-second") << QByteArray("Maize           ");
    }
    void shellRunsTheModelOnTheTickedTreatments()
    {
        QFETCH(QString, program);
        QFETCH(QByteArray, cropName);
        const QString maize = suiteFile(QStringLiteral("Maize"));
        for (const char *name : {"KAVBatch.v45", "OUTPUT.LST", "Summary.OUT"})
            QFile::remove(maize + QLatin1Char('/') + QLatin1String(name));
        const Finished f = run(program, {}, m_suite->path(),
                               "choose cropTree Maize\n"
                               "tick ExpListView DEMO2601.MZX on\n"
                               "click runButton\n"
                               "click runModelButton\n"
                               "waitfile \"" +
                                   (maize + QStringLiteral("/OUTPUT.LST")).toLocal8Bit() +
                                   "\"\n"
                                   "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QList<QByteArray> batch =
            readFile(maize + QStringLiteral("/KAVBatch.v45")).split('\n');
        QVERIFY2(batch.size() == 15, batch.join('\n').constData()); // nine header lines, four rows
        QCOMPARE(batch[0], QByteArray("$BATCH(MAIZE)\r"));
        QCOMPARE(batch[4], "! Crop         : " + cropName + "\r");
        const QByteArray experiment = (maize + QStringLiteral("/DEMO2601.MZX")).toLocal8Bit();
        QCOMPARE(batch[13],
                 experiment.leftJustified(92, ' ') + "      4      1      0      0      0\r");
        QVERIFY(QFileInfo(maize + QStringLiteral("/Summary.OUT")).size() > 0);
    }

    // The coefficient-calculator wizard writes a cultivar batch file of every demo maize
    // treatment and starts the calculator on it, which records the batch it got.
    void calculatorWizardWritesTheBatchAndStartsTheCalculator()
    {
        const QString work = suiteFile(QStringLiteral("QWWork"));
        const QString batch = work + QStringLiteral("/Demo_hybrid_500.MZC");
        QFile::remove(batch);
        QFile::remove(work + QStringLiteral("/MorvitCalls.txt"));
        const Finished f = run(QStringLiteral("Tools/Morvit/Tandor"), {},
                               suiteFile(QStringLiteral("Tools/Morvit")),
                               "always \"New directory for QWWork created\" OK\n"
                               "always \"A new backup directory was created\" OK\n"
                               "always \"Backup all exisiting\" No\n"
                               "click startButton\n"
                               "click text=OK\n" // the calculator's documentation note
                               "click goButton\n"
                               "click selectAllButton\n"
                               "click treatmentGo\n"
                               "file \"" +
                                   batch.toLocal8Bit() +
                                   "\"\n"
                                   "click runButton\n"
                                   "waitfile \"" +
                                   (work + QStringLiteral("/MorvitCalls.txt")).toLocal8Bit() +
                                   "\"\n"
                                   // Once the calculator has ended, the wizard says so.
                                   "answer \"Morvit has finished the batch file "
                                   "Demo_hybrid_500.MZC.\" OK\n"
                                   "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray written = readFile(batch);
        QVERIFY2(written.startsWith("$BATCH(CULTIVAR):MZKV0001 Demo hybrid 500\r\n"),
                 written.constData());
        QVERIFY(QTest::qWaitFor(
            [&] { return readFile(work + QStringLiteral("/MorvitCalls.txt")).contains("Rows"); },
            30000));
        const QByteArray calls = readFile(work + QStringLiteral("/MorvitCalls.txt"));
        QVERIFY2(calls.contains("Arguments : Demo_hybrid_500.MZC KAVELPRO.v45 Rovanta045.CTR\r\n"),
                 calls.constData());
        QVERIFY2(calls.contains("Rows      : 7"), calls.constData());
    }

    // The GLUE wizard writes a cultivar batch file of the demo experiment's treatments and
    // starts our GLUE script in R on it, which runs the crop model and writes the calibrated
    // cultivar.
    void glueWizardWritesTheBatchAndRunsGlue()
    {
        const QString work = suiteFile(QStringLiteral("GLUEWork"));
        const QString batch = work + QStringLiteral("/Demo_hybrid_500.MZC");
        QFile::remove(batch);
        QFile::remove(work + QStringLiteral("/GLUE.log"));
        const Finished f =
            run(QStringLiteral("Tools/GLUE/Virmel"), {}, suiteFile(QStringLiteral("Tools/GLUE")),
                "always \"configure the Glue\" OK\n"
                "always \"The Glue batch file was configured\" OK\n"
                "always \"New directory for GLUEWork created\" OK\n"
                "always \"A new backup directory was created\" OK\n"
                "always \"Backup all exisiting GLUE work files\" No\n"
                "click startButton\n"
                "click goButton\n"
                "tick treatmentTree ...DEMO2601.MZX on\n"
                "click treatmentGo\n"
                "file \"" +
                    batch.toLocal8Bit() +
                    "\"\n"
                    "click runButton\n"
                    "waitfile \"" +
                    (work + QStringLiteral("/GLwork.txt")).toLocal8Bit() +
                    "\"\n"
                    "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        QVERIFY(readFile(batch).startsWith("$BATCH(CULTIVAR):MZKV0001 Demo hybrid 500\r\n"));
        QCOMPARE(readFile(work + QStringLiteral("/GLwork.txt")),
                 QByteArray("Demo_hybrid_500.MZC\r\n"));
        // R runs the model over the batch and writes the calibrated cultivar.
        const QString log = work + QStringLiteral("/GLUE.log");
        // A failed run says so in the log at once: the road stops waiting then.
        const bool ended = QTest::qWaitFor(
            [&] {
                const QByteArray text = readFile(log);
                return text.contains("GLUE done.") || text.contains("GLUE failed");
            },
            240000);
        QVERIFY2(ended && readFile(log).contains("GLUE done."), readFile(log).constData());
        QVERIFY(QFileInfo::exists(work + QStringLiteral("/MZKV0001 Demo hybrid 500.cul")));
    }

    // The quick experiment opens the demo's maize experiment as the shell hands it over, takes
    // a soil, a new initial water and nitrogen and saves the quick experiment into its work
    // folder with the experiment list.
    void quickExperimentSavesAnEditedExperiment()
    {
        const QString work = suiteFile(QStringLiteral("Halvo"));
        const QString saved = work + QStringLiteral("/DEMO2601.MZX");
        QFile::remove(saved);
        const Finished f =
            run(QStringLiteral("Tools/Halvo/Halvo"),
                {m_suite->path() + QStringLiteral(",") + suiteFile(QStringLiteral("Maize")) +
                 QStringLiteral(",DEMO2601.MZX")},
                suiteFile(QStringLiteral("Tools/Halvo")),
                // The demo experiment has four treatments: the program says so and goes on with
                // the first treatment; the user picks another soil of SOIL.SOL, whose layers the
                // program can fill.
                "answer \"treatments in the file.\" OK\n"
                "choose soilNameBox \"Demo Ridge sandy loam\"\n"
                "type waterBox 60\n"
                "type nitrogenBox 40\n"
                "trigger saveAction\n"
                "answer \"The file will be saved with name\" OK\n"
                "always \"already exists\" Yes\n"
                "waitfile \"" +
                    saved.toLocal8Bit() +
                    "\"\n"
                    "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(saved);
        QVERIFY2(bytes.startsWith("*EXP.DETAILS: DEMO2601MZ"), bytes.left(200).constData());
        QVERIFY(bytes.contains("*INITIAL CONDITIONS"));
        // The list names the file by its name and extension in their own columns.
        const QByteArray list = readFile(work + QStringLiteral("/EXP.LST"));
        QVERIFY2(list.contains("\r\n 1 DEMO2601 MZX NITROGEN X IRRIGATION, DEMO VALLEY\r\n"),
                 list.constData());
    }

    // The quick experiment starts a new experiment from its default one: the user gives the
    // codes, the crop and its cultivar, a station and a soil, confirms the management, saves,
    // simulates, and plots the growth output in the graph program the results window starts.
    void quickExperimentRunsANewExperiment()
    {
        const QString work = suiteFile(QStringLiteral("Halvo"));
        const QString saved = work + QStringLiteral("/ABCD0901.MZX");
        const QString graphData = suiteFile(QStringLiteral("Tools/Penvik/Graph_Data.txt"));
        for (const QString &old : {saved, graphData})
            QFile::remove(old);
        const QString graphScript = m_outside.filePath(QStringLiteral("graph_of_new.txt"));
        writeFile(graphScript, "tick yVariables \"Leaf area index(LAID)\" on\n"
                               "tick runsOrTreatments \"1 ...\" on\n"
                               "click next\n"
                               "waitfile \"" +
                                   graphData.toLocal8Bit() + "\"\nquit\n");
        const Finished f =
            run(QStringLiteral("Tools/Halvo/Halvo"), {m_suite->path() + QStringLiteral(",,")},
                suiteFile(QStringLiteral("Tools/Halvo")),
                "trigger newAction\n"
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
                    saved.toLocal8Bit() +
                    "\"\n"
                    "trigger simulateAction\n"
                    "answer \"The file will be saved with name\" OK\n"
                    "answer \"already exists\" Yes\n"
                    "choose outputFileList PLANTGRO.OUT\n"
                    "drive \"" +
                    graphScript.toLocal8Bit() +
                    "\"\n"
                    "click graphButton\n"
                    "waitfile \"" +
                    graphData.toLocal8Bit() +
                    "\"\n"
                    "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(saved);
        QVERIFY2(bytes.startsWith("*EXP.DETAILS: ABCD0901MZ"), bytes.left(200).constData());
        // The initial conditions are taken on the day the simulation starts, the planting day.
        QVERIFY2(bytes.contains("\r\n 1   -99 26120 "), bytes.constData());
        QVERIFY2(bytes.contains("\r\n 1 GE              1     1     S 26120 "), bytes.constData());
        QVERIFY(readFile(work + QStringLiteral("/EXP.LST")).contains(" 1 ABCD0901 MZX "));
        // The graph program writes its data as it draws; it ends on its own script.
        QVERIFY2(QTest::qWaitFor([&] { return readFile(graphData).contains("LAID"); }, 60000),
                 readFile(graphData).left(400).constData());
    }

    // The soil builder opens a demo profile as the shell hands it over, takes a new site name,
    // saves the profile and the soil file, closes the profile and exits; only the profile's site
    // line changes.
    void soilBuilderSavesAnEditedProfile_data() { localeRows(); }
    void soilBuilderSavesAnEditedProfile()
    {
        if (!useRowLocale())
            QSKIP("no comma locale could be made");
        const QString soils = suiteFile(QStringLiteral("Soil"));
        const QString path = soils + QStringLiteral("/DE.SOL");
        // Each row edits the demo's file as installed.
        if (!m_written.count(QStringLiteral("DE.SOL as installed")))
            m_written[QStringLiteral("DE.SOL as installed")] = readFile(path);
        writeFile(path, m_written[QStringLiteral("DE.SOL as installed")]);
        const QList<QByteArray> before = readFile(path).split('\n');
        const Finished f =
            run(QStringLiteral("Tools/Druma/Druma"),
                {m_suite->path() + QLatin1Char(',') + soils + QStringLiteral(",DE.SOL,DEMO260001")},
                suiteFile(QStringLiteral("Tools/Druma")),
                "type siteName \"Road Valley\"\n"
                "trigger profileSaveAction\n"
                "trigger fileSaveAction\n"
                "trigger profileCloseAction\n"
                "answer \"You are about to close the profile.\" Yes\n"
                "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QList<QByteArray> after = readFile(path).split('\n');
        QCOMPARE(after.size(), before.size());
        QStringList changed;
        for (qsizetype i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                changed << QString::fromLatin1(after[i]);
        QCOMPARE(changed,
                 QStringList{QStringLiteral(
                     " Road Valley Demoland         40.5   -4.25 Fine-silty, mixed, mesic\r")});
    }

    // The weather manager imports a station's daily weather files under the code the user
    // gives: the station's table is filled, its parameter file is written in the weather folder
    // and its climate file in the climate folder.
    void weatherManagerImportsAStation_data() { localeRows(); }
    void weatherManagerImportsAStation()
    {
        if (!useRowLocale())
            QSKIP("no comma locale could be made");
        const QString weather = suiteFile(QStringLiteral("Weather"));
        const QString climateFile = weather + QStringLiteral("/Climate/RIDG.CLI");
        for (const char *name : {"RIDG.PRM", "RIDG.prm"})
            QFile::remove(weather + QLatin1Char('/') + QLatin1String(name));
        QFile::remove(climateFile);
        const Finished f = run(QStringLiteral("Tools/Skyrel/Skyrel"), {},
                               suiteFile(QStringLiteral("Tools/Skyrel")),
                               "menu File \"Import ..\" \"KAVEL v.3 weather files\"\n"
                               "type searchFolder \"" +
                                   weather.toLocal8Bit() +
                                   "\"\n"
                                   "type searchMask DEMV9*.wth\n"
                                   "click scanFolder\n"
                                   "tick weatherStations \"DEMV (Demo Ridge)\" on\n"
                                   "click importStations\n"
                                   "wait stationsToImport\n"
                                   "click text=OK\n"
                                   "file \"" +
                                   (weather + QStringLiteral("/RIDG.prm")).toLocal8Bit() +
                                   "\"\n"
                                   "always \"You must input a station name\" OK\n"
                                   "waitfile \"" +
                                   climateFile.toLocal8Bit() +
                                   "\"\n"
                                   "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray parameters = readFile(weather + QStringLiteral("/RIDG.PRM"));
        QVERIFY2(parameters.startsWith("$CLIMATE: RIDG"), parameters.left(200).constData());
        const QByteArray climate = readFile(climateFile);
        QVERIFY2(climate.startsWith("*CLIMATE : Demo Ridge"), climate.left(200).constData());
        sameInEveryLocale(weather + QStringLiteral("/RIDG.PRM"), "Created on day ");
        sameInEveryLocale(climateFile);
    }

    // The graph program, started as the shell's Plot starts it on the model's growth output:
    // a variable and a run chosen, Next draws the chart from the data it writes.
    void graphProgramPlotsTheGrowthOutput_data() { localeRows(); }
    void graphProgramPlotsTheGrowthOutput()
    {
        if (!useRowLocale())
            QSKIP("no comma locale could be made");
        const QString maize = suiteFile(QStringLiteral("Maize"));
        writeDemoBatch();
        const Finished model =
            run(QStringLiteral("Rovanta045"),
                {QStringLiteral("MZKAV045"), QStringLiteral("B"), QStringLiteral("KAVBatch.v45")},
                maize, {}, {}, 120);
        QVERIFY2(model.ok(), qPrintable(model.describe()));
        const QString data = suiteFile(QStringLiteral("Tools/Penvik/Graph_Data.txt"));
        QFile::remove(data);
        const Finished f =
            run(QStringLiteral("Tools/Penvik/Penvik"),
                {m_suite->path() + QLatin1Char(',') + maize + QStringLiteral(",PlantGro.OUT")},
                suiteFile(QStringLiteral("Tools/Penvik")),
                "tick yVariables \"Leaf area index(LAID)\" on\n"
                "tick runsOrTreatments \"1 ...\" on\n"
                "click next\n"
                "waitfile \"" +
                    data.toLocal8Bit() +
                    "\"\n"
                    "quit\n");
        QVERIFY2(f.ok(), qPrintable(f.describe()));
        const QByteArray bytes = readFile(data);
        QVERIFY2(bytes.contains("LAID"), bytes.left(400).constData());
        sameInEveryLocale(data);
    }
};

KAVEL_QTEST_MAIN(ProgramRoads)
#include "program_roads_uitest.moc"
