// The main window's menus and tool bar as a user reaches them: every command found by its text
// and picked, the windows they open, the skin applied at start and the environment page of
// "Preferences".
#include "platform/settings_store.h"
#include "platform/testsupport/answer_window.h"
#include "platform/testsupport/pending_events.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screen_fit.h"
#include "platform/testsupport/temp_suite.h"
#include "tool_common/ui/about_box.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/help_contents_viewer.h"
#include "tool_common/ui/print_setup.h"
#include "tool_common/ui/progress_dialog.h"
#include "weather_manager/core/wm_settings.h"
#include "weather_manager/tests/ui/import_answers.h"
#include "weather_manager/ui/export_dialog.h"
#include "weather_manager/ui/generate_dialog.h"
#include "weather_manager/ui/main_window.h"
#include "weather_manager/ui/outside_tools.h"
#include "weather_manager/ui/preferences_dialog.h"
#include "weather_manager/ui/raw_data_window.h"
#include "weather_manager/ui/sounds.h"
#include "weather_manager/ui/station_tools.h"
#include "weather_manager/ui/table_chart_window.h"
#include "weather_manager/ui/table_page.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlTableModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <tuple>

using namespace skyrel;

namespace
{

// The text is taken by value because QString::remove edits in place, so the caller's caption stays
// as it was. Every ampersand goes, the mnemonic marker included: "&Help" becomes "Help".
QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// The menu item at path ("Help", "About..."), as the menu bar shows it.
QAction *menuItem(const QMainWindow &window, const QStringList &path)
{
    // Each turn of the loop goes one level down: the actions searched are first the menu bar's,
    // then those of the submenu found last.
    QList<QAction *> actions = window.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &text : path) {
        // Cleared at every level, so that a text missing from a submenu cannot return the parent
        // menu found one step before.
        found = nullptr;
        // The loop does not stop at a match, so of two items with the same text the last one is
        // taken.
        for (QAction *a : actions)
            if (plain(a->text()) == text)
                found = a;
        // Null means that some text on the path has no item. Hidden and disabled items are still
        // found, so callers check visibility themselves.
        if (!found)
            return nullptr;
        // An item without a submenu leaves an empty list. If the path goes on after it, the next
        // turn finds nothing and the result is null.
        actions = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// Found by object name, so renaming the bar in the main window makes this null. The helpers below
// use the result without a check.
QToolBar *toolBar(const QMainWindow &window)
{
    return window.findChild<QToolBar *>(QStringLiteral("mainTools"));
}

// Hints come in the order of the bar's actions, the same order button() counts in, so entry 4 here
// belongs to button(window, 4).
QStringList buttonHints(const QMainWindow &window)
{
    QStringList hints;
    for (QAction *a : toolBar(window)->actions())
        hints << a->toolTip();
    return hints;
}

// The index counts actions from 0. The cast gives null when the action at that place is not shown
// by a QToolButton, and the tests use the result directly.
QToolButton *button(const QMainWindow &window, int index)
{
    QToolBar *bar = toolBar(window);
    return qobject_cast<QToolButton *>(bar->widgetForAction(bar->actions().value(index)));
}

// Answers every message box with OK (No to a question), recording its text.
struct Boxes {
    // Grows for as long as the object lives. A test that checks one command at a time has to clear
    // it first.
    QStringList texts;
    QTimer timer;
    // A box run by exec() blocks the test's own code but still delivers timer events, so a timer
    // can answer it from inside. The lambda keeps a pointer to this object. The timer is declared
    // after the texts and so is destroyed before them, which means that no tick can reach a dead
    // list.
    Boxes()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Only message boxes are answered. Any other modal window stays open for the handler
            // that the test has set up for it.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                // A box that offers Yes counts as a question and gets No. Every other box is
                // closed with the Ok code, whichever buttons it has.
                box->done(box->standardButtons().testFlag(QMessageBox::Yes) ? QMessageBox::No
                                                                            : QMessageBox::Ok);
            }
        });
        // The timer repeats, and each tick closes at most one box, so boxes that follow one
        // another are answered and recorded in order.
        timer.start(10);
    }
};

