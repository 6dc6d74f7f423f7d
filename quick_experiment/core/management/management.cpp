/*
 * Edits the planting, harvest, irrigation and fertilizer data of the first treatment, and supplies
 * helpers that the environment editor shares. open() backs up six tables, adds template rows for
 * missing levels and loads the boxes; the add and delete methods change application rows directly;
 * ok() checks the boxes and lets store() write them. Undated applications serve as blank rows
 * during the edit and are deleted by store(). Flags and defaults in m_state take their new values
 * after a commit, and cancel() restores the tables, the flags and the environment defaults.
 */
#include "quick_experiment/core/management/management.h"

#include "formats/experiment/dates.h"
#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/details/details.h"
#include "quick_experiment/core/management/table_rows.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/years.h"

#include <QSet>
#include <QSqlQuery>

namespace halvo::management
{

using platform::Status;

namespace
{

// The columns a level made from the template takes (the template's records are keyed by column;
// the experiment file's header of each is beside it).
const QList<QPair<const char *, const char *>> &columnsOf(const QString &table)
{
    // The first name of a pair is both the table column and the key in the template's record. A
    // column missing from these lists is not copied by templateRow(), and its callers must set it
    // themselves, as they do for the level number and TheOrder.
    static const QList<QPair<const char *, const char *>> planting{
        {"YRPLT", "PDATE"}, {"IEMRG", "EDATE"}, {"PLANTS", "PPOP"},  {"PLTPOP", "PPOE"},
        {"PLME", "PLME"},   {"PLDS", "PLDS"},   {"ROWSPC", "PLRS"},  {"AZIR", "PLRD"},
        {"SDEPTH", "PLDP"}, {"SDWTPL", "PLWT"}, {"SDAGE", "PAGE"},   {"ATEMP", "PENV"},
        {"PLPH", "PLPH"},   {"SPRLAP", "SPRL"}, {"PLNAME", "PLNAME"}};
    static const QList<QPair<const char *, const char *>> irrigation{
        {"EFFIRX", "EFIR"}, {"DSOILX", "IDEP"}, {"THETCX", "ITHR"}, {"IEPTX", "IEPT"},
        {"IOFFX", "IOFF"},  {"IAMEX", "IAME"},  {"AIRAMX", "IAMT"}, {"IRNAME", "IRNAME"}};
    static const QList<QPair<const char *, const char *>> application{
        {"IDLAPL", "IDATE"}, {"IRRCOD", "IROP"}, {"AMT", "IRVAL"}, {"IIRV", "IIRV"}};
    static const QList<QPair<const char *, const char *>> fertilizer{
        {"FDAY", "FDATE"},  {"FERCOD", "FACD"},    {"DFERT", "FDEP"}, {"ANFER", "FAMN"},
        {"APFER", "FAMP"},  {"AKFER", "FAMK"},     {"ACFER", "FAMC"}, {"AOFER", "FAMO"},
        {"FOCOD", "FOCOD"}, {"FERNAME", "FERNAME"}};
    static const QList<QPair<const char *, const char *>> harvest{
        {"HDATE", "HDATE"}, {"HSTG", "HSTG"}, {"HCOM", "HCOM"},  {"HSIZ", "HSIZE"},
        {"HPC", "HPC"},     {"HBPC", "HBPC"}, {"HNAME", "HNAME"}};
    static const QList<QPair<const char *, const char *>> environment{
        {"WMDATE", "WMDATE"}, {"DAYFAC", "DAYFAC"},  {"RADFAC", "RADFAC"}, {"TXFAC", "TXFAC"},
        {"TMFAC", "TMFAC"},   {"PRCFAC", "PRCFAC"},  {"CO2FAC", "CO2FAC"}, {"DPTFAC", "DPTFAC"},
        {"WNDFAC", "WNDFAC"}, {"DAYADJ", "EDAY"},    {"RADADJ", "ERAD"},   {"TXADJ", "EMAX"},
        {"TMADJ", "EMIN"},    {"PRCADJ", "ERAIN"},   {"CO2ADJ", "ECO2"},   {"DPTADJ", "EDEW"},
        {"WNDADJ", "EWIND"},  {"ENVNAME", "ENVNAME"}};
    static const QList<QPair<const char *, const char *>> none;
    if (table == QLatin1String("Planting"))
        return planting;
    if (table == QLatin1String("Irrigation"))
        return irrigation;
    if (table == QLatin1String("IrrigApplications"))
        return application;
    if (table == QLatin1String("Fertilization"))
        return fertilizer;
    if (table == QLatin1String("Harvest"))
        return harvest;
    if (table == QLatin1String("EnvironMod"))
        return environment;
    // An unknown table gets an empty list, so templateRow() returns an empty row for it.
    return none;
}

const QVariantMap &recordOf(const writer::DefaultRecords &d, const QString &table)
{
    if (table == QLatin1String("Planting"))
        return d.planting;
    if (table == QLatin1String("Irrigation"))
        return d.irrigation;
    if (table == QLatin1String("IrrigApplications"))
        return d.irrigApplication;
    if (table == QLatin1String("Fertilization"))
        return d.fertilizer;
    if (table == QLatin1String("Harvest"))
        return d.harvest;
    // Any name not tested above ends at the environment record. A new table therefore needs an
    // entry both here and in columnsOf(), or its columns would be looked up in the wrong record.
    return d.environMod;
}

enum class Kind { Irrigation, Fertilizer };

// The code table is searched under a long and a short type name. The list must keep two entries,
// since the queries that use it have two placeholders for the type and bind further values after
// them.
QVariantList typesOf(Kind kind)
{
    return kind == Kind::Irrigation ? QVariantList{QString::fromLatin1(text::kIrrigationType),
                                                   QString::fromLatin1(text::kIrrigationTypeShort)}
                                    : QVariantList{QString::fromLatin1(text::kFertilizerType),
                                                   QString::fromLatin1(text::kFertilizerTypeShort)};
}

QString descriptionOf(const QSqlDatabase &db, Kind kind, const QVariant &code)
{
    // A look-up of the program's own table: a failure shows as no description.
    const auto v =
        platform::db::scalar(db,
                             QStringLiteral("SELECT Description FROM CodeLookup WHERE TRIM(Type) "
                                            "IN (?, ?) AND Code = ? ORDER BY rowid LIMIT 1"),
                             typesOf(kind) << code.toString().trimmed());
    // An unknown code gives an empty description too. When a code occurs more than once, the
    // lowest rowid decides.
    return v.value ? v.value->toString() : QString();
}

// found tells a missing description from one whose code is empty, since both return an empty
// string. A query that fails also counts as not found.
QString codeOf(const QSqlDatabase &db, Kind kind, const QVariant &description, bool *found)
{
    const auto v =
        platform::db::scalar(db,
                             QStringLiteral("SELECT Code FROM CodeLookup WHERE TRIM(Type) IN (?, "
                                            "?) AND Description = ? ORDER BY rowid LIMIT 1"),
                             typesOf(kind) << description);
    *found = v.value.has_value();
    return v.value ? v.value->toString() : QString();
}

// The list follows the row order of the code table, and a failed query gives an empty list.
QStringList descriptions(const QSqlDatabase &db, Kind kind)
{
    QStringList out;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT Description FROM CodeLookup WHERE TRIM(Type) IN (?, ?) ORDER "
                             "BY rowid"));
    for (const QVariant &t : typesOf(kind))
        q.addBindValue(t);
    if (q.exec())
        while (q.next())
            out << q.value(0).toString();
    return out;
}

