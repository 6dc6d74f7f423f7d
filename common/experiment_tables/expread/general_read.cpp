// The general-information section: people, address, site, plot lines and notes.
#include "common/experiment_tables/expread/experiment_reader.h"
#include "formats/experiment/field_rules.h"
#include "formats/experiment/layout_columns.h"
#include "formats/experiment/notes.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"

#include <QRegularExpression>
#include <QSqlError>
#include <algorithm>

namespace exptables
{

using K = expfile::ValueKind;

using namespace expfile;

namespace
{

// At most limit characters, cut back to the last blank so that no word is split.
std::string cutAtBlank(const std::string &line, size_t limit)
{
    std::string head = line.substr(0, limit);
    if (!head.empty() && head.back() == ' ')
        return head;
    const size_t blank = head.rfind(' ');
    if (blank == std::string::npos)
        return {};
    return head.substr(0, blank + 1);
}

// A cut can end a text of several lines in a line the reader passes over (blanks, or one
// character and blanks): written, the file would read back without it and every save would
// change the file again. Such a last line goes at once, as the next read would drop it.
void dropLastLinesTheReaderSkips(std::string &value)
{
    for (;;) {
        const size_t feed = value.rfind('\n');
        const std::string_view last =
            std::string_view(value).substr(feed == std::string::npos ? 0 : feed + 1);
        if (platform::fixed::trimmedView(last, platform::fixed::Spaces).size() > 1)
            return;
        if (feed == std::string::npos) {
            value.clear();
            return;
        }
        value.erase(feed);
    }
}

const QString generalSuffix = QStringLiteral(" in GeneralRead/frmMain.");

} // namespace

void ExperimentReader::generalBlock()
{
    moveOn();
    while (!atEnd() && !curStartsWith('*')) {
        const bool inNotes = m_generalHeader == "@NOTES";
        // A notes line that begins with "!" is written with a blank in front: under the notes
        // header it is notes, not a comment (comments are written from the first column).
        if (isCommentLine(cur()) && !(inNotes && expfile::isShieldedNotesLine(cur()))) {
            QString &comments = m_work.comments[expfile::CommentSection::General];
            if (!inNotes) {
                collectComments(comments);
                continue;
            }
            // Where a notes line follows, the lines passed over before the comment stand in the
            // middle of the notes, where a save writes them as typed: they are put back with
            // that notes line, as they stand. Only at the end of the notes do they take the
            // form of the last lines (a blank in front of a lone character).
            const bool notesGoOn = notesLineFollows();
            if (!notesGoOn)
                finishNotes(curFileLine());
            // A comment mark alone before a later notes line is put back into the notes with
            // that line, as a line of one character is: it is no comment as well, or every
            // save would add one.
            if (platform::fixed::trimmed(cur(), platform::fixed::Spaces).size() > 1 || !notesGoOn)
                addComment(comments, cur());
            moveOn();
            continue;
        }
        GeneralRead(cur(), m_generalHeader, true);
        moveOn();
    }
    if (m_generalHeader == "@NOTES") {
        finishNotes(atEnd() && m_fileLines ? static_cast<int>(m_fileLines->size()) + 1
                                           : curFileLine());
        // Lines of later sections are never empty lines of these notes.
        m_lastNotesLine = 0;
    }
}

void ExperimentReader::siteBlock()
{
    moveOn();
    while (!atEnd() && !curStartsWith('*') && !curStartsWith('@')) {
        if (isCommentLine(cur())) {
            collectComments(m_work.comments[expfile::CommentSection::General]);
            continue;
        }
        std::string header = "@SITE"; // fixed: every line of the block is the site
        GeneralRead(cur(), header);
        moveOn();
    }
}

void ExperimentReader::plotBlock()
{
    moveOn();
    while (!atEnd() && !curStartsWith('*')) {
        if (isCommentLine(cur())) {
            collectComments(m_work.comments[expfile::CommentSection::General]);
            continue;
        }
        std::string header = "@ PAREA "; // fixed: every data line is a plot line
        GeneralRead(cur(), header);
        moveOn();
    }
}

void ExperimentReader::GeneralRead(const std::string &line, std::string &header, bool joinLines)
{
    if (!line.empty() && line[0] == '@') {
        if (header == "@NOTES" && joinLines)
            finishNotes(curFileLine());
        header = platform::fixed::columns(line, 1, 8);
        m_textContinues = false;
        m_lastNotesLine = header == "@NOTES" ? curFileLine() : 0;
        return;
    }
    auto longText = [&](size_t limit, QString &target) {
        // People, address and site boxes of several lines are written as several lines: they
        // are joined again with the line feed the boxes use, as far as the table's width allows
        // (the first line alone would lose the rest on every save, which reads its file back).
        const bool asTyped = m_options.generalLinesAsTyped;
        if (asTyped)
            limit = 75;
        std::string value = line;
        if (joinLines && m_textContinues && !asTyped) {
            // Lines so far that show nothing (as a line of NULs reads) are written as lines the
            // next read skips: they go now, so the text reads back as it is kept.
            std::string before = platform::toCp1252(target).toStdString();
            dropLastLinesTheReaderSkips(before);
            if (!before.empty())
                value = before + '\n' + line;
        }
        if (value.size() > limit) {
            report(platform::Severity::Plain, QString(),
                   QStringLiteral("Line #%1 '%2...' in %3\n\r exceeded maximum allowable length of "
                                  "%4 charaters. Some information will be lost.")
                       .arg(curFileLine())
                       .arg(text(std::string_view(line).substr(0, 15)), text(header))
                       .arg(limit));
            if (asTyped) {
                value = value.substr(0, limit);
            } else {
                value = cutAtBlank(value, limit);
                dropLastLinesTheReaderSkips(value);
            }
        }
        target = text(value);
        if (joinLines && !asTyped)
            m_textContinues = true;
        else
            header.clear();
    };
    if (header == "@PEOPLE") {
        longText(200, m_work.general.People);
    } else if (header == "@ADDRESS") {
        longText(200, m_work.general.Address);
    } else if (header == "@SITE") {
        // As wide as the site box and its column: a site typed whole reads back whole.
        longText(75, m_work.general.Site);
    } else if (header == "@ PAREA ") {
        plotLine(line);
    } else if (header == "@NOTES") {
        // Notes keep their line breaks: each file line is one line of the notes. Empty lines
        // (and lines of one character) between two notes lines were left out when the file was
        // loaded; they are paragraph breaks of the notes and are put back.
        const int here = curFileLine();
        if (m_lastNotesLine > 0 && m_fileLines) {
            for (int l = m_lastNotesLine + 1; l < here; ++l) {
                const std::string &skipped = (*m_fileLines)[static_cast<size_t>(l - 1)];
                if (platform::fixed::trimmed(skipped, platform::fixed::Spaces).size() <= 1)
                    appendNotesLine(text(skipped));
            }
        }
        // A line that would read as a section line, header or comment was written with a blank
        // in front; the typed line is the rest.
        appendNotesLine(text(expfile::isShieldedNotesLine(line) ? std::string_view(line).substr(1)
                                                                : std::string_view(line)));
        m_lastNotesLine = here;
    }
    m_generalTouched = true;
}

bool ExperimentReader::notesLineFollows() const
{
    for (size_t i = m_index + 1; i < m_lines.size(); ++i) {
        const std::string &line = *m_lines[i].text;
        if (isCommentLine(line) && !expfile::isShieldedNotesLine(line))
            continue;
        return !line.empty() && line.front() != '*' && line.front() != '@';
    }
    return false;
}

void ExperimentReader::appendNotesLine(const QString &line)
{
    if (m_notesTouched || !m_work.ExperimentNotes.isEmpty())
        m_work.ExperimentNotes += QStringLiteral("\r\n");
    m_work.ExperimentNotes += line;
    m_notesTouched = true;
}

void ExperimentReader::finishNotes(int nextFileLine)
{
    if (m_lastNotesLine <= 0 || !m_fileLines)
        return;
    // The lines passed over after the last notes line belong to the notes up to the last one
    // written in the form of a one-character notes line (a blank, then the character); the
    // empty line that separates the next section never has that form.
    const int end = std::min(nextFileLine, static_cast<int>(m_fileLines->size()) + 1);
    int last = 0;
    for (int l = m_lastNotesLine + 1; l < end; ++l)
        if (expfile::isShieldedShortNotesLine((*m_fileLines)[static_cast<size_t>(l - 1)]))
            last = l;
    for (int l = m_lastNotesLine + 1; l <= last; ++l) {
        const std::string_view skipped = (*m_fileLines)[static_cast<size_t>(l - 1)];
        appendNotesLine(
            text(expfile::isShieldedShortNotesLine(skipped) ? skipped.substr(1) : skipped));
    }
    if (last > 0)
        m_lastNotesLine = last;
}

void ExperimentReader::plotLine(const std::string &line)
{
    RowInsert &row =
        insert(QStringLiteral("PlotInfo"),
               {QStringLiteral("PAREA"), QStringLiteral("PRNO"), QStringLiteral("PLEN"),
                QStringLiteral("PLDR"), QStringLiteral("PLSP"), QStringLiteral("PLAY"),
                QStringLiteral("HAREA"), QStringLiteral("HRNO"), QStringLiteral("HLEN"),
                QStringLiteral("HARM")});
    // The harvest method is the line's last value
    // and may run on past its columns up to the 15 characters the table keeps.
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::plotLine(),
                  {{"PAREA", K::Number, kAnyLength},
                   {"PRNO", K::Integer, kAnyLength},
                   {"PLEN", K::Number, kAnyLength},
                   {"PLDR", K::Integer, kAnyLength},
                   {"PLSP", K::Integer, kAnyLength},
                   {"PLAY", K::Text, kAnyLength},
                   {"HAREA", K::Number, kAnyLength},
                   {"HRNO", K::Integer, kAnyLength},
                   {"HLEN", K::Number, kAnyLength},
                   {"HARM", K::Text, kAnyLength, expfile::plotLine().field("HARM").runOn}});
    for (const ColumnRead &c : columns) {
        const std::string_view field = platform::fixed::columns(line, c.at.start, c.at.last());
        if (c.kind != ValueKind::Text)
            m_work.valuesAsRead.insert(
                valueAsReadKey("plot", 0, c.name),
                text(platform::fixed::trimmed(field, platform::fixed::Spaces)));
        const double number = fieldNumber(field);
        if (number < 0 && !m_options.generalLinesAsTyped)
            continue;
        if (c.kind == ValueKind::Text) {
            row.set(c.name, text(platform::fixed::trimmed(field, platform::fixed::Spaces)));
        } else if (!m_options.generalLinesAsTyped &&
                   !platform::fixed::trimmed(field, platform::fixed::Spaces).empty() &&
                   !numericTest(field)) {
            // Left empty, as before, and now said so.
            ruledNumber(field, c);
        } else if (numericTest(field)) {
            if (c.kind == ValueKind::Integer)
                setInt16(row, c.name, number, generalSuffix);
            else
                setSingle(row, c.name, number, generalSuffix);
        }
    }
    storeRow(row, generalSuffix);
}