// Stands in for the sound output and records what would be played. It holds only a reference to
// the list, so the list must outlive every output the factory makes.
class PlayedSounds : public SoundOutput
{
public:
    explicit PlayedSounds(QStringList &played) : m_played(played) {}
    bool available() override { return true; }
    // The folder is dropped, so a test can compare with "SKZ.wav" wherever the sound file lies.
    void play(const QString &path) override { m_played << QFileInfo(path).fileName(); }

private:
    QStringList &m_played;
};

// Replaces a file that is already there. QVERIFY returns only from this helper: when the file
// cannot be opened the failure is recorded, but the calling test carries on. The destructor of the
// QFile closes it, so the bytes are written out when the helper returns.
void writeFixture(const QString &path, const QByteArray &bytes)
{
    // Opening a file for writing does not create its folders, and the fixtures go into folders
    // that may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each test builds its own suite, desktop recorder and main window. They are declared in that
// order so that the window is destroyed first, while the recorder it was given by address still
// exists.
class MenusTest : public QObject
{
    Q_OBJECT
private slots:
    void everyCommandIsReachable();
    void presentationOnlyWhereItLies();
    void menuCommandsOpenTheirWindows();
    void menusOpenByTheirKeys();
    void toolBarButtonsRunTheirCommands();
    void skinAppliedAtStart_data();
    void skinAppliedAtStart();
    void preferencesEnvironmentPage();
    void preferencesWarnAboutMissingFolders();
    void exportTabsAndChartDatesReadWhole();
    void estimationProgressShowsItsStepsWhole();
    // QtTest calls this after each test function and each data row, failed ones too. The factory
    // and the observer are global and hold references to locals of the test that set them, so they
    // must not stay for the next test. The style sheet belongs to the application and would carry
    // over in the same way.
    void cleanup()
    {
        Sounds::setOutputFactory(nullptr);
        toolcommon::ProgressDialog::setCreationObserver(nullptr);
        qApp->setStyleSheet(QString());
    }
};

// Each command stands where its menu names it, shown and enabled with a station loaded.
void MenusTest::everyCommandIsReachable()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    // The answers have to be in place before the import starts, since the import returns only when
    // its dialogs are done.
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    // Texts are compared exactly once the ampersands are out, so the double space in "Generate
    // Stochastic  weather" and the " .." endings count.
    const QStringList items[] = {
        {"File", "Open Station"},
        {"File", "New Station"},
        {"File", "Save Station"},
        {"File", "Import ..", "Merge KAVEL Weather file"},
        {"File", "Import ..", "SKZ V.3.x (DOS) station"},
        {"File", "Import ..", "KAVEL v.3 weather files"},
        {"File", "Import ..", "MIRTA v.1 Weather Files"},
        {"File", "Raw Data"},
        {"File", "Print"},
        {"File", "Exit"},
        {"Edit", "Station Information"},
        {"Edit", "Monthly Means"},
        {"Edit", "Daily Weather"},
        {"Edit", "Monthly Targets"},
        {"Edit", "Text File"},
        {"Edit", "View log file"},
        {"Edit", "Preferences"},
        {"Database", "Manager"},
        {"Tools", "Estimate parameters", "Observed Data"},
        {"Tools", "Estimate parameters", "Corrected Data"},
        {"Tools", "Fill missing data"},
        {"Tools", "Generate Stochastic  weather"},
        {"Tools", "Spectral Weather Generator"},
        {"Analyze", "Graph", "Observed Data"},
        {"Analyze", "Graph", "Generated Data"},
        {"Analyze", "Plot Statistics"},
        {"Analyze", "Proximate weather"},
        {"Help", "Contents"},
        {"Help", "Find Help On..."},
        {"Help", "Search Help for .."},
        {"Help", "Report a problem"},
        {"Help", "About..."},
    };
    // Failures are collected rather than checked one by one, so a single run names every path that
    // is wrong.
    QStringList unreachable;
    for (const QStringList &path : items) {
        QAction *item = menuItem(window, path);
        // An item that has a submenu is a heading and not a command, so a path that stops at
        // "Import .." would be reported too.
        if (!item || !item->isVisible() || !item->isEnabled() || item->menu())
            unreachable << path.join(" > ");
    }
    QCOMPARE(unreachable, QStringList());
    QCOMPARE(plain(window.menuBar()->actions().constLast()->text()), QStringLiteral("Help"));
    // The tool bar: ten buttons, in their order, each named by its hint.
    QCOMPARE(buttonHints(window),
             QStringList({"Open station", "Import", "Import raw data", "Save weather data",
                          "Skyrel homepage", "Calculate parameters", "Generate weather",
                          "Find proximate climate stations", "Graph observed data",
                          "Repair weather data"}));
}

