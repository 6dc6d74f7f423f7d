/*
 * Lets the user pick a database table by clicking its name, with its rows shown in an editable
 * grid beside the list. Each showing refills the list, each pick replaces the model, and hiding
 * the window releases it. The chosen name is kept in a hidden label, so selectedTable still
 * answers after the dialog has closed. The database comes from a function that is called at each
 * use, not from a stored connection.
 */
#include "weather_manager/ui/table_to_plot_dialog.h"

#include "platform/db/database.h"
#include "weather_manager/ui/table_page.h"
#include "weather_manager/ui/window_host.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace skyrel
{

TableToPlotDialog::TableToPlotDialog(std::function<QSqlDatabase()> database, QWidget *parent)
    : QDialog(parent), m_database(std::move(database)), m_list(new QListWidget),
      m_selected(new QGroupBox(QStringLiteral("Selected Table"))), m_selectedName(new QLabel),
      m_grid(new QTableView)
{
    setWindowTitle(QStringLiteral("Table to Plot"));
    m_list->setObjectName(QStringLiteral("tables"));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *left = new QGroupBox(QStringLiteral("List of all database tables"));
    (new QVBoxLayout(left))->addWidget(m_list);
    m_selectedName->hide();
    auto *navigator = new QToolBar;
    // With absolute set, only the sign of delta matters: negative means the first row, otherwise
    // the last. If not, delta is a step from the current row, and the clamp holds it at the ends:
    // in 40 rows, a step of 1 from row 39 stays on 39.
    auto go = [this](int delta, bool absolute) {
        if (!m_model || m_model->rowCount() == 0)
            return;
        const int current = m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0;
        int row = absolute ? (delta < 0 ? 0 : m_model->rowCount() - 1) : current + delta;
        row = std::clamp(row, 0, m_model->rowCount() - 1);
        m_grid->selectRow(row);
    };
    navigator->addAction(QStringLiteral("First"), this, [go] { go(-1, true); });
    navigator->addAction(QStringLiteral("Prior"), this, [go] { go(-1, false); });
    navigator->addAction(QStringLiteral("Next"), this, [go] { go(1, false); });
    navigator->addAction(QStringLiteral("Last"), this, [this, go] {
        // All rows are loaded first, since rowCount covers only those fetched so far.
        while (m_model && m_model->canFetchMore())
            m_model->fetchMore();
        go(1, true);
    });
    navigator->addAction(QStringLiteral("Insert"), this, [this] {
        // The new row goes in above the current one, or at the top when no cell is current.
        if (m_model)
            m_model->insertRow(m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : 0);
    });
    navigator->addAction(QStringLiteral("Delete"), this, [this] {
        if (m_model && m_grid->currentIndex().isValid() &&
            confirmDelete(this, QStringLiteral("Delete record?"))) {
            m_model->removeRow(m_grid->currentIndex().row());
            m_model->submitAll();
        }
    });
    navigator->addAction(QStringLiteral("Edit"), this, [this] {
        if (m_grid->currentIndex().isValid())
            m_grid->edit(m_grid->currentIndex());
    });
    navigator->addAction(QStringLiteral("Post"), this, [this] {
        // Unlike TablePage::post, a refusal does not revert: the edit stays in the model, where it
        // can be corrected or dropped with Cancel.
        if (m_model && !m_model->submitAll())
            warning(this, platform::db::describeRefusal(m_model->lastError()).message);
    });
    navigator->addAction(QStringLiteral("Cancel"), this, [this] {
        if (m_model)
            m_model->revertAll();
    });
    navigator->addAction(QStringLiteral("Refresh"), this, [this] {
        if (m_model)
            m_model->select();
    });
    auto *ok = new QPushButton(QStringLiteral("OK"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *right = new QVBoxLayout(m_selected);
    right->addWidget(m_grid);
    right->addWidget(navigator);
    right->addWidget(m_selectedName);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(m_selected, 1);
    resize(650, 335);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(item->text()); });
}

// Clearing before the refill prevents duplicate names, and tables created or removed since the
// last showing are reflected.
void TableToPlotDialog::showEvent(QShowEvent *event)
{
    m_list->clear();
    m_list->addItems(m_database().tables());
    QDialog::showEvent(event);
}

void TableToPlotDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised. The dialog
    // is still in use then, so its table stays loaded.
    if (event->spontaneous())
        return;
    // A partly fetched table keeps a read open on the main connection, which blocks the writes
    // of every worker (an import) until it ends: a closed window lets go of its table.
    m_grid->setModel(nullptr);
    // A changed row still pending is offered to the database before its model is deleted, much as
    // moving to another row would do.
    if (m_model)
        m_model->submit();
    delete m_model;
    m_model = nullptr;
}

// The name is recorded before the table is opened, so selectedTable reports the click itself. The
// old model is detached from the grid and then deleted, and as m_model is replaced at once it
// never dangles.
void TableToPlotDialog::pick(const QString &table)
{
    m_selectedName->setText(table);
    m_selected->setTitle(QStringLiteral("Selected Table : ") + table);
    m_grid->setModel(nullptr);
    delete m_model;
    m_model = new QSqlTableModel(this, m_database());
    m_model->setTable(table);
    // A changed row is written when the user moves to another row, so browsing with the navigator
    // also saves edits.
    m_model->setEditStrategy(QSqlTableModel::OnRowChange);
    m_model->select();
    m_grid->setModel(m_model);
    // Must follow setModel, because it finds the model through the view. Only the Date column gets
    // a delegate here; the other fields keep the view's default display.
    showDatesAsDates(m_grid);
}

// Empty until the first pick. Cancel does not clear it, so the caller has to check the dialog's
// result before using the name.
QString TableToPlotDialog::selectedTable() const
{
    return m_selectedName->text();
}

} // namespace skyrel
