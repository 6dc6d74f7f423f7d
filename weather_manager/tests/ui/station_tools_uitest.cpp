// The station windows on the demo suite: the location of a new station, the import limits,
// the proximate search, the Fourier generator launcher, the merge commands and the raw import of a
// station through its intermediate file.
#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/numbers.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/desktop.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/outside_tools.h"
#include "weather_manager/ui/station_dialogs.h"
#include "weather_manager/ui/station_pages.h"
#include "weather_manager/ui/station_tools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace skyrel;

namespace
{
// Answers every message box with its default, recording the texts; questions get `yes`.
struct ToolMessageAnswerer {
    QStringList texts;
    bool yes = true;
    QTimer timer;
    ToolMessageAnswerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                // A click, so that the static functions see which button answered.
                const bool question = box->standardButtons().testFlag(QMessageBox::Yes);
                box->button(!question ? QMessageBox::Ok
                            : yes && !box->text().startsWith("Export weather files")
                                ? QMessageBox::Yes
                                : QMessageBox::No)
                    ->click();
            }
        });
        timer.start(10);
    }
};

void importDemoStations(MainWindow &window)
{
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
}

int rowCount(const QSqlDatabase &db, const QString &table)
{
    return platform::db::tableExists(db, table) ? platform::db::rowCount(db, table) : -1;
}

void writeTextFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

QByteArray readTextFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class StationToolsTest : public QObject
{
    Q_OBJECT
private slots:
    void stationParametersNeedBothCoordinates();
    void degreesAndMinutesTakeTheSignOfTheDegrees_data();
    void degreesAndMinutesTakeTheSignOfTheDegrees();
    void importLimitsCheckEveryCell();
    void proximateSearchFindsTheDemoStations();
    void generatorLauncherStartsTheProgramsInTheDataFolder();
    void mergeCommands();
    void outsideTools();
};

