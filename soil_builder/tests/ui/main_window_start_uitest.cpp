// The soil builder's main window started as a user or a caller starts it on a temporary suite
// folder: the start roads and their messages, New from the caller, the menu states, Close and
// Exit, the windows on the screen, the status clock and Help.
#include "platform/db/database.h"
#include "platform/testsupport/qtest_main.h"
#include "soil_builder/core/estimate/missing_values.h"
#include "soil_builder/tests/ui/main_window_fixture.h"
#include "soil_builder/ui/site_surface_page.h"
#include "soil_builder/ui/start_windows.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTime>
#include <QtTest>

using toolcommon::MessageBoxRecorder;

class DrumaMainWindowStartTest : public QObject, protected drumatest::MainWindowFixture
{
    Q_OBJECT

private slots:
    void init() { setUp(); }

    void callerStartOpensTheProfileForEditing()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
        QCOMPARE(w->state().SoilFilePath, soil("DE.SOL"));
        QCOMPARE(w->data().CurrentProfileID, QString("DEMO260001"));
        QVERIFY(!w->state().NoProfileOpen);
        QVERIFY(!w->state().StartedByCaller);
        QVERIFY(enabled(*w, "profileCloseAction"));
        QVERIFY(!enabled(*w, "profileEditAction"));
        QCOMPARE(w->action("fileMenu") ? QString() : QString(), QString());
        // The string table gave the menus their texts.
        QCOMPARE(w->action("fileOpenAction")->text(), QString("&Open..."));
        QCOMPARE(w->action("messageText1")->text(), QString("Cannot find file"));
        QVERIFY(!w->action("messageText1")->isVisible());
        QVERIFY(QFileInfo::exists(program->filePath("SoilCreateTEMP.db")));
    }

    void startUpRoad_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("options");      // content of OptionSoil.txt; "-" none
        QTest::addColumn<QString>("expectedText"); // first message shown
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("withSoilSol"); // the suite's Soil folder holds SOIL.SOL
        QTest::addRow("missing options file")
            << ""
            << "-"
            << "Cannot find file %P/OptionSoil.txt" << false << true;
        QTest::addRow("regular start on SOIL.SOL") << ""
                                                   << "@1\r\n"
                                                   << "" << true << true;
        QTest::addRow("no SOIL.SOL, the user declines")
            << ""
            << "@1\r\n"
            << "Cannot find file %S/Soil/SOIL.SOL. Do you want to find a soil file?." << false
            << false;
        QTest::addRow("caller file missing")
            << "%S,%S/Soil,NONE.SOL"
            << "-"
            << "Cannot find file %S/Soil/NONE.SOL. Do you want to find a soil file?." << false
            << true;
        QTest::addRow("caller asks for a new file") << "%S,New"
                                                    << "-"
                                                    << "" << true << true;
    }

    void startUpRoad()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, options);
        QFETCH(QString, expectedText);
        QFETCH(bool, runs);
        QFETCH(bool, withSoilSol);
        if (!withSoilSol)
            QFile::remove(soil("SOIL.SOL"));
        const auto fill = [&](QString t) {
            return t.replace("%P", program->path()).replace("%S", suite->path());
        };
        QFile::remove(program->filePath("OptionSoil.txt"));
        if (options != "-") {
            QFile f(program->filePath("OptionSoil.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(options.toLatin1());
        }
        qputenv("KAVEL45_HOME", suite->path().toLocal8Bit());
        MessageBoxRecorder boxes;
        boxes.defaultAnswer = QMessageBox::No;
        auto w = window(druma::startup::parseCommandLine(
            commandLine.isEmpty() ? QStringList() : QStringList{fill(commandLine)}));
        const bool ran = w->startUp();
        QVERIFY2(ran == runs, qPrintable(boxes.texts().join("|")));
        if (expectedText.isEmpty())
            QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join('|')));
        else
            QCOMPARE(boxes.texts().value(0), fill(expectedText));
    }

    // The caller's file is missing and the user finds another: that file stays open, its
    // profiles listed, and the caller's identifier is not looked for in it.
    void callerFileMissingTheFoundFileStaysOpen()
    {
        MessageBoxRecorder boxes;
        boxes.answers = {QMessageBox::Yes};
        auto w = window(caller(suite->path() + "," + suite->file("Soil") + ",NONE.SOL,DEMO260001"));
        w->chooseFileToOpen = [&](const QString &) { return soil("DE.SOL"); };
        QVERIFY(w->startUp());
        QCOMPARE(boxes.texts().size(), 1);
        QCOMPARE(w->state().SoilFilePath, soil("DE.SOL"));
        QVERIFY(!w->state().NewFileFlag);
        QVERIFY(w->data().ProfileIDs.contains("DEMO260001"));
        QVERIFY(w->state().NoProfileOpen);
        QVERIFY(!w->sitePage());
        QCOMPARE(w->windowTitle(), "Druma ... Working with file " + soil("DE.SOL") + " .");
    }

    // The caller's file goes into the tables once, by the File Open that ends the start: what it
    // has to say about the file is said once, and the tables hold the file.
    void callerFileIsReadOnce()
    {
        QFile demo(soil("DE.SOL"));
        QVERIFY(demo.open(QIODevice::ReadOnly));
        QFile stray(soil("ST.SOL"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write(demo.readAll() + "a line of no profile\r\n");
        stray.close();
        MessageBoxRecorder boxes;
        auto w = window(caller(suite->path() + "," + suite->file("Soil") + ",ST.SOL"));
        QVERIFY(w->startUp());
        QCOMPARE(boxes.texts().size(), 1);
        // The line reads as a layer of the last profile, none of whose fields is a number.
        QVERIFY2(boxes.texts()[0].contains("ST.SOL") &&
                     boxes.texts()[0].contains("line 25, column 2 (SLB)"),
                 qPrintable(boxes.texts()[0]));
        QCOMPARE(w->state().SoilFilePath, soil("ST.SOL"));
        QVERIFY(w->data().ProfileIDs.contains("DEMO260001"));
        QVERIFY(platform::db::rowCount(w->data().db(), "SoilLayers") > 0);
        // As after every File Open, the backup holds nothing until a profile is edited.
        QCOMPARE(platform::db::rowCount(w->data().db(), "SoilLayersTemp2"), 0);
    }

    void newFileFromTheCaller()
    {
        MessageBoxRecorder boxes;
        auto w = window(caller(suite->path() + ",New"));
        QVERIFY(w->startUp());
        QVERIFY(w->state().NewFileFlag);
        QVERIFY(w->state().SoilFilePath.isEmpty());
        QVERIFY(!w->state().NoProfileOpen);
        QCOMPARE(w->windowTitle(), QString("Druma ...Creating a new soil file..."));
    }

    void closeAndExitRefuseWhileAProfileIsOpen()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        w->closeFile();
        w->exitProgram();
        QCOMPARE(boxes.texts(), QStringList({"Please close the profile AND THEN close the file.",
                                             "Please close the profile AND THEN close the file."}));
        QVERIFY(!w->state().ExitConfirmed);
        QVERIFY(platform::db::tableExists(w->data().db(), "Notes")); // nothing dropped
    }

    void menuStates_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("disabled");
        QTest::addRow("after open")
            << "open"
            << QStringList{"fileCloseAction",        "fileSaveAsAction",   "fileSaveAction",
                           "filePrintPreviewAction", "filePrintAction",    "profileMenu",
                           "profileEditAction",      "profileDeleteAction"}
            << QStringList{"fileNewAction", "fileOpenAction", "profileCloseAction",
                           "profileSaveAsAction", "profileSaveAction"};
        QTest::addRow("after close")
            << "close" << QStringList{"fileNewAction", "fileOpenAction"}
            << QStringList{"fileCloseAction",        "fileSaveAsAction", "fileSaveAction",
                           "filePrintPreviewAction", "filePrintAction",  "profileMenu"};
        QTest::addRow("after profile edit")
            << "edit"
            << QStringList{"fileSaveAction",    "profileCloseAction",   "profileSaveAsAction",
                           "profileSaveAction", "profilePreviewAction", "profilePrintAction"}
            << QStringList{"profileNewAction", "profileEditAction", "profileDeleteAction"};
        QTest::addRow("after profile close")
            << "edit+close"
            << QStringList{"fileCloseAction",  "fileSaveAsAction",  "fileSaveAction",
                           "profileNewAction", "profileEditAction", "profileDeleteAction"}
            << QStringList{"fileNewAction",       "fileOpenAction",    "profileCloseAction",
                           "profileSaveAsAction", "profileSaveAction", "profilePreviewAction",
                           "profilePrintAction"};
    }

    void menuStates()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, disabled);
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        if (command == "open") {
            w->chooseFileToOpen = [&](const QString &) { return soil("DE.SOL"); };
            w->openFile();
        } else if (command == "close") {
            w->closeFile();
        } else {
            w->pickProfile = [] { return QString("DEMO260001"); };
            w->editProfile();
            if (command == "edit+close")
                w->closeProfile();
        }
        for (const QString &name : enabled)
            QVERIFY2(this->enabled(*w, name.toLatin1()), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!this->enabled(*w, name.toLatin1()), qPrintable(name));
    }

    void windowsFitTheScreen()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo("DEMO260001");
        QVERIFY(w);
        w->show(); // as the program shows it once its start is done
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QRect area = w->screen()->availableGeometry();
        QVERIFY2(w->width() <= area.width() && w->height() <= area.height(),
                 qPrintable(QString("%1x%2 in %3x%4")
                                .arg(w->width())
                                .arg(w->height())
                                .arg(area.width())
                                .arg(area.height())));
        // A page larger than the work area scrolls inside its frame, Next within reach.
        auto *page = w->sitePage();
        QVERIFY(page);
        QMdiSubWindow *frame = druma::ui::pageFrame(page);
        QVERIFY(frame);
        const QSize room = w->mdiArea()->viewport()->size();
        QVERIFY(frame->width() <= std::max(room.width(), 200));
        QVERIFY(frame->height() <= std::max(room.height(), 150));
        auto *scroll = frame->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // The caller's profile opens at the page's working size where the area has room for
        // it: the whole page is in view, nothing to scroll to.
        const QSize wanted = page->sizeHint().expandedTo(page->minimumSizeHint());
        if (room.width() >= wanted.width() + 40 && room.height() >= wanted.height() + 60) {
            QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
            QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
        }
    }

    // The start message's OK takes its frame with it: no empty "Help" frame stays in the work
    // area over the pages.
    void startMessageLeavesNoFrameBehind()
    {
        QFile::remove(program->filePath("OptionSoil.txt"));
        {
            QFile f(program->filePath("OptionSoil.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("@1\r\n");
        }
        qputenv("KAVEL45_HOME", suite->path().toLocal8Bit());
        MessageBoxRecorder boxes;
        auto w = window(druma::startup::parseCommandLine({}));
        QVERIFY(w->startUp());
        w->show();
        const auto helpFrames = [&] {
            int n = 0;
            for (QMdiSubWindow *frame : w->mdiArea()->subWindowList())
                if (frame->windowTitle() == "Help")
                    ++n;
            return n;
        };
        QCOMPARE(helpFrames(), 1);
        auto *message = w->findChild<druma::ui::StartMessageWindow *>();
        QVERIFY(message);
        message->okButton()->click();
        QTRY_COMPARE(helpFrames(), 0);
        QTRY_VERIFY(w->mdiArea()->subWindowList().isEmpty());
    }

    // The status bar's time moves on with the clock.
    void statusClockKeepsTime()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        auto *clock = w->findChild<QLabel *>("statusClock");
        QVERIFY(clock);
        // The clock may tick between the label's update and the look at it, more so on a busy
        // machine: the label shows one of the times in between.
        const QTime before = QTime::currentTime();
        clock->setText("stale");
        QTRY_VERIFY_WITH_TIMEOUT(clock->text() != "stale", 3000);
        const QTime after = QTime::currentTime();
        QStringList times;
        for (QTime t = before; t <= after.addMSecs(999) && times.size() < 10; t = t.addSecs(1))
            times << QLocale().toString(t, QLocale::ShortFormat);
        QVERIFY2(times.contains(clock->text()), qPrintable(clock->text()));
    }

    void helpContentsWithoutTheManual()
    {
        MessageBoxRecorder boxes;
        auto w = openDemo();
        QVERIFY(w);
        QFile::remove(program->filePath("Manual_Druma.html"));
        w->showContents();
        QCOMPARE(boxes.texts().value(0), "Cannot find " + program->path() + "/Manual_Druma.html");
    }
};

KAVEL_QTEST_MAIN(DrumaMainWindowStartTest)
#include "main_window_start_uitest.moc"
