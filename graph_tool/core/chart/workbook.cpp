/*
 * Writes the plotted data, its chart and, if switched on, the statistics to an xlsx file through
 * libxlsxwriter; it also proposes numbered file names and holds the chart colours. writeWorkbook
 * hands a Writer a temporary path, and Writer::write adds the sheets in a fixed order, because
 * chart() builds on the rows and headings that dataSheet() has set. Series reach the library as
 * cell ranges on the Data sheet, not as values. The column arithmetic of dataSheet() and chart()
 * therefore has to change together.
 */
#include "graph_tool/core/chart/workbook.h"

#include "graph_tool/core/plot_export.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/text_rules.h"
#include "platform/text_io.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <deque>
#include <xlsxwriter.h>

namespace penvik::chart
{

// Adds one to the highest number in use, so gaps are not refilled: Graph_data1 and Graph_data5
// lead to Graph_data6, and a folder without such names to Graph_data1. Directories count too,
// since a file cannot take the name of one. The extension is expected with its dot.
QString nextExportName(const QString &folder, const QString &extension)
{
    int highest = 0;
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries) {
        if (!e.startsWith(QLatin1String("graph_data"), Qt::CaseInsensitive) ||
            !e.endsWith(extension, Qt::CaseInsensitive))
            continue;
        QString rest = e;
        // Only what follows the prefix is read as a number: "Graph_data7 copy.xlsx" leaves "7
        // COPY" and counts as 7, while a name without a number counts as 0.
        rest.remove(extension);
        rest = rest.toUpper();
        rest.remove(QStringLiteral("GRAPH_DATA"));
        highest = std::max(highest, static_cast<int>(std::nearbyint(leadingPlainNumber(rest))));
    }
    return QDir(folder).filePath(QStringLiteral("Graph_data%1%2").arg(highest + 1).arg(extension));
}

// Indexes count from 1, so colour i is palette[i - 1]; an index outside 1 to 56 gives black
// instead of a read beyond the table.
quint32 paletteColour(int index)
{
    static const quint32 palette[56] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
        0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
        0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
        0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
        0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
        0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
        0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
    return index >= 1 && index <= 56 ? palette[index - 1] : 0x000000;
}

// Turns a series number, counted from 1, into an index for paletteColour: series 1 gives 46 and so
// 0xFF6600, and series 16 gives 46 again. A C++ remainder takes the sign of the dividend, so 15 is
// added before the second modulo: series 0 gives -1 and then subscript 14.
int Find_MyColorIndex(int series)
{
    static const int table[15] = {46, 55, 10, 7, 6, 45, 41, 43, 39, 12, 4, 40, 33, 56, 16};
    // Past the fifteenth series the colours start again.
    return table[((series - 1) % 15 + 15) % 15];
}

namespace
{

// Column letters have no zero digit, so 1 is subtracted before each division. For column 28, 27 %
// 26 = 1 gives B and 27 / 26 = 1 leaves A, hence AB; 26 is Z and 27 is AA. A column below 1 gives
// an empty string.
QString columnLetters(int column)
{
    QString out;
    for (int c = column; c > 0; c = (c - 1) / 26)
        out.prepend(QChar(u'A' + (c - 1) % 26));
    return out;
}

// libxlsxwriter expects UTF-8, which is what toStdString produces.
std::string utf8(const QString &s)
{
    return s.toStdString();
}

} // namespace

// The heading takes sheet row 1, so the values end at row rowCount + 1: column 2 with 10 rows
// gives "=Data!$B$2:$B$11". The sheet name must match the one added in Writer::write.
QString dataRange(int column, int rowCount)
{
    const QString c = columnLetters(column);
    return QStringLiteral("=Data!$%1$2:$%1$%2").arg(c).arg(rowCount + 1);
}

