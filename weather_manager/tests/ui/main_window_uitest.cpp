// The weather manager driven through its main window on a copy of the demo suite: import,
// estimate, generate, monthly file, cancel, and the generate dialog's rules.
#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/in_order.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/choosers.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/progress_dialog.h"
#include "tool_common/ui/text_viewer.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/export_dialog.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/table_page.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace skyrel;

namespace
{
// Runs f on the next modal window that opens (a dialog the command shows and waits on).
template <class Dialog> void onNextModal(std::function<void(Dialog *)> f)
{
    testsupport::answerNextShown<Dialog>(std::move(f));
}

// Answers every message box that opens with its default button, recording its text.
struct MessageAnswerer {
    QStringList texts;
    QTimer timer;
    MessageAnswerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                // Yes to every question but the export offered before a station is replaced.
                const bool question = box->standardButtons().testFlag(QMessageBox::Yes);
                box->done(!question                                        ? QMessageBox::Ok
                          : box->text().startsWith("Export weather files") ? QMessageBox::No
                                                                           : QMessageBox::Yes);
            }
        });
        timer.start(10);
    }
};

int rows(const QSqlDatabase &db, const QString &table)
{
    return platform::db::tableExists(db, table) ? platform::db::rowCount(db, table) : -1;
}

// The rows of a station's table from the first to the last year given: other demo years of the
// station may lie around them.
int rowsInYears(const QSqlDatabase &db, const QString &table, int firstYear, int lastYear)
{
    QSqlQuery q(db);
    q.prepare("SELECT count(*) FROM " + table + " WHERE Date BETWEEN ? AND ?");
    q.addBindValue(weather::YMDToDate(firstYear, 1, 1));
    q.addBindValue(weather::YMDToDate(lastYear, 12, 31));
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

QStringList texts(const QTreeWidget *list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// With KAVEL_SCREENSHOTS naming a folder, a window is saved there to look at.
void screenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS");
    if (!folder.isEmpty())
        window->grab().save(folder + "/" + name + ".png");
}

QTreeWidgetItem *itemNamed(const QTreeWidget *list, int column, const QString &text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(column) == text)
            return list->topLevelItem(i);
    return nullptr;
}
} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT
private slots:
    void importEstimateGenerateAndMonthFile();
    void cancelLeavesTheTableAsItWas();
    void generateDialogRules();
    void blankStationAndSettings();
    void importReadsTheScannedFolderAndKeepsClimateSections();
    void importDialogFolderMaskTicksAndStationName();
    void stationPagesCaptionsPromptDatesAndAngles();
    void repeatedDateOpensTheFileInTheTextEditor();
    void stationNameQuestionProposesTheNodeCode();
    void viewerWorksWhileTheImportListRuns();
    void missingTablePagesSayWhyOrOfferToGenerate();
    void overwriteQuestionFollowsThePreference();
    void meansUpdateChangesOnlyTheEditedMean();
};

