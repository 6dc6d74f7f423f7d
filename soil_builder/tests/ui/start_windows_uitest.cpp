// The presentation windows and the form scaler: the splash window's address list and logo
// links, its About mode, the start message's switch, and the fonts and sizes of a scaled page.
#include "platform/testsupport/file_bytes.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "soil_builder/ui/device_scaling.h"
#include "soil_builder/ui/main_window.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/support_windows.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using toolcommon::MessageBoxRecorder;

using testsupport::bytesOf;

namespace
{

// Tests the splash window, the start message, the main window's regular start and the form scaler,
// with small files in temporary folders steering what the windows do. The tests write an address
// list or a switch file, show the window, click or type, and then check visibility, recorded
// message boxes or the bytes left on disk. The file helper truncates, so a shorter text leaves no
// old tail, and it closes the file on return, before a window reads it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // In a helper, QVERIFY returns from the helper alone: the test is marked failed, but its
    // caller carries on.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// One object serves all tests, so the folder and its files outlive each test; init resets only the
// state, the opened list and WebSite.txt. A test that depends on another file there must write it
// itself.
class StartWindowsTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    druma::ui::ProgramState state;
    firstfamily::StringTable strings = druma::ui::drumaStrings();
    QStringList opened;
    toolcommon::DesktopRecorder desktop;

    // Builds a splash window on the shared state, folder and recorder. The caller owns it, so it
    // is gone before the members it was given. Its opener notes the URL and reports success
    // without starting a browser.
    std::unique_ptr<druma::ui::SplashWindow> splash()
    {
        auto s = std::make_unique<druma::ui::SplashWindow>(state, folder.path(), desktop, strings);
        s->opener = [this](const QUrl &url) {
            opened << url.toString();
            return true;
        };
        return s;
    }

private slots:
    void init()
    {
        // The About test leaves SplashAsAbout set; without this reset a later splash window would
        // start in that mode.
        state = {};
        opened.clear();
        // The test of the missing list relies on this, because other tests leave a list in the
        // same folder.
        QFile::remove(folder.filePath("WebSite.txt"));
    }

    void logosOpenTheirLinesOfTheAddressList()
    {
        MessageBoxRecorder boxes;
        writeFile(folder.filePath("WebSite.txt"),
                  "http://one.example/a \r\nHTTP://two.example\r\nhttp://three.example\r\n");
        auto s = splash();
        s->show();
        QVERIFY(boxes.texts().isEmpty());
        // The line end after the third address does not add an empty fourth entry.
        QCOMPARE(s->addresses().size(), 3);
        QVERIFY(!s->okButton()->isVisible()); // start mode: no OK
        // The second row's logo needs line 4: the list is too short.
        QTest::mouseClick(s->makerLogo(1), Qt::LeftButton);
        QVERIFY(!s->webPage());
        // The third row's logo: line 2 begins with capitals, so nothing opens.
        QTest::mouseClick(s->makerLogo(2), Qt::LeftButton);
        QVERIFY(!s->webPage());
        // The first: line 1 unchanged, trailing blank included.
        QTest::mouseClick(s->makerLogo(0), Qt::LeftButton);
        QVERIFY(s->webPage());
        QCOMPARE(s->webPage()->address(), QString("http://one.example/a "));
        QCOMPARE(s->WebPageAddress, QString("http://one.example/a "));
        // A second click while it is open leaves its page as it is.
        writeFile(folder.filePath("WebSite.txt"), "http://other.example\r\n");
        s->activate();
        QTest::mouseClick(s->makerLogo(0), Qt::LeftButton);
        QCOMPARE(s->webPage()->address(), QString("http://one.example/a "));
        QCOMPARE(s->WebPageAddress, QString("http://other.example"));
    }

    void missingOrEmptyAddressList()
    {
        MessageBoxRecorder boxes;
        auto s = splash();
        s->show();
        QCOMPARE(boxes.texts().value(0),
                 QString("Cannot open file ") + folder.path() + "/WebSite.txt");
        writeFile(folder.filePath("WebSite.txt"), "");
        // Drop the message about the missing file, so that the next check sees only what
        // activation adds.
        boxes.shown.clear();
        s->activate();
        QVERIFY(boxes.texts().isEmpty());
        QTest::mouseClick(s->makerLogo(0), Qt::LeftButton);
        QVERIFY(!s->webPage());
    }

    void aboutModeShowsOkAndCtrlOCloses()
    {
        MessageBoxRecorder boxes;
        writeFile(folder.filePath("WebSite.txt"), "http://one.example\r\n");
        auto s = splash();
        s->show();
        QTest::keyClick(s.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!s->isVisible()); // Ctrl+O closes, although OK is hidden
        // Changed after the window was built: the same window must pick up the mode at its next
        // show.
        state.SplashAsAbout = true;
        s->show();
        QVERIFY(s->okButton()->isVisible());
        // The suite's one version, the one the shell's caption shows.
        QCOMPARE(s->findChild<QLabel *>("version")->text(),
                 QString("Version " + toolcommon::suiteVersion()));
        s->okButton()->click();
        QVERIFY(!s->isVisible());
    }

