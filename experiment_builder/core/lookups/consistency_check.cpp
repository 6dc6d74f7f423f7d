/*
 * Checks the experiment in the temporary database for dates, planting and weather that do not fit
 * together. DebugFile runs four steps in a fixed order; each walks the Treatments rows and follows
 * their level numbers into the section tables. The weather step fills the Years table, which the
 * year step then queries, so those two cannot change places. Findings go through addEntry into
 * m_errors, which ends up in Errors.txt. A database failure or an unreadable date is thrown as
 * StepError, caught by the step that met it and kept in m_notices, so the steps after it still
 * run.
 */
#include "experiment_builder/core/lookups/consistency_check.h"
#include "common/experiment_tables/db/temp_database.h"

#include "common/reference_files/reference_files.h"
#include "experiment_builder/core/lookups/lookups.h"
#include "formats/experiment/dates.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/files.h"
#include "platform/text_io.h"
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <stdexcept>

namespace ostrel::lookups
{

using exptables::refusalText;
using platform::Status;

namespace
{

// A step stops at its first database failure; this carries the engine's text out of it.
struct StepError : std::runtime_error {
    // The text is kept as UTF-8, and the handlers read it back with fromStdString, so letters
    // outside ASCII survive the trip through what().
    explicit StepError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// Binds the values by position, counted from 0, and runs the query. A query prepared once can come
// back here with new values; afterwards it stands before its first row, so the caller has to call
// next() before reading.
void runOrThrow(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (!q.exec())
        throw StepError(refusalText(q.lastError()));
}

// The statement is compiled here, so a table or column that does not exist stops the step before a
// value is bound.
QSqlQuery prepared(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw StepError(refusalText(q.lastError()));
    return q;
}

// One row of Treatments: its number for the messages, and its level numbers under their column
// names.
struct Treatment {
    QVariant trtno;
    // 0 stands for "no level": a null column, a value that is no number and a name the map does
    // not hold all give it. A misspelt column name therefore reads as an unused level and raises
    // no error.
    int level(const char *column) const
    {
        const QVariant v = values.value(QString::fromLatin1(column));
        return v.isNull() ? 0 : v.toInt();
    }
    QVariantMap values;
};

// Reads the rows in stored order, which makes the findings of a step follow the order of the
// treatments.
std::vector<Treatment> treatments(const QSqlDatabase &db)
{
    std::vector<Treatment> out;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral(
            "SELECT TRTNO, LNFLD, LNSIM, LNPLT, LNIR, LNFER, LNRES, LNHAR, LNIC, LNCHE, "
            "LNTIL, LNENV FROM Treatments ORDER BY rowid")))
        throw StepError(refusalText(q.lastError()));
    // The names stand in the order of the SELECT above, because column i of the result is stored
    // under names[i]. A new level column has to be added in both lists and in the loop's 12.
    static const char *names[] = {"TRTNO", "LNFLD", "LNSIM", "LNPLT", "LNIR",  "LNFER",
                                  "LNRES", "LNHAR", "LNIC",  "LNCHE", "LNTIL", "LNENV"};
    while (q.next()) {
        Treatment t;
        t.trtno = q.value(0);
        for (int i = 0; i < 12; ++i)
            t.values.insert(QString::fromLatin1(names[i]), q.value(i));
        out.push_back(t);
    }
    return out;
}

// The one row of a level where a step needs it; its absence stops the step.
QVariantMap levelRow(const QSqlDatabase &db, const QString &table, const char *column, int level)
{
    // Table and column names cannot be bound as values, so they are put into the text; they come
    // from literals in the callers. If a level has several rows, the one stored first is taken.
    QSqlQuery q =
        prepared(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                         .arg(table, QString::fromLatin1(column)));
    runOrThrow(q, {level});
    if (!q.next())
        throw StepError(QStringLiteral("No %1 row of level %2.").arg(table).arg(level));
    QVariantMap row;
    const QSqlRecord r = q.record();
    // Keys are put in upper case so that a lookup does not depend on how the schema spells a
    // column; callers must ask in upper case, as in "YRSIM".
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i).toUpper(), q.value(i));
    return row;
}

