/*
 * Writes every non-empty cell as text to a scratch workbook, reads that file with the spreadsheet
 * reader and compares the two row lists exactly, so row widths and empty cells count as well as
 * text.
 */
#pragma once
// The invariant both workbook targets share: a sheet that reads, written again by the suite's
// own workbook writer, reads back to the same rows.
#include "formats/spreadsheet/spreadsheet.h"
#include "fuzz/fuzz_support.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

namespace kavelfuzz
{

inline void expectSheetWritesBack(const std::vector<QStringList> &rows, const QString &sheetName)
{
    const QString again = QDir(scratchFolder()).filePath(QStringLiteral("AGAIN.xlsx"));
    {
        platform::xlsx::Workbook book(again);
        if (!book.addSheet(sheetName))
            fail("cannot start a workbook");
        // Empty cells are skipped but keep their column: {"a", "", "b"} writes columns 0 and 2,
        // and the reader has to supply the gap at 1.
        for (size_t r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty())
                    book.writeText(int(r), int(c), rows[r][c]);
        if (const platform::Status saved = book.save(); !saved)
            fail("cannot write the workbook back: " + saved.describe().toStdString());
    }
    // The writer's block has ended here, so the book is destroyed before its path is opened for
    // reading.
    std::vector<QStringList> back;
    if (const platform::Status st = spreadsheet::readSpreadsheet(again, back); !st)
        fail("a workbook written from a read sheet does not read: " + st.describe().toStdString());
    if (back != rows) {
        std::string where;
        // Runs to the longer list so a lost or added last row is reached: with 3 rows against 2, r
        // = 2 compares against an empty list and is reported as row 3.
        for (size_t r = 0; r < std::max(rows.size(), back.size()) && where.empty(); ++r) {
            const QStringList a = r < rows.size() ? rows[r] : QStringList();
            const QStringList b = r < back.size() ? back[r] : QStringList();
            if (a != b)
                where = "row " + std::to_string(r + 1) + ": \"" +
                        a.join(QLatin1Char('|')).toStdString() + "\" then \"" +
                        b.join(QLatin1Char('|')).toStdString() + "\"";
        }
        fail("a sheet written back reads as other rows: " + where);
    }
}

} // namespace kavelfuzz
