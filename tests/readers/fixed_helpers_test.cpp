// The same texts through every reader that cuts fixed columns or reads a whole number on its
// way: each must give what the one cutter (platform::fixed::columns) and the one whole-number
// reading (platform::fixed::parseInt) give, whatever convention it counts its columns in.
#include "climate_phase_years/core/inputs.h"
#include "climate_phase_years/core/reporter.h"
#include "formats/codes/data_cde.h"
#include "formats/cultivar/cultivar_file.h"
#include "formats/experiment/field_rules.h"
#include "formats/experiment/layout.h"
#include "formats/experiment/numbers.h"
#include "formats/observed/observed_rows.h"
#include "tool_common/control_levels/control_levels.h"
#include "tool_common/run/batch_file.h"
#include "weather_manager/core/monthly_targets.h"

#include "platform/fixed_format.h"

#include <QString>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace
{

QString cut(const std::string &line, int first, int last)
{
    return QString::fromLatin1(platform::fixed::columns(line, first, last));
}

std::optional<int> wholeNumber(const std::string &text)
{
    int v = 0;
    return platform::fixed::parseInt(text, v) ? std::optional<int>(v) : std::nullopt;
}

// Lines that end before, inside and after the fields read below.
const std::vector<std::string> &lines()
{
    static const std::vector<std::string> all = {
        "",
        "A",
        "ABCDEFGHIJ",                                           // ends inside the second field
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",                 // ends inside the description
        "IB0001 A LONG VARIETY NAME..... . IB0001 1.5 2.5 3.5", // past every field
        std::string(100, 'x'),
    };
    return all;
}

} // namespace

TEST(OneCutter, EveryFormerCutterCutsTheSameColumns)
{
    for (const std::string &line : lines()) {
        SCOPED_TRACE(line);
        // The codes file: code 1-7, label 8-22, description 24-78 (once counted from 0).
        std::vector<datacodes::CodeLine> codes;
        datacodes::dataCdeCodesFromLines({line.empty() ? std::string("x") : line}, codes, false);
        if (!line.empty() && line[0] != '!' && line[0] != '@' && line[0] != '*') {
            ASSERT_EQ(codes.size(), 1u);
            EXPECT_EQ(QString::fromStdString(codes[0].code), cut(line, 1, 7));
            EXPECT_EQ(QString::fromStdString(codes[0].label), cut(line, 8, 22));
            EXPECT_EQ(QString::fromStdString(codes[0].description), cut(line, 24, 78));
        }
        // The treatment key of the batch lists (first and width, on text).
        const QString key = QString::fromLatin1(line.substr(0, std::min<size_t>(line.size(), 8)));
        const toolcommon::run::TreatmentRow plain =
            toolcommon::run::treatmentRowFromKey(key, {}, {}, false);
        EXPECT_EQ(plain.trtNo, cut(line.substr(0, 8), 1, 3));
        EXPECT_EQ(plain.s, cut(line.substr(0, 8), 4, 4));
        EXPECT_EQ(plain.c, cut(line.substr(0, 8), 5, 6));
        EXPECT_EQ(plain.o, cut(line.substr(0, 8), 7, 8));
        const toolcommon::run::TreatmentRow sequence =
            toolcommon::run::treatmentRowFromKey(key, {}, {}, true);
        EXPECT_EQ(sequence.trtNo, cut(line.substr(0, 8), 1, 2));
        EXPECT_EQ(sequence.s, cut(line.substr(0, 8), 3, 4));
        // Every field of the experiment file's layout, a name field running to the line's end.
        for (const expfile::LineLayout *layout : expfile::allLines())
            for (const expfile::Field &f : layout->fields)
                EXPECT_EQ(QString::fromLatin1(expfile::fieldColumns(line, f)),
                          f.width > 0 ? cut(line, f.start, f.start + f.width - 1)
                                      : cut(line, f.start, int(line.size())))
                    << layout->id << " " << f.name;
        // The observed rows' six-column fields (once counted from 0).
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(QString::fromLatin1(observed::fieldBytes(line, k)),
                      cut(line, 6 * k + 1, 6 * k + 6))
                << k;
        // The cultivar list (id, name and ecotype columns of the line).
        if (!line.empty() && line.find_first_not_of(' ') == 0) {
            const std::vector<cultivarfile::CultivarEntry> list =
                cultivarfile::readCultivarList({"@VAR# VRNAME.......... EXPNO   ECO#", line});
            ASSERT_EQ(list.size(), 1u);
            EXPECT_EQ(list[0].id,
                      cut(line, cultivarfile::culcol::IdFirst, cultivarfile::culcol::IdLast));
            EXPECT_EQ(list[0].name,
                      cut(line, cultivarfile::culcol::NameFirst, cultivarfile::culcol::NameLast));
            EXPECT_EQ(list[0].ecotype,
                      cut(line, cultivarfile::culcol::EcoFirst, cultivarfile::culcol::EcoLast));
        }
    }
    // What each convention gives at its edges, by hand.
    EXPECT_EQ(platform::fixed::columns("ABC", 2, 10), "BC");
    EXPECT_EQ(platform::fixed::columns("ABC", 4, 4), "");
    EXPECT_EQ(platform::fixed::columns("ABC", 2, 1), "");
    EXPECT_EQ(platform::fixed::columns("ABC", 0, 1), "A");
    EXPECT_EQ(platform::fixed::columnsFrom("ABC", 2), "BC");
    EXPECT_EQ(platform::fixed::columnsFrom("ABC", 0), "ABC");
    EXPECT_EQ(platform::fixed::columnsFrom("ABC", 4), "");
}

