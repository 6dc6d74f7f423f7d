// The windows that menu commands open: the codes viewer, a crop's experiment files, the
// document and output file browsers, the file-version window, the acknowledgements window and
// the background browser.
#include "shell/ui/main_window.h"

#include "shell/ui/acknowledgements_window.h"
#include "shell/ui/background_browser.h"
#include "shell/ui/codes_viewer.h"
#include "shell/ui/document_browser.h"
#include "shell/ui/experiment_files_dialog.h"
#include "shell/ui/file_version_window.h"
#include "shell/ui/main_menu.h"
#include "shell/ui/output_browser.h"

#include <QDir>
#include <QFileInfo>

namespace shell
{

// The callers keep their windows on the stack, so a showCommandWindow hook must be done with the
// window when it returns, just as exec is.
void MainWindow::runCommandWindow(QDialog &window)
{
    if (showCommandWindow)
        showCommandWindow(window);
    else
        window.exec();
}

// The window shows itself through runCommandWindow, so a showCommandWindow hook reaches it as
// well. The summary that Setup returns is passed on to the caller.
toolcommon::FileVersionSummary MainWindow::showFileVersion(const QString &file, bool interactive)
{
    FileVersionWindow window(*m_context.launcher, this);
    window.showWindow = [this](FileVersionWindow &shown) { runCommandWindow(shown); };
    return window.Setup(file, interactive);
}

// Each handler builds its window when the command comes and drops it when the window closes, so no
// window state lasts between two uses. The number and the text a handler gets depend on the
// command: a crop row or a page, a folder or a file.
void MainWindow::connectCommandWindows()
{
    m_menu->setHandler(ShellCommand::Codes, [this](int, const QString &) {
        CodesViewer viewer(m_context, this);
        runCommandWindow(viewer);
    });
    m_menu->setHandler(ShellCommand::ExperimentEntry, [this](int row, const QString &) {
        // Must come before the row is used as an index into RowDataPath.
        if (row < 1 || row > Rows::Spatial)
            return;
        QString stored = m_profile.RowDataPath[static_cast<size_t>(row)].trimmed();
        if (stored.isEmpty())
            stored = m_context.lookUp(row).DataPath;
        QString folder = stored.isEmpty() ? QString() : m_context.native(stored);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            // Only names a folder for the question; browseForFolder puts the user's choice in its
            // place.
            if (folder.isEmpty())
                folder = QDir(m_settings.SuiteFolder).filePath(m_table.trimmedName(row - 1));
            if (!browseForFolder(folder))
                return;
        }
        // Stays the current data folder after the dialog closes, whatever the user did in it.
        m_settings.DataPath = folder;
        ExperimentFilesDialog dialog(m_context, this);
        dialog.newExperiment = [this] { m_menu->experimentCommand(); };
        dialog.showCrop(row, folder);
        runCommandWindow(dialog);
    });
    m_menu->setHandler(ShellCommand::Documents, [this](int, const QString &folder) {
        DocumentBrowser browser(this);
        // The second build also passes the parent folder: for /suite/docs that is /suite.
        if (isSecondBuild(m_context.edition))
            browser.SetThePath(folder, QFileInfo(folder).absolutePath());
        else
            browser.SetThePath(folder);
        browser.openDocument = [this](const QString &path) { m_menu->openPath(path); };
        browser.rebuild();
        runCommandWindow(browser);
    });
    m_menu->setHandler(ShellCommand::OutputBrowser, [this](int, const QString &folder) {
        OutputBrowser browser(m_context, this);
        // Without a folder from the command the browser keeps the one it starts with.
        if (!folder.isEmpty())
            browser.setFolder(folder);
        runCommandWindow(browser);
    });
    // In the second build no handler is set here for this command.
    if (!isSecondBuild(m_context.edition))
        m_menu->setHandler(ShellCommand::Acknowledgements, [this](int, const QString &) {
            AcknowledgementsWindow window(m_context, this);
            window.loadText();
            runCommandWindow(window);
        });
    m_menu->setHandler(ShellCommand::FileVersion,
                       [this](int, const QString &file) { showFileVersion(file, true); });
    m_menu->setHandler(ShellCommand::Background, [this](int page, const QString &) {
        BackgroundBrowser browser(m_context, this);
        // The main window's folder hook, when set, also answers for the browser.
        if (chooseDataFolder)
            browser.chooseFolder = chooseDataFolder;
        browser.setPage(page);
        browser.InitDatabase();
        runCommandWindow(browser);
    });
}

} // namespace shell