namespace
{

// Meant for one workbook: headings and keep are only appended to, so a second write would begin
// with the headings of the first. The state and the pairs are held by reference and must outlive
// the object.
class Writer
{
public:
    Writer(const ProgramState &s, const QSqlDatabase &db, const std::vector<Pair> &pairs)
        : s(s), database(db), pairs(pairs), codes(db)
    {
    }
    lxw_error write(const QString &path, const std::vector<StatisticRow> &statistics);

private:
    void dataSheet();
    void chart();
    void statisticSheet(const std::vector<StatisticRow> &rows);
    // Columns count from 1, as on the sheet; outside the list the result is an empty string.
    QString heading(int column) const { return headings.value(column - 1); }
    lxw_chart_series *addSeries(int xColumn, int yColumn);
    int lastRowOf(int column) const;

    const ProgramState &s;
    QSqlDatabase database;
    const std::vector<Pair> &pairs;
    CodeTable codes;
    lxw_workbook *wb = nullptr;
    lxw_worksheet *data = nullptr;
    lxw_chart *ch = nullptr;
    QStringList headings; // row 1 of Data, from column 1
    int columns = 0;
    int rows = 0;
    // A deque leaves its elements in place on push_back, so earlier c_str() pointers stay valid; a
    // vector would move the strings when it grows.
    std::deque<std::string> keep; // strings libxlsxwriter may point to until close (stable)
};

int Writer::lastRowOf(int column) const
{
    // The two blocks of a time series end at different rows: a series ends at its own last value.
    const ExportArrays &e = s.Export;
    // Only numbers and dates count as values, so trailing blanks or text do not lengthen the
    // range. A column without any gives 1, which keeps the range from ending above its first row.
    for (int r = rows; r >= 1; --r) {
        const ExportValue v = e.at(r, column);
        if (v.kind == ExportCell::Kind::Number || v.kind == ExportCell::Kind::Date)
            return r;
    }
    return 1;
}

lxw_chart_series *Writer::addSeries(int xColumn, int yColumn)
{
    // X and Y are matched cell by cell, so both ranges get the same length, that of the longer
    // column.
    const int last = std::max(lastRowOf(xColumn), lastRowOf(yColumn));
    keep.push_back(utf8(dataRange(xColumn, last)));
    const char *x = keep.back().c_str();
    keep.push_back(utf8(dataRange(yColumn, last)));
    lxw_chart_series *series = chart_add_series(ch, x, keep.back().c_str());
    // The name refers to the heading cell, so the legend shows what stands in row 1 of that
    // column.
    keep.push_back(utf8(QStringLiteral("=Data!$%1$1").arg(columnLetters(yColumn))));
    chart_series_set_name(series, keep.back().c_str());
    return series;
}

// Fixes the column layout first and then writes headings and cells. With N plot columns, layout A
// is N + 2 wide because the observed block has a key column of its own; B and C are N + 1 wide,
// with one key column before the series. It also sets rows and headings, which chart() needs.
void Writer::dataSheet()
{
    const ExportArrays &e = s.Export;
    const int N = s.Plot->columnCount();
    rows = e.RowCount;
    const bool tfile = s.FileKind == QLatin1String("T-file");
    const bool summary = s.FileKind == QLatin1String("SUM");
    const bool timeSeries = s.OptTimeSeries == 1 && !tfile && !summary;
    // An index beyond the labels, or a label that is not text, gives an empty heading, so the
    // loops below can run over the full width.
    auto label = [&](int i) {
        return i >= 0 && i < static_cast<int>(e.SeriesLabels.size()) &&
                       e.SeriesLabels[static_cast<size_t>(i)].kind == ExportCell::Kind::Text
                   ? e.SeriesLabels[static_cast<size_t>(i)].text
                   : QString();
    };
    auto runName = [&](const QString &l) { return RunName(s, database, l); };
    if (timeSeries && e.twoBlocks && s.ObsYColumnCount >= 1) { // layout A
        columns = N + 2;
        for (int k = 1; k <= columns; ++k)
            headings << runName(label(k));
    } else if (timeSeries) { // layout B
        columns = N + 1;
        for (int k = 1; k <= columns; ++k)
            headings << label(k);
    } else { // layout C
        columns = N + 1;
        headings << (summary                   ? QStringLiteral(" ")
                     : s.OptXAxis == 1         ? QStringLiteral("Date")
                     : s.OptXAxis == 2         ? QStringLiteral("Day of year")
                     : (s.HasCDAY || s.HasDAP) ? QStringLiteral("Days after Planting")
                                               : QStringLiteral("Days after Start of Simulation"));
        for (int i = 1; i <= N; ++i)
            headings << (summary ? label(i) : runName(label(i)));
    }
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    format_set_align(bold, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format *orange = workbook_add_format(wb), *blue = workbook_add_format(wb);
    for (lxw_format *f : {orange, blue}) {
        format_set_bold(f);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    }
    format_set_font_color(orange, paletteColour(46));
    format_set_font_color(blue, paletteColour(41));
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "d-mmm-yyyy");
    lxw_format *integer = workbook_add_format(wb);
    format_set_num_format(integer, "0");
    for (int c = 1; c <= columns; ++c) {
        lxw_format *f = bold;
        // The first column and the first half of the series are orange: with N = 4, columns 1 to 3
        // are orange, 4 and 5 blue.
        if (summary)
            f = c <= N / 2 + 1 ? orange : blue;
        worksheet_write_string(data, 0, static_cast<lxw_col_t>(c - 1), utf8(heading(c)).c_str(), f);
    }
    // Key columns take a date or whole-number format.
    const int observedKey = e.twoBlocks && s.ObsYColumnCount >= 1 ? N - s.ObsYColumnCount + 2 : -1;
    // The library counts from 0, so column c is written at c - 1. Row r keeps its number because
    // row 0 holds the headings. Cells that are neither number nor date stay blank.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const ExportValue v = e.at(r, c);
            const bool key = !summary && (c == 1 || c == observedKey);
            if (v.kind == ExportCell::Kind::Number)
                worksheet_write_number(data, static_cast<lxw_row_t>(r),
                                       static_cast<lxw_col_t>(c - 1), v.number,
                                       key ? integer : nullptr);
            else if (v.kind == ExportCell::Kind::Date)
                worksheet_write_number(
                    data, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c - 1),
                    static_cast<double>(QDate(1899, 12, 30).daysTo(v.date())), date);
        }
}

