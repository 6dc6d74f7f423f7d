/*
 * Provides the check lists of data and output files and the two pages that hold them. A
 * FileCheckList turns a click into a tick change, an optional first-line hint and a fileChosen
 * signal. The pages open and plot nothing themselves: their buttons and context menus emit request
 * signals, and the receiver reads the ticked names from the lists. OutputsPage passes on
 * fileChosen from both its lists, while DataFilesPage leaves it to be connected through list().
 */
#include "shell/ui/outputs_page.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace shell
{

// Reads at most 4096 bytes, so a huge file without line ends costs little. Both end characters are
// stripped, "abc\r\n" giving "abc"; a file that cannot be opened gives an empty string. Latin-1
// maps every byte to a character, so decoding cannot fail.
QString firstLineOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray line = file.readLine(4096);
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromLatin1(line);
}

FileCheckList::FileCheckList(const QString &objectName, QWidget *parent) : QListWidget(parent)
{
    setObjectName(objectName);
    connect(this, &QListWidget::itemClicked, this, &FileCheckList::clicked);
}

// Replaces the whole list, and with it the ticks. To keep them, take checkedNames() before this
// call and hand the result to check() afterwards.
void FileCheckList::setFiles(const QStringList &names, const QString &folder)
{
    clear();
    m_folder = folder;
    for (const QString &name : names) {
        // Constructing the item with the list as parent also appends it, and the list owns it from
        // then on.
        auto *item = new QListWidgetItem(name, this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList FileCheckList::checkedNames() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            out << item(i)->text();
    return out;
}

QStringList FileCheckList::names() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

// Only adds ticks and never removes one. Names must equal the entry's text exactly, including
// case; those not listed are ignored.
void FileCheckList::check(const QStringList &names)
{
    for (int i = 0; i < count(); ++i)
        if (names.contains(item(i)->text()))
            item(i)->setCheckState(Qt::Checked);
}

// An entry holding a whole path is returned as it is; "a.out" in folder "/data" becomes
// "/data/a.out".
QString FileCheckList::pathOf(const QListWidgetItem *entry) const
{
    const QString text = entry->text().trimmed();
    return QFileInfo(text).isAbsolute() ? text : QDir(m_folder).filePath(text);
}

void FileCheckList::mouseReleaseEvent(QMouseEvent *event)
{
    // Must be stored before the base class runs, because that call emits itemClicked, and
    // clicked() reads the position.
    m_release = event->position().toPoint();
    QListWidget::mouseReleaseEvent(event);
}

// Runs for each itemClicked. The tick changes even when the file does not exist; in that case
// fileChosen carries an empty path, so a receiver can tell that there is nothing to preview.
void FileCheckList::clicked(QListWidgetItem *entry)
{
    // Cleared first, so the hint of the file clicked before does not remain when this one gives
    // none.
    setToolTip(QString());
    if (!entry)
        return;
    // A click on the text toggles the tick; a click on the box has toggled it already.
    const QPoint at = m_release;
    // Used up at once: (-1, -1) fails the test below, so a position can serve one click only.
    m_release = QPoint(-1, -1);
    // The first pixels up to x = 23 count as the box, which the view has toggled itself. A release
    // at x = 10 is left alone, one at x = 80 inside the entry's row flips the tick; toggling in
    // both cases would undo the click on the box.
    if (at.x() > 23 && visualItemRect(entry).contains(at))
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    const QString path = pathOf(entry);
    if (!QFileInfo(path).isFile()) {
        emit fileChosen(QString());
        return;
    }
    // The function is tested before it is called, since calling an empty std::function throws.
    if (showFirstLine && showFirstLine())
        setToolTip(firstLineOf(path));
    emit fileChosen(path);
}

DataFilesPage::DataFilesPage(QWidget *parent) : QWidget(parent)
{
    m_list = new FileCheckList(QStringLiteral("DataListBox"));
    auto *box = new QGroupBox(QStringLiteral("Experimental Data"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(m_list);
    auto *plot = new QPushButton(QStringLiteral("Plot"));
    plot->setObjectName(QStringLiteral("PlotDataButton"));
    connect(plot, &QPushButton::clicked, this, &DataFilesPage::plotRequested);
    auto *view = new QPushButton(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("ViewDataButton"));
    connect(view, &QPushButton::clicked, this, &DataFilesPage::viewRequested);
    auto *edit = new QPushButton(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("EditDataButton"));
    connect(edit, &QPushButton::clicked, this, &DataFilesPage::editRequested);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(plot);
    buttons->addWidget(view);
    buttons->addWidget(edit);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // With this policy Qt builds the context menu from the list's own actions, so adding an action
    // is enough. Its entry emits the same signal as the Plot button.
    m_list->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *plotFile = new QAction(QStringLiteral("&Plot file"), m_list);
    plotFile->setObjectName(QStringLiteral("plotFileAction"));
    connect(plotFile, &QAction::triggered, this, &DataFilesPage::plotRequested);
    m_list->addAction(plotFile);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
}

OutputsPage::OutputsPage(QWidget *parent) : QWidget(parent)
{
    m_generic = new FileCheckList(QStringLiteral("genericOutputList"));
    m_specific = new FileCheckList(QStringLiteral("OutputListBox"));
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("OutputPages"));
    // The order here sets the tab order, which must match the Source enum: tab 0 is Generic and
    // tab 1 is ExperimentSpecific, and currentSource() returns the tab index unconverted.
    for (FileCheckList *list : {m_generic, m_specific}) {
        auto *box = new QGroupBox(QStringLiteral("Model Output Files"));
        (new QVBoxLayout(box))->addWidget(list);
        m_pages->addTab(box, list == m_generic ? QStringLiteral("Generic Output Files")
                                               : QStringLiteral("Experiment Specific"));
        connect(list, &FileCheckList::fileChosen, this, &OutputsPage::fileChosen);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto *viewFile = new QAction(QStringLiteral("&View File"), list);
        viewFile->setObjectName(QStringLiteral("viewOutputAction"));
        // viewRequested names no list, so the receiver has to ask currentSource() which one is
        // shown.
        connect(viewFile, &QAction::triggered, this, &OutputsPage::viewRequested);
        list->addAction(viewFile);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    auto *buttons = new QHBoxLayout;
    auto *plot = new QPushButton(QStringLiteral("Plot"));
    plot->setObjectName(QStringLiteral("PlotOutputsButton"));
    // The lambda reads the tab at the moment of the click, so the signal carries the list then
    // visible.
    connect(plot, &QPushButton::clicked, this, [this] { emit plotRequested(currentSource()); });
    auto *all = new QPushButton(QStringLiteral("All Output Files"));
    all->setObjectName(QStringLiteral("allOutputFilesButton"));
    connect(all, &QPushButton::clicked, this, &OutputsPage::allOutputFilesRequested);
    auto *view = new QPushButton(QStringLiteral("View"));
    view->setObjectName(QStringLiteral("ViewOutputsButton"));
    connect(view, &QPushButton::clicked, this, &OutputsPage::viewRequested);
    buttons->addWidget(plot);
    buttons->addWidget(view);
    buttons->addWidget(all);
    buttons->addStretch(1);
    layout->addLayout(buttons);
}

FileCheckList *OutputsPage::list(Source source) const
{
    return source == Generic ? m_generic : m_specific;
}

int OutputsPage::currentSource() const
{
    return m_pages->currentIndex();
}

// Empties the entries only; each list's folder() keeps its value until the next setFiles().
void OutputsPage::clear()
{
    m_generic->clear();
    m_specific->clear();
}

} // namespace shell
