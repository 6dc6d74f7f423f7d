// The quick experiment's irrigation, fertilizers, residues, environment modifications and
// harvest, as the builder's reader found them. That reader keeps each value as the file writes
// it; here a blank column takes the fall-back its section gives, a value that cannot be stored
// leaves its field unset or takes the section's missing value, and each row gets its shown date
// and the order of its date.
#include "quick_experiment/core/reader/management_sections.h"

#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/db/schema.h"

#include "formats/experiment/layout_columns.h"
#include "platform/db/database.h"
#include "platform/fixed_format.h"
#include "platform/notice.h"
#include "platform/numbers.h"

#include <cmath>
#include <optional>
#include <string>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <map>

namespace halvo::reader::detail
{

namespace er = exptables;

namespace management
{
namespace
{

const QString kUnknown = QStringLiteral("UNKNOWN");
const QString kMissing = QStringLiteral("-99");

const char *const kTables[] = {"Irrigation", "IrrigApplications", "Fertilization",
                               "Residue",    "EnvironMod",        "Harvest"};

// The text of the column's value as the file has it, blanks kept; empty when the line ends
// before it.
QString written(const ScratchRow &from, const char *column)
{
    const QVariant v = from.value(column);
    return v.isNull() ? QString() : v.toString();
}

// The text the file gave for the column, without the blanks around it.
QString given(const ScratchRow &from, const char *column)
{
    return written(from, column).trimmed();
}

QString givenOr(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// A single-precision value of the column: blank gives `blank`, a value beyond the field's range
// gives `failed` (an invalid variant leaves the field unset). A text that is not wholly a number
// is named among the lines not read and leaves the field unset: neither its leading digits
// ("1x0" as 1) nor 0.
QVariant numberOf(ReadContext &c, const char *column, const QString &text, const QVariant &blank,
                  const QVariant &failed)
{
    const Number n = leadingSingleNumber(text);
    if (n.blank)
        return blank;
    if (!wholeNumber(text) && n.value) {
        c.drop(QStringLiteral("%1: \"%2\" is not a number; the value was left missing")
                   .arg(QLatin1String(column), text.trimmed()));
        return {};
    }
    return n.value ? QVariant(*n.value) : failed;
}

QVariant lookupDescription(const QSqlDatabase &db, const QString &code)
{
    // Asked for every application and fertilizer row: kept for the connection.
    const QVariant found = db::firstKeptValue(
        db,
        QStringLiteral("SELECT Description FROM CodeLookup WHERE UPPER(Code) = UPPER(?) ORDER BY "
                       "rowid LIMIT 1"),
        {code});
    return found.isNull() ? QVariant() : QVariant(found.toString().trimmed());
}

// Each row of the scratch table, in file order, handed to `map` with the row's file line as
// the line that messages name.
void forEachRead(ReadContext &c, const QSqlDatabase &scratch, const char *table,
                 const std::function<void(const ScratchRow &)> &map)
{
    // The same few queries at every read: their texts are made once.
    static const std::map<const char *, QString> queries = [] {
        std::map<const char *, QString> each;
        for (const char *t : kTables)
            each[t] = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(t));
        return each;
    }();
    const auto known = queries.find(table);
    eachRow(scratch,
            known != queries.end()
                ? known->second
                : QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QString::fromLatin1(table)),
            [&](const ScratchRow &from) {
                c.lineNumber = from.value(er::ReadOptions::kFileLineColumn).toInt();
                map(from);
            });
}

void mapIrrigation(ReadContext &c, const QSqlDatabase &scratch)
{
    const QString table = QStringLiteral("Irrigation");
    forEachRead(c, scratch, "Irrigation", [&](const ScratchRow &from) {
        auto &r = c.row(table);
        r.set(QStringLiteral("LNIR"), from.value(QStringLiteral("LNIR")));
        r.set(QStringLiteral("EFFIRX"), numberOf(c, "EFFIRX", given(from, "EFFIRX"), 0.0, 1.0));
        for (const char *column : {"DSOILX", "THETCX", "IEPTX", "AIRAMX"})
            r.set(column, numberOf(c, column, given(from, column), 0.0, -99.0));
        for (const char *column : {"IOFFX", "IAMEX"}) {
            const QString name = QString::fromLatin1(column);
            r.set(name, c.fitText(table, name, givenOr(given(from, column), kMissing)));
        }
        r.set(QStringLiteral("IRNAME"), givenOr(cutText(given(from, "IRNAME"), 60), kUnknown));
        c.store(r);
    });
}

void mapIrrigationApplications(ReadContext &c, const QSqlDatabase &scratch)
{
    const QString table = QStringLiteral("IrrigApplications");
    forEachRead(c, scratch, "IrrigApplications", [&](const ScratchRow &from) {
        const QVariant level = from.value(QStringLiteral("LNIR"));
        const QString date = given(from, "IDLAPL");
        // A level without applications gets one row that names only its level.
        if (date.isEmpty()) {
            db::runKept(c.db, QStringLiteral("INSERT INTO IrrigApplications (LNIR) VALUES (?)"),
                        {level});
            return;
        }
        auto &r = c.row(table);
        r.set(QStringLiteral("LNIR"), level);
        r.set(QStringLiteral("IDLAPL"), c.fitText(table, QStringLiteral("IDLAPL"), date));
        const ReadDate d = readDate(c, "IDLAPL", date);
        if (d.isDate)
            r.set(QStringLiteral("DATE"), d.date);
        const QString code = givenOr(given(from, "IRRCOD"), kMissing);
        r.set(QStringLiteral("IRRCOD"), c.fitText(table, QStringLiteral("IRRCOD"), code));
        r.set(QStringLiteral("AMT"), numberOf(c, "AMT", given(from, "AMT"), 0.0, {}));
        r.set(QStringLiteral("IIRV"), numberOf(c, "IIRV", given(from, "IIRV"), 0.0, {}));
        r.set(QStringLiteral("TheOrder"), d.order);
        r.set(QStringLiteral("DESCRIPTION"), lookupDescription(c.db, code));
        c.store(r);
    });
}

void mapFertilizers(ReadContext &c, const QSqlDatabase &scratch)
{
    const QString table = QStringLiteral("Fertilization");
    forEachRead(c, scratch, "Fertilization", [&](const ScratchRow &from) {
        auto &r = c.row(table);
        const QVariant level = from.value(QStringLiteral("LNFER"));
        r.set(QStringLiteral("LNFERT"), level);
        const QString date = given(from, "FDAY");
        ReadDate d;
        if (date.isEmpty()) {
            r.set(QStringLiteral("FDAY"), kMissing);
        } else {
            r.set(QStringLiteral("FDAY"), c.fitText(table, QStringLiteral("FDAY"), date));
            d = readDate(c, "FDAY", date);
            if (d.isDate)
                r.set(QStringLiteral("DATE"), d.date);
        }
        const QString material = given(from, "IFTYPE");
        r.set(QStringLiteral("IFTYPE"),
              c.fitText(table, QStringLiteral("IFTYPE"), givenOr(material, kMissing)));
        r.set(QStringLiteral("DESCRIPTION"), lookupDescription(c.db, material));
        r.set(QStringLiteral("FERCOD"),
              c.fitText(table, QStringLiteral("FERCOD"), givenOr(given(from, "FERCOD"), kMissing)));
        for (const char *column : {"DFERT", "ANFER", "APFER", "AKFER", "ACFER", "AOFER"})
            r.set(column, numberOf(c, column, given(from, column), 0.0, {}));
        r.set(QStringLiteral("FOCOD"),
              c.fitText(table, QStringLiteral("FOCOD"),
                        givenOr(given(from, "FOCOD"), QStringLiteral("0"))));
        r.set(QStringLiteral("FERNAME"), givenOr(cutText(given(from, "FERNAME"), 60), kUnknown));
        r.set(QStringLiteral("TheOrder"), d.order);
        QString cause;
        if (r.store(&cause) != TableInsert::Result::Stored) {
            c.drop(cause);
            c.message(Message::Icon::None,
                      QString::fromLatin1(text::kInvalidFertilizer) + level.toString());
        }
    });
}

void mapResidues(ReadContext &c, const QSqlDatabase &scratch)
{
    const QString table = QStringLiteral("Residue");
    forEachRead(c, scratch, "Residue", [&](const ScratchRow &from) {
        auto &r = c.row(table);
        r.set(QStringLiteral("LNRES"), from.value(QStringLiteral("LNRES")));
        const QString date = given(from, "RESDAY");
        if (date.isEmpty()) {
            r.set(QStringLiteral("RESDAY"), kMissing);
        } else {
            r.set(QStringLiteral("RESDAY"), c.fitText(table, QStringLiteral("RESDAY"), date));
            r.set(QStringLiteral("DATE"), readDate(c, "RESDAY", date).shortText);
        }
        r.set(QStringLiteral("RESCOD"),
              c.fitText(table, QStringLiteral("RESCOD"), givenOr(given(from, "RESCOD"), kMissing)));
        // A value that is not wholly a number is missing: -9 for a concentration, else -99.
        for (const char *column : {"RESIDUE", "RESN", "RESP", "RESK", "RINP", "DEPRES"}) {
            const bool concentration = qstrcmp(column, "RESN") == 0 ||
                                       qstrcmp(column, "RESP") == 0 || qstrcmp(column, "RESK") == 0;
            const std::optional<double> v = wholeNumber(given(from, column));
            r.set(column, v ? *v : (concentration ? -9.0 : -99.0));
        }
        if (c.store(r))
            c.report.addContent(QStringLiteral("residues"));
    });
}

void mapEnvironment(ReadContext &c, const QSqlDatabase &scratch)
{
    const QString table = QStringLiteral("EnvironMod");
    forEachRead(c, scratch, "EnvironMod", [&](const ScratchRow &from) {
        auto &r = c.row(table);
        r.set(QStringLiteral("LNENV"), from.value(QStringLiteral("LNENV")));
        // A blank date is missing, as Save writes it: "-99", which reads back and sorts as
        // missing. Kept blank, it would sort among the dates that are texts until then.
        const QString date = givenOr(given(from, "WMDATE"), kMissing);
        const std::optional<double> dateNumber = wholeNumber(date);
        QVariant order;
        if (dateNumber && *dateNumber <= 0) {
            r.set(QStringLiteral("WMDATE"), kMissing);
            order = -99999.0;
        } else {
            r.set(QStringLiteral("WMDATE"), c.fitText(table, QStringLiteral("WMDATE"), date));
            const ReadDate d = readDate(c, "WMDATE", date);
            r.set(QStringLiteral("DATE"), d.shortText);
            if (d.isDate)
                order = d.order;
        }
        // Each weather variable: a code the program knows ("A", "S", "M", "R") with its value;
        // a value that is no number makes the change "A", an unknown code makes it "A" 0.
        static const struct {
            const char *code, *value;
        } variables[] = {{"DAYFAC", "DAYADJ"}, {"RADFAC", "RADADJ"}, {"TXFAC", "TXADJ"},
                         {"TMFAC", "TMADJ"},   {"PRCFAC", "PRCADJ"}, {"CO2FAC", "CO2ADJ"},
                         {"DPTFAC", "DPTADJ"}, {"WNDFAC", "WNDADJ"}};
        for (const auto &v : variables) {
            const QString text = given(from, v.value);
            Number n = leadingSingleNumber(text);
            if (!n.blank && n.value && !wholeNumber(text)) {
                // Not its leading digits: a value that is no number, named.
                c.drop(QStringLiteral("%1: \"%2\" is not a number; the change is left "
                                      "as none (A)")
                           .arg(QLatin1String(v.value), text.trimmed()));
                n.value.reset();
            }
            QString code = given(from, v.code);
            QVariant value = n.value ? QVariant(*n.value) : QVariant();
            if (!n.value)
                code = QStringLiteral("A");
            if (code != QLatin1String("A") && code != QLatin1String("S") &&
                code != QLatin1String("M") && code != QLatin1String("R")) {
                code = QStringLiteral("A");
                value = 0.0;
            }
            r.set(v.code, code);
            r.set(v.value, value);
        }
        r.set(QStringLiteral("ENVNAME"), givenOr(cutText(given(from, "ENVNAME"), 60), kUnknown));
        r.set(QStringLiteral("TheOrder"), order);
        c.store(r);
    });
}

void mapHarvest(ReadContext &c, const QSqlDatabase &scratch)
{
    const QString table = QStringLiteral("Harvest");
    forEachRead(c, scratch, "Harvest", [&](const ScratchRow &from) {
        auto &r = c.row(table);
        r.set(QStringLiteral("LNHAR"), from.value(QStringLiteral("LNHAR")));
        // A blank date is missing, as Save writes it: "-99".
        const QString date = givenOr(given(from, "HDATE"), kMissing);
        QVariant order = -99999.0;
        r.set(QStringLiteral("HDATE"), c.fitText(table, QStringLiteral("HDATE"), date));
        // "-99" is no date: the shown date is empty and the row has no order.
        const dates::FileDate converted = dates::ConvertFileXDate(date);
        if (converted.kind == dates::FileDate::Kind::NoDate) {
            r.set(QStringLiteral("DATE"), QString());
            order = QVariant();
        } else if (converted.isDate()) {
            const ReadDate d = readDate(c, "HDATE", date);
            r.set(QStringLiteral("DATE"), d.shortText);
            order = d.order;
        }
        for (const char *column : {"HSTG", "HCOM", "HSIZ"}) {
            const QString name = QString::fromLatin1(column);
            r.set(name, c.fitText(table, name, givenOr(given(from, column), kMissing)));
        }
        // A blank share of the product is missing; a blank share of the by-product is none.
        r.set(QStringLiteral("HPC"), numberOf(c, "HPC", given(from, "HPC"), -99.0, {}));
        r.set(QStringLiteral("HBPC"), numberOf(c, "HBPC", given(from, "HBPC"), 0.0, {}));
        r.set(QStringLiteral("HNAME"), givenOr(cutText(given(from, "HNAME"), 60), kUnknown));
        r.set(QStringLiteral("TheOrder"), order);
        c.store(r);
    });
}

// The simulation-control lines the builder's reader hands over, kept in file order.
class SimulationLines : public er::SimControlReaders
{
public:
    void readSimDefaults() override {}
    void expDetailsRead(const er::ExpIdentification &) override {}
    bool readBlock(exptables::SimBlock block, const std::string &line, int fileLine) override
    {
        found.push_back({block, line, fileLine});
        return true;
    }
    QVariant defaultValue(const QString &) const override { return {}; }