void StationToolsTest::stationParametersNeedBothCoordinates()
{
    skyrel::ProgramState state;
    StationParametersDialog d(state);
    d.show();
    QVERIFY(!d.okButton()->isEnabled());
    d.latitudeDegrees()->setValue(-27);
    d.latitudeMinutes()->setValue(30);
    // The minutes take the sign of the degrees: 27 degrees 30 minutes south.
    QCOMPARE(d.decimalLatitude()->text(), QStringLiteral("-27.5000"));
    QVERIFY(!d.okButton()->isEnabled());
    d.longitudeDegrees()->setValue(150);
    QVERIFY(d.okButton()->isEnabled());
    QCOMPARE(d.longitude(), 150.0);

    // A decimal that is not a number keeps the window open and says where.
    ToolMessageAnswerer answers;
    d.decimalLongitude()->setText("15x.5");
    d.okButton()->click();
    QVERIFY(d.isVisible());
    QCOMPARE(answers.texts.value(0), QStringLiteral("There is an error at position 3 in the "
                                                    "longitude."));
    // Words a number routine might take ("nan" passes every range check) are no number here.
    d.decimalLongitude()->setText("nan");
    d.okButton()->click();
    QVERIFY(d.isVisible());
    QCOMPARE(answers.texts.value(1), QStringLiteral("There is an error at position 1 in the "
                                                    "longitude."));
    // The Atlantic question: No keeps the window open.
    answers.yes = false;
    d.decimalLatitude()->setText("0");
    d.decimalLongitude()->setText("0");
    d.okButton()->click();
    QVERIFY(d.isVisible());
    QCOMPARE(answers.texts.value(2), QStringLiteral("Is your weather station really in the "
                                                    "Atlantic Ocean? If no, adjust Lat/Lon."));
    d.decimalLongitude()->setText("-2.25");
    d.okButton()->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// Every window that turns degrees, minutes and seconds into a decimal angle: the Station
// Parameters dialog (whole degrees and minutes typed into its spin boxes) and the Station
// Information page (three typed boxes and the hemisphere). Expected values by hand: 27 + 30/60,
// 97 + 25/60 + 12/3600 = 97.42.
void StationToolsTest::degreesAndMinutesTakeTheSignOfTheDegrees_data()
{
    QTest::addColumn<QString>("degrees");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<bool>("negativeHemisphere");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("inDialog"); // whole degrees and minutes, no hemisphere
    QTest::newRow("south by the sign of the degrees") << "-27"
                                                      << "30"
                                                      << "0" << false << -27.5 << true;
    QTest::newRow("north") << "27"
                           << "30"
                           << "0" << false << 27.5 << true;
    QTest::newRow("west with seconds") << "-97"
                                       << "25"
                                       << "12" << false << -97.42 << false;
    QTest::newRow("south by the hemisphere") << "27"
                                             << "30"
                                             << "0" << true << -27.5 << false;
    QTest::newRow("south twice is still south") << "-27"
                                                << "30"
                                                << "0" << true << -27.5 << false;
    QTest::newRow("less than a degree south") << "-0"
                                              << "30"
                                              << "0" << false << -0.5 << false;
}

void StationToolsTest::degreesAndMinutesTakeTheSignOfTheDegrees()
{
    QFETCH(QString, degrees);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(bool, negativeHemisphere);
    QFETCH(double, expected);
    QFETCH(bool, inDialog);
    auto typeInto = [](QWidget *box, const QString &text) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    };

    if (inDialog) {
        skyrel::ProgramState state;
        StationParametersDialog d(state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        typeInto(d.latitudeDegrees(), degrees);
        typeInto(d.latitudeMinutes(), minutes);
        QCOMPARE(platform::parseNumber(d.decimalLatitude()->text()).value_or(0), expected);
        typeInto(d.longitudeDegrees(), degrees);
        typeInto(d.longitudeMinutes(), minutes);
        QCOMPARE(d.longitude(), expected);
    }

    StationInfoPage page;
    page.load(skyrel::Station("SIGN")); // elevation and heights as a new station has them
    for (const QString coordinate : {"latitude", "longitude"}) {
        for (const auto &[part, text] :
             {std::pair{"Degrees", degrees}, std::pair{"Minutes", minutes},
              std::pair{"Seconds", seconds}}) {
            auto *box = page.findChild<QLineEdit *>(coordinate + part);
            QVERIFY2(box, qPrintable(coordinate + part));
            box->clear();
            QTest::keyClicks(box, text);
        }
        if (negativeHemisphere)
            page.findChild<QRadioButton *>(coordinate + "Negative")->click();
    }
    double latitude = 0, longitude = 0;
    QVERIFY(page.coordinates(latitude, longitude));
    QCOMPARE(qRound64(latitude * 1e6), qRound64(expected * 1e6));
    QCOMPARE(qRound64(longitude * 1e6), qRound64(expected * 1e6));
}

void StationToolsTest::importLimitsCheckEveryCell()
{
    skyrel::ImportLimits limits = skyrel::builtInImportLimits();
    limits[2].VarMax = 45; // TMAX
    const skyrel::ImportLimits before = limits;
    ToolMessageAnswerer answers;
    {
        ImportLimitsDialog d(limits);
        QCOMPARE(d.grid()->item(2, 2)->text(), QStringLiteral("45"));
        QCOMPARE(d.grid()->item(4, 0)->text(), QStringLiteral("Total daily precipitation"));
        d.grid()->item(2, 2)->setText("4x0");
        d.grid()->item(4, 0)->setText("edited description");
        d.accept();
        QCOMPARE(answers.texts.value(0), QStringLiteral("Error at position: 2"));
        QCOMPARE(d.grid()->currentRow(), 2);
        QCOMPARE(d.grid()->currentColumn(), 2);
        QCOMPARE(limits[2].VarMax, 45.0);
        // Reset Defaults then Cancel: nothing changes.
        d.resetDefaults();
        d.reject();
        QCOMPARE(limits[2].VarMax, before[2].VarMax);
    }
    {
        ImportLimitsDialog d(limits);
        d.grid()->item(4, 0)->setText("edited description");
        d.resetDefaults();
        d.grid()->item(4, 0)->setText("edited description");
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        for (int r = 0; r < skyrel::LimitCount; ++r) {
            QCOMPARE(limits[r].VarMax, skyrel::builtInImportLimits()[r].VarMax);
            QCOMPARE(limits[r].description, skyrel::builtInImportLimits()[r].description);
        }
    }
}

void StationToolsTest::proximateSearchFindsTheDemoStations()
{
    testsupport::TempSuite suite;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"));
    ToolMessageAnswerer answers;
    importDemoStations(window);
    ProximateSearchDialog d(window.state());
    // Demo Valley lies at 40.5 N 4.25 W, Demo Ridge at 41.8 N 2.6 W.
    d.latitude()->setValue(41);
    d.longitude()->setValue(-3);
    d.accuracy()->setValue(1);
    d.search();
    QStringList found;
    for (int i = 0; i < d.results()->topLevelItemCount(); ++i)
        found << QFileInfo(d.results()->topLevelItem(i)->text(0)).fileName();
    QVERIFY2(found.contains("DEMV.PRM"), qPrintable(found.join(',')));
    QVERIFY(!found.contains("DEMO.PRM"));
    // Every DEMV daily file matches as a file of the older layout.
    QCOMPARE(found.filter(QRegularExpression("^DEMV\\d{4}\\.WTH$")).size(), 10);

    // Neither coordinate in use: every file of the checked sources.
    d.useLatitude()->setChecked(false);
    d.useLongitude()->setChecked(false);
    d.sources()->item(1)->setCheckState(Qt::Unchecked);
    d.sources()->item(2)->setCheckState(Qt::Unchecked);
    d.search();
    QCOMPARE(d.results()->topLevelItemCount(), 2);
}

void StationToolsTest::generatorLauncherStartsTheProgramsInTheDataFolder()
{
    testsupport::TempSuite suite;
    skyrel::ProgramState state = skyrel::ProgramState::forSuite(suite.path());
    const QString programDir = suite.file("Tools/Skyrel");
    QDir().mkpath(programDir);
    const QString data = suite.file("Weather/Spectral");
    QDir().mkpath(data);
    writeTextFile(QDir(data).filePath("ABCD9101.WTH"), "x");
    toolcommon::Desktop desktop; // the stand-in programs really start
    FourierGeneratorDialog d(state, programDir, desktop);
    QCOMPARE(d.directory()->text(), state.WeatherDir);
    QVERIFY(d.files(0)->count() >= 1);
    d.directory()->setText(data);
    // The demo's DEMV9109.WTH and this one.
    QCOMPARE(d.files(0)->count(), 2);
    QCOMPARE(d.files(1)->count(), 0);

    // Without the program: the message names it and nothing starts.
    ToolMessageAnswerer answers;
    QVERIFY(!d.start(true));
    QCOMPARE(answers.texts.value(0),
             QStringLiteral("The file ") +
                 QDir::toNativeSeparators(QDir(programDir).filePath("Gaddor")) +
                 QStringLiteral(" was not found!"));

    // A stand-in program writes a climate file into its working folder and says so last.
    const QString gaddor = QDir(programDir).filePath("Gaddor");
    writeTextFile(gaddor, "#!/bin/sh\necho climate > ABCD.cli\necho 'No file was written.'\n");
    QFile::setPermissions(gaddor, QFile::permissions(gaddor) | QFileDevice::ExeOwner);

    // No terminal on the search path: the message names every terminal looked for.
    const QByteArray searchPath = qgetenv("PATH");
    const QString bin = suite.file("bin");
    QDir().mkpath(bin);
    qputenv("PATH", bin.toLocal8Bit());
    answers.texts.clear();
    QVERIFY(!d.start(true));
    const QString none = answers.texts.value(0);
    QVERIFY2(none.startsWith(QStringLiteral("No terminal program was found to run ") +
                             QDir::toNativeSeparators(gaddor) + QStringLiteral(" in: none of ")),
             qPrintable(none));
    for (const char *terminal : {"x-terminal-emulator", "gnome-terminal", "konsole", "xterm"})
        QVERIFY2(none.contains(QLatin1String(terminal)), terminal);
    QVERIFY(!QFile::exists(QDir(data).filePath("ABCD.cli")));

    // Only xterm, the last of the usual ones, is installed: it is found and runs the program,
    // and the console then waits for a key, so the program's last line stays readable. This
    // xterm keeps the console's lines in a file.
    writeTextFile(QDir(bin).filePath("xterm"),
                  "#!/bin/sh\n[ \"$1\" = -e ] && shift\n\"$@\" > console.txt 2>&1 < /dev/null\n");
    QFile::setPermissions(QDir(bin).filePath("xterm"),
                          QFile::permissions(gaddor) | QFileDevice::ExeOwner);
    const bool started = d.start(true);
    qputenv("PATH", searchPath);
    QVERIFY(started);
    const QString console = QDir(data).filePath("console.txt");
    QTRY_VERIFY(readTextFile(console).contains("Press any key to close this window."));
    QCOMPARE(readTextFile(console),
             QByteArray("No file was written.\n\nPress any key to close this window. "));
    // The list shows the program's file after a refresh.
    QCOMPARE(d.files(1)->count(), 0);
    d.refresh();
    QCOMPARE(d.files(1)->count(), 1);
    QCOMPARE(d.files(1)->item(0)->text(), QStringLiteral("ABCD.cli"));
}

void StationToolsTest::mergeCommands()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    ToolMessageAnswerer answers;
    // Without a station: the warning and no file dialog.
    window.mergeWeatherFile();
    QVERIFY(desktop.questions.empty());
    QCOMPARE(answers.texts.value(0), QStringLiteral("You must open a station to merge data."));

    importDemoStations(window);
    QCOMPARE(window.station().Code, QStringLiteral("DEMV"));
    QCOMPARE(rowCount(window.database(), "DEMV"), 3653);

    // One month of May 1995 merged: its days replaced, every other day kept.
    QByteArray month = "*WEATHER DATA : Demo Ridge\r\n\r\n"
                       "@ INSI      LAT     LONG  ELEV   TAV   AMP REFHT WNDHT\r\n"
                       "  DEMV   41.800   -2.600   780  12.6  19.6   2.0   2.0\r\n"
                       "@DATE  SRAD  TMAX  TMIN  RAIN\r\n";
    for (int d = 121; d <= 151; ++d)
        month +=
            QStringLiteral("95%1  20.0  22.2  11.1   0.0\r\n").arg(d, 3, 10, QChar('0')).toLatin1();
    const QString file = suite.file("Weather/Import/MAY95.WTH");
    writeTextFile(file, month);
    QSqlQuery q(window.database());
    QVERIFY(q.exec("SELECT TMAX FROM DEMV WHERE Date = " +
                   QString::number(weather::YMDToDate(1995, 6, 1))));
    QVERIFY(q.next());
    const double june1 = q.value(0).toDouble();
    q.finish();
    desktop.answers = {file};
    window.mergeWeatherFile();
    QVERIFY(answers.texts.contains("Import and merge in the weather file " +
                                   QDir::toNativeSeparators(file) + "?"));
    QCOMPARE(rowCount(window.database(), "DEMV"), 3653);
    QVERIFY(q.exec("SELECT count(*) FROM DEMV WHERE TMAX = 22.2 AND Date BETWEEN " +
                   QString::number(weather::YMDToDate(1995, 5, 1)) + " AND " +
                   QString::number(weather::YMDToDate(1995, 5, 31))));
    QVERIFY(q.next());
    QVERIFY2(q.value(0).toInt() == 31, qPrintable(answers.texts.join('|')));
    QVERIFY(q.exec("SELECT TMAX FROM DEMV WHERE Date = " +
                   QString::number(weather::YMDToDate(1995, 6, 1))));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDouble(), june1);
    q.finish();
    // The merge estimated the parameters again and shows the station's page.
    QCOMPARE(window.currentStationPage(), int(MainWindow::Properties));
}

