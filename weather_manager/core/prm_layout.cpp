/*
 * Writes and reads the monthly sections of the parameter file from one table per section. A row's
 * place in its table is its index in the enum of the header and its place in the file, so the
 * reader goes by position and ignores names. readHighFrequencySection builds on readPrmSection and
 * then moves the rows of files that lack the two X means rows to their present places.
 */
#include "weather_manager/core/prm_layout.h"

#include "formats/weather/num_str.h"
#include "formats/weather/parm_file.h"
#include "platform/fixed_format.h"
#include "weather_manager/core/wm_state.h"

#include <algorithm>
#include <cstring>

namespace skyrel
{

const std::array<const char *, 12> MonthAbbreviations = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Callers should pass on this reference and not a copy, because prmSectionLines recognises the
// averages by address.
const PrmSection &averagesSection()
{
    static const PrmSection s{"*AVERAGES",
                              "@ Mean",
                              {{"SRad", 2},
                               {"TMax", 2},
                               {"TMin", 2},
                               {"Rain", 2},
                               {"RNum", 2},
                               {"SunH", 2},
                               {"Amth", 3},
                               {"Bmth", 3}}};
    return s;
}

// The order must stay that of HighFrequencyRow, since the rows read are picked by those indices.
const PrmSection &highFrequencySection()
{
    static const PrmSection s{"*HIGH-FREQUENCY PARAMETERS",
                              "@Param",
                              {{"TxMND", 2}, {"TxSDD", 3}, {"TxMNW", 2}, {"TxSDW", 3}, {"TnMND", 2},
                               {"TnSDD", 3}, {"TnMNW", 2}, {"TnSDW", 3}, {"Ku", 3},    {"XMND", 3},
                               {"XSDD", 3},  {"XMNW", 3},  {"XSDW", 3},  {"XXMND", 3}, {"XXMNW", 3},
                               {"Alpha", 4}, {"Beta1", 3}, {"Beta2", 2}, {"PDDW", 4},  {"PWDW", 4},
                               {"PWW", 4},   {"PW", 4}}};
    return s;
}

// Must keep the order of LowFrequencyRow in the same way.
const PrmSection &lowFrequencySection()
{
    static const PrmSection s{"*LOW-FREQUENCY PARAMETERS",
                              "@Param",
                              {{"TxSDC", 3},
                               {"TnSDC", 3},
                               {"XSDC", 3},
                               {"PWSDC", 4},
                               {"TxPHI", 3},
                               {"TnPHI", 3},
                               {"XPhi", 3},
                               {"RaPhi", 3},
                               {"RTxTn", 3},
                               {"RTx_X", 3},
                               {"RTxRa", 3},
                               {"RTn_X", 3},
                               {"RTnRa", 3},
                               {"R_XRa", 3}}};
    return s;
}

std::vector<std::string> prmSectionLines(const PrmSection &section,
                                         const std::vector<MonthlyRow> &rows, double missingCode)
{
    const bool averages = &section == &averagesSection();
    std::vector<std::string> out;
    out.reserve(section.rows.size() + 3);
    out.emplace_back(section.title);
    std::string head = section.columnTitle;
    for (const char *m : MonthAbbreviations)
        head += weather::rightAligned(m, 8);
    out.push_back(std::move(head));
    // Eight wide like any other field, so a missing value keeps the columns under their month
    // names.
    const std::string missing = weather::fixed(missingCode, 8, 0);
    for (size_t r = 0; r < section.rows.size(); ++r) {
        // Each value is appended in place: a section is written for every station and every
        // estimate, and a string per value was most of its cost.
        std::string line = weather::rightAligned(section.rows[r].name, 6);
        line.reserve(6 + 12 * 8);
        for (int m = 0; m < 12; ++m) {
            // Rows the caller did not supply are written as missing, so the section always has its
            // full number of lines.
            double v = r < rows.size() ? rows[r][static_cast<size_t>(m)] : missingCode;
            // Applies to the averages only: -273.15 there becomes -99, while in the other sections
            // a value below the code is written as it is.
            if (averages && v < missingCode)
                v = missingCode;
            // Fields are read as blank-separated words, so a value never fills its whole field:
            // a wide one loses decimals rather than run into its neighbour ("-273.1500" after
            // "-99" would read as one word).
            if (v == missingCode) {
                line += missing;
            } else {
                // One blank and seven characters make up the field of eight, matching the width of
                // the month titles.
                line += ' ';
                weather::appendFitted(line, v, 7, section.rows[r].decimals, 0);
            }
        }
        out.push_back(std::move(line));
    }
    out.emplace_back();
    return out;
}

// Both outputs are sized and set to missing before the search, so they can be indexed by the row
// enums even after a false return.
bool readPrmSection(const std::vector<std::string> &lines, const PrmSection &section,
                    std::vector<MonthlyRow> &rows, std::vector<bool> &complete, double missingCode)
{
    rows.assign(section.rows.size(), MonthlyRow{});
    for (MonthlyRow &r : rows)
        r.fill(missingCode);
    complete.assign(section.rows.size(), false);
    size_t i = 0;
    while (i < lines.size() && !weather::headerMatches(lines[i], section.title))
        ++i;
    // headerMatches raises only the line to upper case, so "@Param" has to become "@PARAM" to be
    // found. The search goes on from the title, which passes over the same column line in a
    // section further up.
    const std::string column = platform::fixed::upper(section.columnTitle);
    while (i < lines.size() && !weather::headerMatches(lines[i], column))
        ++i;
    if (i >= lines.size())
        return false;
    for (size_t r = 0; r < section.rows.size(); ++r) {
        const size_t at = i + 1 + r;
        // The file ends inside the section: the remaining rows keep their missing values and stay
        // incomplete.
        if (at >= lines.size())
            break;
        const std::string &line = lines[at];
        // The first six characters are the name field; when it is blank the row is left as
        // missing, whatever follows.
        if (line.size() < 1 ||
            line.substr(0, std::min<size_t>(6, line.size())).find_first_not_of(' ') ==
                std::string::npos)
            continue;
        bool all = true;
        // Blanks are skipped up to the string's closing NUL, which is no blank, and a word
        // ends at the next blank found by memchr: a section is read for every station and
        // every generation, and a bound checked at every character was much of its cost.
        const char *text = line.c_str();
        const size_t length = line.size();
        size_t pos = std::min<size_t>(6, length);
        for (int m = 0; m < 12; ++m) {
            while (text[pos] == ' ')
                ++pos;
            const size_t start = pos;
            // When the row has run out, the length searched is 0, pos stays at the end and the
            // value remains missing. A row of five numbers thus gives seven missing months.
            const void *blank = std::memchr(text + pos, ' ', length - pos);
            pos = blank ? static_cast<size_t>(static_cast<const char *>(blank) - text) : length;
            double v = missingCode;
            // FieldToReal counts columns from 1. In "  Rain   62.00" the word starts at index 9
            // and ends before 14, so column 10 and width 5 are passed.
            if (pos > start)
                weather::FieldToReal(v, line, static_cast<int>(start) + 1,
                                     static_cast<int>(pos - start));
            rows[r][static_cast<size_t>(m)] = v;
            all = all && v != missingCode;
        }
        complete[r] = all;
    }
    return true;
}

// Reads by position first and then checks which layout it was. In the older layout Alpha has
// landed on row 13, where HfXMeanDry belongs.
bool readHighFrequencySection(const std::vector<std::string> &lines, std::vector<MonthlyRow> &rows,
                              std::vector<bool> &complete, bool &hasXMeans, double missingCode)
{
    if (!readPrmSection(lines, highFrequencySection(), rows, complete, missingCode))
        return false;
    // Files written before the X means rows have "Alpha" where "XXMND" stands now.
    hasXMeans = true;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (!weather::headerMatches(lines[i], "@PARAM"))
            continue;
        const size_t at = i + 1 + HfXMeanDry;
        if (at < lines.size() && lines[at].size() >= 6 &&
            lines[at].substr(0, 6).find("Alpha") != std::string::npos) {
            hasXMeans = false;
            // Runs downwards so that no row is overwritten before it is copied: row 21 takes row
            // 19, and so on until row 15 takes Alpha from row 13. Whatever rows 20 and 21 picked
            // up beyond the end of the shorter section is replaced on the way.
            for (size_t r = rows.size() - 1; r >= HfAlpha; --r) {
                rows[r] = rows[r - 2];
                complete[r] = complete[r - 2];
            }
            // These two still hold Alpha and Beta1 after the move, so they are reset to missing.
            rows[HfXMeanDry].fill(missingCode);
            rows[HfXMeanWet].fill(missingCode);
            complete[HfXMeanDry] = complete[HfXMeanWet] = false;
        }
        break;
    }
    return true;
}

} // namespace skyrel
