// Sections of one line per level (treatments, cultivars, planting) and of levels with their own
// lines below them (soil analysis, initial conditions, irrigation).
#include "common/experiment_tables/expread/experiment_reader.h"
#include "formats/experiment/field_rules.h"
#include "formats/experiment/layout_columns.h"
#include "platform/fixed_format.h"
#include "platform/row_rule.h"

#include <QStringList>
#include <string>

namespace exptables
{

using K = expfile::ValueKind;

using namespace expfile;

namespace
{

QStringList names(std::initializer_list<const char *> list)
{
    QStringList out;
    for (const char *n : list)
        out << QString::fromLatin1(n);
    return out;
}

QStringList tableColumns(const QString &level, const std::vector<ColumnRead> &columns)
{
    QStringList out{level};
    for (const ColumnRead &c : columns)
        out << c.name;
    return out;
}

// The dates of the lines read as given: planting, emergence and the initial conditions' day.
bool isGivenDate(const expfile::Field &f)
{
    return qstrcmp(f.column, "YRPLT") == 0 || qstrcmp(f.column, "IEMRG") == 0 ||
           qstrcmp(f.column, "IDAYIC") == 0;
}

// A given date (without the blanks around it) reads when it is a negative missing value or
// names a day of its year as YYDDD or YYYYDDD, a four-character one having lost its leading 0.
bool givenDayReads(const QString &value)
{
    const std::string text = value.toLatin1().toStdString();
    double number = 0;
    if (platform::rows::number(text, number) == platform::rows::Field::Value && number < 0)
        return true;
    int year = 0, day = 0;
    return platform::rows::dayOfYear(text.size() == 4 ? "0" + text : text, year, day) ==
           platform::rows::Field::Value;
}

// A number a line leaves blank, named by the first column of its value as the file counts.
QString blankValueName(const expfile::Field &f)
{
    return QStringLiteral("%1 (column %2)")
        .arg(QString::fromLatin1(f.name))
        .arg(expfile::valueColumns(f).start);
}
QString blankValueText(const expfile::Field &f)
{
    return blankValueName(f) + QStringLiteral(" is blank; the value was left missing");
}

} // namespace

bool ExperimentReader::givenLineReadable(std::string_view line, const expfile::LineLayout &layout,
                                         const QString &suffix)
{
    if (!levelsWhole(line, layout, {layout.fields.front().name}, suffix))
        return false;
    return !reportCutShort(line, layout, suffix);
}

void ExperimentReader::setGivenValues(RowInsert &row, const std::string &line,
                                      const expfile::LineLayout &layout, const QString &suffix,
                                      bool overflowMissing)
{
    for (const expfile::Field &f : layout.fields) {
        if (f.align == expfile::Align::Level)
            continue;
        const QString column = QString::fromLatin1(f.column);
        const QString value = fieldText(line, f);
        if (value.isEmpty())
            continue;
        if (f.form == expfile::Form::Text) {
            if (f.width > 0 && value.size() > f.window) {
                // Empty text, not a blank column's missing value: the caller tells them apart.
                fieldFailure(QStringLiteral("%1 '%2' is longer than its %3 characters, so %1 is "
                                            "left empty")
                                 .arg(QString::fromLatin1(f.name), value)
                                 .arg(f.window),
                             suffix);
                row.set(column, QLatin1String(""));
                continue;
            }
            if (isGivenDate(f) && !givenDayReads(value)) {
                // A day the year does not have is no date of the next year either.
                fieldFailure(QStringLiteral("%1 (column %2): \"%3\" is no day of its year; the "
                                            "value was left missing")
                                 .arg(QString::fromLatin1(f.name))
                                 .arg(expfile::valueColumns(f).start)
                                 .arg(value),
                             suffix);
                continue;
            }
            // A name keeps the sixty characters its column holds.
            row.set(column, f.width == 0 ? value.left(60) : value);
            continue;
        }
        const bool concentration =
            column == QLatin1String("ICREN") || column == QLatin1String("ICREP");
        double number = 0;
        if (platform::rows::number(value.toLatin1().toStdString(), number) !=
            platform::rows::Field::Value) {
            // Neither its leading digits nor 0: the value is the format's missing one, and said.
            fieldFailure(QStringLiteral("%1 (column %2): \"%3\" is not a number; the value was "
                                        "left missing")
                             .arg(QString::fromLatin1(f.name))
                             .arg(expfile::valueColumns(f).start)
                             .arg(value),
                         suffix);
            row.set(column, concentration ? -9.0 : -99.0);
            continue;
        }
        if (!overflowMissing) {
            setSingle(row, column, number, suffix);
            continue;
        }
        row.set(column, fitsSingle(number) ? number : (concentration ? -9.0 : -99.0));
    }
}

void ExperimentReader::TreatmentRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in TreatmentRead.");
    static const char *levelColumns[] = {"LNCU",  "LNFLD", "LNSA",  "LNIC",  "LNPLT",
                                         "LNIR",  "LNFER", "LNRES", "LNCHE", "LNTIL",
                                         "LNENV", "LNHAR", "LNSIM"};
    static const QStringList columns = [] {
        QStringList c = names({"TRTNO", "ROTNO", "ROTOPT", "CRPNO", "TITLET"});
        for (const char *n : levelColumns)
            c << QString::fromLatin1(n);
        return c;
    }();
    if (!levelsWhole(line, expfile::treatmentLine(),
                     {"N", "R", "O", "C", "CU", "FL", "IC", "MP", "MI", "MF", "ME", "MH", "SM"},
                     suffix))
        return;
    RowInsert &row = insert(QStringLiteral("Treatments"), columns);
    int trtno = 0;
    if (!setLevel(row, QStringLiteral("TRTNO"), line, suffix, &trtno))
        return;
    const expfile::LineLayout &layout = expfile::treatmentLine();
    // The column names are taken from the list of the table's columns, made once.
    static constexpr const char *numbers[] = {"ROTNO", "ROTOPT", "CRPNO"};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        const Columns at = valueColumns(layout, numbers[i]);
        const std::string_view field = platform::fixed::columns(line, at.start, at.last());
        // The rotation number is half of the treatment's key, and Save writes an empty one as
        // rotation 1: left empty, the line would come back as rotation 1 and could take the
        // place of the treatment that is rotation 1. A line without it is not read.
        const bool key = i == 0;
        // A blank column is 0; one that holds no number is left empty and reported.
        if (platform::fixed::trimmed(field, platform::fixed::Spaces).empty()) {
            setInt16(row, columns[qsizetype(1 + i)], 0, suffix);
        } else if (const std::optional<double> number = ruledNumber(
                       field, at.start, QString::fromLatin1(layout.field(numbers[i]).name), key)) {
            if (key && !toInt16(*number)) {
                fieldFailure(QStringLiteral("Overflow: the rotation number %1 is not a whole "
                                            "number from -32768 to 32767, so the line is not read")
                                 .arg(*number, 0, 'g', 15),
                             suffix);
                return;
            }
            setInt16(row, columns[qsizetype(1 + i)], *number, suffix);
        } else if (key) {
            return;
        }
    }
    const Columns titleAt = valueColumns(layout, "TITLET");
    const std::string title = platform::fixed::trimmed(
        platform::fixed::columns(line, titleAt.start, titleAt.last()), platform::fixed::Spaces);
    if (!title.empty())
        row.set(QStringLiteral("TITLET"), text(title));
    // A line that ends inside its name has lost every level: kept, it would stand as a
    // treatment of no levels.
    const expfile::Field &firstLevel = layout.field("CU");
    if (const size_t end = line.find_last_not_of(" \t\r");
        ruleApplies(line) &&
        (end == std::string::npos || int(end) + 1 < firstLevel.start + firstLevel.width - 1)) {
        const bool inName = end == std::string::npos || int(end) + 1 < firstLevel.start;
        fieldFailure(QStringLiteral("The line ends inside its %1 field; it was cut short and is "
                                    "not read")
                         .arg(QLatin1String(inName ? "TNAME" : firstLevel.name)),
                     suffix);
        return;
    }
    for (size_t i = 0; i < std::size(levelColumns); ++i) {
        // A level of 0, a blank column or one that is not wholly a number means no level. The
        // whole field is read, minus included, and a hand-written third figure with it.
        const expfile::Field &f = layout.field(levelColumns[i]);
        const Columns at = expfile::levelValueColumns(line, f);
        const std::string_view field = platform::fixed::columns(line, at.start, at.last());
        if (platform::fixed::trimmed(field, platform::fixed::Spaces).empty())
            continue;
        const std::optional<double> number =
            ruledNumber(field, at.start, QString::fromLatin1(f.name));
        if (!number || *number == 0)
            continue;
        if (*number < 0) {
            // The missing value (-99) names no level: the treatment goes without it, and said.
            fieldFailure(QStringLiteral("%1 (column %2): \"%3\" is no level; the treatment is "
                                        "left without it")
                             .arg(QString::fromLatin1(f.name))
                             .arg(at.start)
                             .arg(text(platform::fixed::trimmed(field, platform::fixed::Spaces))),
                         suffix);
            continue;
        }
        setInt16(row, columns[qsizetype(5 + i)], *number, suffix);
    }
    QString description;
    const RowInsert::Result result = row.store(&description, false);
    if (result == RowInsert::Result::Duplicate) {
        report(platform::Severity::Plain, QString(),
               QStringLiteral("Treatment %1 (rotation %2) is given twice; the second line is not "
                              "read%3")
                   .arg(trtno)
                   .arg(row.value(QStringLiteral("ROTNO")).toInt())
                   .arg(suffix));
    } else if (result == RowInsert::Result::Refused) {
        fieldFailure(description, suffix);
    }
}

