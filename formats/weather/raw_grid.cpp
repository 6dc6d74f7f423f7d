/*
 * Keeps a table of text cells whose headers and column properties must stay in step with its
 * columns, and fills it from text, delimited and dBase files or from ready rows. The operations
 * that change the column count therefore adjust rows, headers and props together. The loaders turn
 * each line or record into a QStringList and pass it to appendRow(), which widens the grid when a
 * longer row arrives. Some loaders add to the rows already present while others replace them, so a
 * caller has to know which kind it is using.
 */
#include "formats/weather/raw_grid.h"

#include "formats/weather/num_str.h"
#include "platform/cp1252.h"
#include "platform/csv.h"
#include "platform/text_io.h"

#include <QFile>

namespace weather
{

using platform::Status;

// The position in this list is the variable's index, so the order must not change. The blank in "
// PAR" keeps every name four characters long.
const std::array<const char *, GridVariableCount> GridVariables = {
    "DATE", "SRAD", "TMAX", "TMIN", "RAIN", "DEWP", "WIND",
    "SUNH", " PAR", "TDRY", "TWET", "EVAP", "RHUM"};

// ---- Grid ------------------------------------------------------------------------------------

void RawGrid::reset(int rowCount, int columnCount)
{
    m_columns = std::max(columnCount, 1);
    // The rows share one blank row until a cell is set: a file's import resets the grid first.
    m_rows.assign(static_cast<size_t>(std::max(rowCount, 1)), QStringList(m_columns));
    resetHeadersAndProperties();
}

QString RawGrid::cell(int row, int column) const
{
    // An outside position reads as empty text, so a caller cannot tell it from a blank cell.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns)
        return {};
    return m_rows[static_cast<size_t>(row)][column];
}

void RawGrid::setCell(int row, int column, const QString &text)
{
    if (row < 0 || column < 0)
        return;
    while (row >= rowCount())
        m_rows.push_back(QStringList());
    // Growth goes through setColumnCount() so that headers and props gain the new column too.
    if (column >= m_columns)
        setColumnCount(column + 1);
    QStringList &r = m_rows[static_cast<size_t>(row)];
    if (r.size() < m_columns)
        r.resize(m_columns);
    r[column] = text;
}

void RawGrid::setColumnCount(int columns)
{
    // A grid keeps at least one column. Narrowing it discards the text in the columns cut off;
    // widening leaves existing cells alone and adds empty ones.
    m_columns = std::max(columns, 1);
    for (QStringList &r : m_rows)
        if (r.size() != m_columns)
            r.resize(m_columns);
    props.resize(static_cast<size_t>(m_columns));
    headers.resize(m_columns + 1, QStringLiteral(" "));
}

void RawGrid::appendRow(const QStringList &cells)
{
    if (cells.size() > m_columns)
        setColumnCount(static_cast<int>(cells.size()));
    QStringList r = cells;
    // Short rows are padded to the full width, because cell() checks a column against m_columns
    // and not against the row's own length.
    if (r.size() < m_columns)
        r.resize(m_columns);
    m_rows.push_back(std::move(r));
}

void RawGrid::insertRow(int row)
{
    // A row number out of range is clamped, so a negative one inserts at the top and one past the
    // end appends.
    m_rows.insert(m_rows.begin() + std::clamp(row, 0, rowCount()), QStringList(m_columns));
}

void RawGrid::deleteRow(int row)
{
    if (row >= 0 && row < rowCount())
        m_rows.erase(m_rows.begin() + row);
}

void RawGrid::insertColumnAfter(int column)
{
    // With 6 columns, column 5 gives position 6, behind the last column but still before the extra
    // header entry; column -1 gives position 0.
    const int at = std::clamp(column + 1, 0, m_columns);
    for (QStringList &r : m_rows)
        r.insert(at, QString());
    ++m_columns;
    headers.insert(at, QStringLiteral(" "));
    props.insert(props.begin() + at, ColumnProperty{});
}

void RawGrid::insertColumnAtStart()
{
    insertColumnAfter(-1);
}

void RawGrid::deleteColumn(int column)
{
    // The last remaining column cannot be deleted, which keeps the minimum of one that
    // setColumnCount() also holds.
    if (column < 0 || column >= m_columns || m_columns <= 1)
        return;
    for (QStringList &r : m_rows)
        r.removeAt(column);
    --m_columns;
    headers.removeAt(column);
    props.erase(props.begin() + column);
}

void RawGrid::resetHeadersAndProperties()
{
    headers = QStringList(m_columns + 1, QStringLiteral(" "));
    props.assign(static_cast<size_t>(m_columns), ColumnProperty{});
}

void RawGrid::setHeader(int column, const QString &header, int variable, int unit,
                        const QString &note)
{
    if (column < 0 || column >= m_columns)
        return;
    headers[column] = header;
    // The multiplier and offset are left as they were; only resetHeadersAndProperties() puts them
    // back to their defaults here.
    props[static_cast<size_t>(column)].variable = variable;
    props[static_cast<size_t>(column)].unit = unit;
    props[static_cast<size_t>(column)].note = note;
}

void RawGrid::clearHeader(int column)
{
    if (column < 0 || column >= m_columns)
        return;
    headers[column] = QStringLiteral(" ");
    // The variable and unit codes stay in place; the blank header and empty note alone mark the
    // column as unassigned.
    props[static_cast<size_t>(column)].note.clear();
}

// ---- Loaders ---------------------------------------------------------------------------------

Status LoadAnAsciiFile(const QString &path, RawGrid &grid, platform::Feedback *feedback)
{
    // Opened only to report a file that cannot be read under this message; the reading itself is
    // done by readTextLines().
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly))
        return Status::failure(
            QStringLiteral("Unspecifed I/O error opening ") + path + QLatin1Char('.'), path);
    probe.close();
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        for (char &c : line)
            if (c == ',' || c == '\t')
                c = ' ';
        const int words = WordCount(line);
        if (words == 0)
            continue;
        QStringList cells;
        for (int k = 1; k <= words; ++k)
            cells << platform::fromCp1252(ExtractWords(static_cast<std::uint8_t>(k), 1, line));
        grid.appendRow(cells);
        if (feedback && (i % 1000) == 0)
            feedback->progress(static_cast<int>(100 * i / lines.size()));
    }
    return Status::success();
}

