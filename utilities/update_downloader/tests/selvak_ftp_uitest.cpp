// Selvak against a local ftp server: the update road with a login and anonymously, a refused
// download and a server that stops, the secured login with the server's own certificate, and
// the command panel's requests, listing window and test loops.
#include "platform/testsupport/qtest_main.h"
#include "utilities/update_downloader/tests/served_files.h"
#include "utilities/update_downloader/ui/update_window.h"

#include "platform/settings_store.h"
#include "platform/testsupport/ftp_server.h"
#include "tool_common/ui/message_box.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using namespace selvak;
using testsupport::FtpTestServer;

using selvaktest::readFile;
using selvaktest::sha;
using selvaktest::writeFile;

class SelvakFtpTest : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the settings root set once in initTestCase stays valid
    // for the whole run.
    QTemporaryDir m_settings;
    QTemporaryDir m_dir;
    QString m_served, m_program, m_certificates;
    // Null between tests. writeIni dereferences it for the port, so startServer has to come first
    // in a test.
    std::unique_ptr<FtpTestServer> m_server;

    // With tls set the server not only offers the secured login but demands it, so a plain login
    // cannot pass a secured test by accident.
    void startServer(bool tls = false)
    {
        // Without this the assignment below would build the new server while the old one still
        // lived, both on the same root and certificate folder.
        m_server.reset();
        FtpTestServer::Options o;
        o.root = m_served;
        o.tls = tls;
        o.tlsRequired = tls;
        o.certificateFolder = m_certificates;
        m_server = std::make_unique<FtpTestServer>(o);
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->failure()));
    }

    // The given checksum goes to the first row only; the other rows carry none. Passing the sum of
    // "new model" makes the model acceptable, any other value makes it a refused download.
    void writeServer(const QByteArray &modelSha)
    {
        writeFile(m_served + "/KAVEL4/Kelmar", "new model");
        writeFile(m_served + "/KAVEL4/DATA.CDE", "new codes");
        writeFile(m_served + "/KAVEL4/README.txt", "notes");
        // Five rows, of which the window is expected to offer three: row 3 climbs out of the
        // folder with "../" and row 4 names an absolute path. The offered rows 1, 2 and 5
        // therefore sit at list positions 0, 1 and 2, and the tests address them by those
        // positions. An empty path means the program folder itself.
        writeFile(m_served + "/KAVEL4/KAVEL.inf",
                  "[update]\r\ndate=2026-12-17\r\n[files]\r\ncount=5\r\n"
                  "[1]\r\nurl=Kelmar\r\ndescr=Sunflower model\r\nversion=4.5.1\r\n"
                  "path=\\Tools\\Kelmar\\\r\nsha256=" +
                      modelSha +
                      "\r\n"
                      "[2]\r\nurl=DATA.CDE\r\ndescr=Codes\r\nversion=3\r\npath=\r\n"
                      "[3]\r\nurl=../x\r\npath=\r\n"
                      "[4]\r\nurl=evil.dll\r\npath=C:\\Windows\\\r\n"
                      "[5]\r\nurl=README.txt\r\ndescr=Notes\r\npath=\\Docs\\\r\n");
    }

    // The extra text lands inside the [Data] section, right after a line end, so it must start
    // with a key. Callers that pass "HostDir=" again keep their files directly in the served root,
    // so they count on the later, empty value.
    void writeIni(const QByteArray &extra)
    {
        writeFile(m_program + "/selvak.ini",
                  "[Data]\nHostName=127.0.0.1\nPort=" + QByteArray::number(m_server->port()) +
                      "\nHostDir=KAVEL4\nPassiveMode=1\nBinaryMode=1\n" + extra);
    }

    // Showing the window opens the panel's session in the background; a user's first click
    // comes after it.
    static void showAndWaitForTheSession(UpdateWindow &w)
    {
        w.show();
        // Runs the event loop while it polls, which lets the background session make progress, and
        // goes on as soon as the panel is idle; 30 seconds is only the upper limit.
        QTRY_VERIFY_WITH_TIMEOUT(!w.commandPanel()->isBusy(), 30000);
    }

    // Must be called before the click on the update button: the callers check the installed files
    // right after that click, so the preview has to be answered while the click is still being
    // handled. One call answers one preview. The timer belongs to the window and goes away with
    // it.
    void installWhenPreviewShows(UpdateWindow &w)
    {
        auto *timer = new QTimer(&w);
        connect(timer, &QTimer::timeout, &w, [&w, timer] {
            // The visibility test skips a preview from an earlier update that still exists as a
            // child of the window but is closed.
            if (UpdatePreview *p = w.findChild<UpdatePreview *>(); p && p->isVisible()) {
                // Stopped first, so that a further tick during the install cannot find the same
                // preview and install a second time.
                timer->stop();
                p->installNow();
                p->accept();
            }
        });
        timer->start(20);
    }

    // Checks, fetches the ticked files (README unticked) and installs them.
    void updateRoad(UpdateWindow &w, toolcommon::MessageBoxRecorder &boxes)
    {
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
        // value(0) gives an empty text when no box was shown, so a missing question fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(boxes.texts().value(0), QStringLiteral("View the available updates?"));
        QCOMPARE(w.updateList()->topLevelItemCount(), 3);
        // Position 2 is README.txt, the fifth row of the server's list, because rows 3 and 4 were
        // left out.
        w.updateList()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        installWhenPreviewShows(w);
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        QVERIFY2(boxes.texts().contains("File transfer complete."),
                 qPrintable(boxes.texts().join('|')));
        QVERIFY(w.lastPreview());
        QCOMPARE(readFile(m_program + "/Tools/Kelmar/Kelmar"), QByteArray("new model"));
        // The old content comes from init(), so this shows that the replaced file was saved before
        // the new one went in.
        QCOMPARE(readFile(m_program + "/Backup/Kelmar"), QByteArray("old model"));
        QCOMPARE(readFile(m_program + "/DATA.CDE"), QByteArray("new codes"));
        QVERIFY(!QFile::exists(m_program + "/Docs/README.txt"));
    }