void ExperimentReader::CultivarRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in CultivarRead/frmMain");
    if (!levelsWhole(line, expfile::cultivarLine(), {"C"}, suffix))
        return;
    static const QStringList columns = names({"LNCU", "CODE", "VARNO", "CNAME"});
    RowInsert &row = insert(QStringLiteral("Cultivars"), columns);
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNCU"), line, suffix, &level))
        return;
    // The crop code is always stored (an empty text when blank); the identifier as soon as the
    // line reaches its columns; the name only when it begins within its first sixteen columns,
    // and then with at most the 25 characters the table keeps.
    const expfile::LineLayout &layout = expfile::cultivarLine();
    const Columns code = valueColumns(layout, "code");
    const Columns varno = valueColumns(layout, "VARNO");
    const Columns name = valueColumns(layout, "CNAME");
    row.set(QStringLiteral("CODE"),
            text(platform::fixed::trimmed(platform::fixed::columns(line, code.start, code.last()),
                                          platform::fixed::Spaces)));
    if (static_cast<int>(line.size()) > varno.start - 1)
        row.set(
            QStringLiteral("VARNO"),
            text(platform::fixed::trimmed(platform::fixed::columns(line, varno.start, varno.last()),
                                          platform::fixed::Spaces)));
    if (!platform::fixed::trimmed(platform::fixed::columns(line, name.start, name.start + 15),
                                  platform::fixed::Spaces)
             .empty())
        row.set(QStringLiteral("CNAME"),
                text(platform::fixed::trimmed(
                    platform::fixed::columns(line, name.start, name.start + 24),
                    platform::fixed::Spaces)));
    storeLevelRow(row, suffix, platform::Severity::Warning, QString(),
                  QStringLiteral("Duplicate levels in 'Cultivars'."), level);
}

