// The installation launcher's window driven as a user would: the introduction, Install KAVEL
// v4.5 into a chosen folder with the question about the suite's settings, a cancel half-way,
// the documents (missing ones, a PDF without a reader, help pages), R and the two links.
#include "platform/testsupport/qtest_main.h"
#include "utilities/install_launcher/tests/install_medium.h"

#include "utilities/install_launcher/ui/launcher_window.h"

#include "platform/settings_store.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/progress_dialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

using installtest::readFile;
using installtest::writeFile;
using kavelinstall::LauncherWindow;

// The slots share one medium, one home folder and one settings store, and Qt Test runs them in the
// order they are declared. Files under share/applications and stored settings therefore carry over
// from slot to slot, while init resets the Apps folder and the link records.
class InstallWindowTest : public QObject
{
    Q_OBJECT

private:
    // m_settings becomes the root of the settings store, which keeps the tests away from the
    // settings of the user who runs them.
    QTemporaryDir m_medium, m_home, m_settings;
    QList<QUrl> m_opened;
    // What the openUrl hook reports back; false plays a desktop that has no program for the
    // document.
    bool m_openResult = true;

    // The lambdas capture this rather than values, so a test can change m_openResult after the
    // window exists and the next click sees it.
    LauncherWindow::Hooks hooks()
    {
        LauncherWindow::Hooks h;
        h.chooseFolder = [this](QWidget *, const QString &) { return m_home.filePath("Apps"); };
        h.openUrl = [this](const QUrl &url) {
            m_opened << url;
            return m_openResult;
        };
        h.applicationsFolder = m_home.filePath("share/applications");
        // Reporting R as missing makes the Install R text the same on machines with and without R.
        h.findR = [] { return QString(); };
        return h;
    }
    // Rows follow the window's list: 0 install, 1 help, 2 read-me, 3 R, 4 licence. visualItemRect
    // gives viewport coordinates, so the click must go to the viewport and not to the list itself.
    // The slot runs inside mouseClick, so the action's message boxes are already recorded when
    // this returns.
    void click(LauncherWindow &w, int row)
    {
        QListWidget *list = w.actionList();
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    void initTestCase()
    {
        // Must precede the first SettingsStore of the run, including those the window makes while
        // installing.
        platform::SettingsStore::setRootFolder(m_settings.path());
        installtest::writeMedium(m_medium.path());
    }

    void init()
    {
        m_opened.clear();
        m_openResult = true;
        // A suite left by an earlier slot would make the cancel test find a KAVEL45 folder it did
        // not create.
        QDir(m_home.filePath("Apps")).removeRecursively();
    }

    void windowShowsItsItemsAndIntroduction()
    {
        LauncherWindow w(m_medium.path(), hooks());
        w.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("KAVEL Version 4.5 Installation"));
        QCOMPARE(w.size(), QSize(647, 469));
        QStringList items;
        for (int i = 0; i < w.actionList()->count(); ++i)
            items << w.actionList()->item(i)->text();
        QCOMPARE(items, (QStringList{"Install KAVEL v4.5", "Installation Help",
                                     "KAVEL v4.5 Read me", "Install R", "View License"}));
        QVERIFY(w.introduction()->toPlainText().contains("Welcome to KAVEL v4.5"));
        QVERIFY(w.introduction()->isReadOnly());
        // No reader page is set: the link is off; the runtime link is never needed here.
        QVERIFY(!w.readerLink()->isEnabled());
        QVERIFY(!w.runtimeLink()->isEnabled());
        QCOMPARE(w.runtimeLink()->toolTip(), QStringLiteral("Not needed on Linux"));
        if (!qEnvironmentVariableIsEmpty("KAVEL_SCREENSHOTS"))
            w.grab().save(qEnvironmentVariable("KAVEL_SCREENSHOTS") + "/install.png");

        // Without an introduction the panel stays empty.
        QTemporaryDir bare;
        // A folder with neither introduction nor Install.ini must still give a working window.
        LauncherWindow empty(bare.path(), hooks());
        QVERIFY(empty.introduction()->toPlainText().isEmpty());
    }

