// The initial conditions with their layers and the planting, taken through the experiment
// builder's reader with every value as the line gives it (ReadOptions::givenValuesKept), and
// mapped here into the quick experiment's tables with the fall-backs the quick experiment gives
// a blank column: 0 for a number, "-99" for a date or code, "UNKNOWN" for a name. Dates also get
// the shown date the editors list.
#include "quick_experiment/core/reader/read_support.h"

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
    return key == "*INITIAL" || key == "*PLANTIN";
}

void mapFieldSections(ReadContext &c, const QSqlDatabase &scratch)
{
    mapInitialConditions(c, scratch);
    mapPlanting(c, scratch);
}

} // namespace halvo::reader::detail
