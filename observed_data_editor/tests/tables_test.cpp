// Tables into a grid and a grid out to other formats.
#include "observed_data_editor/core/tables.h"

#include "platform/testsupport/write_limit.h"
#include "platform/text_io.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>
#include <sys/mount.h>

using namespace fentro;
using observed::Section;

namespace
{

// The first row holds the column names as plain cells, since the importers are expected to give
// them back as row 0. "wet plot" holds a blank, so this table does not suit the text reader, which
// splits at blanks.
const std::vector<QStringList> Table = {
    {"TRNO", "ADAT", "HWAM", "NOTE"},
    {"1", "26197", "3150.5", "dry"},
    {"2", "26196", "5050", "wet plot"},
};

// Each row is taken at the full column count, with empty cells as empty strings, so comparing the
// result also checks the grid's size. A section without rows gives an empty vector.
std::vector<QStringList> rowsOf(const Section &s)
{
    std::vector<QStringList> rows;
    for (int r = 0; r < s.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < s.columnCount(); ++c)
            row << s.cell(r, c);
        rows.push_back(row);
    }
    return rows;
}

// Opening for writing truncates, so a test may write the same path again. The bytes are flushed
// when f goes out of scope, before the caller reads the file.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // ASSERT_TRUE returns from this helper only, which is why it must be void. The calling test
    // records the failure but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A dBase III table of character fields, built byte by byte.
QByteArray dbaseTable(const std::vector<QStringList> &rows, const std::vector<int> &widths)
{
    const int fields = static_cast<int>(widths.size());
    // The 1 is for the blank written in front of every record below. Widths 6, 8, 8 and 10 give a
    // record of 33 bytes.
    int recordLength = 1;
    for (int w : widths)
        recordLength += w;
    // One 32-byte block for the table, one for each field and the closing 0x0d: four fields give
    // 32 + 128 + 1 = 161. It must equal the bytes written before the first record, or a reader
    // starts at the wrong place.
    const int headerLength = 32 + 32 * fields + 1;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = 126;
    b[2] = 1;
    b[3] = 2;
    // The count goes in low byte first, so three rows are stored as 3, 0, 0, 0. The row of column
    // names counts as a record like the others.
    const quint32 count = static_cast<quint32>(rows.size());
    for (int i = 0; i < 4; ++i)
        b[4 + i] = static_cast<char>((count >> (8 * i)) & 0xff);
    b[8] = static_cast<char>(headerLength & 0xff);
    b[9] = static_cast<char>(headerLength >> 8);
    b[10] = static_cast<char>(recordLength & 0xff);
    b[11] = static_cast<char>(recordLength >> 8);
    for (int f = 0; f < fields; ++f) {
        QByteArray d(32, '\0');
        // The fields are called F1, F2 and so on, names that are not in Table. The comparison with
        // Table therefore also shows that field names do not end up in the cells.
        const QByteArray name = QByteArray("F") + QByteArray::number(f + 1);
        // As many bytes are replaced as are put in, so the descriptor stays 32 bytes long and the
        // name is followed by zeros.
        d.replace(0, name.size(), name);
        d[11] = 'C';
        // The width has a single byte here, so a width above 255 would not be stored whole.
        d[16] = static_cast<char>(widths[static_cast<size_t>(f)]);
        b += d;
    }
    b += '\x0d';
    for (const QStringList &row : rows) {
        b += ' ';
        // A short row is filled with blanks, because value() gives an empty string past its end.
        // leftJustified pads but does not cut: a value longer than its width would shift
        // everything after it.
        for (int f = 0; f < fields; ++f)
            b += row.value(f).toLatin1().leftJustified(widths[static_cast<size_t>(f)], ' ');
    }
    b += '\x1a';
    return b;
}

QString python()
{
    return QStringLiteral("/usr/bin/python3");
}

} // namespace

