/*
 * Shows one data folder at a time, as a flat file list or as a tree, and turns clicks into
 * callbacks to the main window held in m_links. setFolder() comes first and only stores the folder
 * and mask; a builder then reads the folder through files(), switches to its page and refills that
 * page's widget. Items carry display text but no path, so preview, view, edit and map rebuild the
 * path with inFolder(). The tree builders do their slow part through runBuilder() and touch the
 * tree only after it has finished.
 */
#include "shell/ui/data_panel.h"

#include "shell/core/data_browsers.h"
#include "shell/core/edit_target.h"
#include "shell/core/station_map.h"

#include "platform/files.h"
#include "tool_common/ui/progress_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// Runs a tree builder on a worker behind the progress dialog; the status bar's gauge follows
// it too, showing the builder's messages as its text. False when Cancel was pressed.
bool runBuilder(QWidget *panel, QProgressBar *gauge, const QString &caption,
                const toolcommon::ProgressDialog::Work &build)
{
    // The callers' work fills local vectors and a status through references, and they read these
    // as soon as this function returns, so run() must not come back while the work is still going.
    toolcommon::ProgressDialog dialog(caption, panel);
    if (gauge) {
        QObject::connect(&dialog, &toolcommon::ProgressDialog::progressReported, gauge,
                         &QProgressBar::setValue);
        QObject::connect(&dialog, &toolcommon::ProgressDialog::messageReported, gauge,
                         &QProgressBar::setFormat);
    }
    dialog.run(build);
    // Only Cancel gives false. A build that failed still gives true, and the caller finds the
    // failure in the status its own lambda stored.
    return !dialog.cancelRequested();
}

// Gives the first line without its line end, taking at most 4096 bytes so that a file without line
// breaks is not read whole. "AB\r\n" is cut at index 2 and gives "AB". The cut is at the first
// '\r' anywhere, so text with bare '\r' line ends also gives just its first line.
QByteArray firstLineOf(QFile &file)
{
    QByteArray line = file.readLine(4096);
    const qsizetype cr = line.indexOf('\r');
    if (cr >= 0)
        line.truncate(cr);
    while (line.endsWith('\n'))
        line.chop(1);
    return line;
}

QPushButton *viewButton(QWidget *owner, const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("View"), owner);
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("View the selected file"));
    return button;
}

// Made without a parent, unlike viewButton(): the layout in buttonRow() gives it one when it is
// added.
QPushButton *mapButton(const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("Google Earth"));
    button->setObjectName(name);
    button->setToolTip(QStringLiteral("Plot the File"));
    return button;
}

} // namespace

