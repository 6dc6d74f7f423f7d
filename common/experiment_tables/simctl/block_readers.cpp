#include "common/experiment_tables/simctl/block_readers.h"
#include "common/experiment_tables/db/temp_database.h"
#include "platform/row_rule.h"

#include "formats/experiment/dates.h"
#include "formats/experiment/layout.h"
#include "formats/experiment/numbers.h"
#include "platform/cp1252.h"
#include "platform/fixed_format.h"
#include "platform/numbers.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

namespace exptables
{

using namespace expfile;
namespace
{

// How a field's value is taken from its columns.
enum class Kind {
    Text,            // the text of the span (trimmed)
    RawInt,          // the span as it stands, converted by the 16-bit integer field
    RawSingle,       // the span as it stands, converted by the single-precision field
    LeadInt,         // the number the span begins with, as a 16-bit integer
    LeadSingle,      // the number the span begins with
    StartDate,       // the simulation start date (YRSIM)
    CropModel,       // a crop-model code, checked against the known models
    FirstWindowDate, // earliest planting date, completed against the simulation start
    LastWindowDate,  // latest planting date, completed with the year of the first
    LastHarvestDate, // latest harvest date, completed against the simulation start
};

struct Span {
    int start; // 1-based
    int width;
    int last() const { return start + width - 1; }
};

// A field read from the columns the file's layout gives it: a right-aligned field's last
// `width` columns, a left-aligned field's first `width` (0: its whole window), a name field's
// `width` columns from one column before its start (so a code written flush under its header
// word is found as well as one written a column early). What stays the reader's own is how
// far a line must reach before a value counts, how it is converted and which columns are
// examined for a missing (negative) marker.
struct ReadField {
    const char *column;
    int width;
    int limit; // read only when the line is longer; -1: always read
    Kind kind;
    int missWidth = 0; // >0: the field's last missWidth columns are tested for a negative marker
    bool defaultWhenShort = false; // a line too short for the field gives the default
};

struct BlockSpec {
    const char *table;
    const char *titleColumn;
    const char *code; // title stored when the title columns are blank or negative
    int titleLimit;
    const char *message;
    const expfile::LineLayout &(*layout)();
    std::span<const ReadField> fields;
};

constexpr int None = -1;

// The run's name is read once the line reaches its first column: a name of one character
// ends the line there when it is saved.
const std::array generalFields{
    ReadField{"NYRS", 2, 19, Kind::RawInt},          ReadField{"NREPSQ", 2, 25, Kind::RawInt},
    ReadField{"ISIMI", 1, 32, Kind::Text},           ReadField{"YRSIM", 5, 34, Kind::StartDate},
    ReadField{"RSEED", 5, 40, Kind::RawSingle},      ReadField{"TITSIM", 0, 45, Kind::Text},
    ReadField{"Crop_Model", 8, 72, Kind::CropModel},
};

const std::array optionsFields{
    ReadField{"ISWWAT", 1, 20, Kind::Text}, ReadField{"ISWNIT", 1, 26, Kind::Text},
    ReadField{"ISWSYM", 1, 32, Kind::Text}, ReadField{"ISWPHO", 1, 38, Kind::Text},
    ReadField{"ISWPOT", 1, 44, Kind::Text}, ReadField{"ISWDIS", 1, 50, Kind::Text},
    ReadField{"ISCHEM", 1, 56, Kind::Text}, ReadField{"ISTILL", 1, 62, Kind::Text},
    ReadField{"ISCO2", 1, 67, Kind::Text},
};

// A method switch counts as missing when the three columns ending in it read as negative, so a
// right-aligned -99 under the header word brings in the default.
constexpr ReadField method(const char *column, int limit, bool defaultWhenShort = false)
{
    return {column, 1, limit, Kind::Text, 3, defaultWhenShort};
}
const std::array methodsFields{
    method("MEWTH", 20),       method("MESIC", 26),
    method("MELI", 32),        method("MEEVP", 38),
    method("MEINF", 45),       method("MEPHO", 45),
    method("HYDRO", 50),       ReadField{"NSWIT", 2, 57, Kind::LeadInt, 3},
    method("MESOM", 62, true), method("MESEV", 73, true),
    method("MESOL", 79, true),
};

const std::array managementFields{
    ReadField{"IPLTI", 1, 20, Kind::Text},   ReadField{"IIRRI", 1, 26, Kind::Text},
    ReadField{"IFERI", 1, 32, Kind::Text},   ReadField{"IRESI", 1, 38, Kind::Text},
    ReadField{"IHARI", 1, None, Kind::Text},
};

const std::array outputsFields{
    ReadField{"IOX", 1, 20, Kind::Text},   ReadField{"IDETO", 1, 26, Kind::Text},
    ReadField{"IDETS", 1, 32, Kind::Text}, ReadField{"FROP", 2, 37, Kind::LeadInt},
    ReadField{"IDETG", 1, 44, Kind::Text}, ReadField{"IDETC", 1, 50, Kind::Text},
    ReadField{"IDETW", 1, 56, Kind::Text}, ReadField{"IDETN", 1, 62, Kind::Text},
    ReadField{"IDETP", 1, 68, Kind::Text}, ReadField{"IDETD", 1, 74, Kind::Text},
    ReadField{"VBOSE", 1, 80, Kind::Text}, ReadField{"CHOUT", 1, 82, Kind::Text},
    ReadField{"OPOUT", 1, 87, Kind::Text},
};

const std::array plantingFields{
    ReadField{"PWDINF", 5, 16, Kind::FirstWindowDate},
    ReadField{"PWDINL", 5, 22, Kind::LastWindowDate},
    ReadField{"SWPLTL", 5, 28, Kind::RawSingle},
    ReadField{"SWPLTH", 5, 34, Kind::RawSingle},
    ReadField{"SWPLTD", 5, 40, Kind::RawSingle},
    ReadField{"PTX", 5, 46, Kind::RawSingle},
    ReadField{"PTTN", 5, 52, Kind::RawSingle},
};

const std::array irrigationFields{
    ReadField{"DSOIL", 5, 17, Kind::RawSingle},   ReadField{"THETAC", 5, 23, Kind::RawSingle},
    ReadField{"IEPT", 5, 29, Kind::RawSingle},    ReadField{"IOFF", 5, 35, Kind::Text},
    ReadField{"IAME", 5, 41, Kind::Text},         ReadField{"AIRAMT", 5, 47, Kind::RawSingle},
    ReadField{"EFFIRR", 5, 53, Kind::LeadSingle},
};

const std::array nitrogenFields{
    ReadField{"DSOILN", 5, 17, Kind::RawSingle}, ReadField{"SOILNC", 5, 23, Kind::RawSingle},
    ReadField{"SOILNX", 5, 29, Kind::RawSingle}, ReadField{"NCODE", 5, 35, Kind::Text},
    ReadField{"NEND", 5, 41, Kind::Text},
};

const std::array residuesFields{
    ReadField{"RIP", 5, 17, Kind::RawSingle},
    ReadField{"NRESDL", 5, 23, Kind::RawSingle},
    ReadField{"DRESMG", 5, 29, Kind::RawSingle},
};

const std::array harvestFields{
    ReadField{"HDLAY", 5, 17, Kind::LeadSingle},
    ReadField{"HLATE", 5, 23, Kind::LastHarvestDate},
    ReadField{"HPP", 5, 29, Kind::LeadSingle},
    ReadField{"HRP", 5, 35, Kind::LeadSingle},
};

const BlockSpec &blockSpec(SimBlock block)
{
    static const std::array<BlockSpec, 10> specs{
        BlockSpec{"SimulationControl", "TITCOM", "GE", 4,
                  "Error was found in Simulation Control/General. Default information is read for "
                  "level",
                  expfile::simGeneralLine, generalFields},
        BlockSpec{"SimulationControlOptions", "TITOPT", "OP", 4,
                  "Error was found in Simulation Control/Options. Default information is read for "
                  "level",
                  expfile::simOptionsLine, optionsFields},
        BlockSpec{"SimulationControlMethods", "TITMET", "ME", 4,
                  "Error was found in Simulation Control/Methods. Default information is read for "
                  "level",
                  expfile::simMethodsLine, methodsFields},
        BlockSpec{"SimulationControlManagement", "TITMAT", "MA", 4,
                  "Error was found in Simulation Control/Management. Default information is read "
                  "for level",
                  expfile::simManagementLine, managementFields},
        BlockSpec{"SimulationControlOutputs", "TITOUT", "OU", 4,
                  "Error was found in Simulation Control/Outputs. Default information is read for "
                  "level",
                  expfile::simOutputsLine, outputsFields},
        BlockSpec{"AutoManagementPlanting", "TITPLA", "PL", 5,
                  "Error was found in Auto Management/Planting. Default information is read for "
                  "level",
                  expfile::autoPlantingLine, plantingFields},
        BlockSpec{"AutoManagementIrrigation", "TITIRR", "IR", 5,
                  "Error was found in Auto Management/Irrigation. Default information is read for "
                  "level",
                  expfile::autoIrrigationLine, irrigationFields},
        BlockSpec{"AutoManagementNitrogen", "TITNIT", "NI", 5,
                  "Error was found in Auto Management/Nitrogen. Default information is read for "
                  "level",
                  expfile::autoNitrogenLine, nitrogenFields},
        BlockSpec{"AutoManagementResidues", "TITRES", "RE", 5,
                  "Error was found in Auto Management/Residues. Default information is read for "
                  "level",
                  expfile::autoResiduesLine, residuesFields},
        BlockSpec{"AutoManagementHarvest", "TITHAR", "HA", 5,
                  "Error was found in Auto Management/Harvest. Default information is read for "
                  "level",
                  expfile::autoHarvestLine, harvestFields},
    };
    return specs[static_cast<size_t>(block)];
}

// The fields' column names as texts, made once: every line read stores them with its values.
const std::vector<QString> &fieldNames(SimBlock block)
{
    static const std::array<std::vector<QString>, 10> names = [] {
        std::array<std::vector<QString>, 10> out;
        for (size_t b = 0; b < out.size(); ++b)
            for (const ReadField &f : blockSpec(static_cast<SimBlock>(b)).fields)
                out[b].push_back(QLatin1String(f.column));
        return out;
    }();
    return names[static_cast<size_t>(block)];
}

// The columns a field is read from (see ReadField), from the layout the writer lays it out by.
Span spanOf(const expfile::LineLayout &layout, const char *column, int width)
{
    const expfile::Field &f = layout.field(column);
    if (f.width == 0) // a name field
        return {f.start - 1, width};
    if (f.align == expfile::Align::Left)
        return {f.start, width > 0 ? width : f.window};
    const int end = f.start + f.width - 1;
    return {end - width + 1, width};
}

// Where each field of a block is read and where its missing marker is looked for, worked out
// from the layout once: every line read needs them.
struct FieldSpans {
    Span value;
    Span miss; // the value's span when the field has no marker columns of its own
};
const std::vector<FieldSpans> &fieldSpans(SimBlock block)
{
    static const std::array<std::vector<FieldSpans>, 10> spans = [] {
        std::array<std::vector<FieldSpans>, 10> out;
        for (size_t b = 0; b < out.size(); ++b) {
            const BlockSpec &s = blockSpec(static_cast<SimBlock>(b));
            for (const ReadField &f : s.fields) {
                const Span value = spanOf(s.layout(), f.column, f.width);
                out[b].push_back(
                    {value, f.missWidth ? spanOf(s.layout(), f.column, f.missWidth) : value});
            }
        }
        return out;
    }();
    return spans[static_cast<size_t>(block)];
}

// The INSERT statement's text of a row of a block with these columns: LNSIM, the title column
// when `title`, and the block's fields whose bits are set in `fields`, in this order.
QString insertSql(SimBlock block, bool title, quint64 fields)
{
    const BlockSpec &s = blockSpec(block);
    QString sql =
        QLatin1String("INSERT INTO \"") + QLatin1String(s.table) + QLatin1String("\" (\"LNSIM\"");
    int count = 1;
    if (title) {
        sql += QLatin1String(",\"") + QLatin1String(s.titleColumn) + QLatin1Char('"');
        ++count;
    }
    for (size_t i = 0; i < s.fields.size(); ++i) {
        if (!(fields & (quint64(1) << i)))
            continue;
        sql += QLatin1String(",\"") + QLatin1String(s.fields[i].column) + QLatin1Char('"');
        ++count;
    }
    sql += QLatin1String(") VALUES (?");
    for (int i = 1; i < count; ++i)
        sql += QLatin1String(",?");
    sql += QLatin1Char(')');
    return sql;
}

// The text of the statement that stores `row`, made once per block and set of columns (a line
// too short for some fields leaves them out): null when the row's columns are not LNSIM, the
// title column and the block's fields in the order a reader sets them.
const QString *knownInsertSql(SimBlock block, const SimRow &row)
{
    const BlockSpec &s = blockSpec(block);
    const std::vector<QString> &names = fieldNames(block);
    const auto &values = row.values;
    if (values.empty() || values[0].first != QLatin1String("LNSIM"))
        return nullptr;
    size_t at = 1;
    const bool title = at < values.size() && values[at].first == QLatin1String(s.titleColumn);
    if (title)
        ++at;
    quint64 fields = 0;
    for (size_t i = 0; i < names.size() && at < values.size(); ++i) {
        if (values[at].first == names[i]) {
            fields |= quint64(1) << i;
            ++at;
        }
    }
    if (at != values.size())
        return nullptr;
    // Ten blocks and at most one set of columns per length of line: a few dozen texts at most.
    static std::mutex guard;
    static std::map<std::tuple<int, bool, quint64>, QString> texts;
    const std::lock_guard<std::mutex> lock(guard);
    auto [it, added] = texts.try_emplace({int(block), title, fields});
    if (added)
        it->second = insertSql(block, title, fields);
    return &it->second;
}

struct LineFailure {
    QString why;
};

int toInt16(double v, const char *column)
{
    const double r = std::nearbyint(v); // the integer field rounds halves to the even neighbour
    if (!std::isfinite(r) || r < -32768 || r > 32767)
        throw LineFailure{
            QStringLiteral("%1: %2 is out of range").arg(QLatin1String(column)).arg(v)};
    return static_cast<int>(r);
}

// A number field given text: the text must be a number (blanks around it allowed).
double convertNumber(const QString &raw, const char *column)
{
    const auto v = parseNumber(raw);
    if (!v)
        throw LineFailure{
            QStringLiteral("%1: '%2' is not a number").arg(QLatin1String(column), raw.trimmed())};
    return *v;
}

// A day of the year written without its year gets the year prefix in front.
QString completeDay(const QString &text, const QString &prefix)
{
    switch (text.size()) {
    case 4:
        return prefix + text.right(3);
    case 3:
        return prefix + text;
    case 2:
        return prefix + QLatin1Char('0') + text;
    case 1:
        return prefix + QStringLiteral("00") + text;
    default:
        return text;
    }
}

// The start date of a text that gives one (not blank, not negative), trimmed.
QString completedStartDate(const QString &text)
{
    // A start date may be written without its leading zeros. Three characters that are no
    // day of the year stay as written: as a blank they would read back as missing.
    switch (text.size()) {
    case 4:
        return QLatin1Char('0') + text;
    case 3:
        return platform::leadingNumber(text) > 0 ? QStringLiteral("00") + text : text;
    case 2:
        return QStringLiteral("000") + text;
    case 1:
        return QStringLiteral("0000") + text;
    default:
        return text;
    }
}

QVariant defaultOf(const SimDefaults &d, const char *column)
{
    return d.value(QLatin1String(column));
}

} // namespace

QVariant SimRow::value(const QString &column) const
{
    for (const auto &[c, v] : values)
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

SimControlsReader::SimControlsReader(QSqlDatabase db, SimDefaults defaults,
                                     CropModelCheck checkModel, platform::NoticeSink *messages)
    : m_db(std::move(db)), m_defaults(std::move(defaults)), m_checkModel(std::move(checkModel)),
      m_messages(messages)
{
}

QString SimControlsReader::tableName(SimBlock block)
{
    return QLatin1String(blockSpec(block).table);
}

QVariant startDateOf(const QString &text, const QVariant &missing)
{
    const QString trimmed = text.trimmed();
    // A one-character text never reads as negative, as in a line's columns.
    if (trimmed.isEmpty() || (text.size() > 1 && platform::leadingNumber(text) < 0))
        return missing;
    return completedStartDate(trimmed);
}

SimBlockColumns simBlockColumns(SimBlock block)
{
    const BlockSpec &s = blockSpec(block);
    SimBlockColumns out{
        QLatin1String(s.table), QLatin1String(s.titleColumn), QLatin1String(s.code), {}};
    for (const ReadField &f : s.fields)
        out.fields << QLatin1String(f.column);
    return out;
}

const expfile::LineLayout &simBlockLayout(SimBlock block)
{
    return blockSpec(block).layout();
}

std::pair<int, int> simFieldColumns(SimBlock block, const char *column, int width)
{
    const BlockSpec &s = blockSpec(block);
    for (const ReadField &f : s.fields)
        if (qstrcmp(f.column, column) == 0) {
            const Span at = spanOf(s.layout(), f.column, width > 0 ? width : f.width);
            return {at.start, at.width};
        }
    qFatal("simFieldColumns: %s is not a field of its block", column);
}

SimControlsReader::Parsed SimControlsReader::parse(SimBlock block, const std::string &line) const
{
    const BlockSpec &s = blockSpec(block);
    Parsed p;
    const int length = static_cast<int>(line.size());
    p.row.values.reserve(s.fields.size() + 2);
    try {
        p.level = toInt16(
            platform::leadingNumber(platform::fromCp1252(platform::fixed::columns(line, 1, 3))),
            "LNSIM");
        p.row.values.emplace_back(QStringLiteral("LNSIM"), p.level);
        if (length > s.titleLimit) {
            // The title kept is the one tested for a missing marker: a "-9" behind a no-break
            // space is missing as it would be when read back from the saved file.
            const QString title =
                platform::fromCp1252(platform::fixed::columns(line, 4, 14)).trimmed();
            const bool missing = title.isEmpty() || platform::leadingNumber(title) < 0;
            p.row.values.emplace_back(QLatin1String(s.titleColumn),
                                      missing ? QString::fromLatin1(s.code) : title);
        }

        // The planting window and the last harvest date are completed against the level's
        // simulation start, which its GENERAL line stored before.
        QString start, prefix;
        if (block == SimBlock::AutoPlanting || block == SimBlock::AutoHarvest) {
            auto lease = StatementCache::prepare(
                m_statements, m_db,
                QStringLiteral("SELECT YRSIM FROM SimulationControl WHERE LNSIM = ?"));
            auto &q = lease;
            q.addBindValue(p.level);
            if (!q.exec())
                throw LineFailure{refusalText(q.lastError())};
            if (!q.next())
                throw LineFailure{
                    QStringLiteral("no simulation control for level %1").arg(p.level)};
            if (q.value(0).isNull())
                throw LineFailure{QStringLiteral("no simulation start for level %1").arg(p.level)};
            start = q.value(0).toString().trimmed();
            prefix = start.left(2);
        }

        const std::vector<QString> &names = fieldNames(block);
        const std::vector<FieldSpans> &spans = fieldSpans(block);
        for (size_t i = 0; i < s.fields.size(); ++i) {
            const ReadField &f = s.fields[i];
            const QString &column = names[i];
            if (f.limit != None && length <= f.limit) {
                if (f.defaultWhenShort)
                    p.row.values.emplace_back(column, defaultOf(m_defaults, f.column));
                continue;
            }
            const FieldSpans &at = spans[i];
            const QString raw = platform::fromCp1252(
                platform::fixed::columns(line, at.value.start, at.value.last()));
            const QString text = raw.trimmed();
            QString missSpan = raw;
            if (f.missWidth)
                missSpan = platform::fromCp1252(
                    platform::fixed::columns(line, at.miss.start, at.miss.last()));
            // A one-character span never reads as negative. The marker is looked for in the
            // span as the value is taken, trimmed: a -9 behind a no-break space is missing, as
            // the -9 a save writes of it reads back.
            const bool negative =
                missSpan.size() > 1 && platform::leadingNumber(missSpan.trimmed()) < 0;
            QVariant value;
            switch (f.kind) {
            case Kind::FirstWindowDate:
            case Kind::LastWindowDate:
            case Kind::LastHarvestDate: {
                const bool harvest = f.kind == Kind::LastHarvestDate;
                QString v;
                if (text.isEmpty() || text == QLatin1String("-99"))
                    v = harvest ? QStringLiteral("  -99") : QStringLiteral("-99  ");
                else if (negative)
                    v = defaultOf(m_defaults, f.column).toString();
                else
                    v = raw;
                const QString t = v.trimmed();
                // A start that does not begin with the two digits of a year (a missing "-99")
                // gives the last day none: completed with "-9" it would read back as a missing
                // date, so it stays as written.
                const bool noYear =
                    f.kind == Kind::LastWindowDate &&
                    !(prefix.size() == 2 && prefix[0].isDigit() && prefix[1].isDigit());
                if (t != QLatin1String("-99") && t.size() != 5 && !noYear) {
                    v = completeDay(t, prefix);
                    if (f.kind != Kind::LastWindowDate) {
                        const auto date = expfile::fileDateValue(v);
                        const auto startDate = expfile::fileDateValue(start);
                        if (!date || !startDate)
                            throw LineFailure{QStringLiteral("%1: '%2' cannot be compared with the "
                                                             "simulation start '%3'")
                                                  .arg(column, v, start)};
                        if (*date < *startDate) {
                            const int next = (start.left(2).toInt() + 1) % 100;
                            prefix = QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
                            v = prefix + v.mid(2);
                        }
                    }
                }
                value = v;
                break;
            }
            default:
                if (text.isEmpty()) {
                    value = defaultOf(m_defaults, f.column);
                    break;
                }
                if (negative) {
                    value = f.kind == Kind::CropModel && m_checkModel
                                ? QVariant(m_checkModel(m_defaults.Crop_Model))
                                : defaultOf(m_defaults, f.column);
                    if (f.kind == Kind::CropModel && !m_checkModel)
                        value = QString();
                    break;
                }
                switch (f.kind) {
                case Kind::Text:
                    value = text;
                    break;
                case Kind::RawInt:
                    value = toInt16(convertNumber(raw, f.column), f.column);
                    break;
                case Kind::RawSingle:
                    value = static_cast<double>(static_cast<float>(convertNumber(raw, f.column)));
                    break;
                // A text that is no number is refused as in the other number fields: read by
                // its leading digits it became 0 ("abc") or another number ("12a").
                case Kind::LeadInt:
                    value = toInt16(convertNumber(raw, f.column), f.column);
                    break;
                case Kind::LeadSingle:
                    value = static_cast<double>(static_cast<float>(convertNumber(raw, f.column)));
                    break;
                case Kind::StartDate: {
                    // The start is a day of its year: day 400 is no day of the next year.
                    const QString start = completedStartDate(text);
                    int year = 0, day = 0;
                    if (platform::rows::dayOfYear(start.toStdString(), year, day) !=
                        platform::rows::Field::Value)
                        throw LineFailure{QStringLiteral("%1: '%2' is no day of the year")
                                              .arg(QLatin1String(f.column), text)};
                    value = start;
                    break;
                }
                case Kind::CropModel:
                    // A model the look-ups do not list is still the file's: dropping it would
                    // lose it on the next save of a file nobody changed.
                    if (m_checkModel)
                        m_checkModel(text);
                    value = text;
                    break;
                default:
                    break;
                }
            }
            if (value.typeId() == QMetaType::QString && value.toString().isNull())
                value = QStringLiteral(""); // a known-empty text is stored empty, not missing
            p.row.values.emplace_back(column, value);
        }
    } catch (const LineFailure &failure) {
        p.ok = false;
        p.error = failure.why;
    }
    return p;
}

SimRow SimControlsReader::fallbackRow(SimBlock block, int level) const
{
    const BlockSpec &s = blockSpec(block);
    SimRow row;
    row.values.emplace_back(QStringLiteral("LNSIM"), level);
    row.values.emplace_back(QLatin1String(s.titleColumn), QString::fromLatin1(s.code));
    for (const ReadField &f : s.fields) {
        QVariant v = defaultOf(m_defaults, f.column);
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            v = QStringLiteral("");
        row.values.emplace_back(QLatin1String(f.column), v);
    }
    return row;
}

platform::Status SimControlsReader::store(SimBlock block, const SimRow &row, QString *error) const
{
    // The statement's text: made once for a row of the columns a reader sets, or else for this
    // row alone.
    QString own;
    const QString *sql = knownInsertSql(block, row);
    if (!sql) {
        own = QLatin1String("INSERT INTO \"") + tableName(block) + QLatin1String("\" (");
        for (size_t i = 0; i < row.values.size(); ++i) {
            if (i > 0)
                own += QLatin1Char(',');
            own += QLatin1Char('"') + row.values[i].first + QLatin1Char('"');
        }
        own += QLatin1String(") VALUES (");
        for (size_t i = 0; i < row.values.size(); ++i)
            own += i > 0 ? QLatin1String(",?") : QLatin1String("?");
        own += QLatin1Char(')');
        sql = &own;
    }
    auto lease = StatementCache::prepare(m_statements, m_db, *sql);
    auto &q = lease;
    if (!lease.prepared()) {
        *error = refusalText(q.lastError());
        return platform::Status::failure(*error);
    }
    QVariantList values;
    values.reserve(qsizetype(row.values.size()));
    for (const auto &[c, v] : row.values) {
        if (v.typeId() == QMetaType::Float)
            values.append(static_cast<double>(v.toFloat()));
        else
            values.append(v);
    }
    if (!q.exec(values)) {
        *error = refusalText(q.lastError());
        return platform::Status::failure(*error);
    }
    return platform::Status::success();
}

platform::Status SimControlsReader::read(SimBlock block, const std::string &line)
{
    const BlockSpec &s = blockSpec(block);
    Parsed p = parse(block, line);
    QString error = p.error;
    if (p.ok && block == SimBlock::General) {
        // Only SimulationControl has a key: a level read twice keeps its first row.
        auto lease = StatementCache::prepare(
            m_statements, m_db,
            QStringLiteral("SELECT COUNT(*) FROM SimulationControl WHERE LNSIM = ?"));
        auto &q = lease;
        q.addBindValue(p.level);
        if (q.exec() && q.next() && q.value(0).toInt() > 0) {
            if (m_messages)
                m_messages->notify(platform::Notice::critical(
                    QStringLiteral("duplicate levels in 'Simulation Control'. Level %1 is "
                                   "read only once.")
                        .arg(p.level),
                    QStringLiteral("Error")));
            return platform::Status::success();
        }
    }
    if (p.ok && store(block, p.row, &error))
        return platform::Status::success();

    platform::Notice m = platform::Notice::critical(QString::fromLatin1(s.message) +
                                                        QLatin1Char(' ') + QString::number(p.level),
                                                    QStringLiteral("Error"));
    if (block == SimBlock::General) {
        m.title.clear();
        m.severity = platform::Severity::Plain;
    }
    if (block == SimBlock::Methods)
        m.text += error;
    if (m_messages) {
        m_messages->notify(m);
        if (block == SimBlock::AutoHarvest)
            m_messages->notify(platform::Notice::plain(error));
    }
    QString fallbackError;
    const platform::Status stored = store(block, fallbackRow(block, p.level), &fallbackError);
    if (!stored)
        return platform::Status::failure(
            QStringLiteral("%1: the row of defaults for level %2 cannot be stored: %3")
                .arg(tableName(block))
                .arg(p.level)
                .arg(fallbackError));
    return platform::Status::success();
}

platform::Status ExpDetailsRead(QSqlDatabase db, const ParsedExpDetails &details,
                                platform::NoticeSink *messages, StatementCache *statements)
{
    auto text = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    auto q = StatementCache::prepare(
        statements, db,
        QStringLiteral(
            "INSERT INTO ExpDetails (INSTE, SITEE, EXPTNO, CODE, ENAME) VALUES (?, ?, ?, ?, ?)"));
    if (q.exec({text(details.INSTE), text(details.SITEE), text(details.EXPTNO), text(details.CODE),
                text(details.ENAME)}))
        return platform::Status::success();
    const QString message =
        refusalText(q.lastError()) + QStringLiteral(" in ExpDetailsRead/frmMain.");
    if (messages)
        messages->notify(platform::Notice::plain(message));
    return platform::Status::failure(message);
}

} // namespace exptables