void ExperimentReader::PlantRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in PlantRead/frmMain.");
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::plantingLine(), {{"YRPLT", K::ShortDate},
                                            {"IEMRG", K::Text},
                                            {"PLANTS", K::Number},
                                            {"PLTPOP", K::Number},
                                            {"PLME", K::Text},
                                            {"PLDS", K::Text},
                                            {"ROWSPC", K::Number},
                                            {"AZIR", K::Number},
                                            {"SDEPTH", K::Number},
                                            {"SDWTPL", K::Number},
                                            {"SDAGE", K::Number},
                                            {"ATEMP", K::Number},
                                            {"PLPH", K::Number},
                                            {"SPRLAP", K::Number},
                                            {"PLNAME", K::Text, -1, 60}});
    static const QStringList names = tableColumns(QStringLiteral("LNPLT"), columns);
    if (m_options.givenValuesKept && !givenLineReadable(line, expfile::plantingLine(), suffix))
        return;
    RowInsert &row = insert(QStringLiteral("Planting"), names);
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNPLT"), line, suffix, &level))
        return;
    if (m_options.givenValuesKept) {
        setGivenValues(row, line, expfile::plantingLine(), suffix);
        // A planting number the line leaves blank (a blank plant population, a line ending
        // after the depth) is not 0 plants: it stays missing and is said.
        QStringList blanks;
        for (const expfile::Field &f : expfile::plantingLine().fields)
            if (f.form == expfile::Form::Number && fieldText(line, f).isEmpty())
                blanks << blankValueName(f);
        if (blanks.size() == 1)
            fieldFailure(blanks.front() + QStringLiteral(" is blank; the value was left missing"),
                         suffix);
        else if (!blanks.isEmpty())
            fieldFailure(blanks.join(QStringLiteral(", ")) +
                             QStringLiteral(" are blank; the values were left missing"),
                         suffix);
        storeLevelRow(row, suffix, platform::Severity::Critical, QStringLiteral("Error"),
                      QStringLiteral("duplicate levels in 'Planting'."), level);
        return;
    }
    for (const ColumnRead &c : columns) {
        const std::optional<std::string_view> field = ruledField(line, c, expfile::plantingLine());
        if (!field)
            continue;
        const std::string trimmed = platform::fixed::trimmed(*field, platform::fixed::Spaces);
        const QString &name = c.name;
        if (c.kind == ValueKind::ShortDate) {
            const std::string date = isFourCharacterDate(trimmed) ? "0" + trimmed : trimmed;
            if (ruledDay(date, c.at.start, c.header) && fieldNumber(date) >= 0)
                row.set(name, text(date));
            continue;
        }
        const std::optional<double> given = columnNumber(*field, c, c.kind == ValueKind::Number);
        if (!given)
            continue;
        const double number = *given;
        // The transplant environment may be a few degrees below zero.
        const bool empty = name == QLatin1String("ATEMP") ? number < -10 : number < 0;
        if (empty)
            continue;
        if (c.kind == ValueKind::Number)
            setSingle(row, name, number, suffix);
        else
            row.set(name, text(trimmed));
    }
    storeLevelRow(row, suffix, platform::Severity::Critical, QStringLiteral("Error"),
                  QStringLiteral("duplicate levels in 'Planting'."), level);
}

