// The program's dialogs and small windows driven as a user drives them, on a temporary suite
// folder: the options dialog, About, the splash, the file preview, the wait windows, the
// window's position and the string table.
#include "graph_tool/tests/ui/graph_fixture.h"
#include "graph_tool/ui/file_preview.h"
#include "graph_tool/ui/graph_windows.h"
#include "graph_tool/ui/main_window.h"
#include "graph_tool/ui/options_dialog.h"
#include "graph_tool/ui/splash_window.h"
#include "platform/settings_store.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/text_io.h"
#include "tool_common/core/main_form_services.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace penvik;
using namespace penviktest;

// Each slot builds its own windows and state, so the tests share nothing and can run in any order.
// Most drive real widgets and then check two results: what the window shows, and what it leaves in
// ProgramState, in Option.txt or in the settings. Where a window would need a clock or a browser,
// the test passes in a function instead. State is set before the window is built and outlives it,
// because the windows work on the caller's state object.
class GraphDialogsTest : public QObject
{
    Q_OBJECT
private slots:
    void optionsDialogFitsASmallScreen();
    void optionsDialogWritesOptionFile();
    void optionsDialogRules();
    void aboutLinks_data();
    void aboutLinks();
    void splashClosesAfterTwoSeconds();
    void previewShowsTheFile();
    void waitWindowsAndScaling();
    void stringTable();
    void positionKeptInTwips();
};

void GraphDialogsTest::optionsDialogFitsASmallScreen()
{
    // Seven controls on a page: the dialog opens at the size they need, inside a 1366 x 768
    // screen, with every button of every page inside the dialog.
    Installed in;
    // choosing(nullptr) holds only while nothing asks for files: its chooseFiles dereferences the
    // pointer when called. A test that opens files must pass a real optional, as the selection
    // tests do.
    MainWindow window(in.state, choosing(nullptr));
    QVERIFY(window.load());
    OptionsDialog dialog(window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Saves a picture only when the variable names a folder; unset and empty are treated alike,
    // and the checks below run either way.
    if (const QString folder = qEnvironmentVariable("KAVEL_SCREENSHOTS"); !folder.isEmpty())
        dialog.grab().save(folder + "/graph_options.png");
    // Limits well under the 768 pixel screen height leave room for the window frame and a task
    // bar.
    QVERIFY2(dialog.width() <= 700 && dialog.height() <= 600,
             qPrintable(QStringLiteral("%1 x %2").arg(dialog.width()).arg(dialog.height())));
    // Only the current page's buttons are visible, so each page is brought forward and its events
    // processed before measuring; the visibility test then skips buttons on the other pages.
    for (int page = 0; page < dialog.tabs->count(); ++page) {
        dialog.tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
            if (!b->isVisible())
                continue;
            // A button's own position is relative to its parent, so it is mapped to the dialog
            // first. contains() needs the whole rectangle inside, so a button cut at the edge
            // fails and is named.
            const QRect at(b->mapTo(&dialog, QPoint(0, 0)), b->size());
            QVERIFY2(dialog.rect().contains(at), qPrintable(b->objectName()));
        }
    }
}

