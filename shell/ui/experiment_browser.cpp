/*
 * Keeps the experiment list, the treatment list under it and the ticks stored in the experiment
 * table in step. A mouse click, the space bar, a changed box and showExperiment all end in
 * showTreatments, which refills the treatment list, writes changed ticks and signals what is
 * shown. A ticked treatment goes the other way: treatmentTicked writes the ticks and derives the
 * experiment's box from them. Both lists emit change signals for changes made in code too, so such
 * changes are made with m_filling set. fill has to name the table before the other steps can use
 * it.
 */
#include "shell/ui/experiment_browser.h"

#include "shell/ui/outputs_page.h"
#include "tool_common/ui/message_box.h"

#include "platform/files.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>

#include <QVBoxLayout>
#include <algorithm>

namespace shell
{

namespace
{

// Values are column indexes in the order of the header labels set in the constructor, so a column
// added or moved has to change in both places.
enum ExpColumn { ColBox, ColNo, ColName, ColDesc, ColModified };
// What showTreatments does with the stored ticks: KeepSelection only displays them, the other two
// write one and the same tick for each treatment of the row.
enum TreatmentAction { KeepSelection, SelectAll, SelectNone };

// Holds the experiment number as an int beside its text in the "#" column; lookups by experiment
// read this role rather than parse the text.
constexpr int ExpNoRole = Qt::UserRole + 3;
constexpr int RowIdRole = Qt::UserRole + 4;

} // namespace

// The database and settings are kept as references, so both have to outlive the widget. buttons
// may be null; otherwise the upper panel's layout takes it over as a child.
ExperimentBrowser::ExperimentBrowser(ShellDatabase &database, const ProgramSettings &settings,
                                     QWidget *buttons, std::function<QString()> selectedNode,
                                     QWidget *parent)
    : QWidget(parent), m_database(database), m_settings(settings),
      m_selectedNode(std::move(selectedNode))
{
    m_expList = new QTreeWidget;
    m_expList->setObjectName(QStringLiteral("ExpListView"));
    m_expList->setHeaderLabels({QStringLiteral(" + "), QStringLiteral("#"),
                                QStringLiteral("Experiment"), QStringLiteral("Description"),
                                QStringLiteral("Modified")});
    m_expList->setRootIsDecorated(false);
    m_expList->setAllColumnsShowFocus(true);
    m_expList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_expList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The header emits sectionClicked only while its sections are clickable, and the select-all
    // column depends on that signal.
    m_expList->header()->setSectionsClickable(true);
    m_expList->header()->resizeSection(ColBox, 34);
    m_expList->header()->resizeSection(ColNo, 34);
    m_expList->header()->resizeSection(ColName, 120);
    m_expList->header()->resizeSection(ColDesc, 330);
    // The description takes the room the other columns leave (see eventFilter), so that
    // "Modified" is not cut at the list's right edge; the user may still widen it.
    m_expList->header()->setStretchLastSection(false);
    m_expList->header()->setSectionResizeMode(ColModified, QHeaderView::ResizeToContents);
    // Two filters are needed: key presses arrive at the list itself, while mouse events and the
    // resizing of its contents area arrive at the viewport.
    m_expList->installEventFilter(this);
    m_expList->viewport()->installEventFilter(this);
    m_expList->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_sensitivityPopup = new QAction(QStringLiteral("Sensitivity"), m_expList);
    m_sensitivityPopup->setObjectName(QStringLiteral("SensitivityPopup"));
    m_sensitivityPopup->setEnabled(false);
    m_expList->addAction(m_sensitivityPopup);
    connect(m_sensitivityPopup, &QAction::triggered, this,
            &ExperimentBrowser::sensitivityRequested);
    // When the mouse toggles a box, itemChanged comes before itemClicked. eventFilter has already
    // raised m_mouseRelease by then, so this handler passes the change over and the click is
    // handled once.
    connect(m_expList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        // A mouse click on the box is handled as a click below, where its position is known;
        // a change made any other way counts as a click on the box.
        if (m_filling || column != ColBox || m_mouseRelease)
            return;
        m_expList->setCurrentItem(item);
        rowClicked(item, true);
    });
    connect(m_expList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (!m_mouseRelease)
            return;
        // Used up here, so that a later change made without the mouse is not taken for part of
        // this click.
        m_mouseRelease = false;
        // The row clicked becomes the selected one, also when the click fell on its box (which
        // the list itself does not select): the treatment list below belongs to that row.
        if (m_expList->currentItem() != item)
            m_expList->setCurrentItem(item);
        // Within 24 pixels of the list's left edge the click fell on the check box.
        rowClicked(item, m_releaseX <= 24);
    });
    connect(m_expList->header(), &QHeaderView::sectionClicked, this,
            &ExperimentBrowser::columnClicked);

    m_treatments = new QListWidget;
    m_treatments->setObjectName(QStringLiteral("TreatmentList"));
    connect(m_treatments, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            treatmentTicked();
    });
    auto *treatmentBox = new QGroupBox(QStringLiteral("Treatments"));
    (new QVBoxLayout(treatmentBox))->addWidget(m_treatments);

    auto *split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("experimentSplit"));
    auto *expPanel = new QWidget;
    auto *expLayout = new QVBoxLayout(expPanel);
    expLayout->setContentsMargins(0, 0, 0, 0);
    expLayout->addWidget(m_expList);
    if (buttons)
        expLayout->addWidget(buttons);
    split->addWidget(expPanel);
    split->addWidget(treatmentBox);
    split->setSizes({260, 160});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);
}

