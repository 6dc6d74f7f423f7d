// The fields section: the first lines of every field level under one header, then the second
// lines (coordinates and field history) under another.
#include "common/experiment_tables/expread/experiment_reader.h"
#include "formats/experiment/field_rules.h"
#include "formats/experiment/layout.h"
#include "formats/experiment/layout_columns.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"

#include <QSqlError>

#include <unordered_set>

namespace exptables
{

using K = expfile::ValueKind;

using namespace expfile;

namespace
{

const QString fieldSuffix = QStringLiteral(" in FieldRead/frmMain");

// What the engine's NOCASE compares of a text: its UTF-8 bytes with ASCII capitals made small,
// up to and with the first NUL, and its length. Two texts of equal length that agree up to a
// NUL are equal to it.
QByteArray nocaseKey(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    const qsizetype length = bytes.size();
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul + 1);
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    bytes += '|';
    bytes += QByteArray::number(length);
    return bytes;
}

// First line: codes are kept with the blanks of their columns, the texture trimmed. The texture
// code and the soil depth are taken in the writer's columns, so a code of five characters and a
// depth of five characters ("150.5") are whole; the depth with the blank before it.
const std::vector<ColumnRead> &firstLine()
{
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::fieldLine1(), {{"WSTA", K::TextAsWritten},
                                          {"SLOPE", K::Number},
                                          {"FLOB", K::Number},
                                          {"DFDRN", K::TextAsWritten, 2},
                                          {"FLDD", K::Number},
                                          {"SFDRN", K::Number},
                                          {"FLST", K::TextAsWritten},
                                          {"SLTX", K::Text, 2},
                                          {"SLDP", K::Number, 2, 6, -1},
                                          {"SLNO", K::TextAsWritten}});
    return columns;
}

// Second line: coordinates and elevation may be negative (only -99 is missing). Each value is taken
// in the writer's columns, so a long value keeps its first character and never takes one of its
// neighbour's.
const std::vector<ColumnRead> &secondLine()
{
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::fieldLine2(), {{"XCRD", K::Coordinate, 0},
                                          {"YCRD", K::Coordinate, 2},
                                          {"ELEV", K::Coordinate, 2},
                                          {"AREA", K::Number, 2},
                                          {"SLEN", K::Number, 2},
                                          {"FLWR", K::Number, 2},
                                          {"SLAS", K::Number, 2},
                                          {"FLHST", K::TextAsWritten, 2},
                                          {"FHDUR", K::Number, 2}});
    return columns;
}

} // namespace

void ExperimentReader::fieldsBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::Fields];
    // Past the section line, its comments and the header of the first lines.
    if (!openSection(member) || sectionEnds())
        return;
    // Every line up to the next header line is a first line; the first one even when it is a
    // header line itself.
    do {
        FieldRead(cur(), 1);
        moveOn();
    } while (!sectionEnds() && !curStartsWith('@'));
    if (sectionEnds())
        return;
    moveOn(); // the header of the second lines
    while (true) {
        collectComments(member);
        if (sectionEnds())
            return;
        FieldRead(cur(), 2);
        if (!moveOnInSection(member))
            return;
    }
}

