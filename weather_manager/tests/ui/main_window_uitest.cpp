// The weather manager driven through its main window on a copy of the demo suite: import,
// estimate, generate, monthly file, cancel, and the generate dialog's rules.
#include "answer_window.h"
#include "dates.h"
#include "in_order.h"
#include "platform/db/database.h"
#include "qtest_main.h"
#include "temp_suite.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/ui/export_dialog.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/table_page.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTableView>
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
    onNextModal<ImportFilesDialog>([](ImportFilesDialog *d) {
        const QStringList stations = texts(d->list(), 0);
        const QStringList expected{"DEMO (Demo Valley)", "DEMV (Demo Ridge)"};
        QVERIFY2(testsupport::containsInOrder(stations, expected),
                 qPrintable(testsupport::inOrderMismatch(stations, expected)));
        QCOMPARE(itemNamed(d->list(), 0, "DEMV (Demo Ridge)")->childCount(), 10);
        d->accept();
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
    window.EstimateParameters(0);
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
    onNextModal<ImportFilesDialog>([](ImportFilesDialog *d) { d->accept(); });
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
        GenerateDialog d(GenerateDialog::Mode::Generate, state, first, last);
        QCOMPARE(d.firstDate()->date(), QDate(1991, 1, 1));
        // Dates in the middle of months generate whole months.
        d.firstDate()->setDate(QDate(2027, 3, 15));
        d.lastDate()->setDate(QDate(2027, 5, 10));
        int a = 0, b = 0;
        d.months(a, b);
        QCOMPARE(a, weather::MonthIndex(2027, 3));
        QCOMPARE(b, weather::MonthIndex(2027, 5));

        // Matching a monthly series: a cancelled choice disables OK and the dates ...
        GenerateDialog::setTargetChooserForTests([] { return QString(); });
        d.setChoice(3);
        QVERIFY(!d.okButton()->isEnabled());
        QVERIFY(!d.firstDate()->isEnabled());
        // ... and a file from March 1995 to June 1996 sets 1 March 1995 and 28 June 1996.
        const QString target = QDir(state.MonthlyDir).filePath("T.MTH");
        QDir().mkpath(state.MonthlyDir);
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("@ StYr  StMn  SpYr  SpMn\r\n  1995     3  1996     6\r\n");
        f.close();
        GenerateDialog::setTargetChooserForTests([target] { return target; });
        d.setChoice(3);
        GenerateDialog::setTargetChooserForTests({});
        QVERIFY(d.okButton()->isEnabled());
        QCOMPARE(d.firstDate()->date(), QDate(1995, 3, 1));
        QCOMPARE(d.lastDate()->date(), QDate(1996, 6, 28));
        QCOMPARE(d.targetFile(), target);
        QCOMPARE(d.choice(), weather::GeneratorChoice::Rescaled);
    }
    // Cancelling still stores the option checks.
    state.OptionFlags[weather::FillMissing] = true;
    GenerateDialog d(GenerateDialog::Mode::Repair, state, first, last);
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
        // An existing code is refused and the station stays.
        window.createBlankStation("NEWS");
        QCOMPARE(answers.texts.last(),
                 QStringLiteral("The station you have chosen already exists; please choose a "
                                "different\r4-character acronym."));
        window.close();
    }
    // The next start has the station in its recent list.
    MainWindow again(suite.path(), suite.file("Tools/Skyrel"));
    QVERIFY(!again.stationLoaded());
    QCOMPARE(again.settings().RecentStations.size(), 1);
    QVERIFY(again.settings().RecentStations[0].endsWith("NEWS.PRM"));
    QCOMPARE(again.settings().ProgramStarts, 2);
}

KAVEL_QTEST_MAIN(MainWindowTest)
#include "main_window_uitest.moc"
