// The weather manager's stations driven through its main window on a copy of the demo suite:
// import, estimate, generate, monthly file, cancel, the generate dialog's rules, a blank
// station, the station pages, and the means update.
#include "formats/weather/dates.h"
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/in_order.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/tests/ui/main_window_fixture.h"
#include "weather_manager/tests/ui/means_fixture.h"
#include "weather_manager/tests/ui/suite_parts.h"
#include "weather_manager/ui/export_dialog.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/table_page.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>
#include <cctype>

using namespace skyrel;

namespace
{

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

} // namespace

class MainWindowStationTest : public QObject, protected wmuitest::MainWindowFixture
{
    Q_OBJECT
private slots:
    void importEstimateGenerateAndMonthFile();
    void cancelLeavesTheTableAsItWas();
    void exportWritesOnlyTheChosenDays();
    void generateDialogRules();
    void blankStationAndSettings();
    void stationPagesCaptionsPromptDatesAndAngles();
    void missingTablePagesSayWhyOrOfferToGenerate();
    void meansUpdateChangesOnlyTheEditedMean();
};

void MainWindowStationTest::importEstimateGenerateAndMonthFile()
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
                                 "Weather/DEMV9901.WTH",
                                 "Weather/Generated/",
                                 "Weather/Monthly/DEMV.MTH"};
    QVERIFY(QDir().mkpath(suite.file("Tools/Skyrel"))); // where the program keeps its log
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
    window.showTablePage(skyrel::TableKind::Observed);
    QCOMPARE(window.tablePage(skyrel::TableKind::Observed)->model()->rowCount() > 0, true);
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
    window.createMonthlyFile(skyrel::TableKind::Observed, mth);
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
    q.finish();

    // Analyze > Corrected Data with both radiation passes on: a day with sunshine hours gets its
    // radiation from them, a day with only temperatures from those; the log names each day.
    const int sunDay = weather::YMDToDate(1995, 1, 2), tempDay = weather::YMDToDate(1995, 1, 3);
    QVERIFY(q.exec(
        QStringLiteral("UPDATE DEMV_COR SET SRAD = -99, SUNH = 6 WHERE Date = %1").arg(sunDay)));
    QVERIFY(q.exec(
        QStringLiteral("UPDATE DEMV_COR SET SRAD = -99, SUNH = -99 WHERE Date = %1").arg(tempDay)));
    q.finish();
    window.state().OptionFlags[skyrel::EstimateRad] = true;
    window.state().OptionFlags[skyrel::GenerateSRAD] = true;
    QAction *corrected = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QLatin1String("&Corrected Data"))
            corrected = a;
    QVERIFY(corrected);
    corrected->trigger();
    QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM DEMV_COR WHERE Date IN (%1, %2) AND "
                                  "FSRAD = 'e' AND SRAD > 0")
                       .arg(sunDay)
                       .arg(tempDay)));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2);
    q.finish();
    QFile log(QDir(window.state().ProgramDir).filePath("Skyrel.LOG"));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logText = log.readAll();
    const QByteArray jan2 = QLocale().toString(QDate(1995, 1, 2), QLocale::ShortFormat).toLatin1();
    const QByteArray jan3 = QLocale().toString(QDate(1995, 1, 3), QLocale::ShortFormat).toLatin1();
    QVERIFY2(logText.contains("Estimating SRAD from SunH on date " + jan2 + ".\r\n") &&
                 logText.contains("Estimating SRAD from temperature on date " + jan3 + ".\r\n"),
             logText.right(600).constData());
}

