/*
 * Shows a folder of documents as a tree beside a PDF preview, and hands a double-clicked document
 * to the openDocument callback. rebuild() reads the tree below m_root, stores path and folder flag
 * in each item's user roles, and then selects the entry named by m_key. The click handlers work
 * from those roles alone. Icons come from a DocumentIcons object, which looks up each ordinary
 * file extension once and keeps the result.
 */
#include "shell/ui/document_browser.h"

#include "tool_common/ui/message_box.h"
#include "tool_common/ui/whole_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// The kind's icon as the desktop names it, else the generic one Qt draws for the file.
QIcon desktopIcon(const QFileInfo &file)
{
    static const QMimeDatabase mime;
    // MatchExtension goes by the name without reading the content, which suits a result that
    // fileIcon() caches per extension.
    const QMimeType type = mime.mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QFileIconProvider().icon(file);
    return icon;
}

bool isProgram(const QFileInfo &file)
{
    return file.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0 ||
           (file.suffix().isEmpty() && file.isExecutable());
}

} // namespace

DocumentIcons::DocumentIcons() : lookup(desktopIcon)
{
    // The fifteen pictures of the shell's list; the tree uses the file, the two folder and the
    // program pictures.
    const QStyle *style = QApplication::style();
    // The order counts: standard() takes a position in this array, so it must agree with constants
    // such as File, FolderClosed, FolderOpen and Program.
    const QStyle::StandardPixmap pictures[StandardCount] = {
        QStyle::SP_FileIcon,     QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
        QStyle::SP_DriveFDIcon,  QStyle::SP_DriveHDIcon,   QStyle::SP_DriveNetIcon,
        QStyle::SP_DriveCDIcon,  QStyle::SP_DriveDVDIcon,  QStyle::SP_TrashIcon,
        QStyle::SP_DesktopIcon,  QStyle::SP_ComputerIcon,  QStyle::SP_DirHomeIcon,
        QStyle::SP_FileLinkIcon, QStyle::SP_DirLinkIcon,   QStyle::SP_ComputerIcon};
    for (QStyle::StandardPixmap picture : pictures)
        m_standard.append(style->standardIcon(picture));
}

// Created at the first call, which must come after the QApplication exists, because the
// constructor asks it for the style.
DocumentIcons &DocumentIcons::shared()
{
    static DocumentIcons icons;
    return icons;
}

QIcon DocumentIcons::standard(int position) const
{
    return position >= 0 && position < m_standard.size() ? m_standard[position] : QIcon();
}

// The order of the tests matters. An "ico" file shows its own picture and a program is judged file
// by file, so both are settled before the cache. The rest share one icon per lower-case extension:
// "A.PDF" and "b.pdf" both use the key "pdf" and cost one lookup.
QIcon DocumentIcons::fileIcon(const QFileInfo &file)
{
    const QString ext = file.suffix().toLower();
    if (ext == QLatin1String("ico")) {
        const QIcon own(file.absoluteFilePath());
        return own.availableSizes().isEmpty() ? standard(File) : own;
    }
    if (isProgram(file))
        return standard(Program);
    if (ext.isEmpty())
        return standard(File);
    auto cached = m_byExtension.constFind(ext);
    if (cached != m_byExtension.constEnd())
        return *cached;
    ++m_lookups;
    QIcon icon = lookup ? lookup(file) : QIcon();
    if (icon.isNull())
        icon = standard(File);
    // The fallback is stored too, so an extension without an icon is not looked up again.
    m_byExtension.insert(ext, icon);
    return icon;
}

