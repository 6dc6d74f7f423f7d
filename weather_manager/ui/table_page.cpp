/*
 * Puts a station table into an editable grid, with column delegates turning stored serial days and
 * numbers into display text and back. showTable builds a fresh QSqlTableModel, hangs it on the
 * view and then calls showStationFields, which reads the model from the view and gives each value,
 * flag and Date column its delegate. Edits collect in the model, because it submits only on
 * request, until post writes them or a revert drops them. m_model is null while no table is shown,
 * so the toolbar lambdas and the methods test it first.
 */
#include "weather_manager/ui/table_page.h"
#include "platform/db/database.h"

#include "tool_common/ui/date_box.h"
#include "weather_manager/core/field_formats.h"
#include "weather_manager/ui/window_host.h"

#include "platform/rounding.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace skyrel
{

namespace
{
const QString DateFormat = QStringLiteral("dd MMM yyyy");

// The Date column holds serial days; it is shown (centred) and edited as a date.
class SerialDateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A value that is not an integer, or a serial that gives no valid date, falls back to the base
    // class's text instead of leaving the cell blank.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        bool ok = false;
        const int serial = value.toInt(&ok);
        const QDate date = ok ? serialToDate(serial) : QDate();
        return date.isValid() ? locale.toString(date, DateFormat)
                              : QStyledItemDelegate::displayText(value, locale);
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it fills the option from the model's roles; an
        // alignment set before it could be overwritten by one the model supplies.
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *editor = new toolcommon::DateBox(parent);
        editor->setDisplayFormat(DateFormat);
        return editor;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The cast relies on createEditor, which makes a DateBox for this column. A cell without a
        // number reads as 0, so the editor is then offered the date of serial 0.
        static_cast<QDateEdit *>(editor)->setDate(serialToDate(index.data(Qt::EditRole).toInt()));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        // The date goes back as a serial day, so the column keeps its numeric form and the date
        // format exists in the view only.
        model->setData(index, dateToSerial(static_cast<QDateEdit *>(editor)->date()));
    }
};
// A weather value: one decimal shown; typed as a plain number, checked against the field's
// limits when it is taken. A refused value leaves the cell as it was and is said once the
// editor has closed.
class StationValueDelegate : public QStyledItemDelegate
{
public:
    // The view is both the parent and the target of the refusal message, so m_view stays valid for
    // as long as this delegate lives.
    StationValueDelegate(const QString &field, const FieldFormat &format, QAbstractItemView *view)
        : QStyledItemDelegate(view), m_field(field), m_format(format), m_view(view)
    {
    }
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        return valueDisplayText(value);
    }
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        return new QLineEdit(parent);
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        static_cast<QLineEdit *>(editor)->setText(
            v.isNull() ? QString() : QString::fromStdString(platform::decimalText(v.toDouble())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        QVariant value;
        // The outcome comes back in two parts: the return value is the reason for a refusal, and
        // value receives what to store. Only an empty reason lets the model be touched.
        const QString refusal =
            refuseTypedValue(m_format, m_field, static_cast<QLineEdit *>(editor)->text(), value);
        if (refusal.isEmpty()) {
            model->setData(index, value);
            return;
        }
        // Not from inside the editor's closing: the box takes the focus the editor gives up.
        QPointer<QAbstractItemView> view = m_view;
        // The queued call runs once control is back in the event loop, after this method has
        // returned. The lambda carries a copy of the text and a guarded view pointer, not this, so
        // it does not depend on the delegate still existing.
        QMetaObject::invokeMethod(
            m_view, [view, refusal] { warning(view, refusal); }, Qt::QueuedConnection);
    }

private:
    QString m_field;
    FieldFormat m_format;
    QAbstractItemView *m_view;
};

// A flag: one character.
class StationFlagDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        // Only the editor's length limit is special here. Loading and storing are left to the base
        // class, which goes through the line edit's text.
        auto *editor = new QLineEdit(parent);
        editor->setMaxLength(1);
        return editor;
    }
};

} // namespace