TEST(OneWholeNumber, EveryFormerParserReadsTheSameTexts)
{
    // Texts of at most six characters: the control level reads no more.
    const char *const texts[] = {"1997", "+5",  "-3",     "007",   "0",   "+-5", "-+5",
                                 "12x",  "x12", "1.5",    "1e3",   "+",   "-",   "99999",
                                 "12 x", " 12", "123456", "2,000", "0x10"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const std::optional<int> expected = wholeNumber(text);

        // A year list: one year a line.
        olbrek::YearList list;
        olbrek::CollectingReporter reporter;
        olbrek::ReadYearListLines(QStringLiteral("years.txt"), {text}, list, reporter);
        if (expected) {
            EXPECT_EQ(list.Years, std::vector<int>{*expected});
            EXPECT_TRUE(reporter.faults.empty());
        } else {
            EXPECT_TRUE(list.Years.empty());
            EXPECT_EQ(reporter.faults.size(), 1u);
        }

        // A monthly target period: the text as the start year.
        skyrel::MonthlyTargetPeriod period;
        const platform::Status st = skyrel::readMonthlyTargetPeriod(
            {"targets", std::string(text) + " 1 3000 12"}, QStringLiteral("t.txt"), period);
        const bool refusedAsNoNumber = st.message.contains(QStringLiteral("four integers"));
        EXPECT_EQ(refusedAsNoNumber, !expected);
        if (st.ok) {
            EXPECT_EQ(period.startYear, *expected);
        }

        // A number column of the model's batch list (its first six characters).
        int listed = -1;
        EXPECT_EQ(toolcommon::run::listValue(QString::fromLatin1(text), listed),
                  expected.has_value());
        EXPECT_EQ(listed, expected.value_or(0));

        // A simulation control level, in the six columns below "@CTRNO".
        int level = 0, bad = 0;
        const bool read = toolcommon::readControlLevel({"@CTRNO", text}, level, bad);
        EXPECT_EQ(read, expected.has_value());
        if (expected) {
            EXPECT_EQ(level, *expected);
        } else {
            EXPECT_GT(bad, 0);
        }
    }
    // What the one reading refuses that the former ones took: two signs, and a trailing letter
    // after the fourth number of a period.
    int v = 0;
    EXPECT_FALSE(platform::fixed::parseInt("+-5", v));
    skyrel::MonthlyTargetPeriod period;
    EXPECT_FALSE(
        skyrel::readMonthlyTargetPeriod({"t", "2000 1 2001 12x"}, QStringLiteral("t.txt"), period)
            .ok);
    EXPECT_TRUE(skyrel::readMonthlyTargetPeriod({"t", "2000 1 2001 12 rest"},
                                                QStringLiteral("t.txt"), period)
                    .ok);
    EXPECT_EQ(period.stopMonth, 12);
}