// Keeps a reference to icons, which must outlive the dialog.
DocumentBrowser::DocumentBrowser(QWidget *parent, DocumentIcons &icons)
    : QDialog(parent), m_icons(icons)
{
    setObjectName(QStringLiteral("documentBrowser"));
    setWindowTitle(QStringLiteral("Double Click to View ..."));

    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto addButton = [&](const QString &text, const QString &name, QStyle::StandardPixmap picture,
                         void (DocumentBrowser::*slot)()) {
        QAction *action = bar->addAction(style()->standardIcon(picture), text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, slot);
    };
    addButton(QStringLiteral("Expand"), QStringLiteral("expandAction"),
              QStyle::SP_ToolBarVerticalExtensionButton, &DocumentBrowser::expandAll);
    addButton(QStringLiteral("Collapse"), QStringLiteral("collapseAction"),
              QStyle::SP_ToolBarHorizontalExtensionButton, &DocumentBrowser::collapseAll);
    addButton(QStringLiteral("Show Preview"), QStringLiteral("showPreviewAction"),
              QStyle::SP_DialogOpenButton, &DocumentBrowser::openSelected);
    QAction *exit =
        bar->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("exitAction"));
    connect(exit, &QAction::triggered, this, &QDialog::close);

    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("documentTree"));
    m_tree->header()->hide();
    toolcommon::keepItemsWhole(m_tree);
    connect(m_tree, &QTreeWidget::itemClicked, this, &DocumentBrowser::previewSelected);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, &DocumentBrowser::openSelected);
    // The selected folder shows the open-folder picture.
    connect(m_tree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *now, QTreeWidgetItem *before) {
                if (before && before->data(0, Qt::UserRole + 1).toBool())
                    before->setIcon(0, m_icons.standard(DocumentIcons::FolderClosed));
                if (now && now->data(0, Qt::UserRole + 1).toBool())
                    now->setIcon(0, m_icons.standard(DocumentIcons::FolderOpen));
            });

    m_document = new QPdfDocument(this);
    m_view = new QPdfView;
    m_view->setObjectName(QStringLiteral("pdfPreview"));
    m_view->setDocument(m_document);
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_page = new QSpinBox;
    m_page->setObjectName(QStringLiteral("pageBox"));
    m_page->setPrefix(QStringLiteral("Page "));
    m_page->setRange(0, 0);
    m_zoom = new QComboBox;
    m_zoom->setObjectName(QStringLiteral("zoomBox"));
    // The item data doubles as a mode: 0 fits the width, a negative value fits the whole page, and
    // a positive value is the zoom factor itself, so 0.75 reads "75 %".
    m_zoom->addItem(QStringLiteral("Fit width"), 0.0);
    m_zoom->addItem(QStringLiteral("Whole page"), -1.0);
    for (double factor : {0.5, 0.75, 1.0, 1.5, 2.0})
        m_zoom->addItem(QStringLiteral("%1 %").arg(factor * 100), factor);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] {
        const double factor = m_zoom->currentData().toDouble();
        if (factor == 0.0) {
            m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
        } else if (factor < 0) {
            m_view->setZoomMode(QPdfView::ZoomMode::FitInView);
        } else {
            m_view->setZoomMode(QPdfView::ZoomMode::Custom);
            m_view->setZoomFactor(factor);
        }
    });
    // The box counts from 1 and the navigator from 0, so page 3 jumps to index 2. The value 0
    // stands for no document and is ignored.
    connect(m_page, &QSpinBox::valueChanged, this, [this](int page) {
        if (page >= 1 && page <= m_document->pageCount())
            m_view->pageNavigator()->jump(page - 1, {}, m_view->pageNavigator()->currentZoom());
    });
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this](int page) {
                // Without the blocker, scrolling onto a page would change the box, whose handler
                // would jump and pull the view away from where the user scrolled.
                const QSignalBlocker block(m_page);
                m_page->setValue(page + 1);
            });

    auto *previewPane = new QWidget;
    auto *previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto *previewBar = new QHBoxLayout;
    previewBar->addWidget(m_page);
    previewBar->addWidget(m_zoom);
    previewBar->addStretch(1);
    previewLayout->addLayout(previewBar);
    previewLayout->addWidget(m_view, 1);

    auto *split = new QSplitter;
    split->setObjectName(QStringLiteral("documentSplit"));
    split->addWidget(m_tree);
    split->addWidget(previewPane);
    split->setStretchFactor(1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(split, 1);
    resize(900, 620);
}

