// Opening files and addresses without an editor or a desktop opener: the suite's own viewer
// shows text files (View File, the Analysis page's Warning and Error, View log file), a web
// link shows its address, and a configured editor or the desktop's opener still wins.
#include "qtest_main.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/settings_dialog.h"
#include "temp_suite.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/text_viewer.h"
#include "ui_test_helpers.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using shelltest::writeFixture;

class OpenFallbackTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void textFilesOpenInTheSuiteViewer();
    void linkShowsItsAddress();
    void editorAndDesktopOpenerWin();
    void fileWithoutAnyProgramIsNamed();

private:
    std::unique_ptr<testsupport::TempSuite> m_suite;
    shelltest::RecordingLauncher m_launcher;
    std::unique_ptr<toolcommon::MessageBoxRecorder> m_boxes;
    std::unique_ptr<shell::MainWindow> m_form;

    // The viewers open now, by the file they show.
    QStringList viewedFiles() const
    {
        QStringList files;
        for (auto *viewer : m_form->findChildren<toolcommon::TextViewer *>())
            if (viewer->isVisible())
                files << viewer->path();
        return files;
    }
    void closeViewers()
    {
        for (auto *viewer : m_form->findChildren<toolcommon::TextViewer *>())
            viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void OpenFallbackTest::init()
{
    m_suite = std::make_unique<testsupport::TempSuite>();
    m_launcher.starts.clear();
    m_launcher.opened.clear();
    m_launcher.links.clear();
    m_launcher.opens = false; // no desktop opener
    m_launcher.linksOpen = false;
    m_boxes = std::make_unique<toolcommon::MessageBoxRecorder>();
    shelltest::openMainForm(m_form, m_suite->path(), &m_launcher);
    m_form->settings().EditorPrograms[shell::EditorText].clear(); // no editor set
}

void OpenFallbackTest::cleanup()
{
    m_form.reset();
    m_boxes.reset();
    m_suite.reset();
}

void OpenFallbackTest::textFilesOpenInTheSuiteViewer()
{
    const QString maize = m_suite->path() + "/Maize";
    // View File on the experiment list.
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    auto *list = m_form->findChild<QTreeWidget *>("ExpListView");
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QCOMPARE(m_form->currentFile(), maize + "/DEMO2601.MZX");
    list->findChild<QAction *>("viewFileAction")->trigger();
    QCOMPARE(viewedFiles(), QStringList{maize + "/DEMO2601.MZX"});
    auto *viewer = m_form->findChild<toolcommon::TextViewer *>();
    // CR LF is a line end, never a visible mark.
    QVERIFY(!viewer->text().contains('\r'));
    QVERIFY(viewer->text().startsWith("*EXP.DETAILS"));
    QVERIFY(viewer->findNext("TREATMENTS"));
    QVERIFY(!viewer->findNext("no such text anywhere"));
    closeViewers();

    // The Analysis page's Error and Warning buttons.
    writeFixture(maize + "/Error.out", "Error in line 3\r\nsecond line\r\n");
    writeFixture(maize + "/Warning.out", "A warning\n");
    shell::ModelRunDialog *dialog = m_form->simulationDialog();
    m_form->LoadExpDataClick(0);
    dialog->showAnalysisPage();
    dialog->listAnalysisFiles();
    dialog->findChild<QPushButton *>("Error")->click();
    QCOMPARE(viewedFiles(), QStringList{maize + "/Error.out"});
    QCOMPARE(m_form->findChild<toolcommon::TextViewer *>()->text(),
             QString("Error in line 3\nsecond line\n"));
    closeViewers();
    dialog->findChild<QPushButton *>("Warning")->click();
    QCOMPARE(viewedFiles(), QStringList{maize + "/Warning.out"});
    closeViewers();
    dialog->hide();

    // View log file in the settings dialog.
    shell::SettingsDialog *settings = m_form->settingsDialog();
    settings->ViewLogButton->click();
    QCOMPARE(viewedFiles().size(), 1);
    QVERIFY(viewedFiles().first().endsWith("KAVEL45.LOG"));
    QVERIFY(m_boxes->texts().isEmpty());
    QVERIFY(m_launcher.starts.isEmpty());
}

void OpenFallbackTest::linkShowsItsAddress()
{
    m_form->settings().DataURL = "https://data.example.org/kavel?x=1";
    m_form->findChild<QAction *>("webDataAction")->trigger();
    QCOMPARE(m_launcher.links.size(), 1);
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY2(m_boxes->texts().first().contains("https://data.example.org/kavel?x=1"),
             qPrintable(m_boxes->texts().first()));
}

void OpenFallbackTest::editorAndDesktopOpenerWin()
{
    QVERIFY(m_form->selectTreeRow(shell::Rows::Maize));
    auto *list = m_form->findChild<QTreeWidget *>("ExpListView");
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QAction *view = list->findChild<QAction *>("viewFileAction");

    // The desktop's opener comes before the viewer.
    m_launcher.opens = true;
    view->trigger();
    QCOMPARE(m_launcher.opened, QStringList{m_form->currentFile()});
    QVERIFY(viewedFiles().isEmpty());

    // A text editor set in Configure comes before both.
    const QString editor = m_suite->path() + "/Tools/editor";
    writeFixture(editor, "#!/bin/sh\n", true);
    m_form->settings().EditorPrograms[shell::EditorText] = editor;
    view->trigger();
    QCOMPARE(m_launcher.starts.size(), 1);
    QCOMPARE(m_launcher.starts[0].program, editor);
    QCOMPARE(m_launcher.starts[0].arguments, QStringList{m_form->currentFile()});
    QCOMPARE(m_launcher.opened.size(), 1);
    QVERIFY(viewedFiles().isEmpty());
    QVERIFY(m_boxes->texts().isEmpty());
}

void OpenFallbackTest::fileWithoutAnyProgramIsNamed()
{
    // A binary file has no viewer either: the message names it and where to set an editor.
    const QString binary = m_suite->path() + "/Maize/PICTURE.BIN";
    writeFixture(binary, QByteArray("\x00\x01\x02binary", 9));
    shell::openInTextEditor(m_form.get(), m_form->context(), binary);
    QVERIFY(viewedFiles().isEmpty());
    QCOMPARE(m_boxes->texts().size(), 1);
    QVERIFY(m_boxes->texts().first().contains(binary));
    QVERIFY(m_boxes->texts().first().contains("Configure"));
    QVERIFY(m_boxes->texts().first().contains("Tools"));
    // A file that is not there is named too.
    m_boxes->shown.clear();
    shell::openInTextEditor(m_form.get(), m_form->context(), binary + ".gone");
    QCOMPARE(m_boxes->texts(), QStringList{"The file " + binary + ".gone was not found."});
}

KAVEL_QTEST_MAIN(OpenFallbackTest)
#include "open_fallback_uitest.moc"
