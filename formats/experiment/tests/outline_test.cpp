// The outline read without a database: treatments with their levels, the level lines of the
// cultivar, field and planting sections, and what it names instead of guessing.
#include "formats/experiment/outline.h"

#include <gtest/gtest.h>

using namespace ostrel::expread;

namespace
{
// Written by hand in the file's columns. Traps: a treatment number that is a letter, a factor
// level that is a letter, the second block of *FIELDS, a comment and a blank line inside a
// section, a planting line cut short inside its date, a date that names no day of its year.
const std::vector<std::string> kOutlineFile = {
    "*EXP.DETAILS: DEMO2601MZ OUTLINE TRAPS",
    "*TREATMENTS                        -------------FACTOR LEVELS------------",
    "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
    " 1 1 0 0 Rainfed, no N              1  1  0  1  1  0  0  0  0  0  0  1  1",
    " x 1 0 0 Not a number               1  1  0  1  1  0  0  0  0  0  0  1  1",
    " 3 1 0 0 Letter level               a  1  0  1  1  0  0  0  0  0  0  1  1",
    "! a comment line",
    " 4 1 0 0 Second cultivar            2  1  0  1  2  0  0  0  0  0  0  1  1",
    "",
    "*CULTIVARS",
    "@C CR INGENO CNAME",
    " 1 MZ KV0001 Demo hybrid 500",
    " 2 MZ KV0002 Demo hybrid 700",
    "",
    "*FIELDS",
    "@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME",
    " 1 DEMO0001 DEMO         0     0 DR000     0     0 00000 SIL    150  DEMO260001 Field one",
    "@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS FLHST FHDUR",
    " 1           -4.25            40.5       620                 1   -99   -99   -99   -99   -99",
    "",
    "*PLANTING DETAILS",
    "@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL",
    " 1 26120   -99     7     7     S     R    75     0     5   -99   -99   -99   -99   -99",
    " 2 2612",
    " 3 26367   -99     7     7     S     R    75     0     5   -99   -99   -99   -99   -99",
};
} // namespace

TEST(ExperimentOutline, TreatmentsLevelsAndTheLinesItPassesOver)
{
    const ExperimentOutline o = readOutline(kOutlineFile, QStringLiteral("TRAPS.MZX"));
    ASSERT_EQ(o.treatments.size(), 2u);
    EXPECT_EQ(o.treatments[0].number, 1);
    EXPECT_EQ(o.treatments[0].name.trimmed(), QStringLiteral("Rainfed, no N"));
    EXPECT_EQ(o.treatments[0].fileLine, 4);
    EXPECT_EQ(o.treatments[1].number, 4);
    EXPECT_EQ(o.treatments[1].cultivar, 2);
    EXPECT_EQ(o.treatments[1].field, 1);
    EXPECT_EQ(o.treatments[1].planting, 2);

    // The letter number and the letter level are named with file and line, and left out.
    ASSERT_EQ(o.problems.size(), 2);
    EXPECT_EQ(o.problems[0].where.line, 5);
    EXPECT_EQ(o.problems[0].text, QStringLiteral("The treatment number is not a whole number."));
    EXPECT_EQ(o.problems[1].where.line, 6);
    EXPECT_EQ(o.problems[1].where.file, QStringLiteral("TRAPS.MZX"));

    ASSERT_EQ(o.cultivars.size(), 2u);
    EXPECT_EQ(outlineField(o.cultivars[1].line, "cultivar", "INGENO"), QStringLiteral("KV0002"));
    // Only the first block of *FIELDS.
    ASSERT_EQ(o.fields.size(), 1u);
    EXPECT_EQ(o.fields[0].fileLine, 17);
    EXPECT_EQ(outlineField(o.fields[0].line, "field1", "WSTA"), QStringLiteral("DEMO"));
    EXPECT_EQ(o.plantings.size(), 3u);
}

TEST(ExperimentOutline, PlantingDatesByTheRowRule)
{
    const ExperimentOutline o = readOutline(kOutlineFile, QStringLiteral("TRAPS.MZX"));
    ASSERT_EQ(o.plantings.size(), 3u);
    platform::rows::Report report;
    // 26120: day 120 of 2026.
    EXPECT_EQ(outlineDay(o.plantings[0], "planting", "PDATE", report), 26120);
    // -99 is missing without a word.
    EXPECT_FALSE(outlineDay(o.plantings[0], "planting", "EDATE", report).has_value());
    EXPECT_EQ(outlineNumber(o.plantings[0], "planting", "PPOP", report), 7.0);
    EXPECT_TRUE(report.empty());

    // A line that ends inside the date, and day 367, are named and left missing.
    EXPECT_FALSE(outlineDay(o.plantings[1], "planting", "PDATE", report).has_value());
    EXPECT_FALSE(outlineDay(o.plantings[2], "planting", "PDATE", report).has_value());
    ASSERT_EQ(report.size(), 2u);
    EXPECT_EQ(report.problems()[0].line, 24);
    EXPECT_EQ(report.problems()[0].fault, platform::rows::Fault::CutShort);
    EXPECT_EQ(report.problems()[1].line, 25);
    EXPECT_EQ(report.problems()[1].fault, platform::rows::Fault::NotADay);
    EXPECT_EQ(report.problems()[1].name, QStringLiteral("PDATE"));
}