// Soil analysis: a level line with dates and method codes, then its layer lines.
void ExperimentReader::soilAnalysisBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::SoilAnalysis];
    if (!openSection(member))
        return;
    while (!sectionEnds()) {
        if (isCommentLine(cur())) {
            collectComments(member);
        } else {
            if (cur().compare(0, 8, "@A SADAT") == 0) {
                // A comment under the header stays a comment, not a level of its own.
                if (!moveOnInSection(member))
                    return;
            }
            SoilAnalRead(cur());
            moveOn();
        }
        if (sectionEnds())
            return;
        if (cur().compare(0, 8, "@A  SABL") == 0) {
            if (!moveOnInSection(member))
                return;
            const std::string key(platform::fixed::columns(cur(), 1, 2));
            do {
                SoilLayersRead(cur());
                moveOn();
                collectComments(member);
            } while (!sectionEnds() && cur().compare(0, 2, key) == 0);
            if (!sectionEnds() && curStartsWith('@'))
                moveOn();
        }
    }
}

void ExperimentReader::SoilAnalRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in SoilAnalRead/frmMain");
    RowInsert &row = insert(QStringLiteral("SoilAnalysis"),
                            names({"LNSA", "SADAT", "SMHB", "SMPX", "SMKE", "SANAME"}));
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNSA"), line, suffix, &level))
        return;
    // Codes and date are examined and stored in their own columns. The name is taken from the
    // blank before it, up to the 60 characters the table keeps, but only when it begins within
    // its first sixteen columns.
    struct Column {
        QString name;
        Columns examined;
        Columns stored;
    };
    static const std::vector<Column> columns = [] {
        const expfile::LineLayout &layout = expfile::soilAnalysisLine();
        std::vector<Column> out;
        for (const char *n : {"SADAT", "SMHB", "SMPX", "SMKE"}) {
            const Columns at = valueColumns(layout, n);
            out.push_back({QString::fromLatin1(n), at, at});
        }
        const int name = valueColumns(layout, "SANAME").start - 1;
        // Read from the blank before its column, the name still ends where a name of 60
        // characters written from its column ends, so a saved name reads back whole.
        out.push_back({QStringLiteral("SANAME"), {name, 16}, {name, 61}});
        return out;
    }();
    for (const Column &c : columns) {
        const std::string_view examined =
            platform::fixed::columns(line, c.examined.start, c.examined.last());
        if (platform::fixed::trimmed(examined, platform::fixed::Spaces).empty() ||
            fieldNumber(examined) < 0)
            continue;
        std::string value =
            nameText(platform::fixed::columns(line, c.stored.start, c.stored.last()), 60);
        if (c.name == QLatin1String("SADAT") && isFourCharacterDate(value))
            value = "0" + value;
        if (c.name == QLatin1String("SADAT") && !ruledDay(value, c.stored.start, c.name))
            continue;
        row.set(c.name, text(value));
    }
    storeLevelRow(row, suffix, platform::Severity::Warning, QString(),
                  QStringLiteral("Duplicate levels in 'Soil Analysis'."), level);
}

