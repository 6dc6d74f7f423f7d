// The fields section: the first lines of every field level under one header, then the second
// lines (coordinates and field history) under another.
#include "expread/experiment_reader.h"
#include "expread/field_rules.h"
#include "expfile/layout.h"

#include <QSqlError>

namespace ostrel {

namespace {

const QString fieldSuffix = QStringLiteral(" in FieldRead/frmMain");

struct FieldColumn {
    const char *name;
    int start;
    int width;
    int longerThan;
    char kind; // 'N' number, 'T' text as written, 't' trimmed text
};

// Texture and soil depth are read from the columns their writer gives them, so a code of five
// characters and a depth of five digits are whole.
const FieldColumn firstLine[] = {
    {"WSTA", 13, 8, 14, 'T'},  {"SLOPE", 22, 5, 23, 'N'}, {"FLOB", 28, 5, 29, 'N'},
    {"DFDRN", 34, 5, 36, 'T'}, {"FLDD", 40, 5, 41, 'N'},  {"SFDRN", 46, 5, 47, 'N'},
    {"FLST", 52, 5, 53, 'T'},  {"SLTX", 57, 5, 58, 't'},  {"SLDP", 62, 6, 63, 'N'},
    {"SLNO", 70, 10, 71, 'T'},
};

struct SecondColumn {
    const char *name;
    int start;
    int width;
    int longerThan;
    bool onlyMinus99; // coordinates and elevation may be negative
    bool text;
};

const SecondColumn secondLine[] = {
    {"XCRD", 4, 17, 5, true, false},   {"YCRD", 21, 15, 22, true, false},
    {"ELEV", 37, 9, 38, true, false},  {"AREA", 47, 17, 48, false, false},
    {"SLEN", 64, 5, 66, false, false}, {"FLWR", 70, 5, 72, false, false},
    {"SLAS", 76, 5, 78, false, false}, {"FLHST", 82, 5, 84, false, true},
    {"FHDUR", 88, 5, 90, false, false},
};

} // namespace

void ExperimentReader::fieldsBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::Fields];
    auto stop = [this] { return atEnd() || curStartsWith('*'); };
    moveOn();
    collectComments(member);
    if (stop())
        return;
    moveOn(); // the header of the first lines
    if (stop())
        return;
    // Every line up to the next header line is a first line; the first one even when it is a
    // header line itself.
    do {
        FieldRead(cur(), 1);
        moveOn();
    } while (!stop() && !curStartsWith('@'));
    if (stop())
        return;
    moveOn(); // the header of the second lines
    while (true) {
        collectComments(member);
        if (stop())
            return;
        FieldRead(cur(), 2);
        moveOn();
        collectComments(member);
        if (stop())
            return;
    }
}

