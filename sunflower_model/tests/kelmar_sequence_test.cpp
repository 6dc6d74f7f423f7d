// Run mode Q: one season per run, the state handed on through TMP.DAT.
#include "sunflower_model/core/carry_over.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/driver.h"
#include "sunflower_model/core/stop.h"

#include "platform/testsupport/temp_suite.h"
#include "platform/text_io.h"
#include "platform/years.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sstream>

using namespace kelmar;

namespace
{

// The shared starting point of the round-trip and malformed-file tests. Several values, such as
// 0.7 / 3 and 1.0 / 7, have no short decimal form, so a writer that rounded its numbers would fail
// the exact comparisons below.
State layeredState()
{
    State s;
    s.soil.layerCount = 3;
    for (size_t l = 0; l < 3; ++l) {
        s.soil.thickness[l] = 10.0 * (l + 1);
        // Depth is the running sum of the thicknesses 10, 20 and 30, giving 10, 30 and 60. The
        // last one has to agree with profileDepth, set to 60 below.
        s.soil.depth[l] = l == 0 ? 10 : s.soil.depth[l - 1] + s.soil.thickness[l];
        s.water.SW[l] = 0.1 + 0.0123456789 * l;
        s.nitrogen.NO3[l] = 3.3 / (l + 1);
        s.nitrogen.NH4[l] = 0.7 / 3 * (l + 1);
        s.nitrogen.NO3kg[l] = 1.0 / 7;
        s.soil.BD[l] = 1.4;
    }
    s.soil.profileDepth = 60;
    s.soilTemperature.memory = {12.1, 11.9, 11.7, 10.2, 9.99999999};
    s.soilTemperature.memorySum = 55.88999999;
    s.generator.seeds = {123, 45, 678, 90};
    s.currentDate = 2026365;
    s.run.runNumber = 4;
    return s;
}

TEST(KelmarCarryOver, WrittenAndReadBackExactly)
{
    QTemporaryDir dir;
    const State before = layeredState();
    carryover::WriteCarryOverState(before, dir.filePath("TMP.DAT"));
    State after;
    // The reader is handed the soil profile first, then BD is cleared, so the 1.4 checked in the
    // loop can have come from nowhere but the file.
    after.soil = before.soil;
    after.soil.BD = {};
    carryover::ReadCarryOverState(after, dir.filePath("TMP.DAT"));
    // The day the first state ended on comes back as the start date of the next one, not as its
    // current date.
    EXPECT_EQ(after.controls.SDATE, 2026365);
    EXPECT_EQ(after.run.runNumber, 4);
    for (size_t l = 0; l < 3; ++l) {
        EXPECT_EQ(after.water.SW[l], before.water.SW[l]) << l;
        EXPECT_EQ(after.nitrogen.NO3[l], before.nitrogen.NO3[l]) << l;
        EXPECT_EQ(after.nitrogen.NH4[l], before.nitrogen.NH4[l]) << l;
        EXPECT_EQ(after.soil.BD[l], 1.4);
    }
    EXPECT_EQ(after.soilTemperature.memory, before.soilTemperature.memory);
    EXPECT_EQ(after.soilTemperature.memorySum, before.soilTemperature.memorySum);
    EXPECT_EQ(after.generator.seeds, before.generator.seeds);
    // The next season starts the day after: day 365 moves to 1 January.
    EXPECT_EQ(dates::AddDays(after.controls.SDATE, 1), 2027001);
}

TEST(KelmarCarryOver, MalformedFilesStopWithTheLine)
{
    QTemporaryDir dir;
    const State s = layeredState();
    // The records are taken as text, so a case can spoil one of them while the rest stay as the
    // writer makes them.
    auto lines = carryover::carryOverLines(s);
    const auto good = lines;
    struct Case {
        const char *name;
        std::function<void(std::vector<std::string> &)> change;
        int number, line;
    } cases[] = {
        {"a word in a record", [](auto &l) { l[5] = "1.0 x 0.5"; }, FileLayer::NotANumber, 6},
        {"cut short", [](auto &l) { l.resize(20); }, FileLayer::EndOfFile, 0},
        {"another soil", [](auto &l) { l[2] = "0 0 60 5"; }, FileLayer::BadValue, 3},
        {"day 624", [](auto &l) { l[0] = "22624 1"; }, FileLayer::BadValue, 1},
        {"day 366 of a common year", [](auto &l) { l[0] = "26366 1"; }, FileLayer::BadValue, 1},
        {"no day", [](auto &l) { l[0] = "0 1"; }, FileLayer::BadValue, 1},
        {"residue that overflows the fresh organic matter",
         [](auto &l) {
             l[1] = "1.7e308 0";
             l[12] = "1.7e308 " + l[12];
         },
         FileLayer::BadValue, 2},
    };
    for (const auto &c : cases) {
        // The changes edit the list in place, so it is restored first; otherwise the shortened
        // list of one case would reach the next.
        lines = good;
        c.change(lines);
        ASSERT_TRUE(platform::writeTextLines(dir.filePath("TMP.DAT"), lines));
        State t;
        // The matching soil goes in beforehand, so that the stop comes from the changed record and
        // not from a profile that differs.
        t.soil = s.soil;
        try {
            carryover::ReadCarryOverState(t, dir.filePath("TMP.DAT"));
            // FAIL returns from the test instead of throwing, so a file that is wrongly accepted
            // ends the loop here and is not caught below.
            FAIL() << c.name;
        } catch (const StopError &e) {
            EXPECT_EQ(e.stop().number, c.number) << c.name;
            EXPECT_EQ(e.stop().file, "TMP.DAT") << c.name;
            if (c.line) {
                EXPECT_EQ(e.stop().line, c.line) << c.name;
            }
        }
    }
}

TEST(KelmarCarryOver, DatesMoveIntoTheNewSeason)
{
    State s;
    // The start date sets the target year: planting on 2026120 becomes 2027120, and the 26 in the
    // weather file name becomes 27.
    s.controls.SDATE = 2027001;
    s.controls.WTHER = 'M';
    s.id.weatherFileName = "DEMO2601.WTH";
    s.id.CR = "SU";
    s.PDATE = 2026120;
    s.controls.FERTI = 'R';
    // The first entry, 2027010, decides for the whole list. The second one lies in 2026 and still
    // is not moved.
    s.management.fertilisers = {{2027010, 1, "", 0, 30}, {2026300, 1, "", 0, 30}};
    s.controls.IRRIG = 'R';
    s.management.irrigationDates = {2026150, 2026170};
    s.management.irrigationEventCount = 2;
    carryover::ShiftDatesForNextRun(s);
    EXPECT_EQ(s.id.weatherFileName, "DEMO2701.WTH");
    EXPECT_EQ(s.PDATE, 2027120);
    EXPECT_EQ(s.management.irrigationDates[1], 2027170);
    // A fertiliser list whose first date is already in the new season stays as it is.
    EXPECT_EQ(s.management.fertilisers[1].date, 2026300);
    // Fallow with harvest by days after planting: the harvest dates do not move.
    State f;
    f.controls.SDATE = 2026225;
    f.id.CR = "FA";
    f.controls.HARVS = 'D';
    // With 'D' the 40 is a count of days, so adding a year to it would make it meaningless.
    f.management.harvests = {{40, 0, 'H', 100, 0}};
    carryover::ShiftDatesForNextRun(f);
    EXPECT_EQ(f.management.harvests[0].date, 40);
    f.controls.HARVS = 'R';
    // Day 119 in the start year would be 2026119, which is before 2026225, so the result is
    // 2027119 again.
    f.management.harvests = {{2027119, 0, 'H', 100, 0}};
    carryover::ShiftDatesForNextRun(f);
    EXPECT_EQ(f.management.harvests[0].date, 2027119); // to 2026, before the start: one more
}

TEST(KelmarCarryOver, DemoSequenceContinuesTheSeason)
{
    testsupport::TempSuite suite{"Genotype/SUKAV045.SPE",    "Sunflower/DEMO2601.SUA",
                                 "Sunflower/KELMARQ1.INP",   "Sunflower/KELMARQ2.INP",
                                 "Weather/Climate/DEMO.CLI", "Weather/DEMO2601.WTH"};
    // Fixes the century chosen for two-digit years, so the result does not depend on the year in
    // which the test runs.
    const platform::ReferenceYearScope referenceYear(2026);
    const QString folder = suite.file("Sunflower");
    // Remembered before the change because the runs are given bare file names, which resolve
    // against the current folder.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    // With no earlier file present, the existence check after the first run proves that this run
    // wrote it.
    QFile::remove(folder + "/TMP.DAT");
    std::ostringstream out;
    std::istringstream in;
    const RunResult first = runModel({"KELMARQ1.INP", "I", "Q", "1"}, Console{&out, &in});
    ASSERT_FALSE(first.stop) << first.stop->key << first.stop->number << first.stop->detail;
    ASSERT_TRUE(QFile::exists(folder + "/TMP.DAT"));
    const RunResult second = runModel({"KELMARQ2.INP", "I", "Q", "1"}, Console{&out, &in});
    ASSERT_FALSE(second.stop) << second.stop->key << second.stop->number << second.stop->detail;
    std::vector<std::string> summary;
    ASSERT_TRUE(platform::readTextLines(folder + "/DEMO2601.SUS", summary));
    // Four heading lines and one record per run: the second run adds to the summary of the first
    // instead of replacing it.
    ASSERT_EQ(summary.size(), 6u);
    EXPECT_EQ(summary[4].substr(0, 3), "  1");
    EXPECT_EQ(summary[5].substr(0, 3), "  2");
    EXPECT_EQ(summary[5].substr(10, 3), " FA");
    // Characters 68 to 72 hold the harvest date and 44 to 48 the start date, both with two-digit
    // years. They are completed first so that AddDays can cross a year end.
    const int firstHarvest = dates::completeDate(std::atoi(summary[4].substr(67, 5).c_str()));
    const int secondStart = dates::completeDate(std::atoi(summary[5].substr(43, 5).c_str()));
    EXPECT_EQ(secondStart, dates::AddDays(firstHarvest, 1));
    // The fallow's harvest day 119 lies before the second run's start, so it moves into the
    // next year: the fallow ends the day before the next season's planting on day 120, on
    // weather generated from the demo climate file.
    EXPECT_EQ(summary[5].substr(67, 5), "27119");
    QDir::setCurrent(previous);
}

} // namespace