// The first ten characters hold the ISO day, so a time part is cut off: "1990-05-03T00:00:00"
// reads as 3 May 1990. Null or unreadable text gives an invalid date, which the callers treat as
// undated.
QDate storedDate(const QVariant &v)
{
    return v.isNull() ? QDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The rowid a query names; nullopt when it names none. A failed query is an error: read as
// "no row", it would add a second row where one is stored.
platform::db::Fetched<std::optional<qint64>> firstRow(const QSqlDatabase &db, const QString &sql,
                                                      const QVariantList &values = {})
{
    const auto v = platform::db::scalar(db, sql, values);
    platform::db::Fetched<std::optional<qint64>> row;
    row.status = v.status;
    row.error = v.error;
    // An aggregate such as MAX(rowid) returns one row holding null when the table is empty, so
    // null has to count as "no row" as well.
    if (v.value && !v.value->isNull())
        row.value = v.value->toLongLong();
    return row;
}

Status fail(const QSqlQuery &q)
{
    return Status::failure(q.lastError().text());
}

} // namespace

// The year is taken from the fifth and sixth characters of an eight-character code: "ABCD7901"
// yields 79, which completeYear() turns into a full year. Codes of another length are passed over,
// and repeated years stay in the list.
QStringList weatherYears(const QStringList &weatherFileCodes)
{
    QStringList years;
    for (const QString &code : weatherFileCodes) {
        const QString c = code.trimmed();
        if (c.size() != 8)
            continue;
        bool ok = false;
        const int yy = c.mid(4, 2).toInt(&ok);
        // toInt() also accepts a sign, so a pair such as "-1" parses and has to be refused here.
        if (ok && yy >= 0)
            years << QString::number(platform::completeYear(yy));
    }
    return years;
}

// The zeros stand for the month and day still to be typed: the year 1990 gives "00/00/1990".
QString yearPlaceholder(const QString &year)
{
    return QStringLiteral("00/00/") + year;
}

QString amountProblem(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const auto v = details::boxNumber(text);
    // -99 is let through before the range test, which would refuse it as negative. An empty box,
    // -99, 0 and 9999 pass; -1 and 10000 do not.
    if (v && *v == -99)
        return {};
    if (!v || *v < 0 || *v > 9999)
        return QString::fromLatin1(text::kInvalidEntry);
    return {};
}

// A failed query, an empty table or a null column all leave a level at 0, the value that the
// editors read as "no level". hasRow tells an absent treatment row from one whose levels are 0.
TreatmentLevels readTreatmentLevels(const QSqlDatabase &db)
{
    TreatmentLevels t;
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT LNPLT, LNIR, LNFER, LNHAR, LNENV FROM Treatments ORDER BY "
                              "rowid LIMIT 1")) &&
        q.next()) {
        t.hasRow = true;
        t.planting = q.value(0).toInt();
        t.irrigation = q.value(1).toInt();
        t.fertilizer = q.value(2).toInt();
        t.harvest = q.value(3).toInt();
        t.environment = q.value(4).toInt();
    }
    return t;
}

QVariantMap templateRow(const writer::DefaultRecords &defaults, const QString &table)
{
    QVariantMap row;
    const QVariantMap &record = recordOf(defaults, table);
    for (const auto &[column, key] : columnsOf(table)) {
        (void)key;
        const QVariant v = record.value(QString::fromLatin1(column));
        // A key absent from the record is left out of the row altogether, so the insert does not
        // name that column. A key that is present with a null value is still copied.
        if (v.isValid())
            row.insert(QString::fromLatin1(column), v);
    }
    return row;
}

