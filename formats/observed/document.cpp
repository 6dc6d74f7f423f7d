/*
 * Keeps observed data as sections of text cells with one record per column, and carries out the
 * edits, scans and header building done on them. Cells stay text; modifyColumn and scanSection
 * parse them through cellNumber when they need a value. The methods that resize a section change
 * its column records and its rows together, because the loops below rely on both having the same
 * width. Problems are reported as a CellRef whose row counts from 1 and whose column counts from
 * 0. Header values pass through applyHeader, which settles the title before it derives the header
 * line and the file name.
 */
#include "formats/observed/document.h"

#include "platform/numbers.h"
#include "platform/rounding.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace observed
{

QChar kindLetter(Kind kind)
{
    return kind == Kind::A ? QLatin1Char('A') : QLatin1Char('T');
}

// The last character alone decides, in either case: "UFGA8201.mzt" gives T. A blank name or any
// other ending gives nullopt.
std::optional<Kind> kindOfFileName(const QString &fileName)
{
    const QString name = fileName.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const QChar last = name.back().toUpper();
    if (last == QLatin1Char('A'))
        return Kind::A;
    if (last == QLatin1Char('T'))
        return Kind::T;
    return std::nullopt;
}

// ---- Section ---------------------------------------------------------------------------------

void Section::reset(int rows, int columns)
{
    // Each row made at its full width at once, not grown a cell at a time.
    m_rows.assign(static_cast<size_t>(std::max(rows, 0)), QStringList(std::max(columns, 0)));
    // Fresh records, so the old names go together with the old cells.
    m_columns.assign(static_cast<size_t>(std::max(columns, 0)), Column());
}

// A position outside the grid reads as an empty string, so callers may ask without checking
// bounds.
QString Section::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_rows[static_cast<size_t>(row)].value(column);
}

void Section::setCell(int row, int column, const QString &text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    m_rows[static_cast<size_t>(row)][column] = text;
}

// Rows grow first at the old width, then setColumnCount widens old and new rows alike. Writing to
// row 4, column 5 of a 2 by 3 section leaves it 5 by 6. A negative index grows nothing and setCell
// then ignores it.
void Section::setCellGrowing(int row, int column, const QString &text)
{
    if (row >= rowCount())
        setRowCount(row + 1);
    if (column >= columnCount())
        setColumnCount(column + 1);
    setCell(row, column, text);
}

// Shrinking discards the names and the text of the columns cut off; growing adds empty ones at the
// right.
void Section::setColumnCount(int columns)
{
    columns = std::max(columns, 0);
    m_columns.resize(static_cast<size_t>(columns));
    for (QStringList &row : m_rows)
        row.resize(columns);
}

void Section::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    // Rows below this index already have the full width, so only the added ones are widened.
    const int before = rowCount();
    m_rows.resize(static_cast<size_t>(rows));
    for (int r = before; r < rows; ++r)
        m_rows[static_cast<size_t>(r)].resize(columnCount());
}

void Section::insertRow(int row)
{
    // A position past the end appends: 7 in a section of 3 rows becomes 3. removeRow, by contrast,
    // ignores a position that does not exist.
    row = std::clamp(row, 0, rowCount());
    QStringList blank;
    for (int c = 0; c < columnCount(); ++c)
        blank << QString();
    m_rows.insert(m_rows.begin() + row, blank);
}

void Section::removeRow(int row)
{
    if (row >= 0 && row < rowCount())
        m_rows.erase(m_rows.begin() + row);
}

// The record and the cells are inserted at the same clamped index, which keeps each name above its
// own values.
void Section::insertColumn(int column)
{
    column = std::clamp(column, 0, columnCount());
    m_columns.insert(m_columns.begin() + column, Column());
    for (QStringList &row : m_rows)
        row.insert(column, QString());
}

void Section::removeColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    m_columns.erase(m_columns.begin() + column);
    for (QStringList &row : m_rows)
        row.removeAt(column);
}

// Replaces the whole record of each column, not just its name; the cells keep their text.
void Section::resetNames()
{
    for (Column &c : m_columns)
        c = Column();
}

// The first cell decides for the whole row, blanks before the "!" allowed. A row outside the grid
// reads as empty and so is no comment.
bool Section::isCommentRow(int row) const
{
    return cell(row, 0).trimmed().startsWith(QLatin1Char('!'));
}

bool Section::rowHasData(int row) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (!cell(row, c).trimmed().isEmpty())
            return true;
    return false;
}

// Comment rows do not count here, whereas rowHasData does count their text.
bool Section::columnHasData(int column) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (!isCommentRow(r) && !cell(r, column).trimmed().isEmpty())
            return true;
    return false;
}

// A named column is enough, even when each cell is blank.
bool Section::hasData() const
{
    for (int r = 0; r < rowCount(); ++r)
        if (rowHasData(r))
            return true;
    for (const Column &c : m_columns)
        if (!c.name.trimmed().isEmpty())
            return true;
    return false;
}

