// The same small experiment files and A and T files read through every program that reads them:
// the shell's experiment list, the graph program, the crop model's stand-in and the sunflower
// model. Where they read a line they read the same treatment, name and value, in the format's
// columns; where one cannot, each names the same line and none takes a guessed value.
#include "crop_model_stand_in/core/experiment_file.h"
#include "crop_model_stand_in/core/observed.h"
#include "graph_tool/core/observed.h"
#include "graph_tool/core/text_rules.h"
#include "graph_tool/core/timeseries.h"
#include "platform/cp1252.h"
#include "platform/notice.h"
#include "platform/numbers.h"
#include "platform/text_io.h"
#include "shell/core/shell_database.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/state.h"
#include "sunflower_model/core/stop.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

QByteArray fileOf(const std::vector<std::string> &lines)
{
    QByteArray bytes;
    for (const std::string &l : lines)
        bytes += QByteArray::fromStdString(l) + "\r\n";
    return bytes;
}

// ---- Experiment files: the treatment lines -------------------------------------------------

using Listed = std::vector<std::pair<int, QString>>; // number, trimmed name, in file order

struct Listing {
    Listed treatments;
    std::vector<int> namedLines; // lines a notice named
    bool refused = false;        // the program refused the whole file
};

Listing shellListing(const QString &folder, const QString &fileName)
{
    Listing out;
    QTemporaryDir program;
    shell::ShellDatabase db;
    EXPECT_TRUE(db.SetupBDE(program.path()).ok);
    const QString table = shell::ExpTableName(QStringLiteral("Maize"));
    EXPECT_TRUE(db.CreateOutputTable(table).ok);
    platform::CollectingSink notices;
    EXPECT_TRUE(db.FillExperimentTable(table, folder, {fileName}, nullptr, &notices).ok);
    for (const shell::ExperimentRecord &r : db.records(table))
        if (!r.TrtNo.isEmpty())
            out.treatments.emplace_back(r.TrtNo.left(3).trimmed().toInt(), r.TrtName.trimmed());
    for (const platform::Notice &n : notices.notices)
        out.namedLines.push_back(n.where.line);
    return out;
}

Listing graphListing(const QString &path)
{
    Listing out;
    std::vector<std::string> raw;
    EXPECT_TRUE(platform::readTextLines(path, raw).ok);
    platform::Notices notices;
    const QMap<int, QString> names = penvik::treatmentNames(raw, path, &notices);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.treatments.emplace_back(it.key(), it.value().trimmed());
    for (const platform::Notice &n : notices)
        out.namedLines.push_back(n.where.line);
    return out;
}

Listing standinListing(const QString &path)
{
    Listing out;
    standin::Experiment e;
    const platform::Status st = standin::readExperimentFile(path, e);
    if (!st.ok) {
        out.refused = true;
        out.namedLines.push_back(st.line);
        return out;
    }
    for (const standin::Treatment &t : e.treatments)
        out.treatments.emplace_back(t.number, platform::fromCp1252(t.name));
    return out;
}

Listed sortedByNumber(Listed l)
{
    std::stable_sort(l.begin(), l.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    return l;
}

// A treatment line in the layout's columns: the key (columns 1-8), the name padded to its 25
// columns (10-34), then the levels from column 35.
std::string treatmentLine(const std::string &key, const std::string &name,
                          const std::string &levels = "  1  1  0  1  1  0  0  0  0  0  0  1  1")
{
    std::string padded = name;
    padded.resize(25, ' ');
    return key + " " + padded + levels;
}

struct OutlineCase {
    const char *name;
    std::vector<std::string> treatmentLines; // after the heading and the header line
    Listed listed;                           // what every program lists
    int namedLine = 0;                       // the line every program names (0: none)
    std::vector<std::string> after = {};     // lines after the section
};

} // namespace

