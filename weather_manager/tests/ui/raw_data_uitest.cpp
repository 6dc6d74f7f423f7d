// The "Data Import" window driven on the demo suite: a delimited file of Fahrenheit days
// becomes a new station in degrees Celsius; the grid's editing commands and its wizard.
#include "formats/weather/dates.h"
#include "platform/db/database.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/key_answers.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "weather_manager/core/raw_grid_files.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/raw_data_window.h"
#include "weather_manager/ui/station_tools.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace skyrel;

namespace
{
// Answers what opens modally: message boxes (Yes or OK, recording the text), the station-code
// prompt and the location of a new station.
struct RawAnswerer {
    QStringList texts;
    QString code = QStringLiteral("RAWS");
    QTimer timer;
    RawAnswerer()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                texts << box->text();
                const bool question = box->standardButtons().testFlag(QMessageBox::Yes);
                const bool exportQuestion = box->text().startsWith("Export weather files");
                box->button(!question        ? QMessageBox::Ok
                            : exportQuestion ? QMessageBox::No
                                             : QMessageBox::Yes)
                    ->click();
            } else if (auto *input = qobject_cast<QInputDialog *>(w)) {
                texts << input->labelText();
                input->setTextValue(code);
                input->accept();
            } else if (auto *location = qobject_cast<StationParametersDialog *>(w)) {
                location->latitudeDegrees()->setValue(38);
                location->longitudeDegrees()->setValue(-97);
                location->okButton()->click();
            }
        });
        timer.start(10);
    }
};

void writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Gives a column a variable and a unit through the Column Property Editor.
void label(RawDataWindow &window, MainWindow &main, int column, int variable, const QString &unit)
{
    ColumnPropertyDialog editor(main.state(),
                                QDir(main.programSettings().SuiteFolder).filePath("WEATHER.VAR"));
    editor.load(column, window.grid().props[static_cast<size_t>(column)]);
    editor.variables()->setCurrentIndex(variable);
    const int u = editor.units()->findText(unit);
    QVERIFY2(u >= 0, qPrintable(unit));
    editor.units()->setCurrentIndex(u);
    QVERIFY(editor.store(window.grid(), column));
}
} // namespace

class RawDataTest : public QObject
{
    Q_OBJECT
private slots:
    void fahrenheitFileBecomesAStationInCelsius();
    void columnsMoveWithTheirProperties();
    void wizardAndSaving();
    void keyboardDeleteAndDroppedFile();
    void everyWayOutAsksToSaveTheGrid();
    void unknownFormatQuestionIsAnsweredByKey_data();
    void unknownFormatQuestionIsAnsweredByKey();
};

void RawDataTest::unknownFormatQuestionIsAnsweredByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("loaded");
    QTest::addRow("Y loads it as text") << int(Qt::Key_Y) << true;
    QTest::addRow("N loads nothing") << int(Qt::Key_N) << false;
}

// The loading asks about a file it does not know while it runs behind the progress dialog: the
// question stays answerable past the dialog's delay and the loading ends.
void RawDataTest::unknownFormatQuestionIsAnsweredByKey()
{
    QFETCH(int, key);
    QFETCH(bool, loaded);
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
    MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
    const QString file = suite.file("Weather/raws.dat");
    writeText(file, "2001 1 1 25.0 10.0 0.0\r\n2001 1 2 20.0 5.0 3.5\r\n");
    RawDataWindow window(main);
    window.show();
    testsupport::KeyAnswerer answers({{"This format is not recognized", Qt::Key(key), {}}});
    QCOMPARE(window.loadFile(file), loaded);
    QCOMPARE(answers.texts(),
             QStringList{"This format is not recognized.  Attempt to load it as a text file?"});
    QVERIFY(!answers.anyCovered());
    QVERIFY2(window.grid().cell(1, 0).contains("2001") == loaded,
             qPrintable(window.grid().cell(1, 0)));
}