// The date of the first application of a level: nothing when the level has no row.
std::optional<QVariant> firstDate(const QSqlDatabase &db, const char *table,
                                  const char *levelColumn, const char *dateColumn, int level)
{
    // Two kinds of "no date" are kept apart: nullopt means the level has no row, while a null
    // value inside the optional means the row is there without a date. CheckAllYears passes over
    // the first and reports the second.
    QSqlQuery q =
        prepared(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                         .arg(QString::fromLatin1(dateColumn), QString::fromLatin1(table),
                              QString::fromLatin1(levelColumn)));
    runOrThrow(q, {level});
    if (!q.next())
        return std::nullopt;
    return q.value(0);
}

// -99 is the files' missing value; a date holding it is no date.
bool dateMissing(const QVariant &v)
{
    // The test works on the trimmed text, so the number -99 and the text " -99 " both count as
    // missing. Callers ask this before readableDate, which would throw on such a value.
    return v.isNull() || v.toString().trimmed().isEmpty() ||
           v.toString().trimmed() == QLatin1String("-99");
}

expfile::FilexDate readableDate(const QVariant &v)
{
    // A text that cannot be read as YYDDD ends the whole step, not just the treatment at hand,
    // because the callers catch StepError outside their loops.
    const auto d = expfile::filexDate(v.toString());
    if (!d)
        throw StepError(
            QStringLiteral("The date \"%1\" is not a date of the form YYDDD.").arg(v.toString()));
    return *d;
}

const WeatherKind &kindOfMethod(const QVariant &mewth)
{
    // The choice goes by position in weatherKinds(), so the order of that list matters: " g " is
    // trimmed and raised to "G" and takes the second kind, "S" and "W" share the third.
    const QString m = mewth.toString().trimmed().toUpper();
    const auto &kinds = weatherKinds();
    if (m == QLatin1String("G"))
        return kinds[1];
    if (m == QLatin1String("S") || m == QLatin1String("W"))
        return kinds[2];
    return kinds[0]; // "M", and observed weather for a method that names no kind
}

} // namespace

// A QSqlDatabase copy shares the connection it was copied from, so that connection has to stay
// open, and the check has to run on its thread.
ConsistencyCheck::ConsistencyCheck(const QSqlDatabase &db, QString appFolder, QString weatherFolder)
    : m_db(db), m_appFolder(std::move(appFolder)), m_weatherFolder(std::move(weatherFolder))
{
}

QString ConsistencyCheck::errorsFilePath() const
{
    return QDir(m_appFolder).filePath(QStringLiteral("Errors.txt"));
}

void ConsistencyCheck::addEntry(const QVariant &trtno, const QString &section,
                                const QString &message)
{
    // The number is the list's size plus one and runs on across the steps. The first finding for
    // treatment 2 reads "(1)  Treatment #2/Planting No Planting day." The three texts are filled
    // in by one arg call, so a percent sign in one of them is not taken for a place to fill.
    m_errors << QStringLiteral("(%1)  Treatment #%2%3%4")
                    .arg(m_errors.size() + 1)
                    .arg(trtno.toString(), section, message);
}

void ConsistencyCheck::stepFailed(const QString &description, const char *step)
{
    // A step that broke off is told as a notice and takes no number in the list of findings.
    m_notices.add(description + QStringLiteral(" in ") + QString::fromLatin1(step) +
                  QStringLiteral("/frmMain."));
}