// The item exists in both windows; only its visibility depends on the slides in the program
// folder. The first window is closed before the file is written, and a second one is built
// afterwards to see it.
void MenusTest::presentationOnlyWhereItLies()
{
    testsupport::TempSuite suite;
    const QString program = suite.file("Tools/Skyrel");
    toolcommon::DesktopRecorder desktop;
    {
        MainWindow window(suite.path(), program, &desktop);
        QAction *item = menuItem(window, {"Help", "Skyrel Powerpoint"});
        QVERIFY(item);
        QVERIFY(!item->isVisible());
    }
    writeFixture(program + "/Skyrel.ppsx", "slides");
    MainWindow window(suite.path(), program, &desktop);
    QAction *item = menuItem(window, {"Help", "Skyrel Powerpoint"});
    QVERIFY(item->isVisible());
    item->trigger();
    QCOMPARE(desktop.links.value(0), QUrl::fromLocalFile(QDir(program).filePath("Skyrel.ppsx")));
}

// Each handler is set before its command is picked, because trigger() does not return while a
// modal window is open. The handler notes what it saw and closes the window, which lets the test
// go on. If no window opens, the flag keeps its starting value and the check after it fails.
void MenusTest::menuCommandsOpenTheirWindows()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    QStringList played;
    Sounds::setOutputFactory([&] { return std::make_unique<PlayedSounds>(played); });
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    Boxes boxes;
    // QVERIFY2 returns only from the lambda. A missing item is therefore recorded as a failure and
    // never dereferenced, and the commands after it are still tried.
    auto pick = [&](const QStringList &path) {
        QAction *item = menuItem(window, path);
        QVERIFY2(item, qPrintable(path.join(" > ")));
        item->trigger();
    };

    bool rawShown = false;
    testsupport::answerNextShown<RawDataWindow>([&](RawDataWindow *w) {
        rawShown = true;
        w->reject();
    });
    pick({"File", "Raw Data"});
    QVERIFY(rawShown);

    // Print: the printer chosen, then the file, which goes to the system's print command.
    {
        toolcommon::PrintDialogAnswer printAnswer(false);
        pick({"File", "Print"});
        QCOMPARE(printAnswer.asked.size(), size_t(1));
    }

    const QString text = QDir(window.state().DatabaseDir).filePath("notes.csv");
    writeFixture(text, "a,b\r\n");
    // The recorder hands this path to the next file chooser and notes the chooser's title and
    // filters, which are checked below.
    desktop.answers = {text};
    pick({"Edit", "Text File"});
    QCOMPARE(desktop.questions.back().title, QStringLiteral("Select File"));
    QCOMPARE(desktop.questions.back().filters,
             QStringLiteral("All files (*);;CSV files (*.csv);;Excel Worksheet (*.xls);;dBase IV "
                            "file (*.dbf)"));
    // Entry 0 is the text file because no earlier command in this test opens a link. On an empty
    // list value() gives an empty URL, so the compare fails instead of reading past the end.
    QCOMPARE(desktop.links.value(0), QUrl::fromLocalFile(text));

    // The log goes to the text editor of the settings.
    window.state().TextEditor = QStringLiteral("kwrite");
    pick({"Edit", "View log file"});
    // Calling back() on an empty container is undefined, so a command that started nothing has to
    // stop the test here.
    QVERIFY(!desktop.starts.empty());
    QCOMPARE(desktop.starts.back().program, QStringLiteral("kwrite"));
    QCOMPARE(desktop.starts.back().arguments,
             QStringList{QDir(suite.file("Tools/Skyrel")).filePath("Skyrel.LOG")});

    QString managerTitle, managerLabel;
    testsupport::answerNextShown<DatabaseUtilitiesDialog>([&](DatabaseUtilitiesDialog *d) {
        managerTitle = d->windowTitle();
        managerLabel = d->databaseLabel()->text();
        d->reject();
    });
    pick({"Database", "Manager"});
    QCOMPARE(managerTitle, QStringLiteral("Skyrel Database Utilities"));
    QCOMPARE(managerLabel, QStringLiteral("Database : Skyrel.db"));

    // The three help commands open the manual on its contents, index and search pages.
    const std::pair<const char *, int> help[] = {
        {"Contents", 0}, {"Find Help On...", 1}, {"Search Help for ..", 2}};
    for (const auto &[command, tab] : help) {
        // Reset for each command. -1 matches none of the expected tabs 0 to 2, so a viewer that
        // never opened fails the compare.
        int shownTab = -1;
        testsupport::answerNextShown<toolcommon::HelpViewer>([&](toolcommon::HelpViewer *v) {
            shownTab = v->findChild<QTabWidget *>()->currentIndex();
            v->reject();
        });
        pick({"Help", command});
        QCOMPARE(shownTab, tab);
    }

    pick({"Help", "Report a problem"});
    QCOMPARE(desktop.links.constLast().scheme(), QStringLiteral("mailto"));

    window.settings().PlaySounds = true;
    // Cleared right before the about box, so the compare with one file name covers only the sounds
    // played from here on.
    played.clear();
    bool aboutShown = false;
    bool dimmed = false;
    testsupport::answerNextShown<toolcommon::AboutBox>([&](toolcommon::AboutBox *box) {
        aboutShown = true;
        // The main window is dimmed while the box shows.
        dimmed = window.centralWidget()->findChild<QWidget *>("dimmedClientArea") != nullptr;
        box->reject();
    });
    pick({"Help", "About..."});
    QVERIFY(aboutShown);
    // The flag was read inside the handler, while the box was open. The check at the end of the
    // test then shows that the dimming widget is gone once the box has closed.
    QVERIFY(dimmed);
    QCOMPARE(played, QStringList{"SKZ.wav"});
    QVERIFY(!window.centralWidget()->findChild<QWidget *>("dimmedClientArea"));
}