// A time series plots each column against its key column, while a scatter chart plots the pairs of
// FindPairsXY against each other. Both address cells by sheet column, so dataSheet() must have
// run.
void Writer::chart()
{
    // An evaluation summary is always a scatter chart.
    const bool timeSeries = s.OptTimeSeries == 1 && s.FileKind != QLatin1String("SUM");
    ch = workbook_add_chart(wb, timeSeries ? LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS
                                           : LXW_CHART_SCATTER);
    const bool summary = s.FileKind == QLatin1String("SUM");
    const int N = s.Plot->columnCount();
    lxw_chart_line noLine{};
    noLine.none = LXW_TRUE;
    // The outline takes the colour in either case, so a hollow marker remains visible.
    auto colour = [](lxw_chart_series *series, quint32 rgb, bool hollow, uint8_t marker) {
        lxw_chart_fill fill{};
        fill.color = rgb;
        fill.none = hollow ? LXW_TRUE : LXW_FALSE;
        lxw_chart_line line{};
        line.color = rgb;
        chart_series_set_marker_type(series, marker);
        chart_series_set_marker_size(series, 4);
        chart_series_set_marker_fill(series, &fill);
        chart_series_set_marker_line(series, &line);
    };
    if (timeSeries) {
        const bool out = s.FileKind == QLatin1String("OUT");
        // For anything but an output file this is 0; S then equals N and all series use the key in
        // column 1.
        const int observed = out ? s.ObsYColumnCount : 0;
        const int S = N - observed;
        std::vector<lxw_chart_series *> made;
        for (int k = 1; k <= N; ++k) {
            // Behind the first key, series k is in column k + 1; behind the second it is in k + 2.
            // With N = 5 and 2 observed series, S is 3, and series 4 takes X from column 5 and Y
            // from column 6.
            lxw_chart_series *series =
                k <= S || !s.Export.twoBlocks ? addSeries(1, k + 1) : addSeries(S + 2, k + 2);
            made.push_back(series);
            if (out && k <= S) {
                colour(series, paletteColour(Find_MyColorIndex(k)), false, LXW_CHART_MARKER_CIRCLE);
                lxw_chart_line line{};
                line.color = paletteColour(Find_MyColorIndex(k));
                chart_series_set_line(series, &line);
            } else if (!out) {
                chart_series_set_line(series, &noLine);
            }
        }
        // Runs once all series exist, as a pair may name any two of them. The number of the pair
        // picks the colour, so both partners get matching markers. An index of -1 becomes series 0
        // and is dropped by the range tests.
        for (size_t p = 0; out && p < pairs.size(); ++p) {
            const int sim = pairs[p].sim + 1, obs = pairs[p].obs + 1; // series numbers
            const quint32 c = paletteColour(Find_MyColorIndex(static_cast<int>(p) + 1));
            if (sim >= 1 && sim <= N)
                colour(made[static_cast<size_t>(sim - 1)], c, false, LXW_CHART_MARKER_CIRCLE);
            if (obs >= 1 && obs <= N) {
                colour(made[static_cast<size_t>(obs - 1)], c, false, LXW_CHART_MARKER_TRIANGLE);
                chart_series_set_line(made[static_cast<size_t>(obs - 1)], &noLine);
            }
        }
        chart_axis_set_name(ch->x_axis, s.OptXAxis == 1   ? "Date"
                                        : s.OptXAxis == 2 ? "Day of year"
                                        : (s.HasCDAY || s.HasDAP)
                                            ? "Days after Planting"
                                            : "Days after Start of Simulation");
        chart_axis_set_num_format(ch->x_axis, s.OptXAxis == 1 ? "d-mmm" : "###");
    } else {
        // The chart's own pairs; X series take their colours in turn.
        const std::vector<XYPair> xy = FindPairsXY(s);
        std::vector<int> xs;
        for (const XYPair &p : xy) {
            // X columns are numbered by first appearance, so Y series on the same X share a
            // colour: X columns 4, 4, 7 give kx 1, 1, 2. The iterator is set again after
            // push_back, which may invalidate it.
            auto it = std::find(xs.begin(), xs.end(), p.x);
            if (it == xs.end())
                xs.push_back(p.x), it = xs.end() - 1;
            const int kx = static_cast<int>(it - xs.begin()) + 1;
            // Plot columns count from 0 and sheet column 1 is the key, hence + 2. This holds
            // because a scatter chart goes with layout C, which has a single key column.
            lxw_chart_series *series = addSeries(p.x + 2, p.y + 2);
            colour(series, summary ? 0x000000 : paletteColour(Find_MyColorIndex(kx)), summary,
                   LXW_CHART_MARKER_AUTOMATIC);
        }
        if (summary) {
            keep.push_back(utf8(s.SelectedFile));
            chart_title_set_name(ch, keep.back().c_str());
            chart_axis_set_name(ch->x_axis, "Simulated Data");
            chart_axis_set_name(ch->y_axis, "Observed Data");
            lxw_chart_font red{}, blueFont{};
            red.color = paletteColour(3);
            blueFont.color = paletteColour(5);
            chart_axis_set_name_font(ch->x_axis, &red);
            chart_axis_set_num_font(ch->x_axis, &red);
            chart_axis_set_name_font(ch->y_axis, &blueFont);
            chart_axis_set_num_font(ch->y_axis, &blueFont);
        } else if (s.OptSimVsObs == 1) {
            chart_axis_set_name(ch->x_axis, "Simulated");
        } else if (!xy.empty()) {
            QString x = heading(xy.front().x + 2);
            // The first pair names the axis for the whole chart. A heading like "LAID Run 3" is
            // cut to "LAID"; without " Run " in it the name is empty.
            const qsizetype run = x.indexOf(QStringLiteral(" Run "));
            keep.push_back(utf8(run < 0 ? QString() : x.left(run)));
            chart_axis_set_name(ch->x_axis, keep.back().c_str());
        }
    }
    chart_legend_set_position(ch, LXW_CHART_LEGEND_BOTTOM);
    chart_axis_major_gridlines_set_visible(ch->y_axis, LXW_FALSE);
    // The chart gets a sheet of its own, which follows Data because sheets appear in the order
    // they are added.
    lxw_chartsheet *sheet = workbook_add_chartsheet(wb, "Chart1");
    chartsheet_set_chart(sheet, ch);
    (void)columns;
}