ConsistencyCheck::Result ConsistencyCheck::DebugFile()
{
    m_notices = {};
    std::vector<Treatment> list;
    try {
        list = treatments(m_db);
    } catch (const StepError &e) {
        stepFailed(QString::fromStdString(e.what()), "DebugFile");
        return Result::WriteFailed;
    }
    // An experiment without treatments gives the steps nothing to walk, so it is answered here
    // with a notice of its own.
    if (list.empty()) {
        m_notices.add({platform::Severity::Critical,
                       QStringLiteral("Error"),
                       QStringLiteral("No treatments in this file."),
                       {}});
        return Result::NoTreatments;
    }
    bool missing = false;
    // The loop goes through to the last treatment before giving up, so the user sees a notice for
    // each missing level at once. The steps look up simulation-control and field rows by these
    // numbers, and level 0 would send them after a row that stands for nothing.
    for (const Treatment &t : list) {
        if (t.level("LNSIM") == 0) {
            m_notices.add(
                {platform::Severity::Critical,
                 QStringLiteral("Error"),
                 QStringLiteral(
                     "Cannot debug. Simulation Control factor level is missing in Treatments."),
                 {}});
            missing = true;
        }
        if (t.level("LNFLD") == 0) {
            m_notices.add(
                QStringLiteral("Cannot debug. Fields factor level is missing in Treatments."));
            missing = true;
        }
    }
    if (missing)
        return Result::MissingLevels;

    // Emptied before the steps so that a second run numbers its findings from (1) again.
    m_errors.clear();
    CheckApplications_Management();
    CheckPlanting_date();
    CheckWeatherFileExistence(); // records the years the year step reads
    CheckAllYears();
    if (m_errors.isEmpty()) {
        m_notices.add(QStringLiteral("No errors has been found."));
        return Result::NoErrors;
    }
    // The text opens with two lines of five blanks, and each finding is indented by the same five.
    // The findings are written as Latin-1.
    std::vector<std::string> lines = {"     ", "     "};
    for (const QString &e : m_errors)
        lines.push_back("     " + e.toLatin1().toStdString());
    // When the write fails the findings are still in m_errors, where DebugErrors() can hand them
    // out.
    if (Status s = platform::writeTextLines(errorsFilePath(), lines); !s) {
        stepFailed(s.describe(), "DebugFile");
        return Result::WriteFailed;
    }
    return Result::ErrorsWritten;
}

// Tests whether the first application date of a section has the length its management option calls
// for: a short number of days under the days option, a YYDDD date under the others.
void ConsistencyCheck::CheckApplications_Management()
{
    // level names a column twice over: the level number in Treatments and the key of the
    // application table. days is the option that counts in days, exempt the one that is not
    // tested.
    struct Section {
        const char *text, *option, *days, *exempt, *level, *table, *date;
    };
    static const Section sections[] = {
        {"/Irrigation: ", "IIRRI", "D", "N", "LNIR", "IrrigApplications", "IDLAPL"},
        {"/Fertilization: ", "IFERI", "D", "N", "LNFER", "Fertilization", "FDAY"},
        {"/Residue: ", "IRESI", "D", "N", "LNRES", "Residue", "RESDAY"},
        {"/Harvest: ", "IHARI", "D", "M", "LNHAR", "Harvest", "HDATE"},
    };
    try {
        for (const Treatment &t : treatments(m_db)) {
            const QVariantMap management = levelRow(
                m_db, QStringLiteral("SimulationControlManagement"), "LNSIM", t.level("LNSIM"));
            for (const Section &s : sections) {
                const int level = t.level(s.level);
                // Level 0 means the treatment does not use this section, so there is nothing to
                // compare.
                if (level == 0)
                    continue;
                // Just the first stored application speaks for the level; later rows are not
                // looked at.
                const auto date = firstDate(m_db, s.table, s.level, s.date, level);
                const QVariant option = management.value(QString::fromLatin1(s.option));
                if (!date || date->isNull() || option.isNull())
                    continue;
                // Compared as stored: "d" is not the days option here.
                const QString opt = option.toString();
                const qsizetype length = date->toString().trimmed().size();
                // Under "D" a five-character text such as 82057 is a full date and gets an entry,
                // while 45 passes. Under another option, say "R", 45 is too short and gets one, as
                // does -99 with its three characters. The exempt option passes either way, and an
                // empty option is not tested. A "d" falls into the second branch, so there 45 is
                // reported.
                if ((opt == QLatin1String(s.days) && length == 5) ||
                    (!opt.isEmpty() && opt != QLatin1String(s.days) &&
                     opt != QLatin1String(s.exempt) && length < 5))
                    addEntry(
                        t.trtno, QString::fromLatin1(s.text),
                        QStringLiteral("Date Inconsistancy with Simulation Control Management."));
            }
        }
    } catch (const StepError &e) {
        // Findings made before the failure stay in the list; the treatments after it are not
        // looked at by this step.
        stepFailed(QString::fromStdString(e.what()), "CheckApplications_Management");
    }
}

