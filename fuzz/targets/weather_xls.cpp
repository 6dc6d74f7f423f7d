// The ".xls" workbooks of a spreadsheet import (the weather manager's raw data, the observed-data
// editor's tables), read through the workbook library after the reader's own checks of the
// file's structure. A refusal names the file; a sheet that reads, written again by the suite's
// own workbook writer, reads back to the same rows.
#include "formats/spreadsheet/spreadsheet.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/sheet_write_back.h"
#include "platform/xlsx/workbook.h"

#include <QDir>

KAVEL_FUZZ_TARGET(weather_xls)
{
    const QString path = kavelfuzz::writeInput("FUZZ.xls", data, size);
    std::vector<QStringList> rows;
    const platform::Status read = spreadsheet::readSpreadsheet(path, rows);
    if (!read) {
        if (read.file != path)
            kavelfuzz::fail("a refused workbook is not named: " + read.describe().toStdString());
        return 0;
    }
    // The newer workbooks hold at most 16384 columns and 1048576 rows: a wider sheet is not
    // written back.
    if (rows.empty() || rows.size() > 1048576)
        return 0;
    for (const QStringList &row : rows)
        if (row.size() > 16384)
            return 0;
    kavelfuzz::expectSheetWritesBack(rows, QStringLiteral("Sheet1"));
    return 0;
}