char detectDelimiter(const std::vector<std::string> &lines)
{
    return platform::csv::detectDelimiter(lines);
}

Status loadDelimitedFile(const QString &path, RawGrid &grid, platform::Feedback *feedback)
{
    std::vector<std::string> lines;
    const Status read = platform::readTextLines(path, lines);
    if (!read)
        return read;
    const char delimiter = detectDelimiter(lines);
    // Cleared only after the file has been read, so a failed read leaves the old grid intact.
    // Starting from one column lets the widest record set the width.
    grid.reset(1, 1);
    size_t next = 0;
    while (next < lines.size()) {
        const size_t i = next;
        if (platform::rightTrimmed(lines[i]).empty()) {
            ++next;
            continue;
        }
        QStringList row;
        // readRecord() moves next past the lines it used, which is what advances this loop; i
        // keeps the record's first line for the progress figure.
        for (const std::string &field : platform::csv::readRecord(lines, next, delimiter))
            row << platform::fromCp1252(field);
        grid.appendRow(row);
        if (feedback && (i % 1000) == 0)
            feedback->progress(static_cast<int>(100 * i / lines.size()));
    }
    // reset() left one empty row in front of the data; the loader's caller adds the header.
    grid.deleteRow(0);
    if (feedback)
        feedback->progress(0);
    return Status::success();
}

Status LoadADBFFile(const QString &path, RawGrid &grid)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Status::failure(
            QStringLiteral("Unspecifed I/O error opening ") + path + QLatin1Char('.'), path);
    const QByteArray b = f.readAll();
    // Two bytes, low byte first: 0x61 0x01 is 353, the header length of a table with ten fields
    // (32 + 10 * 32 + 1). It reads without a bounds check, so it may be called only after the size
    // test below.
    auto u16 = [&](int at) {
        return static_cast<int>(static_cast<unsigned char>(b[at])) |
               static_cast<int>(static_cast<unsigned char>(b[at + 1])) << 8;
    };
    if (b.size() < 32)
        return Status::failure(QStringLiteral("This is not a dBase table."), path);
    const quint32 records = static_cast<unsigned char>(b[4]) |
                            static_cast<unsigned char>(b[5]) << 8 |
                            static_cast<unsigned char>(b[6]) << 16 |
                            static_cast<quint32>(static_cast<unsigned char>(b[7])) << 24;
    const int headerLength = u16(8);
    const int recordLength = u16(10);
    struct Field {
        int length;
    };
    std::vector<Field> fields;
    // Field descriptors are 32 bytes each, start at byte 32 and end at a 0x0D byte; the field's
    // length is at offset 16.
    for (int at = 32; at + 32 <= headerLength && at + 32 <= b.size() && b[at] != '\x0D'; at += 32)
        fields.push_back({static_cast<unsigned char>(b[at + 16])});
    // Starts at 1 for the deletion flag in front of each record: fields of 8 and 5 bytes need 14.
    // Requiring the sum to fit recordLength keeps the field reads below inside their record.
    int sum = 1;
    for (const Field &fd : fields)
        sum += fd.length;
    if (fields.empty() || sum > recordLength || headerLength > b.size())
        return Status::failure(QStringLiteral("The dBase table's field list is damaged."), path);
    if (static_cast<int>(fields.size()) > grid.columnCount())
        grid.setColumnCount(static_cast<int>(fields.size()));
    for (quint32 r = 0; r < records; ++r) {
        const qint64 start = headerLength + static_cast<qint64>(r) * recordLength;
        // Records before the cut have already been appended and stay in the grid; the failure
        // carries the 1-based number of the incomplete one.
        if (start + recordLength > b.size())
            return Status::failure(QStringLiteral("The dBase table ends inside a record."), path,
                                   static_cast<int>(r) + 1);
        if (b[start] == '*')
            continue; // deleted record
        QStringList cells;
        qint64 at = start + 1;
        for (const Field &fd : fields) {
            cells << platform::fromCp1252(
                         std::string_view(b.constData() + at, static_cast<size_t>(fd.length)))
                         .trimmed();
            at += fd.length;
        }
        grid.appendRow(cells);
    }
    return Status::success();
}

void loadRows(const std::vector<QStringList> &rows, RawGrid &grid)
{
    RawGrid loaded;
    // reset() makes at least one row, so an empty grid is reached by deleting the rows afterwards.
    loaded.reset(2, 1);
    loaded.deleteRow(1);
    loaded.deleteRow(0);
    for (const QStringList &r : rows)
        loaded.appendRow(r);
    // Inserted after the data so that the blank header row gets the final width. With no rows at
    // all, the result is this row alone.
    loaded.insertRow(0);
    loaded.resetHeadersAndProperties();
    grid = loaded;
}

} // namespace weather