private slots:
    // Done once before any window exists, so that the settings store works in a temporary folder
    // rather than in the user's own.
    void initTestCase() { platform::SettingsStore::setRootFolder(m_settings.path()); }

    void init()
    {
        m_served = m_dir.filePath("served");
        m_program = m_dir.filePath("suite");
        m_certificates = m_dir.filePath("certificates");
        // The temporary folder is shared by the whole run, so files one test installed, such as
        // Backup or DATA.CDE, would otherwise satisfy or break the checks of the next.
        for (const QString &f : {m_served, m_program, m_certificates})
            QDir(f).removeRecursively();
        QDir().mkpath(m_served);
        QDir().mkpath(m_certificates);
        writeFile(m_program + "/Tools/Kelmar/Kelmar", "old model");
    }
    // Qt Test calls this after a failed test too. The window is a local of the test function, so
    // it is already gone when its server is taken away.
    void cleanup() { m_server.reset(); }

    void updateWithLoginNeverLogsThePassword()
    {
        startServer();
        writeServer(sha("new model"));
        // The password holds a colon and an at sign, which separate the parts of a login inside a
        // URL. The login works only if both reach the server as part of the password.
        writeIni("UserName=kavel\nPassWord=s3cret:p@ss\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        updateRoad(w, boxes);
        // Looks for the part before the colon only, which reads the same even where the special
        // characters are percent-encoded.
        for (const QString &line : w.displayLog())
            QVERIFY2(!line.contains("s3cret"), qPrintable(line));
        QVERIFY(w.displayLog().value(0).contains("libcurl")); // the library's version line
    }

    // An empty user name selects the anonymous login. The window is never shown, so no panel
    // session opens and there is nothing to wait for before the first click.
    void updateAnonymously()
    {
        startServer();
        writeServer(sha("new model"));
        writeIni("UserName=\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, serverFetcher());
        updateRoad(w, boxes);
    }

    void wrongHashRefusedAndStoppedServerInstallsNothing()
    {
        startServer();
        // 64 hex digits are the right length for a SHA-256 (64 x 4 = 256 bits), so the list is
        // well formed and it is the comparison with the downloaded file that fails.
        writeServer(QByteArray(64, 'a'));
        writeIni("UserName=kavel\nPassWord=s3cret:p@ss\n");
        toolcommon::MessageBoxRecorder boxes;
        int fetches = 0;
        const Fetcher real = serverFetcher();
        // The server stops once the list and one file were fetched (second road).
        bool stopAfterOne = false;
        UpdateWindow w(
            m_program, [&](const FetchRequest &r, const QString &t, platform::Feedback *fb) {
                // The fetch runs on a worker thread; the server process belongs to this one.
                if (stopAfterOne && ++fetches == 2)
                    QMetaObject::invokeMethod(
                        this, [this] { m_server->stop(); }, Qt::BlockingQueuedConnection);
                // Still the real fetch after the stop, so the failure the window reports comes
                // from a true connection attempt and not from a made-up result.
                return real(r, t, fb);
            });
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
        QCOMPARE(w.updateList()->topLevelItemCount(), 3);
        // The model is refused and named; the other two install.
        installWhenPreviewShows(w);
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        QVERIFY(boxes.texts()
                    .filter("1 file(s) were refused and will not be installed:\n"
                            "The download of Kelmar was refused and deleted")
                    .size() == 1);
        QVERIFY(!QFile::exists(m_program + "/Updates/Kelmar"));
        // Kept to compare with after the second road, where an unchanged pointer means that no new
        // preview was made.
        UpdatePreview *preview = w.lastPreview();
        QVERIFY(preview);
        QVERIFY(!readFile(m_program + "/Updates/Update.bat").contains("Kelmar"));
        QCOMPARE(readFile(m_program + "/Tools/Kelmar/Kelmar"), QByteArray("old model"));
        QCOMPARE(readFile(m_program + "/DATA.CDE"), QByteArray("new codes"));
        QCOMPARE(readFile(m_program + "/Docs/README.txt"), QByteArray("notes"));
        // The first road installed this file. Removing it makes its absence at the end prove that
        // the second road installed nothing.
        QFile::remove(m_program + "/DATA.CDE");

        writeServer(sha("new model"));
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
        // Set after the check, so the fetch of the list is not counted. Set earlier, the server
        // would stop at the first file, not the second.
        stopAfterOne = true;
        // No timer is armed to answer a preview, because the failed download must end the update
        // before one opens.
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        // Only the start is compared, as the rest of the message is the reason given by the failed
        // transfer.
        QVERIFY2(boxes.texts().last().startsWith("The download of DATA.CDE failed: "),
                 qPrintable(boxes.texts().last()));
        QCOMPARE(w.lastPreview(), preview);
        // Neither the refused download nor the failed one was a complete transfer.
        QCOMPARE(boxes.texts().count("File transfer complete."), 0);
        QCOMPARE(readFile(m_program + "/Tools/Kelmar/Kelmar"), QByteArray("old model"));
        QVERIFY(!QFile::exists(m_program + "/DATA.CDE"));
        // The first road wrote this script. It has to be gone, or it would go on listing files
        // from an update that did not complete.
        QVERIFY(!QFile::exists(m_program + "/Updates/Update.bat"));
    }

    // The test server closes secured data connections opened the way the transfer library
    // opens them, so the secured road is checked on the command panel's login and size.
    void authSslWithTheServersCertificate()
    {
        startServer(true);
        // Exactly 18 bytes, the size asked for further down: "[files]" and "count=0" are 7
        // characters each, and each line end adds 2.
        writeFile(m_served + "/KAVEL.inf", "[files]\r\ncount=0\r\n");
        // SyncMode=1 lets a button click return only when its request is done, so the log can be
        // read straight after the click. The CA file comes from the running server, so its own
        // certificate can be verified.
        writeIni("UserName=kavel\nPassWord=s3cret:p@ss\nHostDir=\nHostFile=KAVEL.inf\n"
                 "SyncMode=1\nCAFile=" +
                 m_server->caFile().toUtf8() + "\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        w.pages()->setCurrentIndex(0);
        CommandPanel &p = *w.commandPanel();
        QVERIFY(!p.authSslBox()->isChecked());
        // The button ticks the box by itself; the checks before and after the click show the
        // change.
        QTest::mouseClick(p.button("Auth"), Qt::LeftButton);
        QVERIFY(p.authSslBox()->isChecked());
        const QString log = p.log().join('\n');
        QVERIFY2(log.contains("> AUTH TLS") && log.contains("StatusCode = 230"), qPrintable(log));
        p.clearLog();
        QTest::mouseClick(p.button("Size"), Qt::LeftButton);
        QVERIFY2(p.log().join('\n').contains("File size is 18 bytes"),
                 qPrintable(p.log().join('\n')));
        for (const QString &line : p.log())
            QVERIFY2(!line.contains("s3cret"), qPrintable(line));
    }

    // A user with a fresh settings file reaches the command panel with F10, fills the
    // connection fields with the keyboard, runs requests from the "Commands" tab and reads the
    // display log; F10 again brings back "Download".
    void f10ReachesTheCommandPanelAndBack()
    {
        startServer();
        writeFile(m_served + "/KAVEL4/NOTES.TXT", "first\r\nsecond\r\n");
        // Written without writeIni on purpose of the steps below: that helper turns passive and
        // binary mode on, and the clicks on those boxes would then turn them off.
        writeFile(m_program + "/selvak.ini", "[Data]\nHostName=127.0.0.1\nPort=" +
                                                 QByteArray::number(m_server->port()) + "\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(w.pages()->currentIndex(), 1);
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(w.pages()->currentIndex(), 0);
        CommandPanel &p = *w.commandPanel();
        auto *tabs = p.findChild<QTabWidget *>(QStringLiteral("panelTabs"));
        QVERIFY(tabs);
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Connection"));
        auto type = [&](const char *name, const QString &text) {
            auto *edit = p.findChild<QLineEdit *>(QLatin1String(name));
            QVERIFY2(edit, name);
            edit->setFocus();
            // Selecting the old text makes the typed text replace it; otherwise the keys would be
            // added to whatever the field holds.
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        type("userNameField", QStringLiteral("kavel"));
        type("passwordField", QStringLiteral("s3cret:p@ss"));
        type("hostDirField", QStringLiteral("KAVEL4"));
        type("hostFileField", QStringLiteral("NOTES.TXT"));
        type("localFileField", QStringLiteral("NOTES.TXT"));
        // A click toggles, so this expects the four boxes to start unticked. It aims 5 pixels from
        // the left edge, at the box itself, because the default point is the middle of the widget,
        // which can lie beyond the label and then hits nothing.
        for (QCheckBox *box : p.findChildren<QCheckBox *>())
            if (box->text() == QStringLiteral("Synchronous") ||
                box->text() == QStringLiteral("Passive Mode") ||
                box->text() == QStringLiteral("Binary Mode") ||
                box->text() == QStringLiteral("Display mode"))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(p.synchronousBox()->isChecked());
        QVERIFY(p.displayModeBox()->isChecked());
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Commands"));
        // F10 works wherever the focus is, in the active window as a user presses it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(w.pages()->currentIndex(), 1);
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(w.pages()->currentIndex(), 0);

        // The order counts: the login comes first, then the change to KAVEL4, where both the
        // listing and the file are. "Synchronous" is ticked by now, so each request is over before
        // the next click, and the log collects the lines of all four.
        for (const char *caption : {"Connect", "Cwd", "Ls", "Get"}) {
            QPushButton *b = p.button(QLatin1String(caption));
            QVERIFY2(b && b->isVisible(), caption);
            QTest::mouseClick(b, Qt::LeftButton);
        }
        const QString log = p.log().join('\n');
        for (const QString &text :
             {QStringLiteral("Executing Requested Command"),
              QStringLiteral("Session Connected, error = 0"), QStringLiteral("StatusCode = 230"),
              QStringLiteral("Directory is \"/KAVEL4\""), QStringLiteral("DATA: \"NOTES.TXT\""),
              QStringLiteral("StatusCode = 226"), QStringLiteral("Command Success")})
            QVERIFY2(log.contains(text), qPrintable(text + QStringLiteral(" in\n") + log));
        // The multiline option makes ^ and $ match at each log line rather than only at the ends
        // of the joined text. The request number is left open.
        QVERIFY2(QRegularExpression(QStringLiteral("^Request \\d+ Done\\.$"),
                                    QRegularExpression::MultilineOption)
                     .match(log)
                     .hasMatch(),
                 qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("s3cret")));
        QCOMPARE(readFile(m_program + "/NOTES.TXT"), QByteArray("first\r\nsecond\r\n"));
        // The directory window may not have been created at all, so the pointer is tested first.
        // With "Display mode" on, the listing belongs in the log.
        QVERIFY(!p.directoryWindow() || !p.directoryWindow()->isVisible());
        if (!qEnvironmentVariableIsEmpty("KAVEL_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") + "/selvak-commands.png");

        // The directory window the listing showed and hid may have taken the activation along.
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(w.pages()->currentIndex(), 1);
        QVERIFY(boxes.shown.empty());
        w.close();
    }

    // Each showing of the window connects and logs in, so a request on the open connection
    // works from the panel without "Connect"; after "Quit" the next showing connects again.
    void everyShowingConnectsTheSession()
    {
        startServer();
        writeIni("UserName=kavel\nPassWord=s3cret:p@ss\nHostDir=\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        CommandPanel &p = *w.commandPanel();
        QString log = p.log().join('\n');
        for (const char *text : {"Executing Requested Command", "Session Connected, error = 0",
                                 "StatusCode = 230", "No error"})
            QVERIFY2(log.contains(QLatin1String(text)),
                     qPrintable(text + QStringLiteral(" in\n") + log));
        QVERIFY(!log.contains(QStringLiteral("s3cret")));
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(w.pages()->currentIndex(), 0);
        // Emptied so that the missing "Session Connected" below proves "Pwd" used the connection
        // opened by the showing.
        p.clearLog();
        QTest::mouseClick(p.button(QStringLiteral("Pwd")), Qt::LeftButton);
        // Synchronous mode is not set in this test, so the click returns while the request is
        // still running.
        QTRY_VERIFY_WITH_TIMEOUT(!p.isBusy(), 30000);
        log = p.log().join('\n');
        QVERIFY2(log.contains(QStringLiteral("Directory is \"/\"")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("Session Connected")), qPrintable(log));

        QTest::mouseClick(p.button(QStringLiteral("Quit")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!p.isBusy(), 30000);
        QVERIFY(!p.session().isConnected());
        // The window must be hidden first, as show() on a visible window is not a new showing. The
        // log is cleared too, so that the connect line found afterwards can only come from the
        // second one.
        w.hide();
        p.clearLog();
        showAndWaitForTheSession(w);
        QCOMPARE(w.pages()->currentIndex(), 1);
        QVERIFY2(p.log().join('\n').contains(QStringLiteral("Session Connected, error = 0")),
                 qPrintable(p.log().join('\n')));
        QVERIFY(p.session().isConnected());
        QVERIFY(boxes.shown.empty());
    }

    // One long session in which the steps build on each other: the login, the current server
    // directory, the uploaded file and the field values carry over from one request to the next,
    // so moving a step changes what the later ones see.
    void commandPanelRequests()
    {
        startServer();
        writeFile(m_served + "/README.TXT", "0123456789abcdefghij\r\n");
        writeFile(m_program + "/UP.DAT", QByteArray(2000, 'u'));
        writeIni("UserName=kavel\nPassWord=s3cret:p@ss\nSyncMode=1\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        w.pages()->setCurrentIndex(0);
        CommandPanel &p = *w.commandPanel();
        // Clears the log before the click, so logged() afterwards holds the lines of this request
        // alone. That is what gives the endsWith and contains checks their meaning.
        auto press = [&](const QString &caption, int occurrence = 0) {
            QPushButton *b = p.button(caption, occurrence);
            QVERIFY2(b, qPrintable(caption));
            p.clearLog();
            QTest::mouseClick(b, Qt::LeftButton);
        };
        auto logged = [&] { return p.log().join('\n'); };
        auto setField = [&](const char *name, const QString &text) {
            // The connection fields by their labels' order.
            ConnectionFields f = p.fields();
            if (QByteArray(name) == "hostDir")
                f.hostDir = text;
            else if (QByteArray(name) == "hostFile")
                f.hostFile = text;
            else if (QByteArray(name) == "localFile")
                f.localFile = text;
            else if (QByteArray(name) == "resumeAt")
                f.resumeAt = text;
            p.setFields(f);
        };

        // The showing logged in; "Quit" first, so that "Connect" logs in again.
        press("Quit");
        QVERIFY(!p.session().isConnected());
        press("Connect");
        QVERIFY2(logged().contains("Executing Requested Command"), qPrintable(logged()));
        QVERIFY(logged().contains("> PASS ********"));
        QVERIFY(logged().contains("Session Connected, error = 0"));
        QVERIFY(logged().contains("StatusCode = 230"));
        QVERIFY(logged().contains("No error"));
        QVERIFY(logged().endsWith("Command Success"));
        QCOMPARE(p.stateLabel()->text(), QStringLiteral("1"));

        // "Mkd" takes the new directory's name from the host file field, while "Cwd" below reads
        // the host directory field.
        setField("hostFile", "KAVEL4");
        press("Mkd");
        QVERIFY(QFileInfo(m_served + "/KAVEL4").isDir());
        setField("hostDir", "KAVEL4");
        press("Cwd");
        QVERIFY2(logged().contains("Directory is \"/KAVEL4\""), qPrintable(logged()));
        press("Pwd");
        QVERIFY(logged().contains("Directory is \"/KAVEL4\""));

        setField("hostFile", "UP.DAT");
        setField("localFile", "UP.DAT");
        press("Put");
        QVERIFY(logged().contains("StatusCode = 226"));
        QCOMPARE(readFile(m_served + "/KAVEL4/UP.DAT"), QByteArray(2000, 'u'));
        QCOMPARE(p.informationLabel()->text(), QStringLiteral("2000"));
        press("Size");
        QVERIFY(logged().contains("File size is 2000 bytes"));

        press("Dir");
        QVERIFY(readFile(m_program + "/FTPDIR.TXT").contains("UP.DAT"));
        QVERIFY(p.directoryWindow()->isVisible());
        QCOMPARE(p.directoryWindow()->windowTitle(), QStringLiteral("DirectoryForm"));
        // One entry, because the new directory holds just the uploaded file. The text is compared
        // by its end, since a listing line can carry other details before the name.
        QCOMPARE(p.directoryWindow()->list()->count(), 1);
        QVERIFY(p.directoryWindow()->list()->item(0)->text().endsWith("UP.DAT"));
        p.directoryWindow()->close();

        // With "Display mode" the listing goes to the log and no window opens.
        p.displayModeBox()->setChecked(true);
        press("Ls");
        QVERIFY2(logged().contains("DATA: \"UP.DAT\""), qPrintable(logged()));
        QVERIFY(!p.directoryWindow()->isVisible());
        p.displayModeBox()->setChecked(false);

        // RestGet at 10 bytes: the local file keeps its first ten bytes.
        setField("hostDir", "/");
        press("Cwd");
        setField("hostFile", "README.TXT");
        setField("localFile", "README.TXT");
        setField("resumeAt", "10");
        // 14 bytes, of which the last four are wrong. Resuming at 10 fetches the remaining 12
        // bytes of the 22 on the server, and they must overwrite the "xxxx" and not follow it.
        writeFile(m_program + "/README.TXT", "0123456789xxxx");
        press("RestGet");
        QVERIFY2(logged().contains("No error"), qPrintable(logged()));
        QCOMPARE(readFile(m_program + "/README.TXT"), QByteArray("0123456789abcdefghij\r\n"));

        setField("hostFile", "KAVEL4/UP.DAT");
        press("Dele");
        QVERIFY(!QFile::exists(m_served + "/KAVEL4/UP.DAT"));
        // The same request again, now for a file that is gone: the server answers 550 and the log
        // has to end in a failure.
        press("Dele");
        QVERIFY(logged().contains("Error = 550"));
        QVERIFY(logged().endsWith("Command Failure"));

        setField("resumeAt", "x");
        press("Get");
        QVERIFY(logged().contains("'x' is not a valid integer value"));
        // Put back to a number, so the invalid text does not stay in the fields for later
        // requests.
        setField("resumeAt", "0");

        press("Quit");
        QVERIFY(logged().contains("StatusCode = 221"));
        QVERIFY(logged().contains("Session Closed, error = 0"));
        QCOMPARE(p.stateLabel()->text(), QStringLiteral("0"));

        // A whole session on its own: connects, goes to the host directory, lists, quits.
        setField("hostDir", "KAVEL4");
        press("Directory");
        QVERIFY(logged().contains("> CWD /KAVEL4"));
        QVERIFY(logged().contains("> QUIT"));
        QVERIFY(p.directoryWindow()->isVisible());
        // The window opens even for an empty listing; "Dele" removed the only file in KAVEL4.
        QCOMPARE(p.directoryWindow()->list()->count(), 0);
        QVERIFY(!p.session().isConnected());
        // The log was last cleared before "Directory", which logs in by itself, so a complete
        // login is among the lines searched.
        for (const QString &line : p.log())
            QVERIFY2(!line.contains("s3cret"), qPrintable(line));
    }

    void asynchronousRequestEndsThroughTheLog()
    {
        startServer();
        writeFile(m_served + "/A.TXT", "abc");
        writeIni(
            "UserName=kavel\nPassWord=s3cret:p@ss\nHostDir=\nHostFile=A.TXT\nLocalFile=A.TXT\n");
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        w.pages()->setCurrentIndex(0);
        CommandPanel &p = *w.commandPanel();
        QVERIFY(!p.synchronousBox()->isChecked());
        // The button is looked up by its caption, so the spelling must match the one on the panel.
        QTest::mouseClick(p.button("Recieve"), Qt::LeftButton);
        // Still busy right after the click: this is what shows that the request runs in the
        // background.
        QVERIFY(p.isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!p.isBusy(), 30000);
        QCOMPARE(readFile(m_program + "/A.TXT"), QByteArray("abc"));
        QVERIFY(p.log().join('\n').contains("No error"));
        QVERIFY(!p.log().join('\n').contains("Command Success")); // only when synchronous
    }

    void refusedLoginStopsButton1()
    {
        startServer();
        writeFile(m_program + "/UP.DAT", "x");
        writeIni("UserName=kavel\nPassWord=wrong\nHostFile=UP.DAT\nLocalFile=UP.DAT\n");
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        w.pages()->setCurrentIndex(0);
        CommandPanel &p = *w.commandPanel();
        QTest::mouseClick(p.repeatButton(), Qt::LeftButton);
        // The settings do not turn synchronous mode on; the button does so itself.
        QVERIFY(p.synchronousBox()->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!p.isBusy(), 30000);
        const QString log = p.log().join('\n');
        QVERIFY2(log.contains("StatusCode = 530"), qPrintable(log));
        // The refused login, reply 530, has to end the run before its first counted round.
        QVERIFY(!log.contains("Count="));
        QCOMPARE(p.repeatButton()->text(), QStringLiteral("Button 1"));
    }

    void stressPutWithAMissingFileEndsAtOnce()
    {
        startServer();
        writeIni("UserName=kavel\nPassWord=s3cret:p@ss\nHostDir=\nHostFile=S.DAT\n"
                 "LocalFile=MISSING.DAT\n");
        UpdateWindow w(m_program, serverFetcher());
        showAndWaitForTheSession(w);
        w.pages()->setCurrentIndex(0);
        CommandPanel &p = *w.commandPanel();
        QTest::mouseClick(p.stressButton(), Qt::LeftButton);
        // The same button starts and stops the run, and its caption tells which. The click returns
        // with the run still going.
        QCOMPARE(p.stressButton()->text(), QStringLiteral("STOP"));
        QTRY_VERIFY_WITH_TIMEOUT(!p.isBusy(), 30000);
        const QString log = p.log().join('\n');
        QVERIFY(log.contains("Stress Put started."));
        QVERIFY(log.contains("STRESS COUNT = 1"));
        QVERIFY2(log.contains("Exception FtpException: FtpClient1.Put failed: "), qPrintable(log));
        QVERIFY(log.endsWith("Stress Put finished."));
        // The failed first round ends the run on its own, without a click on STOP.
        QVERIFY(!log.contains("STRESS COUNT = 2"));
        QCOMPARE(p.stressButton()->text(), QStringLiteral("Stress Put"));

        // With the file there it goes on until STOP.
        writeFile(m_program + "/MISSING.DAT", QByteArray(500, 's'));
        p.clearLog();
        QTest::mouseClick(p.stressButton(), Qt::LeftButton);
        // The log keeps its last lines only, so a fast run can push "STRESS COUNT = 2" out
        // before this looks: any count past the first shows the run went on.
        const QRegularExpression pastFirst(QStringLiteral("STRESS COUNT = ([2-9]|\\d\\d+)"));
        QTRY_VERIFY_WITH_TIMEOUT(p.log().join('\n').contains(pastFirst), 30000);
        QTest::mouseClick(p.stressButton(), Qt::LeftButton);
        QVERIFY(p.log().contains("Stress Put interrupted."));
        // The interruption is logged at once, but the run needs time to wind down. Only after that
        // can the last log line and the uploaded file be checked.
        QTRY_VERIFY_WITH_TIMEOUT(!p.isBusy(), 30000);
        QVERIFY(p.log().last() == QStringLiteral("Stress Put finished."));
        QVERIFY(!p.log().join('\n').contains("Incorrect file size"));
        QCOMPARE(readFile(m_served + "/S.DAT"), QByteArray(500, 's'));
    }
};

// The class has Q_OBJECT but is declared in a .cpp file, so the moc output is included at the end,
// where the class is already known.
KAVEL_QTEST_MAIN(SelvakFtpTest)
#include "selvak_ftp_uitest.moc"
