// The layout description itself: headers as the file has them, fields under their header words,
// and every field read back from the columns it was laid out in.
#include "formats/experiment/layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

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

// Every field laid out at its widest is read back from its columns unchanged.
TEST(Layout, FieldsReadBackFromTheirColumns)
{
    for (const LineLayout *l : allLines()) {
        std::vector<QString> values;
        for (size_t i = 0; i < l->fields.size(); ++i) {
            const Field &f = l->fields[i];
            const int length = f.width == 0 ? 12 : f.window;
            QString v;
            for (int k = 0; k < length; ++k)
                v.append(QChar('A' + (static_cast<int>(i) + k) % 26));
            values.push_back(v);
        }
        const LineResult r = layOut(*l, values);
        ASSERT_TRUE(r.ok) << l->id << ": " << r.error.toStdString();
        for (size_t i = 0; i < l->fields.size(); ++i)
            EXPECT_EQ(fieldText(r.line, l->fields[i]), values[i])
                << l->id << " " << l->fields[i].name;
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
