#pragma once
// Tables in and out of a section grid: imports of text/PRN, comma-separated, dBase and
// spreadsheet files (all rows as data rows, the header row left blank), and exports of a grid
// as HTML, CSV, ASCII text, an OpenDocument text and a spreadsheet workbook.
#include "formats/observed/document.h"

#include "platform/feedback.h"
#include "platform/status.h"

#include <QString>

namespace fentro::tables
{

// The import readers by extension (upper-cased, without the point).
enum class ImportKind { Csv, Spreadsheet, DBase, Text };
// nullopt for an extension no import reader takes.
std::optional<ImportKind> importKindOf(const QString &fileName);

// Text and PRN files: tabs and "@" count as blanks; each line's words go into the next row from
// column 0; a line without words adds no row; the grid is as wide as the widest line. The whole
// line is taken, however long.
platform::Status LoadAnAsciiFile(const QString &path, observed::Section &section);
// The other readers fill the section the same way, each row of the table a data row.
platform::Status loadCsvFile(const QString &path, observed::Section &section,
                             platform::Feedback *feedback = nullptr);
platform::Status LoadADBFFile(const QString &path, observed::Section &section);
platform::Status loadSpreadsheetFile(const QString &path, observed::Section &section);
// feedback, when given, is told the progress of the readers that report it (CSV).
platform::Status importTable(const QString &path, ImportKind kind, observed::Section &section,
                             platform::Feedback *feedback = nullptr);

// ---- Exports ---------------------------------------------------------------------------------

enum class ExportFormat { Html, Csv, Ascii, Doc, Excel };
// The filter of the export's save dialog.
QString exportFilter(ExportFormat format);

// The grid as rows of text: the names first, then every data row that holds something.
std::vector<QStringList> exportRows(const observed::Section &section);

QByteArray htmlBytes(const observed::Section &section);
QByteArray csvBytes(const observed::Section &section);
// Blank-separated words, -99 in the empty cells of written rows, so the text import reads the
// same cells back.
QByteArray asciiBytes(const observed::Section &section);
platform::Status exportSection(const observed::Section &section, ExportFormat format,
                               const QString &path);

} // namespace fentro::tables