void ConsistencyCheck::CheckPlanting_date()
{
    try {
        for (const Treatment &t : treatments(m_db)) {
            // Reported and passed over here, because levelRow would throw for a planting row that
            // does not exist and end the step for the remaining treatments.
            if (t.level("LNPLT") == 0) {
                addEntry(t.trtno, QStringLiteral("/ "),
                         QStringLiteral("Planting Factor level is missing."));
                continue;
            }
            const QVariantMap sim =
                levelRow(m_db, QStringLiteral("SimulationControl"), "LNSIM", t.level("LNSIM"));
            const QVariantMap planting =
                levelRow(m_db, QStringLiteral("Planting"), "LNPLT", t.level("LNPLT"));
            const QVariant start = sim.value(QStringLiteral("YRSIM"));
            const QVariant plant = planting.value(QStringLiteral("YRPLT"));
            // The branches exclude each other, so a treatment gets at most one entry here. Both
            // missing-date tests come before readableDate, which cannot read a -99. Planting on
            // day 050 with a start on day 057 of the same year is reported; planting on the start
            // day itself passes.
            if (dateMissing(start))
                addEntry(t.trtno, QStringLiteral("/Simulation Control "),
                         QStringLiteral("No Simulation start day."));
            else if (dateMissing(plant))
                addEntry(t.trtno, QStringLiteral("/Planting "), QStringLiteral("No Planting day."));
            else if (readableDate(plant).date() < readableDate(start).date())
                addEntry(t.trtno, QStringLiteral("/Planting "),
                         QStringLiteral("Planting day cannot be before Simulation start."));
        }
    } catch (const StepError &e) {
        stepFailed(QString::fromStdString(e.what()), "CheckPlanting_date");
    }
}

