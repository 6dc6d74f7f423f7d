// The experiment-details row, the general information, the fields, the initial conditions with
// their layers and the planting, taken through the experiment builder's reader with every value as
// the line gives it (ReadOptions::generalLinesAsTyped, givenValuesKept), and mapped here into the
// quick experiment's tables and state with the fall-backs the quick experiment gives a blank
// column: 0 for a number (a planting number or a layer value stays missing, said by the reader),
// "-99" for a date or code, "UNKNOWN" for a name. Dates also get the shown
// date the editors list.
#include "quick_experiment/core/reader/read_support.h"

#include "platform/db/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace halvo::reader::detail
{
namespace
{

const QString kBlankCode = QStringLiteral("-99");
const QString kBlankName = QStringLiteral("UNKNOWN");

QVariant blankAsZero(const QVariant &value)
{
    return value.isNull() ? QVariant(0.0) : value;
}

// A blank column's value takes `blank`; empty text marks a value too long for its field, which
// stays without a value.
QVariant givenOrBlank(const QVariant &value, const QVariant &blank)
{
    if (value.isNull())
        return blank;
    return value.toString().isEmpty() ? QVariant() : value;
}

// A name as the reader gave it, cut to its sixty characters (blank and empty ones as they are).
QVariant cutName(const QVariant &value)
{
    return value.toString().isEmpty() ? value : QVariant(cutText(value.toString(), 60));
}

// The row's numbers, a blank one as 0.
void copyNumbers(TableInsert &to, const ScratchRow &from,
                 std::initializer_list<const char *> columns)
{
    for (const char *n : columns)
        to.set(n, blankAsZero(from.value(n)));
}

// The people, address and site lines, the plot lines and the notes. The one general-information
// row is there once the file has a general section: Save writes the section's title for it, which
// reads back as that row even with no line below it.
void mapGeneral(ReadContext &c, const QSqlDatabase &scratch, const exptables::ReadState &read,
                bool generalSection)
{
    writer::QuickState &s = c.state;
    s.generalPeople = read.general.People;
    s.generalAddress = read.general.Address;
    s.generalSite = read.general.Site;
    // Asked and stored at every read: the statements are kept for the connection.
    const auto holdsGeneral = [](const QSqlDatabase &db) {
        return db::firstKeptValue(db, QStringLiteral("SELECT count(*) FROM \"GeneralInfo\""))
                   .toLongLong() > 0;
    };
    if (generalSection || holdsGeneral(scratch)) {
        const QVariantList texts{s.generalPeople, s.generalAddress, s.generalSite};
        const platform::Status stored =
            holdsGeneral(c.db)
                ? db::runKept(
                      c.db,
                      QStringLiteral("UPDATE GeneralInfo SET PEOPLE = ?, ADDRESS = ?, SITE = ? "
                                     "WHERE rowid = (SELECT MIN(rowid) FROM GeneralInfo)"),
                      texts)
                : db::runKept(c.db,
                              QStringLiteral("INSERT INTO GeneralInfo (PEOPLE, ADDRESS, "
                                             "SITE) VALUES (?, ?, ?)"),
                              texts);
        if (!stored)
            throw exptables::ReadFailure{stored.message};
    }
    eachRow(scratch, QStringLiteral("SELECT * FROM PlotInfo ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(QStringLiteral("PLOTINFO"));
                for (const char *n : {"PAREA", "PRNO", "PLEN", "PLDR", "PLSP", "PLAY", "HAREA",
                                      "HRNO", "HLEN", "HARM"})
                    r.set(n, from.value(n));
                c.store(r);
            });
    if (!read.ExperimentNotes.isEmpty())
        appendNote(s.notesText, read.ExperimentNotes);
}

bool listed(const QSqlDatabase &db, const char *sql, const QString &value)
{
    // Asked for every field row: kept for the connection.
    QString error;
    db::KeptStatement *kept = db::keptStatement(db, QString::fromLatin1(sql), error);
    if (!kept)
        return false;
    const bool found = kept->statement.exec({value}) && kept->statement.next();
    kept->statement.finish();
    return found;
}

// The default experiment's field value, nothing when it gave none.
QVariant fieldTemplate(const QVariantMap &record, const char *name)
{
    const QVariant v = record.value(QString::fromLatin1(name));
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return {};
    return v;
}

QString slopeText(double slope)
{
    return QString::number(slope, 'g', 7);
}

// Told for each field line of the file that names the soil, at Open and when a saved file is
// read back.
void tellUnknownSoil(ReadContext &c, const QString &soil)
{
    const QString id = soil.trimmed().toUpper();
    if (!c.state.toldUnknownSoils.contains(id))
        c.message(Message::Icon::Warning, QString::fromLatin1(text::kSoilNotIncluded));
    if (!c.report.unknownSoils.contains(id))
        c.report.unknownSoils << id;
}

// A field's blank text column takes the default experiment's value; a station the weather list
// lacks does too, while a soil the soil list lacks stays the file's (another soil would contradict
// its soil analysis and measured layers) and is told. Blank numbers are 0, blank coordinates stay
// empty for the completion. The field flag is set once a second line of the section was read.
void mapFields(ReadContext &c, const QSqlDatabase &scratch)
{
    writer::QuickState &s = c.state;
    const QVariantMap &tpl = s.defaults.field;
    const QString table = QStringLiteral("Fields");
    int rows = 0;
    bool coordinated = false;
    eachRow(scratch, QStringLiteral("SELECT * FROM Fields ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(table);
                const auto given = [&](const char *n) { return from.value(n); };
                r.set(QStringLiteral("LNFLD"), given("LNFLD"));
                for (const char *n : {"FLDNAM", "DFDRN", "FLST", "SLTX"})
                    r.set(n, givenOrBlank(given(n), fieldTemplate(tpl, n)));
                const QVariant station = given("WSTA");
                r.set(QStringLiteral("WSTA"),
                      !station.isNull() &&
                              listed(c.db,
                                     "SELECT 1 FROM WeatherLookup WHERE UPPER(Code) = UPPER(?) "
                                     "LIMIT 1",
                                     station.toString())
                          ? station
                          : fieldTemplate(tpl, "WSTA"));
                const QVariant slope =
                    given("SLOPE").isNull() ? fieldTemplate(tpl, "SLOPE") : given("SLOPE");
                r.set(QStringLiteral("SLOPE"),
                      slope.isValid()
                          ? c.fitText(table, QStringLiteral("SLOPE"), slopeText(slope.toDouble()))
                          : QVariant());
                copyNumbers(r, from, {"FLOB", "FLDD", "SFDRN", "SLDP"});
                const QVariant soil = given("SLNO");
                if (soil.isNull()) {
                    r.set(QStringLiteral("SLNO"), fieldTemplate(tpl, "SLNO"));
                } else {
                    if (!s.newFile &&
                        !listed(c.db,
                                "SELECT 1 FROM SoilLookup WHERE UPPER(SoilCode) = UPPER(?) LIMIT 1",
                                soil.toString()))
                        tellUnknownSoil(c, soil.toString());
                    r.set(QStringLiteral("SLNO"), givenOrBlank(soil, QVariant()));
                }
                const QVariant name = given("FLNAME");
                r.set(QStringLiteral("FLNAME"), name.isNull()
                                                    ? fieldTemplate(tpl, "FLNAME")
                                                    : QVariant(cutText(name.toString(), 60)));
                for (const char *n : {"XCRD", "YCRD", "ELEV", "AREA", "SLEN", "FLWR", "SLAS"}) {
                    r.set(n, given(n));
                    coordinated = coordinated || !given(n).isNull();
                }
                if (c.store(r))
                    ++rows;
            });
    if (!s.newFile && (rows > 1 || (rows == 1 && coordinated)))
        s.flags.field = true;
}

void mapInitialConditions(ReadContext &c, const QSqlDatabase &scratch)
{
    eachRow(scratch, QStringLiteral("SELECT * FROM InitialConditions ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(QStringLiteral("InitialConditions"));
                r.set(QStringLiteral("LNIC"), from.value(QStringLiteral("LNIC")));
                // The default experiment read as a new one names no previous crop.
                r.set(QStringLiteral("PRCROP"),
                      c.state.newFile
                          ? QVariant(kBlankCode)
                          : givenOrBlank(from.value(QStringLiteral("PRCROP")), QVariant()));
                const QVariant day = from.value(QStringLiteral("IDAYIC"));
                r.set(QStringLiteral("IDAYIC"), givenOrBlank(day, kBlankCode));
                if (!day.isNull())
                    r.set(QStringLiteral("DATE"), readDate(day.toString()).shortText);
                copyNumbers(r, from,
                            {"WRESR", "WRESND", "EFINOC", "EFNFIX", "ICWD", "ICRES", "ICREN",
                             "ICREP", "ICRIP", "ICRID"});
                r.set(QStringLiteral("ICNAME"),
                      givenOrBlank(cutName(from.value(QStringLiteral("ICNAME"))), kBlankName));
                c.store(r);
            });
    eachRow(scratch, QStringLiteral("SELECT * FROM ICLayers ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(QStringLiteral("ICLayers"));
                for (const char *n : {"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"})
                    r.set(n, from.value(n));
                c.store(r);
            });
}

void mapPlanting(ReadContext &c, const QSqlDatabase &scratch)
{
    eachRow(scratch, QStringLiteral("SELECT * FROM Planting ORDER BY rowid"),
            [&](const ScratchRow &from) {
                auto &r = c.row(QStringLiteral("Planting"));
                r.set(QStringLiteral("LNPLT"), from.value(QStringLiteral("LNPLT")));
                const QVariant date = from.value(QStringLiteral("YRPLT"));
                r.set(QStringLiteral("YRPLT"), givenOrBlank(date, kBlankCode));
                if (!date.isNull()) {
                    // The simulation starts on the file's last given planting date; the missing
                    // mark is none, as Save, which leaves the start as it is for it, takes it.
                    if (date.toString().trimmed() != kBlankCode)
                        c.state.filePlantingDate = date.toString();
                    r.set(QStringLiteral("DATE"), readDate(date.toString()).shortText);
                }
                r.set(QStringLiteral("IEMRG"),
                      givenOrBlank(from.value(QStringLiteral("IEMRG")), kBlankCode));
                // A number the line leaves blank stays missing (the reader has said so): a
                // population of 0 is not a population the file gave.
                for (const char *n : {"PLANTS", "PLTPOP", "ROWSPC", "AZIR", "SDEPTH", "SDWTPL",
                                      "SDAGE", "ATEMP", "PLPH", "SPRLAP"})
                    r.set(n, from.value(n));
                for (const char *n : {"PLME", "PLDS"})
                    r.set(n, givenOrBlank(from.value(n), kBlankCode));
                r.set(QStringLiteral("PLNAME"),
                      givenOrBlank(cutName(from.value(QStringLiteral("PLNAME"))), kBlankName));
                c.store(r);
            });
}

// The last row of a section of the default experiment (of those `where` picks) as the record the
// editors copy into a level they create: a blank text is empty text, a blank number 0 (or,
// with blankNumbersMissing, missing: a level made from it must not plant 0 plants).
void templateOfLastRow(const QSqlDatabase &scratch, const QString &table, const QString &where,
                       QVariantMap &record, std::initializer_list<const char *> texts,
                       std::initializer_list<const char *> numbers,
                       bool blankNumbersMissing = false)
{
    eachRow(scratch,
            QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid DESC LIMIT 1")
                .arg(platform::db::quoteIdentifier(table), where),
            [&](const ScratchRow &from) {
                for (const char *n : texts)
                    record[QString::fromLatin1(n)] = from.value(n).toString();
                for (const char *n : numbers) {
                    const QVariant v = from.value(n);
                    record[QString::fromLatin1(n)] =
                        blankNumbersMissing && v.isNull() ? QVariant() : QVariant(v.toDouble());
                }
            });
}

} // namespace

bool isFieldTemplateSection(const std::string &key)
{
    return key == "*FIELDS" || key == "*PLANTIN";
}

void mapFieldTemplates(ReadContext &c, const BuilderRead &read,
                       const std::function<bool(int)> &inFieldTemplates)
{
    for (const platform::Notice &n : read.notices)
        if (inFieldTemplates(n.where.line))
            dropNotice(c, n);
    const QString any = QStringLiteral("1");
    templateOfLastRow(read.scratch, QStringLiteral("Fields"), any, c.state.defaults.field,
                      {"FLDNAM", "WSTA", "DFDRN", "FLST", "SLTX", "SLNO", "FLNAME"},
                      {"SLOPE", "FLOB", "FLDD", "SFDRN", "SLDP"});
    // The last coordinate line; none when the default experiment gives none, so a file
    // without its own then takes none rather than zeros.
    templateOfLastRow(read.scratch, QStringLiteral("Fields"),
                      QStringLiteral("COALESCE(XCRD, YCRD, ELEV, AREA, SLEN, FLWR, SLAS) IS "
                                     "NOT NULL"),
                      c.state.defaults.field, {},
                      {"XCRD", "YCRD", "ELEV", "AREA", "SLEN", "FLWR", "SLAS"});
    templateOfLastRow(read.scratch, QStringLiteral("Planting"), any, c.state.defaults.planting,
                      {"YRPLT", "IEMRG", "PLME", "PLDS", "PLNAME"},
                      {"PLANTS", "PLTPOP", "ROWSPC", "AZIR", "SDEPTH", "SDWTPL", "SDAGE", "ATEMP",
                       "PLPH", "SPRLAP"},
                      true);
}

void storeExpDetails(ReadContext &c)
{
    const writer::ReadIdentification &id = c.state.identification;
    auto &r = c.row(QStringLiteral("ExpDetails"));
    const QString t = QStringLiteral("ExpDetails");
    r.set(QStringLiteral("INSTE"), c.fitText(t, QStringLiteral("INSTE"), id.institute));
    r.set(QStringLiteral("SITEE"), c.fitText(t, QStringLiteral("SITEE"), id.site));
    r.set(QStringLiteral("EXPTNO"), c.fitText(t, QStringLiteral("EXPTNO"), id.number));
    r.set(QStringLiteral("CODE"), c.fitText(t, QStringLiteral("CODE"), id.cropCode));
    // The name line may give up to 70 characters; the box shows 60.
    r.set(QStringLiteral("ENAME"), cutText(id.name, 60));
    c.store(r);
}

bool isFieldSection(const std::string &key)
{
    return key == "*GENERAL" || key == "*FIELDS" || key == "*INITIAL" || key == "*PLANTIN";
}

void prepareFieldScratch(const QSqlDatabase &scratch)
{
    // Several field levels may share one identifier (one field, several soils): the quick
    // experiment keeps each under its own level, so the scratch tables do not refuse them.
    if (platform::Status s = platform::db::exec(
            scratch, QStringLiteral("DROP INDEX IF EXISTS ") +
                         platform::db::quoteIdentifier(QStringLiteral("Fields.FLDNAMIndex")));
        !s)
        throw exptables::ReadFailure{s.message};
}

void mapFieldSections(ReadContext &c, const QSqlDatabase &scratch, const exptables::ReadState &read,
                      bool generalSection)
{
    mapGeneral(c, scratch, read, generalSection);
    mapFields(c, scratch);
    mapInitialConditions(c, scratch);
    mapPlanting(c, scratch);
}

} // namespace halvo::reader::detail