// Builds the three fixed pages in the order of the Page enum, because the rest of the class
// switches pages by index: a page added in between would shift PageTree and PageExperiments. In
// links, status, gauge, view, edit and map may be unset, as they are tested before use. The
// messages, table and settings pointers and the other four callbacks are used untested, so they
// must be set before the action that needs them.
DataPanel::DataPanel(Links links, QWidget *parent)
    : QStackedWidget(parent), m_links(std::move(links))
{
    setObjectName(QStringLiteral("dataPanel"));

    // Page 0: nothing.
    addWidget(new QWidget);

    // Page 1: the file list, in report style or as a list or icons over the same items.
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("fileList"));
    m_list->setHeaderLabels(
        {QStringLiteral("Filename"), QStringLiteral("Size"), QStringLiteral("Date")});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    // Rows keep the order in which fileList() adds them.
    m_list->setSortingEnabled(false);
    m_list->header()->resizeSection(0, 200);
    m_list->header()->resizeSection(1, 100);
    m_list->header()->resizeSection(2, 250);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_links.disableSensitivity();
        previewListedFile(m_list, item ? item->text(0) : QString());
    });
    m_listIcons = new QListView;
    m_listIcons->setObjectName(QStringLiteral("fileIcons"));
    // Sharing the model and the selection model keeps both views on the same current row. That is
    // why selectedText() and viewedFile() can ask m_list alone, even while the icon view is the
    // one shown.
    m_listIcons->setModel(m_list->model());
    m_listIcons->setSelectionModel(m_list->selectionModel());
    m_listIcons->setResizeMode(QListView::Adjust);
    m_listIcons->setWrapping(true);
    connect(m_listIcons, &QListView::clicked, this, [this](const QModelIndex &index) {
        m_links.disableSensitivity();
        previewListedFile(m_list, index.data().toString());
    });
    m_listViews = new QStackedWidget;
    m_listViews->addWidget(m_list);
    m_listViews->addWidget(m_listIcons);
    m_listBox = new QGroupBox(QStringLiteral("Price Files"));
    m_listBox->setObjectName(QStringLiteral("fileListBox"));
    auto *listLayout = new QVBoxLayout(m_listBox);
    listLayout->addWidget(m_listViews);
    QPushButton *viewList = viewButton(m_listBox, QStringLiteral("ViewFileListButton"));
    connect(viewList, &QPushButton::clicked, this, &DataPanel::viewFile);
    QPushButton *mapList = mapButton(QStringLiteral("MapFileListButton"));
    connect(mapList, &QPushButton::clicked, this, &DataPanel::mapFile);
    std::vector<QWidget *> styleButtons;
    const std::pair<const char *, ListStyle> styles[] = {
        {"Report", Report}, {"List", List}, {"Large Icon", LargeIcon}, {"Small Icon", SmallIcon}};
    for (const auto &[caption, style] : styles) {
        auto *b = new QToolButton;
        b->setText(QString::fromLatin1(caption));
        b->setObjectName(QStringLiteral("listStyle") + QString::number(style));
        // The init capture copies the value: a structured binding cannot be captured by its plain
        // name before C++20, and a reference would dangle after the loop. The object names follow
        // the enum, listStyle0 for Report up to listStyle3 for SmallIcon.
        connect(b, &QToolButton::clicked, this, [this, style = style] { setListStyle(style); });
        styleButtons.push_back(b);
    }
    QWidget *listButtons = buttonRow({viewList, mapList});
    // buttonRow() has already ended the row with a stretch, so these land at the right edge, away
    // from View and the map button. The cast holds because buttonRow() gives the row a
    // QHBoxLayout.
    for (QWidget *b : styleButtons)
        static_cast<QHBoxLayout *>(listButtons->layout())->addWidget(b);
    listLayout->addWidget(listButtons);
    addPopup(m_list, false);
    addPopup(m_listIcons, false);
    addWidget(m_listBox);

    // Page 2: the data tree.
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("dataTree"));
    m_tree->setHeaderHidden(true);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_links.disableSensitivity();
        // A station or a soil profile names no file, and previewListedFile() returns for those
        // before it reaches its own clearPreview(). Clearing here keeps the last file's preview
        // from staying beside such a node.
        m_links.clearPreview();
        previewListedFile(m_tree, item ? item->text(0) : QString());
    });
    m_treeBox = new QGroupBox(QStringLiteral("Weather Data"));
    m_treeBox->setObjectName(QStringLiteral("treePanel"));
    auto *treeLayout = new QVBoxLayout(m_treeBox);
    treeLayout->addWidget(m_tree);
    QPushButton *viewTree = viewButton(m_treeBox, QStringLiteral("ViewDataTreeButton"));
    connect(viewTree, &QPushButton::clicked, this, &DataPanel::viewFile);
    auto *editTree = new QPushButton(QStringLiteral("Edit"));
    editTree->setObjectName(QStringLiteral("EditDataTreeButton"));
    editTree->setToolTip(QStringLiteral("Edit the selected file"));
    connect(editTree, &QPushButton::clicked, this, &DataPanel::editFile);
    QPushButton *mapTree = mapButton(QStringLiteral("MapDataTreeButton"));
    connect(mapTree, &QPushButton::clicked, this, &DataPanel::mapFile);
    auto *collapse = new QToolButton;
    collapse->setText(QStringLiteral("Collapse"));
    collapse->setObjectName(QStringLiteral("CollapseTreeButton"));
    connect(collapse, &QToolButton::clicked, m_tree, &QTreeWidget::collapseAll);
    auto *expand = new QToolButton;
    expand->setText(QStringLiteral("Expand"));
    expand->setObjectName(QStringLiteral("ExpandTreeButton"));
    connect(expand, &QToolButton::clicked, m_tree, &QTreeWidget::expandAll);
    treeLayout->addWidget(buttonRow({viewTree, editTree, mapTree, collapse, expand}));
    addPopup(m_tree, true);
    addWidget(m_treeBox);
}

