// The crop's lists in the main window: choosing a crop-table row, reading it again after a
// run, the pages that show its experiments, data and outputs, and the preview pane.
#include "shell/ui/main_window.h"

#include "shell/ui/crop_tree_view.h"
#include "shell/ui/data_panel.h"
#include "shell/ui/experiment_browser.h"
#include "shell/ui/outputs_page.h"

#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace shell
{

// The text comes from the tree's selection, which need not be the crop whose experiments are
// listed; listedCropName answers that.
QString MainWindow::selectedNodeText() const
{
    return m_cropTree->selectedText();
}

// Works backwards from the table name: the crop whose display name gives the listed table through
// ExpTableName is the one shown. Returns an empty string when a table is listed but no named
// position gives it.
QString MainWindow::listedCropName() const
{
    // The tree's selection may be a group or another folder that left the list as it was: the
    // list's own table names its crop.
    const QString table = currentTable();
    // Nothing is listed yet, so the tree's selection is the only name there is.
    if (table.isEmpty())
        return selectedNodeText().trimmed();
    for (int position = 0; position <= 61; ++position) {
        const QString name = m_table.atPosition(position).DisplayName.trimmed();
        if (!name.isEmpty() && ExpTableName(name) == table)
            return name;
    }
    return {};
}

QString MainWindow::currentTable() const
{
    return m_experiments->tableName();
}

// A row the tree cannot mark returns false before chooseRow, so the list, the folder and the
// current entry stay as they were.
bool MainWindow::selectTreeRow(int rowNumber)
{
    if (!m_cropTree->markRow(rowNumber))
        return false;
    chooseRow(rowNumber);
    return true;
}

// Moves the mark only; unlike selectTreeRow it does not read the crop's experiments.
void MainWindow::markTreeNode(int position)
{
    m_cropTree->markPosition(position);
}

// A null page stands for the experiments page.
void MainWindow::showPage(QWidget *page)
{
    if (page)
        m_pages->setCurrentWidget(page);
    else
        m_pages->setCurrentIndex(PageExperiments);
}

void MainWindow::setPageFilled(int page, bool filled)
{
    // A page with files shows a document mark; an empty one none.
    m_pages->setTabIcon(page, filled ? style()->standardIcon(QStyle::SP_FileDialogContentsView)
                                     : QIcon());
}

void MainWindow::setRunEnabled(bool enabled)
{
    m_runButton->setEnabled(enabled);
}

bool MainWindow::runEnabled() const
{
    return m_runButton->isEnabled();
}

// Empties what belongs to the crop shown so far and switches Run off. The current file is
// forgotten too, so that no later command works on a file of the old crop.
void MainWindow::clearExperimentPages()
{
    m_experiments->clear();
    m_dataPage->list()->clear();
    m_outputs->clear();
    m_preview->clear();
    m_currentFile.clear();
    setPageFilled(PageData, false);
    setPageFilled(PageOutputs, false);
    setRunEnabled(false);
}

// Makes a crop row the current one: settles its folder, fills its experiment table from the files
// there on a worker thread, then shows the table. An empty folder means the row's own data folder;
// keepTicks carries the ticked treatments over when the same crop is read again.
void MainWindow::chooseRow(int rowNumber, const QString &folder, bool keepTicks)
{
    m_currentEntryCode = rowNumber;
    m_dataPanel->setCurrentIndex(DataPanel::PageExperiments);
    const CropRow &row = m_table.atRow(rowNumber);
    const QString tableName = ExpTableName(row.DisplayName);
    if (!folder.isEmpty()) {
        m_listFolder = folder;
    } else {
        // The profile's row path goes first; the looked-up entry is asked only when that is blank.
        QString stored = m_profile.RowDataPath[rowNumber].trimmed();
        if (stored.isEmpty())
            stored = m_context.lookUp(rowNumber).DataPath;
        m_listFolder = m_context.native(stored);
    }
    m_settings.DataPath = m_listFolder;

    QStringList experiments;
    for (const QString &path :
         platform::listFilesCaseInsensitive(m_listFolder, {row.FileMask.trimmed()}))
        experiments.append(QFileInfo(path).fileName());
    // The same crop's list read again (Refresh, the end of a run) keeps the user's ticks.
    std::vector<std::pair<QString, QString>> ticked;
    // Read before the pages are cleared and the table is filled again, while the old ticks are
    // still there. Another crop's ticks are not carried over.
    if (keepTicks && tableName == currentTable())
        for (const ExperimentRecord &r : m_database.selectedTreatments(tableName))
            ticked.emplace_back(r.ExpName, r.TrtNo);
    clearExperimentPages();

    // On its own connection: the work runs on a worker thread. A cancelled or failed fill
    // leaves the table as it was, and the list shows that.
    const QString databaseFile = m_database.fileName();
    // The worker gets local copies, not window members; they outlive the work because runLongWork
    // hands back its status before this method goes on.
    const QString listFolder = m_listFolder;
    bool cancelled = false;
    const platform::Status status = runLongWork(
        QStringLiteral("Reading the experiments"),
        [&](platform::NoticeSink &notices, platform::Feedback &feedback) {
            ShellDatabase worker;
            platform::Status st = worker.openFile(databaseFile);
            if (st)
                st = worker.FillExperimentTable(tableName, listFolder, experiments, &feedback,
                                                &notices);
            return st;
        },
        &cancelled);
    // A cancel is the user's own choice and gets no message.
    if (!status && !cancelled)
        warning(status.describe());
    // With no table from an earlier fill there is nothing to show, and the pages stay cleared.
    if (!status && !m_database.tableExists(tableName))
        return;

    // Treatments are matched by experiment name and number together, so treatment 2 of one
    // experiment does not tick treatment 2 of another. After a failed fill this is skipped, as the
    // unchanged table still holds its ticks.
    if (status && !ticked.empty()) {
        std::vector<std::pair<qint64, bool>> changes;
        for (const ExperimentRecord &r : m_database.records(tableName))
            if (std::find(ticked.begin(), ticked.end(), std::make_pair(r.ExpName, r.TrtNo)) !=
                ticked.end())
                changes.emplace_back(r.rowId, true);
        if (const platform::Status st = m_database.setSelected(tableName, changes); !st)
            warning(st.describe());
    }

    m_pages->setCurrentIndex(PageExperiments);
    m_experiments->fill(tableName, m_listFolder, *this);
    m_experiments->restoreTicks();
    m_outputs->list(OutputsPage::Generic)->setFiles(genericOutputFiles(m_listFolder), m_listFolder);
}

// Entries outside 1 to Rows::Spatial have no experiment list to read again. The page and the
// experiment are noted first because chooseRow goes back to the experiments page and clears the
// list.
void MainWindow::refreshAfterRun()
{
    if (m_currentEntryCode < 1 || m_currentEntryCode > Rows::Spatial || m_listFolder.isEmpty())
        return;
    const int page = m_pages->currentIndex();
    const QString experiment = m_experiments->currentExperiment();
    chooseRow(m_currentEntryCode, m_listFolder, true);
    if (!experiment.isEmpty())
        m_experiments->showExperiment(experiment);
    m_pages->setCurrentIndex(page);
}

void MainWindow::experimentShown(const QString &path, const ShellDatabase::ExperimentFiles &files)
{
    // Set even for an empty path, which means no experiment is chosen; the file lists then stay as
    // they are.
    m_currentFile = path;
    if (path.isEmpty())
        return;
    m_dataPage->list()->setFiles(files.dataFiles, m_listFolder);
    m_outputs->list(OutputsPage::ExperimentSpecific)->setFiles(files.outputFiles, m_listFolder);
    setPageFilled(PageData, !files.dataFiles.isEmpty());
    setPageFilled(PageOutputs, !files.outputFiles.isEmpty());
    loadPreview(path);
}

// An empty path only forgets the current file; the preview text stays.
void MainWindow::previewFile(const QString &path)
{
    m_currentFile = path;
    if (!path.isEmpty())
        loadPreview(path);
}

// Latin-1 gives every byte a character, so no file content fails to decode. A file that cannot be
// opened empties the pane, so the text of the file before it does not stay under the new choice.
void MainWindow::loadPreview(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        m_preview->setPlainText(QString::fromLatin1(file.readAll()).remove(QLatin1Char('\r')));
    else
        m_preview->clear();
}

} // namespace shell