void ConsistencyCheck::CheckWeatherFileExistence()
{
    try {
        // The table is built afresh so that years of an earlier run cannot count. The result of
        // the drop is not looked at: a table still in place makes the CREATE below fail.
        platform::db::exec(m_db, QStringLiteral("DROP TABLE IF EXISTS Years"));
        // The checks hold both columns to the 16-bit range, so a year outside it makes its INSERT
        // fail, which FindFieldYears_byLevel reports.
        if (Status s = platform::db::exec(
                m_db,
                QStringLiteral(
                    "CREATE TABLE Years (LNFLD INTEGER CHECK (LNFLD BETWEEN -32768 AND 32767), "
                    "Year INTEGER CHECK (Year BETWEEN -32768 AND 32767))"));
            !s)
            throw StepError(s.message);
        const QStringList marks =
            platform::db::tableColumns(m_db, QStringLiteral("TotalWeatherLookup"));
        for (const Treatment &t : treatments(m_db)) {
            const QVariantMap field =
                levelRow(m_db, QStringLiteral("Fields"), "LNFLD", t.level("LNFLD"));
            const QVariantMap methods = levelRow(m_db, QStringLiteral("SimulationControlMethods"),
                                                 "LNSIM", t.level("LNSIM"));
            const WeatherKind &kind = kindOfMethod(methods.value(QStringLiteral("MEWTH")));
            const QVariant wsta = field.value(QStringLiteral("WSTA"));
            const QString station = wsta.toString().trimmed();
            bool found = false;
            // A database without a column for the kind knows no files of it.
            if (!station.isEmpty() &&
                marks.contains(QString::fromLatin1(kind.mark), Qt::CaseInsensitive)) {
                // The mark is a column name and has to be quoted into the text; the station is
                // bound. The whole code must match, with upper and lower case taken as equal, and
                // the kind's column must hold an X.
                QSqlQuery q = prepared(
                    m_db, QStringLiteral("SELECT 1 FROM TotalWeatherLookup WHERE Code = ? "
                                         "COLLATE NOCASE AND %1 = 'X' LIMIT 1")
                              .arg(platform::db::quoteIdentifier(QString::fromLatin1(kind.mark))));
                runOrThrow(q, {station});
                found = q.next();
            }
            if (!found) {
                addEntry(t.trtno, QStringLiteral("/Fields: "),
                         station.isEmpty()
                             ? QStringLiteral("Missing data: Weather station code.")
                             : QStringLiteral("Weather file %1.%2 was not found.")
                                   .arg(station, QString::fromLatin1(kind.extension)));
                // Without a file no years are recorded on behalf of this treatment.
                continue;
            }
            // Two treatments on one field store its years twice. That does no harm, since
            // CheckAllYears just asks whether a row exists.
            FindFieldYears_byLevel(t.level("LNFLD"), QString::fromLatin1(kind.mark), station);
        }
    } catch (const StepError &e) {
        stepFailed(QString::fromStdString(e.what()), "CheckWeatherFileExistence");
    }
}

void ConsistencyCheck::FindFieldYears_byLevel(int level, const QString &kind,
                                              const QString &station)
{
    // The failure is caught here and not passed up, so the weather step goes on with its next
    // treatment.
    try {
        const WeatherKind *k = nullptr;
        for (const WeatherKind &w : weatherKinds())
            if (kind == QLatin1String(w.mark))
                k = &w;
        // An unknown kind, or a station code of another length than 4 or 8, adds no years and is
        // not reported.
        if (!k || (station.size() != 4 && station.size() != 8))
            return;
        const QString mark = platform::db::quoteIdentifier(kind);
        // A four-character station takes in each code that begins with it, so ABCD finds both ABCD
        // and ABCD8201; an eight-character one has to match in full.
        QSqlQuery q = prepared(
            m_db, station.size() == 4
                      ? QStringLiteral("SELECT Code FROM TotalWeatherLookup WHERE substr(Code, 1, "
                                       "4) = ? COLLATE NOCASE "
                                       "AND %1 = 'X' ORDER BY rowid")
                            .arg(mark)
                      : QStringLiteral(
                            "SELECT Code FROM TotalWeatherLookup WHERE Code = ? COLLATE NOCASE "
                            "AND %1 = 'X' ORDER BY rowid")
                            .arg(mark));
        runOrThrow(q, {station});
        // The years are gathered first and stored after the last file is read, so a file that
        // cannot be read leaves no partial set of this call in the table.
        std::vector<int> years;
        while (q.next()) {
            const QString code = q.value(0).toString().trimmed();
            // A yearly file has its year in the code, ABCD8201 in its "82", so the file need not
            // be opened.
            if (code.size() == 8) {
                if (const auto y = expfile::weatherCodeYear(code))
                    years.push_back(*y);
                continue;
            }
            const QString name = code + QString::fromLatin1(k->fileSuffix);
            // The code becomes part of a file path, so a name that fails the plain-name test is
            // passed over; a file that is not in the folder is passed over as well.
            if (!platform::isPlainFileName(name))
                continue;
            const QString path = platform::findFileCaseInsensitive(m_weatherFolder, name);
            if (path.isEmpty())
                continue;
            std::vector<QString> starts;
            if (Status s = reffiles::readStartYears(path, starts); !s)
                throw StepError(s.describe());
            if (!starts.empty() && !starts.back().isEmpty())
                years.push_back(starts.back().toInt()); // the last "@START" of the file wins
        }
        QSqlQuery insert =
            prepared(m_db, QStringLiteral("INSERT INTO Years (LNFLD, Year) VALUES (?, ?)"));
        for (int y : years)
            runOrThrow(insert, {level, y});
    } catch (const StepError &e) {
        stepFailed(QString::fromStdString(e.what()), "FindFieldYears_byLevel");
    }
}

