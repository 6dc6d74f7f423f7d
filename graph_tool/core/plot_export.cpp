/*
 * Turns the rows and series of state.Plot into cells in state.Export, and those cells into the
 * bytes of the plot text file. FindExcelData builds the single layout; for an output-file time
 * series it stops after the labels and counts, and FindExcelDataOUT_Time builds the cells and the
 * file instead. Both pick their rows through plotRows, fill arrays whose rows and columns count
 * from 1, and pass them through graphDataText to writeText. Ready is set at the start of both and
 * cleared when there is nothing to export or the write fails, so it must be read after the call.
 */
#include "graph_tool/core/plot_export.h"

#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/text_rules.h"
#include "platform/cp1252.h"
#include "platform/rounding.h"
#include "platform/text_io.h"

#include <QDir>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace penvik
{

using platform::Status;

// With the label "Tops" for the code GWAD, "X_Axis_GWAD(RUN1) x 10" splits into "GWAD(RUN1)" and "
// x 10", the key is "GWAD", and the result is "Tops(RUN1) x 10". Without a label the prefix is
// still gone: "GWAD(RUN1) x 10".
QString SelectedVariable(const CodeTable &codes, const QString &name)
{
    if (name.isEmpty())
        return {};
    QString n = name;
    n.remove(QStringLiteral("X_Axis_"));
    QString multiplier;
    // The blanks around the x belong to the search, so an x inside a code does not split it. The
    // multiplier keeps its leading blank and can be put back without adding one.
    const qsizetype x = n.indexOf(QStringLiteral(" x "));
    if (x >= 0) {
        multiplier = n.mid(x);
        n = n.left(x).trimmed();
    }
    const qsizetype open = n.indexOf(QLatin1Char('('));
    const QString key = open < 0 ? n : n.left(open);
    const QString label = codes.label(key);
    if (label.isNull())
        return n + multiplier;
    return label + (open < 0 ? QString() : n.mid(open)) + multiplier;
}

QString displayText(const CodeTable &codes, const QString &name)
{
    return RestoreSymbols(SelectedVariable(codes, name));
}

std::string generalNumber(double v)
{
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(static_cast<float>(v)),
                      std::chars_format::general, 7);
    return std::string(buf, res.ptr);
}

// Brings short titles to 13 characters; with the blank graphDataText puts before each title that
// makes 14, the print zone of writeCell. "GWAD(MZCER) TRT 1" becomes "GWAD(TRT 1)", 11 characters,
// and gets two blanks. Titles of other lengths than those tested are not padded.
QString columnTitle(QString name, bool dropAxisPrefixes)
{
    if (dropAxisPrefixes) {
        name.remove(QStringLiteral("X_Exp_Axis_"));
        name.remove(QStringLiteral("X_Axis_"));
    }
    if (name.size() > 4) {
        const qsizetype open = name.indexOf(QLatin1Char('('));
        // A title without "(" keeps its text.
        if (open >= 0) {
            // The text inside the brackets is dropped and the text after them takes its place.
            // When the closing bracket is missing, the text after "(" is kept instead.
            const qsizetype close = name.indexOf(QLatin1Char(')'));
            const QString inner = close < 0 ? name.mid(open + 1) : name.mid(close + 1);
            name =
                name.left(open).trimmed() + QLatin1Char('(') + inner.trimmed() + QLatin1Char(')');
        }
        if (name.size() == 11)
            name += QStringLiteral("  ");
        else if (name.size() == 12)
            name += QLatin1Char(' ');
    } else if (name.size() == 3) {
        name += QString(10, QLatin1Char(' '));
    } else if (name.size() == 4) {
        name += QString(9, QLatin1Char(' '));
    }
    return name;
}