    std::vector<SimulationLine> found;
};

// A default record from the last line of its section that the table holds (a later line sets
// every value again): texts without their blanks (blank: empty), numbers as their number
// (blank: 0), and `asWritten` with the blanks of their columns. A number field that holds
// something other than a number is named among the lines not read and left out of the record,
// so a level made from it leaves that value missing rather than taking 0.
void templateRecord(ReadContext &c, QVariantMap &record, const QSqlDatabase &scratch,
                    const char *table, const char *condition,
                    std::initializer_list<const char *> texts,
                    std::initializer_list<const char *> numbers,
                    std::initializer_list<const char *> asWritten = {})
{
    // No row when the section is not there: the record keeps its values.
    eachRow(scratch,
            QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3 DESC LIMIT 1")
                .arg(QString::fromLatin1(table), QString::fromLatin1(condition),
                     QString::fromLatin1(er::ReadOptions::kFileLineColumn)),
            [&](const ScratchRow &from) {
                c.lineNumber = from.value(er::ReadOptions::kFileLineColumn).toInt();
                for (const char *column : texts)
                    record[QString::fromLatin1(column)] = given(from, column);
                for (const char *column : numbers) {
                    const QString name = QString::fromLatin1(column);
                    const QString value = given(from, column);
                    const Number n = leadingSingleNumber(value);
                    if (!n.blank && !wholeNumber(value)) {
                        c.drop(QStringLiteral("%1: \"%2\" is not a number; the value was left "
                                              "missing")
                                   .arg(name, value));
                        record.remove(name);
                        continue;
                    }
                    record[name] = n.value.value_or(0.0);
                }
                for (const char *column : asWritten)
                    record[QString::fromLatin1(column)] = written(from, column);
            });
}

void mapTemplateRecords(ReadContext &c, const QSqlDatabase &scratch)
{
    writer::DefaultRecords &d = c.state.defaults;
    templateRecord(c, d.irrigation, scratch, "Irrigation", "1", {"IOFFX", "IAMEX", "IRNAME"},
                   {"EFFIRX", "DSOILX", "THETCX", "IEPTX", "AIRAMX"});
    // The row of a level without applications is no application line.
    templateRecord(c, d.irrigApplication, scratch, "IrrigApplications", "IDLAPL IS NOT NULL",
                   {"IDLAPL", "IRRCOD"}, {"AMT", "IIRV"});
    templateRecord(c, d.fertilizer, scratch, "Fertilization", "1",
                   {"FDAY", "IFTYPE", "FERCOD", "FERNAME"},
                   {"DFERT", "ANFER", "APFER", "AKFER", "ACFER", "AOFER"}, {"FOCOD"});
    templateRecord(
        c, d.environMod, scratch, "EnvironMod", "1", {"ENVNAME"},
        {"DAYADJ", "RADADJ", "TXADJ", "TMADJ", "PRCADJ", "CO2ADJ", "DPTADJ", "WNDADJ"},
        {"WMDATE", "DAYFAC", "RADFAC", "TXFAC", "TMFAC", "PRCFAC", "CO2FAC", "DPTFAC", "WNDFAC"});
    templateRecord(c, d.harvest, scratch, "Harvest", "1",
                   {"HDATE", "HSTG", "HCOM", "HSIZ", "HNAME"}, {"HPC", "HBPC"});
}

} // namespace
} // namespace management