// The emptied m_table is what makes restoreTicks and columnClicked return early until the next
// fill. m_filling is down again on return, which is why fill raises it only after calling this.
void ExperimentBrowser::clear()
{
    m_filling = true;
    m_expList->clear();
    m_treatments->clear();
    m_expList->headerItem()->setText(ColBox, QStringLiteral(" + "));
    m_filling = false;
    m_table.clear();
    m_folder.clear();
    emit runEnabledChanged(false);
}

void ExperimentBrowser::fill(const QString &tableName, const QString &folder,
                             platform::NoticeSink &messages)
{
    clear();
    m_table = tableName;
    m_folder = folder;
    // One row per experiment file.
    m_filling = true;
    int largest = 0;
    for (const ExperimentListRow &exp : m_database.ReadExperiments(m_table, m_folder, messages)) {
        largest = std::max(largest, exp.ExpNo);
        auto *item = new QTreeWidgetItem(m_expList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(ColBox, Qt::Unchecked);
        item->setText(ColNo, QString::number(exp.ExpNo));
        item->setData(ColNo, ExpNoRole, exp.ExpNo);
        item->setText(ColName, exp.ExpName);
        item->setText(ColDesc, exp.ExpDesc);
        item->setText(ColModified, exp.modified);
    }
    m_filling = false;
    // The number column grows to show the largest number whole; it never shrinks below the
    // width it has, so a column the user widened stays so.
    const int margin =
        m_expList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_expList) + 1;
    // With experiments 7, 45 and 120 the text measured is "120"; with a margin of 3, 10 pixels are
    // added to it. An empty list measures "0".
    const int needed =
        m_expList->fontMetrics().horizontalAdvance(QString::number(largest)) + 2 * margin + 4;
    if (m_expList->header()->sectionSize(ColNo) < needed)
        m_expList->header()->resizeSection(ColNo, needed);
}

int ExperimentBrowser::experimentCount() const
{
    return m_expList->topLevelItemCount();
}

void ExperimentBrowser::resetSelectAllHeader()
{
    m_expList->headerItem()->setText(ColBox, QStringLiteral(" + "));
}

void ExperimentBrowser::restoreTicks()
{
    if (m_table.isEmpty())
        return;
    // One read for the whole list: a read per experiment would scan the table once for each.
    std::set<int> ticked;
    const platform::Status read = m_database.tickedExperiments(m_table, ticked);
    m_filling = true;
    bool any = false;
    for (int i = 0; i < m_expList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_expList->topLevelItem(i);
        // With 2 and 5 in the set, rows 1, 2 and 5 come out clear, ticked and ticked, and any
        // turns true, which enables Run.
        const bool on = ticked.count(item->data(ColNo, ExpNoRole).toInt()) > 0;
        item->setCheckState(ColBox, on ? Qt::Checked : Qt::Unchecked);
        any = any || on;
    }
    m_filling = false;
    warn(read);
    emit runEnabledChanged(any);
}

QString ExperimentBrowser::currentExperiment() const
{
    const QTreeWidgetItem *item = m_expList->currentItem();
    return item ? item->text(ColName) : QString();
}