// The parameter rows hides the member of the same name, which counts the rows of the Data sheet.
void Writer::statisticSheet(const std::vector<StatisticRow> &rows)
{
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Statistic");
    lxw_format *head = workbook_add_format(wb);
    format_set_bold(head);
    format_set_font_size(head, 10);
    format_set_bottom(head, LXW_BORDER_MEDIUM);
    const std::pair<const char *, const char *> cells[] = {
        {"A2", "Variable Name"}, {"C1", "Mean"},           {"B2", "Observed"},
        {"C2", "Simulated"},     {"D2", "Ratio"},          {"E1", "Std.Dev."},
        {"E2", "Observed"},      {"F2", "Simulated"},      {"G2", "r-Square"},
        {"H2", "Mean Diff."},    {"I2", "Mean Abs.Diff."}, {"J2", "RMSE"},
        {"K2", "d-Stat."},       {"L2", "Used Obs."},      {"M2", "Total Number Obs."}};
    for (const auto &[cell, text] : cells) {
        // Reads the reference as one letter and one digit: "C2" gives row 1 and column 2, counted
        // from 0. A reference such as "AA1" or "A10" would land in the wrong cell.
        const lxw_row_t r = static_cast<lxw_row_t>(cell[1] - '1');
        const lxw_col_t c = static_cast<lxw_col_t>(cell[0] - 'A');
        worksheet_write_string(ws, r, c, text, head);
    }
    // Values start in the third sheet row, below the two heading rows. Field f goes to column f +
    // 1, so the headings must follow StatField; a Null leaves its cell empty.
    lxw_row_t r = 2;
    for (const StatisticRow &row : rows) {
        worksheet_write_string(ws, r, 0, utf8(row.Variable).c_str(), nullptr);
        for (int f = 0; f < StatFieldCount; ++f)
            if (!isNull(row.values[static_cast<size_t>(f)]))
                worksheet_write_number(ws, r, static_cast<lxw_col_t>(f + 1),
                                       row.values[static_cast<size_t>(f)], nullptr);
        ++r;
    }
    worksheet_set_column(ws, 0, 0, 30, nullptr);
}