bool isManagementSection(const std::string &key)
{
    return key == "*IRRIGAT" || key == "*FERTILI" || key == "*RESIDUE" || key == "*ENVIRON" ||
           key == "*HARVEST";
}

void setManagementOptions(exptables::ReadOptions &options)
{
    options.valuesAsWritten = true;
    options.namePerLine = true;
    options.refuseCutLines = true;
    options.fileLinePerRow = true;
}

platform::db::Schema withManagementTables(platform::db::Schema schema)
{
    using platform::db::Column;
    using platform::db::ColumnType;
    static const std::map<QString, QString> names{
        {QStringLiteral("Fertilization"), QStringLiteral("FERNAME")},
        {QStringLiteral("Residue"), QStringLiteral("RENAME")},
        {QStringLiteral("EnvironMod"), QStringLiteral("ENVNAME")},
        {QStringLiteral("Harvest"), QStringLiteral("HNAME")},
    };
    QStringList tables;
    for (const char *t : management::kTables)
        tables << QString::fromLatin1(t);
    for (platform::db::Table &t : schema.tables) {
        if (!tables.contains(t.name))
            continue;
        for (Column &c : t.columns) {
            if (c.type == ColumnType::Integer)
                continue; // the level
            c.type = ColumnType::Memo;
            c.rule = {};
        }
        Column added;
        if (names.count(t.name)) {
            added.name = names.at(t.name);
            added.type = ColumnType::Memo;
            t.columns << added;
        }
        added.name = QString::fromLatin1(exptables::ReadOptions::kFileLineColumn);
        added.type = ColumnType::Long;
        t.columns << added;
        // The quick experiment keeps a level line given twice.
        t.indexes.clear();
    }
    QList<platform::db::Relation> relations;
    for (const platform::db::Relation &r : schema.relations)
        if (!tables.contains(r.primaryTable) && !tables.contains(r.foreignTable))
            relations << r;
    schema.relations = relations;
    return schema;
}