namespace
{

// The most one cell takes: its text (at most 40 characters) and the blanks to its zone's end.
constexpr qsizetype MaxCellWidth = 56;

// Writes one cell at p, then blanks to the start of the next 14-character print zone; every
// cell takes at least one zone. Returns the end of what it wrote, at most MaxCellWidth on.
char *writeCell(char *p, const ExportValue &c)
{
    // A cell of 15 characters would take (15 + 13) / 14 * 14 = 28. The caller must have
    // MaxCellWidth bytes free at p, since nothing here checks the room.
    char *const start = p;
    switch (c.kind) {
    // Nothing is written for these kinds, so the cell becomes one zone of blanks and the columns
    // after it keep their place. Text cells serve the header, through cellText.
    case ExportCell::Kind::Unset:
    case ExportCell::Kind::Text:
        break;
    case ExportCell::Kind::Null:
        *p++ = ' ';
        break;
    case ExportCell::Kind::Number:
        // The blank stands where a minus sign would, so the digits of positive and negative
        // numbers line up. 12.5 becomes " 12.5 " and then eight blanks.
        if (!(c.number < 0))
            *p++ = ' ';
        // The limit of 39 leaves one character for the blank after the number, which keeps the
        // text within the 40 that MaxCellWidth counts on. A finite number stays within one zone:
        // "-1.234568e+07" is 13 characters, 14 with its blank.
        p = std::to_chars(p, start + 39, static_cast<double>(static_cast<float>(c.number)),
                          std::chars_format::general, 7)
                .ptr;
        *p++ = ' ';
        break;
    case ExportCell::Kind::Date: {
        const QDate d = c.date();
        char buf[40];
        const int n =
            std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.month(), d.day(), d.year());
        // snprintf returns the length it wanted, which can exceed the buffer, or a negative value
        // on failure. The clamp keeps the copy to the 39 characters buf can hold before its
        // terminator.
        std::memcpy(p, buf, static_cast<size_t>(std::clamp(n, 0, 39)));
        p += std::clamp(n, 0, 39);
        break;
    }
    }
    const qsizetype zone = 14;
    // An empty cell counts as one character, so the division below rounds it up to a full zone
    // instead of to zero.
    const qsizetype used = std::max<qsizetype>(1, p - start);
    const qsizetype width = (used + zone - 1) / zone * zone;
    std::memset(p, ' ', static_cast<size_t>(width - (p - start)));
    return start + width;
}

QString cellText(const ExportCell &c)
{
    return c.kind == ExportCell::Kind::Text ? c.text : QString();
}

// The key is a calendar date only for optXAxis 1. For the other settings it is the number in
// r.Date, a day count or a day of year depending on how the table was filled.
ExportValue keyCell(const PlotRow &r, int optXAxis)
{
    return optXAxis == 1 ? ExportValue::day(r.RealDate) : ExportValue::value(r.Date);
}

// The plot query: rows with TheOrder by the key (stored order for the summary).
std::vector<int> plotRows(const ProgramState &s, const std::function<bool(const PlotRow &)> &also)
{
    const PlotTable &t = *s.Plot;
    std::vector<int> out;
    // The summary takes all rows in table order and does not ask the predicate, so a filter passed
    // in has no effect there.
    if (s.FileKind == QLatin1String("SUM")) {
        for (int i = 0; i < t.rowCount(); ++i)
            out.push_back(i);
        return out;
    }
    for (int i : orderedRows(t, s.OptXAxis == 1 ? KeyedRows::By::RealDate : KeyedRows::By::Date))
        if (!t.rows[static_cast<size_t>(i)].TheOrder.isNull() &&
            also(t.rows[static_cast<size_t>(i)]))
            out.push_back(i);
    return out;
}

int halfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

Status writeText(const ProgramState &s, const QByteArray &bytes)
{
    return platform::writeFileAtomically(
        QDir(s.ProgramFolder).filePath(QString::fromLatin1(GraphDataFileName)), bytes);
}

} // namespace

