// The shell's smaller windows on the demo suite: the document browser, the file-version window,
// the output file browser, the acknowledgements window and the background browser, each driven
// from its menu command.
#include "platform/db/database.h"
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/acknowledgements_window.h"
#include "shell/ui/applications_page.h"
#include "shell/ui/background_browser.h"
#include "shell/ui/data_panel.h"
#include "shell/ui/document_browser.h"
#include "shell/ui/explorer_view.h"
#include "shell/ui/file_version_window.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/output_browser.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QPdfDocument>
#include <QPdfView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrlQuery>

using shelltest::writeFixture;

class SmallWindowsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void everyCommandHasItsWindow();
    void documentBrowserShowsTheDocumentation();
    void documentIconsLookedUpOncePerExtension();
    void fileVersionOfTheStandIn();
    void fileVersionOfAFileWithoutBlock();
    void outputBrowserViewsAndPlots();
    void acknowledgementsShowTheConsortium();
    void backgroundSitesEditedAndKept();
    void backgroundWithOnlySites();
    void backgroundFileMissing();
    void explorerViewSwapsAndPreviews();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    shelltest::RecordingLauncher m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;
    // What the command window did while it was "shown".
    std::function<void(QDialog &)> m_onShow;

    QAction *action(const char *name) const
    {
        return m_form->findChild<QAction *>(QString::fromLatin1(name));
    }
    QString suite() const { return m_suite->path(); }
    void makeBackgroundDatabase(const QString &file, const QStringList &statements);
};

void SmallWindowsTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellWindowParts()
                                                       << QStringLiteral("Documentation")
                                                       << QStringLiteral("MIRTA.html"));
    m_launcher = {};
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    shelltest::openMainForm(m_form, suite(), &m_launcher);
    m_onShow = {};
    m_form->showCommandWindow = [this](QDialog &window) {
        if (m_onShow)
            m_onShow(window);
    };
}

void SmallWindowsTest::cleanup()
{
    m_form.reset();
    m_boxes.reset();
    m_suite.reset();
}

void SmallWindowsTest::makeBackgroundDatabase(const QString &file, const QStringList &statements)
{
    platform::db::Connection connection;
    QVERIFY(connection.open(file, platform::db::Connection::Mode::CreateIfMissing).ok);
    for (const QString &sql : statements)
        QVERIFY2(platform::db::exec(connection.database(), sql).ok, qPrintable(sql));
}

