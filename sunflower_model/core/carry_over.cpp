/*
 * Hands the end state of one run to the next through a text file and moves the new run's inputs
 * into its season. carryOverLines turns the State into records of blank-separated numbers,
 * WriteCarryOverState stores them, and ReadCarryOverState parses the same sequence through Tokens,
 * mixes the old crop's residue into the soil layers and rebuilds the profile totals. The records
 * carry no names, so the writing and reading orders must match value for value.
 * ShiftDatesForNextRun works from the SDATE that the read leaves in the controls, so it belongs
 * after the read.
 */
#include "sunflower_model/core/carry_over.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/stop.h"

#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QFileInfo>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace kelmar::carryover
{

using namespace platform::fixed;

namespace
{

const char *const FileName = "TMP.DAT";

std::string real(double v)
{
    // The shortest form of a double takes at most 24 characters, so with 40 to_chars cannot run
    // out of room and r.ptr marks the end of the text.
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v); // shortest exact form
    return std::string(buffer, r.ptr);
}

std::string join(const double *v, size_t n)
{
    std::string s;
    for (size_t k = 0; k < n; ++k)
        s += (k ? " " : "") + real(v[k]);
    return s;
}

// The previous crop's residue left on the field and its N (kg/ha).
void residueOf(const State &s, double &residue, double &residueN)
{
    // Yield, stalk weight and grain N are held per hectare and biomass per square metre, hence the
    // divisions by 10 here and the factor 10 on both results. With biomass 800, yield 3000, HPC 90
    // and HBPC 0, Y is 300 and H is 270, so the residue is (500 + 30) * 10 = 5300.
    const auto &c = s.crop;
    const double P = s.management.PPOE;
    const double B = c.biomass;
    const double Y = c.yield / 10;
    const double H = Y * s.management.HPC / 100;
    const double R = c.stalkWeight / 10 * s.management.HBPC / 100;
    const double G = c.grainNkgha / 10;
    residue = ((B - Y - R) + std::max(0.0, Y - H)) * 10;
    // Stover N per plant times PPOE, reduced in the proportion of the stover that stays once R is
    // taken off. The test keeps a crop without stover from dividing by zero.
    double n = B - Y > 0 ? c.stoverN * (B - Y - R) * P / (B - Y) : 0;
    if (Y > 0)
        n += G * std::max(0.0, Y - H) / Y;
    residueN = n * 10;
}

// Values of the file in order, records on their lines (a record may wrap onto the next lines).
class Tokens
{
public:
    explicit Tokens(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    // Starts a new record on the next line.
    void record()
    {
        if (m_started)
            ++m_line;
        m_started = true;
        // Past the end the word list is empty; the stop is then raised by the next number(), which
        // can name the value that is wanted.
        m_words = m_line < m_lines.size() ? words(m_lines[m_line]) : std::vector<std::string>();
        m_next = 0;
    }
    double number(const char *what)
    {
        // A loop, because a blank line yields no words and has to be stepped over. The code relies
        // on raiseStop not returning: the next statement would index past the last line.
        while (m_next >= m_words.size()) {
            if (++m_line >= m_lines.size())
                raiseStop("KELMAR", FileLayer::EndOfFile, FileName, static_cast<int>(m_line),
                          std::string("TMP.DAT ends before ") + what);
            m_words = words(m_lines[m_line]);
            m_next = 0;
        }
        double v = 0;
        if (!parseDouble(m_words[m_next], v))
            raiseStop("KELMAR", FileLayer::NotANumber, FileName, static_cast<int>(m_line) + 1,
                      std::string("TMP.DAT: ") + what + " \"" + m_words[m_next] +
                          "\" is not a number");
        ++m_next;
        return v;
    }
    int integer(const char *what)
    {
        const double v = number(what);
        // NaN fails the comparison with its floor and infinity fails the bound. 2e9 lies below the
        // largest 32-bit int, so the cast below cannot overflow.
        if (v != std::floor(v) || std::fabs(v) > 2e9)
            raiseStop("KELMAR", FileLayer::NotANumber, FileName, static_cast<int>(m_line) + 1,
                      std::string("TMP.DAT: ") + what + " is not a whole number");
        return static_cast<int>(v);
    }
    void array(double *out, size_t n, const char *what)
    {
        for (size_t k = 0; k < n; ++k)
            out[k] = number(what);
    }

private:
    std::vector<std::string> m_lines;
    std::vector<std::string> m_words;
    size_t m_line = 0, m_next = 0;
    bool m_started = false;
};

} // namespace

// Produces 21 fixed records followed by two groups of one record per layer, so a soil with 5
// layers gives 31 lines. The reader's messages cite records 1, 2, 3 and 7 by position; moving or
// adding a record here means changing the reader and those numbers too.
std::vector<std::string> carryOverLines(const State &s)
{
    const auto &w = s.water;
    const auto &n = s.nitrogen;
    const auto &soil = s.soil;
    const double P = s.management.PPOE;
    std::vector<std::string> l;
    l.push_back(std::to_string(dates::toYYDDD(s.currentDate)) + " " +
                std::to_string(s.run.runNumber));
    double residue, residueN;
    residueOf(s, residue, residueN);
    l.push_back(real(residue) + " " + real(residueN));
    // Root weight and root N are per plant; PPOE and the factor 10 bring them to kg/ha like the
    // residue record. The layer count travels along so that the reader can refuse a file made for
    // a different soil.
    l.push_back(real(s.crop.rootWeight * P * 10) + " " + real(s.crop.rootN * P * 10) + " " +
                real(soil.profileDepth) + " " + std::to_string(soil.layerCount));
    // All 20 slots are written whatever the layer count is, so this record has a fixed length.
    // Only the two groups at the end depend on layerCount.
    l.push_back(join(w.ESW.data(), 20));
    const double r5[] = {w.sumES1, w.sumES2,  w.stage2Time,         w.totalLL,
                         w.PESW,   w.totalSW, s.crop.seedLayerDepth};
    l.push_back(join(r5, 7));
    const double r6[] = {w.totalSAT, w.deficit, w.availableFraction};
    l.push_back(join(r6, 3));
    const double r7[] = {n.fileOnly[0],           s.crop.nStressPhotosynthesisSum,
                         s.crop.nStressGrowthSum, n.fileOnly[1],
                         n.fileOnly[2],           s.soilNParameters.DMINR};
    l.push_back(join(r7, 6));
    // The pools share one line, because the reader opens a single record for all of them.
    std::string pools;
    for (const auto &p : n.freshPools)
        pools += (pools.empty() ? "" : " ") + join(p.data(), 20);
    l.push_back(pools);
    for (const LayerArray *a :
         {&n.nitrificationWater, &n.nitrificationTemperature, &n.phFactor, &n.nitrificationIndex,
          &n.freshOM, &n.freshN, &n.humus, &n.humusN, &n.urea, &n.ureaConcentration})
        l.push_back(join(a->data(), 20));
    l.push_back(join(s.soilTemperature.memory.data(), 5));
    l.push_back(real(s.soilTemperature.memorySum));
    const auto &k = s.generator.seeds;
    l.push_back(std::to_string(k[0]) + " " + std::to_string(k[1]) + " " + std::to_string(k[2]) +
                " " + std::to_string(k[3]));
    for (int i = 0; i < soil.layerCount; ++i) {
        const size_t x = static_cast<size_t>(i);
        l.push_back(real(w.SW[x]) + " " + real(soil.BD[x]) + " " + real(soil.PH[x]) + " " +
                    real(soil.OC[x]));
    }
    for (int i = 0; i < soil.layerCount; ++i) {
        const size_t x = static_cast<size_t>(i);
        l.push_back(real(n.NO3[x]) + " " + real(n.NH4[x]) + " " + real(n.ppmFactor[x]) + " " +
                    real(n.NO3kg[x]) + " " + real(n.NH4kg[x]));
    }
    return l;
}

void WriteCarryOverState(const State &s, const QString &path)
{
    const platform::Status status = platform::writeTextLines(path, carryOverLines(s));
    if (!status)
        raiseStop("KELMAR", FileLayer::CannotWrite, FileName, 0, status.describe().toStdString());
}

// Fills the state while reading, so a stop halfway leaves the earlier records already stored. The
// soil's layer count, depths, thicknesses and profile depth must be set from the input beforehand:
// the layer check and the residue merge use them.
void ReadCarryOverState(State &s, const QString &path)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        raiseStop("KELMAR", FileLayer::CannotOpen, FileName, 0);
    Tokens t(std::move(lines));
    auto &w = s.water;
    auto &n = s.nitrogen;
    auto &soil = s.soil;
    t.record();
    // The next run starts the day after this one: a day that does not exist would start it on
    // a date no weather file holds.
    const int lastDay = t.integer("the last simulated day");
    s.controls.SDATE = dates::completeDate(lastDay);
    int year = 0, day = 0;
    dates::SplitYearDay(s.controls.SDATE, year, day);
    if (year < 1 || day < 1 || day > dates::DaysInYear(year))
        raiseStop("KELMAR", FileLayer::BadValue, FileName, 1,
                  "TMP.DAT: the last simulated day " + std::to_string(lastDay) +
                      " is not a day of a year (YYDDD)");
    s.run.runNumber = t.integer("the run number");
    t.record();
    n.residue = t.number("the residue");
    n.residueN = t.number("the residue N");
    t.record();
    n.rootResidue = t.number("the root weight");
    n.rootResidueN = t.number("the root N");
    // Read only to step over it; the merge below uses the profile depth of the input.
    t.number("the profile depth");
    const int layers = t.integer("the layer count");
    // The counts must be equal because the carried values are paired, index by index, with the
    // depths and thicknesses of the input's soil.
    if (layers < 0 || layers > MaxLayers || layers != soil.layerCount)
        raiseStop("KELMAR", FileLayer::BadValue, FileName, 3,
                  "TMP.DAT holds " + std::to_string(layers) + " layers; the input's soil has " +
                      std::to_string(soil.layerCount));
    t.record();
    t.array(w.ESW.data(), 20, "the extractable water");
    t.record();
    w.sumES1 = t.number("the stage-1 evaporation");
    w.sumES2 = t.number("the stage-2 evaporation");
    w.stage2Time = t.number("the stage-2 time");
    w.totalLL = t.number("the lower-limit water");
    w.PESW = t.number("the extractable water");
    w.totalSW = t.number("the soil water");
    s.crop.seedLayerDepth = t.number("the working depth");
    t.record();
    w.totalSAT = t.number("the saturation water");
    w.deficit = t.number("the water deficit");
    w.availableFraction = t.number("the available-water fraction");
    t.record();
    n.fileOnly[0] = t.number("record 7");
    s.crop.nStressPhotosynthesisSum = t.number("the N stress sum");
    s.crop.nStressGrowthSum = t.number("the N stress sum");
    n.fileOnly[1] = t.number("record 7");
    n.fileOnly[2] = t.number("record 7");
    s.soilNParameters.DMINR = t.number("DMINR");
    t.record();
    for (auto &p : n.freshPools)
        t.array(p.data(), 20, "the fresh organic matter pools");
    for (LayerArray *a :
         {&n.nitrificationWater, &n.nitrificationTemperature, &n.phFactor, &n.nitrificationIndex,
          &n.freshOM, &n.freshN, &n.humus, &n.humusN, &n.urea, &n.ureaConcentration}) {
        t.record();
        t.array(a->data(), 20, "a layer record");
    }
    t.record();
    t.array(s.soilTemperature.memory.data(), 5, "the surface temperature memory");
    t.record();
    s.soilTemperature.memorySum = t.number("the memory sum");
    t.record();
    for (int &seed : s.generator.seeds)
        seed = t.integer("a generator seed");
    for (int i = 0; i < layers; ++i) {
        const size_t x = static_cast<size_t>(i);
        t.record();
        w.SW[x] = t.number("the soil water");
        soil.BD[x] = t.number("the bulk density");
        soil.PH[x] = t.number("the pH");
        soil.OC[x] = t.number("the organic carbon");
    }
    for (int i = 0; i < layers; ++i) {
        const size_t x = static_cast<size_t>(i);
        t.record();
        n.NO3[x] = t.number("the nitrate");
        n.NH4[x] = t.number("the ammonium");
        n.ppmFactor[x] = t.number("the conversion factor");
        n.NO3kg[x] = t.number("the nitrate");
        n.NH4kg[x] = t.number("the ammonium");
    }
    // Merge the previous crop's residue into the soil.
    n.residueNPercent = n.residue > 0 ? std::max(n.residueN / n.residue * 100, 0.01) : 0;
    const auto &prop = s.soilNParameters.residue;
    if (layers > 0) {
        LayerArray weight{};
        double sum = 0;
        for (int i = 0; i < layers; ++i) {
            const size_t x = static_cast<size_t>(i);
            // Root residue thins out with depth: the weight falls exponentially to exp(-3), about
            // 0.05, at the profile depth. Dividing by the sum makes the shares add up to the
            // whole. Two layers ending at 50 and 100 in a profile of 100 weigh 0.223 and 0.050, so
            // 1000 kg of roots splits into about 818 and 182.
            weight[x] = std::exp(3 * soil.depth[x] / (-soil.profileDepth));
            sum += weight[x];
        }
        for (int i = 0; i < layers && sum > 0; ++i) {
            const size_t x = static_cast<size_t>(i);
            const double share = n.rootResidue * weight[x] / sum;
            n.freshOM[x] += share;
            n.freshN[x] += n.rootResidueN * weight[x] / sum;
            // Entries 3 to 5 of the residue properties divide the added matter among the three
            // fresh pools; the surface residue below uses the same split.
            for (size_t p = 0; p < 3; ++p)
                n.freshPools[p][x] += share * prop[3 + p];
        }
        double top = 0;
        for (int i = 0; i < layers; ++i) {
            const size_t x = static_cast<size_t>(i);
            const double bottom = soil.depth[x];
            // Surface residue goes into the top 20 of depth in proportion to thickness, and the
            // layer that crosses 20 takes what remains. Layers ending at 10 and 30 get 10/20 and
            // (20 - 10)/20, half each. A first layer deeper than 20 takes everything.
            const double part =
                bottom <= 20 ? soil.thickness[x] / 20 : (i == 0 ? 1 : (20 - top) / 20);
            const double share = n.residue * part;
            n.freshOM[x] += share;
            n.freshN[x] += share * n.residueNPercent / 100;
            for (size_t p = 0; p < 3; ++p)
                n.freshPools[p][x] += share * prop[3 + p];
            top = bottom;
            if (bottom >= 20)
                break;
        }
    }
    // Each value read is finite, but near the largest double the merge can overflow: the
    // next run could not read the TMP.DAT this one would write.
    for (int i = 0; i < layers; ++i) {
        const size_t x = static_cast<size_t>(i);
        if (!std::isfinite(n.freshOM[x]) || !std::isfinite(n.freshN[x]) ||
            !std::isfinite(n.freshPools[0][x]) || !std::isfinite(n.freshPools[1][x]) ||
            !std::isfinite(n.freshPools[2][x]))
            raiseStop("KELMAR", FileLayer::BadValue, FileName, 2,
                      "TMP.DAT: the residue merged into layer " + std::to_string(i + 1) +
                          " gives organic matter that is not a finite number");
    }
    // The profile totals are rebuilt from the layers. This has to follow the merge, or the fresh
    // matter and fresh N totals would leave out the residue just added.
    n.freshOrganicMatter = n.freshOrganicN = n.organicN = n.organicC = n.totalNO3 = n.totalNH4 = 0;
    for (int i = 0; i < layers; ++i) {
        const size_t x = static_cast<size_t>(i);
        // The humus C:N ratio is not in the file; the carried pools give it back.
        n.humusCN[x] = n.humusN[x] > 0 ? n.humus[x] / n.humusN[x] : 10;
        n.organicC += n.humus[x];
        n.freshOrganicMatter += n.freshOM[x];
        n.freshOrganicN += n.freshN[x];
        n.organicN += n.humusN[x];
        n.totalNO3 += n.NO3kg[x];
        n.totalNH4 += n.NH4kg[x];
    }
    auto &m = s.management;
    if (m.ICRN <= 0)
        m.ICRN = 1;
    if (m.ICRE <= 0)
        m.ICRE = 1;
    // The surface residue now sits in the layers; left here as well, the same matter would be held
    // twice.
    n.residue = 0;
    m.ICRT = 0;
}