    // Installs three times into the same folder: settings present and kept, settings present and
    // erased, then no settings at all.
    void installAsksAboutSettingsAndWritesTheMenuEntry()
    {
        {
            // The inner scope ends this store before the window opens its own, and sync has the
            // value written by then.
            platform::SettingsStore suite;
            suite.writeString("Options", "Skin", "Green");
            QVERIFY(suite.sync());
        }
        toolcommon::MessageBoxRecorder boxes;
        // One answer is enough, because the settings question is the sole box with a choice; the
        // closing message just informs.
        boxes.answers = {QMessageBox::No};
        LauncherWindow w(m_medium.path(), hooks());
        click(w, 0);
        const QString suite = m_home.filePath("Apps/KAVEL45");
        // value(0) yields an empty string when no box was shown, so a missing question fails the
        // comparison instead of reading past the list.
        QCOMPARE(boxes.texts().value(0),
                 QStringLiteral("A section for KAVEL 4.5 exists in the "
                                "registry.  Erase and create a new section?"));
        QVERIFY(boxes.texts().value(1).startsWith("KAVEL v4.5 is installed in " +
                                                  QDir::toNativeSeparators(suite)));
        QCOMPARE(w.installedSuite(), suite);
        QVERIFY(QFileInfo(suite + "/Tools/Kelmar/Kelmar").isExecutable());
        QCOMPARE(platform::SettingsStore().readString("Options", "Skin"), QStringLiteral("Green"));
        const QByteArray entry = readFile(m_home.filePath("share/applications/kavel45.desktop"));
        // The closing quote and line break pin the whole value, so extra arguments or a longer
        // path would fail.
        QVERIFY(entry.contains("Exec=\"" + suite.toUtf8() + "/KAVEL45\"\n"));
        QVERIFY(entry.contains("Path=" + suite.toUtf8() + "\n"));

        // Again with Yes: the settings go, the user's profile stays.
        writeFile(suite + "/KAVELPRO.v45", "mine\r\n");
        // Emptying the record makes the next run's boxes count from index 0 again.
        boxes.shown.clear();
        boxes.answers = {QMessageBox::Yes};
        click(w, 0);
        QVERIFY(platform::SettingsStore().sections().isEmpty());
        // The manifest lists KAVELPRO.v45 as Keep, so a reinstall must leave the edited copy
        // alone, unlike the Replace programs.
        QCOMPARE(readFile(suite + "/KAVELPRO.v45"), QByteArray("mine\r\n"));
        // Without settings there is nothing to ask.
        boxes.shown.clear();
        click(w, 0);
        QCOMPARE(boxes.shown.size(), size_t(1));
        QVERIFY(boxes.texts().value(0).startsWith("KAVEL v4.5 is installed in "));
    }

    void cancelHalfWayLeavesNoFolder()
    {
        toolcommon::MessageBoxRecorder boxes;
        // The install blocks inside click, so the cancel has to come from within: the observer
        // gets the progress dialog as it is created and presses its button once 50 percent is
        // reported.
        toolcommon::ProgressDialog::setCreationObserver([](toolcommon::ProgressDialog *d) {
            QObject::connect(d, &toolcommon::ProgressDialog::progressReported, d, [d](int percent) {
                if (auto *cancel = d->findChild<QPushButton *>(); cancel && percent >= 50)
                    cancel->click();
            });
        });
        LauncherWindow w(m_medium.path(), hooks());
        click(w, 0);
        // The observer is set for the whole program; left in place it would cancel the installs of
        // later tests too.
        toolcommon::ProgressDialog::setCreationObserver(nullptr);
        QCOMPARE(boxes.texts().last(),
                 QStringLiteral("The installation was cancelled. Nothing was installed."));
        QVERIFY(!QFileInfo::exists(m_home.filePath("Apps/KAVEL45")));
        // Hidden entries are listed as well, so a leftover working folder with a dotted name would
        // be noticed.
        QVERIFY(QDir(m_home.filePath("Apps"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
        QVERIFY(w.installedSuite().isEmpty());
    }

    void documentsRAndLinks()
    {
        QTemporaryDir medium;
        installtest::writeMedium(medium.path());
        // Written before the window is made, since the constructor reads Install.ini once.
        writeFile(medium.filePath("Install.ini"),
                  "[Links]\nReaderPage=https://reader.example.org/download\n");
        QFile::remove(medium.filePath("installv45.html"));
        toolcommon::MessageBoxRecorder boxes;
        LauncherWindow w(medium.path(), hooks());

        click(w, 1); // the help is missing
        QCOMPARE(boxes.texts().value(0),
                 "I could not find " +
                     QDir::toNativeSeparators(medium.filePath("installv45.html")) + ".");
        click(w, 2); // the read-me opens
        QCOMPARE(m_opened.value(0), QUrl::fromLocalFile(medium.filePath("ReadMev45.html")));
        // The licence is not a help page, so a failed open goes straight to the message without
        // trying the help viewer.
        m_openResult = false; // no program for PDF files
        click(w, 4);
        QCOMPARE(boxes.texts().value(1),
                 QStringLiteral("You must install the Adobe Acrobat Reader to view this file."));
        click(w, 3);
        QVERIFY(boxes.texts().value(2).contains("r-base"));

        // The reader link asks first; No opens nothing, Yes the page.
        QVERIFY(w.readerLink()->isEnabled());
        m_openResult = true;
        m_opened.clear();
        // The answers are used in order, one for each click on the link.
        boxes.answers = {QMessageBox::No, QMessageBox::Yes};
        w.readerLink()->click();
        QVERIFY(m_opened.isEmpty());
        w.readerLink()->click();
        QCOMPARE(m_opened.value(0), QUrl("https://reader.example.org/download"));
        // Index 3 follows the missing help, the PDF message and the R message; the read-me opened
        // without a box.
        QVERIFY(boxes.texts().value(3).startsWith("The Adobe Reader is required"));

        // No suite tree beside the launcher: named, nothing asked.
        QDir(medium.filePath("KAVEL45")).removeRecursively();
        boxes.shown.clear();
        click(w, 0);
        // Comparing the whole list proves that the missing tree is reported before any question
        // about settings.
        QCOMPARE(boxes.texts(),
                 QStringList{"I could not find " +
                             QDir::toNativeSeparators(medium.filePath("KAVEL45")) + "."});
    }
};

KAVEL_QTEST_MAIN(InstallWindowTest)
#include "install_window_uitest.moc"
