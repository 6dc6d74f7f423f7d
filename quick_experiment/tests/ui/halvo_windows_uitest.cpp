// Halvo's start-up windows driven for real: the splash's work-folder set-up with its questions
// answered by a message double, the About window's links, and the main window's frame.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/screenshots.h"
#include "quick_experiment/core/db/database.h"
#include "quick_experiment/core/lookups/lookups.h"
#include "quick_experiment/ui/database_rebuild.h"
#include "quick_experiment/ui/main_window.h"
#include "quick_experiment/ui/splash_window.h"

#include "platform/testsupport/temp_suite.h"
#include "quick_experiment/tests/suite_parts.h"
#include "tool_common/core/main_form_services.h"
#include "tool_common/firstfamily/document_window.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using halvo::ui::MainWindow;
using halvo::ui::SplashWindow;

// Drives the splash, About and main windows, and the database rebuild behind them, against a
// temporary copy of the suite. The copy, the message-box recorder and the program path are made
// afresh by init, so a test may delete, rename or overwrite suite files without affecting the next
// one. A test queues replies in m_boxes->answers before the call that asks, then reads what was
// shown from m_boxes->shown. Link openings land in a DesktopRecorder that the test owns and hands
// to the window.
class HalvoWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Qt Test runs init before every test function and again for each data row. The suite has
        // to come first, because m_program below is a path inside it.
        m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::quickExperimentParts());
        m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
        m_program = m_suite->file("Tools/Halvo");
    }
    void cleanup()
    {
        // Released in the reverse order of init.
        m_boxes.reset();
        m_suite.reset();
    }

    void startModeMovesTheExampleAndHandsOver()
    {
        toolcommon::DesktopRecorder desktop;
        auto *splash =
            new SplashWindow(SplashWindow::Mode::Start, m_program, m_suite->path(), desktop);
        // The spy is connected before show() so that no emission goes unrecorded.
        QSignalSpy finished(splash, &SplashWindow::setUpFinished);
        splash->show();
        QVERIFY(!splash->okButton()->isVisible());
        // wait() counts only emissions that arrive while it runs, so set-up has to finish from the
        // event loop and not inside show(). It returns as soon as the signal comes; 3000 ms is
        // just the ceiling.
        QVERIFY(finished.wait(3000)); // about a second
        // A move under a new name: the target in the work folder exists and the source in the
        // program folder is gone. The copied suite has no Halvo work folder, so there is no
        // existing target to ask about.
        QVERIFY(QFile::exists(m_suite->file("Halvo/DEMO2603.MZX")));
        QVERIFY(!QFile::exists(m_suite->file("Tools/Halvo/ExampleMaize.MZX")));
        QVERIFY(m_boxes->shown.empty());
    }

    void anExistingTargetIsAskedAbout_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addRow("Yes replaces") << true;
        QTest::addRow("No deletes the example") << false;
    }
    void anExistingTargetIsAskedAbout()
    {
        QFETCH(bool, replace);
        // The copied suite lacks this folder, and QFile::open creates a file but not its
        // directory.
        QDir().mkpath(m_suite->file("Halvo"));
        QFile old(m_suite->file("Halvo/DEMO2603.MZX"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // These three bytes mark the earlier file, so its content shows afterwards which of the
        // two survived.
        old.write("old");
        old.close();
        // The reply has to be queued before runSetUp(), which asks the question while it runs.
        m_boxes->answers.push_back(replace ? QMessageBox::Yes : QMessageBox::No);
        toolcommon::DesktopRecorder desktop;
        SplashWindow splash(SplashWindow::Mode::Start, m_program, m_suite->path(), desktop);
        // Called directly without showing the splash, so the results can be checked as soon as it
        // returns.
        splash.runSetUp();
        QCOMPARE(m_boxes->shown.size(), size_t(1));
        QCOMPARE(m_boxes->shown[0].icon, QMessageBox::Question);
        QVERIFY(m_boxes->shown[0].text.endsWith(
            "DEMO2603.MZX File already exists. Do you want to overwrite it?"));
        QFile result(m_suite->file("Halvo/DEMO2603.MZX"));
        QVERIFY(result.open(QIODevice::ReadOnly));
        // With Yes the content must differ from "old" (false == false); with No it must still be
        // "old" (true == true).
        QCOMPARE(result.readAll() == "old", !replace);
        // Holds for both rows: the example leaves the program folder whichever answer is given.
        QVERIFY(!QFile::exists(m_suite->file("Tools/Halvo/ExampleMaize.MZX")));
    }

    void aboutWithoutWebSiteNamesThePath()
    {
        // Checked, so that the message below can be put down to the missing file.
        QVERIFY(QFile::remove(m_suite->file("Tools/Halvo/WebSite.txt")));
        toolcommon::DesktopRecorder desktop;
        SplashWindow about(SplashWindow::Mode::About, m_program, m_suite->path(), desktop);
        about.show();
        QCOMPARE(m_boxes->shown.size(), size_t(1));
        QCOMPARE(m_boxes->shown[0].text,
                 "Error in file " + QDir::toNativeSeparators(m_program + "/WebSite.txt"));
        QVERIFY(!about.okButton()->isVisible());
        // Without a links file the logo keeps the plain arrow, so it does not look clickable.
        QCOMPARE(about.logo(0)->cursor().shape(), Qt::ArrowCursor);
    }

    void aboutLogosOpenTheirLines()
    {
        QFile links(m_suite->file("Tools/Halvo/WebSite.txt"));
        QVERIFY(links.open(QIODevice::WriteOnly));
        // Three lines for four logos, which leaves one logo without a link. The line end after the
        // last address must not count as a fourth entry.
        links.write("https://example.org/a\r\nhttps://example.org/b\r\nhttps://example.org/c\r\n");
        links.close();
        // The links go to the desktop service the window was handed.
        toolcommon::DesktopRecorder desktop;
        // The recorder is declared before the window, so it outlives the window that holds its
        // address.
        MainWindow window(m_program, m_suite->path(), {}, &desktop);
        window.show();
        window.aboutAction()->trigger();
        auto *about = window.findChild<SplashWindow *>();
        QVERIFY(about);
        QCOMPARE(about->webLinks().size(), 3);
        QVERIFY(about->okButton()->isVisible());
        QCOMPARE(about->logo(1)->cursor().shape(), Qt::PointingHandCursor);
        // The logos, top to bottom, open lines 1, 3, 4 and 2: with three lines the third
        // logo opens nothing.
        for (int logo : {0, 1, 2, 3})
            QTest::mouseClick(about->logo(logo), Qt::LeftButton);
        QCOMPARE(desktop.links,
                 (QList<QUrl>{QUrl("https://example.org/a"), QUrl("https://example.org/c"),
                              QUrl("https://example.org/b")}));
        QCOMPARE(about->versionLabel()->text(), "Version: " + toolcommon::suiteVersion() + " ");
        QCOMPARE(about->findChild<QLabel *>("descriptionLabel")->text(),
                 QString("Building Experiment Files for Field Trials and Crop Growth Simulation"));
        QCOMPARE(about->findChild<QLabel *>("developedByLabel")->text(), QString("Developed by:"));
        // The organisations of the string table beside the logos, and the funding line.
        for (const auto &[i, maker] :
             {std::pair{0, "Department of Crop Science, Example State University"},
              std::pair{1, "Field Crops Laboratory, Example Agricultural Institute"},
              std::pair{2, "Department of Agronomy, Example Northern University"},
              std::pair{3, "The KAVEL45 Crop Modelling Consortium"}})
            QCOMPARE(about->maker(i)->text(), QString(maker));
        QCOMPARE(about->findChild<QLabel *>("fundingLabel")->text(),
                 QString("Development of this program was supported by the KAVEL45 user "
                         "community."));
        QCOMPARE(about->okButton()->text(), QString("&OK"));
        QCOMPARE(about->okButton()->toolTip(), QString("Close"));
        QTest::mouseClick(about->okButton(), Qt::LeftButton);
        // The pointer is read after the click, so the window must still exist once OK has been
        // handled.
        QVERIFY(!about->isVisible());
    }

    // Only a line that begins with lower-case "http" is a link; an empty file links nothing.
    void aboutLinksNeedLowerCaseHttp_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << QByteArray("http://example.org/a\r\n") << true;
        QTest::newRow("HTTP") << QByteArray("HTTP://example.org/a\r\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void aboutLinksNeedLowerCaseHttp()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, opens);
        QFile links(m_suite->file("Tools/Halvo/WebSite.txt"));
        // WriteOnly truncates the copied file. In the "empty" row that leaves a file that exists
        // with no content, which is told apart from a missing one: no message appears.
        QVERIFY(links.open(QIODevice::WriteOnly));
        links.write(file);
        links.close();
        toolcommon::DesktopRecorder desktop;
        SplashWindow about(SplashWindow::Mode::About, m_program, m_suite->path(), desktop);
        about.show();
        QVERIFY(m_boxes->shown.empty());
        QVERIFY(about.okButton()->isVisible());
        // The hand cursor appears in all three rows, even where the click opens nothing. It
        // follows from the file being there, not from the line being a usable link.
        QCOMPARE(about.logo(0)->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(about.logo(0), Qt::LeftButton);
        QCOMPARE(desktop.links.size(), opens ? 1 : 0);
    }

    void mainWindowFrame()
    {
        // The second and third comma-separated fields are joined into the start path: "/x/Halvo"
        // and "A.MZX" give "/x/Halvo/A.MZX". The file need not exist, since this test never opens
        // it.
        MainWindow window(m_program, m_suite->path(),
                          halvo::startup::parseCommandLine({"s,/x/Halvo,A.MZX"}));
        window.show();
        QVERIFY(window.background()->isVisible());
        QVERIFY(window.openOnStart());
        QCOMPARE(window.startFilePath(), QString("/x/Halvo/A.MZX"));
        testsupport::saveScreenshot(&window, "halvo_main_window.png");
        auto *about = window.showAbout();
        testsupport::saveScreenshot(about, "halvo_about.png");
        about->close();
        window.exitAction()->trigger();
        QVERIFY(!window.isVisible());
    }

    void rebuildBehindThePleaseWaitWindow()
    {
        toolcommon::DesktopRecorder desktop;
        platform::db::Connection db;
        QVERIFY(db.open(halvo::db::TempDbPath(m_program),
                        platform::db::Connection::Mode::CreateIfMissing, true));
        auto built = halvo::ui::rebuildDatabase(nullptr, desktop, db.database(), m_suite->path(),
                                                m_suite->driveRoot());
        QVERIFY2(built.status.ok, qPrintable(built.status.message));
        QCOMPARE(built.soilDocument.profiles.size(), size_t(3));
        // This single row is the baseline for the failing rebuild further down.
        QCOMPARE(platform::db::rowCount(db.database(), "CropLookup"), 1);
        QVERIFY(m_boxes->shown.empty());

        // A look-up that fails: its cause and the closing advice; the database stays.
        for (const char *name : {"MZKAV045", "MZSIM045"})
            QVERIFY(QFile::rename(m_suite->file(QStringLiteral("Genotype/%1.CUL").arg(name)),
                                  m_suite->file(QStringLiteral("Genotype/%1.OLD").arg(name))));
        // Runs on the same open connection, which still holds the result of the first rebuild.
        built = halvo::ui::rebuildDatabase(nullptr, desktop, db.database(), m_suite->path(),
                                           m_suite->driveRoot());
        QVERIFY(!built.status.ok);
        QCOMPARE(m_boxes->shown.size(), size_t(1));
        QVERIFY(m_boxes->shown[0].text.endsWith(".  Close the application and start again."));
        // Still the one row from the first run: a failed rebuild must not leave the table emptied
        // or half filled.
        QCOMPARE(platform::db::rowCount(db.database(), "CropLookup"), 1);
    }

    // Cancel in the progress window: nothing is shown and the database stays as it was.
    void aCancelledRebuildKeepsTheDatabase()
    {
        toolcommon::DesktopRecorder desktop;
        platform::db::Connection db;
        QVERIFY(db.open(halvo::db::TempDbPath(m_program),
                        platform::db::Connection::Mode::CreateIfMissing, true));
        // A complete rebuild first, so that there is content a cancelled run could lose.
        QVERIFY(halvo::ui::rebuildDatabase(nullptr, desktop, db.database(), m_suite->path(),
                                           m_suite->driveRoot())
                    .status.ok);
        QCOMPARE(platform::db::rowCount(db.database(), "CropLookup"), 1);

        // rebuildDatabase creates its progress dialog itself and returns only when it is done, so
        // the test can reach the dialog only through this hook and has to press Cancel from within
        // the run.
        toolcommon::ProgressDialog::setCreationObserver([](toolcommon::ProgressDialog *dialog) {
            // The dialog is also the context object, so the connection ends with it and the
            // captured pointer is not used after its destruction.
            QObject::connect(dialog, &toolcommon::ProgressDialog::progressReported, dialog,
                             [dialog] {
                                 if (auto *cancel = dialog->findChild<QPushButton *>())
                                     cancel->click();
                             });
        });
        const auto built = halvo::ui::rebuildDatabase(nullptr, desktop, db.database(),
                                                      m_suite->path(), m_suite->driveRoot());
        // Cleared before the checks, because a failing QVERIFY returns from the function at once.
        // An observer left in place would cancel later rebuilds in this process too.
        toolcommon::ProgressDialog::setCreationObserver({});
        QVERIFY(!built.status.ok);
        // Cancelling comes back as a failed status, recognised by this message. Unlike the failed
        // look-up in the test above, it shows no box.
        QCOMPARE(built.status.message, QString(halvo::lookups::kCancelled));
        QVERIFY(m_boxes->shown.empty());
        QCOMPARE(platform::db::rowCount(db.database(), "CropLookup"), 1);
    }

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    // The Tools/Halvo folder inside the copied suite; it is set by init and useful only while
    // m_suite lives.
    QString m_program;
};

// The Q_OBJECT class is defined in a .cpp file, so the .moc include that follows is needed for its
// meta-object code to be built.
KAVEL_QTEST_MAIN(HalvoWindowsTest)
#include "halvo_windows_uitest.moc"