void MainWindowTest::importEstimateGenerateAndMonthFile()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    QCOMPARE(window.stationLabel(), QStringLiteral("Station: ????"));
    QVERIFY(window.homePageShown());

    // New Station > import the suite's weather files: the scan lists DEMO and DEMV with their
    // files; importing both gives DEMO's year 2026 and DEMV's ten years.
    MessageAnswerer answers;
    wmuitest::answerImportDialogs([](ImportFilesDialog *d) {
        const QStringList stations = texts(d->list(), 0);
        const QStringList expected{"DEMO (Demo Valley)", "DEMV (Demo Ridge)"};
        QVERIFY2(testsupport::containsInOrder(stations, expected),
                 qPrintable(testsupport::inOrderMismatch(stations, expected)));
        QCOMPARE(itemNamed(d->list(), 0, "DEMV (Demo Ridge)")->childCount(), 10);
    });
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    QCOMPARE(rowsInYears(window.database(), "DEMO", 2026, 2026), 365);
    QCOMPARE(rows(window.database(), "DEMV"), 3653);
    QSqlQuery q(window.database());
    QVERIFY(q.exec("SELECT min(Date), max(Date) FROM DEMV"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), weather::YMDToDate(1991, 1, 1));
    QCOMPARE(q.value(1).toInt(), weather::YMDToDate(2000, 12, 31));
    q.finish();

    // The station manager lists both with their sites; Open DEMV shows its page.
    onNextModal<StationManagerDialog>([](StationManagerDialog *d) {
        const QStringList codes = texts(d->list(), 0);
        QVERIFY2(testsupport::containsInOrder(codes, QStringList{"DEMO", "DEMV"}),
                 qPrintable(codes.join(' ')));
        QCOMPARE(itemNamed(d->list(), 0, "DEMO")->text(1), QStringLiteral("Demo Valley"));
        QTreeWidgetItem *ridge = itemNamed(d->list(), 0, "DEMV");
        QCOMPARE(ridge->text(1), QStringLiteral("Demo Ridge"));
        d->list()->setCurrentItem(ridge);
        d->openSelected();
    });
    window.openStationManager();
    QCOMPARE(window.station().Code, QStringLiteral("DEMV"));
    QVERIFY(window.stationLabel().startsWith("Station: DEMV"));
    QCOMPARE(window.currentStationPage(), int(MainWindow::Properties));

    // The observed page shows the table; the estimate writes the parameter file's three blocks,
    // the low-frequency rows filled from ten years, and the climate file.
    window.showTablePage(weather::TableKind::Observed);
    QCOMPARE(window.tablePage(weather::TableKind::Observed)->model()->rowCount() > 0, true);
    window.estimateParameters(0);
    const QString prm = QDir(window.state().DatabaseDir).filePath("DEMV.PRM");
    QFile prmFile(prm);
    QVERIFY(prmFile.open(QIODevice::ReadOnly));
    const QByteArray prmText = prmFile.readAll();
    QVERIFY(prmText.contains("*AVERAGES"));
    QVERIFY(prmText.contains("*HIGH-FREQUENCY PARAMETERS"));
    const int low = prmText.indexOf("*LOW-FREQUENCY PARAMETERS");
    QVERIFY(low > 0);
    const QList<QByteArray> lowRows = prmText.mid(low).split('\n').mid(2, 14);
    for (const QByteArray &row : lowRows)
        QVERIFY2(!row.contains("-99"), row.constData());
    QFile cli(QDir(window.state().ClimateDir).filePath("DEMV.CLI"));
    QVERIFY(cli.open(QIODevice::ReadOnly));
    QVERIFY(cli.readAll().contains("*MONTHLY"));

    // Generate the standard way for 2027: 365 generated days with radiation.
    onNextModal<GenerateDialog>([](GenerateDialog *d) {
        d->setChoice(0);
        d->firstDate()->setDate(QDate(2027, 1, 15));
        d->lastDate()->setDate(QDate(2027, 12, 3));
        d->okButton()->click();
    });
    window.generate(false);
    QCOMPARE(rows(window.database(), "DEMV_GEN"), 365);
    QCOMPARE(window.currentStationPage(), int(MainWindow::EditGenData));
    QVERIFY(q.exec("SELECT count(*) FROM DEMV_GEN WHERE FTMAX = 'G' AND TMAX > TMIN AND "
                   "FSRAD = 'G' AND SRAD > 0"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 365);
    // Replacing the station offered the export first.
    QVERIFY(answers.texts.contains("Export weather files from current station database DEMV?"));
    q.finish(); // a query left open would hold the database against the next run

    // The generated page's Export writes it yearly in layout 1 into the generated folder; the
    // page of a table the station lacks is disabled.
    onNextModal<ExportDialog>([](ExportDialog *d) {
        QVERIFY(d->pageEnabled(2));
        QVERIFY(!d->pageEnabled(1));
        QCOMPARE(d->page(), 2);
        d->findChildren<QPushButton *>("writeFiles").at(2)->click();
    });
    window.exportWeather(2);
    QVERIFY(QFile::exists(QDir(window.state().GeneratedWeatherDir).filePath("DEMV2701.WTG")));

    // Month: the monthly target file of the observed table, ten years of months.
    const QString mth = QDir(window.state().MonthlyDir).filePath("DEMV.MTH");
    QFile::remove(mth);
    window.createMonthlyFile(weather::TableKind::Observed, mth);
    QFile mthFile(mth);
    QVERIFY(mthFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = mthFile.readAll().split('\n');
    QCOMPARE(lines.value(0), QByteArray("@ StYr  StMn  SpYr  SpMn\r"));
    QCOMPARE(lines.value(1), QByteArray("  1991     1  2000    12\r"));
    QCOMPARE(lines.size(), 3 + 120 + 1);

    // Repair: the corrected table keeps every observed value.
    onNextModal<GenerateDialog>([](GenerateDialog *d) { d->okButton()->click(); });
    window.generate(true);
    QVERIFY2(q.exec("SELECT count(*) FROM DEMV o JOIN DEMV_COR c ON o.Date = c.Date "
                    "WHERE o.TMAX <> -99 AND o.TMAX IS NOT NULL AND c.TMAX <> o.TMAX"),
             qPrintable(q.lastError().text() + answers.texts.join('|')));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(rows(window.database(), "DEMV_COR"), 3653);
}

void MainWindowTest::cancelLeavesTheTableAsItWas()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    MessageAnswerer answers;
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    onNextModal<GenerateDialog>([](GenerateDialog *d) {
        d->setChoice(0);
        d->firstDate()->setDate(QDate(2027, 1, 1));
        d->lastDate()->setDate(QDate(2027, 12, 31));
        d->okButton()->click();
    });
    window.generate(false);
    QCOMPARE(rows(window.database(), "DEMV_GEN"), 365);

    // A long run cancelled at its first progress report changes nothing.
    toolcommon::ProgressDialog::setCreationObserver([](toolcommon::ProgressDialog *d) {
        QObject::connect(d, &toolcommon::ProgressDialog::progressReported, d,
                         [d] { emit d->canceled(); });
    });
    onNextModal<GenerateDialog>([](GenerateDialog *d) {
        d->setChoice(0);
        d->firstDate()->setDate(QDate(2030, 1, 1));
        d->lastDate()->setDate(QDate(2129, 12, 31));
        d->okButton()->click();
    });
    window.generate(false);
    toolcommon::ProgressDialog::setCreationObserver({});
    QCOMPARE(rows(window.database(), "DEMV_GEN"), 365);
}