// Needs the model to be on the view already, since it is read back from there; a view with another
// kind of model is left alone. Headings are stored in the model and widths in the view, so this
// has to run again for each new model.
void showStationFields(QTableView *view, double maxImportValue)
{
    auto *model = qobject_cast<QSqlTableModel *>(view->model());
    if (!model)
        return;
    showDatesAsDates(view);
    const QSqlRecord record = model->record();
    const QFontMetrics metrics(view->font());
    const QFontMetrics headingMetrics(view->horizontalHeader()->font());
    // The style's margin counts once for each side, plus 8 pixels of slack: a margin of 3 gives 2
    // * 3 + 8 = 14.
    const int padding =
        2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 8;
    for (int c = 0; c < record.count(); ++c) {
        const QString field = record.fieldName(c);
        const FieldFormat format = fieldFormat(field, maxImportValue);
        // Fields that are neither values nor flags skip the heading and width steps as well; among
        // them the Date column has its delegate from showDatesAsDates above.
        if (format.kind == FieldFormat::Kind::Value)
            view->setItemDelegateForColumn(c, new StationValueDelegate(field, format, view));
        else if (format.kind == FieldFormat::Kind::Flag)
            view->setItemDelegateForColumn(c, new StationFlagDelegate(view));
        else
            continue;
        model->setHeaderData(c, Qt::Horizontal, format.heading);
        // As wide as its characters or its heading, whichever is wider.
        view->setColumnWidth(
            c, std::max(metrics.horizontalAdvance(QString(format.width, QLatin1Char('0'))),
                        headingMetrics.horizontalAdvance(format.heading)) +
                   padding);
    }
}

void showDatesAsDates(QTableView *view)
{
    auto *model = qobject_cast<QSqlTableModel *>(view->model());
    // Both a missing model and a missing Date column end up as -1, so the single test below covers
    // the two cases.
    const int date = model ? model->record().indexOf(QStringLiteral("Date")) : -1;
    if (date < 0)
        return;
    // The delegate is looked up by object name, so repeated calls on one view reuse it instead of
    // adding another child each time.
    auto *delegate = view->findChild<QStyledItemDelegate *>(QStringLiteral("serialDates"),
                                                            Qt::FindDirectChildrenOnly);
    if (!delegate) {
        delegate = new SerialDateDelegate(view);
        delegate->setObjectName(QStringLiteral("serialDates"));
    }
    // Set on every call, even for a reused delegate, because Date may sit at a different position
    // in the table now shown.
    view->setItemDelegateForColumn(date, delegate);
}