// The name has to match in letter case as well. Changing the current item emits no itemClicked, so
// rowClicked is called directly; passing false for the box leaves the stored ticks alone.
bool ExperimentBrowser::showExperiment(const QString &name)
{
    for (int i = 0; i < m_expList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_expList->topLevelItem(i);
        if (item->text(ColName) == name) {
            m_expList->setCurrentItem(item);
            rowClicked(item, false);
            return true;
        }
    }
    return false;
}

// Does nothing for a good status, so callers can hand over each result without testing it first.
void ExperimentBrowser::warn(const platform::Status &status)
{
    if (!status)
        toolcommon::showWarning(this, status.describe());
}

void ExperimentBrowser::rowClicked(QTreeWidgetItem *item, bool onCheckBox)
{
    m_expList->setToolTip(QString());
    if (!item)
        return;
    // Without a selectedNode function the node is empty, which enables Sensitivity and lists the
    // treatments as for a crop that is not a sequence.
    const QString node = m_selectedNode ? m_selectedNode().trimmed() : QString();
    m_sensitivityPopup->setEnabled(node != QLatin1String("Seasonal") &&
                                   node != QLatin1String("Sequence") &&
                                   node != QLatin1String("Spatial"));
    const bool sequence = node == QLatin1String("Sequence");
    int action = KeepSelection;
    // The box has already toggled when this runs, so its new state is what the user asked for:
    // checked ticks all treatments of the row, clear unticks them.
    if (onCheckBox)
        action = item->checkState(ColBox) == Qt::Checked ? SelectAll : SelectNone;
    showTreatments(item, action, sequence);
}

// Runs after eventFilter has toggled the box, so it reads the new state. Unlike rowClicked it
// tells a sequence by the file name: ABCD0101.sqx counts as one in upper or lower case, whatever
// node the crop tree has.
void ExperimentBrowser::spaceTapped()
{
    QTreeWidgetItem *item = m_expList->currentItem();
    if (!item)
        return;
    const bool sequence = item->text(ColName).toUpper().endsWith(QLatin1String(".SQX"));
    showTreatments(item, item->checkState(ColBox) == Qt::Checked ? SelectAll : SelectNone,
                   sequence);
}

// Rebuilds the lower list for one row and, for SelectAll or SelectNone, stores the outcome.
// Changes are collected while the list fills and written in one call; anySelected has to come
// after that call to see the new ticks.
void ExperimentBrowser::showTreatments(QTreeWidgetItem *row, int action, bool sequence)
{
    const QString path = platform::pathInFolder(m_folder, row->text(ColName));
    if (!QFileInfo(path).isFile()) {
        emit experimentShown(QString(), {});
        return;
    }
    if (m_settings.option(OptShowHints))
        m_expList->setToolTip(firstLineOf(path));

    m_filling = true;
    m_treatments->clear();
    const int expNo = row->data(ColNo, ExpNoRole).toInt();
    const bool rowChecked = row->checkState(ColBox) == Qt::Checked;
    std::vector<std::pair<qint64, bool>> changes;
    std::vector<ExperimentRecord> records;
    const platform::Status read = m_database.treatmentsOf(m_table, expNo, records);
    for (const ExperimentRecord &record : records) {
        auto *entry = new QListWidgetItem(treatmentEntryText(record, sequence), m_treatments);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setData(RowIdRole, record.rowId);
        // Under KeepSelection a stored tick shows only while the row's own box is checked. The
        // other two actions override this: three treatments under SelectAll give three ticked
        // entries and three changes to write.
        Qt::CheckState state = Qt::Unchecked;
        if (record.TrtSel)
            state = rowChecked ? Qt::Checked : Qt::Unchecked;
        if (action == SelectAll) {
            state = Qt::Checked;
            changes.emplace_back(record.rowId, true);
        } else if (action == SelectNone) {
            state = Qt::Unchecked;
            changes.emplace_back(record.rowId, false);
        }
        entry->setCheckState(state);
    }
    m_filling = false;
    warn(read);
    // KeepSelection collects no changes, so merely looking at an experiment writes nothing to the
    // table.
    if (!changes.empty())
        warn(m_database.setSelected(m_table, changes));
    emit runEnabledChanged(m_database.anySelected(m_table));
    emit experimentShown(path, m_database.experimentFiles(m_table, expNo));
}

