/*
 * Edits the environment modification of a treatment as one EnvironMod row. The editor runs open(),
 * then ok() as often as needed, or cancel(). open() backs up the two tables, finds or makes the
 * row of m_level and keeps its rowid in m_row, which ok() later updates or deletes. The boxes
 * travel as list positions and text, and the order of variables() ties a box index to its two
 * columns and its range. The flags in m_state change after a successful commit and go back to
 * their opening values on cancel.
 */
#include "quick_experiment/core/management/environment.h"

#include "formats/experiment/dates.h"
#include "quick_experiment/core/dates/dates.h"
#include "quick_experiment/core/details/details.h"
#include "quick_experiment/core/management/management.h"
#include "quick_experiment/core/management/table_rows.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QSqlQuery>

namespace halvo::management
{

using platform::Status;

// The order here is a contract: an index into this list also picks the factor and value box in
// EnvironmentBoxes and the column position in the query of open(). Minimum temperature is the one
// entry with a lower limit below zero.
const std::array<Variable, kVariables> &variables()
{
    static const std::array<Variable, kVariables> list{{
        {"DAYFAC", "DAYADJ", "Daylength", 2012, "hours", 2023, 0, 24},
        {"RADFAC", "RADADJ", "Radiation", 2013, "MJ/(m2-d)", 3044, 0, 99},
        {"TXFAC", "TXADJ", "Max.Temperature", 2014, "Centigrade", 2022, 0, 99},
        {"TMFAC", "TMADJ", "Min.Temperature", 2015, "Centigrade", 2022, -9, 99},
        {"PRCFAC", "PRCADJ", "Precipitation", 2016, "mm", 2047, 0, 99},
        {"CO2FAC", "CO2ADJ", "CO2", 2017, "vpm", 3249, 0, 999},
        {"DPTFAC", "DPTADJ", "Humidity", 2020, "%", 3308, 0, 99},
        {"WNDFAC", "WNDADJ", "Wind", 2021, "km/day", 3243, 0, 99},
    }};
    return list;
}

const QStringList &factorWords()
{
    static const QStringList words{QStringLiteral("Add"), QStringLiteral("Subtract"),
                                   QStringLiteral("Multiply"), QStringLiteral("Replace")};
    return words;
}

int factorIndex(const QString &code)
{
    static const QStringList codes{QStringLiteral("A"), QStringLiteral("S"), QStringLiteral("M"),
                                   QStringLiteral("R")};
    // indexOf gives -1 for an unknown or empty code, and ok() refuses to store a box that still
    // holds -1.
    return int(codes.indexOf(code));
}

QString factorCode(int index)
{
    static const char *codes[] = {"A", "S", "M", "R"};
    // A position outside 0 to 3, such as the -1 of factorIndex, gives a null string instead of
    // reading past the array.
    return index >= 0 && index < 4 ? QString::fromLatin1(codes[index]) : QString();
}

QString valueProblem(int variable, const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    const auto v = details::boxNumber(text);
    // -99 has to pass before the range test, because it lies below the minimum of each variable.
    // For TMFAC, -9 and -99 are accepted while -10 gets the message.
    if (v && *v == -99)
        return {};
    const Variable &var = variables()[size_t(variable)];
    if (!v || *v < var.min || *v > var.max)
        return QString::fromLatin1(envtext::kInvalidValue);
    return {};
}

EnvironmentEditor::EnvironmentEditor(const QSqlDatabase &db, writer::QuickState &state)
    : m_db(db), m_state(state)
{
}

EnvironmentEditor::~EnvironmentEditor() = default;

Status EnvironmentEditor::open()
{
    const TreatmentLevels levels = readTreatmentLevels(m_db);
    // A new experiment works on level 1 whatever the treatment row says; otherwise a level of 0
    // means the treatment has no modification yet.
    m_level = m_state.newFile ? 1 : levels.environment;
    m_flagsAtOpen = m_state.flags;
    m_warned = false;
    // The backup comes before the template row is inserted, so cancel() also takes back a row that
    // open() itself added.
    m_backup = std::make_unique<platform::db::SectionBackup>(
        m_db, QList<platform::db::BackupTable>{{"EnvironMod", "BackUpEnvironment1"},
                                               {"Treatments", "BackUpEnvironment2"}});
    if (Status s = m_backup->create(); !s)
        return s;

    platform::db::Transaction tx(m_db);
    if (!tx.isActive())
        return Status::failure(tx.error());
    // The lambda reads m_level at the time of the call, so the same query serves before and after
    // a new level number is chosen. With several rows on one level, the lowest rowid wins.
    const auto rowOfLevel = [this] {
        return platform::db::scalar(m_db,
                                    QStringLiteral("SELECT rowid FROM EnvironMod WHERE LNENV = ? "
                                                   "ORDER BY rowid LIMIT 1"),
                                    {m_level});
    };
    const auto levelRow = rowOfLevel();
    if (!levelRow)
        return levelRow.status;
    // A treatment without a modification (or a new experiment whose level has no row yet) gets
    // one from the template, dated on the planting day.
    if (m_level == 0 || !levelRow.value) {
        const auto yrplt = platform::db::scalar(
            m_db, QStringLiteral("SELECT YRPLT FROM Planting ORDER BY rowid LIMIT 1"));
        if (!yrplt)
            return yrplt.status;
        // The planting day goes into the defaults before templateRow() reads them, which is how
        // the new row gets its WMDATE. Without a stored YRPLT the template's own date stays.
        if (yrplt.value && !yrplt.value->isNull())
            m_state.defaults.environMod[QStringLiteral("WMDATE")] = yrplt.value->toString();
        // A new number is needed just for level 0. A new experiment that lacks its row keeps level
        // 1.
        if (m_level == 0) {
            const auto level = nextLevel(m_db, {{"EnvironMod", "LNENV"}});
            if (!level)
                return level.status;
            m_level = level.value;
        }
        QVariantMap row = templateRow(m_state.defaults, QStringLiteral("EnvironMod"));
        row.insert(QStringLiteral("LNENV"), m_level);
        if (Status s = insertRow(m_db, QStringLiteral("EnvironMod"), row); !s)
            return s;
    }
    const auto found = rowOfLevel();
    if (!found)
        return found.status;
    const auto &row = found.value;
    // The row was either there or has just been inserted, so a missing one is an error: ok() would
    // otherwise update nothing.
    if (!row)
        return Status::failure(QStringLiteral("EnvironMod: no row of level %1").arg(m_level));
    m_row = row->toLongLong();
    if (Status s = tx.commit(); !s)
        return s;

    // The date is result column 0 and variable i takes columns 1 + 2i and 2 + 2i. For TXFAC, i is
    // 2, so its factor is column 5 and its value column 6.
    QStringList columns{QStringLiteral("WMDATE")};
    for (const Variable &v : variables())
        columns << QString::fromLatin1(v.factorColumn) << QString::fromLatin1(v.valueColumn);
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT %1 FROM EnvironMod WHERE rowid = ?")
                  .arg(columns.join(QLatin1Char(','))));
    q.addBindValue(m_row);
    m_loaded = EnvironmentBoxes{};
    if (q.exec() && q.next()) {
        const dates::FileDate d = dates::ConvertFileXDate(q.value(0).toString().trimmed());
        // Stored text that is not a date shows as an empty date box, and the first OK then warns
        // about it.
        m_loaded.date = d.isDate() ? d.text : QString();
        for (int i = 0; i < kVariables; ++i) {
            m_loaded.factors[size_t(i)] = factorIndex(q.value(1 + 2 * i).toString());
            m_loaded.values[size_t(i)] = boxText(q.value(2 + 2 * i));
        }
    }
    m_open = true;
    return Status::success();
}

