// The windows that menu commands open: the codes viewer and a crop's experiment files.
#include "shell/ui/main_window.h"

#include "shell/ui/codes_viewer.h"
#include "shell/ui/experiment_files_dialog.h"
#include "shell/ui/main_menu.h"

#include <QDir>
#include <QFileInfo>

namespace shell
{

void MainWindow::runCommandWindow(QDialog &window)
{
    if (showCommandWindow)
        showCommandWindow(window);
    else
        window.exec();
}

void MainWindow::connectCommandWindows()
{
    m_menu->setHandler(ShellCommand::Codes, [this](int, const QString &) {
        CodesViewer viewer(m_context, this);
        runCommandWindow(viewer);
    });
    m_menu->setHandler(ShellCommand::ExperimentEntry, [this](int row, const QString &) {
        if (row < 1 || row > Rows::Spatial)
            return;
        QString stored = m_profile.RowDataPath[static_cast<size_t>(row)].trimmed();
        if (stored.isEmpty())
            stored = m_context.lookUp(row).DataPath;
        QString folder = stored.isEmpty() ? QString() : m_context.native(stored);
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            if (folder.isEmpty())
                folder = QDir(m_settings.SuiteFolder).filePath(m_table.trimmedName(row - 1));
            if (!browseForFolder(folder))
                return;
        }
        m_settings.DataPath = folder;
        ExperimentFilesDialog dialog(m_context, this);
        dialog.newExperiment = [this] { m_menu->experimentCommand(); };
        dialog.showCrop(row, folder);
        runCommandWindow(dialog);
    });
}

} // namespace shell