// Writes the ticks of the whole treatment list, not just the one that changed, then sets the
// experiment's box from them: clear, ticked, clear leaves the box checked, while three clear
// entries leave it clear.
void ExperimentBrowser::treatmentTicked()
{
    QTreeWidgetItem *row = m_expList->currentItem();
    if (!row) {
        emit runEnabledChanged(false);
        return;
    }
    m_filling = true;
    // Cleared up front so that the early returns below leave the row unticked; the last step
    // checks it again if a tick remains.
    row->setCheckState(ColBox, Qt::Unchecked);
    m_filling = false;
    std::vector<ExperimentRecord> records;
    if (const platform::Status read =
            m_database.treatmentsOf(m_table, row->data(ColNo, ExpNoRole).toInt(), records);
        !read) {
        warn(read);
        emit runEnabledChanged(false);
        return;
    }
    if (records.empty()) {
        emit runEnabledChanged(false);
        return;
    }
    std::vector<std::pair<qint64, bool>> changes;
    bool any = false;
    // Entries and records are paired by position, which relies on treatmentsOf giving the order it
    // gave when showTreatments filled the list. The loop ends at the shorter of the two, so
    // neither index runs past its end.
    for (int i = 0; i < m_treatments->count() && i < static_cast<int>(records.size()); ++i) {
        const bool checked = m_treatments->item(i)->checkState() == Qt::Checked;
        changes.emplace_back(records[static_cast<size_t>(i)].rowId, checked);
        any = any || checked;
    }
    warn(m_database.setSelected(m_table, changes));
    m_filling = true;
    row->setCheckState(ColBox, any ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    emit runEnabledChanged(any);
}

void ExperimentBrowser::columnClicked(int column)
{
    if (column != ColBox || m_table.isEmpty())
        return;
    // Without experiments there is nothing to select, and Run stays as it is.
    if (m_database.records(m_table).empty())
        return;
    // The header text is the state itself: " + " means the next click selects everything, " - "
    // that it clears everything. The text flips with each click that gets this far.
    const bool selectAll = m_expList->headerItem()->text(ColBox) == QLatin1String(" + ");
    m_expList->headerItem()->setText(ColBox,
                                     selectAll ? QStringLiteral(" - ") : QStringLiteral(" + "));
    warn(m_database.setAllSelected(m_table, selectAll));
    // The table is already written as a whole, so the boxes only follow it. Without the guard each
    // changed box would run its handler and write again.
    m_filling = true;
    for (int i = 0; i < m_expList->topLevelItemCount(); ++i)
        m_expList->topLevelItem(i)->setCheckState(ColBox, selectAll ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < m_treatments->count(); ++i)
        m_treatments->item(i)->setCheckState(selectAll ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    emit runEnabledChanged(selectAll);
}

bool ExperimentBrowser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_expList->viewport() && event->type() == QEvent::Resize) {
        QHeaderView *header = m_expList->header();
        // If the other columns take 300 pixels of a viewport 700 wide, the description gets 400.
        // In a narrow viewport the header's size hint is the lower limit, and the list scrolls
        // sideways.
        const int others = header->length() - header->sectionSize(ColDesc);
        header->resizeSection(ColDesc, std::max(header->sectionSizeHint(ColDesc),
                                                m_expList->viewport()->width() - others));
    }
    if (watched == m_expList->viewport()) {
        // A release that hit no row is followed by no itemClicked to lower the flag, so the next
        // press does it.
        if (event->type() == QEvent::MouseButtonPress)
            m_mouseRelease = false;
        else if (event->type() == QEvent::MouseButtonRelease) {
            // The filter sees the release before the list does, so the flag and the position are
            // ready when the list emits its signals.
            m_mouseRelease = true;
            m_releaseX = static_cast<QMouseEvent *>(event)->position().toPoint().x();
        }
    }
    if (watched == m_expList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        if (QTreeWidgetItem *item = m_expList->currentItem()) {
            // The toggle is made silently because spaceTapped does the follow-up; otherwise
            // itemChanged would run rowClicked as well and the ticks would be written twice.
            m_filling = true;
            item->setCheckState(ColBox, item->checkState(ColBox) == Qt::Checked ? Qt::Unchecked
                                                                                : Qt::Checked);
            m_filling = false;
            spaceTapped();
        }
        // The key stops here, since the list's own handling of space would toggle the box back.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