namespace
{

// The demo's background.sql as statements (run-demo feeds the file to sqlite3).
QStringList demoBackgroundStatements()
{
    QFile file(QStringLiteral(KAVEL_SOURCE_DIR "/demo/Database/background.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    QStringList statements;
    for (const QString &part : lines.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!part.trimmed().isEmpty())
            statements << part.trimmed();
    return statements;
}

QTreeWidgetItem *findItem(QTreeWidgetItem *from, const QString &text)
{
    if (from->text(0) == text)
        return from;
    for (int i = 0; i < from->childCount(); ++i)
        if (QTreeWidgetItem *found = findItem(from->child(i), text))
            return found;
    return nullptr;
}

} // namespace

void SmallWindowsTest::everyCommandHasItsWindow()
{
    // Every window a command opens has its owner now: no item waits for one.
    for (int c = 0; c <= static_cast<int>(shell::ShellCommand::SelectorReset); ++c)
        QVERIFY2(m_form->mainMenu()->hasHandler(static_cast<shell::ShellCommand>(c)),
                 qPrintable(QString::number(c)));
    for (const char *name : {"backgroundAction0", "backgroundAction2", "documentationAction0",
                             "documentationAction5", "browseOutputsButton", "codesAction"})
        QVERIFY2(action(name)->isEnabled(), name);
}

void SmallWindowsTest::documentBrowserShowsTheDocumentation()
{
    shell::DocumentBrowser *browser = nullptr;
    QStringList topLevel;
    m_onShow = [&](QDialog &window) {
        browser = qobject_cast<shell::DocumentBrowser *>(&window);
        QVERIFY(browser);
        QTreeWidget *tree = browser->tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem *top = tree->topLevelItem(0);
        QCOMPARE(top->text(0), suite() + "/Documentation/Model References");
        QVERIFY(top->isExpanded());

        // A document three folders down opens from its full path.
        QTreeWidgetItem *deep = findItem(top, "Phenology notes.pdf");
        QVERIFY(deep);
        tree->setCurrentItem(deep);
        browser->openSelected();
        QCOMPARE(m_launcher.opened.last(),
                 suite() + "/Documentation/Model References/Crop model/Phenology/"
                           "Phenology notes.pdf");
        // Its click previews it; the same click again does not load it again.
        browser->previewSelected();
        QCOMPARE(browser->previewLoads(), 1);
        QCOMPARE(browser->preview()->document()->status(), QPdfDocument::Status::Ready);
        browser->previewSelected();
        QCOMPARE(browser->previewLoads(), 1);
        // The top node neither opens nor previews.
        const int opened = m_launcher.opened.size();
        tree->setCurrentItem(top);
        browser->openSelected();
        browser->previewSelected();
        QCOMPARE(m_launcher.opened.size(), opened);
        QCOMPARE(browser->lastPreviewed(), deep->data(0, Qt::UserRole).toString());
    };
    action("documentationAction4")->trigger(); // Model References
    QVERIFY(browser);

    // The whole documentation: the dot-file is not listed; a text file between two PDFs
    // leaves the first PDF in the preview.
    m_onShow = [&](QDialog &window) {
        browser = qobject_cast<shell::DocumentBrowser *>(&window);
        QTreeWidgetItem *top = browser->tree()->topLevelItem(0);
        QStringList names;
        for (int i = 0; i < top->childCount(); ++i)
            names << top->child(i)->text(0);
        QCOMPARE(names, QStringList({"Data Files.pdf", "README", "User Guide.pdf"}));
        QCOMPARE(browser->previewLoads(), 0);
        browser->tree()->setCurrentItem(top->child(2));
        browser->previewSelected();
        browser->tree()->setCurrentItem(top->child(1));
        browser->previewSelected();
        QCOMPARE(browser->previewedDocument(), suite() + "/Documentation/KAVELv45/User Guide.pdf");
        QCOMPARE(browser->preview()->document()->pageCount(), 3);
        browser->tree()->setCurrentItem(top->child(0));
        browser->previewSelected();
        QCOMPARE(browser->previewedDocument(), suite() + "/Documentation/KAVELv45/Data Files.pdf");
        QCOMPARE(browser->previewLoads(), 2);
    };
    action("documentationAction0")->trigger();
    QVERIFY(m_boxes->texts().isEmpty());
}

void SmallWindowsTest::documentIconsLookedUpOncePerExtension()
{
    const QString root = suite() + "/icons";
    for (const char *name : {"a.pdf", "b.PDF", "c.txt", "sub/d.pdf", "noextension", "run.exe"})
        writeFixture(root + "/" + name);
    shell::DocumentIcons icons;
    QStringList asked;
    icons.lookup = [&](const QFileInfo &file) {
        asked << file.suffix();
        return QIcon();
    };
    shell::DocumentBrowser browser(nullptr, icons);
    browser.SetThePath(root);
    browser.rebuild();
    QCOMPARE(asked.size(), 2); // one for pdf (any case), one for txt
    QTreeWidgetItem *top = browser.tree()->topLevelItem(0);
    const auto iconOf = [&](const QString &name) {
        return findItem(top, name)->icon(0).cacheKey();
    };
    QCOMPARE(iconOf("noextension"), icons.standard(shell::DocumentIcons::File).cacheKey());
    QCOMPARE(iconOf("run.exe"), icons.standard(shell::DocumentIcons::Program).cacheKey());
    browser.rebuild();
    QCOMPARE(asked.size(), 2); // kept for the run
}

void SmallWindowsTest::fileVersionOfTheStandIn()
{
    const QString standIn = QDir(QCoreApplication::applicationDirPath())
                                .filePath(QStringLiteral("../crop_model_stand_in/Rovanta045"));
    QVERIFY2(QFileInfo(standIn).isFile(), qPrintable(standIn));
    toolcommon::DesktopRecorder desktop;
    shell::FileVersionWindow window(desktop);
    bool shown = false;
    window.showWindow = [&](shell::FileVersionWindow &w) {
        shown = true;
        const auto value = [](QTreeWidget *list, int row) {
            return list->topLevelItem(row)->text(1);
        };
        QCOMPARE(value(w.fixedList(), 0), QString("4.5.0.2"));
        QCOMPARE(value(w.fixedList(), 1), QString("4.5.0.0"));
        QCOMPARE(value(w.fixedList(), 3), QString(""));
        QCOMPARE(value(w.fixedList(), 4), QString("Unknown"));
        QCOMPARE(value(w.fixedList(), 5), QString("Application"));
        QCOMPARE(value(w.fixedList(), 6), QString("None"));
        QCOMPARE(w.translationBox()->currentText(), QString("English (United States) - Unicode"));
        QCOMPARE(value(w.stringList(), 1), QString("MIRTA"));
        QCOMPARE(value(w.stringList(), 7), QString("Rovanta045"));
        QVERIFY(value(w.fileList(), 0).endsWith(" bytes"));
        QVERIFY(w.windowTitle().endsWith(" - Rovanta045"));
    };
    const toolcommon::FileVersionSummary summary = window.Setup(standIn, true);
    QVERIFY(shown);
    QVERIFY(!summary.description.isEmpty());
    QCOMPARE(summary.version, QString("4.5.0.2"));
    QVERIFY(m_boxes->texts().isEmpty());

    // The settings dialog's program list gets the same texts without a window.
    const shell::ExeInfo row = shell::GetEXEInfo(standIn);
    QCOMPARE(row.description, summary.description);
    QCOMPARE(row.version, QString("4.5.0.2"));
}

void SmallWindowsTest::fileVersionOfAFileWithoutBlock()
{
    const QString plain = suite() + "/Tools/mine.sh";
    writeFixture(plain, "#!/bin/sh\n", true);
    // Not interactive: no message, and the program list says so in its own words.
    toolcommon::DesktopRecorder desktop;
    shell::FileVersionWindow window(desktop);
    window.showWindow = [](shell::FileVersionWindow &) { QFAIL("not to be shown"); };
    const toolcommon::FileVersionSummary quiet = window.Setup(plain, false);
    QVERIFY(quiet.description.isEmpty() && quiet.version.isEmpty());
    QCOMPARE(quiet.size, QString("10 bytes"));
    QVERIFY(m_boxes->texts().isEmpty());
    const shell::ExeInfo row = shell::GetEXEInfo(plain);
    QCOMPARE(row.description, QString("mine.sh"));
    QCOMPARE(row.version, QString("No Version Information"));

    // From the menu (interactive): the message names the file; a dropped file goes into the box.
    m_onShow = [&](QDialog &dialog) {
        auto *w = qobject_cast<shell::FileVersionWindow *>(&dialog);
        QVERIFY(w);
        QCOMPARE(w->fileNameBox()->text(), plain);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(suite() + "/KAVELPRO.v45"),
                      QUrl::fromLocalFile(suite() + "/MIRTA.html")});
        QVERIFY(w->takeDroppedFiles(mime));
        QCOMPARE(w->fileNameBox()->text(), suite() + "/KAVELPRO.v45");
    };
    m_boxes->shown.clear();
    // The applications page hands the file to the same window.
    std::unique_ptr<shell::ApplicationsPage> page(
        m_form->mainMenu()->createApplicationsPage(nullptr));
    page->showFileVersion(plain);
    QCOMPARE(m_boxes->texts(),
             QStringList({"No version resource information available for " + plain}));
}

