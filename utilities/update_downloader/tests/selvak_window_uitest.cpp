// Selvak's window driven as a user would, against a fetcher that serves a local folder as the
// update server: the list with refused rows left out, Update into Updates/ with the preview and
// Install Now, a file with a wrong SHA-256 refused while the others install, a server that stops
// half-way, and no server set.
#include "platform/testsupport/qtest_main.h"
#include "utilities/update_downloader/tests/served_files.h"
#include "utilities/update_downloader/ui/update_window.h"

#include "platform/settings_store.h"
#include "tool_common/ui/message_box.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace selvak;

using selvaktest::readFile;
using selvaktest::sha;
using selvaktest::writeFile;

class SelvakWindowTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_settings;
    QTemporaryDir m_dir;
    QString m_server, m_program;
    int m_fetchesAllowed = 1000;
    QStringList m_requested;

    Fetcher fetcher()
    {
        return [this](const FetchRequest &r, const QString &target, platform::Feedback *) {
            FetchResult result;
            m_requested << r.remotePath;
            if (m_fetchesAllowed-- <= 0) {
                result.error = QStringLiteral("Connection closed by the server.");
                return result;
            }
            const QString source = QDir(m_server).filePath(r.remotePath);
            if (!QFile::exists(source)) {
                result.error = QStringLiteral("550 %1: No such file.").arg(r.remotePath);
                return result;
            }
            QFile::remove(target);
            result.ok = QFile::copy(source, target);
            result.size = QFileInfo(source).size();
            return result;
        };
    }

    void writeServer(const QByteArray &listSha)
    {
        writeFile(m_server + "/KAVEL4/Kelmar", "new model");
        writeFile(m_server + "/KAVEL4/DATA.CDE", "new codes");
        writeFile(m_server + "/KAVEL4/README.txt", "notes");
        writeFile(m_server + "/KAVEL4/KAVEL.inf",
                  "[update]\r\ndate=2026-12-17\r\n[files]\r\ncount=5\r\n"
                  "[1]\r\nurl=Kelmar\r\ndescr=Sunflower model\r\nversion=4.5.1\r\n"
                  "path=\\Tools\\Kelmar\\\r\nsha256=" +
                      listSha +
                      "\r\n"
                      "[2]\r\nurl=DATA.CDE\r\ndescr=Codes\r\nversion=3\r\npath=\r\n"
                      "[3]\r\nurl=../x\r\npath=\r\n"
                      "[4]\r\nurl=evil.dll\r\npath=C:\\Windows\\\r\n"
                      "[5]\r\nurl=README.txt\r\ndescr=Notes\r\npath=\\Docs\\\r\n");
    }

    // Answers the preview when it shows: Install Now, then closes it.
    void installWhenPreviewShows(UpdateWindow &w)
    {
        auto *timer = new QTimer(&w);
        connect(timer, &QTimer::timeout, &w, [&w, timer] {
            if (UpdatePreview *p = w.findChild<UpdatePreview *>(); p && p->isVisible()) {
                timer->stop();
                p->installNow();
                p->accept();
            }
        });
        timer->start(20);
    }

    // Reads the server's list into the window, as "Check for Updates" with Yes does.
    void loadServerList(UpdateWindow &w)
    {
        writeFile(m_program + "/KAVEL.inf", readFile(m_server + "/KAVEL4/KAVEL.inf"));
        w.loadUpdates(m_program + "/KAVEL.inf");
    }

