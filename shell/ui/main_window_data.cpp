// The main window's data entries: what a click in the crop tree opens (a crop's or an
// application's experiments, soil, weather, price, pest and standard-data files, a crop's
// genotype files), the data folder's look-up and the question when it is missing, and the
// simulation dialog's model list for a chosen crop.
#include "shell/ui/explorer_view.h"
#include "shell/ui/main_window.h"

#include "shell/core/data_browsers.h"
#include "shell/ui/crop_tree_view.h"
#include "shell/ui/data_panel.h"
#include "shell/ui/experiment_browser.h"
#include "shell/ui/file_commands.h"
#include "shell/ui/model_run_dialog.h"
#include "shell/ui/outputs_page.h"

#include "platform/files.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace shell
{

namespace
{

int levelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}

} // namespace

QWidget *MainWindow::createDataPanel(QWidget *experimentPages)
{
    DataPanel::Links links;
    links.table = &m_table;
    links.settings = &m_settings;
    links.messages = this;
    links.preview = [this](const QString &path) { loadPreview(path); };
    links.clearPreview = [this] { m_preview->clear(); };
    links.setCurrentFile = [this](const QString &path) { m_currentFile = path; };
    links.disableSensitivity = [this] { m_sensitivityAction->setEnabled(false); };
    links.view = [this](const QString &path) {
        openInTextEditor(this, m_context, path);
        m_menu->sendBehindInSecondBuild();
    };
    links.edit = [this](const QString &path, const QString &profile) {
        shell::editFile(this, m_context, path, EditSource::DataTree, m_listFolder, profile);
    };
    links.map = [this](const QString &path) {
        mapStation(this, m_context, path, m_listFolder,
                   [this](quint32 &code, const QString &name) { m_menu->HandleError(code, name); });
    };
    m_dataPanel = new DataPanel(std::move(links));
    m_dataPanel->setExperimentsPage(experimentPages);
    m_dataPanel->setCurrentIndex(DataPanel::PageExperiments);

    m_explorer = new ExplorerView;
    connect(m_explorer, &ExplorerView::fileClicked, this, &MainWindow::explorerFileClicked);
    m_dataViews = new QStackedWidget;
    m_dataViews->setObjectName(QStringLiteral("dataViews"));
    m_dataViews->addWidget(m_dataPanel);
    m_dataViews->addWidget(m_explorer);
    m_dataBox = new QGroupBox(QStringLiteral("Data - Table View"));
    m_dataBox->setObjectName(QStringLiteral("dataBox"));
    auto *layout = new QVBoxLayout(m_dataBox);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_dataViews);
    m_swapBox = new QCheckBox(QStringLiteral("Explorer"));
    m_swapBox->setObjectName(QStringLiteral("swapViewCheck"));
    m_swapBox->setToolTip(QStringLiteral("Swap View Syles"));
    connect(m_swapBox, &QCheckBox::toggled, this, &MainWindow::swapDataView);
    return m_dataBox;
}

void MainWindow::swapDataView(bool explorer)
{
    const QSignalBlocker block(m_swapBox);
    m_swapBox->setChecked(explorer);
    m_dataViews->setCurrentWidget(explorer ? static_cast<QWidget *>(m_explorer) : m_dataPanel);
    m_dataBox->setTitle(explorer ? QStringLiteral("Data - Explorer View")
                                 : QStringLiteral("Data - Table View"));
    // The preview belongs to the view that chose its file, not to the one now shown.
    m_preview->clear();
    // The explorer starts in the folder the lists show, else in the suite folder.
    if (explorer && m_explorer->folder().isEmpty())
        m_explorer->setFolder(QFileInfo(m_listFolder).isDir() ? m_listFolder
                                                              : m_settings.SuiteFolder);
}

void MainWindow::explorerFileClicked(const QString &path)
{
    QListView *list = m_explorer->fileList();
    list->setToolTip(QString());
    m_currentFile = path;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && m_settings.option(OptShowHints))
        list->setToolTip(QString::fromLatin1(file.readLine()).trimmed());
    if (m_previewPanel->isVisible())
        loadPreview(path);
    setRunEnabled(false);
}

void MainWindow::cropTreeClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int index = m_cropTree->positionOf(item);
    if (index == m_lastSelectorNode)
        return;
    m_modelExec->hideModelBox();

    const SelectorChoice choice = selectorChoice(m_table, item->text(0), levelOf(item));
    if (choice.action == SelectorChoice::Entry) {
        UpdateXFile(choice.entryCode);
        if (choice.models) {
            const CropRow &row = m_table.atRow(choice.entryCode);
            m_modelExec->setModelList(GetModels(m_settings.CodeFiles[CodeSimulation], row.FileMask,
                                                m_profile.RowModelCommand[choice.entryCode]));
        }
    } else if (choice.action == SelectorChoice::Genetics) {
        UpdateGeneticsFile(choice.entryCode);
    }

    m_lastSelectorNode = index;
    m_experiments->resetSelectAllHeader();
    m_preview->clear();
}

