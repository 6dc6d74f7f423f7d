// The weather manager's imports driven through its main window on a copy of the demo suite:
// the scanned folder, the import dialogs, the station-name question, a repeated date, the
// viewer during the import list, and the overwrite question.
#include "platform/db/database.h"
#include "platform/testsupport/own_x_server.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/choosers.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/text_viewer.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/tests/ui/main_window_fixture.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace skyrel;

class MainWindowImportTest : public QObject, protected wmuitest::MainWindowFixture
{
    Q_OBJECT
private slots:
    void importReadsTheScannedFolderAndKeepsClimateSections();
    void importDialogFolderMaskTicksAndStationName();
    void repeatedDateOpensTheFileInTheTextEditor();
    void repeatedDateNamesTheLineInTheEditorsCaptionAndPressesFind();
    void stationNameQuestionProposesTheNodeCode();
    void viewerWorksWhileTheImportListRuns();
    void overwriteQuestionFollowsThePreference();
};

// Files are read from the folder the dialog scanned, not the weather folder; every imported
// station is estimated; the climate file's sections the manager does not own stay byte for
// byte, and the sunflower model's generated-weather demo runs on the rewritten climate file.
void MainWindowImportTest::importReadsTheScannedFolderAndKeepsClimateSections()
{
    testsupport::TempSuite suite{"DATA.CDE",
                                 "DETAIL.CDE",
                                 "GRSTAGE.CDE",
                                 "Genotype/SUKAV045.SPE",
                                 "KAVELPRO.v45",
                                 "MIRTA.html",
                                 "Rovanta045.CTR",
                                 "Simulation.cde",
                                 "Sunflower/DEMO2601.SUA",
                                 "Sunflower/KELMARQ1.INP",
                                 "Sunflower/KELMARQ2.INP",
                                 "Tools/",
                                 "WEATHER.VAR",
                                 "Weather/Climate/DEMO.CLI",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH"};
    const QString cliPath = suite.file("Weather/Climate/DEMO.CLI");
    QFile cli(cliPath);
    QVERIFY(cli.open(QIODevice::ReadOnly));
    QByteArray climate = cli.readAll();
    cli.close();
    const QByteArray history = "*SITE HISTORY\r\n! moved 200 m north in 1998\r\n\r\n";
    const QByteArray tail = "*CO2 SCENARIO\n@ YEAR  PPM\n  2030  450";
    const int monthly = climate.indexOf("*MONTHLY AVERAGES");
    QVERIFY(monthly > 0);
    climate.insert(monthly, history);
    climate.append(tail);
    QVERIFY(cli.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cli.write(climate);
    cli.close();
    QDir().mkpath(suite.file("Incoming"));
    QVERIFY(QFile::copy(suite.file("Weather/DEMV9101.WTH"), suite.file("Incoming/XTRA9101.WTH")));

    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    MessageAnswerer answers;
    window.state().ImportDir = suite.file("Incoming");
    wmuitest::answerImportDialogs([](ImportFilesDialog *d) {
        QCOMPARE(texts(d->list(), 0), QStringList{"XTRA (Demo Ridge)"});
    });
    window.importWeatherFiles();
    QCOMPARE(window.station().Code, QStringLiteral("XTRA"));
    QCOMPARE(rows(window.database(), "XTRA"), 365);
    const QString prmFolder = window.state().DatabaseDir;
    auto estimated = [&](const QString &code) {
        QFile prm(QDir(prmFolder).filePath(code + ".PRM"));
        return prm.open(QIODevice::ReadOnly) && prm.readAll().contains("*HIGH-FREQUENCY");
    };
    QVERIFY(estimated("XTRA"));

    // The demo's weather: both stations imported and estimated, DEMO's climate file rewritten
    // with its own sections and the others kept.
    window.state().ImportDir = window.state().WeatherDir;
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(estimated("DEMO"));
    QVERIFY(estimated("DEMV"));
    QVERIFY(cli.open(QIODevice::ReadOnly));
    const QByteArray after = cli.readAll();
    cli.close();
    QVERIFY2(after.contains("\r\n" + history), after.constData());
    QVERIFY(after.endsWith("\r\n" + tail));
    QCOMPARE(after.count("*WGEN PARAMETERS"), 1);
    QCOMPARE(after.count("*MONTHLY AVERAGES"), 1);
    QVERIFY(after.contains("*FLAGGED DATA COUNT"));

    // The installed model runs the demo's two-part sequence, the second part on weather it
    // generates from the climate file.
    for (const char *input : {"KELMARQ1.INP", "KELMARQ2.INP"}) {
        QProcess model;
        model.setWorkingDirectory(suite.file("Sunflower"));
        model.start(QStringLiteral(KELMAR_PROGRAM), {input, "I", "Q", "1"});
        model.closeWriteChannel(); // the console pauses end at the end of input
        QVERIFY(model.waitForFinished(60000));
        QVERIFY2(model.exitCode() == 0, model.readAllStandardOutput().constData());
    }
}

// The "Station to Import" window: folder box and browse, mask, per-file ticks that enable OK
// and View, the default search folder; "Import Station" asks each station's code.
void MainWindowImportTest::importDialogFolderMaskTicksAndStationName()
{
    testsupport::TempSuite suite{"DATA.CDE",
                                 "DETAIL.CDE",
                                 "GRSTAGE.CDE",
                                 "KAVELPRO.v45",
                                 "MIRTA.html",
                                 "Rovanta045.CTR",
                                 "Simulation.cde",
                                 "Tools/Skyrel/",
                                 "WEATHER.VAR",
                                 "Weather/Climate/",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH",
                                 "Weather/History/DEMO1601.WTH"};
    skyrel::ProgramState state = skyrel::ProgramState::forSuite(suite.path());
    {
        toolcommon::DesktopRecorder desktop;
        ImportFilesDialog d(state, state.WeatherDir, weather::ImportFileKind::Kavel4, desktop);
        toolcommon::Choosers choosers;
        choosers.folder = [&](QWidget *, const QString &, const QString &) {
            return suite.file("Weather/History");
        };
        d.setChoosers(choosers);
        d.findChild<QPushButton *>("browseFolder")->click();
        QCOMPARE(QDir::fromNativeSeparators(d.folderBox()->text()), suite.file("Weather/History"));
        // The scan runs behind the progress window that says what it does.
        QStringList progressCaptions;
        toolcommon::ProgressDialog::setCreationObserver(
            [&](toolcommon::ProgressDialog *p) { progressCaptions << p->labelText(); });
        d.scanButton()->click();
        toolcommon::ProgressDialog::setCreationObserver(nullptr);
        QCOMPARE(progressCaptions, QStringList{"Searching for valid weather files"});
        QCOMPARE(texts(d.list(), 0), QStringList{"DEMO (Demo Valley)"});
        QCOMPARE(state.OldWeatherDir, suite.file("Weather/History"));

        d.setFolder(state.WeatherDir);
        d.maskBox()->setText("DEMV9*.wth");
        d.scanButton()->click();
        QCOMPARE(texts(d.list(), 0), QStringList{"DEMV (Demo Ridge)"});
        QTreeWidgetItem *ridge = d.list()->topLevelItem(0);
        QCOMPARE(ridge->childCount(), 9); // DEMV0001 does not match the mask
        QVERIFY(!d.okButton()->isEnabled());
        QVERIFY(!d.viewButton()->isEnabled());
        ridge->child(0)->setCheckState(0, Qt::Checked);
        ridge->child(3)->setCheckState(0, Qt::Checked);
        QCOMPARE(ridge->checkState(0), Qt::PartiallyChecked);
        QVERIFY(d.okButton()->isEnabled());
        const std::vector<weather::WeatherStation> chosen = d.chosen();
        QCOMPARE(chosen.size(), size_t(1));
        QCOMPARE(chosen[0].files,
                 (QStringList{ridge->child(0)->text(0), ridge->child(3)->text(0)}));
        QString viewed;
        connect(&d, &ImportFilesDialog::viewRequested, [&](const QString &f) { viewed = f; });
        d.list()->setCurrentItem(ridge->child(3));
        d.viewButton()->click();
        QCOMPARE(viewed, QDir(state.WeatherDir).filePath(ridge->child(3)->text(0)));
        d.setFolder(suite.file("Weather/History"));
        d.reject(); // "Save directory as default search directory" is ticked
        QCOMPARE(state.ImportDir, suite.file("Weather/History"));
    }
    {
        weather::WeatherStation ridge{"DEMV", "DEMV (Demo Ridge)", {"DEMV9101.WTH"}};
        weather::WeatherStation valley{"DEMO", "DEMO (Demo Valley)", {"DEMO2601.WTH"}};
        QStringList asked;
        ImportStationDialog s({ridge, valley}, [&](const QString &proposed) {
            asked << proposed;
            return proposed == "DEMV" ? QStringLiteral("RIDG") : QString();
        });
        // Each station is imported while the window is open, its caption naming the station.
        QStringList captions;
        s.importStation = [&](const ImportStationDialog::Choice &c) {
            captions << s.windowTitle() + QLatin1Char('|') + c.code;
        };
        QVERIFY(s.promptForName()->isChecked());
        QCOMPARE(s.stations()->count(), 2);
        s.accept();
        QCOMPARE(asked, (QStringList{"DEMV", "DEMO"}));
        QCOMPARE(s.choices().size(), size_t(1)); // the cancelled question leaves DEMO out
        QCOMPARE(s.choices()[0].code, QStringLiteral("RIDG"));
        QCOMPARE(captions, QStringList{"Importing RIDG|RIDG"});
        s.promptForName()->setChecked(false);
        s.stations()->item(0)->setCheckState(Qt::Unchecked);
        s.accept();
        QCOMPARE(s.choices().size(), size_t(1));
        QCOMPARE(s.choices()[0].code, QStringLiteral("DEMO"));
    }
    // Through the main window: two of DEMV's files imported under the name the user gives.
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    MessageAnswerer answers;
    window.state().ImportDir = window.state().WeatherDir;
    desktop.answers = {QDir(window.state().DatabaseDir).filePath("ridg.prm")};
    wmuitest::whenModal<ImportFilesDialog>([](ImportFilesDialog *d) {
        QTreeWidgetItem *ridge = itemNamed(d->list(), 0, "DEMV (Demo Ridge)");
        ridge->child(1)->setCheckState(0, Qt::Checked);
        ridge->child(2)->setCheckState(0, Qt::Checked);
        wmuitest::whenModal<ImportStationDialog>([](ImportStationDialog *s) { s->accept(); });
        d->okButton()->click();
    });
    window.importWeatherFiles();
    QCOMPARE(int(desktop.questions.size()), 1);
    QVERIFY(desktop.questions[0].title.startsWith("Save Climate Station as"));
    QCOMPARE(window.station().Code, QStringLiteral("RIDG"));
    QCOMPARE(rows(window.database(), "RIDG"), 365 + 366); // 1991 and 1992
    QVERIFY(!platform::db::tableExists(window.database(), "DEMV"));
}

namespace
{

// A station file whose third data line repeats the first one's date; empty when not written.
QString writeRepeatedDateFile(const testsupport::TempSuite &suite)
{
    const QString path = suite.file("Weather/Repeated/DUPL9101.WTH");
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("*WEATHER DATA : Twice\r\n\r\n"
            "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
            "  DUPL   41.800   -2.600   780  12.6  19.6   2.0   2.0\r\n"
            "@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
            "91001   8.3  -3.9  -7.3   0.0\r\n"
            "91002   7.0   1.6  -6.3   0.0\r\n"
            "91001   4.2   2.2  -6.9   0.0\r\n");
    return path;
}

} // namespace

// A station file with a date twice is not imported: the message names both lines and the file
// opens in the text editor for mending.
void MainWindowImportTest::repeatedDateOpensTheFileInTheTextEditor()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/"};
    const QString path = writeRepeatedDateFile(suite);
    QVERIFY(!path.isEmpty());
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    MessageAnswerer answers;
    window.importStationFiles({"DUPL", "DUPL (Twice)", {"DUPL9101.WTH"}}, "DUPL",
                              QFileInfo(path).path(), weather::ImportFileKind::Kavel4);
    const QString said = answers.texts.join('|');
    QVERIFY2(said.contains("Date problem on day 91001   4.2   2.2  -6.9   0.0. A duplicate date "
                           "entry exists.") &&
                 said.contains("Line 8 and line 6 are the same. Please correct."),
             qPrintable(said));
    toolcommon::TextViewer *viewer = window.findChild<toolcommon::TextViewer *>();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(QFileInfo(viewer->path()).fileName(), QStringLiteral("DUPL9101.WTH"));
    delete viewer;
}

// On an X11 display the configured editor's window (a stand-in of ours, on an X server of the
// test's own) gets the caption "Error in line " and the line, and its Find key is pressed.
void MainWindowImportTest::repeatedDateNamesTheLineInTheEditorsCaptionAndPressesFind()
{
    if (testsupport::OwnXServer::program().isEmpty())
        QSKIP("Xvfb is not installed (scripts/install-deps installs it).");
    testsupport::OwnXServer server;
    QString why;
    QVERIFY2(server.start(&why), qPrintable(why));
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/"};
    const QString path = writeRepeatedDateFile(suite);
    QVERIFY(!path.isEmpty());
    const QString log = suite.file("editor.log");
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.state().TextEditor =
        QStringLiteral("\"%1\" --log \"%2\"").arg(QStringLiteral(STAND_IN_WINDOW), log);
    // The editor starts on the test's display, and the manager looks for its window there.
    const testsupport::DisplayFor display(server.display());
    MessageAnswerer answers;
    window.importStationFiles({"DUPL", "DUPL (Twice)", {"DUPL9101.WTH"}}, "DUPL",
                              QFileInfo(path).path(), weather::ImportFileKind::Kavel4);
    QTRY_VERIFY_WITH_TIMEOUT(testsupport::standInWindowLog(log).contains("key 0xffc0"), 60000);
    QVERIFY(answers.texts.join('|').contains("Line 8 and line 6 are the same. Please correct."));
    const QStringList lines = testsupport::standInWindowLog(log);
    QVERIFY2(lines.contains("name Error in line 91001   4.2   2.2  -6.9   0.0"),
             qPrintable(lines.join('|')));
    // The editor showed the file, not the suite's viewer.
    QVERIFY(!window.findChild<toolcommon::TextViewer *>());
}

// With "Prompt for Station Name" on, the real save question opens on the station node's code,
// in the station folder.
void MainWindowImportTest::stationNameQuestionProposesTheNodeCode()
{
    testsupport::TempSuite suite{"DATA.CDE",
                                 "DETAIL.CDE",
                                 "GRSTAGE.CDE",
                                 "KAVELPRO.v45",
                                 "MIRTA.html",
                                 "Rovanta045.CTR",
                                 "Simulation.cde",
                                 "Tools/",
                                 "WEATHER.VAR",
                                 "Weather/DEMO1010.WTH",
                                 "Weather/DEMO2601.WTH",
                                 "Weather/DEMO2701.WTH",
                                 "Weather/DEMV0001.WTH",
                                 "Weather/DEMV9101.WTH",
                                 "Weather/DEMV9201.WTH",
                                 "Weather/DEMV9301.WTH",
                                 "Weather/DEMV9401.WTH",
                                 "Weather/DEMV9501.WTH",
                                 "Weather/DEMV9601.WTH",
                                 "Weather/DEMV9701.WTH",
                                 "Weather/DEMV9801.WTH",
                                 "Weather/DEMV9901.WTH"};
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.resize(1366, 768);
    MessageAnswerer answers;
    window.state().ImportDir = window.state().WeatherDir;
    QString proposed, folder, caption;
    wmuitest::whenModal<ImportFilesDialog>([&](ImportFilesDialog *d) {
        itemNamed(d->list(), 0, "DEMV (Demo Ridge)")->child(0)->setCheckState(0, Qt::Checked);
        wmuitest::whenModal<ImportStationDialog>([&](ImportStationDialog *s) {
            QVERIFY(s->promptForName()->isChecked());
            wmuitest::whenModal<QFileDialog>([&](QFileDialog *f) {
                caption = f->windowTitle();
                if (auto *name = f->findChild<QLineEdit *>("fileNameEdit"))
                    proposed = name->text();
                folder = f->directory().absolutePath();
                screenshot(f, "skyrel-station-name-question");
                f->reject();
            });
            s->accept();
        });
        d->okButton()->click();
    });
    window.importWeatherFiles();
    QCOMPARE(caption, QStringLiteral("Save Climate Station as (Input a 4-character acronym)"));
    QCOMPARE(proposed, QStringLiteral("DEMV"));
    QCOMPARE(folder, QDir(window.state().DatabaseDir).absolutePath());
    // The cancelled question imports nothing.
    QVERIFY(!platform::db::tableExists(window.database(), "DEMV"));
}

// "View" in the modal "Station to Import": the viewer takes the keyboard while the list runs
// (Esc, through the window system, closes it), and stays open after the list closes.
void MainWindowImportTest::viewerWorksWhileTheImportListRuns()
{
    testsupport::TempSuite suite{
        "DATA.CDE",    "DETAIL.CDE",           "GRSTAGE.CDE",         "KAVELPRO.v45",
        "MIRTA.html",  "Rovanta045.CTR",       "Simulation.cde",      "Tools/",
        "WEATHER.VAR", "Weather/DEMO1010.WTH", "Weather/DEMV0001.WTH"};
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    window.state().ImportDir = window.state().WeatherDir;
    window.state().TextEditor.clear();
    window.show();
    bool closedByKey = false;
    QPointer<toolcommon::TextViewer> kept;
    wmuitest::whenModal<ImportFilesDialog>([&](ImportFilesDialog *d) {
        QTreeWidgetItem *file = itemNamed(d->list(), 0, "DEMV (Demo Ridge)")->child(0);
        file->setCheckState(0, Qt::Checked);
        d->list()->setCurrentItem(file);
        const auto view = [&] {
            d->viewButton()->click();
            toolcommon::TextViewer *viewer = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *v = qobject_cast<toolcommon::TextViewer *>(w); v && v->isVisible())
                    viewer = v;
            return viewer;
        };
        QPointer<toolcommon::TextViewer> viewer = view();
        QVERIFY(viewer);
        QVERIFY(QTest::qWaitForWindowExposed(viewer));
        QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
        // Closed once the key has been handled, however busy the machine: waited for up to a
        // deadline, not looked at after one pass of the event loop; the dialog is closed below
        // either way, so a failure does not leave the test waiting on it.
        closedByKey = QTest::qWaitFor([&] { return !viewer || !viewer->isVisible(); }, 5000);
        if (viewer)
            viewer->close();
        kept = view();
        d->reject();
    });
    window.importWeatherFiles();
    QVERIFY(closedByKey);
    QVERIFY(kept && kept->isVisible());
    QCOMPARE(kept->parentWidget(), &window);
    delete kept;
}