void GraphDialogsTest::optionsDialogWritesOptionFile()
{
    Installed in;
    MainWindow window(in.state, choosing(nullptr));
    QVERIFY(window.load());
    // Before any file: only the tabs, the folders and OK are usable.
    auto *dialog = new OptionsDialog(window);
    QVERIFY(!dialog->timeSeries->isEnabled());
    QVERIFY(!dialog->cancelButton->isEnabled());
    QVERIFY(dialog->dataFolder->isEnabled());
    dialog->outputFolder->setText(QStringLiteral("/runs/out"));
    dialog->saveFolders->setChecked(true);
    // OK is clicked rather than accept() called, so this also proves that the button is usable
    // before any file is open.
    dialog->okButton->click();
    QFile f(QDir(in.program).filePath(QStringLiteral("Option.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file is opened without text mode, so the \r\n pairs survive and mark the end of the
    // first line. The padding between the eight numbers is part of the format and is compared
    // exactly; the last one is the marker size.
    QCOMPARE(bytes.left(bytes.indexOf("\r\n")),
             QByteArray(" 1             1             1             1             1             "
                        "0             0             1 "));
    // The +2 steps over \r\n. Comparing everything that remains also proves that nothing follows
    // the folder line. With saveFolders ticked, that line is @, the data folder, a comma and the
    // output folder.
    QCOMPARE(
        bytes.mid(bytes.indexOf("\r\n") + 2),
        (QLatin1Char('@') + in.state.DataFolder + QStringLiteral(",/runs/out\r\n")).toLatin1());
}

void GraphDialogsTest::optionsDialogRules()
{
    Installed in;
    MainWindow window(in.state, choosing(nullptr));
    QVERIFY(window.load());
    // Both flags are set before the dialog is built; the previous test leaves them as loaded and
    // finds the time series choice disabled.
    in.state.SelectionClosed = false;
    in.state.ObservedDataFound = true;
    OptionsDialog dialog(window);
    // Simulated vs observed: scatter, plot, no line, date; the X-axis choices greyed.
    dialog.simulatedVsObserved->setChecked(true);
    QVERIFY(dialog.scatter->isChecked());
    QVERIFY(dialog.plotObserved->isChecked());
    QVERIFY(dialog.dontShowLine->isChecked());
    QVERIFY(dialog.date->isChecked());
    QVERIFY(!dialog.daysAfterPlanting->isEnabled());
    // A number in the marker box selects Custom.
    dialog.markerSize->setText(QStringLiteral("2.5"));
    QVERIFY(dialog.customMarker->isChecked());
    dialog.saveEditChart->setChecked(true);
    dialog.accept();
    QCOMPARE(in.state.OptSimVsObs, 1);
    QCOMPARE(in.state.OptTimeSeries, 0);
    QCOMPARE(in.state.OptExpDataPlot, 1);
    QCOMPARE(in.state.OptShowLine, 0);
    QCOMPARE(in.state.OptMarkerSize, 2.5);
    QFile f(QDir(in.program).filePath(QStringLiteral("Option.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The marker size typed above appears as 2.5 at the end of the options line, where the
    // untouched dialog wrote 1.
    QVERIFY(f.readAll().contains(" 0             0             2.5 \r\n@1\r\n"));

    // Custom with an empty box falls back to the default marker; Defaults then Cancel keeps
    // the defaults in force and the file unchanged.
    OptionsDialog second(window);
    second.markerSize->clear();
    second.customMarker->setChecked(true);
    // The state enters with 2.5 and simulated vs observed on, left by the first dialog. It must
    // come out with 1.0 and 0, so reject() may not bring the accepted values back.
    second.applyDefaults();
    second.reject();
    QCOMPARE(in.state.OptMarkerSize, 1.0);
    QCOMPARE(in.state.OptSimVsObs, 0);
}

void GraphDialogsTest::aboutLinks_data()
{
    // Qt Test runs aboutLinks once per row added here. Column names and types must match the
    // QFETCH calls exactly, or the fetch fails at run time.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("opened"); // per logo: the address or ""
    // The logos do not follow the lines one for one: of three lines, logo 1 opens the first, logo
    // 3 the second, and logo 2 nothing. With four lines, logo 2 opens the fourth.
    QTest::addRow("three lines") << QStringList{"https://example.org/a", "http://example.org/b",
                                                "https://example.org/c"}
                                 << QStringList{"https://example.org/a", "",
                                                "http://example.org/b"};
    QTest::addRow("four lines") << QStringList{"https://example.org/a", "HTTP://example.org/b", "x",
                                               "https://example.org/d"}
                                << QStringList{"https://example.org/a", "https://example.org/d",
                                               ""};
}

void GraphDialogsTest::aboutLinks()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, opened);
    QTemporaryDir dir;
    std::vector<std::string> raw;
    for (const QString &l : lines)
        raw.push_back(l.toStdString());
    QVERIFY(platform::writeTextLines(dir.filePath(QStringLiteral("WebSite.txt")), raw).ok);
    ProgramState s;
    s.ProgramFolder = dir.path();
    s.AboutMode = true;
    QStringList browsed;
    for (int logo = 1; logo <= 3; ++logo) {
        // The last argument stands in for the desktop browser: it notes the address and reports
        // success, so no browser starts.
        SplashWindow about(s, nullptr, {}, [&browsed](const QUrl &u) {
            browsed << u.toString();
            return true;
        });
        about.show();
        QTRY_VERIFY(about.okButton()->isVisible());
        // links() gives back every line as written, even "x"; whether a line can be opened is
        // decided only in openLogo.
        QCOMPARE(about.links(), lines);
        const bool ok = about.openLogo(logo);
        // Logos count from 1 and the expected list from 0. An empty entry means openLogo must
        // return false.
        QCOMPARE(ok, !opened[logo - 1].isEmpty());
        if (ok)
            QCOMPARE(s.WebPageAddress, opened[logo - 1]);
        if (about.webPage())
            about.webPage()->close();
    }
}

void GraphDialogsTest::splashClosesAfterTwoSeconds()
{
    ProgramState s;
    qint64 now = 0;
    // The clock moves on 250 ms each time it is read, so two seconds pass in eight readings
    // whatever the real time. A splash that closed after seven would leave now at 1750 and fail
    // the last check.
    SplashWindow splash(s, nullptr, [&now] { return now += 250; });
    splash.show();
    QVERIFY(!splash.okButton()->isVisible());
    // The suite's one version, the one the shell's caption shows.
    QCOMPARE(splash.findChild<QLabel *>("versionText")->text(),
             QString("Version " + toolcommon::suiteVersion()));
    QTRY_VERIFY(!splash.isVisible());
    QVERIFY(now >= 2000);
}

void GraphDialogsTest::previewShowsTheFile()
{
    ProgramState s;
    s.PreviewFileName = QStringLiteral(GRAPH_TEST_DATA "/EVALUATE.OUT");
    FilePreviewWindow preview(s);
    // The text is checked before show(), so the constructor must already have read the file.
    QVERIFY(preview.text()->toPlainText().startsWith(QLatin1String("*EVALUATION")));
    preview.show();
    QTest::keyClick(&preview, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(!preview.isVisible());
}

void GraphDialogsTest::waitWindowsAndScaling()
{
    ProgramState s;
    std::unique_ptr<firstfamily::WaitWindow> wait(makeWaitWindow(WaitKind::Loading, s));
    QCOMPARE(wait->text(), QStringLiteral("Loading Penvik... Please wait..."));
    wait->progress(40);
    QCOMPARE(wait->value(), 40);
    // Factors of exactly 1 change nothing; 1.6 scales size and caps the fonts.
    QWidget form;
    auto *label = new QLabel(QStringLiteral("x"), &form);
    QFont f = label->font();
    f.setPointSizeF(8.25);
    label->setFont(f);
    auto *title = new QLabel(QStringLiteral("t"), &form);
    title->setObjectName(QStringLiteral("timeSeriesTitle"));
    f.setPointSizeF(12);
    title->setFont(f);
    auto *button = new QPushButton(QStringLiteral("b"), &form);
    f.setPointSizeF(6.75);
    button->setFont(f);
    auto *box = new QLineEdit(&form);
    form.resize(600, 400);
    ScaleForm(&form, 1.0, 1.0, true);
    QCOMPARE(form.size(), QSize(600, 400));
    QCOMPARE(label->font().pointSizeF(), 8.25);
    // Sizes are multiplied, then held at a limit: 8.25 x 1.6 = 13.2 becomes 11, and the title's 12
    // x 1.6 = 19.2 becomes 14. The button's 6.75 x 1.6 = 10.8 stays under the limit and is kept.
    ScaleForm(&form, 1.6, 1.6, true);
    QCOMPARE(form.size(), QSize(960, 640));
    QCOMPARE(label->font().pointSizeF(), 11.0);
    QCOMPARE(title->font().pointSizeF(), 14.0);
    QCOMPARE(button->font().pointSizeF(), 10.8);
    QCOMPARE(box->font().pointSizeF(), 11.0);
    QCOMPARE(box->font().family(), QStringLiteral("Courier New"));
}

void GraphDialogsTest::stringTable()
{
    // Exactly the numbers 1000 to 1157; texts exact, trailing blanks included.
    QCOMPARE(strings().size(), qsizetype(158));
    for (int n = 1000; n <= 1157; ++n)
        QVERIFY2(strings().contains(n), qPrintable(QString::number(n)));
    QCOMPARE(*strings().text(1028), QStringLiteral("&About "));
    QCOMPARE(*strings().text(1121), QStringLiteral("Variable Name         "));
    QCOMPARE(*strings().text(1136), QStringLiteral("Loading Penvik... Please wait..."));
    // Menus show their texts; the window keeps its own caption (no number).
    ProgramState s;
    MainWindow window(s, choosing(nullptr));
    firstfamily::LoadFormStrings(&window, strings());
    QCOMPARE(window.fileOpenAction()->text(), QStringLiteral("&Open..."));
    QCOMPARE(window.selectionAction()->text(), QStringLiteral("Variable &Selection"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Penvik"));
}

void GraphDialogsTest::positionKeptInTwips()
{
    Installed in;
    {
        // The inner block destroys the window before the settings are read, so the check sees what
        // closing stored and not live state.
        MainWindow window(in.state, choosing(nullptr));
        QVERIFY(window.load());
        window.show();
        window.setGeometry(0, 0, 640, 480);
        window.close();
    }
    platform::SettingsStore settings(QStringLiteral("Penvik"));
    // A twip is 1/1440 inch. At 96 dots per inch a pixel is 15 twips, so a width of 640 is stored
    // as "9600"; using the screen's own value keeps the test right at other densities.
    const double perPixel = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
    QCOMPARE(settings.readString(QStringLiteral("Settings"), QStringLiteral("MainWidth")),
             QString::number(qRound(640 * perPixel)));
}

KAVEL_QTEST_MAIN(GraphDialogsTest)
#include "graph_dialogs_uitest.moc"