void SmallWindowsTest::outputBrowserViewsAndPlots()
{
    const QString folder = suite() + "/Maize";
    writeFixture(folder + "/PlantGro.OUT", "*GROWTH\r\n");
    writeFixture(folder + "/Summary.OUT", "*SUMMARY\r\n");
    writeFixture(folder + "/WARNING.OUT", "*WARNINGS\r\n");
    m_form->settings().DataPath = folder;
    m_form->settings().EditorPrograms[shell::EditorText] = "/usr/bin/true";
    m_form->settings().AnalysisPrograms[shell::AnalysisGraphics] = "/usr/bin/true";
    bool shown = false;
    m_onShow = [&](QDialog &dialog) {
        auto *browser = qobject_cast<shell::OutputBrowser *>(&dialog);
        QVERIFY(browser);
        shown = true;
        QCOMPARE(browser->windowTitle(), "Browse for Files - " + folder);
        QCOMPARE(browser->filterBox()->currentIndex(), 0);
        // The folder tree starts at the suite folder, with the data folder open in it.
        QCOMPARE(browser->treeRoot(), QDir::cleanPath(suite()));
        auto *tree = browser->folderList();
        auto *model = qobject_cast<QFileSystemModel *>(tree->model());
        QCOMPARE(model->filePath(tree->rootIndex()), QDir::cleanPath(suite()));
        QCOMPARE(model->filePath(tree->currentIndex()), QDir::cleanPath(folder));
        QCOMPARE(tree->currentIndex().parent(), tree->rootIndex());
        QListWidget *files = browser->fileList();
        QStringList names;
        for (int i = 0; i < files->count(); ++i)
            names << files->item(i)->text();
        // Only output files (*.o??) of the data folder.
        QVERIFY(names.contains("PlantGro.OUT"));
        QVERIFY(!names.contains("DEMO2601.MZX"));
        for (int i = 0; i < files->count(); ++i)
            files->item(i)->setSelected(names[i] == "PlantGro.OUT" || names[i] == "WARNING.OUT");

        browser->findChild<QPushButton *>("viewButton")->click();
        QCOMPARE(m_launcher.starts.size(), 2);
        QCOMPARE(m_launcher.starts[0].arguments, QStringList{folder + "/PlantGro.OUT"});

        // The warning file is not plotted and no longer shown selected.
        browser->findChild<QPushButton *>("plotButton")->click();
        QCOMPARE(m_launcher.starts.size(), 3);
        QCOMPARE(m_launcher.starts[2].arguments.join(' '),
                 suite() + "," + folder + ",PlantGro.OUT");
        QCOMPARE(browser->selectedNames(), QStringList{"PlantGro.OUT"});

        browser->filterBox()->setCurrentIndex(1);
        QVERIFY(files->count() > names.size());

        // A folder outside the suite shows the tree of its drive.
        browser->setFolder(QDir::rootPath());
        QCOMPARE(browser->treeRoot(), QDir::rootPath());
        QCOMPARE(model->filePath(tree->rootIndex()), QDir::rootPath());
    };
    m_form->findChild<QAction *>("browseOutputsButton")->trigger();
    QVERIFY(shown);
}