EnvironmentOk EnvironmentEditor::ok(const EnvironmentBoxes &boxes)
{
    EnvironmentOk result;
    bool invalid = false;
    for (int i = 0; i < kVariables; ++i) {
        if (boxes.factors[size_t(i)] < 0 || !valueProblem(i, boxes.values[size_t(i)]).isEmpty())
            invalid = true;
        const QString t = boxes.values[size_t(i)].trimmed();
        // A value box is marked just for text that is no number. For radiation, "abc" is marked,
        // while 500 stops OK through the range test without a mark.
        result.markValues[size_t(i)] = !t.isEmpty() && !details::boxNumber(t);
    }
    if (invalid) {
        result.outcome = EnvironmentOk::Outcome::Stopped;
        result.message = QString::fromLatin1(text::kInvalidEntry);
        return result;
    }
    const QString date = boxes.date.trimmed();
    // m_warned makes the second OK in a row with an empty date count as consent to remove the
    // modification. Passing this point clears it, so a later empty date warns afresh.
    if (date.isEmpty() && !m_warned) {
        m_warned = true;
        result.outcome = EnvironmentOk::Outcome::Warned;
        result.message = QString::fromLatin1(envtext::kDateNotEntered);
        return result;
    }
    m_warned = false;
    if (!date.isEmpty() && !dates::shownDateProblem(date).isEmpty()) {
        result.outcome = EnvironmentOk::Outcome::Stopped;
        result.message = QString::fromLatin1(text::kCorrectDates);
        result.markDate = true;
        return result;
    }

    platform::db::Transaction tx(m_db);
    Status s = tx.isActive() ? Status::success() : Status::failure(tx.error());
    if (s && !date.isEmpty()) {
        // The dereference relies on the shownDateProblem() check above having refused an
        // unreadable date.
        const QDate day = *dates::readShownDate(date);
        // One day is stored in three forms that must agree: the shown text, the experiment file's
        // text and the distance from today as a number.
        QStringList sets{QStringLiteral("DATE = ?"), QStringLiteral("WMDATE = ?"),
                         QStringLiteral("TheOrder = ?")};
        QVariantList values{dates::shownDate(day), expfile::fileDateText(day),
                            double(dates::daysFromToday(day))};
        // Columns and values are appended in step because the placeholders are bound by position:
        // 3 for the date, 16 for the variables, then the rowid.
        for (int i = 0; i < kVariables; ++i) {
            const Variable &v = variables()[size_t(i)];
            sets << QString::fromLatin1(v.factorColumn) + QStringLiteral(" = ?")
                 << QString::fromLatin1(v.valueColumn) + QStringLiteral(" = ?");
            values << factorCode(boxes.factors[size_t(i)]) << boxValue(boxes.values[size_t(i)]);
        }
        values << m_row;
        s = platform::db::exec(m_db,
                               QStringLiteral("UPDATE EnvironMod SET %1 WHERE rowid = ?")
                                   .arg(sets.join(QStringLiteral(", "))),
                               values);
        if (s)
            s = setTreatmentLevel(m_db, QStringLiteral("LNENV"), m_level);
    } else if (s) {
        // An empty date removes the row and sets the treatment's level to 0 in the same
        // transaction, so the treatment does not point to a deleted level.
        s = platform::db::exec(m_db, QStringLiteral("DELETE FROM EnvironMod WHERE rowid = ?"),
                               {m_row});
        if (s)
            s = setTreatmentLevel(m_db, QStringLiteral("LNENV"), 0);
    }
    if (s)
        s = tx.commit();
    // After a failure the editor stays open with its backup in place, so the user can press OK
    // again or cancel.
    if (!s) {
        tx.rollback();
        result.outcome = EnvironmentOk::Outcome::Stopped;
        result.message = QString::fromLatin1(text::kCorrectDates);
        result.markDate = true;
        return result;
    }
    m_state.flags.environment = !date.isEmpty();
    // Once the backup is dropped there is nothing to go back to; clearing m_open turns a later
    // cancel() into a no-op.
    m_backup->drop();
    m_open = false;
    return result;
}

Status EnvironmentEditor::cancel()
{
    if (!m_open)
        return Status::success();
    // The flags follow the tables: if the restore fails, they stay as they are and the editor
    // stays open for another try.
    if (Status s = m_backup->restore(); !s)
        return s;
    m_state.flags = m_flagsAtOpen;
    m_open = false;
    return Status::success();
}

} // namespace halvo::management
