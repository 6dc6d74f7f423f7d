// The installed programs on their main roads: the suite is installed once into a temporary
// suite folder made from the demo, and each test starts an installed program there as a user
// would, with the road driver playing the user's clicks in its windows, then checks the files
// the program wrote.
#include "platform/testsupport/ftp_server.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace
{

struct Finished {
    bool ended = false;
    int exitCode = -1;
    QString output; // standard output and error, for the failure message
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

    QString suiteFile(const QString &relative) const { return m_suite->file(relative); }

    // Starts an installed program in `folder` and waits for it to end. With a script, the road
    // driver plays it in the program's windows.
    Finished run(const QString &program, const QStringList &arguments, const QString &folder,
                 const QByteArray &script = QByteArray(), const QByteArray &input = QByteArray())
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
        if (!script.isEmpty()) {
            const QString path = m_outside.filePath(QStringLiteral("road%1.txt").arg(++m_scripts));
            writeFile(path, script);
            env.insert(QStringLiteral("KAVEL_ROAD_SCRIPT"), path);
            env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KAVEL_ROAD_DRIVER));
            // The driver is loaded ahead of the sanitizer runtime of a sanitized build.
            QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
            asan += QStringLiteral("%1verify_asan_link_order=0").arg(asan.isEmpty() ? "" : ":");
            env.insert(QStringLiteral("ASAN_OPTIONS"), asan);
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(suiteFile(program), arguments);
        Finished f;
        if (!process.waitForStarted(30000)) {
            f.output = process.errorString();
            return f;
        }
        if (!input.isEmpty())
            process.write(input);
        process.closeWriteChannel();
        f.ended = process.waitForFinished(540000);
        if (!f.ended)
            process.kill(), process.waitForFinished(5000);
        f.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        f.output = QString::fromLocal8Bit(process.readAll());
        return f;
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
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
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
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        QCOMPARE(readFile(installed), page);
        QCOMPARE(readFile(suiteFile(QStringLiteral("Backup/Castiv.html"))), before);
        QCOMPARE(readFile(suiteFile(QStringLiteral("KAVEL.inf"))), updateList(sha256(page)));
        QVERIFY(readFile(suiteFile(QStringLiteral("Updates/Update.bat"))).contains("Castiv.html"));
    }

    // A file whose bytes differ from the list's checksum is refused, deleted and not installed.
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
                               "answer \"The download of Castiv.html was refused and deleted: "
                               "its SHA-256 differs\" OK\n"
                               "quit\n");
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        QCOMPARE(readFile(installed), before);
        QVERIFY(!QFile::exists(suiteFile(QStringLiteral("Updates/Castiv.html"))));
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
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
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
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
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
                               "quit\n");
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        const QByteArray bytes = readFile(predicted);
        QVERIFY2(bytes.startsWith("*WEATHER DATA : Demo Valley\r\n"), bytes.left(200).constData());
        QVERIFY(bytes.contains("\r\n@DATE  SRAD  TMAX  TMIN  RAIN\r\n"));
    }

    // The observed-data editor opens the demo's summary observations, takes an edited yield and
    // saves the file.
    void observedDataEditorSavesAnEditedValue()
    {
        const QString path = suiteFile(QStringLiteral("Maize/DEMO2601.MZA"));
        const Finished f = run(QStringLiteral("Tools/Fentro/Fentro"), {path},
                               suiteFile(QStringLiteral("Tools/Fentro")),
                               "cell grid1 0 3 3200\n"
                               "trigger saveAction\n"
                               "answer \"Overwrite file\" Yes\n"
                               "quit\n");
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        const QByteArray bytes = readFile(path);
        QVERIFY2(bytes.contains("     1 26197 26243  3200  7900   2.4   .40\r\n"),
                 bytes.constData());
        QVERIFY(bytes.contains("     2 26196 26242  5050 11800   3.4   .43\r\n"));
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
                               "input KTZ123\n"
                               "input \"My estimate\"\n"
                               "quit\n");
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        QVERIFY(readFile(cultivars).contains("\r\nKTZ123 My estimate          . IB0001 "));
    }

    // The crop-model stand-in runs the batch file the shell writes in the crop's folder and
    // writes the outputs beside it.
    void cropModelRunsTheDemoBatch()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        QByteArray batch = "$BATCH(MAIZE)\r\n!\r\n! Directory    : " + maize.toLocal8Bit() +
                           "\r\n! Command Line : Rovanta045 MZKAV045 B KAVBatch.v45\r\n"
                           "! Crop         : Maize\r\n! Experiment   : " +
                           (maize + "/DEMO2601.MZX").toLocal8Bit() +
                           "\r\n! ExpNo        : \r\n! Debug        : \r\n!\r\n@FILEX" +
                           QByteArray(88, ' ') + "TRTNO     RP     SQ     OP     CO\r\n";
        for (int treatment : {1, 2}) {
            batch += (maize + "/DEMO2601.MZX").toLocal8Bit().leftJustified(92, ' ');
            for (int v : {treatment, 1, 0, 1, 0})
                batch += QByteArray::number(v).rightJustified(7, ' ');
            batch += "\r\n";
        }
        writeFile(maize + "/KAVBatch.v45", batch);
        const Finished f =
            run(QStringLiteral("Rovanta045"),
                {QStringLiteral("MZKAV045"), QStringLiteral("B"), QStringLiteral("KAVBatch.v45")},
                maize);
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        for (const char *name : {"Summary.OUT", "PlantGro.OUT", "Overview.OUT"})
            QVERIFY2(QFileInfo(maize + QLatin1Char('/') + QLatin1String(name)).size() > 0, name);
    }

    // The debug console runs the crop model on the batch file the shell would pass it and
    // shows the model's lines; the model writes its outputs.
    void debugConsoleRunsTheCropModel()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        QVERIFY(QFile::exists(maize + QStringLiteral("/KAVBatch.v45")));
        QVERIFY(QFile::remove(maize + QStringLiteral("/Summary.OUT")));
        const Finished f = run(QStringLiteral("Munteo"),
                               {suiteFile(QStringLiteral("Rovanta045")), QStringLiteral("MZKAV045"),
                                QStringLiteral("B"), QStringLiteral("KAVBatch.v45")},
                               maize,
                               "click text=Run\n"
                               "see class=QListWidget \"file(s) written\"\n"
                               "quit\n");
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
        QVERIFY(QFileInfo(maize + QStringLiteral("/Summary.OUT")).size() > 0);
    }

    // The coefficient calculator's stand-in records how it was started and what batch it got.
    void coefficientCalculatorRecordsItsStart()
    {
        const QString maize = suiteFile(QStringLiteral("Maize"));
        QFile::remove(maize + QStringLiteral("/MorvitCalls.txt"));
        const Finished f = run(QStringLiteral("Tools/Morvit/Morvit"),
                               {QStringLiteral("KAVBatch.v45"), QStringLiteral("MZKAV045")}, maize);
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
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
        QVERIFY2(f.ended && f.exitCode == 0, qPrintable(f.output));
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
        QVERIFY2(estimate.ended && estimate.exitCode == 0, qPrintable(estimate.output));
        const QByteArray climate = readFile(folder + "/DEMV.cli");
        QCOMPARE(climate.count("\r\n"), 815);
        const Finished generate =
            run(QStringLiteral("Tools/Skyrel/Hurnel"), {}, folder, {}, "DEMV\n1\n1\n12345\n");
        QVERIFY2(generate.ended && generate.exitCode == 0, qPrintable(generate.output));
        QVERIFY2(readFile(folder + "/DEMV.wtg").count("\r\n") > 365, qPrintable(generate.output));
    }
};

KAVEL_QTEST_MAIN(ProgramRoads)
#include "program_roads_uitest.moc"
