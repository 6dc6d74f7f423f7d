#include "formats/spreadsheet/spreadsheet.h"

#include "platform/numbers.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <freexl.h>
#include <map>
#include <zip.h>

namespace spreadsheet
{

using platform::Status;

namespace
{

QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

void putCell(std::map<int, std::map<int, QString>> &cells, int row, int column, const QString &text)
{
    if (!text.isEmpty())
        cells[row][column] = text;
}

void toRows(const std::map<int, std::map<int, QString>> &cells, std::vector<QStringList> &rows)
{
    rows.clear();
    for (const auto &[r, columns] : cells) {
        if (columns.empty())
            continue;
        QStringList row;
        const int last = columns.rbegin()->first;
        for (int c = 0; c <= last; ++c) {
            const auto it = columns.find(c);
            row << (it == columns.end() ? QString() : it->second);
        }
        rows.push_back(row);
    }
}

// The two bytes at `at` as a little-endian word, as the old workbooks' records give numbers.
unsigned littleWord(const QByteArray &bytes, qsizetype at)
{
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) |
           static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// Whether the bytes begin as a bare record stream of the old single-sheet workbooks: the first
// record tells the version, 0x0009, 0x0209 or 0x0409.
bool isLegacyStream(const QByteArray &bytes)
{
    if (bytes.size() < 4)
        return false;
    const unsigned first = littleWord(bytes, 0);
    return first == 0x0009 || first == 0x0209 || first == 0x0409;
}

// Whether the bytes are an old single-sheet workbook (a bare record stream, no compound file)
// whose sheet is given its size more than once: by a dimensions record, or, where a cell comes
// before any, by the cells themselves. Such a stream is damaged, and the workbook library sizes
// the sheet anew each time without freeing the cells it made before, or, when the new size is
// too large to make, keeps the new size over the old cells and reads past them when it closes
// the file. The memory would stay taken until the program ends, or be overrun.
bool sizesLegacySheetTwice(const QByteArray &bytes)
{
    const auto word = [&bytes](qsizetype at) { return littleWord(bytes, at); };
    if (!isLegacyStream(bytes))
        return false;
    // The dimensions' record is 0x0000 in the oldest version and 0x0200 in the others, and so
    // are the cells' records that size a sheet without one (integer, number, label, error;
    // number, label, error, compressed number); 0x000A ends the stream.
    const bool oldest = word(0) == 0x0009;
    const unsigned dimensions = oldest ? 0x0000 : 0x0200;
    const auto isCell = [oldest](unsigned type) {
        return oldest ? type >= 0x0002 && type <= 0x0005
                      : type == 0x0203 || type == 0x0204 || type == 0x0205 || type == 0x027E;
    };
    bool sized = false;
    for (qsizetype at = 4 + word(2); at + 4 <= bytes.size(); at += 4 + word(at + 2)) {
        const unsigned type = word(at);
        if (type == 0x000A)
            break;
        if (type == dimensions) {
            if (sized)
                return true;
            sized = true;
        } else if (isCell(type)) {
            sized = true;
        }
    }
    return false;
}

// Whether a bare record stream holds a label whose text is longer than its record: the workbook
// library copies the text by the length the label gives, past the end of what it read.
bool legacyLabelLongerThanItsRecord(const QByteArray &bytes)
{
    const auto word = [&bytes](qsizetype at) { return littleWord(bytes, at); };
    if (!isLegacyStream(bytes))
        return false;
    // The oldest version's label (0x0004): row, column, three attribute bytes and a one-byte
    // length; the others' (0x0204): row, column, format and a two-byte length.
    const bool oldest = word(0) == 0x0009;
    for (qsizetype at = 4 + word(2); at + 4 <= bytes.size(); at += 4 + word(at + 2)) {
        const unsigned type = word(at), size = word(at + 2);
        if (type == 0x000A)
            break;
        const qsizetype body = at + 4;
        if (oldest && type == 0x0004) {
            if (size < 8 || body + 8 > bytes.size() ||
                8u + static_cast<unsigned char>(bytes[body + 7]) > size)
                return true;
        } else if (!oldest && type == 0x0204) {
            if (size < 8 || body + 8 > bytes.size() || 8u + word(body + 6) > size)
                return true;
        }
    }
    return false;
}

// The four bytes at `at` as a little-endian double word.
quint32 littleLong(const QByteArray &bytes, qsizetype at)
{
    return littleWord(bytes, at) | static_cast<quint32>(littleWord(bytes, at + 2)) << 16;
}

// A sheet may claim a used range of up to 65536 rows and 256 columns, and the workbook library
// makes room for every cell of it when the sheet is selected, 16 bytes each: a damaged file of a
// few bytes would take hundreds of megabytes. A real sheet that large has its cells in the file,
// so the range is believed up to a million cells, or 16 cells for each byte of the file.
bool claimsTooManyCells(quint64 rows, quint64 columns, qsizetype fileSize)
{
    const quint64 limit = std::max<quint64>(quint64(1) << 20, 16 * quint64(fileSize));
    return rows * columns > limit;
}

// Whether a bare record stream claims a sheet that the file cannot hold (its dimensions record:
// first row, last row + 1, first column, last column + 1).
bool legacySheetTooLarge(const QByteArray &bytes)
{
    const unsigned dimensions = littleWord(bytes, 0) == 0x0009 ? 0x0000 : 0x0200;
    for (qsizetype at = 4 + littleWord(bytes, 2); at + 4 <= bytes.size();
         at += 4 + littleWord(bytes, at + 2)) {
        const unsigned type = littleWord(bytes, at);
        if (type == 0x000A)
            break;
        if (type == dimensions && littleWord(bytes, at + 2) >= 8 && at + 12 <= bytes.size())
            return claimsTooManyCells(littleWord(bytes, at + 6), littleWord(bytes, at + 10),
                                      bytes.size());
    }
    return false;
}

// Whether the header of a compound file (every workbook of the last decades) fits the file: the
// sector size the format allows for its version, and no more allocation-table or chain sectors
// than the file has. The workbook library believes the counts and makes tables of their size,
// or follows a chain of extra table sectors long after the file has ended.
bool compoundHeaderFits(const QByteArray &header, qint64 fileSize)
{
    if (header.size() < 512)
        return false;
    const unsigned version = littleWord(header, 26);
    const unsigned shift = littleWord(header, 30);
    if (!((version == 3 && shift == 9) || (version == 4 && shift == 12)) ||
        littleWord(header, 32) != 6)
        return false;
    const qint64 sectorSize = qint64(1) << shift;
    if (fileSize < sectorSize)
        return false;
    const qint64 sectors = (fileSize - sectorSize + sectorSize - 1) / sectorSize;
    const qint64 fat = littleLong(header, 44);
    const qint64 miniFat = littleLong(header, 64);
    const qint64 difat = littleLong(header, 72);
    return fat >= 1 && fat + difat <= sectors && miniFat <= sectors;
}

bool isCompoundFile(const QByteArray &magic)
{
    return magic.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"));
}

// `head` is the file's first bytes (up to 512, the compound file's header). A bare record stream
// is read whole for its checks; a compound file's header is checked against the file's size,
// and its streams are left to the library.
Status readXls(const QString &path, const QByteArray &head, std::vector<QStringList> &rows)
{
    if (isCompoundFile(head)) {
        if (!compoundHeaderFits(head, QFileInfo(path).size()))
            return Status::failure(
                QStringLiteral("The workbook is damaged: its header does not fit the file."), path);
    } else if (isLegacyStream(head)) {
        QByteArray bytes;
        if (Status read = platform::readFileBytes(path, bytes); !read)
            return read;
        if (legacySheetTooLarge(bytes))
            return Status::failure(
                QStringLiteral("The workbook is damaged: its sheet claims more cells than the "
                               "file holds."),
                path);
        if (legacyLabelLongerThanItsRecord(bytes))
            return Status::failure(
                QStringLiteral("The workbook is damaged: a cell's text is longer than its record."),
                path);
        if (sizesLegacySheetTwice(bytes))
            return Status::failure(QStringLiteral("The workbook's first sheet cannot be read."),
                                   path);
    }
    const void *handle = nullptr;
    const QByteArray name = QFile::encodeName(path);
    if (freexl_open(name.constData(), &handle) != FREEXL_OK)
        return Status::failure(QStringLiteral("The file is not a readable Excel workbook."), path);
    std::map<int, std::map<int, QString>> cells;
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    Status status;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK) {
        status =
            Status::failure(QStringLiteral("The workbook's first sheet cannot be read."), path);
    } else {
        for (unsigned int r = 0; r < rowCount; ++r)
            for (unsigned short c = 0; c < columnCount; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    continue;
                QString text;
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    text = QString::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    text = numberText(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    text = QString::fromUtf8(cell.value.text_value);
                    break;
                default:
                    break;
                }
                putCell(cells, static_cast<int>(r), c, text);
            }
    }
    freexl_close(handle);
    if (status)
        toRows(cells, rows);
    return status;
}

// One part of the zip archive; empty (and found false) when it is not there.
QByteArray zipPart(zip_t *archive, const QString &name, bool *found = nullptr)
{
    if (found)
        *found = false;
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(archive, n.constData(), 0, &st) != 0)
        return {};
    zip_file_t *file = zip_fopen(archive, n.constData(), 0);
    if (!file)
        return {};
    QByteArray data;
    char buffer[65536];
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer, sizeof buffer)) > 0)
        data.append(buffer, static_cast<qsizetype>(got));
    zip_fclose(file);
    if (found)
        *found = got == 0;
    return data;
}

