#include "formats/observed/atfile.h"

#include "platform/cp1252.h"
#include "platform/fixed_format.h"
#include "platform/rounding.h"
#include "platform/text_io.h"

#include <QFile>
#include <algorithm>

namespace observed
{

QString dateLine(const QDateTime &when, const QLocale &locale)
{
    return QString::fromLatin1(Layout::DateLineStart) +
           locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(" at ") +
           locale.toString(when.time(), QLocale::LongFormat);
}

// ---- Save checks -----------------------------------------------------------------------------

namespace
{

bool isNamed(const Section &s, int column)
{
    return !s.column(column).name.trimmed().isEmpty();
}

// Column 0 (the treatment number) and every named column, in grid order.
std::vector<int> writtenColumns(const Section &s)
{
    std::vector<int> columns;
    for (int c = 0; c < s.columnCount(); ++c)
        if (c == 0 || isNamed(s, c))
            columns.push_back(c);
    return columns;
}

bool isDateColumn(const Section &s, int column)
{
    return column == 1 && s.columnCount() > 1 &&
           s.column(1).name.trimmed().compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
}

bool isLongDate(const QString &t)
{
    if (t.size() != 7)
        return false;
    for (QChar ch : t)
        if (!ch.isDigit())
            return false;
    return true;
}

// The text a cell is written with, before any rounding: trimmed, a T section's YYYYDDD as YYDDD.
QString fieldText(const Section &s, int row, int column)
{
    QString t = s.cell(row, column).trimmed();
    if (isDateColumn(s, column) && isLongDate(t))
        t = t.right(5);
    return t;
}

// Columns are counted from 1, as the fields of a written row are: TRNO is column 1.
QString columnLabel(const Section &s, int column)
{
    const QString name = column == 0 ? QStringLiteral("TRNO") : s.column(column).name.trimmed();
    return name.isEmpty() ? QStringLiteral("column %1").arg(column + 1)
                          : QStringLiteral("column %1 (%2)").arg(column + 1).arg(name);
}

int variableCount(const Section &s)
{
    return static_cast<int>(writtenColumns(s).size()) - 1;
}

bool writesRow(const Section &s, int row)
{
    return s.isCommentRow(row) || !s.cell(row, 0).trimmed().isEmpty();
}

} // namespace

SavePlan checkForSave(const Document &doc)
{
    SavePlan plan;
    for (int p = 0; p < MaxSections; ++p) {
        const Section &s = doc.sections[static_cast<size_t>(p)];
        const int page = p + 1;
        auto refuse = [&](int row, int column, const QString &message) {
            plan.refusals.push_back({CellRef{page, row, column}, message});
        };
        for (int c = 1; c < s.columnCount(); ++c) {
            const QString name = s.column(c).name.trimmed();
            if (name.isEmpty() && s.columnHasData(c))
                refuse(0, c,
                       QStringLiteral("Page %1, column %2 holds data but has no name.")
                           .arg(page)
                           .arg(c + 1));
            else if (name.size() > Layout::FieldWidth || name.contains(QLatin1Char(' ')))
                refuse(0, c,
                       QStringLiteral("Page %1, column %2: the name \"%3\" does not fit in %4 "
                                      "characters without blanks.")
                           .arg(page)
                           .arg(c + 1)
                           .arg(name)
                           .arg(Layout::FieldWidth));
        }
        const int variables = variableCount(s);
        if (variables > MaxVariables)
            refuse(0, -1,
                   QStringLiteral("Page %1 has %2 variables; a section holds at most %3.")
                       .arg(page)
                       .arg(variables)
                       .arg(MaxVariables));
        bool hasTreatments = false;
        const std::vector<int> columns = writtenColumns(s);
        for (int r = 0; r < s.rowCount(); ++r) {
            if (s.isCommentRow(r))
                continue;
            if (s.cell(r, 0).trimmed().isEmpty()) {
                if (s.rowHasData(r))
                    refuse(r + 1, 0,
                           QStringLiteral("Page %1, row %2 holds data but no TRNO.")
                               .arg(page)
                               .arg(r + 1));
                continue;
            }
            hasTreatments = true;
            for (int c : columns) {
                const QString t = fieldText(s, r, c);
                // Made only for a message: most cells need none.
                const auto where = [&] {
                    return QStringLiteral("Page %1, row %2, %3")
                        .arg(page)
                        .arg(r + 1)
                        .arg(columnLabel(s, c));
                };
                // A field is read back as the blank-separated words of its line: text with a
                // blank would shift the columns after it, other text would not read as a value.
                const auto v = cellNumber(t);
                if (!t.isEmpty() && !v) {
                    refuse(r + 1, c, QStringLiteral("%1: \"%2\" is not a number.").arg(where(), t));
                    continue;
                }
                const int width = c == 0 ? Layout::TrnoWidth : Layout::FieldWidth;
                if (t.size() <= width)
                    continue;
                const auto fitted = platform::fittedNumberText(*v, width, false);
                if (!fitted)
                    refuse(r + 1, c,
                           QStringLiteral("%1: %2 cannot be rounded to fit in %3 characters.")
                               .arg(where(), t)
                               .arg(width));
                else
                    plan.roundings.push_back({CellRef{page, r + 1, c}, t,
                                              QString::fromStdString(*fitted), columnLabel(s, c)});
            }
        }
        if (hasTreatments && variables == 0)
            refuse(0, -1,
                   QStringLiteral("Page %1 holds treatment numbers but no named variable column.")
                       .arg(page));
    }
    return plan;
}

QString SavePlan::refusalText() const
{
    QStringList lines;
    for (const Problem &p : refusals)
        lines << p.message;
    return lines.join(QLatin1Char('\n'));
}

QString SavePlan::roundingQuestion() const
{
    if (roundings.empty())
        return {};
    const Rounding &first = roundings.front();
    return QStringLiteral("%1 number(s) are longer than their fields and will be rounded to "
                          "fit, the first on page %2, row %3, %4: %5 becomes %6.  "
                          "Continue?")
        .arg(roundings.size())
        .arg(first.cell.page)
        .arg(first.cell.row)
        .arg(first.label, first.from, first.to);
}

void applyRoundings(Document &doc, const SavePlan &plan)
{
    for (const Rounding &r : plan.roundings)
        doc.sections[static_cast<size_t>(r.cell.page - 1)].setCell(r.cell.row - 1, r.cell.column,
                                                                   r.to);
}

// ---- Writing ---------------------------------------------------------------------------------

namespace
{

QByteArray bytesOf(const QString &text)
{
    return platform::toCp1252(text);
}

// Writes a section that has variables or comment rows, and says whether it did. A section of
// comment rows alone is written under a header without variables, so that its comments are kept.
bool writeSection(const Section &s, QStringList &lines)
{
    const std::vector<int> columns = writtenColumns(s);
    bool comments = false;
    for (int r = 0; r < s.rowCount() && !comments; ++r)
        comments = s.isCommentRow(r);
    if (columns.size() <= 1 && !comments)
        return false;
    QString header = QString::fromLatin1(Layout::HeaderStart);
    for (size_t i = 1; i < columns.size(); ++i)
        header += QLatin1Char(' ') +
                  s.column(columns[i]).name.trimmed().rightJustified(Layout::FieldWidth);
    lines << platform::fixed::trimmed(header, platform::fixed::Ends::Right);
    for (int r = 0; r < s.rowCount(); ++r) {
        if (!writesRow(s, r))
            continue;
        if (s.isCommentRow(r)) {
            lines << platform::fixed::trimmed(s.cell(r, 0), platform::fixed::Ends::Right)
                         .leftJustified(Layout::CommentWidth);
            continue;
        }
        QString row = fieldText(s, r, 0).rightJustified(Layout::TrnoWidth);
        for (size_t i = 1; i < columns.size(); ++i)
            row +=
                QLatin1Char(' ') + fieldText(s, r, columns[i]).rightJustified(Layout::FieldWidth);
        lines << platform::fixed::trimmed(row, platform::fixed::Ends::Right);
    }
    lines << QString();
    return true;
}

} // namespace

namespace
{

bool startsWithBang(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return i < text.size() && text[i] == QLatin1Char('!');
}

} // namespace

QString noteLine(const QString &note)
{
    if (note.isEmpty())
        return QStringLiteral("!");
    return startsWithBang(note) ? note : QStringLiteral("! ") + note;
}

QString noteOfLine(const QString &line)
{
    // Blanks before the "!" are the file's own spacing: such a line is kept whole.
    if (!line.startsWith(QLatin1Char('!')))
        return line;
    const QString rest = line.mid(1);
    if (rest.isEmpty())
        return {};
    // "! text" is the usual form and shows as "text"; a line that noteLine would not give back
    // from its text ("!text", "!!text", "! !text") is kept whole.
    if (rest.startsWith(QLatin1Char(' ')) && rest.size() > 1 && !startsWithBang(rest.mid(1)))
        return rest.mid(1);
    return line;
}

platform::Status writeBytes(const Document &doc, const QString &dateText, QByteArray &bytes)
{
    const SavePlan plan = checkForSave(doc);
    if (!plan.ok())
        return platform::Status::failure(plan.refusalText());
    if (!plan.roundings.empty())
        return platform::Status::failure(plan.roundingQuestion());

    QStringList lines;
    lines << doc.headerLine.leftJustified(Layout::HeaderWidth);
    lines << QString();
    lines << dateText;
    lines << QStringLiteral("!");
    for (const QString &note : doc.notes) {
        if (note.trimmed().startsWith(QLatin1String("FILE LAST"), Qt::CaseInsensitive))
            continue;
        lines << noteLine(note);
    }
    // A section with nothing to write leaves its blank line after the written ones: in its place
    // it would stand before sections that move up a page when the file is read again, and the
    // next save would write other bytes.
    int unwritten = 0;
    for (const Section &s : doc.sections)
        if (!writeSection(s, lines))
            ++unwritten;
    for (int i = 0; i < unwritten; ++i)
        lines << QString();

    bytes.clear();
    for (const QString &line : lines) {
        bytes += bytesOf(line);
        bytes += "\r\n";
    }
    return platform::Status::success();
}

QByteArray comparableBytes(Document doc)
{
    FillWithZeros(doc);
    QByteArray bytes;
    if (!writeBytes(doc, QString(), bytes))
        return {};
    return bytes;
}

platform::Status writeObservedFile(const QString &path, const Document &doc,
                                   const QString &dateText)
{
    QByteArray bytes;
    platform::Status status = writeBytes(doc, dateText, bytes);
    if (!status) {
        status.file = path;
        return status;
    }
    return platform::writeFileAtomically(path, bytes);
}

// ---- Reading ---------------------------------------------------------------------------------

namespace
{

// Every "@" becomes a blank, so "@TRNO" and "@ TRNO" give the same words; so does every blank
// a heading is split at (tab, vertical tab, form feed, a no-break space as one byte or as UTF-8's
// two), byte for byte, so that the reader splits a heading and a row where the writer's trimmed
// text does and every word keeps its columns: a heading "DATE" after a no-break space is the
// date column here as it is once written. Written into a string the caller keeps from line to
// line.
std::string_view wordsLine(std::string_view raw, std::string &into)
{
    into.assign(raw);
    for (size_t i = 0; i < into.size();) {
        const size_t blank = platform::fixed::headingBlank(into, i);
        if (blank == 0 && into[i] != '@') {
            ++i;
            continue;
        }
        for (size_t end = i + std::max<size_t>(blank, 1); i < end; ++i)
            into[i] = ' ';
    }
    return platform::fixed::trimmedView(into, platform::fixed::Spaces, platform::fixed::Ends::Left);
}

bool startsCaseless(std::string_view text, std::string_view upperPrefix)
{
    if (text.size() < upperPrefix.size())
        return false;
    for (size_t i = 0; i < upperPrefix.size(); ++i) {
        const char c = text[i];
        if ((c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) != upperPrefix[i])
            return false;
    }
    return true;
}

bool isHeaderLine(std::string_view words)
{
    return startsCaseless(words, "TRNO") ||
           (!words.empty() && startsCaseless(words.substr(1), "TRNO"));
}

QString text(std::string_view bytes)
{
    return platform::fromCp1252(bytes);
}

namespace rows = platform::rows;

// 1-based column of a word that is a view into line.
int columnOf(std::string_view word, const std::string &line)
{
    return static_cast<int>(word.data() - line.data()) + 1;
}

// The fields of a section's rows, by its header: field k ends with its name, values standing
// right-aligned under their names. The treatment number reaches up to one blank before the
// next name's field, since the writer's "@TRNO " is one column wider than its name.
std::vector<int> fieldEndsOf(const std::vector<std::string_view> &header, const std::string &line)
{
    std::vector<int> ends;
    for (std::string_view word : header)
        ends.push_back(columnOf(word, line) + static_cast<int>(word.size()) - 1);
    if (header.size() > 1)
        ends[0] = std::max(ends[0], columnOf(header[1], line) - 2);
    return ends;
}

// Checks one value as its column's kind: the treatment number a whole number, a T section's
// date a day of the year, every other a number. A value that is no number is named and left out
// of its cell; a row whose treatment or day does not read belongs to none and is not loaded.
enum class ValueRead { Read, LeftMissing, RowRefused };
ValueRead readAsItsKind(std::string_view word, int column, const QStringList &header, bool dated,
                        int lineNumber, int at, rows::Report &report)
{
    double number = 0;
    int whole = 0, year = 0, day = 0;
    rows::Field kind = rows::Field::Value;
    rows::Fault fault = rows::Fault::NotANumber;
    if (column == 0) {
        kind = rows::integer(word, whole);
        fault = rows::Fault::NotAnInteger;
    } else if (column == 1 && dated) {
        kind = rows::dayOfYear(word, year, day);
        fault = rows::Fault::NotADay;
    } else {
        kind = rows::number(word, number);
    }
    if (kind == rows::Field::Value)
        return ValueRead::Read;
    const bool refused = fault != rows::Fault::NotANumber;
    report.add(lineNumber, at, fault, word, column < header.size() ? header[column] : QString(),
               refused);
    return refused ? ValueRead::RowRefused : ValueRead::LeftMissing;
}

} // namespace

ObservedFile readBytes(const QByteArray &bytes, const QString &fileName)
{
    ObservedFile file;
    file.problems.setFile(fileName);
    // What was not loaded: the first few messages and how many there were in all, as only
    // those are shown (a damaged file may drop every line).
    QStringList dropped;
    qsizetype droppedCount = 0;
    const auto drop = [&](const auto &message) {
        if (++droppedCount <= 5)
            dropped << message();
    };
    ReadSection *current = nullptr;
    int sectionCount = 0;
    bool afterDateLine = false;
    int lineNumber = 0;
    // Kept from line to line: a line's words are views into its blanked copy.
    std::string blanked;
    std::vector<std::string_view> w;
    platform::forEachLine(
        bytes.constData(), static_cast<size_t>(bytes.size()),
        [&](const char *start, size_t length) {
            ++lineNumber;
            const std::string_view line(start, length);
            const std::string_view raw = platform::rightTrimmedView(line);
            const std::string_view words = wordsLine(raw, blanked);
            const bool belowDateLine = afterDateLine;
            afterDateLine = false;
            if (isHeaderLine(words)) {
                ++sectionCount;
                if (sectionCount > MaxSections) {
                    current = nullptr;
                    drop([&] {
                        return QStringLiteral("line %1: a section past the fifth").arg(lineNumber);
                    });
                    return;
                }
                file.sections.emplace_back();
                current = &file.sections.back();
                platform::fixed::words(words, w);
                if (w.size() > static_cast<size_t>(Layout::MaxFields)) {
                    drop([&] {
                        return QStringLiteral("line %1: columns past the %2th")
                            .arg(lineNumber)
                            .arg(Layout::MaxFields);
                    });
                    w.resize(static_cast<size_t>(Layout::MaxFields));
                }
                for (std::string_view word : w)
                    current->headerWords << text(word);
                current->headerEnds = fieldEndsOf(w, blanked);
                return;
            }
            if (startsCaseless(raw, "*EXP")) {
                file.title = text(platform::fixed::columnsFrom(raw, Layout::TitleColumn)).trimmed();
                return;
            }
            const std::string_view lead = platform::fixed::trimmedView(raw, platform::fixed::Spaces,
                                                                       platform::fixed::Ends::Left);
            if (!lead.empty() && lead[0] == '!') {
                if (sectionCount == 0) {
                    const QString note = text(platform::fixed::trimmedView(
                        lead.substr(1), platform::fixed::Spaces, platform::fixed::Ends::Left));
                    // The date line and the "!" line below it are the writer's own, made anew at
                    // every save.
                    if (note.startsWith(QLatin1String("File last edited"), Qt::CaseInsensitive)) {
                        afterDateLine = true;
                        return;
                    }
                    if (belowDateLine && note.isEmpty() && lead == "!")
                        return;
                    // The whole line, blanks on both sides included, so that a note nobody
                    // edited is written back byte for byte.
                    file.notes << noteOfLine(text(line));
                } else if (current) {
                    current->rows.push_back(QStringList{text(raw)});
                }
                return;
            }
            if (!raw.empty() && raw[0] == '*')
                return;
            platform::fixed::words(words, w);
            if (w.empty())
                return;
            if (!current) {
                drop([&] {
                    return (sectionCount == 0
                                ? QStringLiteral("line %1: data before the first header line")
                                : QStringLiteral("line %1: data of a section past the fifth"))
                        .arg(lineNumber);
                });
                return;
            }
            const QStringList &header = current->headerWords;
            const bool dated = header.size() > 1 &&
                               header[1].compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
            // A row short of values cannot be placed: the ones after the gap would slide
            // left under the wrong names (as written, the fields are blank-separated words).
            if (w.size() < static_cast<size_t>(header.size())) {
                const auto shape = rows::fixedRow(blanked, 1, current->headerEnds);
                file.problems.add(lineNumber, shape ? shape->column : 0,
                                  shape ? shape->fault : rows::Fault::MissingValue, {},
                                  shape ? header.value(shape->field) : QString());
                return;
            }
            QStringList row;
            row.reserve(header.size());
            for (std::string_view word : w) {
                if (row.size() >= header.size()) {
                    drop([&] {
                        return QStringLiteral("line %1: words past the header's columns")
                            .arg(lineNumber);
                    });
                    break;
                }
                const ValueRead read =
                    readAsItsKind(word, static_cast<int>(row.size()), header, dated, lineNumber,
                                  columnOf(word, blanked), file.problems);
                if (read == ValueRead::RowRefused)
                    return;
                row << (read == ValueRead::Read ? text(word) : QString());
            }
            current->rows.push_back(row);
        });
    if (droppedCount > 0) {
        // Section-wise repeats say nothing new after the first few.
        if (droppedCount > 5)
            dropped << QStringLiteral("%1 more").arg(droppedCount - 5);
        file.dropped = QStringLiteral("Not everything in the file could be loaded (%1). Saving the "
                                      "file drops what was not loaded.")
                           .arg(dropped.join(QStringLiteral("; ")));
    }
    return file;
}

platform::Status readObservedFile(const QString &path, ObservedFile &file)
{
    QByteArray bytes;
    if (platform::Status s = platform::readFileBytes(path, bytes); !s)
        return platform::Status::failure(
            QStringLiteral("The file cannot be read: %1").arg(s.message), path);
    file = readBytes(bytes, path);
    return platform::Status::success();
}

void placeInto(Document &doc, const ObservedFile &file)
{
    for (size_t i = 0; i < file.sections.size() && i < MaxSections; ++i) {
        const ReadSection &read = file.sections[i];
        Section &s = doc.sections[i];
        const int columns = static_cast<int>(read.headerWords.size());
        s.reset(static_cast<int>(read.rows.size()), columns);
        for (int c = 0; c < columns; ++c)
            s.column(c).name = read.headerWords[c];
        for (size_t r = 0; r < read.rows.size(); ++r)
            for (int c = 0; c < read.rows[r].size(); ++c)
                s.setCell(static_cast<int>(r), c, read.rows[r][c]);
    }
    doc.notes = file.notes;
    doc.header.title = file.title;
}

} // namespace observed