void ExperimentReader::FieldRead(const std::string &line, int kind)
{
    if (line.size() < 2)
        return;
    if (isCommentLine(line)) {
        addComment(m_work.comments[expfile::CommentSection::Fields], line);
        return;
    }
    const int length = static_cast<int>(line.size());
    const std::optional<int> fileLevel = toInt16(fieldNumber(columnField(line, 1, 3)));
    if (!fileLevel) {
        fieldFailure(QStringLiteral("Overflow: the level number %1 is not a whole number from "
                                    "-32768 to 32767")
                         .arg(fieldNumber(columnField(line, 1, 3)), 0, 'g', 15),
                     fieldSuffix);
        return;
    }

    if (kind == 1) {
        QStringList columns{QStringLiteral("LNFLD"), QStringLiteral("FLDNAM"),
                            QStringLiteral("FLNAME")};
        for (const FieldColumn &c : firstLine)
            columns << QString::fromLatin1(c.name);
        RowInsert &row = insert(QStringLiteral("Fields"), columns);
        row.set(QStringLiteral("LNFLD"), *fileLevel);
        QString id;
        const bool idBlank = trimmedText(columnField(line, 4, 8)).empty();
        if (length > 13) {
            id = idBlank ? QStringLiteral("XXXXX000") : text(trimmedText(columnField(line, 4, 8)));
            row.set(QStringLiteral("FLDNAM"), id);
        }
        for (const FieldColumn &c : firstLine) {
            // Numbers and trimmed codes are taken from the columns the file layout gives them;
            // codes kept as written keep their own columns, blanks included.
            int start = c.start;
            int width = c.width;
            int longerThan = c.longerThan;
            if (c.kind != 'T') {
                const expfile::Field &f = expfile::fieldLine1().field(c.name);
                start = f.start;
                width = f.width;
                longerThan = f.start + f.width - f.window;
            }
            if (length <= longerThan)
                continue;
            const std::string_view field = columnField(line, start, width);
            if (trimmedText(field).empty())
                continue;
            const double number = fieldNumber(field);
            if (number < 0)
                continue;
            const QString name = QString::fromLatin1(c.name);
            if (c.kind == 'N') {
                if (name == QLatin1String("SLDP"))
                    setSingle(row, name, number, fieldSuffix, std::make_pair(0.0, 9999.0),
                              QStringLiteral("The soil depth %1 is outside 0 to 9999, so SLDP is "
                                             "left empty")
                                  .arg(number, 0, 'g', 15));
                else
                    setSingle(row, name, number, fieldSuffix);
            } else if (c.kind == 't') {
                row.set(name, text(trimmedText(field)));
            } else {
                row.set(name, text(field));
            }
        }
        const std::string flname = trimmedText(columnField(line, 81, 60));
        if (!flname.empty())
            row.set(QStringLiteral("FLNAME"), text(flname));

        QString description;
        RowInsert::Result result = row.store(&description);
        int storedLevel = *fileLevel;
        if (result == RowInsert::Result::Duplicate) {
            // The level or identifier is taken: the field is kept under the next free level
            // and identifier, and the user is told which.
            QSqlQuery highest(m_db);
            if (!highest.exec(QStringLiteral("SELECT MAX(LNFLD) FROM Fields")) || !highest.next())
                throw ReadFailure{highest.lastError().text()};
            storedLevel = highest.value(0).toInt() + 1;
            const QString newId = freeFieldIdentifier(id);
            report(MessageIcon::Warning, QString(),
                   QStringLiteral("Duplicate data in 'Fields'. The data in level %1 will be read "
                                  "as '%2   %3 .......'")
                       .arg(*fileLevel)
                       .arg(storedLevel)
                       .arg(newId));
            row.set(QStringLiteral("LNFLD"), storedLevel);
            if (length > 13)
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
    QSqlQuery find(m_db);
    find.prepare(QStringLiteral("SELECT rowid FROM Fields WHERE LNFLD = ? ORDER BY rowid LIMIT 1"));
    find.addBindValue(target);
    if (!find.exec())
        throw ReadFailure{find.lastError().text()};
    if (!find.next()) {
        if (!m_work.FieldFormatWarned) {
            report(MessageIcon::Critical, QStringLiteral("Error"),
                   QStringLiteral("Format in Field section is incorrect. Some data could be lost."));
            m_work.FieldFormatWarned = true;
        }
        return;
    }
    const QVariant rowid = find.value(0);
    QStringList sets;
    QVariantList values;
    for (const SecondColumn &c : secondLine) {
        if (length <= c.longerThan)
            continue;
        const std::string_view field = columnField(line, c.start, c.width);
        const std::string trimmed = trimmedText(field);
        if (trimmed.empty())
            continue;
        const double number = fieldNumber(field);
        const bool empty = c.onlyMinus99 ? number == -99.0 : number < 0;
        QVariant value;
        if (!empty) {
            if (c.text) {
                value = text(field);
            } else if (!fitsSingle(number)) {
                fieldFailure(QStringLiteral("Overflow: %1 %2 is too large, so %1 is left empty")
                                 .arg(QString::fromLatin1(c.name))
                                 .arg(number, 0, 'g', 15),
                             fieldSuffix);
            } else {
                value = number;
            }
        }
        sets << QStringLiteral("\"%1\" = ?").arg(QString::fromLatin1(c.name));
        values << value;
    }
    if (sets.isEmpty())
        return;
    QSqlQuery update(m_db);
    update.prepare(QStringLiteral("UPDATE Fields SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", "))));
    for (const QVariant &v : values)
        update.addBindValue(v);
    update.addBindValue(rowid);
    if (!update.exec())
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
    QSqlQuery taken(m_db);
    taken.prepare(QStringLiteral("SELECT 1 FROM Fields WHERE FLDNAM = ? COLLATE NOCASE LIMIT 1"));
    QString candidate;
    // Candidates always fit the eight characters of an identifier: the stem gives way to the
    // number. The search goes on past nine, so the field is always kept.
    for (int i = 1; i < 10000; ++i) {
        const QString digits = QStringLiteral("%1").arg(m + i, 4, 10, QLatin1Char('0'));
        candidate = stem.left(std::max<qsizetype>(0, 8 - digits.size())) + digits;
        taken.bindValue(0, candidate);
        if (!taken.exec())
            throw ReadFailure{taken.lastError().text()};
        if (!taken.next())
            return candidate;
    }
    return candidate;
}

} // namespace ostrel
