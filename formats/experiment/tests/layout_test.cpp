// The layout description itself: headers as the file has them, fields under their header words,
// and lines written by hand read field by field from the columns the file has them in.
#include "formats/experiment/layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

using namespace expfile;

namespace
{

TEST(Layout, HeaderLinesHaveTheirLengths)
{
    const std::map<std::string, size_t> lengths{
        {"plot", 70},         {"treatment", 73},         {"field1", 86},
        {"field2", 92},       {"initialConditions", 81}, {"planting", 116},
        {"chemical", 46},     {"tillage", 26},           {"environment", 66},
        {"harvest", 44},      {"simGeneral", 77},        {"simOptions", 68},
        {"simMethods", 80},   {"simManagement", 44},     {"simOutputs", 92},
        {"autoPlanting", 56}, {"autoIrrigation", 56},    {"autoNitrogen", 44},
        {"autoResidues", 32}, {"autoHarvest", 38},
    };
    for (const auto &[id, length] : lengths) {
        bool found = false;
        for (const LineLayout *l : allLines())
            if (id == l->id) {
                found = true;
                EXPECT_EQ(std::strlen(l->header), length) << id;
            }
        EXPECT_TRUE(found) << id;
    }
    EXPECT_EQ(std::strlen(expfile::title::Treatments), 73u);
}

TEST(Layout, FieldsStandUnderTheirHeaderWords)
{
    for (const LineLayout *l : allLines()) {
        const std::string h = l->header;
        int previousEnd = 0;
        for (const Field &f : l->fields) {
            EXPECT_GT(f.start, previousEnd) << l->id << " " << f.name << " overlaps";
            EXPECT_LE(f.window, f.width == 0 ? 0 : f.width) << l->id << " " << f.name;
            const size_t n = std::strlen(f.name);
            const int end = f.start + f.width - 1;
            previousEnd = f.width == 0 ? 1 << 20 : end;
            if (std::strcmp(l->id, "environment") == 0 && f.align == Align::Right)
                continue; // the weather pairs stand one column left of their header words
            switch (f.align) {
            case Align::Level:
                EXPECT_EQ(h.substr(0, 1 + n), "@" + std::string(f.name)) << l->id;
                break;
            case Align::Left:
                EXPECT_EQ(h.substr(static_cast<size_t>(f.start - 1), n), f.name) << l->id;
                break;
            case Align::Right: {
                // The header word ends with the field, or starts with the value's window.
                const bool endsWith = h.compare(static_cast<size_t>(end) - n, n, f.name) == 0;
                const bool startsWindow =
                    h.compare(static_cast<size_t>(end - f.window), n, f.name) == 0;
                EXPECT_TRUE(endsWith || startsWindow) << l->id << " " << f.name;
                break;
            }
            }
        }
    }
}

// Lines written by hand under their header lines, as the file has them (the ruler counts the
// columns): each laid out from its values gives the same bytes, and each field reads back from
// the line its own value, so a field moved by a column or two fails here.
TEST(Layout, FieldsStandInTheColumnsOfHandWrittenLines)
{
    const struct {
        const LineLayout &layout;
        const char *line;
        std::vector<QString> values;
    } cases[] = {
        // @ PAREA  PRNO  PLEN  PLDR  PLSP  PLAY HAREA  HRNO  HLEN  HARM.........
        // Each value ends with its header word: columns 7, 13, 19, 25, 31, 37, 43, 49, 55, 61.
        {plotLine(),
         "   12.5     4   8.2    90  75.0    IR   3.6     2   6.1  Hand",
         {"12.5", "4", "8.2", "90", "75.0", "IR", "3.6", "2", "6.1", "Hand"}},
        // @N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM
        // Level in 2, R, O and C in 4, 6 and 8, the name from 10 to 34, then the levels ending
        // in 37, 40, ... 73.
        {treatmentLine(),
         " 1 1 0 0 Rainfed low nitrogen       1  2  0  3  4  5  6  7  8  9 10 11 12",
         {"1", "1", "0", "0", "Rainfed low nitrogen", "1", "2", "0", "3", "4", "5", "6", "7", "8",
          "9", "10", "11", "12"}},
        // @C CR INGENO CNAME
        // Level in 2, crop in 4-5, cultivar number ending in 12, its name from 14.
        {cultivarLine(), " 1 MZ IB0035 McCurdy 84aa", {"1", "MZ", "IB0035", "McCurdy 84aa"}},
        // @L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME
        // Field id from 4, station from 13, values ending in 26, 32, 38, 44, 50, 56, texture in
        // 58-61, depth ending in 67, soil id in 70-79, field name from 81.
        {fieldLine1(),
         " 1 UFGA0002 UFGA7801   1.5     0 DR001    50     0 00000 SALO   180  IBMZ910014 "
         "Gainesville",
         {"1", "UFGA0002", "UFGA7801", "1.5", "0", "DR001", "50", "0", "00000", "SALO", "180",
          "IBMZ910014", "Gainesville"}},
        // @T TDATE TIMPL  TDEP TNAME
        // Date in 4-8, implement ending in 14, depth in 20, name from 22.
        {tillageLine(),
         " 2 95040 TI001    15 Moldboard plough",
         {"2", "95040", "TI001", "15", "Moldboard plough"}},
        // @C CDATE CHCOD CHAMT  CHME CHDEP   CHT..CHNAME
        // Date in 4-8, values ending in 14, 20, 26, 32 and 38, name from 41.
        {chemicalLine(),
         " 1 96120 CH001  1.50 AP001    10 WEEDS  Herbicide",
         {"1", "96120", "CH001", "1.50", "AP001", "10", "WEEDS", "Herbicide"}},
        // @H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME
        // Date in 4-8, values ending in 14, 20, 26, 32 and 38, name from 40.
        {harvestLine(),
         " 1 96110 GS000     H     A 100.0  25.0 Maize grain",
         {"1", "96110", "GS000", "H", "A", "100.0", "25.0", "Maize grain"}},
        // @N NITROGEN    NMDEP NMTHR NAMNT NCODE NAOFF
        // Title from 4, values ending in 20, 26, 32, 38 and 44.
        {autoNitrogenLine(),
         " 1 NI             30    50    25 FE001 IB001",
         {"1", "NI", "30", "50", "25", "FE001", "IB001"}},
    };
    for (const auto &c : cases) {
        const LineResult r = layOut(c.layout, c.values);
        ASSERT_TRUE(r.ok) << c.layout.id << ": " << r.error.toStdString();
        EXPECT_EQ(r.line, c.line) << c.layout.id;
        ASSERT_EQ(c.layout.fields.size(), c.values.size()) << c.layout.id;
        for (size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(fieldText(c.line, c.layout.fields[i]), c.values[i])
                << c.layout.id << " " << c.layout.fields[i].name;
    }
}

TEST(Layout, ValuesTooLongLoseDecimalsOrAreRefused)
{
    const LineLayout &plot = plotLine();
    std::vector<QString> values(10, QStringLiteral("-99"));
    values[1] = QStringLiteral("1234.56"); // PRNO: five columns
    LineResult r = layOut(plot, values);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(fieldText(r.line, plot.fields[1]), "1235");
    values[1] = QStringLiteral("123456");
    r = layOut(plot, values);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "PRNO: value '123456' does not fit its 5 columns");
    // Levels of three characters fill the level column; four do not fit.
    std::vector<QString> tillage{"123", "95040", "Q001", "15", "Ploughing"};
    r = layOut(tillageLine(), tillage);
    EXPECT_EQ(r.line, "12395040  Q001    15 Ploughing");
    tillage[0] = QStringLiteral("1000");
    EXPECT_FALSE(layOut(tillageLine(), tillage).ok);
}

// A field may run on past its columns only where nothing follows it on the line: the harvest
// method, whose box takes 15 characters. A code that is not last (the field history) is still
// refused rather than pushing the field after it out of its columns.
TEST(Layout, OnlyALastFieldRunsOn)
{
    for (const LineLayout *l : allLines())
        for (size_t i = 0; i < l->fields.size(); ++i)
            if (l->fields[i].runOn != 0) {
                EXPECT_EQ(i + 1, l->fields.size()) << l->id << " " << l->fields[i].name;
                EXPECT_GT(l->fields[i].runOn, l->fields[i].window) << l->id;
            }

    const LineLayout &plot = plotLine();
    std::vector<QString> values(10, QStringLiteral("-99"));
    const Field &harm = plot.field("HARM");
    const struct {
        const char *harm;
        const char *tail; // the line from column 56
    } cases[] = {
        {"Hand", "  Hand"},
        {"Combi", " Combi"},
        {"Combin", " Combin"},
        {"By hand", " By hand"},
        {"Combine harvest", " Combine harvest"},
    };
    for (const auto &c : cases) {
        values[9] = QString::fromLatin1(c.harm);
        const LineResult r = layOut(plot, values);
        ASSERT_TRUE(r.ok) << c.harm << ": " << r.error.toStdString();
        EXPECT_EQ(r.line.substr(55), c.tail) << c.harm;
        EXPECT_EQ(r.line.substr(0, 55),
                  layOut(plot, std::vector<QString>(10, "-99")).line.substr(0, 55));
        EXPECT_EQ(fieldText(r.line, harm), c.harm);
    }
    values[9] = QStringLiteral("Combine harvests");
    LineResult r = layOut(plot, values);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "HARM: value 'Combine harvests' does not fit its 15 columns");

    std::vector<QString> field2(10, QStringLiteral("-99"));
    field2[0] = QStringLiteral("1");
    field2[8] = QStringLiteral("FH1001");
    r = layOut(fieldLine2(), field2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "FLHST: value 'FH1001' does not fit its 5 columns");
}

} // namespace
