// The spreadsheet reader of the raw-data and observed-data imports: workbooks whose structure
// does not fit the file are refused, naming the file, before the workbook library is given them;
// sound ones of both kinds read.
#include "formats/spreadsheet/spreadsheet.h"
#include "platform/text_io.h"
#include "platform/xlsx/workbook.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QtEndian>

using namespace spreadsheet;

namespace
{

QByteArray record(quint16 type, const QByteArray &body)
{
    QByteArray r(4, '\0');
    qToLittleEndian<quint16>(type, r.data());
    qToLittleEndian<quint16>(quint16(body.size()), r.data() + 2);
    return r + body;
}

QByteArray words(std::initializer_list<quint16> values)
{
    QByteArray out;
    for (const quint16 v : values) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        out.append(b, 2);
    }
    return out;
}

QByteArray number(double v)
{
    char b[8];
    qToLittleEndian<double>(v, b);
    return QByteArray(b, 8);
}

// A bare record stream of the third version: beginning, the sheet's used range (last row + 1,
// last column + 1), the cells, end.
QByteArray legacySheet(quint16 rows, quint16 columns, const QByteArray &cells)
{
    return record(0x0209, words({0, 0x10, 0})) + record(0x0200, words({0, rows, 0, columns, 0})) +
           cells + record(0x000A, {});
}

// The 512-byte header of a compound file: version 3, 512-byte sectors, with the given counts of
// allocation-table and extra-table sectors; padded with empty sectors to `size` bytes.
QByteArray compoundFile(quint32 fatSectors, quint32 difatSectors, qsizetype size)
{
    QByteArray h(std::max<qsizetype>(size, 512), '\0');
    h.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
    char *d = h.data();
    qToLittleEndian<quint16>(0x3E, d + 24);
    qToLittleEndian<quint16>(3, d + 26);
    qToLittleEndian<quint16>(0xFFFE, d + 28);
    qToLittleEndian<quint16>(9, d + 30);
    qToLittleEndian<quint16>(6, d + 32);
    qToLittleEndian<quint32>(fatSectors, d + 44);
    qToLittleEndian<quint32>(4096, d + 56);
    qToLittleEndian<quint32>(0xFFFFFFFE, d + 60);
    qToLittleEndian<quint32>(difatSectors ? 1 : 0xFFFFFFFE, d + 68);
    qToLittleEndian<quint32>(difatSectors, d + 72);
    for (int i = 0; i < 109; ++i)
        qToLittleEndian<quint32>(i == 0 ? 1 : 0xFFFFFFFF, d + 76 + 4 * i);
    return h.left(size);
}

} // namespace

TEST(SpreadsheetReader, RefusesWorkbooksWhoseStructureDoesNotFitTheFile)
{
    // A 78-byte stream whose sheet claims 21000 rows by 256 columns: the library would make
    // room for 5.4 million cells (86 MB) before reading the two cells there are.
    QByteArray claimsTooMuch = legacySheet(21000, 256,
                                           record(0x0204, words({0, 0, 0, 4}) + "DATE") +
                                               record(0x0203, words({1, 0, 0}) + number(1990001)));
    claimsTooMuch.insert(claimsTooMuch.size() - 4, record(0x0001, QByteArray(12, '\0')));
    ASSERT_EQ(claimsTooMuch.size(), 78);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"sheet_larger_than_file.xls", claimsTooMuch},
        // A label of 4 characters whose length says 63743: the library would copy 63743 bytes
        // out of a 12-byte record.
        {"label_longer_than_record.xls",
         legacySheet(2, 2, record(0x0204, words({0, 0, 0, 0xF8FF}) + "DATE"))},
        {"header_cut_short.xls", compoundFile(1, 0, 78)},
        {"more_table_sectors_than_file.xls", compoundFile(0x150000, 0, 1024)},
        {"extra_table_chain_past_end.xls", compoundFile(1, 3, 1024)},
        {"no_allocation_table.xls", compoundFile(0, 0, 1024)},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(platform::writeFileAtomically(path, c.bytes).ok);
        std::vector<QStringList> rows{{QStringLiteral("left over")}};
        const platform::Status st = readSpreadsheet(path, rows);
        EXPECT_FALSE(st.ok) << c.name;
        EXPECT_EQ(st.file, path) << c.name;
        // Refused by the reader's own check, not after the library has tried.
        EXPECT_TRUE(st.message.startsWith(QStringLiteral("The workbook is damaged")))
            << c.name << ": " << st.message.toStdString();
        EXPECT_TRUE(rows.empty()) << c.name;
    }
}

TEST(SpreadsheetReader, ReadsSoundWorkbooksOfBothKinds)
{
    QTemporaryDir dir;
    // A used range of 3 rows by 2 columns with one number in it.
    const QString legacy = dir.filePath("small_sheet.xls");
    ASSERT_TRUE(platform::writeFileAtomically(
                    legacy, legacySheet(3, 2, record(0x0203, words({1, 1, 0}) + number(12.25))))
                    .ok);
    std::vector<QStringList> rows;
    ASSERT_TRUE(readSpreadsheet(legacy, rows).ok);
    EXPECT_EQ(rows, (std::vector<QStringList>{{QString(), QStringLiteral("12.25")}}));

    // Written by the suite's own workbook writer: the same cells read back.
    const QString modern = dir.filePath("written.xlsx");
    {
        platform::xlsx::Workbook book(modern);
        ASSERT_TRUE(book.addSheet(QStringLiteral("Daily")));
        book.writeText(0, 0, QStringLiteral("DATE"));
        book.writeText(0, 2, QStringLiteral(" TMAX "));
        book.writeNumber(1, 0, 1990001);
        book.writeNumber(1, 2, -0.5);
        ASSERT_TRUE(book.save().ok);
    }
    ASSERT_TRUE(readSpreadsheet(modern, rows).ok);
    EXPECT_EQ(rows, (std::vector<QStringList>{{"DATE", QString(), " TMAX "},
                                              {"1990001", QString(), "-0.5"}}));
}