// Starts at column 1, so a grid holding nothing but treatment numbers has no data cells.
bool Document::hasDataCells() const
{
    for (const Section &s : sections)
        for (int r = 0; r < s.rowCount(); ++r)
            for (int c = 1; c < s.columnCount(); ++c)
                if (!s.cell(r, c).trimmed().isEmpty())
                    return true;
    return false;
}

// ---- Header ----------------------------------------------------------------------------------

QString composeHeaderLine(const HeaderValues &values)
{
    // "%12s%1s%3s%-8s%2s %-60s", then padded to 84: a long name or title shifts what follows.
    QString line = QStringLiteral("*EXP. DATA (") + kindLetter(values.kind) +
                   QStringLiteral("): ") + values.experiment.leftJustified(8) +
                   values.cropCode.rightJustified(2) + QLatin1Char(' ') +
                   values.title.leftJustified(60);
    // Before the title stand 12 + 1 + 3 + 8 + 2 + 1 = 27 characters, which puts it at column 28,
    // the column Layout names for it. Justifying pads but does not cut.
    return line.leftJustified(84);
}

// Keeps the folder of the current file and replaces the name: "/data/OLD.MZT" with UFGA8201, MZ
// and kind A gives "/data/UFGA8201.MZA". Without a current file the result is a bare name.
QString fileNameFor(const QString &currentFile, const HeaderValues &values)
{
    QString folder;
    if (!currentFile.isEmpty())
        folder = QFileInfo(currentFile).path() + QLatin1Char('/');
    return folder + values.experiment.trimmed() + QLatin1Char('.') + values.cropCode.trimmed() +
           kindLetter(values.kind);
}

QString cropChangeTitle(Kind kind, const QString &cropName)
{
    return kind == Kind::A ? QStringLiteral("My %1 experiment summary (A) data").arg(cropName)
                           : QStringLiteral("My %1 experiment time course (T) data").arg(cropName);
}

QString confirmedTitle(Kind kind, const QString &cropName)
{
    return kind == Kind::A ? QStringLiteral("My %1 experiment observed (A) data").arg(cropName)
                           : QStringLiteral("My %1 experiment time course (T) data").arg(cropName);
}

QString importedTitle(Kind kind)
{
    return kind == Kind::A ? QStringLiteral("My experiment observed (A) data")
                           : QStringLiteral("My experiment time course (T) data");
}

// Recognises the titles built above by the "My " they share, so a new wording must keep it. The
// match is case-sensitive and may fall anywhere in the title; applyHeader replaces whatever
// matches.
bool isDefaultTitle(const QString &title)
{
    return title.trimmed().isEmpty() || title.contains(QLatin1String("My "));
}

// Eight characters is also the width composeHeaderLine pads the name to, so a valid name does not
// shift the title.
bool isValidExperimentName(const QString &name)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9_-]{1,8}$"));
    return rule.match(name).hasMatch();
}

QString experimentOfFileName(const QString &fileName)
{
    const QString name = QFileInfo(fileName.trimmed()).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// Takes up to two characters after the first dot, leaving out the kind letter: "UFGA8201.mza"
// gives "MZ". A name without a dot gives an empty code.
QString cropCodeOfFileName(const QString &fileName)
{
    const QString name = QFileInfo(fileName.trimmed()).fileName();
    const int dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1, 2).toUpper();
}

void DummyHeader(Document &document, Kind kind)
{
    document.header.experiment = QStringLiteral("INSI0601");
    document.header.title = importedTitle(kind);
    document.header.kind = kind;
    HeaderValues shown = document.header;
    shown.cropCode = QStringLiteral("??");
    document.headerLine = composeHeaderLine(shown);
}

void applyHeader(Document &document, const HeaderValues &values, const QString &cropName)
{
    document.header = values;
    if (isDefaultTitle(document.header.title))
        document.header.title = confirmedTitle(values.kind, cropName);
    document.kind = values.kind;
    document.headerLine = composeHeaderLine(document.header);
    // The old currentFile supplies the folder, so it is read before being overwritten.
    document.currentFile = fileNameFor(document.currentFile, document.header);
}

// ---- Commands --------------------------------------------------------------------------------

void FillWithZeros(Document &document)
{
    // Despite the function's name, the text filled in is MissingValue, not a zero.
    for (Section &s : document.sections)
        for (int r = 0; r < s.rowCount(); ++r) {
            // Rows without a treatment number stay blank, as do unnamed columns below; filling
            // them would turn empty parts of the grid into data.
            if (s.cell(r, 0).trimmed().isEmpty() || s.isCommentRow(r))
                continue;
            for (int c = 1; c < s.columnCount(); ++c)
                if (s.cell(r, c).trimmed().isEmpty() && !s.column(c).name.trimmed().isEmpty())
                    s.setCell(r, c, QString::fromLatin1(MissingValue));
        }
}