// Alt and the underlined letter open a menu, the item's letter picks it.
void MenusTest::menusOpenByTheirKeys()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    window.show();
    // Key events and menu shortcuts need a window that is really on screen, so the test waits for
    // that before it sends any.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Boxes boxes; // the raw-data window asks whether to save its empty grid as it closes
    const std::tuple<Qt::Key, Qt::Key, const char *> keys[] = {
        {Qt::Key_H, Qt::Key_A, "toolcommon::AboutBox"},
        {Qt::Key_D, Qt::Key_M, "skyrel::DatabaseUtilitiesDialog"},
        {Qt::Key_F, Qt::Key_R, "skyrel::RawDataWindow"}};
    for (const auto &[menu, item, opened] : keys) {
        QString shown;
        // Asks for any QDialog and records its class name, so opening the wrong window shows up as
        // a readable mismatch. Class names from the meta-object include the namespace, as in the
        // table above.
        testsupport::answerNextShown<QDialog>([&](QDialog *d) {
            shown = QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        // The dialog closed in the turn before had the activation, so the main window has to get
        // it back before Alt and a letter can reach its menu bar.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, menu, Qt::AltModifier);
        // The menu may open only after further events have run, so its popup is waited for before
        // it is used.
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The second key goes to the open popup and not to the window, and without Alt.
        QTest::keyClick(popup, item);
        // Waiting here also keeps the string alive until the handler, which holds a reference to
        // it, has run.
        QTRY_COMPARE(shown, QString::fromLatin1(opened));
    }
    window.close();
}

// Buttons are picked by position, as listed in everyCommandIsReachable: 2 is raw data, 3 save, 4
// home or station, 6 generate, 7 proximate stations, 8 graph, 9 repair. A new button in the middle
// of the bar shifts these numbers.
void MenusTest::toolBarButtonsRunTheirCommands()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Boxes boxes;
    QCOMPARE(buttonHints(window).value(4), QStringLiteral("View station properties"));
    // Without a station, the station's commands say so.
    const QString noStation = QStringLiteral("You must select a station before using this option.");
    // These are the buttons that need a station. Buttons 2 and 7 work without one and are clicked
    // below.
    for (int b : {3, 4, 5, 6, 8, 9}) {
        // With the list cleared, the compare asks for exactly one message from each click.
        boxes.texts.clear();
        QTest::mouseClick(button(window, b), Qt::LeftButton);
        QTRY_COMPARE(boxes.texts, QStringList{noStation});
    }
    bool rawShown = false;
    testsupport::answerNextShown<RawDataWindow>([&](RawDataWindow *w) {
        rawShown = true;
        w->reject();
    });
    QTest::mouseClick(button(window, 2), Qt::LeftButton);
    QVERIFY(rawShown);
    bool searchShown = false;
    testsupport::answerNextShown<ProximateSearchDialog>([&](ProximateSearchDialog *d) {
        searchShown = true;
        d->reject();
    });
    QTest::mouseClick(button(window, 7), Qt::LeftButton);
    QVERIFY(searchShown);

    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    // On the station page the button leads home, and says so.
    QVERIFY(!window.homePageShown());
    QCOMPARE(buttonHints(window).value(4), QStringLiteral("Skyrel homepage"));
    // The pointer on a button: its hint in the hint panel, beside the station's name.
    QStatusTipEvent hover(button(window, 4)->statusTip());
    // The event is sent directly, so the test does not depend on where the real pointer is. A
    // plain QMainWindow would show the tip as a temporary status bar message, which hides the
    // bar's ordinary widgets; the checks below make sure that the hint goes to its own panel and
    // the station's name stays visible.
    QCoreApplication::sendEvent(button(window, 4), &hover);
    QCOMPARE(window.findChild<QLabel *>("hintPanel")->text(), QStringLiteral("Skyrel homepage"));
    QVERIFY(window.findChild<QLabel *>("stationPanel")->isVisible());
    QVERIFY(window.statusBar()->currentMessage().isEmpty());
    QTest::mouseClick(button(window, 4), Qt::LeftButton);
    QVERIFY(window.homePageShown());
    QCOMPARE(buttonHints(window).value(4), QStringLiteral("View station properties"));
    QTest::mouseClick(button(window, 4), Qt::LeftButton);
    QVERIFY(!window.homePageShown());

    QString charted;
    testsupport::answerNextShown<TableChartWindow>([&](TableChartWindow *chart) {
        charted = chart->table1();
        chart->accept();
    });
    QTest::mouseClick(button(window, 8), Qt::LeftButton);
    QCOMPARE(charted, QStringLiteral("DEMV"));

    // Save, and the export cancelled: the page still shows its table.
    window.showTablePage(skyrel::TableKind::Observed);
    TablePage *observed = window.tablePage(skyrel::TableKind::Observed);
    QVERIFY(observed->model());
    const int rows = observed->model()->rowCount();
    // Without this, an empty table would pass the later compare with 0 equal to 0 and prove
    // nothing.
    QVERIFY(rows > 0);
    testsupport::answerNextShown<ExportDialog>([](ExportDialog *d) { d->reject(); });
    QTest::mouseClick(button(window, 3), Qt::LeftButton);
    QVERIFY(observed->model());
    QCOMPARE(observed->model()->rowCount(), rows);
    // The view must still use the page's model; a model that exists but is no longer attached
    // would show an empty page.
    QCOMPARE(observed->view()->model(), observed->model());

    // Filling missing data generates into the generated table; only Repair writes the corrected
    // one.
    const std::pair<std::function<void()>, QString> runs[] = {
        {[&] {
             menuItem(window, {"Tools", "Fill missing data"})->trigger();
         },
         "Generate Weather Data"},
        {[&] {
             menuItem(window, {"Tools", "Generate Stochastic  weather"})->trigger();
         },
         "Generate Weather Data"},
        {[&] { QTest::mouseClick(button(window, 6), Qt::LeftButton); }, "Generate Weather Data"},
        {[&] { QTest::mouseClick(button(window, 9), Qt::LeftButton); }, "Repair Weather Data"},
    };
    // Three of the commands share one caption and only button 9 has the other. The string is new
    // in each turn, so a command that opens no dialog cannot pass on the caption of the one
    // before.
    for (const auto &[run, caption] : runs) {
        QString shown;
        testsupport::answerNextShown<GenerateDialog>([&](GenerateDialog *d) {
            shown = d->windowTitle();
            d->reject();
        });
        run();
        QCOMPARE(shown, caption);
    }
    window.close();
}