void MainWindowTest::generateDialogRules()
{
    testsupport::TempSuite suite;
    weather::ProgramState state = weather::ProgramState::forSuite(suite.path());
    const int first = weather::YMDToDate(1991, 1, 1), last = weather::YMDToDate(2000, 12, 31);
    {
        toolcommon::DesktopRecorder desktop;
        GenerateDialog d(GenerateDialog::Mode::Generate, state, first, last, desktop);
        QCOMPARE(d.firstDate()->date(), QDate(1991, 1, 1));
        // Dates in the middle of months generate whole months.
        d.firstDate()->setDate(QDate(2027, 3, 15));
        d.lastDate()->setDate(QDate(2027, 5, 10));
        int a = 0, b = 0;
        d.months(a, b);
        QCOMPARE(a, weather::MonthIndex(2027, 3));
        QCOMPARE(b, weather::MonthIndex(2027, 5));

        // Matching a monthly series: a cancelled choice disables OK and the dates ...
        d.setChoice(3); // no answer queued: the choice is cancelled
        QVERIFY(!d.okButton()->isEnabled());
        QVERIFY(!d.firstDate()->isEnabled());
        // ... and a file from March 1995 to June 1996 sets 1 March 1995 and 28 June 1996.
        const QString target = QDir(state.MonthlyDir).filePath("T.MTH");
        QDir().mkpath(state.MonthlyDir);
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("@ StYr  StMn  SpYr  SpMn\r\n  1995     3  1996     6\r\n");
        f.close();
        desktop.answers = {target};
        d.setChoice(3);
        QCOMPARE(desktop.questions.back().title,
                 QStringLiteral("Select file with monthly targets"));
        QVERIFY(d.okButton()->isEnabled());
        QCOMPARE(d.firstDate()->date(), QDate(1995, 3, 1));
        QCOMPARE(d.lastDate()->date(), QDate(1996, 6, 28));
        QCOMPARE(d.targetFile(), target);
        QCOMPARE(d.choice(), weather::GeneratorChoice::Rescaled);
    }
    // Cancelling still stores the option checks.
    state.OptionFlags[weather::FillMissing] = true;
    toolcommon::DesktopRecorder desktop;
    GenerateDialog d(GenerateDialog::Mode::Repair, state, first, last, desktop);
    QCOMPARE(d.windowTitle(), QStringLiteral("Repair Weather Data"));
    auto *options = d.findChild<QListWidget *>("options");
    options->item(weather::FillMissing)->setCheckState(Qt::Unchecked);
    d.reject();
    QVERIFY(!state.OptionFlags[weather::FillMissing]);
}