std::optional<double> cellNumber(const QString &text)
{
    // Digits, one point, an optional sign and exponent: no thousands separators, no "inf".
    return platform::parseNumber(text.trimmed());
}

static bool isMissing(double v)
{
    // An exact comparison works because -99 has an exact double value: "-99" and "-99.0" both
    // match, -99.5 does not.
    return v == -99.0;
}

// Works in two passes: new texts are collected first and stored only when each value has parsed,
// so a bad cell leaves the column untouched and is returned. nullopt means done or nothing to do.
// Multiplier 1 with offset 0 returns early, which spares the cells the rounding to one decimal.
std::optional<CellRef> modifyColumn(Section &section, int column, double multiplier, double offset,
                                    int page)
{
    if (column < 0 || column >= section.columnCount() || (multiplier == 1.0 && offset == 0.0))
        return std::nullopt;
    std::vector<std::pair<int, QString>> changes;
    for (int r = 0; r < section.rowCount(); ++r) {
        if (section.isCommentRow(r))
            continue;
        const QString text = section.cell(r, column);
        if (text.trimmed().isEmpty())
            continue;
        const auto v = cellNumber(text);
        if (!v)
            return CellRef{page, r + 1, column};
        if (isMissing(*v))
            continue;
        // The offset is added before multiplying: value 3 with offset 1 and multiplier 2 gives 8,
        // stored as "8.0".
        const double scaled = multiplier * (offset + *v);
        QString out = QString::number(scaled, 'f', 1);
        // A small negative such as -0.04 rounds to "-0.0"; the sign is dropped.
        if (out == QLatin1String("-0.0"))
            out = QStringLiteral("0.0");
        changes.emplace_back(r, out);
    }
    for (const auto &[r, text] : changes)
        section.setCell(r, column, text);
    return std::nullopt;
}

QString ScanProblem::message() const
{
    // The row already counts from 1 and the column is raised by one, so a CellRef with row 3,
    // column 2 reads "row 3 column 3". The cell's text goes in last, so a "%1" or "%2" inside it
    // is not taken for a placeholder.
    return QStringLiteral("There appears to be non-numeric input in the input grid; data is "
                          "found\nin cell - row %1 column %2. %3 is not a valid number.")
        .arg(cell.row)
        .arg(cell.column + 1)
        .arg(text);
}

// The first problem gets the full sentence and the others a short list; no problems give an empty
// text.
QString scanMessage(const std::vector<ScanProblem> &problems)
{
    if (problems.empty())
        return {};
    QString text = problems.front().message();
    if (problems.size() > 1) {
        QStringList others;
        for (size_t i = 1; i < problems.size(); ++i)
            others << QStringLiteral("row %1 column %2 (%3)")
                          .arg(problems[i].cell.row)
                          .arg(problems[i].cell.column + 1)
                          .arg(problems[i].text);
        text += QStringLiteral("\nThese cells are not valid numbers either: ") +
                others.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    return text;
}

// Besides collecting problems, this may rewrite cells, hence the non-const section. visit, when
// set, receives the untrimmed text of each cell, blanks and comments included, before any
// rewriting.
std::vector<ScanProblem> scanSection(Section &section, int page,
                                     const std::function<void(const QString &)> &visit)
{
    std::vector<ScanProblem> problems;
    for (int r = 0; r < section.rowCount(); ++r)
        for (int c = 0; c < section.columnCount(); ++c) {
            const QString text = section.cell(r, c);
            if (visit)
                visit(text);
            const QString t = text.trimmed();
            if (t.isEmpty() || (c == 0 && t.startsWith(QLatin1Char('!'))))
                continue;
            if (section.isCommentRow(r))
                continue;
            const auto v = cellNumber(t);
            if (!v) {
                problems.push_back(ScanProblem{CellRef{page, r + 1, c}, text});
                continue;
            }
            const int width = c == 0 ? TrnoLength : CellLength;
            // Only values strictly between 0 and 1 are shortened here; other overlong numbers keep
            // their text. When no fitted text comes back, the cell stays as it is.
            if (t.size() > width && *v > 0.0 && *v < 1.0) {
                if (const auto fitted = platform::fittedNumberText(*v, width, false))
                    section.setCell(r, c, QString::fromStdString(*fitted));
            }
        }
    return problems;
}

void wizardFill(Section &section, int rows, int columns, Kind kind)
{
    // At least one row and one column remain, so column 0 exists for the numbers and the name set
    // below.
    rows = std::clamp(rows, 1, 100);
    columns = std::clamp(columns, 1, 100);
    section.reset(rows, columns);
    for (int r = 0; r < rows; ++r)
        section.setCell(r, 0, QString::number(r + 1));
    // Kind A gets its treatment numbers but no column names here.
    if (kind == Kind::T) {
        section.column(0) =
            Column{QStringLiteral("TRNO"), QStringLiteral("Treatment number"), false};
        if (columns > 1)
            section.column(1) = Column{QStringLiteral("DATE"), QStringLiteral("Date"), false};
    }
}

} // namespace observed
