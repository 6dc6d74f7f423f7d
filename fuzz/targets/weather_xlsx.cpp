// The worksheet of an ".xlsx" import, as the weather manager's and the observed-data editor's
// spreadsheet reader reads it: the input is the first sheet's XML, packed with a workbook that
// lists it and a few shared strings into a workbook file. A sheet that reads, written again
// cell by cell by the suite's own workbook writer, reads back to the same rows.
#include "formats/spreadsheet/spreadsheet.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/sheet_write_back.h"
#include "platform/xlsx/workbook.h"

#include <QDir>
#include <QFile>
#include <array>

namespace
{

// The CRC-32 that zip archives use, taken byte by byte from a table. The register starts with all
// bits set and is inverted at the end, so an empty part gives 0.
quint32 crc32(const QByteArray &bytes)
{
    // The function-local static is built on the first call and reused for each later input. Entry
    // i is the remainder of byte i after eight shift steps.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Little-endian, low byte first, as zip requires: 20 becomes 14 00 in hexadecimal. Bits above the
// sixteenth are dropped.
void put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

// The low half goes first, so the signature 0x04034b50 is written as the bytes 50 4B 03 04, which
// begin with "PK".
void put32(QByteArray &out, quint32 v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A zip archive of stored (uncompressed) parts.
QByteArray storedZip(const std::vector<std::pair<QByteArray, QByteArray>> &parts)
{
    // Headers and contents go straight to the archive while the directory entries gather apart,
    // because the central directory has to follow the last part.
    QByteArray out, directory;
    for (const auto &part : parts) {
        const QByteArray &name = part.first;
        const QByteArray &content = part.second;
        // Taken before the local header is appended, since the directory entry must point at that
        // header and not at the content.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(content);
        // The run of fields that the local header and the directory entry share, in the same
        // order. The size is written twice because a stored part has equal compressed and
        // uncompressed sizes.
        auto common = [&](QByteArray &to) {
            put16(to, 20); // version needed
            put16(to, 0);  // flags
            put16(to, 0);  // stored
            put32(to, 0);  // time and date
            put32(to, crc);
            put32(to, quint32(content.size()));
            put32(to, quint32(content.size()));
            put16(to, quint32(name.size()));
            put16(to, 0); // extra field
        };
        put32(out, 0x04034b50);
        common(out);
        out += name + content;
        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        common(directory);
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += name;
    }
    // The end record needs the directory's position and length, so the position is taken before
    // the directory is appended.
    const quint32 start = quint32(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint32(parts.size()));
    put16(out, quint32(parts.size()));
    put32(out, quint32(directory.size()));
    put32(out, start);
    put16(out, 0);
    return out;
}

// A short write fails the run just as an unopened file does, so the reader is not handed a
// truncated workbook.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        kavelfuzz::fail("cannot write " + path.toStdString());
}

} // namespace

// Only the worksheet comes from the input. The parts around it must agree with each other: the
// workbook's rId1 leads through the relations to worksheets/sheet1.xml, the name the input is
// packed under.
KAVEL_FUZZ_TARGET(weather_xlsx)
{
    static const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Daily\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    static const QByteArray relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
    // The strings a cell can refer to by index cover three forms: plain text, text whose outer
    // spaces are preserved, and text split into two runs, "RA" and "IN", which together make
    // "RAIN".
    static const QByteArray shared =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"3\" "
        "uniqueCount=\"3\"><si><t>DATE</t></si><si><t xml:space=\"preserve\"> TMAX </t></si>"
        "<si><r><t>RA</t></r><r><t>IN</t></r></si></sst>";
    const QByteArray sheet(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("FUZZ.xlsx"));
    writeFile(path, storedZip({{"xl/workbook.xml", workbook},
                               {"xl/_rels/workbook.xml.rels", relations},
                               {"xl/sharedStrings.xml", shared},
                               {"xl/worksheets/sheet1.xml", sheet}}));
    std::vector<QStringList> rows;
    const platform::Status read = spreadsheet::readSpreadsheet(path, rows);
    if (!read) {
        // Refusing a malformed sheet is a normal result, provided that the status carries the path
        // that was read.
        if (read.file != path)
            kavelfuzz::fail("a refused workbook is not named: " + read.describe().toStdString());
        return 0;
    }
    kavelfuzz::expectSheetWritesBack(rows, QStringLiteral("Daily"));
    return 0;
}