// Lays the widgets out from left to right, with a trailing stretch that keeps them at their
// natural width. The row becomes their parent and so owns them; the caller must put the row itself
// into a layout to give it an owner.
QWidget *DataPanel::buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *b : buttons)
        layout->addWidget(b);
    layout->addStretch(1);
    return row;
}

// Gives a view its right-click menu, built afresh each time so that the map item fits the entry
// selected at that moment. The lambda keeps the view pointer, so the view has to live as long as
// the connection matters; both callers pass children of this panel.
void DataPanel::addPopup(QAbstractItemView *view, bool withEdit)
{
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view, withEdit](const QPoint &at) {
                QMenu menu;
                menu.setObjectName(QStringLiteral("dataPopup"));
                menu.addAction(QStringLiteral("&View File"), this, &DataPanel::viewFile)
                    ->setObjectName(QStringLiteral("popupView"));
                if (withEdit)
                    menu.addAction(QStringLiteral("&Edit file"), this, &DataPanel::editFile)
                        ->setObjectName(QStringLiteral("popupEdit"));
                // The map item only for weather, climate and generated weather entries.
                const QString selected = selectedText();
                QAction *map =
                    menu.addAction(QStringLiteral("&Google Earth"), this, &DataPanel::mapFile);
                map->setObjectName(QStringLiteral("popupMap"));
                map->setVisible(!selected.isEmpty() && isMappableFile(selected));
                // The menu is a local object and is gone when the handler ends, so a popupShown
                // hook must not keep a reference to it.
                if (popupShown)
                    popupShown(menu);
                else
                    menu.exec(view->viewport()->mapToGlobal(at));
            });
}

// Text of the current row on the page shown, or empty when there is none. Every page other than
// PageFiles is answered from the tree.
QString DataPanel::selectedText() const
{
    const QTreeWidgetItem *item =
        currentIndex() == PageFiles ? m_list->currentItem() : m_tree->currentItem();
    return item ? item->text(0) : QString();
}

void DataPanel::setListStyle(ListStyle style)
{
    m_listStyle = style;
    // Report is the tree widget itself with its columns, so the settings of the icon view are left
    // alone.
    if (style == Report) {
        m_listViews->setCurrentWidget(m_list);
        return;
    }
    // "Large Icon" gives the small-icon style and "Small Icon" the large-icon style, as the
    // list has always done.
    m_listIcons->setViewMode(style == SmallIcon ? QListView::IconMode : QListView::ListMode);
    // With wrapping on, a top-to-bottom flow fills one column after another, while left-to-right
    // fills rows.
    m_listIcons->setFlow(style == List ? QListView::TopToBottom : QListView::LeftToRight);
    m_listIcons->setIconSize(style == SmallIcon ? QSize(32, 32) : QSize(16, 16));
    // An invalid QSize turns the fixed grid off, so the items are laid out by their own size.
    m_listIcons->setGridSize(style == SmallIcon ? QSize(120, 64) : QSize());
    m_listViews->setCurrentWidget(m_listIcons);
}

// Replaces whatever stands from index 3 on, so that the new page lands exactly at PageExperiments:
// with four pages, index 3 is taken out and the new one gets 3 again. removeWidget() does not
// delete the old page, it stays a hidden child of the panel, so the same page may be handed in
// again.
void DataPanel::setExperimentsPage(QWidget *page)
{
    while (count() > PageExperiments)
        removeWidget(widget(PageExperiments));
    addWidget(page);
}

// Stores the two values and refreshes nothing: the page shown keeps its old rows until a builder
// runs. Since inFolder() uses the new folder at once, a builder should follow directly.
void DataPanel::setFolder(const QString &folder, const QString &mask)
{
    m_folder = folder;
    m_mask = mask;
}

// Bare file names, read from disk at each call, so a builder calls it once and works on that copy.
// An unset folder gives an empty list and not the files of the working directory.
QStringList DataPanel::files() const
{
    QStringList names;
    if (m_folder.isEmpty())
        return names;
    for (const QString &path : platform::listFilesCaseInsensitive(m_folder, {m_mask}))
        names.append(QFileInfo(path).fileName());
    return names;
}

// Inverse of the stripping done in files(): with the folder "/data", "a.txt" becomes
// "/data/a.txt", while an absolute name is kept as it is.
QString DataPanel::inFolder(const QString &name) const
{
    return QFileInfo(name).isAbsolute() ? name : QDir(m_folder).filePath(name);
}