// "Prompt on overwrite of DB" decides whether the import and the generation ask before they
// make an existing station table anew; No keeps the table as it was and says the import was not
// done. A table not yet there is made without a question.
void MainWindowImportTest::overwriteQuestionFollowsThePreference()
{
    testsupport::TempSuite suite{
        "DATA.CDE",    "DETAIL.CDE",       "GRSTAGE.CDE",         "KAVELPRO.v45",
        "MIRTA.html",  "Rovanta045.CTR",   "Simulation.cde",      "Tools/",
        "WEATHER.VAR", "Weather/Climate/", "Weather/DEMV9101.WTH"};
    QVERIFY(QDir().mkpath(suite.file("Incoming")));
    QVERIFY(QFile::copy(suite.file("Weather/DEMV9101.WTH"), suite.file("Incoming/XTRA9101.WTH")));
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.state().ImportDir = suite.file("Incoming");
    QStringList asked, told;
    bool overwrite = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box->text().startsWith("Overwrite existing table")) {
            asked << box->text();
            box->done(overwrite ? QMessageBox::Yes : QMessageBox::No);
        } else if (box->text().startsWith("These variables cannot be generated")) {
            box->done(QMessageBox::Yes); // one year of demo data has no radiation parameters
        } else {
            told << box->text();
            box->done(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::No
                                                                        : QMessageBox::Ok);
        }
    });
    answerer.start(10);
    struct Case {
        const char *name;
        bool prompt, answer;
        QStringList asked;
        int rows; // of XTRA afterwards: 365 imported, 0 when a refused first import left none
    } const cases[] = {
        {"on, first import: no table yet, nothing asked", true, false, {}, 365},
        {"on, No: the table stays", true, false, {"Overwrite existing table XTRA?"}, 365},
        {"on, Yes: imported again", true, true, {"Overwrite existing table XTRA?"}, 365},
        {"off: imported again, nothing asked", false, false, {}, 365},
    };
    QSqlDatabase db = window.database();
    for (const Case &c : cases) {
        window.state().OptionFlags[skyrel::OverwritePrompt] = c.prompt;
        overwrite = c.answer;
        asked.clear();
        told.clear();
        // A row the import would replace shows whether the table was made anew.
        QSqlQuery mark(db);
        if (platform::db::tableExists(db, "XTRA"))
            QVERIFY(mark.exec("UPDATE XTRA SET RAIN = 123.4 WHERE rowid = 1"));
        mark.finish();
        wmuitest::answerImportDialogs();
        window.importWeatherFiles();
        QVERIFY2(asked == c.asked,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), asked.join('|'))));
        QCOMPARE(rows(db, "XTRA"), c.rows);
        QSqlQuery q(db);
        QVERIFY(q.exec("SELECT count(*) FROM XTRA WHERE RAIN = 123.4") && q.next());
        const bool kept = !c.asked.isEmpty() && !c.answer;
        QVERIFY2(q.value(0).toInt() == (kept ? 1 : 0), c.name);
        const QString said = told.join('|');
        QVERIFY2(said.contains("The import was not done: the table XTRA was kept as it was.") ==
                         kept &&
                     !said.contains("Unable to create database table"),
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), said)));
    }

    // The generation asks before it runs over a table it would replace, and a No keeps it;
    // the first run has no table to lose and asks nothing.
    window.state().OptionFlags[skyrel::OverwritePrompt] = true;
    overwrite = false;
    asked.clear();
    told.clear();
    const auto standard = [](GenerateDialog *d) {
        d->setChoice(0);
        d->accept();
    };
    onNextModal<GenerateDialog>(standard);
    window.generate(false);
    QCOMPARE(asked, QStringList{});
    const int generated = rows(db, "XTRA_GEN");
    QVERIFY2(generated > 0, qPrintable(told.join('|')));
    QSqlQuery mark(db);
    QVERIFY(mark.exec("DELETE FROM XTRA_GEN WHERE rowid = 1"));
    mark.finish();
    onNextModal<GenerateDialog>(standard);
    window.generate(false);
    QCOMPARE(asked, QStringList{"Overwrite existing table XTRA_GEN?"});
    QCOMPARE(rows(db, "XTRA_GEN"), generated - 1);
}

KAVEL_QTEST_MAIN(MainWindowImportTest)
#include "main_window_import_uitest.moc"
