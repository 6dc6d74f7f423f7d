/*
 * Keeps a plot in memory as rows of cells, one cell per series column, and stores it in the
 * database when it is done. Columns and rows are addressed by index, and a name index finds
 * columns. KeyedRows lies over a table and files its row indexes under one chosen key, so a fill
 * can find or append rows without scanning; it holds a reference, so the table must outlive it.
 * The store functions at the end drop the old table, create it anew and insert row by row.
 */
#include "graph_tool/core/plot_table.h"

#include "graph_tool/core/temp_db.h"
#include "platform/db/bulk_insert.h"
#include "platform/db/database.h"
#include "platform/status.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace penvik
{

namespace db = platform::db;
using platform::Status;

int PlotTable::addColumn(const QString &name, SeriesKind kind, int expRow)
{
    // A shared column keeps the kind and expRow it was first added with; those passed now are
    // ignored.
    const int existing = column(name);
    if (existing >= 0)
        return existing;
    columns.push_back({name, kind, expRow});
    // Every row must hold exactly one cell per column, since the other methods index cells by
    // column number without a check.
    for (PlotRow &r : rows)
        r.cells.push_back(Null);
    const int c = columnCount() - 1;
    m_byName.insert(name, c);
    return c;
}

int PlotTable::appendRow()
{
    // Callers get an index and not a reference, because a later append may move the rows in
    // memory.
    PlotRow r;
    r.cells.assign(columns.size(), Null);
    rows.push_back(std::move(r));
    return rowCount() - 1;
}

void PlotTable::dropColumn(int c)
{
    // Needs a valid index. Columns behind c move down by one, so indexes a caller kept are stale:
    // after dropping 2, the former column 5 is 4. The name index is rebuilt for the same reason.
    columns.erase(columns.begin() + c);
    for (PlotRow &r : rows)
        r.cells.erase(r.cells.begin() + c);
    m_byName.clear();
    for (int i = 0; i < columnCount(); ++i)
        m_byName.insert(columns[static_cast<size_t>(i)].name, i);
}

std::vector<int> PlotTable::columnsOf(SeriesKind kind) const
{
    std::vector<int> out;
    for (int c = 0; c < columnCount(); ++c)
        if (columns[static_cast<size_t>(c)].kind == kind)
            out.push_back(c);
    return out;
}

bool PlotTable::columnEmpty(int c) const
{
    // A table without rows counts as empty in every column, so anyData is then false too.
    return std::all_of(rows.begin(), rows.end(),
                       [c](const PlotRow &r) { return isNull(r.cells[static_cast<size_t>(c)]); });
}

bool PlotTable::anyData() const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!columnEmpty(c))
            return true;
    return false;
}

void PlotTable::clear()
{
    columns.clear();
    rows.clear();
    m_byName.clear();
}

// Fills only the map that belongs to the chosen key; look-ups by another key type find nothing.
// Rows without the key are left out. A row added to the table directly, or a key changed later, is
// not seen here.
KeyedRows::KeyedRows(PlotTable &table, By by) : m_table(table), m_by(by)
{
    for (int i = 0; i < table.rowCount(); ++i) {
        const PlotRow &r = table.rows[static_cast<size_t>(i)];
        switch (by) {
        case By::TheOrder:
            if (!r.TheOrder.isNull())
                m_text[r.TheOrder].push_back(i);
            break;
        case By::Date:
            if (!isNull(r.Date))
                m_number[r.Date].push_back(i);
            break;
        case By::RealDate:
            if (r.RealDate.isValid())
                m_day[r.RealDate.toJulianDay()].push_back(i);
            break;
        }
    }
}

int KeyedRows::first(const QString &theOrder) const
{
    const auto it = m_text.constFind(theOrder);
    // front() needs no check for an empty list: a list comes into being only together with its
    // first row.
    return it == m_text.cend() ? -1 : it->front();
}

int KeyedRows::first(double date) const
{
    const auto it = m_number.find(date);
    return it == m_number.end() ? -1 : it->second.front();
}