void ExperimentReader::SoilLayersRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in SoilLayersRead/frmMain");
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::soilLayerLine(), {{"SABL", K::Number},
                                             {"SADM", K::Number},
                                             {"SAOC", K::Number},
                                             {"SANI", K::Number},
                                             {"SAPHW", K::Number},
                                             {"SAPHB", K::Number},
                                             {"SAPX", K::Number},
                                             {"SAKE", K::Number},
                                             {"SASC", K::Number}});
    // The tables' validation rules: the highest value each column takes.
    static const double highest[] = {9999, 999, 99, 99, 999, 999, 999, 999, 100};
    static const QStringList names = tableColumns(QStringLiteral("LNSA"), columns);
    RowInsert &row = insert(QStringLiteral("SoilLayers"), names);
    if (!setLevel(row, QStringLiteral("LNSA"), line, suffix))
        return;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ColumnRead &c = columns[i];
        const std::optional<std::string_view> field = ruledField(line, c, expfile::soilLayerLine());
        if (!field)
            continue;
        const std::optional<double> given = ruledNumber(*field, c);
        if (!given || *given < 0)
            continue;
        const double number = *given;
        setSingle(row, c.name, number, suffix, std::make_pair(0.0, highest[i]),
                  QStringLiteral("Invalid entry."));
    }
    storeRow(row, suffix);
}

// Initial conditions: a level line, then its layer lines under their own header.
void ExperimentReader::initialConditionsBlock()
{
    QString &member = m_work.comments[expfile::CommentSection::InitialConditions];
    auto headerStarts = [this](int width, const char *word) {
        return platform::fixed::trimmed(platform::fixed::columns(cur(), 3, width + 2),
                                        platform::fixed::Spaces)
                   .rfind(word, 0) == 0;
    };
    if (!openSection(member))
        return;
    while (!sectionEnds()) {
        collectComments(member);
        if (sectionEnds())
            return;
        if (!headerStarts(8, "PCR"))
            InitialCondRead(cur());
        if (!moveOnInSection(member))
            return;
        if (headerStarts(8, "ICBL")) {
            moveOn();
            collectComments(member);
            while (!sectionEnds()) {
                // The level a layer line gives as a number.
                std::optional<double> layerLevel;
                if (!isCommentLine(cur()) && !headerStarts(9, "PCR")) {
                    ICLayersRead(cur());
                    if (const std::string_view level = platform::fixed::columns(cur(), 1, 3);
                        numericTest(level))
                        layerLevel = fieldNumber(level);
                }
                if (!moveOnInSection(member))
                    break;
                // A line whose level is no number or 0 ends the layers, unless it gives the
                // level of the layer before it: a save writes a level's layers one after the
                // other, those of level 0 too.
                const std::string_view level = platform::fixed::columns(cur(), 1, 3);
                const bool sameLevel =
                    layerLevel && numericTest(level) && fieldNumber(level) == *layerLevel;
                if (!sameLevel && fieldNumber(platform::fixed::columns(cur(), 1, 2)) == 0)
                    break;
            }
            if (!sectionEnds() && headerStarts(8, "ICBL"))
                moveOn();
        }
    }
}

