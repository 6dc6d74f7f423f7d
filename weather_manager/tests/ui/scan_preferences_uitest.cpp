// The table scan from the observed page and the Preferences window on the demo suite.
#include "platform/suite_folder.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/tests/ui/suite_parts.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/preferences_dialog.h"
#include "weather_manager/ui/scan_window.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/table_page.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace skyrel;

class ScanPreferencesTest : public QObject
{
    Q_OBJECT
private slots:
    void scanListsTheEditsAndSelectsTheRecord();
    void preferencesGetFoldersFromTheProfile();
};

void ScanPreferencesTest::scanListsTheEditsAndSelectsTheRecord()
{
    testsupport::TempSuite suite{suiteparts::weatherStationParts()};
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    // The demo file lacks several variables, each listed missing; count what the edits add.
    auto count = [](const std::vector<skyrel::ScanEntry> &entries, const QString &text) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const skyrel::ScanEntry &e) { return e.description == text; });
    };
    // The demo's years need not follow one another, so days missing between them may be
    // listed already.
    const std::vector<skyrel::ScanEntry> before = window.scanTable(skyrel::TableKind::Observed);
    QCOMPARE(count(before, "TMAX is above limits"), 0);
    const auto missingBefore = count(before, "Missing day");
    window.scanWindow()->close();

    // One TMAX edited to 45 and one day deleted in the grid.
    window.showTablePage(skyrel::TableKind::Observed);
    TablePage *page = window.tablePage(skyrel::TableKind::Observed);
    QSqlTableModel *model = page->model();
    const int tmax = model->record().indexOf("TMAX");
    QVERIFY(model->setData(model->index(10, tmax), 45.0));
    const int deletedDate = model->record(20).value(0).toInt();
    QVERIFY(model->removeRow(20));
    QVERIFY(page->post());
    const int editedDate = model->record(10).value(0).toInt();

    const std::vector<skyrel::ScanEntry> entries = window.scanTable(skyrel::TableKind::Observed);
    QCOMPARE(count(entries, "TMAX is above limits"), 1);
    QCOMPARE(count(entries, "Missing day"), missingBefore + 1);

    // A click on the TMAX entry selects its record in the grid.
    ScanWindow *scan = window.scanWindow();
    QVERIFY(scan && scan->isVisible());
    const QList<QTreeWidgetItem *> items =
        scan->list()->findItems("TMAX is above limits", Qt::MatchExactly, 3);
    QCOMPARE(items.size(), 1);
    emit scan->list()->itemClicked(items[0], 0);
    page = window.tablePage(skyrel::TableKind::Observed);
    QCOMPARE(page->model()->record(page->view()->currentIndex().row()).value(0).toInt(),
             editedDate);

    // A click on the gap left by the deleted day offers a blank record; Yes inserts it, and the
    // next scan lists its values as missing: a blank day holds no measured zeros.
    QTreeWidgetItem *gap = nullptr;
    for (QTreeWidgetItem *item : scan->list()->findItems("Missing day", Qt::MatchExactly, 3))
        if (item->data(1, Qt::UserRole).toInt() == deletedDate + 1)
            gap = item;
    QVERIFY(gap);
    QStringList asked;
    QTimer yes;
    QObject::connect(&yes, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    yes.start(10);
    emit scan->list()->itemClicked(gap, 0);
    yes.stop();
    QCOMPARE(asked, QStringList{"Do you want to insert a blank record here?"});
    const std::vector<skyrel::ScanEntry> after = window.scanTable(skyrel::TableKind::Observed);
    QStringList blank;
    for (const skyrel::ScanEntry &e : after)
        if (e.date == deletedDate)
            blank << e.description;
    QVERIFY2(blank.contains("RAIN is missing") && blank.contains("TMAX is missing") &&
                 blank.contains("TMIN is missing") && !blank.contains("TMAX is <= TMIN") &&
                 !blank.contains("SRAD is below limits"),
             qPrintable(blank.join('|')));
    QCOMPARE(count(after, "Missing day"), missingBefore);
}

void ScanPreferencesTest::preferencesGetFoldersFromTheProfile()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/"};
    skyrel::ManagerSettings settings;
    settings.state = skyrel::ProgramState::forSuite(suite.path());
    settings.state.WeatherDir = "/elsewhere";
    toolcommon::DesktopRecorder desktop;
    PreferencesDialog d(settings, suite.file("KAVELPRO.v45"), platform::driveRoot(suite.path()),
                        desktop);
    d.getFromProfile();
    // Folders keep their case and map onto the suite folder; nothing applies before OK.
    QCOMPARE(QDir(d.directory(PreferencesDialog::Observed)).canonicalPath(),
             QDir(suite.file("Weather")).canonicalPath());
    QCOMPARE(QDir(d.directory(PreferencesDialog::Monthly)).canonicalPath(),
             QDir(suite.file("Weather/Monthly")).canonicalPath());
    QCOMPARE(settings.state.WeatherDir, QStringLiteral("/elsewhere"));

    // Defaults put the constants back; OK applies them with the folders and options.
    d.constants()->item(2, 0)->setText("0.5");
    d.defaultConstants();
    QCOMPARE(d.constants()->item(2, 0)->text(), QStringLiteral("0.1"));
    d.constants()->item(1, 0)->setText("0.07");
    d.options()->item(skyrel::YearlyFiles)->setCheckState(Qt::Unchecked);
    d.accept();
    QCOMPARE(settings.state.Met.Threshold, 0.07);
    QVERIFY(!settings.state.OptionFlags[skyrel::YearlyFiles]);
    QCOMPARE(QDir(settings.state.WeatherDir).canonicalPath(),
             QDir(suite.file("Weather")).canonicalPath());

    // A number that is not one keeps the window open and changes nothing.
    skyrel::ManagerSettings other;
    PreferencesDialog bad(other, QString(), QString(), desktop);
    bad.constants()->item(0, 0)->setText("0,05");
    QTimer::singleShot(0, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    bad.accept();
    QCOMPARE(bad.result(), int(QDialog::Rejected));
    QCOMPARE(other.state.Met.Kl, 0.05);
}

KAVEL_QTEST_MAIN(ScanPreferencesTest)
#include "scan_preferences_uitest.moc"
