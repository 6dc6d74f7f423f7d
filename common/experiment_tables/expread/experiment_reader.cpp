#include "common/experiment_tables/expread/experiment_reader.h"

#include "formats/experiment/field_rules.h"
#include "formats/experiment/layout_columns.h"
#include "platform/cp1252.h"
#include "platform/db/database.h"
#include "platform/fixed_format.h"
#include "platform/rounding.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <cmath>

namespace exptables
{

using namespace expfile;
using namespace exptables;

void dropLeadingLineBreaks(SectionComments &comments)
{
    for (QString &member : comments.text) {
        if (!member.startsWith(QLatin1String("\r\n")))
            continue;
        member.remove(0, 2);
        // One empty comment: empty, yet not the null text of a section without comments.
        if (member.isEmpty())
            member = QLatin1String("");
    }
}

ExperimentReader::ExperimentReader(QSqlDatabase db, ReadState &state,
                                   platform::NoticeSink &messages, SimControlReaders &sim)
    : m_db(std::move(db)), m_state(state), m_messages(messages), m_sim(sim)
{
}

ExperimentReader::~ExperimentReader() = default;

platform::Status ExperimentReader::ReadFile(const QString &path)
{
    // The defaults of the file type are loaded first, so they are there for the simulation
    // controls whatever happens to the file.
    m_sim.readSimDefaults();
    m_sim.beginFile(path);
    // The file's lines go into strings kept from one read to the next on this thread, whose
    // room a file of a similar size reuses: a string per line was a good part of a read.
    thread_local std::vector<std::string> fileLines;
    QByteArray bytes;
    const platform::Status loaded = platform::readFileBytes(path, bytes);
    if (!loaded.ok) {
        return platform::Status::failure(
            loaded.message + QStringLiteral(". Cannot open file ") + path + QLatin1Char('.'), path);
    }
    platform::splitLines(bytes, fileLines);
    bytes = QByteArray();
    return readLines(fileLines, path);
}

platform::Status ExperimentReader::readLines(const std::vector<std::string> &fileLines,
                                             const QString &path)
{
    m_path = path;
    m_lines.clear();
    m_fileLines = &fileLines;
    m_lines.reserve(fileLines.size());
    for (size_t i = 0; i < fileLines.size(); ++i) {
        // Empty lines, blank lines and lines of one visible character (a lone "*" or the
        // end-of-file mark) play no part in the scan. A "!" alone in column 1 is an empty comment
        // line: it is kept, so a save writes it back where it stood.
        const std::string &line = fileLines[i];
        const size_t visible = platform::fixed::trimmedView(line, platform::fixed::Spaces).size();
        if (visible > 1 || (visible == 1 && line[0] == '!'))
            m_lines.push_back({&line, static_cast<int>(i) + 1});
    }
    m_index = 0;
    m_work = m_state;
    m_generalHeader.clear();
    m_generalTouched = false;
    m_textContinues = false;
    m_lastNotesLine = 0;
    m_notesTouched = false;
    m_simFallbackDone = false;
    m_fieldLevels.clear();
    m_fieldSecondLines.clear();
    m_environmentLines.clear();
    m_rowProblems = platform::rows::Report(path);
    m_levelsNotGiven.clear();
    releaseRows();

    if (!m_db.isOpen())
        return platform::Status::failure(
            QStringLiteral("Database is not open. Cannot read file %1.").arg(path), path);
    // One transaction for the whole file: a read that fails leaves the tables as they were.
    platform::db::Transaction transaction(m_db);
    if (!transaction.isActive())
        return platform::Status::failure(
            transaction.error() + QStringLiteral(" in ReadFile/frmMain."), path);
    try {
        scan();
        if (m_notesTouched && !m_options.generalLinesAsTyped)
            normaliseNotes();
        if (m_generalTouched)
            writeGeneralInfo();
        if (!m_options.wholeLevelsOnly || !m_options.levelsNotGivenTold.isEmpty())
            reportLevelsNotGiven();
    } catch (const ReadFailure &failure) {
        const int line = curFileLine();
        releaseRows();
        transaction.rollback();
        return platform::Status::failure(
            failure.description + QStringLiteral(" in ReadFile/frmMain."), path, line);
    } catch (const ReadCancelled &) {
        releaseRows();
        transaction.rollback();
        return platform::Status::failure(QLatin1String(kReadCancelled), path);
    }
    releaseRows();
    const platform::Status committed = transaction.commit();
    if (!committed.ok)
        return platform::Status::failure(
            committed.message + QStringLiteral(" in ReadFile/frmMain."), path);
    m_state = m_work;
    // What the file gave that could not be read is told once, after the read: the tables hold
    // those values as missing, and a save writes them so.
    if (!m_rowProblems.empty())
        m_messages.notify(
            platform::Notice::warning(m_rowProblems.message(), QString(), m_rowProblems.status()));
    if (!m_levelsNotGiven.isEmpty())
        m_messages.notify(platform::Notice::warning(m_levelsNotGiven, QString(),
                                                    platform::Status::failure({}, path)));
    return platform::Status::success();
}

void ExperimentReader::stopIfCancelled() const
{
    if (platform::cancelled(m_feedback))
        throw ReadCancelled{};
}

int ExperimentReader::curFileLine() const
{
    if (m_lines.empty())
        return 0;
    if (m_index < m_lines.size())
        return m_lines[m_index].fileLine;
    return m_lines.back().fileLine;
}

QString ExperimentReader::text(std::string_view bytes) const
{
    return platform::fromCp1252(bytes);
}

void ExperimentReader::report(platform::Severity severity, const QString &title,
                              const QString &message)
{
    platform::Notice m{severity, title, message, {}};
    m.where.file = m_path;
    m.where.line = curFileLine();
    m_messages.notify(m);
}

void ExperimentReader::fieldFailure(const QString &description, const QString &suffix)
{
    report(platform::Severity::Plain, QString(), description + suffix);
}

void ExperimentReader::storeOrFail(RowInsert &row)
{
    QString description;
    if (row.store(&description) != RowInsert::Result::Stored)
        throw ReadFailure{description};
}

bool ExperimentReader::storeRow(RowInsert &row, const QString &suffix)
{
    QString description;
    if (row.store(&description) == RowInsert::Result::Stored)
        return true;
    fieldFailure(description, suffix);
    return false;
}

void ExperimentReader::storeLevelRow(RowInsert &row, const QString &suffix, platform::Severity icon,
                                     const QString &title, const QString &what, int level)
{
    QString description;
    const RowInsert::Result result = row.store(&description, false);
    if (result == RowInsert::Result::Duplicate)
        report(icon, title, QStringLiteral("%1 Level %2 is read only once.").arg(what).arg(level));
    else if (result == RowInsert::Result::Refused)
        fieldFailure(description, suffix);
}

RowInsert &ExperimentReader::insert(const QString &table, const QStringList &columns)
{
    // A table's first insert of the read decides its columns for the rest of the read.
    auto it = m_rows.find(table);
    if (it == m_rows.end()) {
        RowInsert *row = nullptr;
        if (m_kept) {
            row = &m_kept->get(m_db, table, columns, m_statements);
        } else {
            m_ownRows.push_back(std::make_unique<RowInsert>(m_db, table, columns, m_statements));
            row = m_ownRows.back().get();
        }
        it = m_rows.emplace(table, row).first;
    }
    it->second->clear();
    return *it->second;
}

void ExperimentReader::releaseRows()
{
    for (const auto &[table, row] : m_rows)
        row->finish();
    m_rows.clear();
    m_ownRows.clear();
}

std::optional<int> ExperimentReader::lineLevel(std::string_view line, const QString &suffix)
{
    // A further header line handed to a reader names columns and holds no values: read as a
    // level-0 line, its names became values that a save wrote as a data line, which the next
    // read refuses. It is no line of a level, and nothing to report.
    if (!line.empty() && line[0] == '@')
        return std::nullopt;
    const std::string_view levelField = platform::fixed::columns(line, 1, 3);
    // A level that is no number is no level 0: the line belongs nowhere and is not read.
    double levelValue = 0;
    if (!m_options.wholeLevelsOnly &&
        platform::rows::number(levelField, levelValue) == platform::rows::Field::Bad) {
        m_rowProblems.add(curFileLine(), 1, platform::rows::Fault::NotAnInteger, levelField,
                          QString(), true);
        return std::nullopt;
    }
    const double number = fieldNumber(levelField);
    const std::optional<int> value = toInt16(number);
    if (!value) {
        // Without a level the line belongs nowhere: it is reported and left out.
        fieldFailure(QStringLiteral("Overflow: the level number %1 is not a whole number from "
                                    "-32768 to 32767")
                         .arg(number, 0, 'g', 15),
                     suffix);
    }
    return value;
}

bool ExperimentReader::levelsWhole(std::string_view line, const expfile::LineLayout &layout,
                                   std::initializer_list<const char *> fields,
                                   const QString &suffix)
{
    if (!m_options.wholeLevelsOnly)
        return true;
    // A header line inside the section is no data line: nothing to read or report.
    if (!line.empty() && line[0] == '@')
        return false;
    const std::string whole(line);
    for (const char *name : fields) {
        const expfile::Field &f = layout.field(name);
        // A factor level is read whole, its minus included.
        const std::string value =
            f.align == expfile::Align::Right
                ? [&] {
                      const expfile::Columns at = expfile::levelValueColumns(whole, f);
                      return platform::fixed::trimmed(platform::fixed::columns(whole, at.start, at.last()), platform::fixed::Spaces);
                  }()
                : platform::fixed::trimmed(fieldText(whole, f).toStdString(), platform::fixed::Spaces);
        if (value.empty() || !numericTest(value) ||
            !toInt16(platform::roundHalfEven(fieldNumber(value), 0))) {
            report(platform::Severity::Plain, QString(),
                   QStringLiteral("The column %1 does not hold a level number, so the line is not "
                                  "read")
                           .arg(QString::fromLatin1(name)) +
                       suffix);
            return false;
        }
    }
    return true;
}

bool ExperimentReader::lineComplete(std::string_view line, const expfile::LineLayout &layout)
{
    if (!m_options.refuseCutLines)
        return true;
    return !reportCutShort(line, layout, QString());
}

bool ExperimentReader::reportCutShort(std::string_view line, const expfile::LineLayout &layout,
                                      const QString &suffix)
{
    const expfile::Field *cut = fieldCutShort(line, layout);
    if (!cut)
        return false;
    QString text =
        QStringLiteral("the line ends inside its %1 field; it was cut short and is not read")
            .arg(QString::fromLatin1(cut->name));
    // With the reader's suffix the text is a sentence of its own, as the reader's other
    // messages are.
    if (!suffix.isEmpty())
        text[0] = text[0].toUpper();
    fieldFailure(text, suffix);
    return true;
}

bool ExperimentReader::lineTaken(std::string_view line, const expfile::LineLayout &layout,
                                 const char *level, const QString &suffix)
{
    return levelsWhole(line, layout, {level}, suffix) && lineComplete(line, layout);
}

void ExperimentReader::setWritten(RowInsert &row, std::string_view line, const ColumnRead &column)
{
    row.set(column.name, text(platform::fixed::columns(line, column.at.start, column.at.last())));
}

QStringList ExperimentReader::withFileLine(QStringList columns) const
{
    if (m_options.fileLinePerRow)
        columns << QString::fromLatin1(ReadOptions::kFileLineColumn);
    return columns;
}

void ExperimentReader::setFileLine(RowInsert &row) const
{
    if (m_options.fileLinePerRow)
        row.set(QString::fromLatin1(ReadOptions::kFileLineColumn), curFileLine());
}

bool ExperimentReader::setLevel(RowInsert &row, const QString &column, std::string_view line,
                                const QString &suffix, int *level)
{
    const std::optional<int> value = lineLevel(line, suffix);
    if (!value)
        return false;
    row.set(column, *value);
    if (level)
        *level = *value;
    return true;
}

void ExperimentReader::setInt16(RowInsert &row, const QString &column, double value,
                                const QString &suffix)
{
    const std::optional<int> v = toInt16(value);
    if (!v) {
        fieldFailure(QStringLiteral("Overflow: %1 %2 is not a whole number from -32768 to 32767, "
                                    "so %1 is left empty")
                         .arg(column)
                         .arg(value, 0, 'g', 15),
                     suffix);
        return;
    }
    row.set(column, *v);
}

void ExperimentReader::setSingle(RowInsert &row, const QString &column, double value,
                                 const QString &suffix,
                                 std::optional<std::pair<double, double>> range,
                                 const QString &ruleMessage)
{
    if (!fitsSingle(value)) {
        fieldFailure(QStringLiteral("Overflow: %1 %2 is too large, so %1 is left empty")
                         .arg(column)
                         .arg(value, 0, 'g', 15),
                     suffix);
        return;
    }
    if (range && value != -99.0 && (value < range->first || value > range->second)) {
        fieldFailure(ruleMessage.isEmpty()
                         ? QStringLiteral("Invalid entry: %1 %2 is outside %3 to %4, so %1 is "
                                          "left empty")
                               .arg(column)
                               .arg(value, 0, 'g', 15)
                               .arg(range->first)
                               .arg(range->second)
                         : ruleMessage,
                     suffix);
        return;
    }
    row.set(column, value);
}

void ExperimentReader::setGivenNumbers(RowInsert &row, std::string_view line,
                                       const std::vector<ColumnRead> &columns,
                                       const expfile::LineLayout &layout, const QString &suffix)
{
    for (const ColumnRead &c : columns) {
        const std::optional<std::string_view> field = ruledField(line, c, layout);
        if (!field)
            continue;
        const std::optional<double> number = ruledNumber(*field, c);
        if (number && *number >= 0)
            setSingle(row, c.name, *number, suffix);
    }
}

std::optional<std::string_view> ExperimentReader::ruledField(std::string_view line,
                                                             const ColumnRead &column,
                                                             const expfile::LineLayout &layout)
{
    using platform::rows::Fault;
    if (const expfile::Field *cut = ruleApplies(line) ? fieldCutShort(line, layout) : nullptr;
        cut && column.name == QLatin1String(cut->column)) {
        m_rowProblems.add(curFileLine(), column.at.start, Fault::CutShort,
                          platform::fixed::columns(line, column.at.start, column.at.last()),
                          QString::fromLatin1(cut->name), false);
        return std::nullopt;
    }
    // A blank value is a missing one, as the writer writes it (-99): nothing is guessed.
    return givenField(line, column);
}

bool ExperimentReader::ruleApplies(std::string_view line) const
{
    return line.empty() || line[0] != '@';
}

std::optional<double> ExperimentReader::ruledNumber(std::string_view field, int startColumn,
                                                    const QString &name, bool refusesRow)
{
    if (!ruleApplies(cur()))
        return fieldNumber(field);
    double value = 0;
    switch (platform::rows::number(field, value)) {
    case platform::rows::Field::Value:
        return value;
    case platform::rows::Field::Blank:
        return std::nullopt;
    case platform::rows::Field::Bad:
        break;
    }
    m_rowProblems.add(curFileLine(), startColumn, platform::rows::Fault::NotANumber, field, name,
                      refusesRow);
    return std::nullopt;
}

std::optional<double> ExperimentReader::ruledNumber(std::string_view field,
                                                    const ColumnRead &column)
{
    return ruledNumber(field, column.at.start,
                       column.header.isEmpty() ? column.name : column.header);
}

std::optional<double> ExperimentReader::columnNumber(std::string_view field,
                                                     const ColumnRead &column, bool ruled)
{
    if (ruled)
        return ruledNumber(field, column);
    return fieldNumber(field);
}

bool ExperimentReader::ruledDay(const std::string &date, int startColumn, const QString &name,
                                bool refusesRow)
{
    if (!ruleApplies(cur()))
        return true;
    double number = 0;
    switch (platform::rows::number(date, number)) {
    case platform::rows::Field::Value:
        if (number < 0)
            return true;
        break;
    case platform::rows::Field::Blank:
        return false; // blanks (tabs among them) give no date, and there is nothing to tell
    case platform::rows::Field::Bad:
        break;
    }
    int year = 0;
    int day = 0;
    if (platform::rows::dayOfYear(date, year, day) == platform::rows::Field::Value)
        return true;
    m_rowProblems.add(curFileLine(), startColumn, platform::rows::Fault::NotADay, date, name,
                      refusesRow);
    return false;
}

bool ExperimentReader::ruledApplicationDay(const std::string &date, int startColumn,
                                           const QString &name, bool refusesRow)
{
    if (!ruleApplies(cur()))
        return true;
    int days = 0;
    switch (platform::rows::integer(date, days)) {
    case platform::rows::Field::Value:
        return true; // a missing value, a day of a year or a count of days
    case platform::rows::Field::Blank:
        return false;
    case platform::rows::Field::Bad:
        break;
    }
    m_rowProblems.add(curFileLine(), startColumn, platform::rows::Fault::NotAnInteger, date, name,
                      refusesRow);
    return false;
}

void ExperimentReader::reportLevelsNotGiven()
{
    // The factor columns of a treatment line and the table that holds each factor's levels.
    struct Factor {
        const char *column;
        const char *table;
        const char *section;
    };
    static constexpr Factor factors[] = {
        {"LNCU", "Cultivars", "cultivars"},
        {"LNFLD", "Fields", "fields"},
        {"LNSA", "SoilAnalysis", "soil analysis"},
        {"LNIC", "InitialConditions", "initial conditions"},
        {"LNPLT", "Planting", "planting details"},
        {"LNIR", "Irrigation", "irrigation"},
        {"LNFER", "FerLevelNames", "fertilizers"},
        {"LNRES", "ResLevelNames", "residues"},
        {"LNCHE", "ChemLevelNames", "chemicals"},
        {"LNTIL", "TillLevelNames", "tillage"},
        {"LNENV", "EnvLevelNames", "environment modifications"},
        {"LNHAR", "HarLevelNames", "harvest details"},
        {"LNSIM", "SimulationControl", "simulation controls"},
    };
    QStringList missing;
    for (const Factor &f : factors) {
        if (m_options.wholeLevelsOnly &&
            !m_options.levelsNotGivenTold.contains(QLatin1String(f.column)))
            continue;
        const QString column = platform::db::quoteIdentifier(QString::fromLatin1(f.column));
        const QString table = platform::db::quoteIdentifier(QString::fromLatin1(f.table));
        auto levels = StatementCache::prepare(
            m_statements, m_db,
            QStringLiteral("SELECT DISTINCT %1 FROM Treatments WHERE %1 > 0 "
                           "AND %1 NOT IN (SELECT %1 FROM %2 WHERE %1 IS NOT NULL) ORDER BY %1")
                .arg(column, table));
        // A table this connection lacks has nothing to tell.
        if (!levels.exec())
            continue;
        QStringList numbers;
        while (levels.next())
            numbers << levels.value(0).toString();
        levels.finish();
        if (!numbers.isEmpty())
            missing << QStringLiteral("%1 level %2")
                           .arg(QString::fromLatin1(f.section), numbers.join(QStringLiteral(", ")));
    }
    if (missing.isEmpty())
        return;
    m_levelsNotGiven =
        QStringLiteral("%1:\nThe treatments name levels the file does not give (%2). The file "
                       "may be cut short; the treatments are left without these levels.")
            .arg(m_path, missing.join(QStringLiteral("; ")));
}

void ExperimentReader::addComment(QString &member, std::string_view line)
{
    member += QStringLiteral("\r\n");
    if (m_options.commentAfterMark)
        member += text(line.substr(line.find('!') + 1));
    else
        member += text(commentText(line));
}

void ExperimentReader::collectComments(QString &member)
{
    while (!atEnd() && isCommentLine(cur())) {
        addComment(member, cur());
        moveOn();
    }
}

bool ExperimentReader::moveOnInSection(QString &member)
{
    moveOn();
    collectComments(member);
    return !sectionEnds();
}

bool ExperimentReader::openSection(QString &member)
{
    if (!moveOnInSection(member))
        return false;
    moveOn();
    return true;
}

void ExperimentReader::commonSectionLoop(QString &member,
                                         const std::function<void(const std::string &)> &reader,
                                         bool skipHeaderLines)
{
    if (!openSection(member))
        return;
    while (!sectionEnds()) {
        if (isCommentLine(cur())) {
            collectComments(member);
            continue;
        }
        if (!(skipHeaderLines && curStartsWith('@')))
            reader(cur());
        moveOn();
    }
}

// Reading one file: each line is looked at by its first four characters, and the block of its
// section takes the lines up to the next section line.
void ExperimentReader::scan()
{
    SectionComments &c = m_work.comments;
    using CS = expfile::CommentSection;
    bool sectionSeen = false;
    while (!atEnd()) {
        stopIfCancelled();
        const std::string_view tag = std::string_view(cur()).substr(0, 4);
        if (tag == "*EXP") {
            identificationLine();
        } else if (tag == "*GEN") {
            generalBlock();
        } else if (tag == "@SIT") {
            siteBlock();
        } else if (tag == "@ PA") {
            plotBlock();
        } else if (tag == "*TRE") {
            commonSectionLoop(c[CS::Treatments],
                              [this](const std::string &l) { TreatmentRead(l); });
        } else if (tag == "*CUL") {
            commonSectionLoop(c[CS::Cultivars], [this](const std::string &l) { CultivarRead(l); });
        } else if (tag == "*SOI") {
            soilAnalysisBlock();
        } else if (tag == "*FIE") {
            fieldsBlock();
        } else if (tag == "*INI") {
            initialConditionsBlock();
        } else if (tag == "*PLA") {
            commonSectionLoop(c[CS::Planting], [this](const std::string &l) { PlantRead(l); });
        } else if (tag == "*IRR") {
            irrigationBlock();
        } else if (tag == "*FER" || tag == "*RES" || tag == "*CHE" || tag == "*TIL" ||
                   tag == "*ENV" || tag == "*HAR") {
            managementBlock(tag);
        } else if (tag == "@N G") {
            simulationLevelBlock();
        } else if (tag == "*SIM") {
            simulationSectionLine();
        } else {
            otherLine();
            continue;
        }
        sectionSeen = true;
    }
    // Bytes without a single section line are no experiment: reading them as an empty one
    // would show the user nothing and lose the file on the next save.
    if (!sectionSeen && !m_lines.empty()) {
        m_index = 0;
        throw ReadFailure{QStringLiteral("The file %1 is not an experiment file: no line of it "
                                         "begins a section (*EXP.DETAILS, *TREATMENTS, ...)")
                              .arg(m_path)};
    }
}

void ExperimentReader::identificationLine()
{
    const std::string &line = cur();
    // The file name is the text after the last folder separator of either kind.
    QString name = m_path;
    const qsizetype cut =
        std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    name = name.trimmed().toUpper();
    QString nameA = name;
    nameA.remove(QLatin1Char('.'));
    QString nameB = name;
    nameB.replace(QLatin1Char('.'), QLatin1Char(' '));
    const QString nameC = nameA.left(nameA.size() - 1);
    const QString nameD = nameB.left(nameB.size() - 1);

    if (nameA.size() != 11) {
        report(platform::Severity::Critical, QStringLiteral("Error"),
               QStringLiteral("Name of the file %1 has wrong format.").arg(m_path));
    }
    ExpIdentification &id = m_work.identification;
    id.INSTE = nameA.mid(0, 2);
    id.SITEE = nameA.mid(2, 2);
    const QString number = nameA.mid(4, 4);
    id.EXPTNO = numericTest(number.toLatin1().toStdString()) ? number : QStringLiteral("0");
    id.CODE = nameA.mid(8, 2);

    QString ename = text(line);
    const Qt::CaseSensitivity codeCase =
        m_options.nameAsTyped ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The name in capitals before the section's title is taken out: a title typed in other
    // case would otherwise stay in the name as "*EXP.DETAILS:", and the next read of the saved
    // file take it out, so that every save changed the name.
    if (!m_options.nameAsTyped)
        ename = ename.toUpper();
    // Until none is left: taking one out can join its neighbours into another, as in
    // "*EXP.D*EXP.DETAILS:ETAILS:", which the next read of the saved file would take out.
    for (QString before; before != ename;) {
        before = ename;
        ename.remove(QStringLiteral("*EXP.DETAILS:"), codeCase);
        for (const QString &n : {nameA, nameB, nameC, nameD}) {
            if (!n.isEmpty())
                ename.remove(n, codeCase);
            ename = ename.trimmed();
        }
    }
    // The name is cut to its 70 characters only once the codes before it are out: cut with
    // them, a name of more than 58 characters lost its end to the code the writer puts in
    // front of it, again on every save.
    id.ENAME = ename.left(70).trimmed();
    // A short file name leaves codes empty, never missing.
    for (QString *t : {&id.INSTE, &id.SITEE, &id.EXPTNO, &id.CODE, &id.ENAME}) {
        if (t->isNull())
            *t = QLatin1String("");
    }

    moveOn();
    collectComments(m_work.comments[expfile::CommentSection::General]);
    m_sim.expDetailsRead(id);
}

void ExperimentReader::simulationSectionLine()
{
    QString &member = m_work.comments[expfile::CommentSection::SimulationControls];
    moveOn();
    collectComments(member);
    if (!m_options.simBlocksByHeader)
        return;
    // The word after "@N " of each block's header, as the layout writes it.
    const auto blockNamed = [](std::string_view word) -> std::optional<SimBlock> {
        for (const SimBlock b : kSimBlocks) {
            const std::string_view header = simBlockLayout(b).header;
            if (header.substr(3, header.find(' ', 3) - 3) == word)
                return b;
        }
        return std::nullopt;
    };
    // The block the lines below a header belong to; none below an unknown header. Kept as a
    // plain value and a flag: GCC 12 takes an optional enumeration for unset at -O2.
    SimBlock block = SimBlock::General;
    bool inBlock = false;
    while (!sectionEnds()) {
        const std::string_view line = cur();
        if (isCommentLine(line)) {
            collectComments(member);
            continue;
        }
        if (line.substr(0, 3) == "@N ") {
            const std::optional<SimBlock> named = blockNamed(line.substr(3, line.find(' ', 3) - 3));
            inBlock = named.has_value();
            if (named)
                block = *named;
        } else if (line[0] == '@') {
            inBlock = false;
        } else if (inBlock && !m_sim.readBlock(block, cur(), curFileLine())) {
            throw ReadFailure{QStringLiteral("A simulation-control line could not be stored")};
        }
        moveOn();
    }
}

void ExperimentReader::otherLine()
{
    if (isCommentLine(cur()))
        addComment(m_work.comments[m_options.strayCommentsToGeneral
                                       ? expfile::CommentSection::General
                                       : expfile::CommentSection::SimulationControls],
                   cur());
    moveOn();
}

} // namespace exptables