int KeyedRows::nth(double date, int n) const
{
    const auto it = m_number.find(date);
    // The sign of n is tested before the cast, which would turn -1 into a huge number.
    if (it == m_number.end() || n < 0 || static_cast<size_t>(n) >= it->second.size())
        return -1;
    return it->second[static_cast<size_t>(n)];
}

int KeyedRows::first(const QDate &realDate) const
{
    const auto it = m_day.constFind(realDate.toJulianDay());
    return it == m_day.cend() ? -1 : it->front();
}

int KeyedRows::firstFreeIn(const std::vector<int> *rows, int c) const
{
    if (!rows)
        return -1;
    // Indexes are in insertion order, so the earliest free row wins: for a key with rows 4 and 9
    // and the cell of row 4 filled, the result is 9.
    for (int r : *rows)
        if (isNull(m_table.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)]))
            return r;
    return -1;
}

int KeyedRows::firstFree(const QString &theOrder, int c) const
{
    const auto it = m_text.constFind(theOrder);
    // A key without rows is passed on as a null pointer, which gives -1 like a key whose cells are
    // all filled.
    return firstFreeIn(it == m_text.cend() ? nullptr : &*it, c);
}

int KeyedRows::firstFree(double date, int c) const
{
    const auto it = m_number.find(date);
    return firstFreeIn(it == m_number.end() ? nullptr : &it->second, c);
}

int KeyedRows::append(const QString &theOrder)
{
    // The row is added in any case, but filed only when this index is by TheOrder and the key is
    // not null. A row filed here is found by the next look-up, so a repeated key meets it.
    const int r = m_table.appendRow();
    m_table.rows[static_cast<size_t>(r)].TheOrder = theOrder;
    if (m_by == By::TheOrder && !theOrder.isNull())
        m_text[theOrder].push_back(r);
    return r;
}

int KeyedRows::append(double date)
{
    const int r = m_table.appendRow();
    m_table.rows[static_cast<size_t>(r)].Date = date;
    if (m_by == By::Date && !isNull(date))
        m_number[date].push_back(r);
    return r;
}

int KeyedRows::append(const QDate &realDate)
{
    const int r = m_table.appendRow();
    m_table.rows[static_cast<size_t>(r)].RealDate = realDate;
    if (m_by == By::RealDate && realDate.isValid())
        m_day[realDate.toJulianDay()].push_back(r);
    return r;
}