void mapManagementSections(ReadContext &c, const QSqlDatabase &scratch)
{
    management::mapIrrigation(c, scratch);
    management::mapIrrigationApplications(c, scratch);
    management::mapFertilizers(c, scratch);
    management::mapResidues(c, scratch);
    management::mapEnvironment(c, scratch);
    management::mapHarvest(c, scratch);
}

std::vector<SimulationLine> simulationLines(ReadContext &c, const std::vector<Line> &lines,
                                            int level)
{
    management::SimulationLines sim;
    readWithBuilder(
        c, lines, [](const std::string &key) { return key == "*SIMULAT"; },
        [](const BuilderRead &) {}, &sim);
    return simulationLevel(sim.found, level);
}

std::vector<SimulationLine> simulationLevel(const std::vector<SimulationLine> &all, int level)
{
    if (level <= 0)
        return all;
    // A line's level is the number in its first three columns, as the builder's reader takes it
    // (a level of three digits fills them); it becomes level 1 in the first two, the third left
    // as it was when blank.
    const auto levelOf = [](const std::string &line) -> std::optional<int> {
        const double v =
            std::nearbyint(platform::leadingNumber(platform::fixed::columns(line, 1, 3)));
        if (!std::isfinite(v) || v < -32768 || v > 32767)
            return std::nullopt;
        return static_cast<int>(v);
    };
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::vector<SimulationLine> found;
    for (const SimulationLine &f : all) {
        if (f.line.size() <= 2 || levelOf(f.line) != level)
            continue;
        found.push_back({f.block,
                         blank(f.line[2]) ? " 1" + f.line.substr(2) : " 1 " + f.line.substr(3),
                         f.fileLine});
    }
    return found;
}