// The strings in keep have to last until workbook_close, which writes the file and frees the
// workbook with its sheets and chart; wb, data and ch must not be used after it.
lxw_error Writer::write(const QString &path, const std::vector<StatisticRow> &statistics)
{
    const std::string file = utf8(path);
    wb = workbook_new(file.c_str());
    if (!wb)
        return LXW_ERROR_CREATING_XLSX_FILE;
    data = workbook_add_worksheet(wb, "Data");
    dataSheet();
    chart();
    if (s.OptStatistics == 1)
        statisticSheet(statistics);
    return workbook_close(wb);
}

} // namespace

// The statistics rows are written only if state.OptStatistics is 1. A failed write removes the
// temporary file and never reaches replaceFile, so an existing workbook at path is left as it was.
platform::Status writeWorkbook(const ProgramState &state, const QSqlDatabase &db,
                               const QString &path, const std::vector<Pair> &pairs,
                               const std::vector<StatisticRow> &statistics)
{
    // Written beside the target under a temporary name, renamed into place when complete.
    const QString temporary = platform::temporaryPathBeside(path);
    Writer writer(state, db, pairs);
    // Cleared so that an older error is not reported as the cause, and copied right after the
    // write, before QFile::remove can change it.
    errno = 0;
    const lxw_error err = writer.write(temporary, statistics);
    const int cause = errno;
    if (err != LXW_NO_ERROR) {
        QFile::remove(temporary);
        return platform::Status::failure(
            QStringLiteral("cannot write: ") + platform::xlsx::failureCause(err, cause), path);
    }
    return platform::replaceFile(temporary, path);
}

} // namespace penvik::chart