void SmallWindowsTest::acknowledgementsShowTheConsortium()
{
    m_form->settings().ProgramFolder = suite();
    m_form->settings().EMailContact = "desk@example.org?cc=x@y.org";
    bool shown = false;
    m_onShow = [&](QDialog &dialog) {
        auto *window = qobject_cast<shell::AcknowledgementsWindow *>(&dialog);
        QVERIFY(window);
        shown = true;
        // The contact link opens one address: the setting's text adds no recipient.
        auto *contact = window->findChild<QLabel *>("contactLink");
        QVERIFY(contact);
        const QString href = contact->text().section('"', 1, 1);
        QVERIFY2(href.startsWith("mailto:desk@example.org"), qPrintable(href));
        emit contact->linkActivated(href);
        QCOMPARE(m_launcher.links.last().scheme(), QString("mailto"));
        QVERIFY(!QUrlQuery(m_launcher.links.last()).hasQueryItem("cc"));
        QCOMPARE(window->windowTitle(), QString("MIRTA and Acknowledgements"));
        QCOMPARE(window->pages()->currentIndex(), 0);
        QVERIFY(window->aboutText()->toPlainText().contains("MIRTA consortium"));
        window->findChild<QToolButton *>("partner1")->click();
        QCOMPARE(m_launcher.links.last(), QUrl(shell::partnerOrganisations()[0].address));
    };
    m_form->mainMenu()->showAcknowledgements();
    QVERIFY(shown);

    QVERIFY(QFile::remove(suite() + "/MIRTA.html"));
    m_onShow = [&](QDialog &dialog) {
        auto *window = qobject_cast<shell::AcknowledgementsWindow *>(&dialog);
        QCOMPARE(window->aboutText()->toPlainText(), QString("The file MIRTA.html is missing"));
    };
    m_form->mainMenu()->showAcknowledgements();
}