QString findIrrigationCode(const QSqlDatabase &db, const QString &description)
{
    bool found = false;
    const QString code = codeOf(db, Kind::Irrigation, description, &found);
    // An unknown description becomes the text -99, so a caller that stores the result overwrites
    // the old code.
    return found ? code : QStringLiteral("-99");
}

ManagementEditor::ManagementEditor(const QSqlDatabase &db, writer::QuickState &state)
    : m_db(db), m_state(state)
{
}

ManagementEditor::~ManagementEditor() = default;

QStringList ManagementEditor::irrigationOperations() const
{
    return descriptions(m_db, Kind::Irrigation);
}

QStringList ManagementEditor::fertilizerMaterials() const
{
    return descriptions(m_db, Kind::Fertilizer);
}

// The order matters: the levels and the backup are taken first, the missing rows are added in one
// transaction, and the boxes are read last so that they show those rows too. m_open is set at the
// very end, so cancel() does nothing after a failed open.
Status ManagementEditor::open(const QStringList &weatherFileCodes)
{
    m_atOpen = readTreatmentLevels(m_db);
    m_flagsAtOpen = m_state.flags;
    m_defaultsAtOpen = m_state.defaults.environMod;
    const bool fresh = m_state.newFile;
    // A new experiment uses level 1 for these three sections whatever the treatment says. The
    // harvest has no such member and is judged by m_atOpen.harvest alone, for new and existing
    // experiments alike.
    m_planting = fresh ? 1 : m_atOpen.planting;
    m_irrigation = fresh ? 1 : m_atOpen.irrigation;
    m_fertilizer = fresh ? 1 : m_atOpen.fertilizer;

    m_backup = std::make_unique<platform::db::SectionBackup>(
        m_db, QList<platform::db::BackupTable>{{"Planting", "BackUpManagement1"},
                                               {"Irrigation", "BackUpManagement2"},
                                               {"IrrigApplications", "BackUpManagement3"},
                                               {"Fertilization", "BackUpManagement4"},
                                               {"Harvest", "BackUpManagement5"},
                                               {"Treatments", "BackUpManagement6"}});
    if (Status s = m_backup->create(); !s)
        return s;

    platform::db::Transaction tx(m_db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    // The flags are changed in a copy and handed to m_state after the commit, so an early return
    // leaves the shared state as it was.
    writer::FactorFlags flags = m_state.flags;
    const writer::DefaultRecords &d = m_state.defaults;
    // addIrrigation() uses this description when it has no row to copy.
    m_defaultIrrigationDescription =
        descriptionOf(m_db, Kind::Irrigation, d.irrigApplication.value("IRRCOD"));

    if (m_irrigation == 0) {
        // One number for the level and its applications, free in both tables.
        const auto next = nextLevel(m_db, {{"Irrigation", "LNIR"}, {"IrrigApplications", "LNIR"}});
        if (!next)
            return next.status;
        const int level = next.value;
        QVariantMap row = templateRow(d, QStringLiteral("Irrigation"));
        row.insert(QStringLiteral("LNIR"), level);
        if (Status s = insertRow(m_db, QStringLiteral("Irrigation"), row); !s)
            return s;
        QVariantMap app = templateRow(d, QStringLiteral("IrrigApplications"));
        app.insert(QStringLiteral("LNIR"), level);
        // Undated rows carry -99999 where dated rows carry their distance from today in days. That
        // would be a day some 273 years ago, so in practice they sort before the dated ones.
        // renumber() writes the same value.
        app.insert(QStringLiteral("TheOrder"), -99999.0);
        app.insert(QStringLiteral("DESCRIPTION"), m_defaultIrrigationDescription);
        if (Status s = insertRow(m_db, QStringLiteral("IrrigApplications"), app); !s)
            return s;
        m_irrigation = level;
        // The rows just added are placeholders, so the section still counts as absent until
        // store() finds a dated application.
        flags.irrigation = false;
    } else if (fresh) {
        // In a new experiment the operation of the latest application becomes the default for the
        // next one; with equal dates, the row added last decides. Without an application, the
        // template's description stays.
        const auto last =
            platform::db::scalar(m_db,
                                 QStringLiteral("SELECT DESCRIPTION FROM IrrigApplications "
                                                "WHERE LNIR = ? ORDER BY DATE DESC, rowid "
                                                "DESC LIMIT 1"),
                                 {m_irrigation});
        if (!last)
            return last.status;
        if (last.value)
            m_defaultIrrigationDescription = last.value->toString();
    }
    if (m_fertilizer == 0) {
        const auto next = nextLevel(m_db, {{"Fertilization", "LNFERT"}});
        if (!next)
            return next.status;
        const int level = next.value;
        QVariantMap row = templateRow(d, QStringLiteral("Fertilization"));
        row.insert(QStringLiteral("LNFERT"), level);
        // IFTYPE is not in the column list of the template, so it is added by hand. The
        // description is looked up from it because it names the material, while FERCOD holds the
        // application method.
        row.insert(QStringLiteral("IFTYPE"), d.fertilizer.value("IFTYPE"));
        row.insert(QStringLiteral("TheOrder"), -99999.0);
        row.insert(QStringLiteral("FERCOD"), QStringLiteral("AP001")); // a new application's
        row.insert(QStringLiteral("DESCRIPTION"),
                   descriptionOf(m_db, Kind::Fertilizer, d.fertilizer.value("IFTYPE")));
        if (Status s = insertRow(m_db, QStringLiteral("Fertilization"), row); !s)
            return s;
        m_fertilizer = level;
        flags.fertilizer = false;
    }
    if (m_planting == 0) {
        const auto next = nextLevel(m_db, {{"Planting", "LNPLT"}});
        if (!next)
            return next.status;
        const int level = next.value;
        QVariantMap row = templateRow(d, QStringLiteral("Planting"));
        row.insert(QStringLiteral("LNPLT"), level);
        if (Status s = insertRow(m_db, QStringLiteral("Planting"), row); !s)
            return s;
        m_planting = level;
        flags.planting = false;
    }
    // m_atOpen.harvest stays 0 after this insert. The loading below and store() rely on that to
    // tell a row added here from one the treatment already had.
    if (m_atOpen.harvest == 0) {
        const auto next = nextLevel(m_db, {{"Harvest", "LNHAR"}});
        if (!next)
            return next.status;
        const int level = next.value;
        QVariantMap row = templateRow(d, QStringLiteral("Harvest"));
        row.insert(QStringLiteral("LNHAR"), level);
        row.insert(QStringLiteral("TheOrder"), -99999.0);
        if (Status s = insertRow(m_db, QStringLiteral("Harvest"), row); !s)
            return s;
        flags.harvest = false;
    }
    if (Status s = tx.commit(); !s)
        return s;
    // The shared flags change just after the commit, in step with the rows they describe.
    m_state.flags = flags;

    m_loaded = Boxes{};
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT DATE, PLANTS, ROWSPC FROM Planting WHERE LNPLT = ? ORDER BY "
                             "rowid LIMIT 1"));
    q.addBindValue(m_planting);
    if (q.exec() && q.next()) {
        m_loaded.plantingDate = q.value(0).toString();
        m_loaded.plants = boxText(q.value(1));
        m_loaded.rowSpacing = boxText(q.value(2));
    }
    // A harvest level without a date (HDATE -99) harvests at maturity: it shows as such.
    const auto storedHarvest = platform::db::scalar(
        m_db, QStringLiteral("SELECT DATE FROM Harvest ORDER BY rowid LIMIT 1"));
    if (!storedHarvest)
        return storedHarvest.status;
    // value_or covers a table without rows, which then reads as an empty date, like a row whose
    // DATE is null.
    const QString harvestDate = storedHarvest.value.value_or(QVariant()).toString().trimmed();
    // The date box is used for a dated harvest that the treatment had on opening. A row added
    // above, even with a date from the template, shows as harvest at maturity.
    m_loaded.harvestOnDate = m_atOpen.harvest != 0 && !harvestDate.isEmpty();
    m_loaded.harvestDate = m_loaded.harvestOnDate ? harvestDate : QString();
    m_years = weatherYears(weatherFileCodes);
    m_open = true;
    return Status::success();
}