TEST(TableImports, TextLinesOfThreeSevenAndFiveWordsGiveSevenColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("words.txt"));
    QByteArray longLine = "1";
    for (int i = 2; i <= 300; ++i)
        longLine += " " + QByteArray::number(i);
    // The five lines try the separators: a leading @, a blank line, a tab, leading blanks and an @
    // inside a word. "x@y" is expected to come out as the two words x and y.
    writeFile(path, "@a b c\r\n\r\n1\t2 3 4 5 6 7\r\n  x@y z 9 8 7\r\n" + longLine + "\n");
    Section s;
    ASSERT_TRUE(tables::LoadAnAsciiFile(path, s).ok);
    // The whole line counts, however long: 300 words are 300 columns.
    EXPECT_EQ(s.columnCount(), 300);
    // Five lines were written, but the blank one gives no row.
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(rowsOf(s)[0].mid(0, 4), (QStringList{"a", "b", "c", ""}));
    EXPECT_EQ(rowsOf(s)[1].mid(0, 7), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(rowsOf(s)[2].mid(0, 5), (QStringList{"x", "y", "z", "9", "8"}));
    EXPECT_EQ(s.cell(3, 299), QStringLiteral("300"));

    // The same path and section are used again, so this also checks that a load replaces the 300
    // columns of the one before. The longest line, with seven words, sets the width.
    writeFile(path, "a b c\n1 2 3 4 5 6 7\nv w x y z\n");
    ASSERT_TRUE(tables::LoadAnAsciiFile(path, s).ok);
    EXPECT_EQ(s.columnCount(), 7);
    EXPECT_EQ(s.rowCount(), 3);
    EXPECT_TRUE(s.column(0).marked);

    EXPECT_EQ(tables::importKindOf(QStringLiteral("a.XYZ")), std::nullopt);
    EXPECT_EQ(tables::importKindOf(QStringLiteral("a.prn")), tables::ImportKind::Text);
    EXPECT_EQ(tables::importKindOf(QStringLiteral("a.Csv")), tables::ImportKind::Csv);
}

TEST(TableImports, SpreadsheetsDBaseAndCsvGiveTheSameCells)
{
    QTemporaryDir dir;
    // .xls written by another program's library.
    const QString xls = dir.filePath(QStringLiteral("table.xls"));
    // The script gets the output path and then one argument for each row, its cells joined by
    // commas. A cell of Table that held a comma could not be told from two cells.
    QStringList args{QStringLiteral(KAVEL_SOURCE_DIR "/observed_data_editor/tests/make_xls.py"),
                     xls};
    for (const QStringList &row : Table)
        args << row.join(QLatin1Char(','));
    QProcess make;
    make.start(python(), args);
    // The limit is in milliseconds. False also comes back when the interpreter could not be
    // started, so the exit code is looked at only after a real run.
    ASSERT_TRUE(make.waitForFinished(60000));
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    // .xlsx written through libxlsxwriter.
    const QString xlsx = dir.filePath(QStringLiteral("table.xlsx"));
    {
        platform::xlsx::Workbook book(xlsx);
        book.addSheet(QStringLiteral("Data"));
        for (size_t r = 0; r < Table.size(); ++r)
            for (int c = 0; c < Table[r].size(); ++c) {
                bool number = false;
                // Cells that parse as numbers are stored as numbers, the rest as text. The import
                // must then turn 3150.5 and 5050 back into exactly those texts, without added
                // decimals.
                const double v = Table[r][c].toDouble(&number);
                if (number)
                    book.writeNumber(static_cast<int>(r), c, v);
                else
                    book.writeText(static_cast<int>(r), c, Table[r][c]);
            }
        ASSERT_TRUE(book.save().ok);
    }
    const QString dbf = dir.filePath(QStringLiteral("table.DBF"));
    // Each width must hold the longest cell of its column: "wet plot" needs 8 of the 10. The
    // upper-case extension also checks that the kind is found regardless of case.
    writeFile(dbf, dbaseTable(Table, {6, 8, 8, 10}));
    const QString csv = dir.filePath(QStringLiteral("table.csv"));
    // These bytes repeat Table by hand and must change with it. The quotes around "wet plot" are
    // not needed by its content, so they show that the reader removes them.
    writeFile(csv, "TRNO,ADAT,HWAM,NOTE\r\n1,26197,3150.5,dry\r\n2,26196,5050,\"wet plot\"\r\n");

    for (const QString &path : {xls, xlsx, dbf, csv}) {
        // A new section for each file keeps the cells of one format from hiding a failed import of
        // the next.
        Section s;
        const auto kind = tables::importKindOf(path);
        ASSERT_TRUE(kind) << path.toStdString();
        const platform::Status status = tables::importTable(path, *kind, s);
        ASSERT_TRUE(status.ok) << path.toStdString() << ": " << status.describe().toStdString();
        EXPECT_EQ(rowsOf(s), Table) << path.toStdString();
    }

    // A file that is not a workbook is refused with its name.
    const QString bad = dir.filePath(QStringLiteral("bad.xls"));
    writeFile(bad, "not a workbook");
    Section s;
    const platform::Status status = tables::importTable(bad, tables::ImportKind::Spreadsheet, s);
    EXPECT_FALSE(status.ok);
    EXPECT_EQ(status.file, bad);
}