void SmallWindowsTest::backgroundSitesEditedAndKept()
{
    const QString file = suite() + "/Database/background.db";
    makeBackgroundDatabase(file, demoBackgroundStatements());
    // The Sites item opens the browser on its page; an edited site name is kept on closing.
    m_onShow = [&](QDialog &dialog) {
        auto *browser = qobject_cast<shell::BackgroundBrowser *>(&dialog);
        QVERIFY(browser);
        QCOMPARE(browser->pages()->currentIndex(), 2);
        QLineEdit *name = browser->box(2, "SITE");
        QCOMPARE(name->text(), QString("Northfield demo field"));
        QCOMPARE(browser->box(2, "LAT")->text(), QString("40.5"));
        browser->navigate(2, 2); // next record
        QCOMPARE(name->text(), QString("Valmora teaching farm"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Valmora upper field");
        browser->accept();
    };
    action("backgroundAction2")->trigger();
    QCOMPARE(m_form->settings().DataPath, suite() + "/Database");

    m_onShow = [&](QDialog &dialog) {
        auto *browser = qobject_cast<shell::BackgroundBrowser *>(&dialog);
        QCOMPARE(browser->pages()->currentIndex(), 0);
        QCOMPARE(browser->box(0, "FAMILYNAME")->text(), QString("Aster"));
        QCOMPARE(browser->model(2)->rowCount(), 2);
        QCOMPARE(browser->model(2)->data(browser->model(2)->index(1, 2)).toString(),
                 QString("Valmora upper field"));
        // The record list moves the boxes.
        browser->recordList(2)->setCurrentIndex(
            browser->model(2)->index(0, browser->recordList(2)->modelColumn()));
        QCOMPARE(browser->box(2, "SITE")->text(), QString("Northfield demo field"));
        browser->accept();
    };
    action("backgroundAction0")->trigger();
    QVERIFY(m_boxes->texts().isEmpty());
}

void SmallWindowsTest::backgroundWithOnlySites()
{
    const QString file = suite() + "/Database/background.db";
    makeBackgroundDatabase(file, {"CREATE TABLE site (SI TEXT, SITE TEXT)",
                                  "INSERT INTO site VALUES ('ABCD', 'Only site')"});
    m_onShow = [&](QDialog &dialog) {
        auto *browser = qobject_cast<shell::BackgroundBrowser *>(&dialog);
        QVERIFY(!browser->model(0) && !browser->model(1));
        QVERIFY(!browser->box(0, "FAMILYNAME")->isEnabled());
        QVERIFY(browser->box(2, "SITE")->isEnabled());
        QCOMPARE(browser->box(2, "SITE")->text(), QString("Only site"));
        // A column the table lacks: its box stays disabled.
        QVERIFY(!browser->box(2, "ELEV")->isEnabled());
        // Without the utility: the reconnect message, and the tables are open again.
        browser->findChild<QPushButton *>("editDatabasesButton")->click();
        QCOMPARE(m_boxes->texts().size(), 1);
        QVERIFY2(m_boxes->texts().first().startsWith("No database program was opened: the "
                                                     "database utility "),
                 qPrintable(m_boxes->texts().first()));
        QCOMPARE(browser->box(2, "SITE")->text(), QString("Only site"));
        browser->accept();
    };
    action("backgroundAction1")->trigger();
}

void SmallWindowsTest::backgroundFileMissing()
{
    // Asked; No leaves empty pages and creates nothing.
    m_boxes->answers.push_back(QMessageBox::No);
    m_onShow = [&](QDialog &dialog) {
        auto *browser = qobject_cast<shell::BackgroundBrowser *>(&dialog);
        QVERIFY(!browser->model(2));
        browser->accept();
    };
    action("backgroundAction2")->trigger();
    QCOMPARE(m_boxes->texts(),
             QStringList{"The file " + suite() +
                         "/Database/background.db was not found. Browse for it?"});
    QVERIFY(!QFile::exists(suite() + "/Database/background.db"));

    // Yes, and a folder that holds the file.
    const QString elsewhere = suite() + "/Elsewhere";
    QDir().mkpath(elsewhere);
    makeBackgroundDatabase(elsewhere + "/background.db",
                           {"CREATE TABLE site (SITE TEXT)", "INSERT INTO site VALUES ('There')"});
    m_boxes->shown.clear();
    m_boxes->answers.push_back(QMessageBox::Yes);
    m_onShow = [&](QDialog &dialog) {
        auto *browser = qobject_cast<shell::BackgroundBrowser *>(&dialog);
        QCOMPARE(browser->box(2, "SITE")->text(), QString("There"));
        browser->accept();
    };
    m_form->chooseDataFolder = [&](const QString &) { return elsewhere; };
    action("backgroundAction2")->trigger();
}

void SmallWindowsTest::explorerViewSwapsAndPreviews()
{
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    m_form->findChild<QCheckBox *>("PreviewCheck")->setChecked(true);
    auto *box = m_form->findChild<QGroupBox *>("dataBox");
    QCOMPARE(box->title(), QString("Data - Table View"));
    auto *swap = m_form->findChild<QCheckBox *>("swapViewCheck");
    QCOMPARE(swap->toolTip(), QString("Swap View Syles"));
    swap->click();
    QCOMPARE(box->title(), QString("Data - Explorer View"));
    shell::ExplorerView *explorer = m_form->explorerView();
    QVERIFY(explorer->isVisible());
    QCOMPARE(explorer->folder(), suite() + "/Maize");

    // A click on a file: it becomes the current file, the preview shows it, Run is off.
    explorer->clickFile("DEMO2601.MZX");
    const QString file = suite() + "/Maize/DEMO2601.MZX";
    QCOMPARE(m_form->currentFile(), file);
    QCOMPARE(m_form->findChild<QPlainTextEdit *>("previewText")->toPlainText(),
             QString::fromLatin1(shelltest::readFile(file)).remove('\r'));
    QVERIFY(!m_form->runEnabled());

    swap->click();
    QCOMPARE(box->title(), QString("Data - Table View"));
    QVERIFY(m_form->dataPanel()->isVisible());
}

KAVEL_QTEST_MAIN(SmallWindowsTest)
#include "small_windows_uitest.moc"
