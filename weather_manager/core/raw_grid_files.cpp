/*
 * Writes the weather grid out as a workbook, a rich-text table, an HTML table, comma-separated
 * text or blank-separated text, and rewrites text files whose lines end in bare line feeds.
 * saveGrid takes its rows from rowCells whatever the format, so headers and data pass through one
 * place. The workbook branch saves by itself; the others collect lines and share the single write
 * at the end. isUnixTextFile only tests a file and convertUnixTextFile does not call it, so the
 * choice to convert rests with the caller.
 */
#include "weather_manager/core/raw_grid_files.h"

#include "platform/csv.h"
#include "platform/numbers.h"
#include "platform/text_io.h"
#include "platform/xlsx/workbook.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>

namespace skyrel
{

using platform::Status;

namespace
{
QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Rich text: the control characters escaped, characters outside ASCII as Unicode escapes.
std::string rtfEscaped(const QString &text)
{
    std::string out;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}')
            out += std::string("\\") + static_cast<char>(u);
        else if (u >= 32 && u < 128)
            out += static_cast<char>(u);
        else if (u >= 128)
            out += "\\u" + std::to_string(static_cast<std::int16_t>(u)) + "?";
    }
    return out;
}

// Row 0 stands for the headers, so data rows count from 1. The column count sets the length, and a
// column without a header yields an empty text.
QStringList rowCells(const weather::RawGrid &grid, int row)
{
    QStringList cells;
    for (int c = 0; c < grid.columnCount(); ++c)
        cells << (row == 0 ? grid.headers.value(c).trimmed() : grid.cell(row, c));
    return cells;
}
} // namespace

Status saveGrid(const weather::RawGrid &grid, const QString &path, GridFormat format)
{
    if (format == GridFormat::Workbook) {
        platform::xlsx::Workbook book(path);
        if (!book.status())
            return book.status();
        book.addSheet(QStringLiteral("Weather"));
        for (int r = 0; r < grid.rowCount(); ++r) {
            const QStringList cells = rowCells(grid, r);
            for (int c = 0; c < cells.size(); ++c) {
                // Numbers are stored as numeric cells, but only below the header row: a header
                // "2020" stays text.
                const std::optional<double> v = platform::parseNumber(cells[c]);
                if (v && r > 0)
                    book.writeNumber(r, c, *v);
                else if (!cells[c].isEmpty())
                    book.writeText(r, c, cells[c], {r == 0, platform::xlsx::Align::Default});
            }
        }
        return book.save();
    }
    std::vector<std::string> lines;
    if (format == GridFormat::Document) {
        // One table row per grid row, the header row bold, columns of equal width.
        lines.push_back("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs18");
        const int columns = std::max(grid.columnCount(), 1);
        // 5 columns get 1800 twips each; 30 columns would get 300 and are raised to 400. Each
        // \cellx names a cell's right edge, hence the multiples of the width from 1 on.
        const int width = std::max(9000 / columns, 400); // twips
        for (int r = 0; r < grid.rowCount(); ++r) {
            std::string row = "\\trowd\\trgaph60";
            for (int c = 1; c <= columns; ++c)
                row += "\\cellx" + std::to_string(c * width);
            lines.push_back(row);
            std::string cells;
            for (const QString &cell : rowCells(grid, r))
                cells += std::string("\\pard\\intbl") + (r == 0 ? "\\b " : " ") + rtfEscaped(cell) +
                         (r == 0 ? "\\b0" : "") + "\\cell ";
            lines.push_back(cells + "\\row");
        }
        lines.push_back("\\pard\\par}");
    } else if (format == GridFormat::Html) {
        // The declared charset has to agree with toStdString, which delivers UTF-8.
        lines.push_back("<html><head><meta charset=\"utf-8\"><title>Imported Weather</title>"
                        "</head><body><table border=\"1\">");
        for (int r = 0; r < grid.rowCount(); ++r) {
            const char *tag = r == 0 ? "th" : "td";
            std::string line = "<tr>";
            for (const QString &cell : rowCells(grid, r))
                line += std::string("<") + tag + ">" + htmlEscaped(cell).toStdString() + "</" +
                        tag + ">";
            lines.push_back(line + "</tr>");
        }
        lines.push_back("</table></body></html>");
    } else {
        for (int r = 0; r < grid.rowCount(); ++r) {
            QStringList cells = rowCells(grid, r);
            if (format == GridFormat::Csv) {
                lines.push_back(platform::csv::row(cells).toStdString());
            } else {
                // Blank-separated: an empty cell would shift the columns, so it is written as
                // the missing value.
                for (QString &c : cells)
                    if (c.trimmed().isEmpty())
                        c = QStringLiteral("-99");
                lines.push_back(cells.join(QLatin1Char(' ')).toStdString());
            }
        }
    }
    return platform::writeTextLines(path, lines);
}

bool isUnixTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(64 * 1024);
    // Only the first line feed within the first 64 KiB counts, and a file without one there is not
    // reported. The test for position 0 comes first because an empty first line has no character
    // before it to look at.
    const qsizetype lf = head.indexOf('\n');
    return lf >= 0 && (lf == 0 || head[lf - 1] != '\r');
}

Status convertUnixTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(
            QStringLiteral("Unspecifed I/O error opening ") + path + QStringLiteral("."), path);
    const QByteArray bytes = f.readAll();
    f.close();
    // The lines as every reader of the suite splits them, so that none is lost or joined.
    const std::vector<std::string> lines = platform::splitLines(bytes);
    const QString backup = QFileInfo(path).path() + QStringLiteral("/") +
                           QFileInfo(path).completeBaseName() + QStringLiteral(".BAK");
    // The copy must succeed before the file is written again under the same path; if it fails, the
    // file has not been touched.
    if (const Status kept = platform::copyFileAtomically(path, backup, QFile::permissions(path));
        !kept)
        return Status::failure(QStringLiteral("Cannot keep a copy as ") + backup +
                                   QStringLiteral(": ") + platform::failureCause(kept),
                               path);
    return platform::writeTextLines(path, lines);
}

} // namespace skyrel