TEST(TableImports, AnOldWorkbookSizedOnceReadsAndOneSizedTwiceIsRefused)
{
    // Bare record streams of the oldest workbook version, written record by record (type and
    // length as two little-endian words, then the data): the start record, the sheet's size
    // (two rows, two columns), the number 2.5 in the first row's second cell, the end record.
    const QByteArray start = QByteArray::fromHex("0900040002001000");
    const QByteArray size = QByteArray::fromHex("00000800000002000000"
                                                "0200");
    // The length 0x0f covers row, column, three further bytes and the double: 2 + 2 + 3 + 8 = 15.
    // Changing the data means changing this length too.
    const QByteArray number = QByteArray::fromHex("03000f0000000100000000") +
                              QByteArray::fromHex("0000000000000440"); // 2.5 as a double
    const QByteArray end = QByteArray::fromHex("0a000000");
    struct Case {
        const char *name;
        QByteArray bytes;
        bool reads;
    };
    const Case cases[] = {
        {"sized_then_cells.xls", start + size + number + end, true},
        // Without a size, the cells give it.
        {"cells_only.xls", start + number + end, true},
        // The size given again: the workbook library would lose the first sheet's cells (the
        // leak check of the sanitized build sees them).
        {"sized_twice.xls", start + size + number + size + end, false},
        // A size after a cell, found by fuzzing: a second size the library cannot make, whose
        // rows and columns it keeps over the first cells and reads past them when it closes.
        {"cell_before_its_size.xls",
         QByteArray::fromHex("0900040002feffffff000800000002000000020003000f0003040002feffffff00f"
                             "fff11000000000000000a000000"),
         false},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(c.name));
        writeFile(path, c.bytes);
        Section s;
        // The target starts with a known cell. A refused file must leave it there, while a file
        // that is read must replace it.
        s.reset(1, 1);
        s.setCell(0, 0, QStringLiteral("kept"));
        const platform::Status read = tables::importTable(path, tables::ImportKind::Spreadsheet, s);
        EXPECT_EQ(read.ok, c.reads) << read.describe().toStdString();
        if (c.reads) {
            // The only cell is in the second column, so the first is empty. One row is expected
            // even where the size record says two.
            EXPECT_EQ(rowsOf(s), (std::vector<QStringList>{{"", "2.5"}}));
        } else {
            EXPECT_EQ(read.file, path);
            EXPECT_EQ(s.cell(0, 0), QStringLiteral("kept"));
        }
    }
}