void RawDataTest::fahrenheitFileBecomesAStationInCelsius()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "WEATHER.VAR", "Weather/Climate/"};
    MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
    RawAnswerer answers;
    // Year, month and day in three columns, temperatures in °F, rain in mm; 5 January is
    // missing.
    const QString csv = suite.file("Weather/raws.csv");
    writeText(csv, "year,month,day,tmax,tmin,rain\r\n"
                   "2001,1,1,77.0,50.0,0.0\r\n2001,1,2,68.0,41.0,3.5\r\n"
                   "2001,1,3,59.0,32.0,0.0\r\n2001,1,4,50.0,23.0,12.0\r\n"
                   "2001,1,6,41.0,14.0,0.0\r\n2001,1,7,50.0,32.0,0.0\r\n");
    RawDataWindow window(main);
    QVERIFY(window.loadFile(csv));
    QCOMPARE(window.model()->rowCount(), 7);
    QCOMPARE(window.grid().cell(1, 0), QStringLiteral("year"));
    QCOMPARE(window.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("?"));

    // The heading row is not a number: the import names its cell and writes nothing.
    window.importIntoStation();
    QVERIFY(answers.texts.last().contains("in cell - row 1 column 0. year is not a valid number."));
    window.setCurrentCell(1, 0);
    window.deleteRow();
    QCOMPARE(window.model()->rowCount(), 6);

    label(window, main, 0, 0, "YYYY");
    label(window, main, 1, 0, "MONTH");
    label(window, main, 2, 0, "DAY");
    label(window, main, 3, 2, "F");
    label(window, main, 4, 3, "F");
    label(window, main, 5, 4, "mm");
    QCOMPARE(window.model()->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("TMAX"));

    // The date is spread over three columns: the import offers to build one.
    window.importIntoStation();
    QVERIFY(answers.texts.contains("Construct a new date column combining columns 1 and 2 and 3?"));
    QCOMPARE(window.grid().headers.value(0), QStringLiteral("DATE"));
    QCOMPARE(window.grid().cell(1, 0), QString::number(weather::YMDToDate(2001, 1, 1)));
    QCOMPARE(window.grid().headers.value(1), QStringLiteral(" "));

    // Again: "File Options" creates station RAWS, writes RAWS.wdb and merges it.
    RawDataWindow::setDialogHookForTests([](QDialog *d) {
        if (auto *options = qobject_cast<FileOptionsDialog *>(d)) {
            QVERIFY(options->importOption(1)->isChecked());
            options->accept();
        }
    });
    window.importIntoStation();
    RawDataWindow::setDialogHookForTests({});
    QVERIFY2(main.stationLoaded(), qPrintable(answers.texts.join('|')));
    QCOMPARE(main.station().Code, QStringLiteral("RAWS"));
    QCOMPARE(main.station().Latitude, 38.0);
    QVERIFY(answers.texts.contains("Station"));
    QVERIFY(QFile::exists(QDir(main.state().DatabaseDir).filePath("RAWS.wdb")));
    QVERIFY(QFile::exists(QDir(main.state().DatabaseDir).filePath("RAWS.PRM")));

    // Seven days: the six of the file in °C and an empty record for 5 January.
    QSqlQuery q(main.database());
    QVERIFY(q.exec("SELECT Date, TMAX, TMIN, RAIN FROM RAWS ORDER BY Date"));
    QList<QList<QVariant>> days;
    while (q.next())
        days << QList<QVariant>{q.value(0), q.value(1), q.value(2), q.value(3)};
    q.finish();
    QCOMPARE(days.size(), 7);
    QCOMPARE(days[0][0].toInt(), weather::YMDToDate(2001, 1, 1));
    // (77 - 32) x 5/9 = 25, (50 - 32) x 5/9 = 10, (14 - 32) x 5/9 = -10.
    QCOMPARE(days[0][1].toDouble(), 25.0);
    QCOMPARE(days[0][2].toDouble(), 10.0);
    QCOMPARE(days[3][3].toDouble(), 12.0);
    QCOMPARE(days[4][0].toInt(), weather::YMDToDate(2001, 1, 5));
    QVERIFY2(days[4][1].isNull() || days[4][1].toDouble() == -99.0,
             qPrintable(days[4][1].toString()));
    QCOMPARE(days[5][2].toDouble(), -10.0);
}

