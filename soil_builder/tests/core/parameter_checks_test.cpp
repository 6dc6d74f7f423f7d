// The soil parameters page's rules: the grid cells' tests and rounding, the SLU1 estimate and
// Finish's completion of the profile row.
#include "soil_builder/core/database/soil_data.h"
#include "soil_builder/core/pages/parameter_checks.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace druma::pages;
using Outcome = CellCheck::Outcome;

TEST(ParameterCells, TestsMessagesAndRounding)
{
    struct Case {
        ParameterColumn column;
        const char *text;
        Outcome outcome;
        double value;
        const char *message;
    };
    const char *conductivity = "Sat. hydraulic conduct, cm/h";
    const Case cases[] = {
        {ParameterColumn::SLLL, "", Outcome::Missing, -99, ""},
        {ParameterColumn::SLLL, "-99", Outcome::Missing, -99, ""},
        {ParameterColumn::SLLL, "1", Outcome::Valid, 1, ""},
        // Three decimals for the water limits and root growth, two for conductivity and bulk
        // density; a half goes to the even digit of the decimal typed (1.255 is a half,
        // though its double lies just below it).
        {ParameterColumn::SLLL, "0.12345", Outcome::Valid, 0.123, ""},
        {ParameterColumn::SLLL, "0.125", Outcome::Valid, 0.125, ""},
        {ParameterColumn::SDUL, "0.2345", Outcome::Valid, 0.234, ""},
        {ParameterColumn::SSAT, "0.4355", Outcome::Valid, 0.436, ""},
        {ParameterColumn::SLLL, "1.0001", Outcome::Invalid, 0,
         "Lower limit should not be greater then 1."},
        {ParameterColumn::SSAT, "1.2", Outcome::Invalid, 0,
         "Lower limit, saturated, should not be greater then 1."},
        {ParameterColumn::SSKS, "99", Outcome::Valid, 99, ""},
        {ParameterColumn::SSKS, "1.255", Outcome::Valid, 1.26, ""},
        {ParameterColumn::SSKS, "1.245", Outcome::Valid, 1.24, ""},
        {ParameterColumn::SSKS, "99.5", Outcome::Invalid, 0,
         "Enter a valid number into column '  Sat. hydraulic conduct, cm/h'."},
        {ParameterColumn::SBDM, "2.65", Outcome::Valid, 2.65, ""},
        {ParameterColumn::SBDM, "1.456", Outcome::Valid, 1.46, ""},
        {ParameterColumn::SBDM, "1.4567", Outcome::Valid, 1.46, ""},
        {ParameterColumn::SBDM, "1.465", Outcome::Valid, 1.46, ""},
        {ParameterColumn::SBDM, "2.7", Outcome::Invalid, 0,
         "Bulk density value must be less then 2,65."},
        {ParameterColumn::SRGF, "x", Outcome::Invalid, 0,
         "Root growth factor should be in the range from 0 to 1. Root growth factor, 0.0 to "
         "1.0'."},
        {ParameterColumn::SRGF, "0.9996", Outcome::Valid, 1, ""},
        {ParameterColumn::SRGF, "0.0005", Outcome::Valid, 0, ""},
    };
    for (const Case &c : cases) {
        const QString caption = c.column == ParameterColumn::SSKS
                                    ? QString(conductivity)
                                    : QStringLiteral("Root growth factor, 0.0 to 1.0");
        const CellCheck r = checkParameterCell(c.column, c.text, caption);
        EXPECT_EQ(r.outcome, c.outcome) << c.text;
        if (c.outcome == Outcome::Valid) {
            EXPECT_EQ(r.value, c.value) << c.text;
        }
        EXPECT_EQ(r.message, QString(c.message)) << c.text;
    }
    EXPECT_TRUE(checkParameterCell(ParameterColumn::SBDM, "2.7", "").continues);
}

TEST(SurfaceEstimate, SLU1FromSandAndClay)
{
    // 5 + 10 x 0.15 = 6.5; 5 + 40 x 0.06 = 7.4; 8 + 30 x 0.08 = 10.4; edges give 6.
    EXPECT_DOUBLE_EQ(estimateSLU1(90, 5), 6.5);
    EXPECT_DOUBLE_EQ(estimateSLU1(20, 60), 7.4);
    EXPECT_DOUBLE_EQ(estimateSLU1(40, 30), 10.4);
    EXPECT_DOUBLE_EQ(estimateSLU1(80, 10), 6);
    EXPECT_DOUBLE_EQ(estimateSLU1(-99, 10), 6);
}

TEST(FinishProfile, TextureFromTheShallowestLayerAndDepthFromTheDeepest)
{
    QTemporaryDir dir;
    druma::soildb::SoilData data;
    data.ProgramFolder = dir.path();
    ASSERT_TRUE(data.createSoilDatabase().ok);
    QSqlQuery q(data.db());
    // The new profile's values were never given; the stored profile's -99 is its file's own.
    ASSERT_TRUE(q.exec("INSERT INTO Identifier (ID_SOIL, SLU1, SLNF) VALUES ('FINI000001', NULL, "
                       "NULL), ('FINI000002', 9.2, -99)"));
    // Stored deepest first: the rows' order must not matter.
    ASSERT_TRUE(q.exec("INSERT INTO SoilLayers (ID_SOIL, SLB, SLSA, SLCL, SLSI) VALUES "
                       "('FINI000001', 90, 10, 60, 30), ('FINI000001', 15, 40, 30, 30), "
                       "('FINI000002', 20, 40, 20, 40)"));
    ASSERT_TRUE(completeProfile(data.db(), "FINI000001").ok);
    ASSERT_TRUE(completeProfile(data.db(), "fini000002").ok);
    EXPECT_FALSE(completeProfile(data.db(), "NONE000001").ok);
    ASSERT_TRUE(q.exec("SELECT SLTX, SLDP, SLU1, SLNF FROM Identifier ORDER BY ID_SOIL"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "CL"); // as read from a file: no padding
    EXPECT_EQ(q.value(1).toDouble(), 90);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10.4);
    EXPECT_EQ(q.value(3).toDouble(), 1);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toDouble(), 9.2); // a stored SLU1 stays
    EXPECT_EQ(q.value(3).toDouble(), -99); // and so does a stored missing SLNF
}