// "BC12" -> column 54 (0-based) and row 11 (0-based). A reference outside the sheet's range
// (columns A to XFD, rows 1 to 1048576) is not a cell.
bool cellPosition(const QString &ref, int &row, int &column)
{
    constexpr int MaxColumns = 16384, MaxRows = 1048576;
    int i = 0;
    column = 0;
    while (i < ref.size() && ref[i] <= QLatin1Char('z') && ref[i].isLetter()) {
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (column > MaxColumns)
            return false;
        ++i;
    }
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    --column;
    return ok && column >= 0 && row >= 0 && row < MaxRows && i > 0;
}

// The text of an element with rich-text runs: every <t> below it.
QString elementText(QXmlStreamReader &xml)
{
    const QString end = xml.name().toString();
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("t"))
            text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (xml.isEndElement() && xml.name() == end)
            break;
    }
    return text;
}

Status readXlsx(const QString &path, std::vector<QStringList> &rows)
{
    int error = 0;
    const QByteArray name = QFile::encodeName(path);
    zip_t *archive = zip_open(name.constData(), ZIP_RDONLY, &error);
    if (!archive)
        return Status::failure(QStringLiteral("The file is not a readable Excel workbook."), path);
    const auto bad = [&](const QString &what) {
        zip_close(archive);
        return Status::failure(QStringLiteral("The workbook cannot be read: %1.").arg(what), path);
    };

    // The first sheet of the workbook and the part that holds it.
    QString firstSheetId;
    {
        QXmlStreamReader xml(zipPart(archive, QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd() && firstSheetId.isEmpty())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        firstSheetId = a.value().toString();
    }
    QString sheetPart;
    {
        QXmlStreamReader xml(zipPart(archive, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd() && sheetPart.isEmpty())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("Relationship") &&
                xml.attributes().value(QStringLiteral("Id")) == firstSheetId) {
                const QString target = xml.attributes().value(QStringLiteral("Target")).toString();
                sheetPart = target.startsWith(QLatin1Char('/')) ? target.mid(1)
                                                                : QStringLiteral("xl/") + target;
            }
    }
    if (firstSheetId.isEmpty() || sheetPart.isEmpty())
        return bad(QStringLiteral("no worksheet is listed"));

    QStringList shared;
    {
        QXmlStreamReader xml(zipPart(archive, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("si"))
                shared << elementText(xml);
    }

    bool found = false;
    const QByteArray sheet = zipPart(archive, sheetPart, &found);
    if (!found)
        return bad(QStringLiteral("the worksheet %1 is missing").arg(sheetPart));
    std::map<int, std::map<int, QString>> cells;
    QXmlStreamReader xml(sheet);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("c"))
            continue;
        int row = 0, column = 0;
        const QString ref = xml.attributes().value(QStringLiteral("r")).toString();
        const QString type = xml.attributes().value(QStringLiteral("t")).toString();
        if (!cellPosition(ref, row, column)) {
            zip_close(archive);
            return Status::failure(
                QStringLiteral("The worksheet is damaged: the cell reference \"%1\" names no "
                               "cell of a sheet.")
                    .arg(ref),
                path);
        }
        QString value;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                value = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("is"))
                value = elementText(xml);
            else if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
        }
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = value.toInt(&ok);
            value = ok && i >= 0 && i < shared.size() ? shared[i] : QString();
        } else if (type.isEmpty() || type == QLatin1String("n")) {
            if (const std::optional<double> v = platform::parseNumber(value))
                value = numberText(*v);
        }
        putCell(cells, row, column, value);
    }
    const bool xmlBroken = xml.hasError();
    zip_close(archive);
    if (xmlBroken)
        return Status::failure(
            QStringLiteral("The worksheet is damaged: %1.").arg(xml.errorString()), path);
    toRows(cells, rows);
    return Status::success();
}

} // namespace

Status readSpreadsheet(const QString &path, std::vector<QStringList> &rows)
{
    rows.clear();
    if (!QFileInfo(path).isFile())
        return Status::failure(QStringLiteral("The file does not exist."), path);
    QFile probe(path);
    QByteArray magic;
    if (probe.open(QIODevice::ReadOnly))
        magic = probe.read(512);
    // The content decides, not the extension: a workbook saved as ".xls" may be either kind.
    if (magic.startsWith("PK"))
        return readXlsx(path, rows);
    return readXls(path, magic, rows);
}

} // namespace spreadsheet