void MainWindowTest::blankStationAndSettings()
{
    testsupport::TempSuite suite;
    {
        MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
        MessageAnswerer answers;
        window.createBlankStation("NEWS");
        QVERIFY(window.stationLoaded());
        QVERIFY(QFile::exists(QDir(window.state().DatabaseDir).filePath("NEWS.PRM")));
        QVERIFY(QFile::exists(QDir(window.state().ClimateDir).filePath("NEWS.CLI")));
        // An existing code is refused and the station stays. The message's stored line break
        // ("\r") is shown as a line break, as every message box shows it.
        window.createBlankStation("NEWS");
        QCOMPARE(answers.texts.last(),
                 QStringLiteral("The station you have chosen already exists; please choose a "
                                "different\n4-character acronym."));
        window.close();
    }
    // The next start has the station in its recent list.
    MainWindow again(suite.path(), suite.file("Tools/Skyrel"));
    QVERIFY(!again.stationLoaded());
    QCOMPARE(again.settings().RecentStations.size(), 1);
    QVERIFY(again.settings().RecentStations[0].endsWith("NEWS.PRM"));
    QCOMPARE(again.settings().ProgramStarts, 2);
}

// Files are read from the folder the dialog scanned, not the weather folder; every imported
// station is estimated; the climate file's sections the manager does not own stay byte for
// byte, and the sunflower model's generated-weather demo runs on the rewritten climate file.
void MainWindowTest::importReadsTheScannedFolderAndKeepsClimateSections()
{
    testsupport::TempSuite suite;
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
void MainWindowTest::importDialogFolderMaskTicksAndStationName()
{
    testsupport::TempSuite suite;
    weather::ProgramState state = weather::ProgramState::forSuite(suite.path());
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

// Page captions name the station; a station without a name is asked for one when its
// description is shown; dates show as dates; angles round to the nearest second; a station
// without a climate class shows none.
void MainWindowTest::stationPagesCaptionsPromptDatesAndAngles()
{
    QCOMPARE(Dms::of(41.8).degrees, 41);
    QCOMPARE(Dms::of(41.8).minutes, 48);
    QCOMPARE(Dms::of(41.8).seconds, 0);
    const Dms south = Dms::of(-10.5);
    QVERIFY(south.negative);
    QCOMPARE(south.minutes, 30);
    QCOMPARE(Dms::of(-10.999999).degrees, 11);
    QCOMPARE(Dms::of(-10.999999).minutes, 0);

    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.show();
    MessageAnswerer answers;
    window.createBlankStation("NEWS");
    const QString prompt = "You must input a station name, station latitude and longitude, and "
                           "then click the Update button.";
    QTRY_VERIFY(answers.texts.contains(prompt));
    QCOMPARE(window.pageCaption(), QStringLiteral("Station Information - NEWS"));
    auto *climateClass = window.findChild<QComboBox *>("climateClass");
    QVERIFY(climateClass);
    QCOMPARE(climateClass->currentIndex(), -1);
    window.showStationPage(MainWindow::MonthlyMeans);
    QCOMPARE(window.pageCaption(), QStringLiteral("Monthly Means - NEWS"));
    window.showStationPage(MainWindow::ClimateSummary);
    QCOMPARE(window.pageCaption(), QStringLiteral("Station Climate Summary - NEWS"));

    // A named station is not asked; its table shows dates.
    answers.texts.clear();
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QCOMPARE(window.station().Code, QStringLiteral("DEMV"));
    QCOMPARE(window.pageCaption(), QStringLiteral("Station Information - DEMV"));
    QCOMPARE(climateClass->currentIndex(), -1);
    window.showTablePage(weather::TableKind::Observed);
    QCOMPARE(window.pageCaption(), QStringLiteral("Edit Observed Weather Data - DEMV"));
    QTableView *view = window.tablePage(weather::TableKind::Observed)->view();
    const QModelIndex first = view->model()->index(0, 0);
    auto *dates = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForColumn(0));
    QVERIFY(dates);
    QCOMPARE(dates->displayText(first.data(), QLocale::c()),
             QLocale::c().toString(QDate(1991, 1, 1), QLocale::ShortFormat));
    QVERIFY(!answers.texts.contains(prompt));
    window.close();
}

// A station file with a date twice is not imported: the message names both lines and the file
// opens in the text editor for mending.
void MainWindowTest::repeatedDateOpensTheFileInTheTextEditor()
{
    testsupport::TempSuite suite;
    const QString path = suite.file("Weather/Repeated/DUPL9101.WTH");
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("*WEATHER DATA : Twice\r\n\r\n"
                "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                "  DUPL   41.800   -2.600   780  12.6  19.6   2.0   2.0\r\n"
                "@DATE  SRAD  TMAX  TMIN  RAIN\r\n"
                "91001   8.3  -3.9  -7.3   0.0\r\n"
                "91002   7.0   1.6  -6.3   0.0\r\n"
                "91001   4.2   2.2  -6.9   0.0\r\n");
    }
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    MessageAnswerer answers;
    window.importStationFiles({"DUPL", "DUPL (Twice)", {"DUPL9101.WTH"}}, "DUPL",
                              QFileInfo(path).path(), weather::ImportFileKind::Kavel4);
    const QString said = answers.texts.join('|');
    QVERIFY2(said.contains("Date problem on day 91001   4.2   2.2  -6.9   0.0. A duplicate date "
                           "entry exists.") &&
                 said.contains("Line 3 and line 1 are the same. Please correct."),
             qPrintable(said));
    toolcommon::TextViewer *viewer = window.findChild<toolcommon::TextViewer *>();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(QFileInfo(viewer->path()).fileName(), QStringLiteral("DUPL9101.WTH"));
    delete viewer;
}

