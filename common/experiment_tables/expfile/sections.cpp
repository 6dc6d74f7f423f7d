#include "common/experiment_tables/expfile/sections.h"

#include "common/experiment_tables/expfile/writer.h"
#include "formats/experiment/notes.h"
#include "formats/experiment/numbers.h"
#include "platform/db/database.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QSqlError>
#include <QSqlRecord>
#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <set>
#include <string_view>

namespace exptables
{

namespace
{

bool blank(const QVariant &v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString: {
        // As toString().trimmed().isEmpty(), without the copy.
        const QString &text = *static_cast<const QString *>(v.constData());
        return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    }
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return false; // a number's text is never blank
    default:
        return v.toString().trimmed().isEmpty();
    }
}

const QString minus99 = QStringLiteral("-99");

// A number to round: a stored number as it is, a text when it reads as one; nullopt otherwise.
std::optional<double> numberOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return expfile::parseNumber(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QString levelText(const QVariant &v, const char *title)
{
    if (blank(v))
        throw SectionStop{
            true,
            QStringLiteral("%1: a row without level number").arg(expfile::sectionName(title))};
    return expfile::numberText(v.toDouble());
}

// The level of a cultivar or field row, with the section's own message when it has none.
QString rowLevel(const QVariant &v, const char *title, const SectionOptions &options)
{
    if (blank(v) && !options.noLevelMessage.isEmpty())
        throw SectionStop{true, options.noLevelMessage};
    return levelText(v, title);
}

const char *titleOf(expfile::CommentSection s)
{
    switch (s) {
    case expfile::CommentSection::SoilAnalysis:
        return expfile::title::SoilAnalysis;
    case expfile::CommentSection::InitialConditions:
        return expfile::title::InitialConditions;
    case expfile::CommentSection::Planting:
        return expfile::title::Planting;
    case expfile::CommentSection::Irrigation:
        return expfile::title::Irrigation;
    case expfile::CommentSection::Fertilizers:
        return expfile::title::Fertilizers;
    case expfile::CommentSection::Residues:
        return expfile::title::Residues;
    case expfile::CommentSection::Chemicals:
        return expfile::title::Chemicals;
    case expfile::CommentSection::Tillage:
        return expfile::title::Tillage;
    case expfile::CommentSection::Environment:
        return expfile::title::Environment;
    case expfile::CommentSection::Harvest:
        return expfile::title::Harvest;
    default:
        break;
    }
    return "";
}

// The line of a single-line section.
const expfile::LineLayout &singleLine(expfile::CommentSection s)
{
    switch (s) {
    case expfile::CommentSection::Planting:
        return expfile::plantingLine();
    case expfile::CommentSection::Fertilizers:
        return expfile::fertilizerLine();
    case expfile::CommentSection::Residues:
        return expfile::residueLine();
    case expfile::CommentSection::Chemicals:
        return expfile::chemicalLine();
    case expfile::CommentSection::Tillage:
        return expfile::tillageLine();
    case expfile::CommentSection::Environment:
        return expfile::environmentLine();
    case expfile::CommentSection::Harvest:
        return expfile::harvestLine();
    default:
        return expfile::harvestLine();
    }
}

const expfile::Field &nameFieldOf(const expfile::LineLayout &line)
{
    return line.fields.back();
}

// The level's name: from the names table, or the row's own column. The look-up in the names
// table is prepared once per section and bound again for every level.
class LevelNameLookup
{
public:
    LevelNameLookup(const QSqlDatabase &db, const expfile::LineLayout &line,
                    const LevelNames &names, StatementCache *statements)
        : m_db(db), m_field(nameFieldOf(line)), m_names(names), m_statements(statements)
    {
    }

    QString name(const LineRows &rows, const QVariant &level)
    {
        if (m_names.table.isEmpty()) {
            const QVariant v = rows.value(m_field.column);
            if (m_names.ownMissingAsEmpty && v.isNull())
                return {};
            if (m_names.blankIsMissing && blank(v))
                return minus99;
            return v.isNull() ? minus99 : v.toString().left(60);
        }
        if (!m_lease)
            m_lease.emplace(StatementCache::prepare(
                m_statements, m_db,
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                    .arg(platform::db::quoteIdentifier(QString::fromLatin1(m_field.column)),
                         platform::db::quoteIdentifier(m_names.table),
                         platform::db::quoteIdentifier(m_names.key))));
        auto &q = *m_lease;
        q.bindValue(0, level.toInt());
        if (!q.exec())
            throw SectionStop{false, q.lastError().text()};
        QString found = !q.next()             ? m_names.noRow
                        : q.value(0).isNull() ? m_names.noName
                                              : q.value(0).toString();
        q.finish();
        return found;
    }

private:
    QSqlDatabase m_db;
    const expfile::Field &m_field;
    const LevelNames &m_names;
    StatementCache *m_statements;
    std::optional<StatementCache::Lease> m_lease;
};

// The header lines of the quick experiment's file where they differ from the full layout's; the
// values stand in the same columns.
constexpr const char *kQuickFieldHeader = "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  "
                                          "FLST  SLTX  SLDP ID_SOIL    FLNAME";
constexpr const char *kQuickEnvironmentHeader =
    "@E ODATE EDAY  ERAD  EMAX  EMIN  ERAIN ECO2  EDEW  EWIND ENWNAME  ";
constexpr const char *kQuickOutputsHeader = "@N OUTPUTS     FNAME OVVEW SUMRY FROPT GROUT CAOUT "
                                            "WAOUT NIOUT MIOUT DIOUT  LONG CHOUT OPOUT";

// Opens a section before its first row: an empty line, the title and the line's header.
void openOnce(expfile::LineCollector &out, bool &open, const char *title, const char *header)
{
    if (open)
        return;
    out.empty();
    out.line(title);
    out.line(header);
    open = true;
}

// A date of blanks or -99 is none; other white space (a no-break space) is a date as read, as
// the reader stores it.
bool dated(const QVariant &date)
{
    const QString t = platform::fixed::trimmed(date.toString(), platform::fixed::Spaces);
    return !date.isNull() && !t.isEmpty() && t != minus99;
}

void writeSingleLine(expfile::LineCollector &out, const QSqlDatabase &db,
                     expfile::CommentSection section, const SectionOptions &options)
{
    const char *title = titleOf(section);
    const expfile::LineLayout &line = singleLine(section);
    LineRows rows(db, line, options.rows, nullptr, {}, options.statements);
    LevelNameLookup names(db, line, options.names, options.statements);
    bool any = false;
    QHash<QString, int> datedLines; // environment: lines of each level and date so far
    const bool quickEnvironment =
        options.shortLines && section == expfile::CommentSection::Environment;
    while (rows.next()) {
        openOnce(out, any, title, quickEnvironment ? kQuickEnvironmentHeader : line.header);
        const QVariant level = rows.value(line.fields.front().column);
        std::vector<QString> v = rows.texts(options.rules);
        v.front() = rowLevel(level, title, options);
        if (section == expfile::CommentSection::Environment) {
            // The weather variables go in pairs: factor code, then its value.
            static constexpr std::array<EnvKind, 8> kinds{
                EnvKind::Day,  EnvKind::Day, EnvKind::Temperature, EnvKind::Temperature,
                EnvKind::Rain, EnvKind::Co2, EnvKind::Temperature, EnvKind::Temperature};
            std::vector<QString> pairs{v[0], v[1]};
            const QString date = platform::fixed::trimmed(
                rows.value(line.fields[1].column).toString(), platform::fixed::Spaces);
            const int occurrence = datedLines[environmentLineKey(level.toInt(), date)]++;
            for (size_t i = 0; i < kinds.size(); ++i) {
                const expfile::Field &factor = line.fields[2 + 2 * i];
                const expfile::Field &value = line.fields[3 + 2 * i];
                // Most files keep no zero as read: their lines ask for none.
                envPair(
                    pairs, rows.value(factor.column), rows.value(value.column), kinds[i],
                    options.environmentZeros.isEmpty()
                        ? QString()
                        : options.environmentZeros.value(environmentZeroKey(
                              level.toInt(), date, occurrence, QString::fromLatin1(value.column))),
                    options.shortLines);
            }
            pairs.push_back({});
            v = std::move(pairs);
        }
        v.back() = names.name(rows, level);
        out.data(title, line, v);
    }
    if (any)
        out.comments(options.comments);
}

// A section of levels, each with its lines of layers below it (soil analysis, initial
// conditions).
struct LayeredSection {
    const char *title;
    const expfile::LineLayout &level;
    const expfile::LineLayout &layer;
    const char *levelColumn;
};

void writeLayered(expfile::LineCollector &out, const QSqlDatabase &db,
                  const LayeredSection &section, const SectionOptions &options)
{
    LineRows levels(db, section.level, options.rows, nullptr, {}, options.statements);
    bool any = false;
    while (levels.next()) {
        if (!any) {
            out.empty();
            out.line(section.title);
            if (!options.lineAfterTitle.empty())
                out.line(options.lineAfterTitle);
            any = true;
        }
        const QVariant level = levels.value(section.levelColumn);
        std::vector<QString> v = levels.texts(options.rules);
        v.front() = levelText(level, section.title);
        out.line(section.level.header);
        out.data(section.title, section.level, v);
        LineRows layers(db, section.layer, options.childRows, section.levelColumn, level,
                        options.statements);
        bool header = false;
        while (layers.next()) {
            if (!header) {
                out.line(section.layer.header);
                header = true;
            }
            std::vector<QString> l = layers.texts(options.rules);
            l.front() = v.front();
            out.data(section.title, section.layer, l);
        }
    }
    if (any)
        out.comments(options.comments);
}

bool anyIirv(const QSqlDatabase &db, const RowSource &source, StatementCache *statements)
{
    const QString column = source.renamed.value(QStringLiteral("IIRV"), QStringLiteral("IIRV"));
    const QString c = platform::db::quoteIdentifier(column);
    auto q = StatementCache::prepare(
        statements, db,
        QStringLiteral("SELECT %2 FROM %1 WHERE %2 IS NOT NULL AND %2 <> 0 AND %2 <> -99")
            .arg(platform::db::quoteIdentifier(source.table), c));
    if (!q.exec())
        throw SectionStop{false, q.lastError().text()};
    // Decided by the values as the whole-number column writes them: a fraction written as 0 (or
    // a -99.2 as -99) is no value, or the file read again lost the column.
    while (q.next()) {
        const QVariant value = q.value(0);
        const auto n = numberOf(value);
        if (!n)
            return true;
        const auto written =
            expfile::parseNumber(expfile::roundedText(*n, 0, expfile::Rounding::HalfToEven));
        if (!written || (*written != 0 && *written != -99))
            return true;
    }
    return false;
}

void writeIrrigation(expfile::LineCollector &out, const QSqlDatabase &db,
                     const SectionOptions &options)
{
    LineRows levels(db, expfile::irrigationLevelLine(), options.rows, nullptr, {},
                    options.statements);
    if (!levels.next())
        return;
    const bool withIirv =
        options.withIirv ? *options.withIirv : anyIirv(db, options.childRows, options.statements);
    const expfile::LineLayout &apps = expfile::irrigationApplicationLine(withIirv);
    out.empty();
    out.line(expfile::title::Irrigation);
    // A level's applications go under its first line: a level given twice (the quick experiment
    // keeps both lines) would have them written, and read back, once per line.
    std::set<QString> levelsWithApplications;
    do {
        // A level without number is refused as in every other section: leaving it out would lose it
        // for good.
        const QVariant level = levels.value("LNIR");
        std::vector<QString> v = levels.texts(options.rules);
        v.front() = levelText(level, expfile::title::Irrigation);
        const QVariant efficiency = levels.value("EFFIRX");
        if (v[1].isEmpty() || (!blank(efficiency) && efficiency.toDouble() == -99))
            v[1] = minus99;
        out.line(expfile::irrigationLevelLine().header);
        out.data(expfile::title::Irrigation, expfile::irrigationLevelLine(), v);
        if (!levelsWithApplications.insert(v.front()).second)
            continue;
        LineRows a(db, apps, options.childRows, "LNIR", level, options.statements);
        bool header = false;
        while (a.next()) {
            // An application without a date cannot be placed in time; it is left out alone.
            if (!dated(a.value("IDLAPL")))
                continue;
            if (!header) {
                out.line(apps.header);
                header = true;
            }
            std::vector<QString> l = a.texts(options.rules);
            l.front() = v.front();
            out.data(expfile::title::Irrigation, apps, l);
        }
    } while (levels.next());
    out.comments(options.comments);
}

RowSource source(const char *table, const char *orderBy)
{
    return {QString::fromLatin1(table), QString::fromLatin1(orderBy), {}};
}

LevelNames namesIn(const char *table, const char *key, const QString &noRow, const QString &noName)
{
    LevelNames n;
    n.table = QString::fromLatin1(table);
    n.key = QString::fromLatin1(key);
    n.noRow = noRow;
    n.noName = noName;
    return n;
}

// A short line of the quick experiment's file: the first `count` fields of a full line and the
// header up to the last of them, so both stay in the full line's columns.
struct ShortLine {
    std::string header;
    expfile::LineLayout layout;
    ShortLine(const char *id, const expfile::LineLayout &full, size_t count)
        : layout{id, nullptr, full.fields.first(count)}
    {
        const expfile::Field &last = full.fields[count - 1];
        header = std::string(full.header).substr(0, size_t(last.start - 1 + last.width));
        header = platform::rightTrimmed(header);
        layout.header = header.c_str();
    }
};

const expfile::LineLayout &fieldSecondLine(bool shortLine)
{
    static const ShortLine quick("field2quick", expfile::fieldLine2(), 8);
    return shortLine ? quick.layout : expfile::fieldLine2();
}

// The ten blocks of a simulation-control level, full or short.
const std::array<const expfile::LineLayout *, 10> &simulationLines(bool shortLines)
{
    static const ShortLine general("simGeneralQuick", expfile::simGeneralLine(), 8);
    static const ShortLine options("simOptionsQuick", expfile::simOptionsLine(), 10);
    static const ShortLine methods("simMethodsQuick", expfile::simMethodsLine(), 11);
    static const std::array<const expfile::LineLayout *, 10> full{
        &expfile::simGeneralLine(),     &expfile::simOptionsLine(),   &expfile::simMethodsLine(),
        &expfile::simManagementLine(),  &expfile::simOutputsLine(),   &expfile::autoPlantingLine(),
        &expfile::autoIrrigationLine(), &expfile::autoNitrogenLine(), &expfile::autoResiduesLine(),
        &expfile::autoHarvestLine()};
    static const std::array<const expfile::LineLayout *, 10> quick{&general.layout,
                                                                   &options.layout,
                                                                   &methods.layout,
                                                                   &expfile::simManagementLine(),
                                                                   &expfile::simOutputsLine(),
                                                                   &expfile::autoPlantingLine(),
                                                                   &expfile::autoIrrigationLine(),
                                                                   &expfile::autoNitrogenLine(),
                                                                   &expfile::autoResiduesLine(),
                                                                   &expfile::autoHarvestLine()};
    return shortLines ? quick : full;
}

void writeCultivars(expfile::LineCollector &out, const QSqlDatabase &db,
                    const SectionOptions &options)
{
    const expfile::LineLayout &line = expfile::cultivarLine();
    LineRows rows(db, line, options.rows, nullptr, {}, options.statements);
    bool any = false;
    while (rows.next()) {
        openOnce(out, any, expfile::title::Cultivars, line.header);
        // Codes and name trimmed; a blank one is "-99" when the rules say so, else nothing.
        const auto text = [&](const char *column) {
            const QVariant v = rows.value(column);
            return options.rules.blankCodeIsMissing && blank(v) ? minus99 : v.toString().trimmed();
        };
        out.data(expfile::title::Cultivars, line,
                 {rowLevel(rows.value("LNCU"), expfile::title::Cultivars, options), text("CODE"),
                  text("VARNO"), text("CNAME").left(options.rules.nameMost)});
    }
    if (any)
        out.comments(options.comments);
}

// The first field line's texts beyond what the fields' forms give.
void fieldFirstLineTexts(std::vector<QString> &v, const LineRows &rows, const ValueRules &rules)
{
    const expfile::LineLayout &line = expfile::fieldLine1();
    const QVariant name = rows.value("FLDNAM");
    v[size_t(line.indexOf("FLDNAM"))] =
        name.isNull() ? minus99
                      : platform::fixed::trimmed(name.toString().left(25), platform::fixed::Spaces);
    // The drain spacing keeps the zero before its point ("0.5").
    const QVariant spacing = rows.value("SFDRN");
    QString &sfdrn = v[size_t(line.indexOf("SFDRN"))];
    if (spacing.isNull() || (rules.blankNumberIsMissing && blank(spacing)))
        sfdrn = minus99;
    else if (const auto n = numberOf(spacing))
        sfdrn = plainNumberText(*n);
    else
        sfdrn = spacing.toString().trimmed();
    // A texture code of up to four characters stands left in its four columns.
    const QString texture = rows.value("SLTX").toString();
    v[size_t(line.indexOf("SLTX"))] =
        texture.isEmpty() ? QStringLiteral("-99 ") : texture.leftJustified(4, QLatin1Char(' '));
    // The soil identifier is padded to ten characters so that it starts in column 70.
    QString soil = platform::fixed::trimmed(rows.value("SLNO").toString(), platform::fixed::Spaces);
    if (soil.isEmpty())
        soil = minus99;
    v[size_t(line.indexOf("SLNO"))] =
        soil == minus99 ? soil : soil.leftJustified(10, QLatin1Char(' '));
    // The field's name as stored, neither trimmed nor cut.
    const QVariant fieldName = rows.value("FLNAME");
    v.back() = fieldName.isNull() ? minus99 : fieldName.toString();
}

void writeFields(expfile::LineCollector &out, const QSqlDatabase &db, const SectionOptions &options)
{
    const expfile::LineLayout &first = expfile::fieldLine1();
    const expfile::LineLayout &second = fieldSecondLine(options.shortLines);
    // All first lines, then all second lines: the rows are read twice, in the same order.
    LineRows rows(db, first, options.rows, nullptr, {}, options.statements);
    bool any = false;
    while (rows.next()) {
        openOnce(out, any, expfile::title::Fields,
                 options.shortLines ? kQuickFieldHeader : first.header);
        std::vector<QString> v = rows.texts(options.rules);
        v.front() = rowLevel(rows.value("LNFLD"), expfile::title::Fields, options);
        fieldFirstLineTexts(v, rows, options.rules);
        out.data(expfile::title::Fields, first, v);
    }
    if (!any)
        return;
    out.line(second.header);
    LineRows again(db, second, options.rows, nullptr, {}, options.statements);
    while (again.next()) {
        std::vector<QString> v = again.texts(options.rules);
        v.front() = rowLevel(again.value("LNFLD"), expfile::title::Fields, options);
        // The field history code as stored: an empty one stays empty.
        if (const int history = second.indexOf("FLHST"); history >= 0) {
            const QVariant code = again.value("FLHST");
            v[size_t(history)] =
                code.isNull() ? minus99
                              : platform::fixed::trimmed(code.toString(), platform::fixed::Spaces);
        }
        if (options.fieldMasks) {
            struct Mask {
                const char *column;
                const char *missing;
            };
            static constexpr Mask masks[] = {
                {"XCRD", "-99.00000"}, {"YCRD", "-99.00000"}, {"ELEV", "-99.00"}, {"AREA", "-99.0"},
                {"SLEN", "-99.0"},     {"FLWR", "-99.0"},     {"SLAS", "-99.0"},  {"FHDUR", "-99"}};
            const int level = again.value("LNFLD").toInt();
            for (const Mask &m : masks) {
                const int at = second.indexOf(m.column);
                if (at < 0 || v[size_t(at)] != minus99)
                    continue;
                const QString read = options.valuesAsRead
                                         ? options.valuesAsRead->value(valueAsReadKey(
                                               "field2", level, QLatin1String(m.column)))
                                         : QString();
                v[size_t(at)] = read.isEmpty() ? QString::fromLatin1(m.missing) : read;
            }
        }
        out.data(expfile::title::Fields, second, v);
    }
    out.comments(options.comments);
}

} // namespace

QString fieldValueText(const expfile::Field &field, const QVariant &value, const ValueRules &rules)
{
    const bool isBlank = blank(value);
    switch (field.form) {
    case expfile::Form::Level:
        return isBlank ? QString() : expfile::numberText(value.toDouble());
    case expfile::Form::Text:
        if (field.width == 0) // a name, as stored
            return value.isNull() || (rules.blankNameIsMissing && isBlank)
                       ? minus99
                       : value.toString().left(rules.nameMost);
        // A field with a missing text of its own ("GS000") takes it for a blank too.
        if (value.isNull() ||
            (isBlank && (rules.blankCodeIsMissing || std::string_view(field.missing) != "-99")))
            return QString::fromLatin1(field.missing);
        return platform::fixed::trimmed(value.toString(), platform::fixed::Spaces);
    case expfile::Form::Number: {
        if (value.isNull() || (rules.blankNumberIsMissing && isBlank))
            return minus99;
        const QString t = expfile::FormatValue(value);
        if (value.typeId() != QMetaType::QString && !expfile::parseNumber(t))
            throw SectionStop{false, QStringLiteral("%1: unreadable value %2")
                                         .arg(QString::fromLatin1(field.name), value.toString())};
        return t;
    }
    case expfile::Form::Decimals:
    case expfile::Form::Whole:
    case expfile::Form::Fixed: {
        if (value.isNull() || (rules.blankNumberIsMissing && isBlank))
            return minus99;
        const auto n = numberOf(value);
        if (!n)
            return value.toString().trimmed();
        const int decimals = field.form == expfile::Form::Whole ? 0 : field.decimals;
        const expfile::Rounding r = field.form == expfile::Form::Whole
                                        ? expfile::Rounding::HalfToEven
                                        : expfile::Rounding::HalfAwayFromZero;
        return field.form == expfile::Form::Fixed ? expfile::fixedText(*n, decimals, r)
                                                  : expfile::roundedText(*n, decimals, r);
    }
    }
    return {};
}

// The stored columns of the line's fields that the table has (a caller fills the others). With
// a cache, the statement is worked out once per connection.
LineRows::Select LineRows::select(const QSqlDatabase &db, const expfile::LineLayout &line,
                                  const RowSource &source, const char *levelColumn,
                                  StatementCache *statements)
{
    QString key;
    if (statements) {
        // The layouts are static: the line's address names it. Built in place, as it is for
        // every section and level written.
        char address[2 * sizeof(quintptr) + 1];
        const auto written = std::to_chars(address, address + sizeof address, quintptr(&line), 16);
        key.reserve(48 + source.table.size() + source.orderBy.size());
        key += QLatin1StringView(address, written.ptr - address);
        key += QLatin1Char('|');
        key += source.table;
        key += QLatin1Char('|');
        key += source.orderBy;
        key += QLatin1Char('|');
        key += QLatin1StringView(levelColumn ? levelColumn : "");
        key += QLatin1Char('|');
        if (!source.renamed.isEmpty()) {
            QStringList renamed;
            for (auto it = source.renamed.constBegin(); it != source.renamed.constEnd(); ++it)
                renamed << it.key() + QLatin1Char('=') + it.value();
            renamed.sort();
            key += renamed.join(QLatin1Char(','));
        }
        if (const auto *known = statements->plan(db, key))
            return {known->sql, known->positions, known->fieldPositions};
    }
    Select out;
    const QSqlRecord record = StatementCache::columns(statements, db, source.table);
    QStringList selected;
    for (const expfile::Field &f : line.fields) {
        const QString column = QString::fromLatin1(f.column);
        if (column.isEmpty() || out.index.contains(column.toUpper()))
            continue;
        const QString stored = source.renamed.value(column, column);
        if (record.indexOf(stored) < 0)
            continue;
        out.index.insert(column.toUpper(), int(selected.size()));
        selected << platform::db::quoteIdentifier(stored);
    }
    out.sql =
        QStringLiteral("SELECT %1 FROM %2")
            .arg(selected.join(QStringLiteral(", ")), platform::db::quoteIdentifier(source.table));
    if (levelColumn) {
        const QString levelKey = QString::fromLatin1(levelColumn);
        out.sql +=
            QStringLiteral(" WHERE %1 = ?")
                .arg(platform::db::quoteIdentifier(source.renamed.value(levelKey, levelKey)));
    }
    if (!source.orderBy.isEmpty())
        out.sql += QStringLiteral(" ORDER BY ") + source.orderBy;
    // Each field's place, so a line's texts need no look-up by name.
    out.fieldIndex.reserve(line.fields.size());
    for (const expfile::Field &f : line.fields)
        out.fieldIndex.push_back(out.index.value(QString::fromLatin1(f.column).toUpper(), -1));
    // A table that is missing is looked for again next time.
    if (statements && !record.isEmpty()) {
        StatementCache::SelectPlan plan;
        plan.sql = out.sql;
        plan.positions = out.index;
        plan.fieldPositions = out.fieldIndex;
        statements->keepPlan(key, std::move(plan));
    }
    return out;
}

LineRows::LineRows(const QSqlDatabase &db, const expfile::LineLayout &line, const RowSource &source,
                   const char *levelColumn, const QVariant &level, StatementCache *statements)
    : LineRows(db, line, source, levelColumn, level, statements,
               select(db, line, source, levelColumn, statements))
{
}

LineRows::LineRows(const QSqlDatabase &db, const expfile::LineLayout &line, const RowSource &source,
                   const char *levelColumn, const QVariant &level, StatementCache *statements,
                   Select select)
    : m_line(line), m_source(source), m_query(StatementCache::prepare(statements, db, select.sql)),
      m_fieldIndex(std::move(select.fieldIndex))
{
    if (!m_query.prepared())
        throw SectionStop{false, m_query.lastError().text()};
    if (levelColumn)
        m_query.bindValue(0, level);
    if (!m_query.exec())
        throw SectionStop{false, m_query.lastError().text()};
}

int LineRows::position(const char *column) const
{
    // The first field of the column, as the statement selects a column once; names are ASCII
    // and compare ignoring case.
    for (size_t i = 0; i < m_line.fields.size(); ++i)
        if (*m_line.fields[i].column && qstricmp(m_line.fields[i].column, column) == 0)
            return m_fieldIndex[i];
    return -1;
}

bool LineRows::has(const char *column) const
{
    return position(column) >= 0;
}

QVariant LineRows::value(const char *column) const
{
    const int at = position(column);
    return at < 0 ? QVariant() : m_query.value(at);
}

std::vector<QString> LineRows::texts(const ValueRules &rules) const
{
    std::vector<QString> v;
    v.reserve(m_line.fields.size());
    for (size_t i = 0; i < m_line.fields.size(); ++i) {
        const int at = m_fieldIndex[i];
        v.push_back(at >= 0 ? fieldValueText(m_line.fields[i], m_query.value(at), rules)
                            : QString());
    }
    return v;
}

namespace
{

SectionOptions makeBuilderOptions(expfile::CommentSection section)
{
    SectionOptions o;
    const QString none;
    switch (section) {
    case expfile::CommentSection::Cultivars:
        o.rows = source("Cultivars", "LNCU, rowid");
        o.rules.blankCodeIsMissing = true;
        o.rules.nameMost = 25; // what the reader keeps of a cultivar's name
        o.noLevelMessage = QStringLiteral("No cultivar available.");
        break;
    case expfile::CommentSection::Fields:
        o.rows = source("Fields", "LNFLD, rowid");
        o.rules.blankCodeIsMissing = true;
        o.noLevelMessage = QStringLiteral("No Field data available.");
        break;
    case expfile::CommentSection::SoilAnalysis:
        o.rows = source("SoilAnalysis", "LNSA, rowid");
        o.childRows = source("SoilLayers", "SABL, rowid");
        break;
    case expfile::CommentSection::InitialConditions:
        o.rows = source("InitialConditions", "LNIC, rowid");
        o.childRows = source("ICLayers", "DLAYRI, rowid");
        break;
    case expfile::CommentSection::Planting:
        o.rows = source("Planting", "LNPLT, rowid");
        o.rules.blankCodeIsMissing = true;
        o.names.blankIsMissing = false;
        o.noLevelMessage = QStringLiteral("Planting data is not available.");
        break;
    case expfile::CommentSection::Irrigation:
        o.rows = source("Irrigation", "LNIR, rowid");
        o.childRows = source("IrrigApplications", "rowid");
        break;
    case expfile::CommentSection::Fertilizers:
        o.rows = source("Fertilization", "rowid");
        o.names = namesIn("FerLevelNames", "LNFER", minus99, minus99);
        break;
    case expfile::CommentSection::Residues:
        o.rows = source("Residue", "LNRES, rowid");
        o.names = namesIn("ResLevelNames", "LNRES", minus99, minus99);
        break;
    case expfile::CommentSection::Chemicals:
        o.rows = source("Chemicals", "LNCHE, rowid");
        o.names = namesIn("ChemLevelNames", "LNCHE", none, minus99);
        break;
    case expfile::CommentSection::Tillage:
        o.rows = source("Tillage", "LNTIL, rowid");
        o.names = namesIn("TillLevelNames", "LNTIL", none, minus99);
        break;
    case expfile::CommentSection::Environment:
        o.rows = source("EnvironMod", "LNENV, rowid");
        o.names = namesIn("EnvLevelNames", "LNENV", none, none);
        break;
    case expfile::CommentSection::Harvest:
        o.rows = source("Harvest", "LNHAR, rowid");
        o.names = namesIn("HarLevelNames", "LNHAR", none, none);
        break;
    default:
        break;
    }
    return o;
}

} // namespace

SectionOptions builderOptions(expfile::CommentSection section)
{
    // Made once: every rendering asks for every section's.
    static const auto all = [] {
        std::array<SectionOptions, size_t(expfile::CommentSection::Count)> out;
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = makeBuilderOptions(static_cast<expfile::CommentSection>(i));
        return out;
    }();
    return all[static_cast<size_t>(section)];
}

void writeSection(expfile::LineCollector &out, const QSqlDatabase &db,
                  expfile::CommentSection section, const SectionOptions &options)
{
    switch (section) {
    case expfile::CommentSection::Cultivars:
        writeCultivars(out, db, options);
        return;
    case expfile::CommentSection::Fields:
        writeFields(out, db, options);
        return;
    case expfile::CommentSection::SoilAnalysis:
        writeLayered(out, db,
                     {expfile::title::SoilAnalysis, expfile::soilAnalysisLine(),
                      expfile::soilLayerLine(), "LNSA"},
                     options);
        return;
    case expfile::CommentSection::InitialConditions:
        writeLayered(out, db,
                     {expfile::title::InitialConditions, expfile::initialConditionsLine(),
                      expfile::initialLayerLine(), "LNIC"},
                     options);
        return;
    case expfile::CommentSection::Irrigation:
        writeIrrigation(out, db, options);
        return;
    default:
        writeSingleLine(out, db, section, options);
    }
}

QString environmentLineKey(int level, const QString &date)
{
    return QString::number(level) + QLatin1Char('|') + date;
}

QString environmentZeroKey(int level, const QString &date, int occurrence, const QString &column)
{
    return environmentLineKey(level, date) + QLatin1Char('|') + QString::number(occurrence) +
           QLatin1Char('|') + column.toUpper();
}

void envPair(std::vector<QString> &v, const QVariant &factor, const QVariant &value, EnvKind kind,
             const QString &zeroAsRead, bool shortestForm)
{
    // A missing half takes its default (factor "A", value 0); the half present is kept, so a
    // value without factor is never written away. In the shortest form a factor without value
    // is "A" too: it changes nothing, as a multiplier or replacement by nothing would.
    const bool missing = value.isNull();
    const QString code = factor.isNull() || (shortestForm && missing)
                             ? QStringLiteral("A")
                             : platform::fixed::trimmed(factor.toString(), platform::fixed::Spaces);
    v.push_back(code);
    if (shortestForm && !missing && (kind == EnvKind::Day || kind == EnvKind::Rain)) {
        // Rounded to the mask's decimals (two for a multiplier below 10), then the shortest form.
        const double x = value.toDouble();
        const int decimals = code == QLatin1String("M") && x < 10 ? 2 : 1;
        const QString text = expfile::roundedText(x, decimals, expfile::Rounding::HalfAwayFromZero);
        // A value that rounds to zero takes the missing value's "0.0": written "0", it would read
        // back as a zero and the next save would write it otherwise again.
        const std::optional<double> written = expfile::parseNumber(text);
        v.push_back(written && *written == 0 ? QStringLiteral("0.0") : text);
        return;
    }
    // An unchanged zero goes back in the form it was read ("0" or "0.0"), so open then save changes
    // no byte of the line.
    if (!missing && !zeroAsRead.isEmpty() && value.toDouble() == 0) {
        v.push_back(zeroAsRead);
        return;
    }
    switch (kind) {
    case EnvKind::Day:
    case EnvKind::Rain: {
        if (value.isNull()) {
            v.push_back(QStringLiteral("0.0"));
            break;
        }
        const double x = value.toDouble();
        // A zero the file did not hold (typed, or made by the editor) is written "0.0", the form a
        // missing value has.
        if (x == 0) {
            v.push_back(QStringLiteral("0.0"));
            break;
        }
        // A multiplier below 10 needs its second decimal.
        const int decimals = code == QLatin1String("M") && x < 10 ? 2 : 1;
        v.push_back(kind == EnvKind::Day
                        ? expfile::roundedText(x, decimals, expfile::Rounding::HalfAwayFromZero)
                        : expfile::fixedText(x, decimals, expfile::Rounding::HalfAwayFromZero));
        break;
    }
    case EnvKind::Temperature:
        v.push_back(missing
                        ? QStringLiteral("0")
                        : expfile::roundedText(value.toDouble(), 1, expfile::Rounding::HalfToEven));
        break;
    case EnvKind::Co2:
        v.push_back(missing
                        ? QStringLiteral("0")
                        : expfile::roundedText(value.toDouble(), 0, expfile::Rounding::HalfToEven));
        break;
    }
}

void writeDetailsLine(expfile::LineCollector &out, const QString &path,
                      const ExpDetailsValues &details, bool dotAsBlank)
{
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    const QString fileName = path.mid(slash + 1);
    QString code;
    if (fileName.compare(QLatin1String("TEMP.TXT"), Qt::CaseInsensitive) == 0) {
        code = details.INSTE + details.SITEE + details.EXPTNO + details.CODE;
    } else {
        if (fileName.isEmpty())
            throw SectionStop{false, QStringLiteral("no file name given")};
        if (dotAsBlank) {
            code = fileName;
            code.replace(QLatin1Char('.'), QLatin1Char(' '));
            code.chop(1);
        } else {
            code = experimentCodeFromPath(fileName);
        }
    }
    out.text(QLatin1String(expfile::title::ExpDetails) + QLatin1Char(' ') + code +
             QLatin1Char(' ') + details.ENAME);
}

void writeGeneral(expfile::LineCollector &out, const IdentificationValues &id,
                  const GeneralOptions &options)
{
    bool headed = false;
    const auto head = [&] {
        if (!headed) {
            out.empty();
            out.line(expfile::title::General);
            headed = true;
        }
    };
    if (options.title)
        head();
    // A box of several lines gives several lines, each with the file's own line end (the boxes
    // hand over bare line feeds).
    const GeneralInfoValues general = PrintGeneralInfo(id);
    const auto block = [&](const char *header, const QString &box, const QString &text) {
        if (!options.blankBoxes && box.trimmed().isEmpty())
            return;
        head();
        out.line(header);
        for (const QString &l : expfile::textLines(text))
            out.text(l);
    };
    block(expfile::header::People, id.people, general.PEOPLE);
    block(expfile::header::Address, id.address, general.ADDRESS);
    block(expfile::header::Site, id.site, general.SITE);
    const PlotInfoValues plot = PrintPlotData(id, options.plotMasks, options.valuesAsRead);
    if (options.plot.value_or(plot.present)) {
        head();
        out.line(expfile::plotLine().header);
        out.data(expfile::title::General, expfile::plotLine(),
                 {plot.values.begin(), plot.values.end()});
    }
    if (!options.notes.isEmpty()) {
        out.line(expfile::header::Notes);
        for (const std::string &l : expfile::notesFileLines(options.notes))
            out.line(l);
    }
    out.comments(options.comments);
}

void writeTreatments(expfile::LineCollector &out, const std::vector<TreatmentRow> &rows,
                     const QString &comments)
{
    if (rows.empty())
        return;
    out.empty();
    out.line(expfile::title::Treatments);
    out.line(expfile::treatmentLine().header);
    for (const TreatmentRow &r : rows) {
        std::vector<QString> v{r.TRTNO, r.ROTNO, r.ROTOPT, r.CRPNO, r.TITLET};
        for (const int l : r.levels)
            v.push_back(QString::number(l));
        out.data(expfile::title::Treatments, expfile::treatmentLine(), v);
    }
    out.comments(comments);
}

void writeSimulationControls(expfile::LineCollector &out, const SimulationControlValues &controls,
                             bool shortLines, const QString &comments)
{
    const std::array<const expfile::LineLayout *, 10> &blocks = simulationLines(shortLines);
    if (controls.present) {
        out.empty();
        out.line(expfile::title::SimulationControls);
        for (const SimLevel &l : controls.levels) {
            for (size_t b = 0; b < blocks.size(); ++b) {
                if (b == 5) {
                    out.empty();
                    out.line(expfile::header::AutomaticManagement);
                }
                std::vector<QString> v{l.LNSIM};
                for (const QString &t : l.blocks[b])
                    if (v.size() < blocks[b]->fields.size())
                        v.push_back(t.trimmed());
                out.line(shortLines && blocks[b] == &expfile::simOutputsLine() ? kQuickOutputsHeader
                                                                               : blocks[b]->header);
                out.data(expfile::title::SimulationControls, *blocks[b], v);
            }
            out.empty();
        }
        out.empty();
        out.comments(comments);
    } else {
        // Without the section its comments (those of no section) end the last section written,
        // before the blank line that closes it: after that line a read gives them to that
        // section, and its save would move them up.
        out.comments(comments);
        out.empty();
    }
    out.line(std::string(1, expfile::EndOfFileMark));
}

} // namespace exptables