void MenusTest::skinAppliedAtStart_data()
{
    QTest::addColumn<QString>("stored"); // "SkinName", in the suite's Skins folder
    QTest::addColumn<bool>("random");
    QTest::addColumn<QStringList>("applied"); // the style sheets it may start with
    // The file names are resolved against the Skins folder, where the test writes Dusk.qss and
    // Meadow.qss. Gone.qss is never written, which makes the last two rows the missing cases.
    QTest::addRow("the named skin") << "Dusk.qss" << false << QStringList{"dusk"};
    QTest::addRow("random from its folder") << "Dusk.qss" << true << QStringList{"dusk", "meadow"};
    QTest::addRow("a missing skin: built in") << "Gone.qss" << false << QStringList{""};
    QTest::addRow("a missing skin, random: built in") << "Gone.qss" << true << QStringList{""};
}

void MenusTest::skinAppliedAtStart()
{
    QFETCH(QString, stored);
    QFETCH(bool, random);
    QFETCH(QStringList, applied);
    testsupport::TempSuite suite;
    const QString skins = suite.file("Skins");
    // Each sheet carries its own name in a CSS comment. That changes nothing on screen but tells
    // the test which file was loaded.
    writeFixture(skins + "/Dusk.qss", "QWidget { color: #202040; } /* dusk */");
    writeFixture(skins + "/Meadow.qss", "QWidget { color: #204020; } /* meadow */");
    const QString program = suite.file("Tools/Skyrel");
    {
        // The settings have to be written before the window is built, because the skin is applied
        // while it is being constructed.
        platform::SettingsStore store;
        skyrel::ManagerSettings settings =
            skyrel::readManagerSettings(store, suite.path(), program);
        settings.SkinFileName = QDir(skins).filePath(stored);
        settings.RandomSkin = random;
        skyrel::writeManagerSettings(store, settings);
    }
    // A sheet that is neither empty nor one of the skins. If the window left it in place, every
    // row would fail, so the missing skin rows show that the old sheet is really cleared.
    qApp->setStyleSheet(QStringLiteral("QWidget { color: red; } /* before */"));
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), program, &desktop);
    const QString sheet = qApp->styleSheet();
    bool matched = false;
    // One match is enough. With random on, both "dusk" and "meadow" are accepted. An empty name
    // accepts only an empty sheet, since contains() with an empty text would be true for any
    // sheet.
    for (const QString &name : applied)
        matched = matched || (name.isEmpty() ? sheet.isEmpty() : sheet.contains(name));
    QVERIFY2(matched, qPrintable(sheet));
    if (!sheet.isEmpty()) {
        // The skin in use is the one the settings keep.
        const QString skin = window.settings().SkinFileName;
        // For ".../Dusk.qss" the base name in lower case is "dusk", which must occur in the sheet.
        // In the random row this ties the stored file name to the skin that was really picked.
        QVERIFY(sheet.contains(QFileInfo(skin).completeBaseName().toLower()));
    }
}