QByteArray graphDataText(const ExportArrays &e, const QString &openedFiles,
                         const QString &headerStart, int first, int last, bool dropAxisPrefixes)
{
    QByteArray out;
    out += "\r\n";
    out += "File(s): " + platform::toCp1252(openedFiles) + "\r\n";
    out += "\r\n";
    QString header = headerStart;
    // An index past the end of SeriesColumns gives an empty title rather than a read outside the
    // vector, so only the separating blank is added.
    auto title = [&](int i) {
        const ExportCell c = i < static_cast<int>(e.SeriesColumns.size())
                                 ? e.SeriesColumns[static_cast<size_t>(i)]
                                 : ExportCell{};
        header += QLatin1Char(' ') + columnTitle(cellText(c), dropAxisPrefixes);
    };
    // Two blocks name every written column; the single layout names its series, whose key
    // column stands under the header's start.
    if (e.twoBlocks)
        for (int c = first; c <= last; ++c)
            title(c);
    else
        for (int c = std::max(first, 2); c <= last; ++c)
            title(c - 1);
    out += platform::toCp1252(header) + "\r\n";
    // The rows go straight into the file's bytes, sized once: a plot of hundreds of series makes
    // a text of many megabytes.
    // Each row is written in place into room for its widest cells, then the room not used is
    // given back: appending cell by cell cost more than making the numbers' text.
    // The room is every row at one zone a cell plus one row at its widest, so the text is
    // never moved while it grows unless cells run wider than a zone: a copy of tens of megabytes
    // cost more than writing them.
    const qsizetype columns = std::max(0, last - first + 1);
    // Two more bytes than the cells need, for the row's CR and LF.
    const qsizetype widestRow = columns * MaxCellWidth + 2;
    out.reserve(out.size() + static_cast<qsizetype>(e.RowCount) * (columns * 14 + 2) + widestRow);
    // From here on out.size() is the room that may be written and used is the length of the real
    // text. The two differ until the last resize.
    qsizetype used = out.size();
    for (int r = 1; r <= e.RowCount; ++r) {
        // On the first row this stretches the size to the reserved capacity without a move. Later
        // it grows only when less than one widest row is left, and at least doubles, so moves stay
        // rare.
        if (out.size() < used + widestRow)
            out.resize(std::max({out.capacity(), out.size() * 2, used + widestRow}));
        // The pointer is taken anew for each row because the resize above may have moved the
        // bytes.
        char *const begin = out.data() + used;
        char *p = begin;
        for (int c = first; c <= last; ++c)
            p = writeCell(p, e.at(r, c));
        *p++ = '\r';
        *p++ = '\n';
        used += p - begin;
    }
    // Cuts off the unused room; without it the file would end in bytes that were never written.
    out.resize(used);
    return out;
}