void readTemplateSections(ReadContext &c, const std::vector<Line> &lines,
                          const std::function<bool(const std::string &)> &alsoWanted,
                          const std::function<void(const BuilderRead &)> &alsoMap)
{
    // The residues are no section of the default experiment the program takes.
    const auto templateSection = [&](const std::string &key) {
        return key == "*SIMULAT" || (key != "*RESIDUE" && isManagementSection(key)) ||
               alsoWanted(key);
    };
    management::SimulationLines sim;
    readWithBuilder(
        c, lines, templateSection,
        [&](const BuilderRead &read) {
            alsoMap(read);
            management::mapTemplateRecords(c, read.scratch);
        },
        &sim);
    for (const SimulationLine &f : sim.found) {
        c.lineNumber = f.fileLine;
        mapSimulationLine(c, f.line, f.block);
    }
}

namespace
{

// How a block's line becomes a row, worked out once per block: its table, and for each field of
// the layout the table keeps, its column, its name in messages and how its value is taken.
struct SimulationField {
    enum class Take {
        Field,       // the field's text
        OneIfBlank,  // the number of switches: 1 when blank
        GIfBlank,    // the soil organic matter method: G when blank
        PlantingDay, // the simulation's start: the file's planting date when it gave one
        Harvest,     // the harvest switch: M (Open and Save set it by the harvest)
    };
    QString column;
    QString name;
    const platform::db::Column *schemaColumn = nullptr;
    const ef::Field *valueField = nullptr; // the field the layout finds by the name
    Take take = Take::Field;
    bool leading = false; // its number, 0 when blank
};
struct SimulationPlan {
    QString table;
    const platform::db::Table *schemaTable = nullptr;
    std::vector<SimulationField> fields;
};

SimulationPlan simulationPlan(exptables::SimBlock block)
{
    const ef::LineLayout &l = exptables::simBlockLayout(block);
    SimulationPlan plan;
    plan.table = exptables::simBlockColumns(block).table;
    plan.schemaTable = db::schema().table(plan.table);
    for (const ef::Field &f : l.fields) {
        SimulationField field;
        field.column = QString::fromLatin1(f.column);
        // The verbose-output switch is kept in the column the program has always used.
        if (field.column == QLatin1String("VBOSE"))
            field.column = QStringLiteral("IDETL");
        field.schemaColumn = plan.schemaTable->column(field.column);
        if (!field.schemaColumn)
            continue; // a column of the full layout that the quick experiment does not keep
        field.name = QString::fromLatin1(f.name);
        field.valueField = &l.field(f.name);
        const QString &column = field.column;
        // The counts and the output interval are read whole, in the default experiment as in an
        // opened file: their last two columns alone would make 100 years 0.
        if (column == QLatin1String("NSWIT")) {
            field.take = SimulationField::Take::OneIfBlank;
        } else if (column == QLatin1String("MESOM")) {
            field.take = SimulationField::Take::GIfBlank;
        } else if (column == QLatin1String("YRSIM")) {
            field.take = SimulationField::Take::PlantingDay;
        } else if (column == QLatin1String("IHARI")) {
            field.take = SimulationField::Take::Harvest;
        }
        field.leading = column == QLatin1String("EFFIRR") || column == QLatin1String("HDLAY") ||
                        column == QLatin1String("HPP") || column == QLatin1String("HRP");
        plan.fields.push_back(std::move(field));
    }
    return plan;
}

const SimulationPlan &simulationPlanOf(exptables::SimBlock block)
{
    static const std::vector<SimulationPlan> plans = [] {
        std::vector<SimulationPlan> all;
        for (const exptables::SimBlock b : exptables::kSimBlocks) {
            const auto at = static_cast<size_t>(b);
            if (all.size() <= at)
                all.resize(at + 1);
            all[at] = simulationPlan(b);
        }
        return all;
    }();
    return plans.at(static_cast<size_t>(block));
}

} // namespace