void RawDataTest::columnsMoveWithTheirProperties()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Tools/Skyrel/", "WEATHER.VAR",
                                 "Weather/"};
    MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
    RawAnswerer answers;
    RawDataWindow window(main);
    weather::RawGrid &grid = window.grid();
    grid.reset(3, 5);
    grid.setHeader(3, QStringLiteral("DATE"), 0, weather::DateYYYYDDD, QStringLiteral("YYYYDDD"));
    window.model()->reload();
    // Deleting column 2 of five moves the date column from the fourth place to the third ...
    window.setCurrentCell(1, 1);
    window.deleteColumn();
    QCOMPARE(grid.columnCount(), 4);
    QCOMPARE(grid.headers.value(2), QStringLiteral("DATE"));
    QCOMPARE(grid.props[2].unit, int(weather::DateYYYYDDD));
    // ... and inserting a column after the first moves it back.
    window.setCurrentCell(1, 0);
    window.insertColumn();
    QCOMPARE(grid.headers.value(3), QStringLiteral("DATE"));
    QCOMPARE(grid.headers.value(1), QStringLiteral(" "));

    // A cell naming a variable becomes its column's header with the first unit as note.
    grid.setCell(1, 1, QStringLiteral("tmin"));
    window.setCurrentCell(1, 1);
    window.headerFromCurrentCell();
    QCOMPARE(grid.headers.value(1), QStringLiteral("TMIN"));
    QCOMPARE(grid.props[1].note, QStringLiteral("C"));

    // Search and replace takes the current cell's text.
    grid.setCell(2, 0, QStringLiteral("  1,5 "));
    window.setCurrentCell(2, 0);
    RawDataWindow::setDialogHookForTests([](QDialog *d) {
        auto *search = d->findChild<QLineEdit *>("searchFor");
        QCOMPARE(search->text(), QStringLiteral("  1,5 "));
        search->setText(",");
        d->findChild<QLineEdit *>("replaceWith")->setText(".");
        d->accept();
    });
    window.searchAndReplace();
    RawDataWindow::setDialogHookForTests({});
    QCOMPARE(grid.cell(2, 0), QStringLiteral("1.5"));
}

void RawDataTest::wizardAndSaving()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
    MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
    RawAnswerer answers;
    RawDataWindow window(main);
    RawDataWindow::setDialogHookForTests([](QDialog *d) {
        auto *wizard = qobject_cast<GridWizardDialog *>(d);
        QVERIFY(wizard);
        wizard->startDate()->setDate(QDate(2001, 1, 1));
        wizard->endDate()->setDate(QDate(2001, 12, 31));
        wizard->columns()->setValue(5);
        wizard->accept();
    });
    window.gridWizard();
    RawDataWindow::setDialogHookForTests({});
    QCOMPARE(window.grid().rowCount(), 366);
    QCOMPARE(window.grid().columnCount(), 5);
    QCOMPARE(window.grid().cell(1, 0), QStringLiteral("2001001"));
    QCOMPARE(window.grid().cell(365, 0), QStringLiteral("2001365"));
    QCOMPARE(window.grid().headers.value(0), QStringLiteral("DATE"));

    // Saved as delimited text and read back: the same cells.
    window.grid().setCell(1, 1, QStringLiteral("12.5"));
    const QString csv = suite.file("Weather/wizard.csv");
    QVERIFY(window.saveAs(1, csv));
    weather::RawGrid back;
    skyrel::Host host;
    QVERIFY(skyrel::LoadData({csv}, back, host).ok);
    QCOMPARE(back.cell(1, 0), QStringLiteral("DATE"));
    QCOMPARE(back.cell(2, 0), QStringLiteral("2001001"));
    QCOMPARE(back.cell(2, 1), QStringLiteral("12.5"));
    QCOMPARE(back.rowCount(), 367);
    // The workbook is written too.
    const QString book = suite.file("Weather/wizard.xlsx");
    QVERIFY(window.saveAs(4, book));
    QVERIFY(QFileInfo(book).size() > 0);
    // ... and read back by the suite's own worksheet reader, no office program needed.
    QVERIFY(window.loadFile(book));
    QCOMPARE(window.grid().cell(1, 0), QStringLiteral("DATE"));
    QCOMPARE(window.grid().cell(2, 0), QStringLiteral("2001001"));
    QCOMPARE(window.grid().cell(2, 1), QStringLiteral("12.5"));
    QCOMPARE(window.grid().rowCount(), 367);
    // The document is a rich-text table that word processors open.
    const QString doc = suite.file("Weather/wizard.doc");
    QVERIFY(window.saveAs(3, doc));
    QFile document(doc);
    QVERIFY(document.open(QIODevice::ReadOnly));
    const QByteArray text = document.readAll();
    QVERIFY(text.startsWith("{\\rtf1\\ansi"));
    QVERIFY(text.contains("\\intbl 2001001\\cell "));
    QCOMPARE(text.count("\\row\r\n"), 367);
    QVERIFY(text.endsWith("}\r\n"));
}