TEST(TreatmentLinesThroughEveryProgram, SameTreatmentsAndNamesOrTheSameLineNamed)
{
    const OutlineCase cases[] = {
        {"a name filling its 25 columns, a level of 100 right after it",
         {treatmentLine(" 1 1 0 0", "Twenty-five characters, a",
                        "100  1  0  1  1  0  0  0  0  0  0  1  1"),
          treatmentLine(" 2 1 0 0", "Irrigated")},
         {{1, "Twenty-five characters, a"}, {2, "Irrigated"}}},
        {"a blank line between treatments",
         {treatmentLine(" 1 1 0 0", "Rainfed"), "", treatmentLine(" 2 1 0 0", "Irrigated")},
         {{1, "Rainfed"}, {2, "Irrigated"}}},
        {"a comment line between treatments",
         {treatmentLine(" 1 1 0 0", "Rainfed"), "! the irrigated plots",
          treatmentLine(" 2 1 0 0", "Irrigated")},
         {{1, "Rainfed"}, {2, "Irrigated"}}},
        {"a Windows-1252 name",
         {treatmentLine(" 1 1 0 0", "O\x92Neill plot")},
         {{1, QStringLiteral("O\u2019Neill plot")}}},
        // The R column left out: the name and the levels stand a column to the left.
        {"a key with a column left out",
         {std::string(" 1 0 0 Rainfed") + std::string(18, ' ') +
              "  1  1  0  1  1  0  0  0  0  0  0  1  1",
          treatmentLine(" 2 1 0 0", "Irrigated")},
         {{2, "Irrigated"}},
         5},
        {"a letter in the treatment number",
         {treatmentLine(" 1x1 0 0", "Rainfed"), treatmentLine(" 2 1 0 0", "Irrigated")},
         {{2, "Irrigated"}},
         5},
        {"a second list of treatments",
         {treatmentLine(" 1 1 0 0", "Rainfed")},
         {{1, "Rainfed"}},
         7,
         {"*CULTIVARS", "*TREATMENTS", treatmentLine(" 9 1 0 0", "Second list")}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const OutlineCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {
            "*EXP.DETAILS: TRTS2601MZ TREATMENT LINES", "",
            "*TREATMENTS                        -------------FACTOR LEVELS------------",
            "@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM"};
        lines.insert(lines.end(), c.treatmentLines.begin(), c.treatmentLines.end());
        lines.insert(lines.end(), c.after.begin(), c.after.end());
        const QString path = dir.filePath(QStringLiteral("TRTS2601.MZX"));
        ASSERT_TRUE(platform::writeFileAtomically(path, fileOf(lines)).ok);

        const Listing shellRead = shellListing(dir.path(), QStringLiteral("TRTS2601.MZX"));
        const Listing graphRead = graphListing(path);
        const Listing standinRead = standinListing(path);
        const std::vector<int> named =
            c.namedLine ? std::vector<int>{c.namedLine} : std::vector<int>{};

        EXPECT_EQ(shellRead.treatments, c.listed);
        EXPECT_EQ(shellRead.namedLines, named);
        EXPECT_EQ(graphRead.treatments, sortedByNumber(c.listed));
        EXPECT_EQ(graphRead.namedLines, named);
        // The model runs no file with a line it cannot read: it refuses it, naming the same line.
        EXPECT_EQ(standinRead.refused, c.namedLine != 0);
        if (standinRead.refused)
            EXPECT_EQ(standinRead.namedLines, named);
        else
            EXPECT_EQ(standinRead.treatments, c.listed);
    }
}

// ---- A files: the end-of-season values ------------------------------------------------------

namespace
{

// What a program holds for treatment 2: yield (HWAM), biomass (CWAM), LAIX and the anthesis
// day of the year; absent where it holds no value.
struct Harvest {
    std::optional<double> yield, biomass, lai;
    std::optional<int> anthesisDay;
    bool named = false; // the program named the row's line
};

std::optional<double> ofMeasured(double v)
{
    return v == -99 ? std::nullopt : std::optional<double>(v);
}

Harvest standinHarvest(const QString &path, int rowLine)
{
    const standin::ObservedData data = standin::readObservedFile(path);
    Harvest h;
    for (const platform::rows::Problem &p : data.problems.problems())
        h.named = h.named || p.line == rowLine;
    const auto m = data.measured.find(2);
    if (m == data.measured.end())
        return h;
    h.yield = ofMeasured(m->second.yield);
    h.biomass = ofMeasured(m->second.biomass);
    h.lai = ofMeasured(m->second.maxLai);
    if (m->second.anthesisDate != -99)
        h.anthesisDay = static_cast<int>(m->second.anthesisDate) % 1000;
    return h;
}

Harvest kelmarHarvest(const QString &path)
{
    kelmar::Measured m;
    kelmar::measured::ReadObservedHarvestData(path, "HARV2601.SUA", 2, 2026100, m);
    const auto value = [&](const char *key) -> std::optional<double> {
        const std::string &text =
            m.texts[static_cast<size_t>(kelmar::measured::measuredIndex(key))];
        const std::optional<double> v = platform::parseNumber(QString::fromStdString(text));
        return v && *v != -99 ? v : std::nullopt;
    };
    Harvest h;
    h.yield = value("HWAM");
    h.biomass = value("CWAM");
    h.lai = value("LAIX");
    if (m.ADAT != -99)
        h.anthesisDay = m.ADAT % 1000;
    return h;
}

struct HarvestCase {
    const char *name;
    std::string header;
    std::string row; // treatment 2's line
    Harvest expected;
    bool standinRefusesRow = false; // the stand-in uses no row short of a value, and names it
};

} // namespace

TEST(AFileThroughEveryProgram, SameValuesUnderTheSameNames)
{
    // The codes right-aligned in their six columns, and in the fields' characters 2-5.
    const std::string aligned = "@TRNO   ADAT  MDAT  HWAM  CWAM  LAIX";
    const HarvestCase cases[] = {
        {"codes and values right-aligned in their fields",
         aligned,
         "     2 26200 26250  5000  9000   3.1",
         {5000, 9000, 3.1, 200}},
        {"codes in the fields' characters 2-5",
         "@TRNO  ADAT  MDAT  HWAM  CWAM  LAIX",
         "     2 26200 26250  5000  9000   3.1",
         {5000, 9000, 3.1, 200}},
        {"-99 is missing and -9 a value",
         aligned,
         "     2 26200 26250   -99    -9   3.1",
         {std::nullopt, -9, 3.1, 200}},
        // No program takes CWAM's 9000 for the yield.
        {"a blank yield among other values",
         aligned,
         "     2 26200 26250        9000   3.1",
         {std::nullopt, 9000, 3.1, 200},
         true},
        {"a letter in the treatment number", aligned, "    2x 26200 26250  5000  9000   3.1", {}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const HarvestCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = {"*EXP. DATA (A): HARV2601SU HARVEST",
                                                "",
                                                c.header,
                                                "     1 26190 26240  4000  8000   2.9",
                                                "   ! a note row of the section",
                                                c.row};
        const QString path = dir.filePath(QStringLiteral("HARV2601.SUA"));
        ASSERT_TRUE(platform::writeFileAtomically(path, fileOf(lines)).ok);
        const Harvest standinRead = standinHarvest(path, 6);
        const Harvest kelmarRead = kelmarHarvest(path);

        EXPECT_EQ(kelmarRead.yield, c.expected.yield);
        EXPECT_EQ(kelmarRead.biomass, c.expected.biomass);
        EXPECT_EQ(kelmarRead.lai, c.expected.lai);
        EXPECT_EQ(kelmarRead.anthesisDay, c.expected.anthesisDay);
        const bool rowUnread = c.standinRefusesRow || !c.expected.anthesisDay;
        EXPECT_EQ(standinRead.named, rowUnread);
        if (rowUnread) {
            EXPECT_FALSE(standinRead.yield);
            EXPECT_FALSE(standinRead.biomass);
            continue;
        }
        EXPECT_EQ(standinRead.yield, c.expected.yield);
        EXPECT_EQ(standinRead.biomass, c.expected.biomass);
        EXPECT_EQ(standinRead.lai, c.expected.lai);
        EXPECT_EQ(standinRead.anthesisDay, c.expected.anthesisDay);
    }
}

// ---- T files: the time courses --------------------------------------------------------------

namespace
{

using Course = std::set<std::pair<int, double>>; // (days after 30 April 2026, LAID) of treatment 1

Course graphCourse(const QString &path)
{
    penvik::FileLines lines;
    EXPECT_TRUE(penvik::myReadFile(path, penvik::ReadKind::TFile, lines).ok());
    platform::CollectingSink notices;
    const penvik::ParsedObserved parsed = penvik::parseObserved(lines, path, notices);
    EXPECT_TRUE(notices.notices.isEmpty());
    const auto laid = parsed.columns.indexOf(QStringLiteral("LAID"));
    Course out;
    for (const penvik::ObservedRow &r : parsed.rows)
        if (r.TRNO == 1 && laid >= 0 && !penvik::isNull(r.values[static_cast<size_t>(laid)]))
            out.emplace(r.DATE - 120, r.values[static_cast<size_t>(laid)]);
    return out;
}

// The sunflower model's pest observations of treatment 1 with LAID taken as the pest's code:
// its rows under a header without the code hold 0, which no row of these files observes.
Course kelmarCourse(const QString &path)
{
    kelmar::PestTable table;
    table.count = 1;
    table.entries[0].code = "LAID";
    kelmar::measured::IPPROG(path, "COUR2601.SUT", 2026120, 1, table);
    Course out;
    for (const kelmar::PestTable::Observation &o : table.observations)
        if (o.values.size() == 1 && o.values[0] != 0)
            out.emplace(o.daysAfterPlanting, o.values[0]);
    return out;
}

} // namespace

TEST(TFileThroughEveryProgram, SameCourseOfTheSameTreatment)
{
    const struct {
        const char *name;
        std::vector<std::string> sections;
        Course expected;
    } cases[] = {
        {"one section",
         {"@TRNO   DATE  LAID  CWAD", "     1 26150  0.50   210", "     2 26150  0.40   200",
          "     1 26160  0.70   300"},
         {{30, 0.5}, {40, 0.7}}},
        {"note rows and a blank line inside the section",
         {"@TRNO   DATE  LAID  CWAD", "     1 26150  0.50   210", "   ! resampled", "",
          "     1 26160  0.70   300"},
         {{30, 0.5}, {40, 0.7}}},
        // Each section's values stand under its own header: CWAD's 300 is no LAID.
        {"a second section with other columns",
         {"@TRNO   DATE  CWAD", "     1 26150   210", "     1 26160   300", "",
          "@TRNO   DATE  CWAD  LAID", "     1 26170   400  0.90", "     2 26170   380  0.80"},
         {{50, 0.9}}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"*EXP. DATA (T): COUR2601SU COURSES", ""};
        lines.insert(lines.end(), c.sections.begin(), c.sections.end());
        const QString path = dir.filePath(QStringLiteral("COUR2601.SUT"));
        ASSERT_TRUE(platform::writeFileAtomically(path, fileOf(lines)).ok);
        EXPECT_EQ(graphCourse(path), c.expected);
        try {
            EXPECT_EQ(kelmarCourse(path), c.expected);
        } catch (const kelmar::StopError &e) {
            ADD_FAILURE() << "the model stopped: " << e.stop().detail;
        }
    }
}