void MainWindowStationTest::cancelLeavesTheTableAsItWas()
{
    testsupport::TempSuite suite{suiteparts::weatherStationParts()};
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

    // A long run cancelled at its first progress report changes nothing. By then the box and
    // the status line say what runs.
    QStringList shown;
    auto *statusLine = window.findChild<QLabel *>("hintPanel");
    QVERIFY(statusLine);
    toolcommon::ProgressDialog::setCreationObserver([&](toolcommon::ProgressDialog *d) {
        QObject::connect(d, &toolcommon::ProgressDialog::progressReported, d, [&, d] {
            shown << d->labelText() << statusLine->text();
            emit d->canceled();
        });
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
    QCOMPARE(shown.mid(0, 2), (QStringList{"Generating weather ..", "Generating weather .."}));
}

// The observed page's Write Files with First 01/01/1991 and Last 31/12/1991, yearly: the one
// file of 1991 with its 365 days; the files of the nine later years are left as they were.
void MainWindowStationTest::exportWritesOnlyTheChosenDays()
{
    testsupport::TempSuite suite{suiteparts::weatherStationParts()};
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    MessageAnswerer answers;
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    QCOMPARE(window.station().Code, QStringLiteral("DEMV"));
    const QDir weatherDir(window.state().WeatherDir);
    const QStringList before = weatherDir.entryList(QDir::Files, QDir::Name);
    QByteArray later[9];
    for (int y = 1992; y <= 2000; ++y)
        later[y - 1992] = testsupport::bytesOf(weatherDir.filePath(
            QStringLiteral("DEMV%1").arg(y % 100, 2, 10, QChar('0')) + "01.WTH"));
    QVERIFY(!later[0].isEmpty());

    // Driven as a user does: a click into each date box at the right of its text (where the
    // caret lands past the year), the date typed over it, Yearly chosen from the list with the
    // keyboard, and a mouse click on the Write Files button the page shows.
    bool driven = false;
    const auto drive = [&driven](ExportDialog *d) {
        QVERIFY(QTest::qWaitForWindowExposed(d));
        QCOMPARE(d->page(), 0);
        QCOMPARE(d->lastDate(0)->date(), QDate(2000, 12, 31));
        const struct {
            QDateEdit *box;
            const char *typed;
        } dates[] = {{d->firstDate(0), "01/01/1991"}, {d->lastDate(0), "31/12/1991"}};
        for (const auto &field : dates) {
            QLineEdit *text = field.box->findChild<QLineEdit *>();
            QTest::mouseClick(text, Qt::LeftButton, {},
                              QPoint(text->width() - 2, text->height() / 2));
            QTRY_VERIFY(field.box->hasFocus());
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(field.typed));
        }
        QWidget *page = d->firstDate(0)->parentWidget();
        QComboBox *output = nullptr;
        for (QComboBox *box : page->findChildren<QComboBox *>())
            if (box->itemText(0) == QStringLiteral("Yearly"))
                output = box;
        QVERIFY(output);
        QTest::mouseClick(output, Qt::LeftButton);
        QTRY_VERIFY(output->view()->isVisible());
        QTest::keyClick(output->view(), Qt::Key_Home);
        QTest::keyClick(output->view(), Qt::Key_Return);
        QTRY_VERIFY(!output->view()->isVisible());
        QCOMPARE(output->currentText(), QStringLiteral("Yearly"));
        QPushButton *write = nullptr;
        for (QPushButton *b : d->findChildren<QPushButton *>("writeFiles"))
            if (b->isVisible())
                write = b;
        QVERIFY(write);
        QTest::mouseClick(write, Qt::LeftButton);
        driven = true;
    };
    onNextModal<ExportDialog>([&](ExportDialog *d) {
        drive(d);
        if (!driven)
            d->reject(); // a failed step leaves no dialog open
    });
    window.exportWeather(0);
    QVERIFY(driven);

    const QList<QByteArray> lines =
        testsupport::bytesOf(weatherDir.filePath("DEMV9101.WTH")).split('\n');
    QVERIFY(lines.size() > 365);
    int days = 0;
    for (const QByteArray &line : lines)
        if (line.size() >= 5 && line.left(2) == "91" && std::isdigit(uchar(line[4])))
            ++days;
    QCOMPARE(days, 365);
    QVERIFY(lines.value(lines.size() - 2).startsWith("91365"));
    for (int y = 1992; y <= 2000; ++y)
        QCOMPARE(testsupport::bytesOf(weatherDir.filePath(
                     QStringLiteral("DEMV%1").arg(y % 100, 2, 10, QChar('0')) + "01.WTH")),
                 later[y - 1992]);
    // Only the first backup of the one file rewritten is new.
    QStringList after = weatherDir.entryList(QDir::Files, QDir::Name);
    after.removeOne(QStringLiteral("DEMV9101.BAK"));
    QCOMPARE(after, before);
}

void MainWindowStationTest::generateDialogRules()
{
    testsupport::TempSuite suite{false};
    skyrel::ProgramState state = skyrel::ProgramState::forSuite(suite.path());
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
        QCOMPARE(d.choice(), skyrel::GeneratorChoice::Rescaled);
    }
    // Cancelling still stores the option checks.
    state.OptionFlags[skyrel::FillMissing] = true;
    toolcommon::DesktopRecorder desktop;
    GenerateDialog d(GenerateDialog::Mode::Repair, state, first, last, desktop);
    QCOMPARE(d.windowTitle(), QStringLiteral("Repair Weather Data"));
    auto *options = d.findChild<QListWidget *>("options");
    options->item(skyrel::FillMissing)->setCheckState(Qt::Unchecked);
    d.reject();
    QVERIFY(!state.OptionFlags[skyrel::FillMissing]);
}