void ExperimentReader::InitialCondRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in InitialCondRead/frmMain.");
    const expfile::LineLayout &layout = expfile::initialConditionsLine();
    static const std::vector<ColumnRead> numbers =
        columnsOf(expfile::initialConditionsLine(), {{"WRESR", K::Number},
                                                     {"WRESND", K::Number},
                                                     {"EFINOC", K::Number},
                                                     {"EFNFIX", K::Number},
                                                     {"ICWD", K::Number},
                                                     {"ICRES", K::Number},
                                                     {"ICREN", K::Number},
                                                     {"ICREP", K::Number},
                                                     {"ICRIP", K::Number},
                                                     {"ICRID", K::Number}});
    static const QStringList tableColumns = [] {
        QStringList c = names({"LNIC", "PRCROP", "IDAYIC", "ICNAME"});
        for (const ColumnRead &v : numbers)
            c << v.name;
        return c;
    }();
    if (m_options.givenValuesKept && !givenLineReadable(line, layout, suffix))
        return;
    RowInsert &row = insert(QStringLiteral("InitialConditions"), tableColumns);
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNIC"), line, suffix, &level))
        return;
    if (m_options.givenValuesKept) {
        setGivenValues(row, line, layout, suffix);
        storeLevelRow(row, suffix, platform::Severity::Warning, QStringLiteral("Error"),
                      QStringLiteral("Duplicate levels in 'Initial Conditions'."), level);
        return;
    }
    const int length = static_cast<int>(line.size());
    // The previous crop is a two-character code; its blank test leaves out the last column.
    const Columns crop = valueColumns(layout, "PRCROP");
    if (length > crop.start + 1 &&
        !platform::fixed::trimmed(platform::fixed::columns(line, crop.start, crop.last() - 1),
                                  platform::fixed::Spaces)
             .empty()) {
        const std::string code = platform::fixed::trimmed(
            platform::fixed::columns(line, crop.start, crop.last()), platform::fixed::Spaces);
        if (code.size() == 2 &&
            fieldNumber(platform::fixed::columns(line, crop.start, crop.last())) >= 0)
            row.set(QStringLiteral("PRCROP"), text(code));
    }
    const Columns date = valueColumns(layout, "IDAYIC");
    if (length > date.start + 1) {
        const std::string_view field = platform::fixed::columns(line, date.start, date.last());
        const std::string trimmed = platform::fixed::trimmed(field, platform::fixed::Spaces);
        const QString name = QStringLiteral("IDAYIC");
        const QString header = QString::fromLatin1(layout.field("IDAYIC").name);
        if (isFourCharacterDate(trimmed)) {
            if (ruledDay("0" + trimmed, date.start, header))
                row.set(name, text("0" + trimmed));
        } else if (!trimmed.empty() && fieldNumber(field) >= 0 &&
                   ruledDay(trimmed, date.start, header)) {
            row.set(name, text(field));
        }
    }
    setGivenNumbers(row, line, numbers, layout, suffix);
    // The name is stored as its sixty columns stand, blanks kept.
    const int name = valueColumns(layout, "ICNAME").start;
    if (length > name - 1) {
        const std::string_view field = platform::fixed::columns(line, name, name + 59);
        if (!platform::fixed::trimmed(field, platform::fixed::Spaces).empty() &&
            fieldNumber(field) >= 0)
            row.set(QStringLiteral("ICNAME"), text(field));
    }
    storeLevelRow(row, suffix, platform::Severity::Warning, QStringLiteral("Error"),
                  QStringLiteral("Duplicate levels in 'Initial Conditions'."), level);
}

void ExperimentReader::ICLayersRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in ICLayersRead/frmMain.");
    if (!line.empty() && (line[0] == '@' || line[0] == '*'))
        return;
    const expfile::LineLayout &layout = expfile::initialLayerLine();
    if (m_options.givenValuesKept && !givenLineReadable(line, layout, suffix))
        return;
    static const QStringList layerColumns = names({"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"});
    RowInsert &row = insert(QStringLiteral("ICLayers"), layerColumns);
    if (!setLevel(row, QStringLiteral("LNIC"), line, suffix))
        return;
    const QString invalid = QStringLiteral("Invalid entry.");
    if (m_options.givenValuesKept) {
        // The table's own rules still hold; a value outside them is left empty and reported.
        static const std::pair<const char *, double> most[] = {
            {"DLAYRI", 9999.0}, {"SWINIT", 0.9}, {"INH4", 99998.99999}, {"INO3", 99998.99999}};
        for (const auto &[name, upper] : most) {
            const QString column = QString::fromLatin1(name);
            const QString value = fieldText(line, layout.field(name));
            double number = 0;
            const expfile::Field &f = layout.field(name);
            // A layer without its value (a line that ends early) is no layer of 0: the value
            // stays missing and is said.
            if (value.isEmpty())
                fieldFailure(blankValueText(f), suffix);
            else if (platform::rows::number(value.toLatin1().toStdString(), number) !=
                     platform::rows::Field::Value)
                fieldFailure(QStringLiteral("%1 (column %2): \"%3\" is not a number; the value "
                                            "was left missing")
                                 .arg(QString::fromLatin1(f.name))
                                 .arg(expfile::valueColumns(f).start)
                                 .arg(value),
                             suffix);
            else
                setSingle(row, column, number, suffix, std::make_pair(0.0, upper), invalid);
        }
        storeRow(row, suffix);
        return;
    }
    // The nitrate column is read as soon as the line reaches its first column.
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::initialLayerLine(), {{"DLAYRI", K::Number},
                                                {"SWINIT", K::Number},
                                                {"INH4", K::Number},
                                                {"INO3", K::Number, 0}});
    auto field = [&](size_t i, double *number) {
        const std::optional<std::string_view> f = ruledField(line, columns[i], layout);
        if (!f)
            return false;
        const std::optional<double> given = ruledNumber(*f, columns[i]);
        if (given)
            *number = *given;
        return given.has_value();
    };
    double number = 0;
    if (field(0, &number) && number >= 0)
        setSingle(row, QStringLiteral("DLAYRI"), number, suffix, std::make_pair(0.0, 9999.0),
                  invalid);
    if (field(1, &number) && number >= 0 && number <= 0.9)
        row.set(QStringLiteral("SWINIT"), number);
    // Amounts of nitrogen stay below 99999.
    if (field(2, &number) && number >= 0)
        setSingle(row, QStringLiteral("INH4"), number, suffix, std::make_pair(0.0, 99998.99999),
                  invalid);
    if (field(3, &number) && number >= 0)
        setSingle(row, QStringLiteral("INO3"), number, suffix, std::make_pair(0.0, 99998.99999),
                  invalid);
    storeRow(row, suffix);
}

