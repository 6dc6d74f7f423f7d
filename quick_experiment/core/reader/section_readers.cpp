// The readers of an experiment file's sections: one line in, at most one row out. Values come
// from the file's one layout; a blank column takes the fall-back its section gives, a value that
// cannot be stored leaves its field unset or takes the section's missing value, and a line whose
// level cannot be read adds no row and is named in the read's notice.
#include "quick_experiment/core/reader/read_support.h"

#include "quick_experiment/core/dates/dates.h"

#include "experiment_builder/core/expread/layout_columns.h"
#include "platform/db/database.h"

#include <QSqlQuery>

namespace halvo::reader::detail
{

namespace er = ostrel::expread;
using ef::LineLayout;

namespace
{

const QString kUnknown = QStringLiteral("UNKNOWN");
const QString kMissing = QStringLiteral("-99");

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// A header or a second column line inside a section: no data, nothing to report.
bool isHeader(std::string_view line)
{
    return startsWith(line, "@");
}

// The level of a data line, or nothing (the line is named in the notice unless it is a header).
std::optional<int> lineLevel(ReadContext &c, std::string_view line, const LineLayout &layout,
                             const char *levelName)
{
    const std::optional<int> level = levelNumber(fieldValue(line, layout, levelName));
    if (!level && !isHeader(line))
        c.drop(QStringLiteral("the level is not a number"));
    if (!level)
        return level;
    if (const ef::Field *cut = er::fieldCutShort(line, layout)) {
        c.drop(QStringLiteral("the line ends inside its %1 field; it was cut short and is not read")
                   .arg(QString::fromLatin1(cut->name)));
        return std::nullopt;
    }
    return level;
}

QVariant codeDescription(const QSqlDatabase &db, const QString &code)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT Description FROM CodeLookup WHERE UPPER(Code) = UPPER(?) ORDER BY rowid LIMIT 1"));
    q.addBindValue(code);
    if (q.exec() && q.next() && !q.value(0).isNull())
        return q.value(0).toString().trimmed();
    return {};
}

// A single-precision value: the leading number; blank gives `blank`, a value beyond the field's
// range gives `failed` (an invalid variant leaves the field unset).
QVariant numberOr(const QString &text, const QVariant &blank, const QVariant &failed)
{
    const Number n = leadingNumber(text);
    if (n.blank)
        return blank;
    return n.value ? QVariant(*n.value) : failed;
}

} // namespace

void IrrigationRead(ReadContext &c, std::string_view line)
{
    const LineLayout &l = ef::irrigationLevelLine();
    const std::optional<int> level = lineLevel(c, line, l, "I");
    if (!level)
        return;
    const QString table = QStringLiteral("Irrigation");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNIR"), *level);
    r.set(QStringLiteral("EFFIRX"), numberOr(fieldValue(line, l, "EFIR"), 0.0, 1.0));
    for (const char *name : {"IDEP", "ITHR", "IEPT", "IAMT"})
        r.set(QString::fromLatin1(l.field(name).column),
              numberOr(fieldValue(line, l, name), 0.0, -99.0));
    for (const char *name : {"IOFF", "IAME"}) {
        const QString column = QString::fromLatin1(l.field(name).column);
        r.set(column, c.fitText(table, column, orDefault(fieldValue(line, l, name), kMissing)));
    }
    r.set(QStringLiteral("IRNAME"), orDefault(fieldValue(line, l, "IRNAME").left(60), kUnknown));
    c.store(r);
}

void IrrigDatesRead(ReadContext &c, std::string_view line)
{
    const LineLayout &l = ef::irrigationApplicationLine(true);
    const QString date = fieldValue(line, l, "IDATE");
    const Number dateNumber = leadingNumber(date);
    if (date.isEmpty() || (dateNumber.value && *dateNumber.value < 0)) {
        if (!isHeader(line))
            c.drop(QStringLiteral("an irrigation application without a date"));
        return;
    }
    const std::optional<int> level = lineLevel(c, line, l, "I");
    if (!level)
        return;
    const QString table = QStringLiteral("IrrigApplications");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNIR"), *level);
    r.set(QStringLiteral("IDLAPL"), c.fitText(table, QStringLiteral("IDLAPL"), date));
    const ReadDate d = readDate(date);
    if (d.isDate)
        r.set(QStringLiteral("DATE"), d.date);
    QString code = fieldValue(line, l, "IROP");
    if (code.isEmpty())
        code = kMissing;
    else if (code.left(2).toUpper() == QLatin1String("IB"))
        code = QStringLiteral("IR") + code.mid(2);
    r.set(QStringLiteral("IRRCOD"), c.fitText(table, QStringLiteral("IRRCOD"), code));
    r.set(QStringLiteral("AMT"), numberOr(fieldValue(line, l, "IRVAL"), 0.0, {}));
    r.set(QStringLiteral("IIRV"), numberOr(fieldValue(line, l, "IIRV"), 0.0, {}));
    r.set(QStringLiteral("TheOrder"), d.order);
    r.set(QStringLiteral("DESCRIPTION"), codeDescription(c.db, code));
    c.store(r);
}