void DataPanel::setListCaption(const QString &caption)
{
    m_listBox->setTitle(caption);
}

QString DataPanel::listCaption() const
{
    return m_listBox->title();
}

QString DataPanel::treeCaption() const
{
    return m_treeBox->title();
}

// Puts the control's class and object name before the message, as in "QTreeWidget (Name:
// fileList): ...", so the log tells which list failed.
void DataPanel::logError(QWidget *control, const QString &message)
{
    // List handlers do not interrupt the user with their failures: the log keeps them.
    m_links.messages->log(QString::fromLatin1(control->metaObject()->className()) +
                          QStringLiteral(" (Name: ") + control->objectName() +
                          QStringLiteral("): ") + message);
    QApplication::beep();
}

void DataPanel::LoadWthFiles()
{
    setCurrentIndex(PageTree);
    m_treeBox->setTitle(QStringLiteral("Weather Data Files"));
    const QStringList names = files();

    QProgressBar *gauge = m_links.gauge;
    if (m_links.status)
        m_links.status->setText(QStringLiteral("Searching for valid weather files"));
    if (gauge) {
        gauge->setTextVisible(true);
        gauge->setValue(0);
    }
    // The override cursor is a stack, so the restore below must be reached exactly once. For that
    // reason a cancelled run goes on through the function with no stations and does not return
    // early.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<WeatherStation> stations;
    platform::Status status;
    const bool finished =
        runBuilder(this, gauge, QStringLiteral("Searching for valid weather files"),
                   [&](platform::Feedback &feedback) {
                       status = shell::LoadWthFiles(m_folder, names, stations, &feedback);
                       return status;
                   });
    if (finished) {
        // Painting is held back while the nodes are added and is switched on again below, also
        // after a cancel, where that changes nothing.
        m_tree->setUpdatesEnabled(false);
        m_tree->clear();
    } else {
        stations.clear(); // cancelled: the tree stays as it was
    }
    const QIcon stationIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const WeatherStation &station : stations) {
        auto *node = new QTreeWidgetItem(m_tree, {station.text});
        node->setIcon(0, stationIcon);
        // Station nodes are at level 0 and their files at level 1. viewedFile() and editFile()
        // count on this depth.
        for (const QString &file : station.files)
            (new QTreeWidgetItem(node, {file}))->setIcon(0, fileIcon);
    }

    if (m_links.status)
        m_links.status->clear();
    if (gauge) {
        gauge->setValue(0);
        // runBuilder() used the format for the builder's messages; "%p%" brings the percentage
        // back for the next user of the gauge.
        gauge->setFormat(QStringLiteral("%p%"));
        gauge->setTextVisible(false);
    }
    QApplication::restoreOverrideCursor();
    m_tree->setUpdatesEnabled(true);
    // A failed search still shows the stations it did find, followed by the warning. After a
    // cancel the status is not reported, as the user asked for the stop.
    if (finished && !status)
        m_links.messages->notify(platform::Notice::warning(status.describe()));
}

void DataPanel::SoilTree()
{
    setCurrentIndex(PageTree);
    m_treeBox->setTitle(QStringLiteral("Soil Data Files"));
    // Replaces the mask given to setFolder(), and it stays replaced: mask() and files() go on with
    // the soil mask until setFolder() is called again.
    m_mask = QStringLiteral("*.s*");
    const QStringList names = files();

    std::vector<SoilFileNode> nodes;
    platform::Status status;
    const CropTable &table = *m_links.table;
    if (!runBuilder(this, m_links.gauge, m_treeBox->title(), [&](platform::Feedback &feedback) {
            status = shell::SoilTree(table, m_folder, names, nodes, &feedback);
            return status;
        })) {
        if (m_links.gauge)
            m_links.gauge->setValue(0);
        return; // cancelled: the tree stays as it was
    }
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon analysisIcon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    const QIcon profileIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    // Soil files are at level 0 and profiles at level 1, so a profile finds its file through its
    // parent.
    for (const SoilFileNode &soil : nodes) {
        auto *node = new QTreeWidgetItem(m_tree, {soil.name});
        node->setIcon(0, soil.analysis ? analysisIcon : fileIcon);
        for (const QString &profile : soil.profiles)
            (new QTreeWidgetItem(node, {profile}))->setIcon(0, profileIcon);
    }
    if (m_links.gauge)
        m_links.gauge->setValue(0);
    m_tree->setUpdatesEnabled(true);
    if (!status)
        m_links.messages->notify(platform::Notice::warning(status.describe()));
}

