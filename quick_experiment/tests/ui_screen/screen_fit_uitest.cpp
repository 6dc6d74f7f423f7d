// Halvo's windows on a small screen (1366 x 768): each opens inside the screen's free area, and
// its OK and Cancel buttons lie within it and within the work area that shows them.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screen_fit.h"
#include "platform/testsupport/temp_suite.h"
#include "quick_experiment/ui/details_window.h"
#include "quick_experiment/ui/environment_window.h"
#include "quick_experiment/ui/main_window.h"
#include "quick_experiment/ui/management_window.h"
#include "quick_experiment/ui/preview_window.h"
#include "quick_experiment/ui/splash_window.h"
#include "tool_common/ui/message_box.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using halvo::ui::MainWindow;

// Opens the main window on a temporary suite, loads one experiment, then shows the details,
// management, environment, preview and about windows in turn and measures each in global screen
// coordinates. The screen size is set in initMain because it must stand before the application
// object exists; init and cleanup then give each test slot its own suite and message recorder.
// checkFits does the measuring: first the window's outer rectangle, then its OK and Cancel
// buttons, then the grid headings. Sub-windows are also held against the work area's viewport,
// while the main and about windows pass no area.
class ScreenFitTest : public QObject
{
    Q_OBJECT

public:
    // The offscreen screen of a small laptop, set before the application starts.
    static void initMain() { testsupport::useScreenSize(); }

private:
    // Holds the folder the main window works in, so it must outlive that window. The window is a
    // local of the test slot and is gone before cleanup() runs.
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Created before any window of the slot and released after the last one, so it is in place for
    // the whole life of the main window.
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;

    // size() leaves out the frame of a top-level window, but a QMdiSubWindow draws its title bar
    // and border itself, so for a sub-window they are included.
    static QRect globalRect(const QWidget *w)
    {
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    // The window inside the screen's free area; each OK and Cancel shown within it and within
    // the work area of the main window when it is one of its sub-windows.
    static void checkFits(const QWidget *window, const QString &name, const QMdiArea *area)
    {
        // Global coordinates without the space the desktop reserves, so it can be compared
        // directly with globalRect().
        const QRect screen = window->screen()->availableGeometry();
        // A window in the work area is wrapped in a QMdiSubWindow, and it is the wrapper that
        // could stick out. Measuring the inner widget alone would miss the title bar and border.
        const QWidget *outer =
            window->parentWidget() && qobject_cast<const QMdiSubWindow *>(window->parentWidget())
                ? window->parentWidget()
                : window;
        // A failed QVERIFY2 returns from this helper only, so the calling slot goes on to the next
        // window. QRect::contains() counts the edges as inside, so a window that just touches the
        // border passes.
        QVERIFY2(screen.contains(globalRect(outer)), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                                    .arg(name)
                                                                    .arg(globalRect(outer).x())
                                                                    .arg(globalRect(outer).y())
                                                                    .arg(outer->width())
                                                                    .arg(outer->height())));
        // The search goes through all nested children, so a button inside a panel or group is
        // found too.
        for (const QPushButton *b : window->findChildren<QPushButton *>()) {
            if (b->objectName() != QLatin1String("okButton") &&
                b->objectName() != QLatin1String("cancelButton"))
                continue;
            // A dialog owned by this window is a child object but a window of its own, with its
            // own place on the screen; its buttons are not judged here.
            if (b->window() != window->window())
                continue;
            // Asks whether anything between the button and this window hides it. It says nothing
            // about position, which the rectangle checks below cover.
            QVERIFY2(b->isVisibleTo(window), qPrintable(name + " " + b->objectName()));
            const QRect r = globalRect(b);
            QVERIFY2(screen.contains(r), qPrintable(name + " " + b->objectName()));
            // The viewport is the part of the work area without its scroll bars, so a button lying
            // under a scroll bar fails.
            if (area)
                QVERIFY2(globalRect(area->viewport()).contains(r),
                         qPrintable(name + " " + b->objectName() + " outside the work area"));
        }
        // No grid heading is cut ("ate(d MMM yyyy" for the date column's heading).
        for (const QString &problem : testsupport::fitProblems(outer))
            QVERIFY2(!problem.startsWith(QLatin1String("header")),
                     qPrintable(name + ": " + problem));
    }

private slots:
    void init()
    {
        // The list must hold Maize/DEMO2601.MZX, which the test opens, and the files of
        // Tools/Halvo, the folder handed to the main window.
        m_suite =
            std::make_unique<testsupport::TempSuite>(QStringList{"DETAIL.CDE",
                                                                 "Genotype/MZKAV045.CUL",
                                                                 "KAVELPRO.v45",
                                                                 "Maize/DEMO2601.MZX",
                                                                 "Soil/SOIL.SOL",
                                                                 "Tools/Halvo/Default_File.txt",
                                                                 "Tools/Halvo/WebSite.txt",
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
                                                                 "Weather/DEMV9901.WTH"});
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    }
    void cleanup()
    {
        // Released in the reverse order of init().
        m_boxes.reset();
        m_suite.reset();
    }

    void everyWindowFitsTheScreen()
    {
        // Proves that initMain() took effect; on a screen of another size the checks below would
        // pass or fail for the wrong reason.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
        MainWindow w(m_suite->file("Tools/Halvo"), m_suite->path(), halvo::startup::CommandLine{});
        w.show();
        // Geometry is reliable only once the window is really shown, so nothing is measured before
        // this.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The main window fills the screen's free area.
        QCOMPARE(w.frameGeometry().size().boundedTo(w.screen()->availableGeometry().size()),
                 w.frameGeometry().size());
        // width() excludes the frame, hence the 16 pixels of slack: with all 1366 pixels free,
        // 1350 is the least that passes.
        QVERIFY(w.width() >= w.screen()->availableGeometry().width() - 16);
        checkFits(&w, "main window", nullptr);
        QVERIFY(w.openExperiment(m_suite->file("Maize/DEMO2601.MZX")));
        const QMdiArea *area = w.findChild<QMdiArea *>(QStringLiteral("workArea"));
        // A null area would make checkFits() skip the work area check without a word, so the test
        // stops here instead.
        QVERIFY(area);
        checkFits(w.detailsWindow(), "details", area);

        halvo::ui::ManagementWindow *m = w.showManagement();
        QVERIFY(m);
        QVERIFY(m->okButton()->isVisible() && m->cancelButton()->isVisible());
        checkFits(m, "management", area);
        // Closed through OK, so the next window opens on a stored state and not beside an open
        // editor.
        QVERIFY(m->closeByOk());

        halvo::ui::EnvironmentWindow *e = w.showEnvironment();
        QVERIFY(e);
        checkFits(e, "environment", area);
        QVERIFY(e->closeByOk());

        halvo::ui::PreviewWindow *p = w.showPreview();
        QVERIFY(p);
        checkFits(p, "preview", area);

        halvo::ui::SplashWindow *about = w.showAbout();
        QVERIFY(about);
        // No area is given, so only the screen limits this window.
        checkFits(about, "about", nullptr);
        about->close();
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated .moc has to be included at
// the end.
KAVEL_QTEST_MAIN(ScreenFitTest)
#include "screen_fit_uitest.moc"
