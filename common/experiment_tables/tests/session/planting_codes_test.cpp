// Unknown planting codes are replaced after a read, each kind reported once.
#include "common/experiment_tables/db/temp_database.h"
#include "common/experiment_tables/session/planting_codes.h"
#include "common/experiment_tables/tests/common/temp_db.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace exptables;
using ebtest::TempDb;

namespace
{

// Runs ChangePlantingMethod on a temporary database holding known codes and planting rows, then
// checks the rewritten columns and the notices. The helper reads the first column of a query into
// a list and shows NULL as "null", so a NULL and an empty text stay distinct when compared.
QStringList column(const QSqlDatabase &db, const QString &sql)
{
    QStringList out;
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql));
    while (q.next())
        out << (q.value(0).isNull() ? QStringLiteral("null") : q.value(0).toString());
    return out;
}

TEST(PlantingCodes, UnknownCodesReplacedAndReportedOnce)
{
    TempDb t;
    const QSqlDatabase db = t.db();
    QSqlQuery q(db);
    ASSERT_TRUE(
        q.exec("INSERT INTO CodeLookup (Type, Code, Description) VALUES "
               "('Planting Material/Method', 'S', 'Dry seed'), "
               "('Planting Material/Method', 'T', 'Transplants'), "
               "('Plant Distribution', 'R', 'Rows'), ('Plant Distribution', 'H', 'Hills')"));
    // Q, Z and W are unknown methods and become S. Lower-case t is known and keeps its case, and
    // -99 and the empty text count as missing, not unknown. In PLDS only X is replaced, by R; NULL
    // stays NULL.
    ASSERT_TRUE(q.exec("INSERT INTO Planting (LNPLT, PLME, PLDS) VALUES (1, 'Q', 'h'), "
                       "(2, 'Z', 'R'), (3, '-99', NULL), (4, '', 'X'), (5, 't', NULL), "
                       "(6, 'W', NULL)"));
    const PlantingCodeChanges r = ChangePlantingMethod(db);
    ASSERT_TRUE(r.status.ok) << r.status.message.toStdString();
    EXPECT_TRUE(r.methodChanged);
    EXPECT_TRUE(r.distributionChanged);
    EXPECT_EQ(column(db, "SELECT PLME FROM Planting ORDER BY LNPLT"),
              (QStringList{"S", "S", "-99", "", "t", "S"}));
    EXPECT_EQ(column(db, "SELECT PLDS FROM Planting ORDER BY LNPLT"),
              (QStringList{"h", "R", "null", "R", "null", "null"}));
    const platform::Notices n = r.notices();
    // Three rows had their method replaced, yet there is one notice for methods and one for
    // distributions.
    ASSERT_EQ(n.size(), 2);
    EXPECT_EQ(n[0].text, QStringLiteral("An unrecognized code was found in Planting Method. It has "
                                        "been changed to 'S' for 'Dry Seed'."));
    EXPECT_EQ(n[1].title, QStringLiteral("Warning"));
}

TEST(PlantingCodes, KnownCodesLeaveNothingToSay)
{
    TempDb t;
    QSqlQuery q(t.db());
    ASSERT_TRUE(q.exec("INSERT INTO CodeLookup (Type, Code, Description) VALUES "
                       "('Planting Material/Method', 'S', 'Dry seed')"));
    // Lower-case s matches the code S. PLDS is left NULL, which needs no replacement although the
    // lookup holds no distribution codes.
    ASSERT_TRUE(q.exec("INSERT INTO Planting (LNPLT, PLME) VALUES (1, 's')"));
    const PlantingCodeChanges r = ChangePlantingMethod(t.db());
    EXPECT_TRUE(r.status.ok);
    EXPECT_TRUE(r.notices().isEmpty());
}

} // namespace
