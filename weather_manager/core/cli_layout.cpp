#include "weather_manager/core/cli_layout.h"

#include <cstdio>

namespace skyrel
{

const std::array<const char *, WgenColumnCount> WgenColumns = {
    "SDMN", "SDSD", "SWMN", "SWSD",  "XDMN", "XDSD", "XWMN",
    "XWSD", "NAMN", "NASD", "ALPHA", "RTOT", "PDW",  "RNUM"};

namespace
{
std::string value6(double v, int decimals, double missingCode)
{
    return v > missingCode ? weather::fitted(v, 6, decimals) : weather::fixed(missingCode, 6, 0);
}
} // namespace

std::vector<std::string> climateBodyLines(const ClimateBody &body, const ImportLimits &limits,
                                          double missingCode)
{
    std::vector<std::string> out;
    out.emplace_back("*MONTHLY AVERAGES");
    out.emplace_back("@  MTH  SAMN  XAMN  NAMN  RTOT  RNUM  SHMN  AMTH  BMTH");
    for (int m = 0; m < 12; ++m) {
        std::string line = weather::rightAligned(std::to_string(m + 1), 6);
        for (int k = 0; k < 8; ++k) {
            const double v = static_cast<size_t>(k) < body.averages.size()
                                 ? body.averages[static_cast<size_t>(k)][static_cast<size_t>(m)]
                                 : missingCode;
            line += value6(v, k < 6 ? 1 : 3, missingCode);
        }
        out.push_back(line);
    }
    out.emplace_back();
    out.emplace_back("*WGEN PARAMETERS");
    std::string head = "@  MTH";
    for (const char *c : WgenColumns)
        head += weather::rightAligned(c, 6);
    out.push_back(head);
    for (int m = 0; m < 12; ++m) {
        std::string line = weather::rightAligned(std::to_string(m + 1), 6);
        for (int k = 0; k < WgenColumnCount; ++k) {
            const bool three = k == 10 || k == 12; // ALPHA, PDW
            line += value6(body.wgen[static_cast<size_t>(k)][static_cast<size_t>(m)], three ? 3 : 1,
                           missingCode);
        }
        out.push_back(line);
    }
    out.emplace_back();
    out.emplace_back("*RANGE CHECK VALUES");
    out.emplace_back(
        "@      SRAD  TMAX  TMIN  RAIN  DEWP  WIND  SUNH   PAR  TDRY  TWET  EVAP  RHUM");
    const char *labels[3] = {"MIN :", "MAX :", "RATE:"};
    for (int k = 0; k < 3; ++k) {
        std::string line = weather::rightAligned(labels[k], 5);
        for (int r = 1; r <= 12; ++r) {
            const ImportLimit &l = limits[static_cast<size_t>(r)];
            line += weather::fixed(k == 0 ? l.VarMin : k == 1 ? l.VarMax : l.VarDelt, 6, 1);
        }
        out.push_back(line);
    }
    out.emplace_back();
    out.emplace_back("*FLAGGED DATA COUNT");
    out.emplace_back("@BEGYR BEGMN BEGDY ENDYR ENDMN ENDDY");
    const FlaggedCounts &f = body.flagged;
    std::string period;
    for (int v : {f.beginYear, f.beginMonth, f.beginDay, f.endYear, f.endMonth, f.endDay})
        period += weather::rightAligned(std::to_string(v), 6);
    out.push_back(period);
    std::string names = "@         TOTAL";
    for (const char *v : weather::TableVariables)
        names += weather::rightAligned(v, 7);
    out.push_back(names);
    const char *kinds[CountKinds] = {
        "Total  :", "Valid  :", "Missing:", "Error  :", "Above  :", "Below  :", "Rate   :"};
    for (int k = 0; k < CountKinds; ++k) {
        int total = 0;
        for (int v : f.counts[static_cast<size_t>(k)])
            total += v;
        std::string line = kinds[k] + weather::rightAligned(std::to_string(total), 7);
        for (int v : f.counts[static_cast<size_t>(k)])
            line += weather::rightAligned(std::to_string(v), 7);
        out.push_back(line);
    }
    return out;
}

} // namespace skyrel