void StationToolsTest::outsideTools()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    ToolMessageAnswerer answers;
    importDemoStations(window);
    const QList<QUrl> &opened = desktop.links;
    // The placemark of the station page, opened with the desktop's viewer.
    window.placemark();
    const QString kml = QDir(window.state().DatabaseDir).filePath("SKZ.KML");
    QVERIFY(QFile::exists(kml));
    QCOMPARE(opened.value(0), QUrl::fromLocalFile(kml));
    QFile file(kml);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("<name>Demo Ridge</name>"));
    // The coordinates as the page's degrees, minutes and seconds give them, with a point.
    const QRegularExpression point("<coordinates>(-?[0-9.]+),(-?[0-9.]+),0</coordinates>");
    const QRegularExpressionMatch m = point.match(QString::fromUtf8(text));
    QVERIFY(m.hasMatch());
    QVERIFY(std::abs(m.captured(1).toDouble() + 2.6) < 0.001);
    QVERIFY(std::abs(m.captured(2).toDouble() - 41.8) < 0.001);
    // Without a viewer: the install question; No ends silently.
    desktop.linksOpen = false;
    answers.yes = false;
    window.placemark();
    QCOMPARE(answers.texts.last(),
             QStringLiteral("Google Earth is not installed.  Do you want to install it?"));
    QCOMPARE(opened.size(), 2);

    // The problem report is one mail link to the contact.
    desktop.linksOpen = true;
    window.settings().ContactEMail = "help@example.org";
    window.reportProblem();
    QCOMPARE(opened.last().scheme(), QStringLiteral("mailto"));
    QVERIFY(opened.last().toString().contains("help@example.org"));

    // The database utilities create and select a database; the outside programs are missing
    // here, so their buttons are disabled.
    const QString other = QDir(window.state().DatabaseDir).filePath("Other.db");
    QString selected;
    DatabaseUtilitiesDialog::Actions actions;
    actions.databaseFile = window.state().databasePath();
    actions.importExportProgram = suite.file("Tools/Skyrel/DBImportExport");
    actions.selectDatabase = [&](const QString &f) { selected = f; };
    DatabaseUtilitiesDialog d(actions, desktop);
    QCOMPARE(d.databaseLabel()->text(), QStringLiteral("Database : Skyrel.db"));
    QVERIFY(!d.importExportButton()->isEnabled());
    QVERIFY(!d.editButton()->isEnabled());
    QVERIFY(d.createDatabase(other));
    QVERIFY(QFile::exists(other));
    QVERIFY(d.selectDatabase(other));
    QCOMPARE(selected, QDir::toNativeSeparators(other));
    QCOMPARE(d.databaseLabel()->text(),
             QStringLiteral("Active Database : ") + QDir::toNativeSeparators(other));
}

KAVEL_QTEST_MAIN(StationToolsTest)
#include "station_tools_uitest.moc"