void ExperimentReader::irrigationBlock()
{
    irrigationLines();
    if (m_options.valuesAsWritten)
        return;
    // An application line can give a level that has no level line (the first line under a
    // level's header is read whatever level it gives). The writer writes applications under
    // their level's line, so such a level gets one of missing values: else its applications
    // were lost on the next save.
    auto levels = StatementCache::prepare(
        m_statements, m_db,
        QStringLiteral("INSERT INTO Irrigation (LNIR) SELECT DISTINCT LNIR FROM IrrigApplications "
                       "WHERE LNIR IS NOT NULL AND LNIR NOT IN (SELECT LNIR FROM Irrigation "
                       "WHERE LNIR IS NOT NULL)"));
    if (!levels.exec())
        throw ReadFailure{levels.lastError().text()};
}

// Irrigation: each level is a level line and, optionally, its application lines.
void ExperimentReader::irrigationLines()
{
    QString &member = m_work.comments[expfile::CommentSection::Irrigation];
    auto noApplications = [this](const std::string &levelText) {
        RowInsert &row = insert(QStringLiteral("IrrigApplications"),
                                withFileLine(names({"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"})));
        // A level line refused for its level has no level to give the row.
        if (m_options.wholeLevelsOnly && !numericTest(levelText))
            return;
        const std::optional<int> level = toInt16(fieldNumber(levelText));
        if (!level)
            throw ReadFailure{QStringLiteral("Overflow: irrigation level %1").arg(text(levelText))};
        row.set(QStringLiteral("LNIR"), *level);
        setFileLine(row);
        storeOrFail(row);
    };
    if (!openSection(member))
        return;
    while (true) {
        collectComments(member);
        if (sectionEnds())
            return;
        IrrigationRead(cur());
        const std::string key(platform::fixed::columns(cur(), 1, 2));
        // The level as the level line gives it, in all its columns: a level of three digits
        // is no other level of its first two.
        const std::string level(platform::fixed::columns(cur(), 1, 3));
        moveOn();
        collectComments(member);
        bool applications = false;
        if (!atEnd() && cur().compare(0, 8, "@I IDATE") == 0 && m_index + 1 < m_lines.size() &&
            platform::fixed::trimmed(*m_lines[m_index + 1].text, platform::fixed::Spaces)
                    .rfind('*', 0) != 0) {
            applications = true;
            moveOn();
            while (true) {
                collectComments(member);
                if (atEnd() ||
                    platform::fixed::trimmed(cur(), platform::fixed::Spaces).rfind('*', 0) == 0)
                    break;
                IrrigDatesRead(cur());
                moveOn();
                collectComments(member);
                if (atEnd() || cur().compare(0, 2, key) != 0)
                    break;
            }
        }
        if (!applications)
            noApplications(level);
        if (!atEnd() && curStartsWith('@'))
            moveOn();
        collectComments(member);
        if (sectionEnds())
            return;
    }
}

