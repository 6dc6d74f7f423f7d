// The general information, the initial conditions with their layers and the planting, taken
// through the experiment builder's reader with every value as the line gives it
// (ReadOptions::generalLinesAsTyped, givenValuesKept), and mapped here into the quick
// experiment's tables and state with the fall-backs the quick experiment gives a blank column:
// 0 for a number, "-99" for a date or code, "UNKNOWN" for a name. Dates also get the shown date
// the editors list.
#include "quick_experiment/core/reader/read_support.h"

#include "platform/db/database.h"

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

QVariant givenOrBlank(const QVariant &value, const QString &blank)
{
    return value.isNull() ? QVariant(blank) : value;
}

// The row's numbers, a blank one as 0.
void copyNumbers(ostrel::expread::RowInsert &to, const QSqlRecord &from,
                 std::initializer_list<const char *> columns)
{
    for (const char *n : columns) {
        const QString column = QString::fromLatin1(n);
        to.set(column, blankAsZero(from.value(column)));
    }
}

// The people, address and site lines, the plot lines and the notes. The one general-information
// row is there once the file's general section had a line of its own.
void mapGeneral(ReadContext &c, const QSqlDatabase &scratch, const ostrel::expread::ReadState &read)
{
    writer::QuickState &s = c.state;
    s.generalPeople = read.general.People;
    s.generalAddress = read.general.Address;
    s.generalSite = read.general.Site;
    if (platform::db::rowCount(scratch, QStringLiteral("GeneralInfo")) > 0) {
        const QVariantList texts{s.generalPeople, s.generalAddress, s.generalSite};
        const platform::Status stored =
            platform::db::rowCount(c.db, QStringLiteral("GeneralInfo")) > 0
                ? platform::db::exec(
                      c.db,
                      QStringLiteral("UPDATE GeneralInfo SET PEOPLE = ?, ADDRESS = ?, SITE = ? "
                                     "WHERE rowid = (SELECT MIN(rowid) FROM GeneralInfo)"),
                      texts)
                : platform::db::exec(c.db,
                                     QStringLiteral("INSERT INTO GeneralInfo (PEOPLE, ADDRESS, "
                                                    "SITE) VALUES (?, ?, ?)"),
                                     texts);
        if (!stored)
            throw ostrel::expread::ReadFailure{stored.message};
    }
    eachRow(scratch, QStringLiteral("SELECT * FROM PlotInfo ORDER BY rowid"),
            [&](const QSqlRecord &from) {
                auto &r = c.row(QStringLiteral("PLOTINFO"));
                for (const char *n : {"PAREA", "PRNO", "PLEN", "PLDR", "PLSP", "PLAY", "HAREA",
                                      "HRNO", "HLEN", "HARM"})
                    r.set(QString::fromLatin1(n), from.value(QString::fromLatin1(n)));
                c.store(r);
            });
    if (!read.ExperimentNotes.isEmpty())
        appendNote(s.notesText, read.ExperimentNotes);
}

void mapInitialConditions(ReadContext &c, const QSqlDatabase &scratch)
{
    eachRow(scratch, QStringLiteral("SELECT * FROM InitialConditions ORDER BY rowid"),
            [&](const QSqlRecord &from) {
                auto &r = c.row(QStringLiteral("InitialConditions"));
                r.set(QStringLiteral("LNIC"), from.value(QStringLiteral("LNIC")));
                // The default experiment read as a new one names no previous crop.
                r.set(QStringLiteral("PRCROP"), c.state.newFile
                                                    ? QVariant(kBlankCode)
                                                    : from.value(QStringLiteral("PRCROP")));
                const QVariant day = from.value(QStringLiteral("IDAYIC"));
                r.set(QStringLiteral("IDAYIC"), givenOrBlank(day, kBlankCode));
                if (!day.isNull())
                    r.set(QStringLiteral("DATE"), readDate(day.toString()).shortText);
                copyNumbers(r, from,
                            {"WRESR", "WRESND", "EFINOC", "EFNFIX", "ICWD", "ICRES", "ICREN",
                             "ICREP", "ICRIP", "ICRID"});
                r.set(QStringLiteral("ICNAME"),
                      givenOrBlank(from.value(QStringLiteral("ICNAME")), kBlankName));
                c.store(r);
            });
    eachRow(scratch, QStringLiteral("SELECT * FROM ICLayers ORDER BY rowid"),
            [&](const QSqlRecord &from) {
                auto &r = c.row(QStringLiteral("ICLayers"));
                for (const char *n : {"LNIC", "DLAYRI", "SWINIT", "INH4", "INO3"})
                    r.set(QString::fromLatin1(n), from.value(QString::fromLatin1(n)));
                c.store(r);
            });
}

void mapPlanting(ReadContext &c, const QSqlDatabase &scratch)
{
    eachRow(scratch, QStringLiteral("SELECT * FROM Planting ORDER BY rowid"),
            [&](const QSqlRecord &from) {
                auto &r = c.row(QStringLiteral("Planting"));
                r.set(QStringLiteral("LNPLT"), from.value(QStringLiteral("LNPLT")));
                const QVariant date = from.value(QStringLiteral("YRPLT"));
                r.set(QStringLiteral("YRPLT"), givenOrBlank(date, kBlankCode));
                if (!date.isNull()) {
                    // The simulation starts on the file's last given planting date.
                    c.state.filePlantingDate = date.toString();
                    r.set(QStringLiteral("DATE"), readDate(date.toString()).shortText);
                }
                r.set(QStringLiteral("IEMRG"),
                      givenOrBlank(from.value(QStringLiteral("IEMRG")), kBlankCode));
                copyNumbers(r, from,
                            {"PLANTS", "PLTPOP", "ROWSPC", "AZIR", "SDEPTH", "SDWTPL", "SDAGE",
                             "ATEMP", "PLPH", "SPRLAP"});
                for (const char *n : {"PLME", "PLDS"})
                    r.set(QString::fromLatin1(n),
                          givenOrBlank(from.value(QString::fromLatin1(n)), kBlankCode));
                r.set(QStringLiteral("PLNAME"),
                      givenOrBlank(from.value(QStringLiteral("PLNAME")), kBlankName));
                c.store(r);
            });
}

} // namespace

bool isFieldSection(const std::string &key)
{
    return key == "*GENERAL" || key == "*INITIAL" || key == "*PLANTIN";
}

void mapFieldSections(ReadContext &c, const QSqlDatabase &scratch,
                      const ostrel::expread::ReadState &read)
{
    mapGeneral(c, scratch, read);
    mapInitialConditions(c, scratch);
    mapPlanting(c, scratch);
}

} // namespace halvo::reader::detail
