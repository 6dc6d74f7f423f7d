// The main window as a new user meets it: a suite folder that is missing, empty or read-only
// gets one message (and the splash is gone before it); the crop tree loads crops from the
// keyboard; a crop without a data folder names it and leaves nothing of the crop before; a
// generic output file previews and toggles on a click.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/program_start.h"

#include <QAbstractButton>
#include <QDir>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

using shelltest::writeFixture;

// Each private slot is a test that Qt Test calls by itself. A test opens the window either through
// openWith, with options of its own, or through shelltest::openMainForm on the temporary suite. It
// then drives the real widgets and reads the recorded message boxes to see what the user was told.
class NewUserTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    // Qt Test pairs this with unusableSuiteFolder by the _data ending and runs that test once for
    // each row.
    void unusableSuiteFolder_data();
    void unusableSuiteFolder();
    void suiteFolderChosenAfterTheQuestion();
    void readOnlySuiteCanBeBrowsed();
    void keyboardChoosesCrops();
    void cropWithoutDataFolder();
    void genericOutputPreviewsAndToggles();
    void secondStartBringsTheWindowForward();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    // Held by value and handed to the window as a pointer, so it has to outlive m_form. The same
    // object serves all tests, which is why init empties its starts.
    shelltest::RecordingLauncher m_launcher;
    // Stands in for the user at message boxes: a test puts the replies in answers before the box
    // comes up and reads what was displayed from shown or texts().
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;
    QTreeWidget *cropTree() { return m_form->findChild<QTreeWidget *>("cropTree"); }
    QTreeWidget *expList() { return m_form->findChild<QTreeWidget *>("ExpListView"); }
    // Searches the whole tree, not just its top level, for the exact name. The result is null when
    // there is no such node, so callers check it before use.
    QTreeWidgetItem *cropNode(const QString &name)
    {
        const QList<QTreeWidgetItem *> found =
            cropTree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Opens the window with its own options; boxesAtSplash: boxes shown when the splash went.
    void openWith(shell::MainFormOptions options, int *boxesAtSplash = nullptr)
    {
        // The options are a copy, so the caller's own are unchanged; a launcher already set in
        // them is replaced by the recording one.
        options.launcher = &m_launcher;
        if (boxesAtSplash)
            options.beforeFirstDialog = [this, boxesAtSplash] {
                *boxesAtSplash = static_cast<int>(m_boxes->shown.size());
            };
        // The hook has to be in the options before this line, because the window may show its
        // first box while it is being built.
        m_form = std::make_unique<shell::MainWindow>(options);
        m_form->show();
        // A failed QVERIFY returns from openWith alone; the calling test is marked as failed but
        // carries on.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
};

// Runs before every test function and before every data row, so the three rows of
// unusableSuiteFolder each start with a new suite and an empty box list.
void NewUserTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellWindowParts());
    m_launcher.starts.clear();
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
}

void NewUserTest::cleanup()
{
    // The window goes first, while the recorder and the suite it was opened with still exist.
    // After readOnlySuiteCanBeBrowsed the pointer is already null and the reset does nothing.
    m_form.reset();
    m_boxes.reset();
    m_suite.reset();
}

void NewUserTest::unusableSuiteFolder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("choose"); // the answer to the question before the folder picker
    QTest::addColumn<QString>("says");
    QTest::newRow("missing, not chosen") << "missing" << false
                                         << "does not exist.  Check KAVEL "
                                            "parameters!";
    QTest::newRow("missing, picker cancelled") << "missing" << true
                                               << "does not exist.  Check "
                                                  "KAVEL parameters!";
    // An existing folder leads to no question, so choose has no effect in this row and the picker
    // must stay unused.
    QTest::newRow("empty") << "empty" << false << "holds no KAVEL45 suite";
}