// The work is done in nested handlers. The outer one runs while the preferences are open, and it
// sets a further handler before each button that opens another window. The results are checked
// after trigger() returns, when the dialog has been accepted.
void MenusTest::preferencesEnvironmentPage()
{
    testsupport::TempSuite suite;
    const QString skin = suite.file("Skins/Dusk.qss");
    writeFixture(skin, "QWidget { color: #202040; } /* dusk */");
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    bool limitsShown = false;
    QStringList questions;
    QString storedSkin;
    bool dimmed = false;
    testsupport::answerNextShown<PreferencesDialog>([&](PreferencesDialog *d) {
        dimmed = window.centralWidget()->findChild<QWidget *>("dimmedClientArea") != nullptr;
        auto *tabs = d->findChild<QTabWidget *>();
        tabs->setCurrentIndex(3);
        QCOMPARE(tabs->tabText(3), QStringLiteral("Environment"));
        // "Open skin": the chosen skin, then the question, answered Yes by key.
        desktop.answers = {skin};
        // Set before the click, which does not return until the chooser and the question after it
        // have both been answered.
        testsupport::answerNextShown<QMessageBox>([&](QMessageBox *box) {
            questions << box->text();
            QTest::keyClick(box, Qt::Key_Y);
        });
        d->findChild<QPushButton *>("openSkin")->click();
        QCOMPARE(desktop.questions.back().title, QStringLiteral("Open skin"));
        // With no skin chosen yet, the chooser opens on the suite's skins.
        QCOMPARE(desktop.questions.back().start, suite.file("Skins"));
        QCOMPARE(d->skinField()->text(), skin);
        testsupport::answerNextShown<ImportLimitsDialog>([&](ImportLimitsDialog *l) {
            limitsShown = true;
            l->reject();
        });
        QPushButton *limits = d->findChild<QPushButton *>("editImportLimits");
        QCOMPARE(limits->text(), QStringLiteral(" Edit variable import limits      "));
        limits->click();
        // Accepting, not rejecting, is what the later checks on the window's settings and on the
        // stored ones rely on.
        d->findChild<QPushButton *>("okButton")->click();
    });
    menuItem(window, {"Edit", "Preferences"})->trigger();
    QVERIFY(dimmed);
    QVERIFY(!window.centralWidget()->findChild<QWidget *>("dimmedClientArea"));
    // Comparing the whole list also shows that the question was asked just once.
    QCOMPARE(questions, QStringList{"Do you want to load a random skin at startup?"});
    QVERIFY(limitsShown);
    QVERIFY(qApp->styleSheet().contains("dusk"));
    QCOMPARE(window.settings().SkinFileName, skin);
    QVERIFY(window.settings().RandomSkin);
    // Kept for the next start.
    platform::SettingsStore store;
    // Read back through a new store with the same suite and program paths, so the values come from
    // what was saved and not from the window's memory.
    const skyrel::ManagerSettings stored =
        skyrel::readManagerSettings(store, suite.path(), suite.file("Tools/Skyrel"));
    QCOMPARE(stored.SkinFileName, skin);
    QVERIFY(stored.RandomSkin);
}