bool mapSimulationLine(ReadContext &c, std::string_view line, exptables::SimBlock block,
                       const QString *replacing)
{
    const SimulationPlan &plan = simulationPlanOf(block);
    auto &r = c.row(plan.table);
    for (const SimulationField &f : plan.fields) {
        const platform::db::Column *sc = f.schemaColumn;
        QString value;
        switch (f.take) {
        case SimulationField::Take::OneIfBlank:
            value = fieldValue(line, *f.valueField);
            if (value.isEmpty())
                value = QStringLiteral("1");
            break;
        case SimulationField::Take::GIfBlank:
            value = fieldValue(line, *f.valueField);
            if (value.isEmpty())
                value = QStringLiteral("G");
            break;
        case SimulationField::Take::PlantingDay:
            value = c.state.filePlantingDate.isEmpty() ? fieldValue(line, *f.valueField)
                                                       : c.state.filePlantingDate;
            break;
        case SimulationField::Take::Harvest:
            value = QStringLiteral("M"); // Open and Save set it by the harvest
            break;
        case SimulationField::Take::Field:
            value = fieldValue(line, *f.valueField);
            break;
        }
        QVariant stored;
        if (f.leading) {
            // A blank field is 0; one that holds something other than a number is no 0 but a
            // value the line does not give, refused like the line's other numbers.
            const Number n = leadingSingleNumber(value);
            if (!n.blank && !wholeNumber(value)) {
                c.drop(QStringLiteral("%1 (column %2): \"%3\" is not a number")
                           .arg(f.name)
                           .arg(f.valueField ? expfile::valueColumns(*f.valueField).start : 0)
                           .arg(value));
                return false;
            }
            const double v = n.value.value_or(0.0);
            stored = sc->isText() ? QVariant(QString::number(v, 'g', 7)) : QVariant(v);
        } else if (sc->type == platform::db::ColumnType::Integer) {
            const std::optional<int> v = levelNumber(value);
            if (!v) {
                c.drop(f.name + QStringLiteral(" is not a whole number"));
                return false;
            }
            stored = *v;
        } else if (sc->isText()) {
            // A switch too narrow for the missing mark was blank, which Save writes as -99: it
            // is taken as the blank it stands for.
            stored = value == QLatin1String("-99") && sc->textWidth() < 3
                         ? QString(QLatin1StringView(""))
                         : value;
        } else {
            const std::optional<double> v = wholeNumber(value);
            if (!v) {
                c.drop(f.name + QStringLiteral(" is not a number"));
                return false;
            }
            stored = *v;
        }
        if (sc->isText() && stored.toString().size() > sc->textWidth()) {
            c.drop(f.name + QStringLiteral(" is too long"));
            return false;
        }
        r.set(f.column, stored);
    }
    if (replacing)
        if (platform::Status s = db::runKept(c.db, *replacing); !s)
            throw er::ReadFailure{s.message};
    c.store(r);
    return true;
}

} // namespace halvo::reader::detail