bool MainWindow::browseForFolder(QString &folder)
{
    if (!confirm(QStringLiteral("The directory ") + QDir::toNativeSeparators(folder.trimmed()) +
                 QStringLiteral(" was not found. Browse for it?")))
        return false;
    const QString start = m_listFolder.isEmpty() ? m_settings.SuiteFolder : m_listFolder;
    const QString chosen =
        chooseDataFolder
            ? chooseDataFolder(start)
            : m_context.launcher->folderName(this, QStringLiteral("Browse for Folder"), start);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return false;
    // Not written back to the profile: the question comes again next time.
    folder = QDir::cleanPath(chosen);
    return true;
}

void MainWindow::UpdateXFile(int entryCode)
{
    if (const QString caption = entryCaption(entryCode); !caption.isEmpty())
        m_dataPanel->setListCaption(caption);
    m_currentEntryCode = entryCode;

    // The row's data folder as the scan or the settings dialog left it, else the profile's.
    // A row without one is a missing folder, not the folder opened before it.
    QString stored = m_profile.RowDataPath[entryCode].trimmed();
    if (stored.isEmpty())
        stored = m_context.lookUp(entryCode).DataPath;
    QString folder = stored.isEmpty() ? QString() : m_context.native(stored);

    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        // A folder that is not there: its path is named in the question (the one the suite
        // would have when the profile names none).
        if (folder.isEmpty())
            folder = QDir(m_settings.SuiteFolder).filePath(m_table.trimmedName(entryCode - 1));
        if (!browseForFolder(folder)) {
            // Nothing of the crop shown before stays, and Run cannot start it.
            clearExperimentPages();
            m_listFolder.clear();
            return;
        }
    }
    m_settings.DataPath = folder;

    const EntryBuilder builder = builderOfEntry(entryCode);
    if (builder == EntryBuilder::Experiments) {
        // A file preview switches the Run menu's Sensitivity off; experiments bring it back,
        // or it would stay off for the rest of the run.
        m_sensitivityAction->setEnabled(true);
        chooseRow(entryCode, folder);
        return;
    }
    m_listFolder = folder;
    m_dataPanel->setFolder(folder, m_table.atRow(entryCode).FileMask.trimmed());
    showDataPanelPage();
}

void MainWindow::showDataPanelPage()
{
    if (m_statusPanel && m_gauge)
        m_dataPanel->setStatusWidgets(m_statusPanel, m_gauge);
    switch (m_currentEntryCode == GenotypeEntryCode ? EntryBuilder::Climate
                                                    : builderOfEntry(m_currentEntryCode)) {
    case EntryBuilder::Soil:
        m_dataPanel->SoilTree();
        break;
    case EntryBuilder::Weather:
        m_dataPanel->LoadWthFiles();
        break;
    case EntryBuilder::Climate:
        m_dataPanel->ClimateList();
        break;
    case EntryBuilder::Economic:
        m_dataPanel->EconomicList();
        break;
    case EntryBuilder::Pest:
        m_dataPanel->PestList();
        break;
    case EntryBuilder::Experiments:
        break;
    }
}

void MainWindow::UpdateGeneticsFile(int entryCode)
{
    const CropRow &row = m_table.atRow(entryCode);
    m_dataPanel->setListCaption(genotypeCaption(row));
    m_currentEntryCode = GenotypeEntryCode;

    QString folder = platform::pathInFolder(m_settings.SuiteFolder, QStringLiteral("genotype"));
    if (!QFileInfo(folder).isDir()) {
        if (!browseForFolder(folder))
            return;
    }
    m_settings.DataPath = folder;
    m_listFolder = folder;
    m_dataPanel->setFolder(folder, genotypeMask(row));
    if (m_statusPanel && m_gauge)
        m_dataPanel->setStatusWidgets(m_statusPanel, m_gauge);
    m_dataPanel->GeneticsList();
}

void MainWindow::RefreshEntry()
{
    if (m_currentEntryCode == 0)
        return;
    if (m_currentEntryCode != GenotypeEntryCode &&
        builderOfEntry(m_currentEntryCode) == EntryBuilder::Experiments) {
        if (!m_listFolder.isEmpty())
            chooseRow(m_currentEntryCode, m_listFolder);
        return;
    }
    showDataPanelPage();
}

void MainWindow::viewFiles(const FileCheckList *list)
{
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *item = list->item(i);
        if (item->checkState() != Qt::Checked)
            continue;
        const QString path = list->pathOf(item);
        if (QFileInfo(path).isFile())
            openInTextEditor(this, m_context, path);
    }
}

} // namespace shell
