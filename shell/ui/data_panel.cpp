#include "data_panel.h"

#include "data_browsers.h"

#include "platform/files.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell
{

namespace
{

// The gauge of the status bar follows a builder without yielding to the message loop.
class PanelGauge : public platform::Feedback
{
public:
    explicit PanelGauge(QProgressBar *bar) : m_bar(bar) {}
    void progress(int percent) override
    {
        if (!m_bar)
            return;
        m_bar->setValue(percent);
        m_bar->repaint();
    }
    void message(const QString &text) override
    {
        if (m_bar)
            m_bar->setFormat(text);
    }

private:
    QProgressBar *m_bar;
};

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

} // namespace

DataPanel::DataPanel(Links links, QWidget *parent)
    : QStackedWidget(parent), m_links(std::move(links))
{
    setObjectName(QStringLiteral("dataPanel"));

    // Page 0: nothing.
    addWidget(new QWidget);

    // Page 1: the file list.
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("fileList"));
    m_list->setHeaderLabels(
        {QStringLiteral("Filename"), QStringLiteral("Size"), QStringLiteral("Date")});
    m_list->setRootIsDecorated(false);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSortingEnabled(false);
    m_list->header()->resizeSection(0, 200);
    m_list->header()->resizeSection(1, 100);
    m_list->header()->resizeSection(2, 250);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_links.disableSensitivity();
        previewClick(m_list, item ? item->text(0) : QString());
    });
    m_listBox = new QGroupBox(QStringLiteral("Price Files"));
    m_listBox->setObjectName(QStringLiteral("fileListBox"));
    auto *listLayout = new QVBoxLayout(m_listBox);
    listLayout->addWidget(m_list);
    QPushButton *viewList = viewButton(m_listBox, QStringLiteral("ViewFileListButton"));
    connect(viewList, &QPushButton::clicked, this, &DataPanel::viewFile);
    listLayout->addWidget(viewList, 0, Qt::AlignLeft);
    addWidget(m_listBox);

    // Page 2: the data tree.
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("dataTree"));
    m_tree->setHeaderHidden(true);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        m_links.disableSensitivity();
        m_links.clearPreview();
        previewClick(m_tree, item ? item->text(0) : QString());
    });
    m_treeBox = new QGroupBox(QStringLiteral("Weather Data"));
    m_treeBox->setObjectName(QStringLiteral("treePanel"));
    auto *treeLayout = new QVBoxLayout(m_treeBox);
    treeLayout->addWidget(m_tree);
    QPushButton *viewTree = viewButton(m_treeBox, QStringLiteral("ViewDataTreeButton"));
    connect(viewTree, &QPushButton::clicked, this, &DataPanel::viewFile);
    treeLayout->addWidget(viewTree, 0, Qt::AlignLeft);
    addWidget(m_treeBox);
}

void DataPanel::setExperimentsPage(QWidget *page)
{
    while (count() > PageExperiments)
        removeWidget(widget(PageExperiments));
    addWidget(page);
}

void DataPanel::setFolder(const QString &folder, const QString &mask)
{
    m_folder = folder;
    m_mask = mask;
}

QStringList DataPanel::files() const
{
    QStringList names;
    if (m_folder.isEmpty())
        return names;
    for (const QString &path : platform::listFilesCaseInsensitive(m_folder, {m_mask}))
        names.append(QFileInfo(path).fileName());
    return names;
}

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
    m_tree->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_tree->setUpdatesEnabled(false);

    std::vector<WeatherStation> stations;
    PanelGauge feedback(gauge);
    const platform::Status status = shell::LoadWthFiles(m_folder, names, stations, &feedback);
    const QIcon stationIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const WeatherStation &station : stations) {
        auto *node = new QTreeWidgetItem(m_tree, {station.text});
        node->setIcon(0, stationIcon);
        for (const QString &file : station.files)
            (new QTreeWidgetItem(node, {file}))->setIcon(0, fileIcon);
    }

    if (m_links.status)
        m_links.status->clear();
    if (gauge) {
        gauge->setValue(0);
        gauge->setFormat(QStringLiteral("%p%"));
        gauge->setTextVisible(false);
    }
    QApplication::restoreOverrideCursor();
    m_tree->setUpdatesEnabled(true);
    if (!status)
        m_links.messages->notify(platform::Notice::warning(status.describe()));
}

void DataPanel::SoilTree()
{
    setCurrentIndex(PageTree);
    m_treeBox->setTitle(QStringLiteral("Soil Data Files"));
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_mask = QStringLiteral("*.s*");
    const QStringList names = files();

    std::vector<SoilFileNode> nodes;
    PanelGauge feedback(m_links.gauge);
    const platform::Status status =
        shell::SoilTree(*m_links.table, m_folder, names, nodes, &feedback);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    const QIcon analysisIcon = style()->standardIcon(QStyle::SP_FileDialogInfoView);
    const QIcon profileIcon = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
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

void DataPanel::previewClick(QWidget *control, const QString &text)
{
    control->setToolTip(QString());
    if (text.isEmpty())
        return;
    const QString path = inFolder(text);
    if (!QFileInfo(path).isFile()) {
        m_links.setCurrentFile(QString());
        return;
    }
    m_links.setCurrentFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logError(control, QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") +
                              file.errorString());
        return;
    }
    const QByteArray first = firstLineOf(file);
    file.close();
    if (m_links.settings->option(OptShowHints))
        control->setToolTip(QString::fromLatin1(first));
    m_links.clearPreview();
    m_links.preview(path);
}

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

} // namespace shell