// Derives the day text and TheOrder of a level's rows again from DATE. The add methods call it
// first because DATE may have changed since those columns were written, and they search for the
// row to copy by its day text.
Status ManagementEditor::renumber(const QString &table, const QString &levelColumn, int level,
                                  const QString &dayColumn)
{
    QSqlQuery rows(m_db);
    rows.prepare(QStringLiteral("SELECT rowid, DATE FROM %1 WHERE %2 = ?").arg(table, levelColumn));
    rows.addBindValue(level);
    if (!rows.exec())
        return fail(rows);
    while (rows.next()) {
        const QDate date = storedDate(rows.value(1));
        // Both lists hold the day text, the order number and the rowid, in the order of the
        // placeholders. A row without a valid date gets -99 and -99999.
        const QVariantList values =
            date.isValid() ? QVariantList{expfile::fileDateText(date),
                                          double(dates::daysFromToday(date)), rows.value(0)}
                           : QVariantList{QStringLiteral("-99"), -99999.0, rows.value(0)};
        if (Status s = platform::db::exec(
                m_db,
                QStringLiteral("UPDATE %1 SET %2 = ?, TheOrder = ? WHERE rowid = ?")
                    .arg(table, dayColumn),
                values);
            !s)
            return s;
    }
    return Status::success();
}

// Adds a copy of the current application, or a blank one from the template when current is 0 or
// its row is not found. The renumbering and the insert share a transaction, so a failed insert
// does not leave a half-done change committed.
Status ManagementEditor::addIrrigation(qint64 current)
{
    platform::db::Transaction tx(m_db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    QDate date;
    QString code;
    if (current != 0) {
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("SELECT DATE, IRRCOD FROM IrrigApplications WHERE rowid = ?"));
        q.addBindValue(current);
        if (q.exec() && q.next()) {
            date = storedDate(q.value(0));
            code = q.value(1).toString();
        }
    }
    // The key must be built exactly as renumber() builds it, including -99 for an undated row, or
    // the search below finds nothing.
    const QString key = date.isValid() ? expfile::fileDateText(date) : QStringLiteral("-99");
    if (Status s = renumber(QStringLiteral("IrrigApplications"), QStringLiteral("LNIR"),
                            m_irrigation, QStringLiteral("IDLAPL"));
        !s)
        return s;
    // The row to copy is found by level, day and operation, not by rowid, so among equal
    // applications the lowest rowid is copied. With current at 0 the code is empty and the
    // template branch normally follows.
    QSqlQuery model(m_db);
    model.prepare(QStringLiteral("SELECT AMT, TheOrder, DESCRIPTION, IDLAPL FROM IrrigApplications "
                                 "WHERE LNIR = ? AND IDLAPL = ? AND IRRCOD = ? ORDER BY rowid "
                                 "LIMIT 1"));
    model.addBindValue(m_irrigation);
    model.addBindValue(key);
    model.addBindValue(code);
    if (!model.exec())
        return fail(model);
    QVariantMap row;
    if (model.next()) {
        row = {{"AMT", model.value(0)},
               {"TheOrder", model.value(1)},
               // A row read with an unknown operation has no description: it copies as empty.
               {"DESCRIPTION", model.value(2).isNull() ? QString() : model.value(2).toString()},
               {"IDLAPL", model.value(3)},
               {"IRRCOD", code}};
        // The day is written back in ISO form, which storedDate() expects. For an undated row the
        // column is left out of the insert.
        if (date.isValid())
            row.insert(QStringLiteral("DATE"), date.toString(Qt::ISODate));
    } else {
        row = templateRow(m_state.defaults, QStringLiteral("IrrigApplications"));
        row.insert(QStringLiteral("TheOrder"), -99999.0);
        row.insert(QStringLiteral("DESCRIPTION"), m_defaultIrrigationDescription);
    }
    row.insert(QStringLiteral("LNIR"), m_irrigation);
    if (Status s = insertRow(m_db, QStringLiteral("IrrigApplications"), row); !s)
        return s;
    return tx.commit();
}