void MenusTest::preferencesWarnAboutMissingFolders()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    const QString gone = suite.file("Weather/Gone/");
    window.state().WeatherDir = gone;
    // Only the observed weather folder is meant to be missing here, since the compare in the loop
    // allows exactly one message.
    window.state().MonthlyDir = suite.file("Weather/Monthly/");
    for (int opening = 0; opening < 2; ++opening) {
        // A new recorder for each opening, so the second pass has to see the warning again and not
        // the text kept from the first.
        Boxes boxes;
        testsupport::answerNextShown<PreferencesDialog>([&](PreferencesDialog *d) {
            // The wait runs events while the preferences are open, which lets the timer of the
            // recorder close the warning and note its text. Only then is the dialog rejected.
            QTRY_VERIFY(!boxes.texts.isEmpty());
            d->reject();
        });
        menuItem(window, {"Edit", "Preferences"})->trigger();
        // Each opening says it again.
        QCOMPARE(boxes.texts, QStringList{"The observed weather file directory was not found [" +
                                          gone + "].\nPlease define in the setup."});
    }
    // At the program's start, every missing folder of the four, with its own words.
    window.state().GeneratedWeatherDir = suite.file("Weather/NoGen/");
    window.state().ClimateDir = suite.file("Weather/NoClimate/");
    window.state().MonthlyDir = suite.file("Weather/NoMonth/");
    Boxes boxes;
    window.warnAboutMissingFolders();
    // Waits until all four boxes have been answered; the compare after it then checks their words
    // and their order.
    QTRY_COMPARE(boxes.texts.size(), 4);
    QCOMPARE(boxes.texts,
             QStringList({"The observed weather file directory was not found [" + gone +
                              "].\nPlease define in the setup.",
                          "The Generated weather file directory was not found [" +
                              suite.file("Weather/NoGen/") + "].\nPlease define in the setup.",
                          "The climate file directory was not found [" +
                              suite.file("Weather/NoClimate/") + "].\nPlease define in the setup.",
                          "The monthly targets file directory was not found [" +
                              suite.file("Weather/NoMonth/") + "].\nPlease define in the setup."}));
}