// Returns row indexes and leaves the table as it is. Any key but RealDate sorts by Date. Dates 5,
// Null, 3, 5 give the order 1, 2, 0, 3.
std::vector<int> orderedRows(const PlotTable &table, KeyedRows::By by)
{
    std::vector<int> order(static_cast<size_t>(table.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    auto keyOf = [&](int i) {
        const PlotRow &r = table.rows[static_cast<size_t>(i)];
        if (by == KeyedRows::By::RealDate)
            return r.RealDate.isValid() ? static_cast<double>(r.RealDate.toJulianDay()) : Null;
        return r.Date;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double ka = keyOf(a), kb = keyOf(b);
        // Null is handled before the comparison: it comes before every number, and two Nulls count
        // as equal, so the stable sort keeps their order.
        if (isNull(ka) || isNull(kb))
            return isNull(ka) && !isNull(kb);
        return ka < kb;
    });
    return order;
}

Status storeExpOut(const QSqlDatabase &database, const std::vector<ExpOutRow> &rows)
{
    dropTable(database, QStringLiteral("Exp_OUT"));
    Status st = db::exec(database, QStringLiteral("CREATE TABLE Exp_OUT (OUT_File TEXT, Variable "
                                                  "TEXT, Run INTEGER, TRNO INTEGER, ExperimentID "
                                                  "TEXT, CropID TEXT, ExpCheck TEXT, Axis TEXT)"));
    if (!st)
        return st;
    db::BulkInserter insert(
        database, QStringLiteral("Exp_OUT"),
        {"OUT_File", "Variable", "Run", "TRNO", "ExperimentID", "CropID", "ExpCheck", "Axis"});
    if (!insert.status())
        return insert.status();
    for (const ExpOutRow &r : rows) {
        // The bind positions follow the column list given to the inserter; change both together.
        insert.bindText(0, r.OUT_File);
        insert.bindText(1, r.Variable);
        insert.bindInt(2, r.Run);
        insert.bindInt(3, r.TRNO);
        insert.bindText(4, r.ExperimentID);
        insert.bindText(5, r.CropID);
        insert.bindText(6, r.ExpCheck);
        insert.bindText(7, r.Axis);
        // A failed insert ends the loop, and finish() supplies the status to return.
        if (!insert.insertRow())
            break;
    }
    return insert.finish();
}

namespace
{
// The date as Qt's ISO form writes it, "yyyy-MM-dd" for the years 0-9999 (and nothing for
// others), without Qt's formatter: a plot by date stores one for each of thousands of rows.
void bindIsoDate(db::BulkInserter &insert, int column, const QDate &d)
{
    int year = 0, month = 0, day = 0;
    d.getDate(&year, &month, &day);
    if (year < 0 || year > 9999) {
        insert.bindText(column, d.toString(Qt::ISODate));
        return;
    }
    // Each digit is cut out by division: for 2026, 2026 / 10 % 10 is 202 % 10 = 2. The array has
    // no closing zero, so its length is passed along.
    const char text[10] = {static_cast<char>('0' + year / 1000),
                           static_cast<char>('0' + year / 100 % 10),
                           static_cast<char>('0' + year / 10 % 10),
                           static_cast<char>('0' + year % 10),
                           '-',
                           static_cast<char>('0' + month / 10),
                           static_cast<char>('0' + month % 10),
                           '-',
                           static_cast<char>('0' + day / 10),
                           static_cast<char>('0' + day % 10)};
    insert.bindText(column, std::string_view(text, sizeof text));
}
} // namespace

Status storeGraphData(const QSqlDatabase &database, const PlotTable &table, const QString &name)
{
    // The three key columns count towards the limit: 1987 series just fit, 1988 are refused. The
    // test comes before the drop, so a refused plot leaves the stored table untouched.
    if (table.columnCount() + 3 > MaxPlotColumns)
        return Status::failure(
            QStringLiteral("The plot has %1 series; at most %2 can be plotted at once.")
                .arg(table.columnCount())
                .arg(MaxPlotColumns - 3));
    dropTable(database, name);
    QString sql = QStringLiteral("CREATE TABLE ") + db::quoteIdentifier(name) +
                  QStringLiteral(" (TheOrder TEXT, Date REAL, RealDate TEXT");
    QStringList names{"TheOrder", "Date", "RealDate"};
    // Series names become column names, so they are quoted; names collects them in the same order
    // for the inserter.
    for (const PlotColumn &c : table.columns) {
        sql += QStringLiteral(", ") + db::quoteIdentifier(c.name) + QStringLiteral(" REAL");
        names << c.name;
    }
    sql += QLatin1Char(')');
    Status st = db::exec(database, sql);
    if (!st)
        return st;
    db::BulkInserter insert(database, name, names);
    if (!insert.status())
        return insert.status();
    for (const PlotRow &r : table.rows) {
        if (!r.TheOrder.isNull())
            insert.bindText(0, r.TheOrder);
        if (!isNull(r.Date))
            insert.bindDouble(1, r.Date);
        if (r.RealDate.isValid())
            bindIsoDate(insert, 2, r.RealDate);
        // Cell c goes to position c + 3, behind the key columns; Null cells are not bound.
        for (size_t c = 0; c < r.cells.size(); ++c)
            if (!isNull(r.cells[c]))
                insert.bindDouble(static_cast<int>(c) + 3, r.cells[c]);
        if (!insert.insertRow())
            break;
    }
    return insert.finish();
}

} // namespace penvik