// Works like addIrrigation(), but looks for the row to copy by day alone. A copy of a dated row
// has the same day as its source, so store() stops OK until one of the two dates is changed.
Status ManagementEditor::addFertilizer(qint64 current)
{
    platform::db::Transaction tx(m_db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    QDate date;
    if (current != 0) {
        const auto v = platform::db::scalar(
            m_db, QStringLiteral("SELECT DATE FROM Fertilization WHERE rowid = ?"), {current});
        if (!v)
            return v.status;
        if (v.value)
            date = storedDate(*v.value);
    }
    const QString key = date.isValid() ? expfile::fileDateText(date) : QStringLiteral("-99");
    if (Status s = renumber(QStringLiteral("Fertilization"), QStringLiteral("LNFERT"), m_fertilizer,
                            QStringLiteral("FDAY"));
        !s)
        return s;
    QSqlQuery model(m_db);
    model.prepare(QStringLiteral("SELECT DATE, DESCRIPTION, FERCOD, DFERT, ANFER, APFER, ACFER, "
                                 "AKFER, AOFER, FOCOD, FERNAME, TheOrder FROM Fertilization "
                                 "WHERE FDAY = ? ORDER BY rowid LIMIT 1"));
    model.addBindValue(key);
    if (!model.exec())
        return fail(model);
    QVariantMap row;
    if (model.next()) {
        // The names must stay in the order of the SELECT above and match the loop's count of 12,
        // since values are assigned by position. IFTYPE is not copied; store() works it out from
        // the description.
        const char *names[] = {"DATE",  "DESCRIPTION", "FERCOD", "DFERT", "ANFER",   "APFER",
                               "ACFER", "AKFER",       "AOFER",  "FOCOD", "FERNAME", "TheOrder"};
        for (int i = 0; i < 12; ++i)
            row.insert(QString::fromLatin1(names[i]), model.value(i));
        row.insert(QStringLiteral("FDAY"), key);
    } else {
        row = templateRow(m_state.defaults, QStringLiteral("Fertilization"));
        row.insert(QStringLiteral("TheOrder"), -99999.0);
    }
    // The level and the method are set after both branches so that they replace whatever the
    // copied row or the template brought along.
    row.insert(QStringLiteral("LNFERT"), m_fertilizer);
    row.insert(QStringLiteral("FERCOD"), QStringLiteral("AP001")); // a new application's method
    if (Status s = insertRow(m_db, QStringLiteral("Fertilization"), row); !s)
        return s;
    return tx.commit();
}

// The level in the condition keeps a rowid of another level from being deleted. A rowid that
// matches nothing deletes nothing.
Status ManagementEditor::deleteIrrigation(qint64 rowid)
{
    return platform::db::exec(m_db,
                              QStringLiteral("DELETE FROM IrrigApplications WHERE rowid = ? AND "
                                             "LNIR = ?"),
                              {rowid, m_irrigation});
}

Status ManagementEditor::deleteFertilizer(qint64 rowid)
{
    return platform::db::exec(m_db,
                              QStringLiteral("DELETE FROM Fertilization WHERE rowid = ? AND "
                                             "LNFERT = ?"),
                              {rowid, m_fertilizer});
}

// An empty result means there is nothing to ask. Any table name other than IrrigApplications is
// taken as the fertilizer table.
QString ManagementEditor::deleteQuestion(const QString &table, qint64 rowid) const
{
    const bool irrigation = table == QLatin1String("IrrigApplications");
    QSqlQuery q(m_db);
    q.prepare(irrigation
                  ? QStringLiteral("SELECT DATE, IDLAPL FROM IrrigApplications WHERE rowid = ?")
                  : QStringLiteral("SELECT DATE, FDAY FROM Fertilization WHERE rowid = ?"));
    q.addBindValue(rowid);
    if (!q.exec() || !q.next())
        return {};
    // An irrigation row with an empty day text gets no question. A row set to -99 by renumber()
    // does, because that text is not empty.
    if (irrigation && q.value(1).toString().isEmpty())
        return {};
    return QString::fromLatin1(text::kDeleteApplication) + QLatin1Char(' ') +
           dates::shownDate(storedDate(q.value(0))) + QLatin1Char('?');
}

// Checks run in a fixed order and the first problem stops OK, naming the box to correct. Nothing
// is written before the last check has passed, and after a stop the editor is still open.
OkResult ManagementEditor::ok(const Boxes &boxes)
{
    OkResult result;
    // result is captured by reference, so a warning gathered before the stop is returned along
    // with the message.
    const auto stop = [&result](const char *message, OkResult::Box box) {
        result.outcome = OkResult::Outcome::Stopped;
        result.message = QString::fromLatin1(message);
        result.box = box;
        return result;
    };
    const QString planting = boxes.plantingDate.trimmed();
    // Text left in the date box is ignored when the harvest is at maturity, so it can neither stop
    // OK nor raise the warning.
    const QString harvest = boxes.harvestOnDate ? boxes.harvestDate.trimmed() : QString();
    const auto plantDay = dates::readShownDate(planting);
    const auto harvestDay = dates::readShownDate(harvest);
    // Differing years are a remark and do not stop OK: planting in November 1990 and harvesting in
    // March 1991 is stored with the warning.
    if (plantDay && harvestDay && plantDay->year() != harvestDay->year())
        result.warnings << QString::fromLatin1(text::kYearsDiffer);
    if (!planting.isEmpty() && !dates::shownDateProblem(planting).isEmpty())
        return stop(text::kCorrectDates, OkResult::Box::PlantingDate);
    if (!amountProblem(boxes.plants).isEmpty())
        return stop(text::kInvalidEntry, OkResult::Box::Plants);
    if (!amountProblem(boxes.rowSpacing).isEmpty())
        return stop(text::kInvalidEntry, OkResult::Box::RowSpacing);
    if (boxes.harvestOnDate && harvest.isEmpty())
        return stop(text::kEnterHarvestDate, OkResult::Box::HarvestDate);
    if (!harvest.isEmpty() && !dates::shownDateProblem(harvest).isEmpty())
        return stop(text::kCorrectDates, OkResult::Box::HarvestDate);

    // store() reports its flags and its new weather date through these locals, so a rollback has
    // no shared state to undo.
    writer::FactorFlags flags = m_state.flags;
    QString wmdate;
    platform::db::Transaction tx(m_db);
    Status s = tx.isActive() ? store(boxes, result, flags, wmdate) : Status::failure(tx.error());
    if (s)
        s = tx.commit();
    if (!s) {
        tx.rollback();
        result.outcome = OkResult::Outcome::Stopped;
        // store() sets its own message for two fertilizer applications on one day; other failures
        // get the general one.
        if (result.message.isEmpty())
            result.message = QString::fromLatin1(text::kCorrectDates);
        return result;
    }
    m_state.flags = flags;
    m_state.managementStored = true;
    // The new planting day becomes the date of an environment row made later from the template.
    // wmdate is empty when the planting did not move, and the default then stays.
    if (!wmdate.isEmpty())
        m_state.defaults.environMod[QStringLiteral("WMDATE")] = wmdate;
    m_backup->drop();
    m_open = false;
    return result;
}

// Writes all sections inside the transaction that ok() holds, so a failure at any step takes back
// the earlier ones as well. It expects boxes that ok() has checked, because it reads their dates
// without testing them again.
Status ManagementEditor::store(const Boxes &boxes, OkResult &result, writer::FactorFlags &flags,
                               QString &wmdate)
{
    const QString planting = boxes.plantingDate.trimmed();
    const QString harvest = boxes.harvestOnDate ? boxes.harvestDate.trimmed() : QString();

    // Planting: the boxes into the level's row (made from the template when it has none).
    const auto storedPlanting =
        firstRow(m_db, QStringLiteral("SELECT rowid FROM Planting WHERE LNPLT = ? ORDER BY rowid"),
                 {m_planting});
    if (!storedPlanting)
        return storedPlanting.status;
    std::optional<qint64> plantRow = storedPlanting.value;
    if (!planting.isEmpty()) {
        // The dereference depends on ok() having refused a planting date that cannot be read.
        const QDate day = *dates::readShownDate(planting);
        if (!plantRow) {
            QVariantMap row = templateRow(m_state.defaults, QStringLiteral("Planting"));
            row.insert(QStringLiteral("LNPLT"), m_planting);
            if (Status s = insertRow(m_db, QStringLiteral("Planting"), row); !s)
                return s;
            // The highest rowid is taken as the row just inserted, which is how SQLite normally
            // numbers new rows.
            const auto added = firstRow(m_db, QStringLiteral("SELECT MAX(rowid) FROM Planting"));
            if (!added)
                return added.status;
            plantRow = added.value;
        }
        // PLANTS and PLTPOP both take the plants box, so whatever they held separately before
        // becomes equal here.
        if (Status s = platform::db::exec(
                m_db,
                QStringLiteral("UPDATE Planting SET DATE = ?, YRPLT = ?, PLANTS = ?, PLTPOP = ?, "
                               "ROWSPC = ? WHERE rowid = ?"),
                {dates::shownDate(day), expfile::fileDateText(day), boxValue(boxes.plants),
                 boxValue(boxes.plants), boxValue(boxes.rowSpacing), *plantRow});
            !s)
            return s;
        flags.planting = true;
    }
    // The day is read back from the row, not from the box. With an empty planting box it is
    // therefore the stored day, read before the row is deleted further down.
    QVariant yrplt;
    if (plantRow) {
        const auto v = platform::db::scalar(
            m_db, QStringLiteral("SELECT YRPLT FROM Planting WHERE rowid = ?"), {*plantRow});
        if (!v)
            return v.status;
        if (v.value)
            yrplt = *v.value;
    }

    // Harvest: on a date, or at maturity: with no harvest level, or with the treatment's own
    // undated level (HDATE -99), which is kept as it was read.
    const auto storedHarvest =
        firstRow(m_db, QStringLiteral("SELECT rowid FROM Harvest ORDER BY rowid"));
    if (!storedHarvest)
        return storedHarvest.status;
    const std::optional<qint64> harvestRow = storedHarvest.value;
    bool undatedLevel = false;
    // Just a level the treatment had on opening can count as its own undated one. A row that
    // open() added fails this test and is deleted below if no harvest date was entered.
    if (m_atOpen.harvest != 0 && harvestRow) {
        const auto date = platform::db::scalar(
            m_db, QStringLiteral("SELECT DATE FROM Harvest WHERE rowid = ?"), {*harvestRow});
        if (!date)
            return date.status;
        undatedLevel = date.value.value_or(QVariant()).toString().trimmed().isEmpty();
    }
    if (harvest.isEmpty() && undatedLevel) {
        // Nothing is updated, so the row keeps its HDATE, while the flag still marks the level as
        // in use.
        flags.harvest = true;
    } else if (!harvest.isEmpty()) {
        const QDate day = *dates::readShownDate(harvest);
        // The first harvest row is reused when there is one, which includes the row open() added.
        // A new row is needed just for an empty table.
        if (harvestRow) {
            if (Status s = platform::db::exec(
                    m_db, QStringLiteral("UPDATE Harvest SET DATE = ?, HDATE = ? WHERE rowid = ?"),
                    {dates::shownDate(day), expfile::fileDateText(day), *harvestRow});
                !s)
                return s;
        } else {
            QVariantMap row = templateRow(m_state.defaults, QStringLiteral("Harvest"));
            row.insert(QStringLiteral("LNHAR"), 1);
            row.insert(QStringLiteral("DATE"), dates::shownDate(day));
            row.insert(QStringLiteral("HDATE"), expfile::fileDateText(day));
            if (Status s = insertRow(m_db, QStringLiteral("Harvest"), row); !s)
                return s;
        }
        flags.harvest = true;
    } else {
        // Harvest at maturity without an own undated level needs no row, so a former date or the
        // placeholder from open() goes.
        if (harvestRow)
            if (Status s = platform::db::exec(
                    m_db, QStringLiteral("DELETE FROM Harvest WHERE rowid = ?"), {*harvestRow});
                !s)
                return s;
        flags.harvest = false;
    }
    // The flag set by the branches above decides the level, so the treatment row and the flag
    // agree.
    if (Status s = setTreatmentLevel(m_db, QStringLiteral("LNHAR"), flags.harvest ? 1 : 0); !s)
        return s;
    // A harvest date gives R and its absence M. The treatment's own undated level also ends up
    // with M, although its row is kept.
    if (Status s =
            platform::db::exec(m_db,
                               QStringLiteral("UPDATE SimulationControlManagement SET "
                                              "IHARI = ?"),
                               {harvest.isEmpty() ? QStringLiteral("M") : QStringLiteral("R")});
        !s)
        return s;

    // Irrigation applications: undated rows go, the others get their day text, code and key.
    {
        QSqlQuery rows(m_db);
        rows.prepare(QStringLiteral("SELECT rowid, DATE, DESCRIPTION FROM IrrigApplications "
                                    "WHERE LNIR = ? ORDER BY DATE"));
        rows.addBindValue(m_irrigation);
        if (!rows.exec())
            return fail(rows);
        int kept = 0;
        while (rows.next()) {
            const QDate day = storedDate(rows.value(1));
            // This removes the blank application from open() or addIrrigation() unless it was
            // given a date.
            if (!day.isValid()) {
                if (Status s = platform::db::exec(
                        m_db, QStringLiteral("DELETE FROM IrrigApplications WHERE rowid = ?"),
                        {rows.value(0)});
                    !s)
                    return s;
                continue;
            }
            ++kept;
            const QString description = rows.value(2).toString();
            // An empty description binds null, and COALESCE then keeps the row's code. A
            // description that is not in the code table binds -99, which does replace it.
            if (Status s = platform::db::exec(
                    m_db,
                    QStringLiteral("UPDATE IrrigApplications SET IDLAPL = ?, TheOrder = ?, "
                                   "IRRCOD = COALESCE(?, IRRCOD) WHERE rowid = ?"),
                    {expfile::fileDateText(day), double(dates::daysFromToday(day)),
                     description.isEmpty() ? QVariant()
                                           : QVariant(findIrrigationCode(m_db, description)),
                     rows.value(0)});
                !s)
                return s;
        }
        // One dated application is enough to keep the level. The count is taken after the undated
        // rows have gone.
        if (kept > 0) {
            flags.irrigation = true;
            if (Status s = setTreatmentLevel(m_db, QStringLiteral("LNIR"), m_irrigation); !s)
                return s;
            const auto level =
                firstRow(m_db, QStringLiteral("SELECT rowid FROM Irrigation WHERE LNIR = ?"),
                         {m_irrigation});
            if (!level)
                return level.status;
            // Applications may exist without their level row, for instance on level 1 of a new
            // experiment; the treatment would then point to a level that Irrigation lacks.
            if (!level.value) {
                QVariantMap row = templateRow(m_state.defaults, QStringLiteral("Irrigation"));
                row.insert(QStringLiteral("LNIR"), m_irrigation);
                if (Status s = insertRow(m_db, QStringLiteral("Irrigation"), row); !s)
                    return s;
            }
        } else {
            flags.irrigation = false;
            // Without applications the level row has no use, and the treatment's level goes to 0
            // along with it.
            if (Status s = platform::db::exec(
                    m_db, QStringLiteral("DELETE FROM Irrigation WHERE LNIR = ?"), {m_irrigation});
                !s)
                return s;
            if (Status s = setTreatmentLevel(m_db, QStringLiteral("LNIR"), 0); !s)
                return s;
        }
        // This follows the loop because the CASE reads IRRCOD, which the loop may just have
        // changed. The crop name is compared in capitals, with outer blanks ignored.
        if (m_state.cropName.trimmed() == QLatin1String("RICE")) {
            // Flooding (IR009) keeps 6 mm of water on the field; other operations none.
            if (Status s = platform::db::exec(
                    m_db,
                    QStringLiteral("UPDATE IrrigApplications SET IIRV = CASE WHEN IRRCOD = ? "
                                   "THEN ? ELSE ? END WHERE LNIR = ?"),
                    {QStringLiteral("IR009"), 6.0, 0.0, m_irrigation});
                !s)
                return s;
        }
    }

    // The dates that follow the planting, when it moved: an OK that leaves the planting day
    // alone leaves the file's own initial-conditions and simulation dates too.
    const auto loadedDay = dates::readShownDate(m_loaded.plantingDate);
    const auto plantingDay = dates::readShownDate(planting);
    // A date that cannot be read on either side also counts as moved. Loaded 3 May 1990 and
    // entered 3 May 1990 leaves the other dates alone; an empty box on opening, or one day's
    // difference, updates them.
    const bool plantingMoved = !loadedDay || !plantingDay || *loadedDay != *plantingDay;
    if (plantRow && !yrplt.isNull() && plantingMoved) {
        wmdate = yrplt.toString();
        // The three statements take the same single value. The simulation start changes in all
        // rows of its table, the other two dates in the row with the lowest rowid.
        for (const char *sql :
             {"UPDATE SimulationControl SET YRSIM = ?",
              "UPDATE InitialConditions SET IDAYIC = ? WHERE rowid = (SELECT MIN(rowid) FROM "
              "InitialConditions)",
              "UPDATE EnvironMod SET WMDATE = ? WHERE rowid = (SELECT MIN(rowid) FROM "
              "EnvironMod)"})
            if (Status s = platform::db::exec(m_db, QString::fromLatin1(sql), {yrplt}); !s)
                return s;
    }
    // An empty planting box removes the level's rows, including one that open() made from the
    // template. Its day has already been passed on above.
    if (planting.isEmpty()) {
        if (Status s = platform::db::exec(
                m_db, QStringLiteral("DELETE FROM Planting WHERE LNPLT = ?"), {m_planting});
            !s)
            return s;
        flags.planting = false;
    }
    if (Status s =
            setTreatmentLevel(m_db, QStringLiteral("LNPLT"), planting.isEmpty() ? 0 : m_planting);
        !s)
        return s;

    // Fertilizer applications: undated rows go; two on one day stop OK on the second.
    QSqlQuery rows(m_db);
    // Sorting by date and then rowid makes the later-added of two applications on one day the
    // second one, and that is the row reported to the grid.
    rows.prepare(QStringLiteral("SELECT rowid, DATE, DESCRIPTION FROM Fertilization WHERE "
                                "LNFERT = ? ORDER BY DATE, rowid"));
    rows.addBindValue(m_fertilizer);
    if (!rows.exec())
        return fail(rows);
    QSet<QString> days;
    int kept = 0;
    while (rows.next()) {
        const QDate day = storedDate(rows.value(1));
        // As with irrigation, blank rows left without a date are dropped, and they do not take
        // part in the test for equal days.
        if (!day.isValid()) {
            if (Status s = platform::db::exec(
                    m_db, QStringLiteral("DELETE FROM Fertilization WHERE rowid = ?"),
                    {rows.value(0)});
                !s)
                return s;
            continue;
        }
        const QString fday = expfile::fileDateText(day);
        // If rows 4 and 7 fall on the same day, row 7 is named in the result. The failure status
        // makes ok() roll back everything stored so far, the planting and harvest included.
        if (days.contains(fday)) {
            result.message = QString::fromLatin1(text::kCorrectDates);
            result.box = OkResult::Box::FertilizerGrid;
            result.rowid = rows.value(0).toLongLong();
            return Status::failure(result.message);
        }
        days.insert(fday);
        ++kept;
        bool known = false;
        const QString material = codeOf(m_db, Kind::Fertilizer, rows.value(2), &known);
        // A known description sets IFTYPE to its code. An unknown one binds null, so the row keeps
        // its IFTYPE, or gets -99 when that is empty or null. For FERCOD, AP004 stays as it is,
        // while an empty text, null or -99 turns into AP001.
        if (Status s = platform::db::exec(
                m_db,
                // The application method is not shown: a row keeps its own, a new one gets
                // AP001.
                QStringLiteral("UPDATE Fertilization SET FDAY = ?, TheOrder = ?, FERCOD = "
                               "COALESCE(NULLIF(NULLIF(TRIM(FERCOD), ''), '-99'), ?), IFTYPE = "
                               "COALESCE(?, NULLIF(IFTYPE, ''), '-99') WHERE rowid = ?"),
                {fday, double(dates::daysFromToday(day)), QStringLiteral("AP001"),
                 known ? QVariant(material) : QVariant(), rows.value(0)});
            !s)
            return s;
    }
    // The flag and the treatment's level come from the same count. The level column is LNFER in
    // Treatments but LNFERT in Fertilization.
    flags.fertilizer = kept > 0;
    return setTreatmentLevel(m_db, QStringLiteral("LNFER"), kept > 0 ? m_fertilizer : 0);
}

Status ManagementEditor::cancel()
{
    // After a successful ok() the editor is closed and its backup dropped, so there is nothing
    // left to restore.
    if (!m_open)
        return Status::success();
    if (Status s = m_backup->restore(); !s)
        return s;
    // The flags and the defaults go back just when the tables did. A failed restore leaves the
    // editor open, and cancel can be tried again.
    m_state.flags = m_flagsAtOpen;
    m_state.defaults.environMod = m_defaultsAtOpen;
    m_open = false;
    return Status::success();
}

} // namespace halvo::management