void NewUserTest::unusableSuiteFolder()
{
    QFETCH(QString, kind);
    QFETCH(bool, choose);
    QFETCH(QString, says);
    QTemporaryDir program;
    QTemporaryDir place;
    shell::MainFormOptions options;
    options.programFolder = program.path();
    // Both temporary folders start out empty. The missing rows name a child that is never created,
    // while the empty row uses the existing folder itself.
    options.suiteFolder = kind == "empty" ? place.path() : place.filePath("KAVEL45");
    int asked = 0;
    // An empty path is what a cancelled picker returns; the counter shows whether the picker was
    // opened at all.
    options.chooseSuiteFolder = [&] {
        ++asked;
        return QString();
    };
    m_boxes->answers = {choose ? QMessageBox::Yes : QMessageBox::No};
    // No box count can be -1, so the comparison with 0 below also fails if the hook was never
    // called.
    int boxesAtSplash = -1;
    openWith(options, &boxesAtSplash);

    QCOMPARE(boxesAtSplash, 0);
    // A missing folder: first a question that names it, the picker only on Yes.
    QStringList texts = m_boxes->texts();
    if (kind == "missing") {
        QCOMPARE(asked, choose ? 1 : 0);
        QVERIFY(texts.size() >= 1);
        QCOMPARE(m_boxes->shown.front().icon, QMessageBox::Question);
        QVERIFY2(texts.first().contains(place.filePath("KAVEL45")), qPrintable(texts.first()));
        QVERIFY(texts.first().contains("Do you want to select the folder"));
        // With the question taken off, both kinds must leave exactly one text. A missing folder
        // thus gives two boxes in all, the question and then the warning, even when the picker was
        // opened and cancelled.
        texts.removeFirst();
    } else {
        QCOMPARE(asked, 0);
    }
    QCOMPARE(texts.size(), 1);
    const QString text = texts.first();
    QVERIFY2(text.contains(says), qPrintable(text));
    QVERIFY(text.contains("scripts/run-demo"));
    // Empty brackets would mean that the message was built around a blank folder name.
    QVERIFY(!text.contains("()"));
    QVERIFY(!text.contains("SQL", Qt::CaseInsensitive));
    if (kind == "missing") {
        QCOMPARE(m_boxes->shown.back().icon, QMessageBox::Warning);
        QVERIFY2(text.startsWith("The default MIRTA directory (" +
                                 QDir::toNativeSeparators(place.filePath("KAVEL45")) +
                                 ") does not exist.  Check KAVEL parameters!\n\n"),
                 qPrintable(text));
    }
    // The window is there, with nothing to run.
    QVERIFY(m_form->isVisible());
    QVERIFY(!m_form->runEnabled());
}

void NewUserTest::suiteFolderChosenAfterTheQuestion()
{
    // The picker's folder is the suite from then on.
    QTemporaryDir place;
    shell::MainFormOptions options;
    options.programFolder = m_suite->path();
    // The configured folder does not exist, which brings up the question; Yes then leads to the
    // picker, and that returns the real suite.
    options.suiteFolder = place.filePath("KAVEL45");
    options.chooseSuiteFolder = [&] { return m_suite->path(); };
    m_boxes->answers = {QMessageBox::Yes};
    openWith(options);
    // The question is the one box: a usable choice must not be followed by the warning.
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    QCOMPARE(m_form->settings().SuiteFolder, QDir::cleanPath(m_suite->path()));
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    // Two experiments in the list show that the crop was read from the chosen folder, not just
    // that the setting changed.
    QCOMPARE(expList()->topLevelItemCount(), 2);
}

void NewUserTest::readOnlySuiteCanBeBrowsed()
{
    const QFile::Permissions write =
        QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
    // Kept so that the folder gets back exactly the permissions it had. Clearing the write bits
    // leaves reading and listing possible.
    const QFile::Permissions before = QFile(m_suite->path()).permissions();
    QVERIFY(QFile::setPermissions(m_suite->path(), before & ~write));
    int boxesAtSplash = -1;
    openWith(shelltest::suiteOptions(m_suite->path(), &m_launcher), &boxesAtSplash);
    QCOMPARE(boxesAtSplash, 0);
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    QCOMPARE(m_boxes->shown.front().icon, QMessageBox::Information);
    QVERIFY(m_boxes->texts().first().contains("read-only"));
    QVERIFY(!m_boxes->texts().first().contains("SQL", Qt::CaseInsensitive));

    // Browsing works: the crop's experiments and treatments are listed.
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    QCOMPARE(expList()->topLevelItemCount(), 2);
    QCOMPARE(m_boxes->shown.size(), size_t(1));
    // The window is closed and destroyed while the folder is still read-only, so the check for the
    // database file also covers anything done on closing.
    m_form->close();
    m_form.reset();
    QVERIFY(QFile::setPermissions(m_suite->path(), before));
    // Nothing was written into the suite.
    QVERIFY(!QFileInfo::exists(m_suite->file("KAVEL45.db")));
}