Status FindExcelData(ProgramState &s, const CodeTable &codes)
{
    ExportArrays &e = s.Export;
    e.Ready = true;
    const PlotTable &t = *s.Plot;
    const std::vector<int> rows = plotRows(s, [](const PlotRow &) { return true; });
    // Returns before the labels, counts and cells are touched, so they keep what an earlier call
    // left. Callers must look at Ready, since the status here is not a failure.
    if (rows.empty()) {
        e.Ready = false;
        return {};
    }
    const int series = t.columnCount();
    // F is the number of series plus 3. Column 1 holds the key and columns 2 to F - 2 the series,
    // so with 4 series F is 7 and the last column is 5.
    const int F = series + 3;
    const int R = static_cast<int>(rows.size());
    e.twoBlocks = false;
    // Takes the series as X and Y pairs: 6 series give 3 of each. The blocks further down replace
    // these counts where the kind of plot allows better ones.
    e.XCount = e.YCount = halfEven((F - 3) / 2.0);
    e.RowCount = R;
    e.SeriesLabels.assign(static_cast<size_t>(F - 1), ExportCell{});
    e.SeriesColumns.assign(static_cast<size_t>(F - 1), ExportCell{});
    // Series i has its label at index i but its values in column i + 1, because the key takes
    // column 1. graphDataText undoes this shift with title(c - 1).
    for (int i = 1; i <= series; ++i) {
        const QString n = t.columns[static_cast<size_t>(i - 1)].name;
        e.SeriesLabels[static_cast<size_t>(i)] = ExportCell::label(displayText(codes, n));
        e.SeriesColumns[static_cast<size_t>(i)] = ExportCell::label(RestoreSymbols(n));
    }
    const bool out = s.FileKind == QLatin1String("OUT");
    // An output-file time series takes the two-block layout at once; its single layout was
    // never read.
    const bool singleRead = !(out && s.OptTimeSeries == 1);
    e.reset(singleRead ? R + 1 : 0, F - 1);
    for (int r = 1; singleRead && r <= R; ++r) {
        const PlotRow &row = t.rows[static_cast<size_t>(rows[static_cast<size_t>(r - 1)])];
        ExportValue key = keyCell(row, s.OptXAxis);
        // Only a numeric key is rounded; a date key has no number to round. Keys and values of
        // this layout are held to four decimals, while the two-block layout exports values as they
        // are.
        if (key.kind == ExportCell::Kind::Number)
            key.number = platform::roundHalfEven(key.number, 4);
        e.at(r, 1) = key;
        for (int i = 1; i <= series; ++i)
            e.at(r, i + 1) = ExportValue::value(
                platform::roundHalfEven(row.cells[static_cast<size_t>(i - 1)], 4));
    }

    auto count = [&](const QString &axis, bool observed) {
        int n = 0;
        for (const ExpOutRow &r : s.ExpOut)
            if (r.Axis == axis && (!observed || r.hasObserved()))
                ++n;
        return n;
    };
    // An output-file scatter is counted from the ExpOut rows instead of the table's columns.
    // Without an X row or without a Y row there is nothing to pair, so the method ends not ready
    // and writes no file.
    if (out && s.OptTimeSeries != 1 && s.OptSimVsObs == 0) {
        e.XCount = count(QStringLiteral("X"), false);
        if (e.XCount == 0) {
            e.Ready = false;
            return {};
        }
        e.ObsXCount = count(QStringLiteral("X"), true);
        // Observed Y values are counted only when there are observed X values to plot them
        // against.
        e.ObsYCount = e.ObsXCount != 0 ? count(QStringLiteral("Y"), true) : 0;
        e.YCount = count(QStringLiteral("Y"), false);
        if (e.YCount == 0) {
            e.Ready = false;
            return {};
        }
    }
    // Here each ExpOut row is one point with both coordinates, so X and Y get the same count.
    if (out && s.OptSimVsObs == 1) {
        if (s.ExpOut.empty()) {
            e.Ready = false;
            return {};
        }
        e.XCount = e.YCount = static_cast<int>(s.ExpOut.size());
    }
    if (s.FileKind == QLatin1String("T-file")) {
        // A scatter of observed files alone pairs its own X and Y columns.
        if (t.countOf(SeriesKind::TFileX) > 0) {
            e.XCount = t.countOf(SeriesKind::TFileX);
            e.YCount = t.countOf(SeriesKind::TFileY);
        }
        e.ObsXCount = e.ObsYCount = 0;
    }
    if (s.FileKind == QLatin1String("SUM"))
        e.ObsXCount = e.ObsYCount = 0;
    // Must stay after the blocks that count observed data, because it overrules them when observed
    // data is switched off.
    if (s.OptExpDataPlot == 0)
        e.ObsXCount = e.ObsYCount = 0;
    // The cell array has no data rows in this case, so a text file made from it would be wrong.
    // FindExcelDataOUT_Time writes the file.
    if (out && s.OptTimeSeries == 1)
        return {};
    const bool summary = s.FileKind == QLatin1String("SUM");
    // The summary has no key column in its text: it starts at column 2 with an empty header start.
    // The other kinds start at column 1, with "Date" standing over the key.
    const Status st = writeText(
        s, graphDataText(e, s.FilesToOpen, summary ? QString() : QStringLiteral(" Date        "),
                         summary ? 2 : 1, F - 2, true));
    if (!st)
        e.Ready = false;
    return st;
}