// Shared body of the four list builders, which differ only in the folder and mask set beforehand.
// It runs directly, without the progress dialog. A folder with no match leaves the list empty.
void DataPanel::fileList()
{
    setCurrentIndex(PageFiles);
    m_list->clear();
    const QStringList names = files();
    if (names.isEmpty())
        return;
    QStringList errors;
    const std::vector<FileListEntry> entries = fileListEntries(m_folder, names, errors);
    const bool longDate = m_links.settings->option(OptLongFile);
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const FileListEntry &entry : entries) {
        auto *item = new QTreeWidgetItem(m_list, {entry.name});
        item->setIcon(0, icon);
        // A file that cannot be read keeps its row with the name alone, and a warning comes only
        // when its name is among the errors.
        if (entry.accessible) {
            item->setText(1, QString::number(entry.size));
            item->setText(2, fileListDate(entry.modified, longDate));
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        } else if (errors.contains(entry.name)) {
            m_links.messages->notify(
                platform::Notice::warning(QStringLiteral("File access error on ") + entry.name));
        }
    }
}

// Common end of all three click handlers. The old hint goes first, so no early return can leave
// the tooltip of another file. Text that names no file clears the main window's current file.
void DataPanel::previewListedFile(QWidget *control, const QString &text)
{
    control->setToolTip(QString());
    if (text.isEmpty())
        return;
    const QString path = inFolder(text);
    if (!QFileInfo(path).isFile()) {
        m_links.setCurrentFile(QString());
        return;
    }
    // Set before the file is opened, so a file that exists but cannot be read is still the current
    // one.
    m_links.setCurrentFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logError(control, QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") +
                              file.errorString());
        return;
    }
    const QByteArray first = firstLineOf(file);
    // Closed before the preview is asked for, so the panel holds no handle while others read the
    // file.
    file.close();
    if (m_links.settings->option(OptShowHints))
        control->setToolTip(QString::fromLatin1(first));
    m_links.clearPreview();
    m_links.preview(path);
}

// Path for View and Edit, checked on disk at each call because the file may have gone since the
// list was built. A station has no file and no parent, so it gives an empty path. A profile under
// "X.SOL" names no file itself and gives the path of "X.SOL".
QString DataPanel::viewedFile() const
{
    if (currentIndex() == PageFiles) {
        const QTreeWidgetItem *item = m_list->currentItem();
        if (!item)
            return {};
        const QString path = inFolder(item->text(0));
        return QFileInfo(path).isFile() ? path : QString();
    }
    if (currentIndex() == PageTree) {
        const QTreeWidgetItem *item = m_tree->currentItem();
        if (!item)
            return {};
        QString path = inFolder(item->text(0));
        // A soil profile stands for the soil file it is in.
        if (!QFileInfo(path).isFile() && item->parent() && !item->parent()->parent())
            path = inFolder(item->parent()->text(0));
        return QFileInfo(path).isFile() ? path : QString();
    }
    return {};
}

void DataPanel::viewFile()
{
    const QString path = viewedFile();
    if (!path.isEmpty() && m_links.view)
        m_links.view(path);
}

void DataPanel::editFile()
{
    if (currentIndex() != PageTree || !m_links.edit)
        return;
    const QString path = viewedFile();
    if (path.isEmpty())
        return;
    // A soil profile node (level 1, naming no file) gives the profile's code.
    const QTreeWidgetItem *item = m_tree->currentItem();
    QString profile;
    // The same test as in viewedFile(), turned to the text: a weather file is also at level 1 but
    // exists on disk, so its profile code stays empty.
    if (item && item->parent() && !item->parent()->parent() &&
        !QFileInfo(inFolder(item->text(0))).isFile())
        profile = profileCodeOfNode(item->text(0));
    m_links.edit(path, profile);
}

// Serves the buttons of both pages and the pop-up menu, hence selectedText(), which follows the
// page shown.
void DataPanel::mapFile()
{
    const QString selected = selectedText();
    if (selected.isEmpty() || !m_links.map)
        return;
    m_links.map(inFolder(selected));
}

} // namespace shell
