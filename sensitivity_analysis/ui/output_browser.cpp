#include "sensitivity_analysis/ui/output_browser.h"

#include "sensitivity_analysis/core/output_browser.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/whole_text.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace castiv::ui
{

OutputBrowser::OutputBrowser(const QString &folder, const QString &suiteFolder,
                             const QString &graphProgram, const QString &textEditor, Start start,
                             QWidget *parent)
    : QDialog(parent), m_suite(suiteFolder), m_graph(graphProgram), m_editor(textEditor),
      m_start(std::move(start))
{
    setObjectName(QStringLiteral("outputBrowser"));
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_model->setRootPath(QDir::rootPath());
    m_folders = new QTreeView;
    m_folders->setObjectName(QStringLiteral("folderTree"));
    m_folders->setModel(m_model);
    for (int c = 1; c < m_model->columnCount(); ++c)
        m_folders->hideColumn(c);
    toolcommon::showFolderNamesWhole(m_folders);
    m_files = new QListWidget;
    m_files->setObjectName(QStringLiteral("Files"));
    m_files->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_files->setSortingEnabled(true);
    m_types = new QComboBox;
    m_types->setObjectName(QStringLiteral("fileTypes"));
    m_types->addItem(QStringLiteral("Output files (*.o?\?)"), outputFileMask());
    m_types->addItem(QStringLiteral("All files"), QStringLiteral("*"));
    auto *view = new QPushButton(QStringLiteral(" View"));
    view->setObjectName(QStringLiteral("view"));
    view->setToolTip(QStringLiteral("View Selected Files"));
    auto *plotButton = new QPushButton(QStringLiteral(" Plot"));
    plotButton->setObjectName(QStringLiteral("plot"));
    plotButton->setToolTip(QStringLiteral("Plot Selected Files"));
    auto *cancel = new QPushButton(QStringLiteral(" Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    auto *eraseButton = new QPushButton(QStringLiteral(" Erase"));
    eraseButton->setObjectName(QStringLiteral("erase"));
    eraseButton->setToolTip(QStringLiteral("Unselect all files"));
    eraseButton->hide();
    // Mounted volumes stand for drives: choosing one shows its root folder.
    m_drives = new QComboBox;
    m_drives->setObjectName(QStringLiteral("drives"));
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            m_drives->addItem(QDir::toNativeSeparators(volume.rootPath()), volume.rootPath());
    connect(m_drives, &QComboBox::activated, this,
            [this](int i) { setFolder(m_drives->itemData(i).toString()); });
    auto *left = new QVBoxLayout;
    left->addWidget(m_folders, 1);
    left->addWidget(m_drives);
    auto *lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(m_files, 1);
    right->addWidget(m_types);
    lists->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {view, plotButton, cancel, eraseButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    connect(view, &QPushButton::clicked, this, &OutputBrowser::view);
    connect(plotButton, &QPushButton::clicked, this, &OutputBrowser::plot);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(eraseButton, &QPushButton::clicked, this, &OutputBrowser::erase);
    connect(m_types, &QComboBox::currentIndexChanged, this, &OutputBrowser::refresh);
    connect(m_folders, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { setFolder(m_model->filePath(index)); });
    resize(640, 420);
    // The folders above it are read in the background; once read, the tree has its rows and is
    // scrolled to the folder again.
    connect(m_model, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        if (m_folder.startsWith(loaded))
            m_folders->scrollTo(m_model->index(m_folder));
    });
    setFolder(folder);
}

void OutputBrowser::setFolder(const QString &folder)
{
    m_folder = folder;
    setWindowTitle(QStringLiteral("Browse for Files - ") + QDir::toNativeSeparators(folder));
    // The tree opens at the folder, not at the root with the folder collapsed out of sight.
    const QModelIndex index = m_model->index(folder);
    m_folders->setCurrentIndex(index);
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        m_folders->expand(up);
    if (index.isValid())
        m_folders->scrollTo(index);
    refresh();
}

void OutputBrowser::refresh()
{
    m_files->clear();
    const QString mask = m_types->currentData().toString();
    for (const QFileInfo &f : QDir(m_folder).entryInfoList({mask}, QDir::Files, QDir::Name))
        m_files->addItem(f.fileName());
}

QStringList OutputBrowser::selectedNames() const
{
    QStringList names;
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected())
            names << m_files->item(i)->text();
    return names;
}

void OutputBrowser::view()
{
    for (const QString &name : selectedNames()) {
        const QString path = QDir(m_folder).filePath(name);
        if (QFileInfo::exists(path))
            m_start(m_editor, {path}, m_folder);
    }
}

void OutputBrowser::plot()
{
    const PlotDecision d =
        plotOutputFiles(selectedNames(), m_suite, m_folder, m_graph, QFileInfo(m_graph).isFile());
    // Files that are never plotted lose their selection.
    for (int i = 0; i < m_files->count(); ++i)
        if (m_files->item(i)->isSelected() && !d.kept.contains(m_files->item(i)->text()))
            m_files->item(i)->setSelected(false);
    if (!d.message.isEmpty()) {
        toolcommon::showInformation(this, d.message);
        return;
    }
    if (!m_start(d.program, d.arguments, d.folder)) {
        toolcommon::showInformation(this, QStringLiteral("The graph program ") +
                                              QDir::toNativeSeparators(d.program) +
                                              QStringLiteral(" could not be started."));
        raise();
        return;
    }
    // The graph program has the files: the browser steps aside rather than cover its window.
    accept();
}

void OutputBrowser::erase()
{
    m_files->clearSelection();
}

} // namespace castiv::ui