// Column 1 is the key of the simulated block, 2 to C + 1 its series, C + 2 the key of the observed
// block and C + 3 to C + 2 + Y its series. With C = 2 and Y = 1 that is key, two simulated, key,
// one observed.
Status FindExcelDataOUT_Time(ProgramState &s, const CodeTable &codes)
{
    ExportArrays &e = s.Export;
    e.Ready = true;
    const PlotTable &t = *s.Plot;
    const std::vector<int> sim = t.columnsOf(SeriesKind::SimulatedY);
    const std::vector<int> obs = t.columnsOf(SeriesKind::ObservedY);
    const int C = static_cast<int>(sim.size());
    const int Y = static_cast<int>(obs.size());
    const int F = t.columnCount() + 3;
    if (C < 1) {
        e.Ready = false;
        return Status::failure(QStringLiteral("The plot has no simulated series."));
    }
    // The column list is copied into the returned predicate, which therefore does not depend on
    // the argument staying alive.
    auto anyOf = [](const std::vector<int> &cols) {
        return [cols](const PlotRow &r) {
            for (int c : cols)
                if (!isNull(r.cells[static_cast<size_t>(c)]))
                    return true;
            return false;
        };
    };
    const std::vector<int> all = plotRows(s, [](const PlotRow &) { return true; });
    const int R = static_cast<int>(all.size());
    // N is the last column written to the file. For a table of 2 simulated and 1 observed series F
    // is 6 and N is 5, the observed series; with no observed series N stops before the second key
    // column.
    const int N = Y >= 1 ? F - 1 : F - 2;
    const QString keyName = s.OptXAxis == 1 ? QStringLiteral("Date") : QStringLiteral("Day");
    e.twoBlocks = true;
    e.RowCount = R;
    e.SeriesLabels.assign(static_cast<size_t>(F + 2), ExportCell{});
    e.SeriesColumns.assign(static_cast<size_t>(F + 2), ExportCell{});
    e.SeriesLabels[1] = e.SeriesColumns[1] = ExportCell::label(keyName);
    for (int j = 2; j <= C + 1; ++j) {
        const QString n = t.columns[static_cast<size_t>(sim[static_cast<size_t>(j - 2)])].name;
        e.SeriesLabels[static_cast<size_t>(j)] = ExportCell::label(displayText(codes, n));
        e.SeriesColumns[static_cast<size_t>(j)] = ExportCell::label(RestoreSymbols(n));
    }
    if (Y >= 1)
        e.SeriesLabels[static_cast<size_t>(C + 2)] = e.SeriesColumns[static_cast<size_t>(C + 2)] =
            ExportCell::label(keyName);
    for (int j = C + 3; j <= C + 2 + Y; ++j) {
        const QString n = t.columns[static_cast<size_t>(obs[static_cast<size_t>(j - C - 3)])].name;
        e.SeriesLabels[static_cast<size_t>(j)] = ExportCell::label(displayText(codes, n));
        e.SeriesColumns[static_cast<size_t>(j)] = ExportCell::label(RestoreSymbols(n));
    }
    e.reset(R + 1, C + Y + 2);
    // Rows without any simulated value are left out and the rest move up, so a line in this block
    // and the same line in the observed block can have different keys. That is why each block
    // carries its own key.
    const std::vector<int> simRows = plotRows(s, anyOf(sim));
    for (size_t r = 0; r < simRows.size(); ++r) {
        const PlotRow &row = t.rows[static_cast<size_t>(simRows[r])];
        const int line = static_cast<int>(r) + 1;
        e.at(line, 1) = keyCell(row, s.OptXAxis);
        for (int j = 2; j <= C + 1; ++j)
            e.at(line, j) =
                ExportValue::value(row.cells[static_cast<size_t>(sim[static_cast<size_t>(j - 2)])]);
    }
    std::vector<int> obsRows;
    if (Y >= 1) {
        // For the day of year the rows are taken straight from the table, because plotRows would
        // drop those without a date text, and fillObservedTables writes none to rows it appends by
        // day.
        if (s.OptXAxis == 2) {
            const auto hasObserved = anyOf(obs);
            for (int i : orderedRows(t, KeyedRows::By::Date))
                if (hasObserved(t.rows[static_cast<size_t>(i)]))
                    obsRows.push_back(i);
        } else {
            obsRows = plotRows(s, anyOf(obs));
        }
    }
    // Without observed rows the second block falls back to all rows. With Y at 0 this still fills
    // the key in column C + 2, which the array has room for and the file leaves out.
    if (obsRows.empty())
        obsRows = all;
    for (int r = 1; r <= R; ++r) {
        // The observed block is usually shorter than R. Its remaining lines get Null values and no
        // key.
        const bool has = r <= static_cast<int>(obsRows.size());
        const PlotRow *row =
            has ? &t.rows[static_cast<size_t>(obsRows[static_cast<size_t>(r - 1)])] : nullptr;
        for (int j = C + 3; j <= C + 2 + Y; ++j)
            e.at(r, j) =
                row ? ExportValue::value(
                          row->cells[static_cast<size_t>(obs[static_cast<size_t>(j - C - 3)])])
                    : ExportValue::null();
        if (row)
            e.at(r, C + 2) = keyCell(*row, s.OptXAxis);
    }
    const Status st = writeText(s, graphDataText(e, s.FilesToOpen, QString(), 1, N, false));
    if (!st)
        e.Ready = false;
    return st;
}

} // namespace penvik