void ExperimentReader::writeGeneralInfo()
{
    using exptables::StatementCache;
    auto find = StatementCache::prepare(
        m_statements, m_db, QStringLiteral("SELECT rowid FROM GeneralInfo ORDER BY rowid LIMIT 1"));
    if (!find.exec())
        throw ReadFailure{find.lastError().text()};
    const bool found = find.next();
    const QVariant rowid = found ? find.value(0) : QVariant();
    find.finish();
    const QVariantList values{m_work.general.People, m_work.general.Address, m_work.general.Site};
    auto write = StatementCache::prepare(
        m_statements, m_db,
        found ? QStringLiteral(
                    "UPDATE GeneralInfo SET People = ?, Address = ?, Site = ? WHERE rowid = ?")
              : QStringLiteral("INSERT INTO GeneralInfo (People, Address, Site) VALUES (?, ?, ?)"));
    if (!write.exec(found ? values + QVariantList{rowid} : values))
        throw ReadFailure{write.lastError().text()};
}

void ExperimentReader::normaliseNotes()
{
    // Control characters become blanks; once per read, so that a file written back and read
    // again keeps the same notes. Blanks stay as typed: a save gives every notes line back.
    QString &notes = m_work.ExperimentNotes;
    notes.remove(QChar(0));
    for (QChar &ch : notes) {
        const char16_t u = ch.unicode();
        if (u == u'\t' || u == u'\b' || u == u'\v' || u == u'\f')
            ch = QLatin1Char(' ');
    }
    // Empty or blank last lines cannot be written back: read again, they are the blank lines
    // before the next section, so the notes end with their last line that shows something.
    static const QRegularExpression blankEnd(QStringLiteral("(?:(?:^|\\r\\n) *)+$"));
    notes.remove(blankEnd);
}

} // namespace exptables