void MainWindowStationTest::blankStationAndSettings()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/Climate/"};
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

// Page captions name the station; a station without a name is asked for one when its
// description is shown; dates show as dates; angles round to the nearest second; a station
// without a climate class shows none.
void MainWindowStationTest::stationPagesCaptionsPromptDatesAndAngles()
{
    QCOMPARE(Dms::of(41.8).degrees, 41);
    QCOMPARE(Dms::of(41.8).minutes, 48);
    QCOMPARE(Dms::of(41.8).seconds, 0);
    const Dms south = Dms::of(-10.5);
    QVERIFY(south.negative);
    QCOMPARE(south.minutes, 30);
    QCOMPARE(Dms::of(-10.999999).degrees, 11);
    QCOMPARE(Dms::of(-10.999999).minutes, 0);

    testsupport::TempSuite suite{suiteparts::weatherStationParts()};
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
    window.showTablePage(skyrel::TableKind::Observed);
    QCOMPARE(window.pageCaption(), QStringLiteral("Edit Observed Weather Data - DEMV"));
    QTableView *view = window.tablePage(skyrel::TableKind::Observed)->view();
    const QModelIndex first = view->model()->index(0, 0);
    auto *dates = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForColumn(0));
    QVERIFY(dates);
    QCOMPARE(dates->displayText(first.data(), QLocale::c()), QStringLiteral("01 Jan 1991"));
    QVERIFY(!answers.texts.contains(prompt));
    window.close();
}

// A station without tables: its table pages are not shown empty; the observed one says where
// the data come from, the corrected and generated ones offer the repair and the generation.
void MainWindowStationTest::missingTablePagesSayWhyOrOfferToGenerate()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/Climate/"};
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    window.resize(1366, 768);
    {
        MessageAnswerer answers;
        window.createBlankStation("NEWS");
    }
    const int before = window.currentStationPage();
    struct Case {
        const char *name;
        skyrel::TableKind kind;
        QMessageBox::StandardButton answer;
        QString text;
        QString dialog; // the generator dialog the answer opens, if any
    } const cases[] = {
        {"observed", skyrel::TableKind::Observed, QMessageBox::Ok,
         "The weather table does not exist! \nImport data before table can be edited.", ""},
        {"corrected, Yes repairs", skyrel::TableKind::Corrected, QMessageBox::Yes,
         "The corrected weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         "Repair Weather Data"},
        {"corrected, No", skyrel::TableKind::Corrected, QMessageBox::No,
         "The corrected weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         ""},
        {"generated, Yes generates", skyrel::TableKind::Generated, QMessageBox::Yes,
         "The generated weather table does not exist! You must\ngenerate stochastic weather data "
         "before the table can be edited.\nGenerate now?",
         "Generate Weather Data"},
        {"generated, No", skyrel::TableKind::Generated, QMessageBox::No,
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

// The means grid shows one decimal, the file holds two: an Update after one edited cell writes
// that cell alone, every other mean and the sections after the means staying byte for byte.
void MainWindowStationTest::meansUpdateChangesOnlyTheEditedMean()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/Climate/"};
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
    const QByteArray &averages = wmuitest::MeansAverages;
    const QByteArray &rest = wmuitest::MeansRest;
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
    // Line by line, so that a difference names its line.
    QCOMPARE(QString::fromLatin1(after).split(QStringLiteral("\r\n")),
             QString::fromLatin1(expected).split(QStringLiteral("\r\n")));
}

KAVEL_QTEST_MAIN(MainWindowStationTest)
#include "main_window_station_uitest.moc"