    void startMessageSwitchedOff()
    {
        writeFile(folder.filePath("DontOpenOption.txt"), "1\r\n");
        druma::ui::StartMessageWindow message(folder.path(), strings);
        QCOMPARE(message.windowTitle(), QString("Help"));
        int done = 0;
        connect(&message, &druma::ui::StartMessageWindow::done, this, [&] { ++done; });
        message.show();
        message.dontShowBox()->setChecked(true);
        QTest::keyClick(&message, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(done, 1);
        // Compared as bytes, so the line end counts too: the switch goes from 1 to 0 and keeps its
        // CR LF.
        QCOMPARE(bytesOf(folder.filePath("DontOpenOption.txt")), QByteArray("0\r\n"));
    }

    void regularStartShowsTheStartMessageUntilSwitchedOff()
    {
        MessageBoxRecorder boxes;
        testsupport::TempSuite suite{"KAVELPRO.v45", "Soil/SOIL.SOL"};
        QTemporaryDir program;
        QVERIFY(testsupport::copyTree(testsupport::demoFolder() + "/Tools/Druma", program.path()));
        // Written after the copy, so the message is switched on whatever the demo folder holds.
        writeFile(program.filePath("DontOpenOption.txt"), "1\r\n");
        {
            // The inner block destroys this window before the second is built, so the second start
            // has to find the switch in the program folder.
            druma::ui::MainWindow w(druma::startup::parseCommandLine({}), program.path());
            QVERIFY2(w.startUp(), qPrintable(boxes.texts().join('|')));
            w.show();
            auto *message = w.findChild<druma::ui::StartMessageWindow *>();
            QVERIFY(message && message->isVisible());
            auto *logo = w.findChild<druma::ui::LogoWindow *>();
            QVERIFY(logo);
            // The logo window already exists but stays hidden behind the start message's turn; the
            // OK click below brings it up.
            QVERIFY(!logo->isVisible());
            QStringList texts;
            for (const QLabel *label : logo->findChildren<QLabel *>())
                texts << label->text();
            QVERIFY(texts.contains("KAVEL v " + toolcommon::suiteVersion()));
            message->dontShowBox()->setChecked(true);
            message->okButton()->click();
            QVERIFY(logo->isVisible());
        }
        druma::ui::MainWindow again(druma::startup::parseCommandLine({}), program.path());
        QVERIFY(again.startUp());
        again.show();
        // findChild also finds hidden children, so this proves the message was not created at all,
        // not merely left unshown.
        QVERIFY(!again.findChild<druma::ui::StartMessageWindow *>());
        QVERIFY(again.findChild<druma::ui::LogoWindow *>()->isVisible());
    }

    void scaledFontsAndSizes()
    {
        // 8 pt x 1.25 = 10; 8 x 1.6 = 12.8, capped at 11; 6 x 1 stays 6.
        QCOMPARE(druma::ui::scaledFontPoints(8, 1.25), 10.0);
        QCOMPARE(druma::ui::scaledFontPoints(8, 1.6), 11.0);
        QCOMPARE(druma::ui::scaledFontPoints(6, 1.0), 6.0);

        QWidget window;
        window.resize(600, 400);
        auto *label = new QLabel("x", &window);
        QFont small = label->font();
        // Gives the label a known starting size instead of the platform's default, so the later
        // checks can expect exactly 6.
        small.setPointSizeF(6);
        label->setFont(small);
        auto *box = new QLineEdit(&window);
        auto *grid = new QTableView(&window);
        druma::ui::setDeviceIndependent(&window, {1.0, 1.0}, true);
        QCOMPARE(window.height(), 400);
        QCOMPARE(label->font().pointSizeF(), 6.0); // identity: nothing changes

        druma::ui::setDeviceIndependent(&window, {1.0, 1.2}, true); // one direction only
        // The first call had factors of 1, so the height still starts from 400: 400 x 1.2 = 480,
        // and 600 x 1.0 = 600.
        QCOMPARE(window.size(), QSize(600, 480));
        // Stretching the height alone must not enlarge the label: 6 x 1.2 would give 7.2.
        QCOMPARE(label->font().pointSizeF(), 6.0);
        // families() returns the names asked for, so these checks hold even where the fonts are
        // not installed.
        QCOMPARE(label->font().families().value(0), QString("Microsoft Sans Serif"));
        QCOMPARE(box->font().families().value(0), QString("Courier New"));
        QCOMPARE(box->font().pointSizeF(), 11.0);
        QCOMPARE(grid->font().families().value(0), QString("Courier New"));
        // The header is a child of the grid but must not take over its Courier New.
        QCOMPARE(grid->horizontalHeader()->font().families().value(0),
                 QString("Microsoft Sans Serif"));
    }
};

KAVEL_QTEST_MAIN(StartWindowsTest)
#include "start_windows_uitest.moc"