void ShiftDatesForNextRun(State &s)
{
    auto &c = s.controls;
    auto &m = s.management;
    const int sdate = c.SDATE;
    const int yn = sdate / 1000;
    auto &name = s.id.weatherFileName;
    // Characters 4 and 5 of the name take the two-digit year of SDATE, provided 6 and 7 read "01".
    // For 1987 they become '8' and '7', for 2005 '0' and '5'.
    if ((c.WTHER == 'M' || c.WTHER == 'G') && name.size() >= 8 && name.substr(6, 2) == "01") {
        name[4] = static_cast<char>('0' + yn % 100 / 10);
        name[5] = static_cast<char>('0' + yn % 10);
    }
    auto toYear = [](int date, int year) { return year * 1000 + date % 1000; };
    // Number of years the schedule moves, found once from the first harvest (CR "FA") or from
    // planting, then applied to the lists below. Adding 1000 per year changes the year of a date
    // and keeps its day.
    int shift = 0;
    if (s.id.CR == "FA") {
        if (c.HARVS != 'D' && !m.harvests.empty()) {
            int &first = m.harvests[0].date;
            shift = yn - first / 1000;
            first = toYear(first, yn);
            if (first < sdate) {
                first += 1000;
                shift += 1;
            }
        }
    } else {
        shift = yn - s.PDATE / 1000;
        s.PDATE = toYear(s.PDATE, yn);
        if (s.PDATE < sdate) {
            // A planting day that falls before the start by at most 300 days is pulled up to the
            // start; one further back is taken as next year's. With a start of 1987340 and a PDATE
            // of 1985020, the date becomes 1987020, lies 320 days back and ends as 1988020 with a
            // shift of 3.
            if (dates::DaysBetween(s.PDATE, sdate) <= 300) {
                s.PDATE = sdate;
            } else {
                s.PDATE += 1000;
                shift += 1;
                if (s.PDATE < sdate)
                    s.PDATE = sdate;
            }
        }
        // The first entry decides for the whole list, so the gaps between events are kept. A list
        // that already begins in the season stays as it is; the helpers below follow the same
        // rule.
        if (!m.harvests.empty() && m.harvests[0].date < sdate && c.HARVS != 'D')
            for (auto &h : m.harvests)
                h.date += 1000 * shift;
    }
    auto moveList = [&](std::vector<int> &list) {
        if (!list.empty() && list[0] < sdate)
            for (int &d : list)
                d += 1000 * shift;
    };
    if (c.IRRIG != 'D') {
        // Only the first irrigationEventCount entries are in use. They are moved in a copy and
        // written back, so the unused rest of the array is not touched.
        std::vector<int> irrigation(m.irrigationDates.begin(),
                                    m.irrigationDates.begin() + m.irrigationEventCount);
        moveList(irrigation);
        std::copy(irrigation.begin(), irrigation.end(), m.irrigationDates.begin());
        moveList(m.floodDates);
    }
    auto moveMembers = [&](auto &rows) {
        if (!rows.empty() && rows[0].date < sdate)
            for (auto &r : rows)
                r.date += 1000 * shift;
    };
    if (c.FERTI != 'D')
        moveMembers(m.fertilisers);
    if (c.RESID != 'D')
        moveMembers(m.residues);
    if (c.TILL != 'N')
        moveMembers(m.tillages);
    if (c.CHEM != 'N')
        moveMembers(m.chemicals);
    // Values under 1000 hold no year part, so they are not treated as dates and stay unchanged.
    for (int *d : {&m.HLAST, &m.PFRST, &m.PLAST})
        if (*d >= 1000 && *d < sdate)
            *d += 1000 * shift;
}

} // namespace kelmar::carryover
