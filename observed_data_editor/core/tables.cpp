/*
 * Moves tables between files and a section grid. Each import reads the whole file into rows of
 * text first and changes the section only once the reader has succeeded, so a failed import leaves
 * the grid as it was. Each export starts from the same list of rows, names first, and differs only
 * in how it encodes them. The text formats are built as bytes in memory and saved atomically,
 * while the workbook is saved by its own class.
 */
#include "observed_data_editor/core/tables.h"

#include "formats/spreadsheet/spreadsheet.h"
#include "formats/weather/raw_grid.h"
#include "platform/text_io.h"
#include "platform/xlsx/workbook.h"

#include "platform/cp1252.h"
#include "platform/csv.h"
#include "platform/fixed_format.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>

namespace fentro::tables
{

using observed::Section;
using platform::Status;

std::optional<ImportKind> importKindOf(const QString &fileName)
{
    // Only the part after the last dot counts, so "plot.csv.txt" is read as text.
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    if (ext == QLatin1String("CSV"))
        return ImportKind::Csv;
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX"))
        return ImportKind::Spreadsheet;
    if (ext == QLatin1String("DBF"))
        return ImportKind::DBase;
    if (ext == QLatin1String("TXT") || ext == QLatin1String("PRN"))
        return ImportKind::Text;
    return std::nullopt;
}

namespace
{

// Replaces the section's contents with rows that may differ in length. The width is that of the
// longest row: rows of 3 and 5 cells give 5 columns, and in the shorter row the last two cells are
// not set. Without rows the section still gets one column.
void fillRows(Section &section, const std::vector<QStringList> &rows)
{
    int columns = 1;
    for (const QStringList &row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    section.reset(static_cast<int>(rows.size()), columns);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            section.setCell(static_cast<int>(r), c, rows[r][c].trimmed());
}

void fillFromRawGrid(Section &section, const weather::RawGrid &grid, int firstRow)
{
    std::vector<QStringList> rows;
    for (int r = firstRow; r < grid.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid.columnCount(); ++c)
            row << grid.cell(r, c);
        rows.push_back(row);
    }
    fillRows(section, rows);
    // A grid without rows tells fillRows nothing about its width: with 4 columns and no rows the
    // section would get 1 column, so the grid's own width is put back here.
    if (section.columnCount() < grid.columnCount())
        section.setColumnCount(grid.columnCount());
}

} // namespace

Status LoadAnAsciiFile(const QString &path, Section &section)
{
    std::vector<std::string> lines;
    const Status status = platform::readTextLines(path, lines);
    if (!status)
        return status;
    std::vector<QStringList> rows;
    // Each line is copied because the characters are replaced in place.
    for (std::string line : lines) {
        // A header line such as "@TRNO HWAM" thus gives the words "TRNO" and "HWAM", without the
        // marker stuck to the first name.
        for (char &ch : line)
            if (ch == '\t' || ch == '@')
                ch = ' ';
        const std::vector<std::string> words = platform::fixed::words(line);
        // Blank lines are left out here, so row numbers in the grid can be lower than line numbers
        // in the file.
        if (words.empty())
            continue;
        QStringList row;
        for (const std::string &w : words)
            row << platform::fromCp1252(std::string_view(w));
        rows.push_back(row);
    }
    fillRows(section, rows);
    return Status::success();
}

Status loadCsvFile(const QString &path, Section &section, platform::Feedback *feedback)
{
    weather::RawGrid grid;
    const Status status = weather::loadDelimitedFile(path, grid, feedback);
    if (!status)
        return status;
    // Starting at row 0 keeps a line of column names as an ordinary data row; it does not become
    // the section's header.
    fillFromRawGrid(section, grid, 0);
    return Status::success();
}

Status LoadADBFFile(const QString &path, Section &section)
{
    weather::RawGrid grid;
    // The grid's single row is deleted again, so no blank row stands in it before the reader is
    // called.
    grid.reset(1, 1);
    grid.deleteRow(0);
    const Status status = weather::LoadADBFFile(path, grid);
    if (!status)
        return status;
    fillFromRawGrid(section, grid, 0);
    return Status::success();
}

Status loadSpreadsheetFile(const QString &path, Section &section)
{
    std::vector<QStringList> rows;
    const Status status = spreadsheet::readSpreadsheet(path, rows);
    if (!status)
        return status;
    fillRows(section, rows);
    return Status::success();
}

Status importTable(const QString &path, ImportKind kind, Section &section,
                   platform::Feedback *feedback)
{
    // There is no default branch, so a compiler can warn when a new kind is not handled; the
    // failure after the switch catches a value outside the enum.
    switch (kind) {
    case ImportKind::Csv:
        return loadCsvFile(path, section, feedback);
    case ImportKind::Spreadsheet:
        return loadSpreadsheetFile(path, section);
    case ImportKind::DBase:
        return LoadADBFFile(path, section);
    case ImportKind::Text:
        return LoadAnAsciiFile(path, section);
    }
    return Status::failure(QStringLiteral("Unknown table kind."), path);
}

// ---- Exports ---------------------------------------------------------------------------------

QString exportFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Html:
        return QStringLiteral("HTML file (*.HTML)");
    case ExportFormat::Csv:
        return QStringLiteral("CSV file (*.CSV)");
    case ExportFormat::Ascii:
        return QStringLiteral("Text file (*.TXT)");
    case ExportFormat::Doc:
        return QStringLiteral("Word Document file (*.odt)");
    case ExportFormat::Excel:
        return QStringLiteral("Excel worksheet (*.xlsx)");
    }
    return {};
}