TEST(TableExports, EveryFormatHoldsTheCells)
{
    // The document export lays text out, which takes the font database of a GUI application.
    static int argc = 1;
    // The application keeps a reference to argc and uses argv for as long as it lives, so these
    // are static like the application itself.
    static char name[] = "fentro_core_tests";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    Section s;
    // The third row stays empty and the fourth column gets no name. The exports are expected to
    // drop that row, while HTML, CSV and ASCII keep the column.
    s.reset(3, 4);
    const QStringList names = {"TRNO", "HWAM", "NOTE", ""};
    for (int c = 0; c < 4; ++c)
        s.column(c).name = names[c];
    s.setCell(0, 0, QStringLiteral("1"));
    s.setCell(0, 1, QStringLiteral("3150"));
    // This cell has the characters HTML must escape and the quotes CSV must double; "5,5" below
    // needs quoting for its comma. No cell holds a blank, since the ASCII file is split at blanks
    // when read back.
    s.setCell(0, 2, QStringLiteral("a<b&\"c\""));
    s.setCell(1, 0, QStringLiteral("2"));
    s.setCell(1, 1, QStringLiteral("5,5"));

    // HTML, escaped.
    const QByteArray html = tables::htmlBytes(s);
    EXPECT_TRUE(html.contains("<th>TRNO</th><th>HWAM</th><th>NOTE</th><th></th>"));
    EXPECT_TRUE(html.contains("<td>a&lt;b&amp;&quot;c&quot;</td>"));
    EXPECT_FALSE(html.contains("<td></td><td></td><td></td><td></td>")) << "empty row written";
    // Read back by an HTML reader: the same cells.
    QTextDocument parsed;
    parsed.setHtml(QString::fromUtf8(html));
    QTextTable *table = nullptr;
    // A table is a kind of frame in the document. The loop stops at the first one; if there is
    // none the pointer ends up null and the assertion below stops the test.
    for (QTextFrame *frame : parsed.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable *>(frame)))
            break;
    ASSERT_TRUE(table);
    std::vector<QStringList> htmlRows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columns(); ++c)
            row << table->cellAt(r, c).firstCursorPosition().block().text();
        htmlRows.push_back(row);
    }
    EXPECT_EQ(htmlRows, tables::exportRows(s));

    QTemporaryDir dir;
    // CSV (quoted where needed) and ASCII read back as the same cells.
    const QString csv = dir.filePath(QStringLiteral("out.CSV"));
    ASSERT_TRUE(tables::exportSection(s, tables::ExportFormat::Csv, csv).ok);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The quotes inside the cell are doubled and the cell quoted, so a<b&"c" becomes "a<b&""c""".
    // An empty last cell leaves its line ending in a comma.
    EXPECT_EQ(f.readAll(), QByteArray("TRNO,HWAM,NOTE,\r\n1,3150,\"a<b&\"\"c\"\"\",\r\n"
                                      "2,\"5,5\",,\r\n"));
    Section back;
    ASSERT_TRUE(tables::loadCsvFile(csv, back).ok);
    EXPECT_EQ(rowsOf(back), (std::vector<QStringList>{{"TRNO", "HWAM", "NOTE", ""},
                                                      {"1", "3150", "a<b&\"c\"", ""},
                                                      {"2", "5,5", "", ""}}));
    const QString txt = dir.filePath(QStringLiteral("out.TXT"));
    ASSERT_TRUE(tables::exportSection(s, tables::ExportFormat::Ascii, txt).ok);
    ASSERT_TRUE(tables::LoadAnAsciiFile(txt, back).ok);
    // Empty cells and the missing name come back as -99. Without a word in their place, a reader
    // that splits at blanks would lose the column, so this round trip is not exact.
    EXPECT_EQ(rowsOf(back), (std::vector<QStringList>{{"TRNO", "HWAM", "NOTE", "-99"},
                                                      {"1", "3150", "a<b&\"c\"", "-99"},
                                                      {"2", "5,5", "-99", "-99"}}));

    // The document's content.xml and the workbook's cells, as other programs read them.
    const QString odt = dir.filePath(QStringLiteral("out.odt"));
    ASSERT_TRUE(tables::exportSection(s, tables::ExportFormat::Doc, odt).ok);
    QProcess unzip;
    unzip.start(python(), {QStringLiteral("-c"),
                           QStringLiteral("import sys, zipfile; "
                                          "print(zipfile.ZipFile(sys.argv[1]).read('content.xml')"
                                          ".decode())"),
                           odt});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString content = QString::fromUtf8(unzip.readAllStandardOutput());
    // The third text stops before the quotes, because XML allows them in text either escaped or
    // plain.
    for (const char *text : {"TRNO", "3150", "a&lt;b&amp;", "5,5"})
        EXPECT_TRUE(content.contains(QString::fromLatin1(text))) << text;

    const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(tables::exportSection(s, tables::ExportFormat::Excel, xlsx).ok);
    QProcess openpyxl;
    openpyxl.start(python(),
                   {QStringLiteral("-c"),
                    QStringLiteral("import sys, openpyxl\n"
                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                   "for row in ws.iter_rows(values_only=True):\n"
                                   "    print('|'.join('' if v is None else str(v) for v in row))"),
                    xlsx});
    ASSERT_TRUE(openpyxl.waitForFinished(60000));
    // The script prints an empty cell as nothing, hence the closing bar after 5,5. The unnamed,
    // empty fourth column does not appear. str() prints 3150 alike for a number and a text, so the
    // cell's type is not checked.
    EXPECT_EQ(QString::fromUtf8(openpyxl.readAllStandardOutput()),
              QStringLiteral("TRNO|HWAM|NOTE\n1|3150|a<b&\"c\"\n2|5,5|\n"))
        << openpyxl.readAllStandardError().toStdString();
}