// Compares the year of each section's first application with the years CheckWeatherFileExistence
// stored for the treatment's field.
void ConsistencyCheck::CheckAllYears()
{
    // A null option marks a section that no management setting governs; it is tested whenever the
    // treatment uses it.
    struct Section {
        const char *text, *option, *level, *table, *date;
    };
    static const Section sections[] = {
        {"/Irrigation ", "IIRRI", "LNIR", "IrrigApplications", "IDLAPL"},
        {"/Fertilization ", "IFERI", "LNFER", "Fertilization", "FDAY"},
        {"/Organic Amendments ", "IRESI", "LNRES", "Residue", "RESDAY"},
        {"/Harvest ", "IHARI", "LNHAR", "Harvest", "HDATE"},
        {"/Initial Conditions ", nullptr, "LNIC", "InitialConditions", "IDAYIC"},
        {"/Chemicals ", nullptr, "LNCHE", "Chemicals", "CDATE"},
        {"/Tillage ", nullptr, "LNTIL", "Tillage", "TDATE"},
        {"/Environmental Modifications ", nullptr, "LNENV", "EnvironMod", "WMDATE"},
    };
    try {
        // Both queries are prepared once and run again for each section. They need the Years
        // table, so the weather step must have created it.
        QSqlQuery anyYear =
            prepared(m_db, QStringLiteral("SELECT 1 FROM Years WHERE LNFLD = ? LIMIT 1"));
        QSqlQuery hasYear = prepared(
            m_db, QStringLiteral("SELECT 1 FROM Years WHERE LNFLD = ? AND Year = ? LIMIT 1"));
        for (const Treatment &t : treatments(m_db)) {
            const QVariantMap management = levelRow(
                m_db, QStringLiteral("SimulationControlManagement"), "LNSIM", t.level("LNSIM"));
            const int field = t.level("LNFLD");
            for (const Section &s : sections) {
                const int level = t.level(s.level);
                if (level == 0)
                    continue;
                // Under "D", here in either case, the value counts days and carries no year to
                // compare. A null option is passed over too.
                if (s.option) {
                    const QVariant option = management.value(QString::fromLatin1(s.option));
                    if (option.isNull() || option.toString().toUpper() == QLatin1String("D"))
                        continue;
                }
                const auto date = firstDate(m_db, s.table, s.level, s.date, level);
                if (!date)
                    continue;
                if (dateMissing(*date)) {
                    addEntry(t.trtno, QString::fromLatin1(s.text),
                             QStringLiteral("Application date is missing."));
                    continue;
                }
                const int year = readableDate(*date).year;
                // The string_view makes this a comparison of the texts; two char pointers would be
                // compared by address. Irrigation is passed over when the field has no recorded
                // years at all, while the other sections go on to the test below and are reported.
                if (s.table == std::string_view("IrrigApplications")) {
                    runOrThrow(anyYear, {field});
                    if (!anyYear.next())
                        continue;
                }
                // With 1982 as the field's one recorded year, a first application in 1982 passes
                // and one in 1983 gets an entry that names the field level.
                runOrThrow(hasYear, {field, year});
                if (!hasYear.next())
                    addEntry(t.trtno, QString::fromLatin1(s.text),
                             QStringLiteral(
                                 "Applications year does not correspond to available years. Check "
                                 "Fields section Level #%1")
                                 .arg(field));
            }
        }
    } catch (const StepError &e) {
        stepFailed(QString::fromStdString(e.what()), "CheckAllYears");
    }
}

} // namespace ostrel::lookups