void FertilizerRead(ReadContext &c, std::string_view line)
{
    const LineLayout &l = ef::fertilizerLine();
    const std::optional<int> level = lineLevel(c, line, l, "F");
    if (!level)
        return;
    const QString table = QStringLiteral("Fertilization");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNFERT"), *level);
    const QString date = fieldValue(line, l, "FDATE");
    ReadDate d;
    if (date.isEmpty()) {
        r.set(QStringLiteral("FDAY"), kMissing);
    } else {
        r.set(QStringLiteral("FDAY"), c.fitText(table, QStringLiteral("FDAY"), date));
        d = readDate(date);
        if (d.isDate)
            r.set(QStringLiteral("DATE"), d.date);
    }
    const QString material = fieldValue(line, l, "FMCD");
    r.set(QStringLiteral("IFTYPE"),
          c.fitText(table, QStringLiteral("IFTYPE"), orDefault(material, kMissing)));
    r.set(QStringLiteral("DESCRIPTION"), codeDescription(c.db, material));
    r.set(QStringLiteral("FERCOD"), c.fitText(table, QStringLiteral("FERCOD"),
                                              orDefault(fieldValue(line, l, "FACD"), kMissing)));
    for (const char *name : {"FDEP", "FAMN", "FAMP", "FAMK", "FAMC", "FAMO"})
        r.set(QString::fromLatin1(l.field(name).column),
              numberOr(fieldValue(line, l, name), 0.0, {}));
    r.set(QStringLiteral("FOCOD"),
          c.fitText(table, QStringLiteral("FOCOD"),
                    orDefault(fieldValue(line, l, "FOCD"), QStringLiteral("0"))));
    r.set(QStringLiteral("FERNAME"), orDefault(fieldValue(line, l, "FERNAME").left(60), kUnknown));
    r.set(QStringLiteral("TheOrder"), d.order);
    QString cause;
    if (r.store(&cause) != er::RowInsert::Result::Stored) {
        c.drop(cause);
        c.message(Message::Icon::None,
                  QString::fromLatin1(text::kInvalidFertilizer) + QString::number(*level));
    }
}

void ResidueRead(ReadContext &c, std::string_view line)
{
    if (isNoteLine(line)) {
        appendNote(c.state.notes.residues, noteText(line));
        return;
    }
    const LineLayout &l = ef::residueLine();
    const std::optional<int> level = lineLevel(c, line, l, "R");
    if (!level)
        return;
    const QString table = QStringLiteral("Residue");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNRES"), *level);
    const QString date = fieldValue(line, l, "RDATE");
    if (date.isEmpty()) {
        r.set(QStringLiteral("RESDAY"), kMissing);
    } else {
        r.set(QStringLiteral("RESDAY"), c.fitText(table, QStringLiteral("RESDAY"), date));
        r.set(QStringLiteral("DATE"), readDate(date).shortText);
    }
    r.set(QStringLiteral("RESCOD"), c.fitText(table, QStringLiteral("RESCOD"),
                                              orDefault(fieldValue(line, l, "RCOD"), kMissing)));
    for (const char *name : {"RAMT", "RESN", "RESP", "RESK", "RINP", "RDEP"}) {
        const bool concentration =
            qstrcmp(name, "RESN") == 0 || qstrcmp(name, "RESP") == 0 || qstrcmp(name, "RESK") == 0;
        const std::optional<double> v = wholeNumber(fieldValue(line, l, name));
        r.set(QString::fromLatin1(l.field(name).column), v ? *v : (concentration ? -9.0 : -99.0));
    }
    if (c.store(r))
        c.report.addContent(QStringLiteral("residues"));
}