// Every export on a full disk: the file exported before stays byte for byte, the failure names
// the file and the cause (not a library's code), and no temporary file is left beside it.
TEST(TableExports, EveryFormatOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    static int argc = 1;
    static char name[] = "fentro_core_tests";
    static char *argv[] = {name, nullptr};
    // Only one application object may exist in a process. One made by an earlier test is used;
    // when this test runs alone it makes its own.
    if (!QGuiApplication::instance())
        static QGuiApplication app(argc, argv);
    Section s;
    s.reset(400, 3);
    // The 1200 cells come to about 20,000 characters, so each export has a good deal to write.
    for (int r = 0; r < 400; ++r)
        for (int c = 0; c < 3; ++c)
            s.setCell(r, c, QStringLiteral("cell %1 of row %2").arg(c).arg(r));
    const std::pair<tables::ExportFormat, const char *> formats[] = {
        {tables::ExportFormat::Html, "out.htm"},
        {tables::ExportFormat::Csv, "out.csv"},
        {tables::ExportFormat::Ascii, "out.txt"},
        {tables::ExportFormat::Doc, "out.odt"},
        {tables::ExportFormat::Excel, "out.xlsx"}};
    for (const auto &[format, file] : formats) {
        QTemporaryDir dir;
        const QString mountPoint = dir.path();
        // The lambda reports everything in one string, and the expectations below are checked on
        // that string outside it.
        const std::string seen = testsupport::inChild([&]() -> std::string {
            if (!testsupport::mountSmallDisk(mountPoint, "64k"))
                return "skip";
            const QString path = mountPoint + QLatin1Char('/') + QLatin1String(file);
            // The old file has to be written before the disk is filled, or there would be no room
            // for it.
            if (!platform::writeFileAtomically(path, "exported before").ok)
                return "cannot write the old file";
            testsupport::fillDisk(mountPoint);
            const platform::Status st = tables::exportSection(s, format, path);
            QFile f(path);
            const QByteArray kept = f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>";
            // Hidden files are listed too, so a leftover temporary file with a leading dot would
            // show. Sorting by name puts "filler", the file that fills the disk, before "out.".
            const QStringList files =
                QDir(mountPoint).entryList(QDir::Files | QDir::Hidden, QDir::Name);
            // f is still open on this disk, which would make a plain unmount fail as busy.
            // MNT_DETACH takes the mount away at once and lets go of it when the file is closed.
            umount2(mountPoint.toLocal8Bit().constData(), MNT_DETACH);
            return (st.ok ? std::string("saved") : st.describe().toStdString()) + "\n" +
                   kept.toStdString() + "\n" + files.join(' ').toStdString();
        });
        // The skip leaves the whole test, not just this format.
        if (seen == "skip")
            GTEST_SKIP() << "no private mount allowed here";
        const std::string path =
            (mountPoint + QLatin1Char('/') + QLatin1String(file)).toStdString();
        EXPECT_TRUE(seen.find(path) != std::string::npos &&
                    seen.find("No space left on device") != std::string::npos)
            << seen;
        // One comparison covers the old content and the exact file list. For CSV the string must
        // end in "exported before", then "filler out.csv" on the next line; any further file would
        // break the match.
        EXPECT_TRUE(seen.ends_with("\nexported before\nfiller " + std::string(file))) << seen;
    }
}
