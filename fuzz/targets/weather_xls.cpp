// The ".xls" workbooks of a spreadsheet import (the weather manager's raw data, the observed-data
// editor's tables), read through the workbook library after the reader's own checks of the
// file's structure. A refusal names the file; a sheet that reads, written again by the suite's
// own workbook writer, reads back to the same rows.
#include "fuzz/fuzz_support.h"
#include "platform/xlsx/workbook.h"
#include "weather_manager/core/spreadsheet/spreadsheet.h"

#include <QDir>

KAVEL_FUZZ_TARGET(weather_xls)
{
    const QString path = kavelfuzz::writeInput("FUZZ.xls", data, size);
    std::vector<QStringList> rows;
    const platform::Status read = weather::readSpreadsheet(path, rows);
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
    const QString again = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("AGAIN.xlsx"));
    {
        platform::xlsx::Workbook book(again);
        if (!book.addSheet(QStringLiteral("Sheet1")))
            kavelfuzz::fail("cannot start a workbook");
        for (size_t r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    book.writeText(int(r), int(c), rows[r][c]);
        if (const platform::Status saved = book.save(); !saved)
            kavelfuzz::fail("cannot write the workbook back: " + saved.describe().toStdString());
    }
    std::vector<QStringList> back;
    if (const platform::Status st = weather::readSpreadsheet(again, back); !st)
        kavelfuzz::fail("a workbook written from a read sheet does not read: " +
                        st.describe().toStdString());
    if (back != rows) {
        std::string where;
        for (size_t r = 0; r < std::max(rows.size(), back.size()) && where.empty(); ++r) {
            const QStringList a = r < rows.size() ? rows[r] : QStringList();
            const QStringList b = r < back.size() ? back[r] : QStringList();
            if (a != b)
                where = "row " + std::to_string(r + 1) + ": \"" +
                        a.join(QLatin1Char('|')).toStdString() + "\" then \"" +
                        b.join(QLatin1Char('|')).toStdString() + "\"";
        }
        kavelfuzz::fail("a sheet written back reads as other rows: " + where);
    }
    return 0;
}