void ExperimentReader::IrrigationRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in IrrigationRead/frmMain.");
    static const std::vector<ColumnRead> columns =
        columnsOf(expfile::irrigationLevelLine(), {{"EFFIRX", K::Number},
                                                   {"DSOILX", K::Number},
                                                   {"THETCX", K::Number},
                                                   {"IEPTX", K::Number},
                                                   {"IOFFX", K::Text},
                                                   {"IAMEX", K::Text},
                                                   {"AIRAMX", K::Number},
                                                   {"IRNAME", K::Text, -1, 60}});
    static const QStringList names = tableColumns(QStringLiteral("LNIR"), columns);
    if (!lineTaken(line, expfile::irrigationLevelLine(), "I", suffix))
        return;
    RowInsert &row = insert(QStringLiteral("Irrigation"), withFileLine(names));
    int level = 0;
    if (!setLevel(row, QStringLiteral("LNIR"), line, suffix, &level))
        return;
    setFileLine(row);
    for (const ColumnRead &c : columns) {
        if (m_options.valuesAsWritten) {
            setWritten(row, line, c);
            continue;
        }
        const std::optional<std::string_view> field =
            ruledField(line, c, expfile::irrigationLevelLine());
        if (!field)
            continue;
        const std::string trimmed = platform::fixed::trimmed(*field, platform::fixed::Spaces);
        const std::optional<double> given = columnNumber(*field, c, c.kind == ValueKind::Number);
        if (!given)
            continue;
        const double number = *given;
        if (number < 0)
            continue;
        if (c.kind == ValueKind::Number)
            setSingle(row, c.name, number, suffix);
        else
            row.set(c.name, text(trimmed));
    }
    storeLevelRow(row, suffix, platform::Severity::Critical, QStringLiteral("Error"),
                  QStringLiteral("duplicate levels in 'Irrigation'."), level);
}

void ExperimentReader::IrrigDatesRead(const std::string &line)
{
    static const QString suffix = QStringLiteral(" in IrrigDatesRead.");
    // Every application line is read with the IIRV column; a line without it leaves it empty.
    const expfile::LineLayout &layout = expfile::irrigationApplicationLine(true);
    const Columns dateAt = valueColumns(layout, "IDLAPL");
    const Columns codeAt = valueColumns(layout, "IRRCOD");
    const std::string_view dateField = platform::fixed::columns(line, dateAt.start, dateAt.last());
    const std::string date = platform::fixed::trimmed(dateField, platform::fixed::Spaces);
    if (date.empty() || fieldNumber(dateField) < 0)
        return;
    if (!lineTaken(line, layout, "I", suffix))
        return;
    // An application is its day: without one it is not read.
    const bool asWritten = m_options.valuesAsWritten;
    const std::string day = isFourCharacterDate(date) ? "0" + date : date;
    if (!asWritten && !ruledApplicationDay(day, dateAt.start,
                                           QString::fromLatin1(layout.field("IDLAPL").name), true))
        return;
    static const QStringList applicationColumns =
        names({"LNIR", "IDLAPL", "IRRCOD", "AMT", "IIRV"});
    RowInsert &row = insert(QStringLiteral("IrrigApplications"), withFileLine(applicationColumns));
    if (!setLevel(row, QStringLiteral("LNIR"), line, suffix))
        return;
    setFileLine(row);
    const int length = static_cast<int>(line.size());
    if (asWritten || length > dateAt.start + 1)
        row.set(QStringLiteral("IDLAPL"), text(asWritten ? date : day));
    static const std::vector<ColumnRead> amounts = columnsOf(
        expfile::irrigationApplicationLine(true), {{"AMT", K::Number}, {"IIRV", K::Number}});
    if (asWritten) {
        const std::string code = platform::fixed::trimmed(
            platform::fixed::columns(line, codeAt.start, codeAt.last()), platform::fixed::Spaces);
        const bool oldCode = code.size() >= 2 && (code[0] == 'I' || code[0] == 'i') &&
                             (code[1] == 'B' || code[1] == 'b');
        if (!code.empty())
            row.set(QStringLiteral("IRRCOD"),
                    oldCode ? QStringLiteral("IR") + text(code.substr(2)) : text(code));
        for (const ColumnRead &c : amounts)
            setWritten(row, line, c);
        storeRow(row, suffix);
        return;
    }
    if (length > codeAt.start + 1) {
        // Old files name irrigation operations IBnnn; they are IRnnn now.
        const QString prefix =
            text(platform::fixed::columns(line, codeAt.start, codeAt.start + 1)).toUpper();
        if (prefix == QLatin1String("IB"))
            row.set(QStringLiteral("IRRCOD"),
                    QStringLiteral("IR") +
                        text(platform::fixed::columns(line, codeAt.start + 2, codeAt.last())));
        else
            row.set(QStringLiteral("IRRCOD"),
                    text(platform::fixed::columns(line, codeAt.start, codeAt.last())));
    }
    setGivenNumbers(row, line, amounts, layout, suffix);
    storeRow(row, suffix);
}

} // namespace exptables