void MenusTest::exportTabsAndChartDatesReadWhole()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    Boxes boxes;
    // Every tab of the export dialog shows its whole caption.
    QStringList cut;
    testsupport::answerNextShown<ExportDialog>([&](ExportDialog *d) {
        QTabBar *tabs = d->findChild<QTabBar *>();
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            // A tab is cut when it runs past the end of the bar or is narrower than its text. In a
            // bar 300 wide, a tab 100 wide that starts at 200 ends at 299 and fits, while one that
            // starts at 210 ends at 309 and is reported.
            if (r.right() > tabs->width() ||
                r.width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)))
                cut << tabs->tabText(i);
        }
        d->reject();
    });
    menuItem(window, {"File", "Save Station"})->trigger();
    QCOMPARE(cut, QStringList());

    // The chart's date labels are whole, as it opens and made as narrow as the main window.
    QStringList problems;
    testsupport::answerNextShown<TableChartWindow>([&](TableChartWindow *chart) {
        // The list is built once, before the first resize, so its first entry is the width the
        // chart opened with. The others narrow it step by step, and each problem is noted with its
        // width.
        for (const int width : {chart->width(), 720, 600, 480}) {
            chart->resize(width, chart->height());
            testsupport::runPendingEvents(); // the chart lays out its texts in events of its own
            for (const QString &p : testsupport::fitProblems(chart))
                // The title holds the table's whole path, which the test's folder makes long.
                if (p.contains("chart text") && !p.contains("Skyrel Chart - "))
                    problems << QString::number(width) + ": " + p;
        }
        chart->accept();
    });
    menuItem(window, {"Analyze", "Graph", "Observed Data"})->trigger();
    QCOMPARE(problems.join('\n'), QString());
}

void MenusTest::estimationProgressShowsItsStepsWhole()
{
    testsupport::TempSuite suite;
    toolcommon::DesktopRecorder desktop;
    MainWindow window(suite.path(), suite.file("Tools/Skyrel"), &desktop);
    wmuitest::answerImportDialogs();
    window.importWeatherFiles();
    QVERIFY(window.stationLoaded());
    Boxes boxes;
    // The box shown at once, and looked at each time the work reports, with the step it shows.
    QStringList seen, problems;
    // Set before the command, because the progress box is created inside it. cleanup() removes the
    // observer, which refers to locals of this test.
    toolcommon::ProgressDialog::setCreationObserver([&](toolcommon::ProgressDialog *d) {
        d->setMinimumDuration(0);
        // The dialog is captured by value because the observer's parameter is gone by the time the
        // signal comes. It is also the context object, so the connection ends with it.
        connect(d, &toolcommon::ProgressDialog::progressReported, d, [&, d] {
            // A hidden box has no layout worth measuring, so its reports are left out.
            if (!d->isVisible())
                return;
            const QString step = d->labelText();
            if (!seen.contains(step))
                seen << step;
            for (const QString &p : testsupport::fitProblems(d))
                problems << step + ": " + p;
        });
    });
    menuItem(window, {"Tools", "Estimate parameters", "Observed Data"})->trigger();
    // Shows that the box was visible for at least this step. Without it, a box that never appeared
    // would leave no problems and the test would pass.
    QVERIFY2(seen.contains("Performing Range Check on Data ..."), qPrintable(seen.join('|')));
    // A step can report many times and repeat the same problem each time; one line for each is
    // enough.
    problems.removeDuplicates();
    QCOMPARE(problems.join('\n'), QString());
}

// The moc file is included after this because a class with Q_OBJECT that is defined in a source
// file needs its generated code in the same translation unit.
KAVEL_QTEST_MAIN(MenusTest)
#include "menus_uitest.moc"