// Ctrl+Delete in the grid deletes the current row after its own question; a text file dropped on
// the grid is announced and loaded as an opened one.
void RawDataTest::keyboardDeleteAndDroppedFile()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
    MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
    RawAnswerer answers;
    RawDataWindow window(main);
    window.show();
    weather::RawGrid &grid = window.grid();
    grid.reset(4, 2);
    grid.setCell(1, 0, QStringLiteral("a"));
    grid.setCell(2, 0, QStringLiteral("b"));
    grid.setCell(3, 0, QStringLiteral("c"));
    window.model()->reload();
    window.setCurrentCell(2, 0);
    QTest::keyClick(window.view(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(answers.texts.value(0), QStringLiteral("Delete this row?"));
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.cell(2, 0), QStringLiteral("c"));

    const QString path = suite.file("Weather/dropped.txt");
    writeText(path, "2001001 12.5 3.1\r\n2001002 13.0 2.9\r\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.view()->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.view()->viewport(), &drop);
    QCOMPARE(answers.texts.value(1),
             QStringLiteral("Loading the file ") + QDir::toNativeSeparators(path) + ".");
    QCOMPARE(grid.cell(1, 0), QStringLiteral("2001001"));
    QCOMPARE(grid.cell(2, 2), QStringLiteral("2.9"));
}

// Esc, the title-bar close and File > Exit all ask whether to save the grid first: Yes keeps the
// window open with the save menu, No closes it.
void RawDataTest::everyWayOutAsksToSaveTheGrid()
{
    testsupport::TempSuite suite{"KAVELPRO.v45", "Tools/", "Weather/"};
    MainWindow main(suite.path(), suite.file("Tools/Skyrel"));
    RawDataWindow window(main, &main);
    const QString question =
        "Do you want to save the current grid data to an external file before exiting?";
    QAction *exit = nullptr;
    for (QAction *a : window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("E&xit"))
            exit = a;
    QVERIFY(exit);
    const std::pair<const char *, std::function<void()>> ways[] = {
        {"Esc", [&] { QTest::keyClick(&window, Qt::Key_Escape); }},
        {"title-bar close", [&] { window.close(); }},
        {"File > Exit", [&] { exit->trigger(); }},
    };
    bool shot = false;
    for (const auto &[name, leave] : ways) {
        for (const bool save : {true, false}) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QString asked;
            testsupport::answerNextShown<QMessageBox>([&](QMessageBox *box) {
                asked = box->text();
                if (!shot && qEnvironmentVariableIsSet("KAVEL_SCREENSHOTS")) {
                    window.grab().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") +
                                       "/skyrel-data-import.png");
                    box->grab().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") +
                                     "/skyrel-data-import-question.png");
                    shot = true;
                }
                box->done(save ? QMessageBox::Yes : QMessageBox::No);
            });
            leave();
            QTRY_VERIFY2(!asked.isEmpty(), name);
            QVERIFY2(asked == question, name);
            QTRY_VERIFY2(window.isVisible() == save, name);
            if (save) {
                QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY2(menu, name);
                menu->close();
            }
        }
    }
    // The window and its buttons fit a 1366 x 768 screen.
    QVERIFY(window.frameGeometry().width() <= 1366 && window.frameGeometry().height() <= 768);
}

KAVEL_QTEST_MAIN(RawDataTest)
#include "raw_data_uitest.moc"