// With "Prompt for Station Name" on, the real save question opens on the station node's code,
// in the station folder.
void MainWindowTest::stationNameQuestionProposesTheNodeCode()
{
    testsupport::TempSuite suite;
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
void MainWindowTest::viewerWorksWhileTheImportListRuns()
{
    testsupport::TempSuite suite;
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
        QCoreApplication::processEvents();
        closedByKey = !viewer || !viewer->isVisible();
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

// A station without tables: its table pages are not shown empty; the observed one says where
// the data come from, the corrected and generated ones offer the repair and the generation.
void MainWindowTest::missingTablePagesSayWhyOrOfferToGenerate()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.resize(1366, 768);
    {
        MessageAnswerer answers;
        window.createBlankStation("NEWS");
    }
    const int before = window.currentStationPage();
    struct Case {
        const char *name;
        weather::TableKind kind;
        QMessageBox::StandardButton answer;
        QString text;
        QString dialog; // the generator dialog the answer opens, if any
    } const cases[] = {
        {"observed", weather::TableKind::Observed, QMessageBox::Ok,
         "The weather table does not exist! \nImport data before table can be edited.", ""},
        {"corrected, Yes repairs", weather::TableKind::Corrected, QMessageBox::Yes,
         "The corrected weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         "Repair Weather Data"},
        {"corrected, No", weather::TableKind::Corrected, QMessageBox::No,
         "The corrected weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         ""},
        {"generated, Yes generates", weather::TableKind::Generated, QMessageBox::Yes,
         "The generated weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         "Generate Weather Data"},
        {"generated, No", weather::TableKind::Generated, QMessageBox::No,
         "The generated weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         ""},
    };
    for (const Case &c : cases) {
        QString said, opened;
        onNextModal<QMessageBox>([&](QMessageBox *box) {
            said = box->text();
            screenshot(box, QStringLiteral("skyrel-missing-table-") + QString::number(int(c.kind)));
            if (!c.dialog.isEmpty())
                onNextModal<GenerateDialog>([&](GenerateDialog *d) {
                    opened = d->windowTitle();
                    d->reject();
                });
            box->done(c.answer);
        });
        window.showTablePage(c.kind);
        QVERIFY2(said == c.text, qPrintable(QStringLiteral("%1: %2").arg(c.name, said)));
        QVERIFY2(opened == c.dialog, qPrintable(QStringLiteral("%1: %2").arg(c.name, opened)));
        QCOMPARE(window.currentStationPage(), before);
    }
}

// "Prompt on overwrite of DB" decides whether the import and the generation ask before they
// make a station table anew; No keeps the table as it was.
void MainWindowTest::overwriteQuestionFollowsThePreference()
{
    testsupport::TempSuite suite;
    QVERIFY(QDir().mkpath(suite.file("Incoming")));
    QVERIFY(QFile::copy(suite.file("Weather/DEMV9101.WTH"), suite.file("Incoming/XTRA9101.WTH")));
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.state().ImportDir = suite.file("Incoming");
    QStringList asked;
    bool overwrite = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box->text().startsWith("Overwrite existing table")) {
            asked << box->text();
            box->done(overwrite ? QMessageBox::Yes : QMessageBox::No);
        } else {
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
        {"off: first import, nothing asked", false, false, {}, 365},
        {"on, No: the table stays", true, false, {"Overwrite existing table XTRA?"}, 365},
        {"on, Yes: imported again", true, true, {"Overwrite existing table XTRA?"}, 365},
        {"off: imported again, nothing asked", false, false, {}, 365},
    };
    QSqlDatabase db = window.database();
    for (const Case &c : cases) {
        window.state().OptionFlags[weather::OverwritePrompt] = c.prompt;
        overwrite = c.answer;
        asked.clear();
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
        const bool kept = c.prompt && !c.answer;
        QVERIFY2(q.value(0).toInt() == (kept ? 1 : 0), c.name);
    }

    // The generation asks before it runs, and a No makes no table.
    window.state().OptionFlags[weather::OverwritePrompt] = true;
    overwrite = false;
    asked.clear();
    onNextModal<GenerateDialog>([](GenerateDialog *d) { d->accept(); });
    window.generate(false);
    QCOMPARE(asked, QStringList{"Overwrite existing table XTRA_GEN?"});
    QVERIFY(!platform::db::tableExists(db, "XTRA_GEN"));
}

// The means grid shows one decimal, the file holds two: an Update after one edited cell writes
// that cell alone, every other mean and the sections after the means staying byte for byte.
void MainWindowTest::meansUpdateChangesOnlyTheEditedMean()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    {
        MessageAnswerer answers;
        window.createBlankStation("NEWS");
    }
    const QString path = QDir(window.state().DatabaseDir).filePath("NEWS.PRM");
    QFile prm(path);
    QVERIFY(prm.open(QIODevice::ReadOnly));
    const QByteArray header = prm.readAll();
    prm.close();
    const QByteArray averages =
        "*AVERAGES\r\n"
        "@ Mean     JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG     SEP     OCT"
        "     NOV     DEC\r\n"
        "  SRad    7.00    9.44    9.70    9.83    9.96   10.09   10.22   10.35   10.48   10.61"
        "   10.74   10.87\r\n"
        "  TMax   20.66   20.79   20.92   21.05   21.18   21.31   21.44   21.57   21.70   21.83"
        "   21.96   22.09\r\n"
        "  TMin    5.37    5.50    5.63    5.76    5.89    6.02    6.15    6.28    6.41    6.54"
        "    6.67    6.80\r\n"
        "  Rain    2.18    2.31    2.44    2.57    2.70    2.83    2.96    3.09    3.22    3.35"
        "    3.48    3.61\r\n"
        "  RNum    7.25    7.38    7.51    7.64    7.77    7.90    8.03    8.16    8.29    8.42"
        "    8.55    8.68\r\n"
        "  SunH    6.43    6.56    6.69    6.82    6.95    7.08    7.21    7.34    7.47    7.60"
        "    7.73    7.86\r\n"
        "  Amth   0.213   0.214   0.216   0.217   0.218   0.220   0.221   0.222   0.223   0.225"
        "   0.226   0.227\r\n"
        "  Bmth   0.547   0.548   0.550   0.551   0.552   0.553   0.555   0.556   0.557   0.559"
        "   0.560   0.561\r\n"
        "\r\n";
    const QByteArray rest = "*HIGH-FREQUENCY PARAMETERS\r\n@Param     JAN\r\n TxMND    1.23\r\n";
    QVERIFY(prm.open(QIODevice::WriteOnly | QIODevice::Truncate));
    prm.write(header + averages + rest);
    prm.close();

    window.showStationPage(MainWindow::MonthlyMeans);
    auto *grid = window.findChild<QTableWidget *>("meansGrid");
    QVERIFY(grid);
    QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("7.0")); // JAN SRad
    QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("9.4")); // FEB SRad, 9.44 in the file
    grid->item(0, 0)->setText(QStringLiteral("7.5"));
    window.findChild<QPushButton *>("updateMeans")->click();

    QByteArray expected = header + averages + rest;
    const int jan = expected.indexOf("  SRad    7.00");
    QVERIFY(jan > 0);
    expected.replace(jan, 14, "  SRad    7.50");
    QVERIFY(prm.open(QIODevice::ReadOnly));
    const QByteArray after = prm.readAll();
    prm.close();
    QCOMPARE(QString::fromLatin1(after), QString::fromLatin1(expected));
}

KAVEL_QTEST_MAIN(MainWindowTest)
#include "main_window_uitest.moc"