void EvironModRead(ReadContext &c, std::string_view line)
{
    if (isNoteLine(line)) {
        appendNote(c.state.notes.environment, noteText(line));
        return;
    }
    const LineLayout &l = ef::environmentLine();
    const std::optional<int> level = lineLevel(c, line, l, "E");
    if (!level)
        return;
    const QString table = QStringLiteral("EnvironMod");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNENV"), *level);
    const QString date = fieldValue(line, l, "ODATE");
    const std::optional<double> dateNumber = wholeNumber(date);
    QVariant order;
    if (dateNumber && *dateNumber <= 0) {
        r.set(QStringLiteral("WMDATE"), kMissing);
        order = -99999.0;
    } else {
        r.set(QStringLiteral("WMDATE"), c.fitText(table, QStringLiteral("WMDATE"), date));
        const ReadDate d = readDate(date);
        r.set(QStringLiteral("DATE"), d.shortText);
        if (d.isDate)
            order = d.order;
    }
    static const struct {
        const char *code, *value;
    } variables[] = {{"DAYFAC", "EDAY"}, {"RADFAC", "ERAD"},  {"TXFAC", "EMAX"},
                     {"TMFAC", "EMIN"},  {"PRCFAC", "ERAIN"}, {"CO2FAC", "ECO2"},
                     {"DPTFAC", "EDEW"}, {"WNDFAC", "EWIND"}};
    for (const auto &v : variables) {
        const Number n = leadingNumber(fieldValue(line, l, v.value));
        QString code = fieldValue(line, l, v.code);
        QVariant value = n.value ? QVariant(*n.value) : QVariant();
        if (!n.value)
            code = QStringLiteral("A");
        if (code != QLatin1String("A") && code != QLatin1String("S") &&
            code != QLatin1String("M") && code != QLatin1String("R")) {
            code = QStringLiteral("A");
            value = 0.0;
        }
        r.set(QString::fromLatin1(v.code), code);
        r.set(QString::fromLatin1(l.field(v.value).column), value);
    }
    r.set(QStringLiteral("ENVNAME"), orDefault(fieldValue(line, l, "ENVNAME").left(60), kUnknown));
    r.set(QStringLiteral("TheOrder"), order);
    c.store(r);
}

void HarvestRead(ReadContext &c, std::string_view line)
{
    if (isNoteLine(line)) {
        appendNote(c.state.notes.harvest, noteText(line));
        return;
    }
    const LineLayout &l = ef::harvestLine();
    const std::optional<int> level = lineLevel(c, line, l, "H");
    if (!level)
        return;
    const QString table = QStringLiteral("Harvest");
    auto &r = c.row(table);
    r.set(QStringLiteral("LNHAR"), *level);
    const QString date = fieldValue(line, l, "HDATE");
    QVariant order = -99999.0;
    if (date.isEmpty()) {
        r.set(QStringLiteral("HDATE"), kMissing);
    } else {
        r.set(QStringLiteral("HDATE"), c.fitText(table, QStringLiteral("HDATE"), date));
        const dates::FileDate converted = dates::ConvertFileXDate(date);
        if (converted.kind == dates::FileDate::Kind::NoDate) {
            r.set(QStringLiteral("DATE"), QString());
            order = QVariant();
        } else if (converted.isDate()) {
            const ReadDate d = readDate(date);
            r.set(QStringLiteral("DATE"), d.shortText);
            order = d.order;
        }
    }
    for (const char *name : {"HSTG", "HCOM", "HSIZE"}) {
        const QString column = QString::fromLatin1(l.field(name).column);
        r.set(column, c.fitText(table, column, orDefault(fieldValue(line, l, name), kMissing)));
    }
    r.set(QStringLiteral("HPC"), numberOr(fieldValue(line, l, "HPC"), -99.0, {}));
    r.set(QStringLiteral("HBPC"), numberOr(fieldValue(line, l, "HBPC"), 0.0, {}));
    r.set(QStringLiteral("HNAME"), orDefault(fieldValue(line, l, "HNAME").left(60), kUnknown));
    r.set(QStringLiteral("TheOrder"), order);
    c.store(r);
}

} // namespace halvo::reader::detail