// The result holds at least the row of names, so row 0 is the header for every writer below. Blank
// grid rows are skipped and the rest close up: with data in grid rows 0 and 2 only, they become
// rows 1 and 2 of the result.
std::vector<QStringList> exportRows(const Section &section)
{
    std::vector<QStringList> rows;
    QStringList names;
    for (int c = 0; c < section.columnCount(); ++c)
        names << section.column(c).name.trimmed();
    rows.push_back(names);
    for (int r = 0; r < section.rowCount(); ++r) {
        if (!section.rowHasData(r))
            continue;
        QStringList row;
        for (int c = 0; c < section.columnCount(); ++c)
            row << section.cell(r, c).trimmed();
        rows.push_back(row);
    }
    return rows;
}

QByteArray htmlBytes(const Section &section)
{
    const std::vector<QStringList> rows = exportRows(section);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html>\n<head><meta charset=\"utf-8\">"
                                  "<title>Observed data</title></head>\n<body>\n<table "
                                  "border=\"1\">\n");
    for (size_t r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        // Only the first row, the names, gets header cells.
        const QString cell = r == 0 ? QStringLiteral("th") : QStringLiteral("td");
        // Escaping keeps "<" or "&" in a cell from being read as markup. Both texts go in through
        // one arg call, so a "%1" inside a cell stays as it is.
        for (const QString &text : rows[r])
            html += QStringLiteral("<%1>%2</%1>").arg(cell, text.toHtmlEscaped());
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return html.toUtf8();
}

QByteArray csvBytes(const Section &section)
{
    QByteArray bytes;
    for (const QStringList &row : exportRows(section)) {
        // Rows are encoded one at a time, and each ends in CR and LF, the last one included.
        bytes += platform::toCp1252(platform::csv::row(row)) + "\r\n";
    }
    return bytes;
}

QByteArray asciiBytes(const Section &section)
{
    QByteArray bytes;
    for (const QStringList &row : exportRows(section)) {
        QStringList words;
        for (const QString &t : row) {
            // A blank inside a cell would split it into two words and shift the cells after it.
            // The cells "12", "" and "a b" therefore become "12 -99 a_b". The row of names is
            // treated alike, so an empty name also becomes the missing value.
            QString w = t;
            w.replace(QLatin1Char(' '), QLatin1Char('_'));
            words << (w.isEmpty() ? QString::fromLatin1(observed::MissingValue) : w);
        }
        bytes += platform::toCp1252(words.join(QLatin1Char(' '))) + "\r\n";
    }
    return bytes;
}

namespace
{

Status writeOdt(const Section &section, const QString &path)
{
    const std::vector<QStringList> rows = exportRows(section);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // A text table needs at least one row and one column. The row of names covers the rows; this
    // covers a section without columns.
    const int columns = std::max(1, section.columnCount());
    QTextTableFormat format;
    format.setBorder(1);
    format.setCellPadding(2);
    QTextTable *table = cursor.insertTable(static_cast<int>(rows.size()), columns, format);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < columns; ++c)
            table->cellAt(static_cast<int>(r), c).firstCursorPosition().insertText(rows[r][c]);
    // Written into memory, then saved by the one save routine: whole, or the old file kept.
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&written, "odf");
    if (!writer.write(&doc))
        return Status::failure(QStringLiteral("The document cannot be written."), path);
    return platform::writeFileAtomically(path, written.data());
}

Status writeWorkbook(const Section &section, const QString &path)
{
    platform::xlsx::Workbook book(path);
    // The workbook reports through its status whether it can be used, so this is checked before
    // anything is added.
    if (!book.status())
        return book.status();
    book.addSheet(QStringLiteral("Sheet1"));
    const std::vector<QStringList> rows = exportRows(section);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString &text = rows[r][c];
            // Skipping an empty cell does not shift its neighbours, because each cell is written
            // at its own row and column.
            if (text.isEmpty())
                continue;
            // Names stay text even when they look like numbers: "2020" in row 0 is written as
            // text, in a later row as the number 2020.
            const auto number = r > 0 ? observed::cellNumber(text) : std::nullopt;
            if (number)
                book.writeNumber(static_cast<int>(r), c, *number);
            else
                book.writeText(static_cast<int>(r), c, text,
                               platform::xlsx::CellStyle{r == 0, platform::xlsx::Align::Default});
        }
    return book.save();
}

} // namespace

// The caller picks the path; no extension is added or checked here, so the format alone decides
// what is written.
Status exportSection(const Section &section, ExportFormat format, const QString &path)
{
    switch (format) {
    case ExportFormat::Html:
        return platform::writeFileAtomically(path, htmlBytes(section));
    case ExportFormat::Csv:
        return platform::writeFileAtomically(path, csvBytes(section));
    case ExportFormat::Ascii:
        return platform::writeFileAtomically(path, asciiBytes(section));
    case ExportFormat::Doc:
        return writeOdt(section, path);
    case ExportFormat::Excel:
        return writeWorkbook(section, path);
    }
    return Status::failure(QStringLiteral("Unknown export format."), path);
}

} // namespace fentro::tables