void ExperimentReader::FieldRead(const std::string &line, int kind)
{
    // A comment first: a lone "!" is an empty comment, kept like any other.
    if (isCommentLine(line)) {
        addComment(m_work.comments[expfile::CommentSection::Fields], line);
        return;
    }
    if (line.size() < 2)
        return;
    const int length = static_cast<int>(line.size());
    const bool asGiven = m_options.givenValuesKept;
    if (asGiven &&
        !givenLineReadable(line, kind == 1 ? expfile::fieldLine1() : expfile::fieldLine2(),
                           fieldSuffix))
        return;
    const std::optional<int> fileLevel = lineLevel(line, fieldSuffix);
    if (!fileLevel)
        return;

    if (kind == 1) {
        QStringList columns{QStringLiteral("LNFLD"), QStringLiteral("FLDNAM"),
                            QStringLiteral("FLNAME")};
        for (const ColumnRead &c : firstLine())
            columns << c.name;
        RowInsert &row = insert(QStringLiteral("Fields"), columns);
        row.set(QStringLiteral("LNFLD"), *fileLevel);
        // The identifier counts once the line reaches past its field, or when it is given: a
        // line that ends with it keeps it.
        const expfile::Field &idField = expfile::fieldLine1().field("FLDNAM");
        const Columns idAt = valueColumns(idField);
        QString id;
        const std::string idText = platform::fixed::trimmed(
            platform::fixed::columns(line, idAt.start, idAt.last()), platform::fixed::Spaces);
        bool withId = length > idField.start + idField.width || !idText.empty();
        if (asGiven) {
            setGivenValues(row, line, expfile::fieldLine1(), fieldSuffix, false);
            id = fieldText(line, idField);
            withId = !id.isEmpty();
            // The table's rule on the soil depth still holds.
            const QString depth = fieldText(line, expfile::fieldLine1().field("SLDP"));
            double given = 0;
            if (!depth.isEmpty() && platform::rows::number(depth.toLatin1().toStdString(), given) ==
                                        platform::rows::Field::Value) {
                row.set(QStringLiteral("SLDP"), QVariant());
                setSingle(row, QStringLiteral("SLDP"), given, fieldSuffix,
                          std::make_pair(0.0, 9999.0));
            }
        } else if (idText == "-99") {
            // The missing identifier, as a field without one is written: read as none, so that
            // two such fields are not taken for one identifier given twice and renumbered.
            withId = false;
        } else if (withId) {
            id = idText.empty() ? QStringLiteral("XXXXX000") : text(idText);
            row.set(QStringLiteral("FLDNAM"), id);
        }
        static const std::vector<ColumnRead> none;
        for (const ColumnRead &c : asGiven ? none : firstLine()) {
            const std::optional<std::string_view> given =
                ruledField(line, c, expfile::fieldLine1());
            if (!given)
                continue;
            const std::string_view field = *given;
            const std::optional<double> read = columnNumber(field, c, c.kind == ValueKind::Number);
            if (!read)
                continue;
            const double number = *read;
            if (number < 0)
                continue;
            const QString &name = c.name;
            if (c.kind == ValueKind::Number) {
                if (name == QLatin1String("SLDP"))
                    setSingle(row, name, number, fieldSuffix, std::make_pair(0.0, 9999.0),
                              QStringLiteral("The soil depth %1 is outside 0 to 9999, so SLDP is "
                                             "left empty")
                                  .arg(number, 0, 'g', 15));
                else
                    setSingle(row, name, number, fieldSuffix);
            } else if (c.kind == ValueKind::Text) {
                row.set(name, text(platform::fixed::trimmed(field, platform::fixed::Spaces)));
            } else {
                row.set(name, text(field));
            }
        }
        const int flnameAt = valueColumns(expfile::fieldLine1(), "FLNAME").start;
        const std::string flname = platform::fixed::trimmed(
            platform::fixed::columns(line, flnameAt, flnameAt + 59), platform::fixed::Spaces);
        if (!flname.empty() && !asGiven)
            row.set(QStringLiteral("FLNAME"), text(flname));

        QString description;
        RowInsert::Result result = row.store(&description, false);
        int storedLevel = *fileLevel;
        if (result == RowInsert::Result::Duplicate) {
            // The level or identifier is taken: the field is kept under the next free level
            // and identifier, and the user is told which.
            {
                auto highest = StatementCache::prepare(
                    m_statements, m_db, QStringLiteral("SELECT MAX(LNFLD) FROM Fields"));
                if (!highest.exec() || !highest.next())
                    throw ReadFailure{highest.lastError().text()};
                storedLevel = highest.value(0).toInt() + 1;
            }
            const QString newId = freeFieldIdentifier(id);
            report(platform::Severity::Warning, QString(),
                   QStringLiteral("Duplicate data in 'Fields'. The data in level %1 will be read "
                                  "as '%2   %3 .......'")
                       .arg(*fileLevel)
                       .arg(storedLevel)
                       .arg(newId));
            row.set(QStringLiteral("LNFLD"), storedLevel);
            if (withId)
                row.set(QStringLiteral("FLDNAM"), newId);
            result = row.store(&description);
        }
        if (result != RowInsert::Result::Stored) {
            fieldFailure(description, fieldSuffix);
            return;
        }
        m_fieldLevels[*fileLevel].push_back(storedLevel);
        return;
    }

    // A second line fills the row its level was stored under; the n-th second line of a level
    // number goes to the n-th first line of that number, so renumbered levels keep their own.
    int target = *fileLevel;
    const auto stored = m_fieldLevels.find(*fileLevel);
    if (stored != m_fieldLevels.end()) {
        size_t &used = m_fieldSecondLines[*fileLevel];
        target = stored->second[std::min(used, stored->second.size() - 1)];
        ++used;
    }
    auto find = StatementCache::prepare(
        m_statements, m_db,
        QStringLiteral("SELECT rowid FROM Fields WHERE LNFLD = ? ORDER BY rowid LIMIT 1"));
    if (!find.exec({target}))
        throw ReadFailure{find.lastError().text()};
    if (!find.next()) {
        if (!m_work.FieldFormatWarned) {
            report(
                platform::Severity::Critical, QStringLiteral("Error"),
                QStringLiteral("Format in Field section is incorrect. Some data could be lost."));
            m_work.FieldFormatWarned = true;
        }
        return;
    }
    const QVariant rowid = find.value(0);
    find.finish();
    // One statement for every second line: a column the line does not give keeps its value (its
    // flag is false), so the statement is the same whatever columns a line reaches.
    static const QString updateSql = [] {
        QStringList sets;
        for (const ColumnRead &c : secondLine())
            sets << QStringLiteral("\"%1\" = CASE WHEN ? THEN ? ELSE \"%1\" END").arg(c.name);
        return QStringLiteral("UPDATE Fields SET %1 WHERE rowid = ?")
            .arg(sets.join(QStringLiteral(", ")));
    }();
    QVariantList values;
    values.reserve(qsizetype(2 * secondLine().size() + 1));
    bool anyGiven = false;
    for (const ColumnRead &c : secondLine()) {
        const std::optional<std::string_view> given =
            asGiven ? givenField(line, c) : ruledField(line, c, expfile::fieldLine2());
        if (!given) {
            values << false << QVariant();
            continue;
        }
        anyGiven = true;
        const std::string_view field = *given;
        double number = 0;
        if (!asGiven && c.kind != ValueKind::TextAsWritten) {
            const std::optional<double> read = ruledNumber(field, c);
            // Given, yet no number: the value is left missing.
            if (!read) {
                values << true << QVariant();
                continue;
            }
            number = *read;
        } else {
            number = fieldNumber(field);
        }
        const bool empty =
            !asGiven && (c.kind == ValueKind::Coordinate ? number == -99.0 : number < 0);
        // A missing value keeps the form the file gave it ("-99" rather than "-99.00000").
        if (empty && c.kind != ValueKind::TextAsWritten)
            m_work.valuesAsRead.insert(
                valueAsReadKey("field2", target, c.name),
                text(platform::fixed::trimmed(field, platform::fixed::Spaces)));
        QVariant value;
        if (!empty) {
            if (c.kind == ValueKind::TextAsWritten) {
                value = text(field);
            } else if (!fitsSingle(number)) {
                fieldFailure(QStringLiteral("Overflow: %1 %2 is too large, so %1 is left empty")
                                 .arg(c.name)
                                 .arg(number, 0, 'g', 15),
                             fieldSuffix);
            } else {
                value = number;
            }
        }
        values << true << value;
    }
    if (!anyGiven)
        return;
    // A table without all of these columns gets a statement of the columns the line gives,
    // which fails only for a line that gives a column the table lacks.
    const QSqlRecord table = StatementCache::columns(m_statements, m_db, QStringLiteral("Fields"));
    bool allColumns = true;
    for (const ColumnRead &c : secondLine())
        allColumns = allColumns && table.contains(c.name);
    QStringList sets;
    if (!allColumns) {
        QVariantList given;
        for (size_t i = 0; i < secondLine().size(); ++i) {
            if (!values[qsizetype(2 * i)].toBool())
                continue;
            sets << QStringLiteral("\"%1\" = ?").arg(secondLine()[i].name);
            given << values[qsizetype(2 * i + 1)];
        }
        values = given;
    }
    auto update =
        StatementCache::prepare(allColumns ? m_statements : nullptr, m_db,
                                allColumns ? updateSql
                                           : QStringLiteral("UPDATE Fields SET %1 WHERE rowid = ?")
                                                 .arg(sets.join(QStringLiteral(", "))));
    values << rowid;
    if (!update.exec(values))
        fieldFailure(update.lastError().text(), fieldSuffix);
}

