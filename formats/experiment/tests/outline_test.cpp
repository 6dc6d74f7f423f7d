// The outline read without a database: treatments with their levels, the level lines of the
// cultivar, field and planting sections, and what it names instead of guessing.
#include "formats/experiment/outline.h"

#include <gtest/gtest.h>

using namespace expfile;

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

// The treatment lines as every program reads them, in the layout's columns. Each trap is a case
// where two readers used to read the same line differently.
TEST(ExperimentOutline, TreatmentLinesInTheLayoutsColumns)
{
    const std::vector<std::string> file = {
        "*EXP.DETAILS: DEMO2602MZ TREATMENT LINES",
        "*TREATMENTS                        -------------FACTOR LEVELS------------",
        "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM",
        // The name fills its 25 columns and CU (100) follows without a blank.
        " 1 1 0 0 Twenty-five characters, a100  1  0  1  1  0  0  0  0  0  0  1  1",
        "", // a blank line does not end the section
        // Windows-1252: 0x92 is a right single quotation mark.
        " 2 1 0 0 O\x92Neill plot               1  1  0  1  2  0  0  0  0  0  0  1  1",
        " 1 0 0 Column R left out            1  1  0  1  1  0  0  0  0  0  0  1  1",
        " 4x1 0 0 Number with a letter       1  1  0  1  1  0  0  0  0  0  0  1  1",
        " 5 1 0 0 A name that runs on into the level columns  1  0",
        "*CULTIVARS",
        " 1 MZ KV0001 Demo hybrid 500",
        "*TREATMENTS",
        " 9 1 0 0 Second list                1  1  0  1  1  0  0  0  0  0  0  1  1",
    };
    const ExperimentOutline o = readOutline(file, QStringLiteral("LINES.MZX"));
    ASSERT_EQ(o.treatments.size(), 2u);
    const OutlineTreatment &first = o.treatments[0];
    EXPECT_EQ(first.key, QStringLiteral(" 1 1 0 0"));
    EXPECT_EQ(first.name, QStringLiteral("Twenty-five characters, a"));
    EXPECT_EQ(first.level(Factor::CU), 100);
    EXPECT_EQ(first.level(Factor::SM), 1);
    EXPECT_EQ(first.rotation, 1);
    EXPECT_EQ(o.treatments[1].number, 2);
    EXPECT_EQ(o.treatments[1].name.trimmed(), QStringLiteral("O\u2019Neill plot"));
    EXPECT_EQ(o.treatments[1].planting, 2);

    // Named with file, line and column: the key with a column left out (its C column holds the
    // name's first letter), the letter in the number, a level that is part of a name, and the
    // second list of treatments, whose lines are not read.
    struct Named {
        int line, column;
    };
    const Named expected[] = {{7, 8}, {8, 1}, {9, 35}, {12, 1}};
    ASSERT_EQ(o.problems.size(), static_cast<qsizetype>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(o.problems[static_cast<qsizetype>(i)].text.toStdString());
        EXPECT_EQ(o.problems[static_cast<qsizetype>(i)].where.file, QStringLiteral("LINES.MZX"));
        EXPECT_EQ(o.problems[static_cast<qsizetype>(i)].where.line, expected[i].line);
        EXPECT_EQ(o.problems[static_cast<qsizetype>(i)].where.column, expected[i].column);
    }

    // A program that lists names reads no levels: the long name's line is listed with the
    // name's 25 columns; the other faults stay named.
    const ExperimentOutline names =
        readOutline(file, QStringLiteral("LINES.MZX"), OutlineParts::Names);
    ASSERT_EQ(names.treatments.size(), 3u);
    EXPECT_EQ(names.treatments[2].name, QStringLiteral("A name that runs on into "));
    EXPECT_FALSE(names.treatments[2].level(Factor::CU).has_value());
    EXPECT_EQ(names.problems.size(), 3);
    EXPECT_TRUE(names.cultivars.empty());
}