private slots:
    void initTestCase() { platform::SettingsStore::setRootFolder(m_settings.path()); }

    void init()
    {
        m_server = m_dir.filePath("server");
        m_program = m_dir.filePath("suite");
        QDir(m_server).removeRecursively();
        QDir(m_program).removeRecursively();
        writeFile(m_program + "/Tools/Kelmar/Kelmar", "old model");
        writeFile(m_program + "/selvak.ini", "[Data]\nHostName=127.0.0.1\nHostDir=KAVEL4\n");
        m_fetchesAllowed = 1000;
        m_requested.clear();
    }

    void noServerSet()
    {
        writeFile(m_program + "/selvak.ini", "[Data]\nHostDir=KAVEL4\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, fetcher());
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{"No update server is set."});
        QVERIFY(m_requested.isEmpty());
    }

    void listUpdateAndInstall()
    {
        writeServer(sha("new model"));
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, fetcher());
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("KAVEL Update Tool"));
        QVERIFY(!w.updateButton()->isEnabled());
        QTest::mouseClick(w.checkButton(), Qt::LeftButton);
        QCOMPARE(m_requested, QStringList{"KAVEL4/KAVEL.inf"});
        QCOMPARE(boxes.texts().value(0), QStringLiteral("View the available updates?"));
        QCOMPARE(w.updatesPanel()->title(), QStringLiteral("Update [2026-12-17]"));
        QCOMPARE(w.updateList()->topLevelItemCount(), 3);
        QCOMPARE(w.updateList()->topLevelItem(2)->text(0), QStringLiteral("README.txt"));
        QCOMPARE(w.updateList()->topLevelItem(0)->text(3),
                 QDir::toNativeSeparators(m_program + "/Tools/Kelmar/"));
        QVERIFY(w.displayLog().join('\n').contains("File 4 (evil.dll)"));
        // The rows left out are named to the user with their reasons, not only logged.
        QCOMPARE(boxes.shown.size(), size_t(2));
        QCOMPARE(boxes.shown[1].icon, QMessageBox::Warning);
        QCOMPARE(boxes.shown[1].text,
                 QStringLiteral("2 entries of the update list are not offered, as they are not "
                                "safe to install:\n"
                                "File 3 (../x): the name is not a plain file name\n"
                                "File 4 (evil.dll): the path \"C:\\Windows\\\" is not a "
                                "folder below the program folder"));
        QVERIFY(w.updateButton()->isEnabled());
        if (!qEnvironmentVariableIsEmpty("KAVEL_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") + "/selvak.png");

        // README unticked: two files fetched, the preview shows their script, Install Now puts
        // them in place with the old model saved.
        w.updateList()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        installWhenPreviewShows(w);
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        QCOMPARE(m_requested.mid(1), (QStringList{"KAVEL4/Kelmar", "KAVEL4/DATA.CDE"}));
        QVERIFY(boxes.texts().contains("File transfer complete."));
        QVERIFY(boxes.texts().contains("Please close all open KAVEL applications."));
        QVERIFY(w.lastPreview());
        QVERIFY(w.lastPreview()->windowTitle().endsWith("Update.bat"));
        QVERIFY(w.lastPreview()->scriptText()->toPlainText().contains(
            QDir::toNativeSeparators(m_program + "/Backup/Kelmar")));
        QCOMPARE(readFile(m_program + "/Tools/Kelmar/Kelmar"), QByteArray("new model"));
        QCOMPARE(readFile(m_program + "/Backup/Kelmar"), QByteArray("old model"));
        QCOMPARE(readFile(m_program + "/DATA.CDE"), QByteArray("new codes"));
        QVERIFY(!QFile::exists(m_program + "/Docs/README.txt"));
        QVERIFY(readFile(m_program + "/Updates/Update.bat").startsWith("REM Batch file"));
    }

    // A list whose every row is refused: the user is told which and why, and the update stays
    // off.
    void listOfRefusedRowsOnlyIsNamed()
    {
        writeFile(m_server + "/KAVEL4/KAVEL.inf",
                  "[update]\r\ndate=2026-12-18\r\n[files]\r\ncount=1\r\n"
                  "[1]\r\nurl=run me.sh\r\npath=\r\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, fetcher());
        loadServerList(w);
        QCOMPARE(boxes.texts(),
                 QStringList{"1 entry of the update list is not offered, as it is not safe to "
                             "install:\nFile 1 (run me.sh): the name is not a plain file name"});
        QCOMPARE(boxes.shown[0].icon, QMessageBox::Warning);
        QCOMPARE(w.updateList()->topLevelItemCount(), 0);
        QVERIFY(!w.updateButton()->isEnabled());
    }

    void refusedFileIsNamedAndTheOthersInstall()
    {
        writeServer(QByteArray(64, 'a')); // the model's checksum is wrong
        writeFile(m_program + "/Updates/Update.bat", "Copy \"old\" \"Kelmar\"\r\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, fetcher());
        loadServerList(w);
        installWhenPreviewShows(w);
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        QCOMPARE(m_requested,
                 (QStringList{"KAVEL4/Kelmar", "KAVEL4/DATA.CDE", "KAVEL4/README.txt"}));
        // The transfer brought a refused file: it is not said to be complete.
        QVERIFY2(!boxes.texts().contains("File transfer complete."),
                 qPrintable(boxes.texts().join('|')));
        const QString refused = boxes.texts().filter("refused").value(0);
        QVERIFY2(refused.startsWith("1 file(s) were refused and will not be installed:\n"
                                    "The download of Kelmar was refused and deleted"),
                 qPrintable(refused));
        QVERIFY(!QFile::exists(m_program + "/Updates/Kelmar"));
        // The script and the install hold the accepted files only.
        const QByteArray bat = readFile(m_program + "/Updates/Update.bat");
        QVERIFY(bat.contains("DATA.CDE"));
        QVERIFY(bat.contains("README.txt"));
        QVERIFY2(!bat.contains("Kelmar"), bat.constData());
        QVERIFY(w.lastPreview());
        QVERIFY(!w.lastPreview()->scriptText()->toPlainText().contains("Kelmar"));
        QCOMPARE(readFile(m_program + "/DATA.CDE"), QByteArray("new codes"));
        QCOMPARE(readFile(m_program + "/Docs/README.txt"), QByteArray("notes"));
        QCOMPARE(readFile(m_program + "/Tools/Kelmar/Kelmar"), QByteArray("old model"));
        QVERIFY(!QFile::exists(m_program + "/Backup/Kelmar"));

        // Every ticked file refused: named, and nothing offered for install.
        w.updateList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        w.updateList()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        UpdatePreview *before = w.lastPreview();
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        QVERIFY(boxes.texts().last().startsWith("1 file(s) were refused"));
        QCOMPARE(w.lastPreview(), before);
        QVERIFY(!readFile(m_program + "/Updates/Update.bat").contains("Copy"));
    }

    void stoppedServerInstallsNothing()
    {
        // The server stops after the first file: the message names the second, no preview.
        writeServer(sha("new model"));
        writeFile(m_program + "/Updates/Update.bat", "Copy \"old\" \"Kelmar\"\r\n");
        toolcommon::MessageBoxRecorder boxes;
        UpdateWindow w(m_program, fetcher());
        loadServerList(w);
        m_fetchesAllowed = 1;
        QTest::mouseClick(w.updateButton(), Qt::LeftButton);
        QCOMPARE(
            boxes.texts().last(),
            QStringLiteral("The download of DATA.CDE failed: Connection closed by the server."));
        QVERIFY(!w.lastPreview());
        QVERIFY(!boxes.texts().contains("File transfer complete."));
        QCOMPARE(readFile(m_program + "/Tools/Kelmar/Kelmar"), QByteArray("old model"));
        // No script is left that lists files this update did not bring.
        QVERIFY(!QFile::exists(m_program + "/Updates/Update.bat"));
    }

    // Without a stored place the window opens at its design size in the middle of the screen,
    // and there the command page leaves its display log room for ten lines below the
    // "Connection" tab, as many as a connection and one request log.
    void freshWindowIsCentredAndItsLogShowsTenLines()
    {
        writeFile(m_program + "/selvak.ini", "[Data]\nHostDir=KAVEL4\n");
        UpdateWindow w(m_program, fetcher());
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2((w.frameGeometry().center() - middle).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2")
                                .arg(w.frameGeometry().center().x())
                                .arg(w.frameGeometry().center().y())));
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F10);
        QCOMPARE(w.pages()->currentIndex(), 0);
        auto *log = w.commandPanel()->findChild<QPlainTextEdit *>();
        QVERIFY(log && log->isVisible());
        const int lines = log->viewport()->height() / log->fontMetrics().lineSpacing();
        QVERIFY2(lines >= 10, qPrintable(QString::number(lines)));
    }

    void settingsWrittenAtCloseWithoutPassword()
    {
        writeFile(m_program + "/selvak.ini", "[Data]\nHostName=127.0.0.1\nPassWord=secret\n");
        {
            UpdateWindow w(m_program, fetcher());
            QCOMPARE(w.settings().fields.password, QStringLiteral("secret"));
            w.settings().fields.password = QStringLiteral("typed");
            w.show();
            w.close();
        }
        const QByteArray ini = readFile(m_program + "/selvak.ini");
        QVERIFY(!ini.contains("typed"));
        QVERIFY(ini.contains("Width="));
    }
};

KAVEL_QTEST_MAIN(SelvakWindowTest)
#include "selvak_window_uitest.moc"
