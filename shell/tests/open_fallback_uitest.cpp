// Opening files and addresses without an editor or a desktop opener: the suite's own viewer
// shows text files (View File, the Analysis page's Warning and Error, View log file), a web
// link shows its address, and a configured editor or the desktop's opener still wins.
#include "platform/testsupport/qtest_main.h"
#include "platform/testsupport/temp_suite.h"
#include "shell/tests/suite_parts.h"
#include "shell/tests/ui_test_helpers.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/pdf_viewer.h"
#include "shell/ui/settings_dialog.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/text_viewer.h"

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
    void openersThatReportFailureFallThrough();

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
    m_suite = std::make_unique<testsupport::TempSuite>(suiteparts::shellWindowParts());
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
    m_form->loadExperimentData(0);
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

namespace
{

// A one-page PDF written by hand, its cross-reference table counted as it is written.
QByteArray onePagePdf()
{
    QByteArray pdf = "%PDF-1.4\n";
    const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>",
                                    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

void OpenFallbackTest::openersThatReportFailureFallThrough()
{
    // The desktop's opener installed without a handler for anything: it starts, then ends with
    // exit code 4. The real launcher is used, with this opener first on the search path.
    const QString bin = m_suite->path() + "/bin";
    writeFixture(bin + "/xdg-open",
                 "#!/bin/sh\necho 'x-terminal-emulator: not found' >&2\nexit 4\n", true);
    writeFixture(bin + "/failing-editor", "#!/bin/sh\nexit 3\n", true);
    writeFixture(bin + "/working-editor", "#!/bin/sh\nexit 0\n", true);
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ':' + searchPath);
    shell::Launcher launcher;
    shell::ShellContext context = m_form->context();
    context.launcher = &launcher;
    const QString file = m_suite->path() + "/Maize/DEMO2601.MZX";
    QVERIFY(!launcher.openDocument(file));
    QVERIFY(!launcher.openLink(QUrl("https://data.example.org/")));

    // The default editor is the desktop's opener; an editor of its own fails the same way.
    for (const QString &editor : {QString("xdg-open"), bin + "/failing-editor"}) {
        m_form->settings().EditorPrograms[shell::EditorText] = editor;
        shell::openInTextEditor(m_form.get(), context, file);
        QCOMPARE(viewedFiles(), QStringList{file});
        closeViewers();
    }
    // An editor that reports success is the end of the chain.
    m_form->settings().EditorPrograms[shell::EditorText] = bin + "/working-editor";
    shell::openInTextEditor(m_form.get(), context, file);
    QVERIFY(viewedFiles().isEmpty());

    // A PDF that no program opened is shown by the suite itself, without a word.
    const QString manual = m_suite->path() + "/Manual.pdf";
    writeFixture(manual, onePagePdf());
    m_form->settings().EditorPrograms[shell::EditorText].clear();
    shell::openDocumentFile(m_form.get(), context, manual);
    QList<shell::PdfViewer *> pdfs = m_form->findChildren<shell::PdfViewer *>();
    QCOMPARE(pdfs.size(), 1);
    QVERIFY(pdfs.first()->isVisible());
    QCOMPARE(pdfs.first()->path(), manual);
    QCOMPARE(pdfs.first()->pageCount(), 1);
    pdfs.first()->close();
    QVERIFY(m_boxes->texts().isEmpty());
    qputenv("PATH", searchPath);
}

KAVEL_QTEST_MAIN(OpenFallbackTest)
#include "open_fallback_uitest.moc"