void NewUserTest::keyboardChoosesCrops()
{
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
    QTreeWidgetItem *maize = cropNode("Maize");
    QVERIFY(maize);
    // itemAbove and the arrow keys work on visible rows, so every ancestor is opened first; inside
    // a closed branch itemAbove would return null.
    for (QTreeWidgetItem *p = maize->parent(); p; p = p->parent())
        p->setExpanded(true);
    QTreeWidgetItem *above = cropTree()->itemAbove(maize);
    QVERIFY(above);
    // Moving onto the node with the arrow key loads the crop.
    cropTree()->setFocus();
    cropTree()->setCurrentItem(above);
    // Making a node current from code, here the one above Maize, has not loaded a crop: the entry
    // code is still 0.
    QCOMPARE(m_form->currentEntryCode(), 0);
    QTest::keyClick(cropTree(), Qt::Key_Down);
    QCOMPARE(cropTree()->currentItem(), maize);
    QCOMPARE(m_form->currentEntryCode(), int(shell::Rows::Maize));
    QCOMPARE(expList()->topLevelItemCount(), 2);

    // Enter loads the node in hand again after the list was emptied.
    expList()->clear();
    // The current node is still Maize, so the window's note of the last node is reset before Enter
    // is pressed on it again.
    m_form->resetLastSelectorNode();
    QTest::keyClick(cropTree(), Qt::Key_Return);
    QCOMPARE(expList()->topLevelItemCount(), 2);
    QVERIFY(m_boxes->texts().isEmpty());
}

void NewUserTest::cropWithoutDataFolder()
{
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    // A ticked experiment enables running, which gives the later checks something that must be
    // cleared.
    expList()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QVERIFY(m_form->runEnabled());

    // Millet has no data folder: the question names the folder the suite would hold, and
    // declining it leaves nothing of maize on the page.
    m_boxes->answers.push_back(QMessageBox::No);
    QTreeWidgetItem *millet = cropNode("Millet");
    QVERIFY(millet);
    cropTree()->setCurrentItem(millet);
    QTest::keyClick(cropTree(), Qt::Key_Return);
    // Comparing the whole list also proves that selecting the node and pressing Enter ask once
    // between them, not twice.
    QCOMPARE(m_boxes->texts(), QStringList{"The directory " + m_suite->path() +
                                           "/Millet was not found. Browse for it?"});
    QCOMPARE(expList()->topLevelItemCount(), 0);
    QCOMPARE(m_form->findChild<QListWidget *>("TreatmentList")->count(), 0);
    QVERIFY(!m_form->runEnabled());
}

void NewUserTest::genericOutputPreviewsAndToggles()
{
    // Written before the crop is selected, so that the file is there when the crop's lists are
    // filled. Its CR LF line ends come back as plain line feeds in the preview.
    writeFixture(m_suite->path() + "/Maize/Summary.OUT", "*SUMMARY : DEMO2601MZ\r\nline 2\r\n");
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    auto *generic = m_form->findChild<QListWidget *>("genericOutputList");
    QCOMPARE(generic->count(), 1);
    generic->window()->activateWindow();
    // Both tab pages are brought to the front before the row's rectangle is taken, because the
    // click needs a list that is laid out and visible.
    m_form->findChild<QTabWidget *>("experimentPages")->setCurrentIndex(2);
    m_form->findChild<QTabWidget *>("OutputPages")->setCurrentIndex(0);
    const QRect rect = generic->visualItemRect(generic->item(0));
    QTest::mouseClick(generic->viewport(), Qt::LeftButton, {}, QPoint(60, rect.center().y()));
    QCOMPARE(generic->item(0)->checkState(), Qt::Checked);
    QCOMPARE(m_form->currentFile(), m_suite->path() + "/Maize/Summary.OUT");
    QCOMPARE(m_form->findChild<QPlainTextEdit *>("previewText")->toPlainText(),
             QString("*SUMMARY : DEMO2601MZ\nline 2\n"));
    // The same point is clicked again: the first click ticked the row, and this one must clear it.
    QTest::mouseClick(generic->viewport(), Qt::LeftButton, {}, QPoint(60, rect.center().y()));
    QCOMPARE(generic->item(0)->checkState(), Qt::Unchecked);
    // The Outputs page has its "All Output Files" button.
    QVERIFY(m_form->findChild<QAbstractButton *>("allOutputFilesButton"));
}

void NewUserTest::secondStartBringsTheWindowForward()
{
    // The process id keeps test runs going on at the same time from answering each other.
    const QString name = "kavel-test-door-" + QString::number(QCoreApplication::applicationPid());
    QVERIFY(!toolcommon::ProgramInstance(name).handOver(QString(), 200)); // nobody running yet
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
    toolcommon::ProgramInstance running(name);
    QVERIFY(running.claim());
    // Minimised first, so that coming forward is a change the test can see.
    m_form->showMinimized();
    running.answerLaterStarts(*m_form);
    toolcommon::ProgramInstance second(name);
    // The name is already claimed by running, so the second instance fails to claim it and hands
    // over instead.
    QVERIFY(!second.claim());
    QVERIFY(second.handOver(QString()));
    // The request is handled through the event loop of this same process, so the check is repeated
    // while events run instead of being made once.
    QTRY_VERIFY(!(m_form->windowState() & Qt::WindowMinimized));
    QVERIFY(m_form->isVisible());
}

KAVEL_QTEST_MAIN(NewUserTest)
#include "new_user_uitest.moc"