// View and document are both deleted later as children of the dialog; detaching first keeps the
// view from using a document that goes before it.
DocumentBrowser::~DocumentBrowser()
{
    m_view->setDocument(nullptr);
}

void DocumentBrowser::addChildren(QTreeWidgetItem *parent, const DocumentNode &node)
{
    for (const DocumentNode &child : node.children) {
        auto *item = new QTreeWidgetItem(parent, QStringList{child.name});
        item->setData(0, Qt::UserRole, child.path);
        // Set before any item can become current, because the currentItemChanged handler reads
        // this flag to choose folders for the open or closed picture.
        item->setData(0, Qt::UserRole + 1, child.folder);
        if (child.folder) {
            item->setIcon(0, m_icons.standard(DocumentIcons::FolderClosed));
            addChildren(item, child);
        } else {
            item->setIcon(0, m_icons.fileIcon(QFileInfo(child.path)));
        }
    }
}

// Closes the preview and forgets both remembered paths, so the first click afterwards loads again
// even for the same file. An empty key selects the top node; a key that is not found leaves
// nothing selected and tells the user.
void DocumentBrowser::rebuild()
{
    m_document->close();
    m_previewed.clear();
    m_lastPreviewed.clear();
    m_tree->clear();
    const DocumentNode top = readDocumentTree(m_root);
    auto *topItem = new QTreeWidgetItem(m_tree, QStringList{m_root});
    topItem->setData(0, Qt::UserRole, m_root);
    topItem->setData(0, Qt::UserRole + 1, true);
    topItem->setIcon(0, m_icons.standard(DocumentIcons::FolderClosed));
    addChildren(topItem, top);
    if (m_key.isEmpty()) {
        m_tree->setCurrentItem(topItem);
        topItem->setExpanded(true);
    } else if (selectKey()) {
        m_tree->currentItem()->setExpanded(true);
    } else {
        m_tree->setCurrentItem(nullptr);
        m_tree->clearSelection();
        toolcommon::showInformation(this, QStringLiteral("Not found!"));
    }
}

// Only the last part of the key counts: in "Manuals/Guide.pdf" the slash is at 7, so the name
// starts at 8. Without a slash, -1 + 1 keeps the whole key. cleanPath() drops a trailing slash
// that would leave the name empty. The first match wins when names repeat.
bool DocumentBrowser::selectKey()
{
    QString name = QDir::cleanPath(QDir::fromNativeSeparators(m_key));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.isEmpty())
        return false;
    // Tree order, depth first from the top node; names compared ignoring case.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        if ((*it)->text(0).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
            up->setExpanded(true);
        m_tree->setCurrentItem(*it);
        m_tree->scrollToItem(*it);
        m_tree->setFocus();
        return true;
    }
    return false;
}

QString DocumentBrowser::nodePath(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// A member without arguments, because addButton() takes slots of that form.
void DocumentBrowser::expandAll()
{
    m_tree->expandAll();
}

void DocumentBrowser::collapseAll()
{
    m_tree->collapseAll();
}

// Clicking the same PDF twice loads it once. A file of another kind leaves the shown document
// alone but is remembered, so going back to the PDF loads it again.
void DocumentBrowser::previewSelected()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent())
        return; // the top node
    const QString path = nodePath(item);
    if (path != m_lastPreviewed &&
        QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        ++m_loads;
        m_document->load(path);
        m_previewed = path;
        // Twelve pages give the range 1 to 12; a document without pages, as after a failed load,
        // gives 0 to 0.
        m_page->setRange(m_document->pageCount() > 0 ? 1 : 0, m_document->pageCount());
        m_page->setValue(m_document->pageCount() > 0 ? 1 : 0);
    }
    m_lastPreviewed = path;
}

// Does nothing for the top node or while openDocument is unset; folders below the top are passed
// on like files.
void DocumentBrowser::openSelected()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || !item->parent() || !openDocument)
        return;
    openDocument(nodePath(item));
}

} // namespace shell