QString ExperimentReader::freeFieldIdentifier(const QString &id)
{
    // The identifier's trailing number (up to four digits) counts on from where it stood.
    qsizetype k = 0;
    for (qsizetype n = 1; n <= 4 && n <= id.size(); ++n) {
        if (numericTest(id.right(n).toLatin1().toStdString()))
            k = n;
    }
    const QString stem = k == 0 ? QStringLiteral("XXXX") : id.left(id.size() - k);
    const int m = k == 0 ? 0 : static_cast<int>(fieldNumber(id.right(k).toLatin1().toStdString()));
    // The identifiers taken, read once and compared as the engine's NOCASE compares them: a
    // search past many taken candidates asks the table nothing more.
    auto names = StatementCache::prepare(
        m_statements, m_db, QStringLiteral("SELECT FLDNAM FROM Fields WHERE FLDNAM IS NOT NULL"));
    if (!names.exec())
        throw ReadFailure{names.lastError().text()};
    std::unordered_set<QByteArray> taken;
    while (names.next())
        taken.insert(nocaseKey(names.value(0).toString()));
    names.finish();
    QString candidate;
    // Candidates always fit the eight characters of an identifier: the stem gives way to the
    // number. The search goes on past nine, so the field is always kept.
    for (int i = 1; i < 10000; ++i) {
        const QString digits = QStringLiteral("%1").arg(m + i, 4, 10, QLatin1Char('0'));
        candidate = stem.left(std::max<qsizetype>(0, 8 - digits.size())) + digits;
        const QByteArray key = nocaseKey(candidate);
        if (!taken.contains(key))
            return candidate;
        // A NUL in the stem: every candidate of as many digits (four up to 9999, then five)
        // compares as this one, so all of them are taken; the search goes on from the last.
        if (key.contains('\0')) {
            const int last = m + i < 10000 ? std::min(9999, 9999 - m) : 9999;
            if (last > i)
                i = last - 1;
        }
    }
    return candidate;
}

} // namespace exptables
