// The bundled code tables are read by several programs through fixed columns; these checks
// catch an edit that shifts a column or breaks a rule the readers rely on.
#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"

#include "platform/testsupport/temp_suite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace
{

std::vector<std::string> demoLines(const char *name)
{
    std::vector<std::string> lines;
    // A failed read is recorded with EXPECT, since ASSERT can't be used in a function that returns
    // a value; the caller then goes on with whatever lines there are.
    const auto status = platform::readTextLines(testsupport::demoFolder() + "/" + name, lines);
    EXPECT_TRUE(status.ok) << status.describe().toStdString();
    return lines;
}

} // namespace

// Finds each section and walks its unit lines up to the next "*" line or the end, reading
// multiplier and offset from their fixed columns. A shifted column shows up as a field that is no
// number.
TEST(DemoWeatherVar, EverySectionHoldsUnitsWithNumericConversions)
{
    const std::vector<std::string> lines = demoLines("WEATHER.VAR");
    for (const char *section : {"*DATE", "*SRAD", "*TMAX", "*TMIN", "*RAIN", "*DEWP", "*WIND",
                                "*SUNH", "* PAR", "*TDRY", "*TWET", "*EVAP", "*RHUM"}) {
        // A new reader and state for each section, so every search starts at the top and the order
        // of sections in the table doesn't matter.
        platform::LineReader file(lines);
        weather::ParmFileState state;
        ASSERT_TRUE(weather::FindSection(file, section, state)) << section;
        int units = 0;
        while (!file.atEnd()) {
            const std::string &line = weather::readLine(file, state);
            // This line already heads the next section and must not be counted as a unit.
            if (!line.empty() && line[0] == '*')
                break;
            double multiplier = 0, offset = 0;
            EXPECT_TRUE(weather::FieldToReal(multiplier, line, 63, 8)) << line;
            EXPECT_TRUE(weather::FieldToReal(offset, line, 72, 8)) << line;
            EXPECT_FALSE(platform::rightTrimmed(line.substr(0, 10)).empty()) << line;
            if (units == 0) { // the first unit is the station's own: no conversion
                EXPECT_EQ(std::make_pair(multiplier, offset), std::make_pair(1.0, 0.0)) << section;
            }
            ++units;
        }
        EXPECT_GE(units, 1) << section;
        EXPECT_LE(units, 14) << section;
        if (std::string_view(section) == "*DATE") {
            EXPECT_EQ(units, 14); // one line per date code, in code order
        }
    }
}

// The second search goes on from where the first stopped, at *TMAX, and leaves the unit's line in
// state.LineBuffer. The offset is added before multiplying; the other way round 77 F would give
// about 10.8.
TEST(DemoWeatherVar, FahrenheitConvertsToCelsius)
{
    const std::vector<std::string> lines = demoLines("WEATHER.VAR");
    platform::LineReader file(lines);
    weather::ParmFileState state;
    ASSERT_TRUE(weather::FindSection(file, "*TMAX", state));
    ASSERT_TRUE(weather::FindSection(file, "F ", state));
    double multiplier = 0, offset = 0;
    weather::FieldToReal(multiplier, state.LineBuffer, 63, 8);
    weather::FieldToReal(offset, state.LineBuffer, 72, 8);
    // 77 F = (77 - 32) * 5 / 9 = 25 C.
    EXPECT_NEAR((77.0 + offset) * multiplier, 25.0, 0.001);
}

TEST(DemoDataCde, CodesAreUniqueAndSummaryCodesAreFoundBySubstringSafely)
{
    const std::vector<std::string> lines = demoLines("DATA.CDE");
    std::map<std::string, std::vector<std::string>> sections;
    std::set<std::string> allCodes;
    std::string current;
    // The first line is passed over; messages print i + 1 to give line numbers counted from 1.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        // The blank test comes first, so line[0] is read only from a line that has characters.
        if (platform::rightTrimmed(line).empty() || line[0] == '@')
            continue;
        ASSERT_NE(line[0], '!') << "comment inside a section, line " << i + 1;
        if (line[0] == '*') {
            current = platform::rightTrimmed(line);
            continue;
        }
        const std::string code = platform::rightTrimmed(line.substr(0, 7));
        // One set serves all sections, so a code repeated in another section fails as well.
        EXPECT_TRUE(allCodes.insert(code).second) << "duplicate code " << code;
        EXPECT_LE(code.size(), 5u) << code; // the observed-data editor keeps five characters
        // Index 22 must be the blank between label and description. The description starts at 23,
        // and 23 + 35 gives the limit of 58.
        EXPECT_EQ(line.size() > 22 ? line[22] : ' ', ' ') << "label overruns, line " << i + 1;
        EXPECT_LE(line.size(), 58u) << "description longer than 35, line " << i + 1;
        sections[current].push_back(code);
    }
    // A missing section yields an empty list here and fails the next check. In the pairs below a
    // code may match itself, but a code "HWA" beside "HWAM" would fail, as a search for it would
    // also hit the longer one.
    const auto &summary = sections["*SUMMARY"];
    ASSERT_FALSE(summary.empty());
    // Summary output headers are searched for each code as a substring.
    for (const auto &a : summary)
        for (const auto &b : summary)
            EXPECT_TRUE(a == b || b.find(a) == std::string::npos) << a << " inside " << b;
    for (const char *code :
         {"PDAT", "ADAT", "MDAT", "HWAM", "CWAM", "PRCP", "IRCM", "NICM", "TNAM", "FNAM"})
        EXPECT_NE(std::find(summary.begin(), summary.end(), code), summary.end()) << code;
    const auto &growth = sections["*GROWTH"];
    for (const char *code : {"DAP", "LAID", "CWAD", "GWAD", "HIAD"})
        EXPECT_NE(std::find(growth.begin(), growth.end(), code), growth.end()) << code;
    // Uses count() because operator[] would create the section it is asked about.
    EXPECT_TRUE(sections.count("*WATER") && sections.count("*NITROGEN") &&
                sections.count("*WEATHER"));
}