// Buttons that need more than the grid only emit signals for the owner to handle; Update and the
// navigator work on the model directly. No model exists yet at this point.
TablePage::TablePage(TableKind kind, const QString &caption, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_view(new QTableView(this)),
      m_caption(new QLabel(caption, this))
{
    auto *tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("pageTools"));
    tools->addAction(QStringLiteral("Properties"), this, &TablePage::propertiesRequested);
    tools->addAction(QStringLiteral("Export"), this, &TablePage::exportRequested);
    tools->addAction(QStringLiteral("Graph"), this, &TablePage::graphRequested);
    tools->addAction(QStringLiteral("Update"), this, [this] { post(); });
    tools->addAction(QStringLiteral("Month"), this, &TablePage::monthRequested);
    tools->addAction(QStringLiteral("Scan"), this, &TablePage::scanRequested);

    // The navigator: moves, insert, delete, post, cancel, refresh.
    auto *navigator = new QToolBar(this);
    navigator->setObjectName(QStringLiteral("navigator"));
    // The empty check must precede the clamp, whose upper bound would otherwise be -1, below its
    // lower bound. With rows present, Prior on row 0 asks for -1 and stays on 0, and Next on the
    // last row stays there.
    auto go = [this](int row) {
        if (!m_model || m_model->rowCount() == 0)
            return;
        row = std::clamp(row, 0, m_model->rowCount() - 1);
        m_view->selectRow(row);
        m_view->scrollTo(m_model->index(row, 0));
    };
    // Without a current cell this counts as row 0, so Next then selects row 1.
    auto current = [this] {
        return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : 0;
    };
    navigator->addAction(QStringLiteral("First"), this, [go] { go(0); });
    navigator->addAction(QStringLiteral("Prior"), this, [go, current] { go(current() - 1); });
    navigator->addAction(QStringLiteral("Next"), this, [go, current] { go(current() + 1); });
    navigator->addAction(QStringLiteral("Last"), this, [this, go] {
        if (m_model) {
            // The model can load rows in batches, and rowCount counts only those loaded.
            // Everything is fetched first, otherwise Last could stop at the end of the first
            // batch.
            while (m_model->canFetchMore())
                m_model->fetchMore();
            go(m_model->rowCount() - 1);
        }
    });
    navigator->addAction(QStringLiteral("Delete"), this, [this] {
        if (!m_model || !m_view->currentIndex().isValid())
            return;
        if (!confirmDelete(this, QStringLiteral("Delete record?")))
            return;
        // Under manual submit removeRow only marks the row; post does the actual delete. It sends
        // every other pending edit along too, and a refusal brings the row back through post's
        // revert.
        m_model->removeRow(m_view->currentIndex().row());
        post();
    });
    navigator->addAction(QStringLiteral("Post"), this, [this] { post(); });
    navigator->addAction(QStringLiteral("Cancel"), this, [this] {
        if (m_model)
            m_model->revertAll();
    });
    navigator->addAction(QStringLiteral("Refresh"), this, [this] {
        // select reads the table again and drops edits not yet submitted.
        if (m_model)
            m_model->select();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(m_caption);
    top->addStretch();
    top->addWidget(tools);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(navigator);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
}

void TablePage::clear()
{
    // The view lets go of the model before it is deleted, and the pointer is nulled because the
    // other methods take null to mean that no table is shown.
    m_view->setModel(nullptr);
    delete m_model;
    m_model = nullptr;
    m_table.clear();
}

// The old model goes first, along with any edits it still holds, so a caller who wants them kept
// must post before calling this. A closed database or unknown table therefore leaves the page
// empty and tableName blank. The name is matched without regard to case, but kept as the caller
// spelled it.
void TablePage::showTable(const QSqlDatabase &db, const QString &table)
{
    clear();
    if (!db.isOpen() || !db.tables().contains(table, Qt::CaseInsensitive))
        return;
    m_table = table;
    m_model = new QSqlTableModel(this, db);
    m_model->setTable(table);
    // Holding edits back until submitAll is what gives isDirty, post and discard something to act
    // on.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    // Sorting is set before select because it only takes effect when the rows are read. Column 0
    // is also the one selectDate searches.
    m_model->setSort(0, Qt::AscendingOrder);
    m_model->select();
    m_view->setModel(m_model);
    showStationFields(m_view, m_maxValue);
}

// True also covers having nothing to post. After a successful submitAll the model reads its rows
// again, so the view loses its selection. After a refusal all pending edits are reverted, not just
// the refused one, so a second call finds nothing dirty and returns true.
bool TablePage::post()
{
    if (!m_model || !m_model->isDirty())
        return true;
    if (m_model->submitAll())
        return true;
    // A refused value is said in the program's terms, not the engine's.
    warning(this, platform::db::describeRefusal(m_model->lastError()).message);
    m_model->revertAll();
    return false;
}

void commitOpenEditor(QAbstractItemView *view)
{
    // An editor is a child of the viewport, so a focused widget elsewhere in the window is
    // ignored. commitData is a protected slot and is therefore called by name; the direct
    // connection ensures the text has passed through the delegate when this returns.
    if (QWidget *editor = QApplication::focusWidget();
        editor && view->viewport()->isAncestorOf(editor))
        QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection,
                                  Q_ARG(QWidget *, editor));
}

// The commit has to come before the dirty test: a value typed into an otherwise unchanged grid is
// not in the model yet. If the delegate refuses that value, the model stays as it was and the
// typing does not count as an edit.
bool TablePage::hasUnpostedEdit()
{
    if (!m_model)
        return false;
    commitOpenEditor(m_view);
    return m_model->isDirty();
}

void TablePage::discard()
{
    if (m_model)
        m_model->revertAll();
}

bool TablePage::selectDate(int serial)
{
    if (!m_model)
        return false;
    // Rows are fetched only when the search runs past those loaded, so an early date costs no full
    // read. With 256 rows loaded and the match at row 300, the search fetches more at row 256 and
    // goes on. The second range check ends the search when a fetch adds nothing.
    for (int row = 0;; ++row) {
        if (row >= m_model->rowCount()) {
            if (!m_model->canFetchMore())
                return false;
            m_model->fetchMore();
        }
        if (row >= m_model->rowCount())
            return false;
        if (m_model->record(row).value(0).toInt() == serial) {
            m_view->selectRow(row);
            m_view->scrollTo(m_model->index(row, 0));
            return true;
        }
    }
}

} // namespace skyrel
