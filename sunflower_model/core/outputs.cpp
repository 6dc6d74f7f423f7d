/*
 * Turns the state of a simulated season into text reports: daily time series, a table of
 * development stages, a season overview, a one-line summary per run and a water balance. Column
 * lists pair a heading code with a function that reads one value from State, and row() formats
 * them into a line. WriteDailyOutputs runs once per simulated day; on SDATE it opens the files,
 * writes the heads and clears the running sums, and it ends by calling WriteStageTable.
 * AccumulatePhaseStress keeps separate sums per stage and turns them into means on endDate, which
 * WriteSeasonOutputs then prints. State carries the sums between these calls, while Outputs holds
 * the files and the console.
 */
#include "sunflower_model/core/outputs.h"

#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/output_heads.h"

#include "formats/outputs/overview.h"
#include "formats/outputs/run_head.h"
#include "formats/outputs/summary_layout.h"
#include "formats/outputs/time_series.h"
#include "platform/files.h"
#include "platform/fixed_format.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>

namespace kelmar::output
{

using namespace platform::fixed;

namespace
{

// Multiplier that turns a per-plant amount into an amount per square metre. Values already held
// per area, such as biomass and LAI, must not be passed through it.
double pop(const State &s)
{
    return s.management.PPOE;
}

// A negative count gives an empty string; cast to size_t without the clamp it would ask for an
// enormous one.
std::string blanks(int n)
{
    return std::string(static_cast<size_t>(std::max(n, 0)), ' ');
}

// Value-only columns: the same format narrow and wide.
Column col(const char *h, char kind, int decimals, bool narrow,
           std::function<double(const State &)> value)
{
    // Kind and decimals are passed twice, for the wide and the narrow form. A column whose two
    // forms differ, such as DRNC, has to build its Column directly.
    return Column{h, kind, decimals, narrow, kind, decimals, std::move(value)};
}

// Holds a place in the row for a quantity that prints as 0, so the columns after it stay under
// their headings.
Column zero(const char *h, char kind, int decimals, bool narrow)
{
    return col(h, kind, decimals, narrow, [](const State &) { return 0.0; });
}

// Gives the leaves a share of the stover nitrogen in proportion to their weight, per square metre.
// With stoverN 0.5, population 6, leaf weight 20 and stover weight 50 it is 0.5 * 6 * 20 / 50 =
// 1.2, which the columns multiply by 10 to show 12 kg/ha.
double leafNArea(const State &s)
{
    const auto &c = s.crop;
    // Before there is any leaf or stem the result is 0 and no division is tried.
    if (c.leafWeight + c.stemWeight <= 0)
        return 0;
    return ratio(c.stoverN * pop(s) * c.leafWeight, c.stoverWeight);
}

// Same split as leafNArea with the stem's weight. The two shares need not add up to all the stover
// nitrogen, since WriteDailyOutputs also works out a share for the head.
double stemNArea(const State &s)
{
    const auto &c = s.crop;
    if (c.leafWeight + c.stemWeight <= 0)
        return 0;
    return ratio(c.stoverN * pop(s) * c.stemWeight, c.stoverWeight);
}

// Profile total of a nutrient held per layer. Each layer has its own ppmFactor, so the amounts
// must be converted before they are added; summing first and converting once would give a
// different figure.
double soilTotal(const State &s, const LayerArray &amounts)
{
    double sum = 0;
    // Stops at layerCount, so array slots below the actual profile do not enter the total.
    for (int l = 0; l < s.soil.layerCount; ++l)
        sum += ratio(amounts[static_cast<size_t>(l)], s.nitrogen.ppmFactor[static_cast<size_t>(l)]);
    return sum;
}

// Sends one line to the overview file, the console, both or neither, which keeps the two copies of
// the stage table identical.
void writeBoth(State &s, Outputs &o, const std::string &line, bool toFile, bool toConsole)
{
    if (toFile)
        o.overview.line(line);
    if (toConsole)
        o.console.line(line);
    (void)s;
}

// The paged report with pauses is for an interactive run of a single season; with NYERS above 1
// WriteSeasonOutputs prints one screen line per run instead.
bool consoleReport(const State &s)
{
    return s.run.runMode == 'I' && s.controls.NYERS <= 1;
}

} // namespace

// Formats a value to five characters, the width that the headings allow. 'I' rounds to a whole
// number, 'P' prints a whole number followed by a point, and other kinds print the given number of
// decimals.
std::string formatValue(double value, char kind, int decimals)
{
    switch (kind) {
    case 'I':
        return fmtInt(nint(value), 5);
    case 'P': {
        // Four places for the digits leave the fifth for the point, so 123 ends as "123.". A
        // number too wide for four places comes back as stars, and then a fifth star fills the
        // field instead of a point.
        const std::string text = fmtFixed(value, 4, 0);
        return text == "****" ? "*****" : text + ".";
    }
    default:
        return fmtFixed(value, 5, decimals);
    }
}

// Builds one line of a daily series: date, days after planting, then a blank and five characters
// per column. The values are read from State at this moment, so means and derived fields must be
// up to date before the call.
std::string row(const State &s, const std::vector<Column> &columns, bool narrow)
{
    // currentDate holds the year and the day of the year in one number: 2023152 splits into year
    // 2023 and day 152.
    std::string line = outputs::seriesRowDate(outputs::DateForm::Date, s.currentDate / 1000,
                                              s.currentDate % 1000) +
                       " " + fmtInt(s.daysAfterPlanting, 5);
    for (const Column &c : columns) {
        // The row ends at the first wide-only column, so in each list the narrow columns must come
        // first. A narrow column added after a wide one would never appear in narrow output.
        if (narrow && !c.narrow)
            break;
        line += " " + formatValue(c.value(s), narrow ? c.narrowKind : c.kind,
                                  narrow ? c.narrowDecimals : c.decimals);
    }
    return line;
}

// Columns for crop growth, built once on the first call and shared from then on; the returned
// reference stays valid. Their order must agree with the heading text in heads::growth, which is
// kept separately. The factor 10 turns g/m2 into kg/ha: a leaf weight of 20 g at 6 plants per m2
// gives 1200.
const std::vector<Column> &growthColumns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> v = {
            col("L#SD", 'F', 1, true, [](const State &s) { return double(s.crop.leafNumber); }),
            col("GSTD", 'I', 0, true,
                [](const State &s) { return s.crop.leafNumber > 0 ? double(s.crop.stage) : 0.0; }),
            col("LAID", 'F', 2, true, [](const State &s) { return s.crop.LAI; }),
            col("LWAD", 'I', 0, true,
                [](const State &s) { return s.crop.leafWeight * pop(s) * 10; }),
            col("SWAD", 'I', 0, true,
                [](const State &s) { return s.crop.stemWeight * pop(s) * 10; }),
            col("GWAD", 'I', 0, true,
                [](const State &s) { return s.crop.grainWeight * pop(s) * 10; }),
            col("RWAD", 'I', 0, true,
                [](const State &s) { return s.crop.rootWeight * pop(s) * 10; }),
            col("CWAD", 'I', 0, true, [](const State &s) { return s.crop.biomass * 10; }),
            col("G#AD", 'I', 0, true, [](const State &s) { return s.crop.grainsPerM2; }),
            col("GWGD", 'F', 1, true,
                [](const State &s) {
                    // Mean weight of one grain in milligrams: 200 g/m2 spread over 5000 grains is
                    // 0.04 g, printed as 40.0. It is 0 until there are grains, which avoids
                    // dividing by zero.
                    return s.crop.grainsPerM2 > 0
                               ? s.crop.grainWeight * pop(s) / s.crop.grainsPerM2 * 1000
                               : 0.0;
                }),
            col("HIAD", 'F', 3, true,
                [](const State &s) {
                    // Biomass is already per square metre while grain weight is per plant, so only
                    // the grain is multiplied by the population.
                    return s.crop.biomass > 0 && s.crop.grainWeight >= 0
                               ? pop(s) * s.crop.grainWeight / s.crop.biomass
                               : 0.0;
                }),
            col("EWAD", 'I', 0, false,
                [](const State &s) { return s.crop.headWeight * pop(s) * 10; }),
            col("E#AD", 'I', 0, false,
                [](const State &s) {
                    // Grains per square metre divided by grains per plant gives the number of
                    // heads per square metre: 9000 / 1500 = 6.
                    return s.crop.grainsPerPlant > 0
                               ? double(nint(s.crop.grainsPerM2 / s.crop.grainsPerPlant))
                               : 0.0;
                }),
            col("WSPD", 'F', 3, false, [](const State &s) { return 1 - s.water.SWDF1; }),
            col("WSGD", 'F', 3, false, [](const State &s) { return 1 - s.water.SWDF2; }),
            col("NSTD", 'F', 3, false, [](const State &s) { return 1 - s.crop.NDEF1; }),
            col("LN%D", 'F', 2, false, [](const State &s) { return s.out.lastLeafNPercent; }),
            // Shelling percentage: the grain's share of the whole head. The head weight is the
            // receptacle alone (the grain grows beside it), so grain over head weight alone
            // passes 100 and overflows the column once the grain outweighs the receptacle.
            col("SH%D", 'F', 2, false,
                [](const State &s) {
                    // With a receptacle of 40 and grain of 60 the whole is 100 and the share
                    // prints as 60.00.
                    const double whole = s.crop.headWeight + s.crop.grainWeight;
                    // A head weight above 0.1 also keeps the divisor above zero for any grain
                    // weight from 0 up. The cap of 99.99 is the largest value that fits five
                    // characters with two decimals; 100.00 would need six.
                    return s.crop.headWeight > 0.1
                               ? std::min(99.99, s.crop.grainWeight * 100 / whole)
                               : 0.0;
                }),
            col("SLAD", 'F', 1, false,
                [](const State &s) {
                    const double w = s.crop.leafWeight * pop(s);
                    // Leaf area in cm2 per gram of leaf; 10000 turns m2 into cm2. A LAI of 3 with
                    // 150 g/m2 of leaf gives 200.0.
                    return w > 0 ? s.crop.LAI * 10000 / w : 0.0;
                }),
            zero("CHTD", 'F', 2, false),
            zero("CWID", 'F', 2, false),
            col("EWSD", 'F', 3, false, [](const State &s) { return s.water.excessWater; }),
            col("RDPD", 'F', 2, false, [](const State &s) { return s.crop.rootingDepth / 100; }),
        };
        // The tenth code drops its D so that it stays at four characters like the others; the
        // water and nitrogen lists do the same.
        const char *rl[] = {"RL1D", "RL2D", "RL3D", "RL4D", "RL5D",
                            "RL6D", "RL7D", "RL8D", "RL9D", "RL10"};
        // k is captured by value because the functions outlive the loop; a reference would dangle.
        // All ten entries are printed whatever layerCount is, so the arrays must hold at least
        // ten.
        for (size_t k = 0; k < 10; ++k)
            v.push_back(col(rl[k], 'F', 2, false,
                            [k](const State &s) { return s.water.rootLengthDensity[k]; }));
        return v;
    }();
    return columns;
}

const std::vector<Column> &waterColumns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> v = {
            col("EPAA", 'F', 2, true, [](const State &s) { return s.out.meanEP; }),
            col("ETAA", 'F', 2, true, [](const State &s) { return s.out.meanET; }),
            col("EOAA", 'F', 2, true, [](const State &s) { return s.out.meanEO; }),
            col("SWXD", 'F', 1, true, [](const State &s) { return s.water.PESW * 10; }),
            col("ROFC", 'F', 1, true, [](const State &s) { return s.water.ROFC; }),
            Column{"DRNC", 'I', 0, true, 'F', 1, [](const State &s) { return s.water.DRNC; }},
            col("PREC", 'I', 0, true, [](const State &s) { return s.water.PREC; }),
            col("IRRC", 'I', 0, true, [](const State &s) { return s.water.IRRC; }),
            col("SRAA", 'F', 1, true, [](const State &s) { return s.out.meanSRAD; }),
            col("TMXA", 'F', 1, true, [](const State &s) { return s.out.meanTMAX; }),
            col("TMNA", 'F', 1, true, [](const State &s) { return s.out.meanTMIN; }),
            col("DAYD", 'F', 2, false, [](const State &s) { return s.dayWeather.daylength; }),
            col("ESAA", 'F', 2, false, [](const State &s) { return s.out.meanES; }),
            col("EPAC", 'F', 1, false, [](const State &s) { return s.water.EPAC; }),
            col("ESAC", 'F', 1, false, [](const State &s) { return s.water.ESAC; }),
            col("ETAC", 'F', 1, false, [](const State &s) { return s.water.ETAC; }),
            col("IR#C", 'I', 0, false,
                [](const State &s) { return double(s.water.irrigationCount); }),
            col("DTWT", 'I', 0, false, [](const State &s) { return s.out.meanWaterTable; }),
        };
        const char *sw[] = {"SW1D", "SW2D", "SW3D", "SW4D", "SW5D",
                            "SW6D", "SW7D", "SW8D", "SW9D", "SW10"};
        // Three decimals here and one for the ST columns below. Both sets are wide-only and have
        // to stay behind the narrow columns.
        for (size_t k = 0; k < 10; ++k)
            v.push_back(col(sw[k], 'F', 3, false, [k](const State &s) { return s.water.SW[k]; }));
        const char *ts[] = {"TS1D", "TS2D", "TS3D", "TS4D", "TS5D",
                            "TS6D", "TS7D", "TS8D", "TS9D", "TS10"};
        for (size_t k = 0; k < 10; ++k)
            v.push_back(
                col(ts[k], 'F', 1, false, [k](const State &s) { return s.soilTemperature.ST[k]; }));
        return v;
    }();
    return columns;
}

// Columns for the nitrogen series. Amounts per area are multiplied by 10 to give kg/ha, and
// percentages divide nitrogen per area by dry weight per area.
const std::vector<Column> &nitrogenColumns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> v = {
            col("CNAD", 'F', 1, true,
                [](const State &s) { return (s.crop.stoverN + s.crop.grainN) * pop(s) * 10; }),
            col("GNAD", 'F', 1, true, [](const State &s) { return s.crop.grainN * pop(s) * 10; }),
            col("VNAD", 'F', 1, true,
                [](const State &s) { return (leafNArea(s) + stemNArea(s)) * 10; }),
            col("GN%D", 'F', 2, true,
                [](const State &s) {
                    // The population cancels out of the percentage, but keeping it in w makes the
                    // result 0 rather than 0 / 0 when there are no plants.
                    const double w = s.crop.grainWeight * pop(s);
                    return w > 0 ? s.crop.grainN * pop(s) / w * 100 : 0.0;
                }),
            col("VN%D", 'F', 2, true,
                [](const State &s) {
                    // The weight covers leaf and stem only, matching the two nitrogen shares in
                    // the numerator; the head is left out of both.
                    const double w = (s.crop.leafWeight + s.crop.stemWeight) * pop(s);
                    return w > 0 ? (leafNArea(s) + stemNArea(s)) / w * 100 : 0.0;
                }),
            col("NAPC", 'I', 0, true, [](const State &s) { return s.nitrogen.fertiliserN; }),
            zero("NFXC", 'F', 1, true),
            col("NUPC", 'F', 1, true, [](const State &s) { return s.out.cumulativeNUptake * 10; }),
            col("NLCC", 'F', 1, true, [](const State &s) { return s.nitrogen.leached; }),
            col("NIAD", 'F', 1, true,
                [](const State &s) {
                    // Both forms are converted layer by layer before they are added. NITD and NHTD
                    // below show the same two totals apart, so they add up to this one apart from
                    // rounding.
                    return soilTotal(s, s.nitrogen.NO3) + soilTotal(s, s.nitrogen.NH4);
                }),
            col("NOAD", 'I', 0, true, [](const State &s) { return s.nitrogen.organicN; }),
            col("LNAD", 'F', 1, false, [](const State &s) { return leafNArea(s) * 10; }),
            col("SNAD", 'F', 1, false, [](const State &s) { return stemNArea(s) * 10; }),
            col("LN%D", 'F', 2, false,
                [](const State &s) {
                    const double w = s.crop.leafWeight * pop(s);
                    return w > 0 ? leafNArea(s) / w * 100 : 0.0;
                }),
            col("SN%D", 'F', 2, false,
                [](const State &s) {
                    const double w = s.crop.stemWeight * pop(s);
                    return w > 0 ? stemNArea(s) / w * 100 : 0.0;
                }),
            zero("SHND", 'F', 2, false),
            col("RN%D", 'F', 2, false,
                [](const State &s) {
                    // Both root values are per plant, so no population is needed here.
                    return s.crop.rootWeight > 0 ? s.crop.rootN / s.crop.rootWeight * 100 : 0.0;
                }),
            col("GL%D", 'F', 1, false, [](const State &s) { return s.crop.oilPercent; }),
            col("NITD", 'F', 1, false, [](const State &s) { return soilTotal(s, s.nitrogen.NO3); }),
            col("NHTD", 'F', 1, false, [](const State &s) { return soilTotal(s, s.nitrogen.NH4); }),
        };
        static const char *const ni[] = {"NI1D", "NI2D", "NI3D", "NI4D", "NI5D",
                                         "NI6D", "NI7D", "NI8D", "NI9D", "NI10"};
        static const char *const nh[] = {"NH1D", "NH2D", "NH3D", "NH4D", "NH5D",
                                         "NH6D", "NH7D", "NH8D", "NH9D", "NH10"};
        // These print the layer values as stored, without the ppmFactor conversion that soilTotal
        // applies, so adding them up does not reproduce NITD or NHTD.
        for (size_t k = 0; k < 10; ++k)
            v.push_back(
                col(ni[k], 'F', 1, false, [k](const State &s) { return s.nitrogen.NO3[k]; }));
        for (size_t k = 0; k < 10; ++k)
            v.push_back(
                col(nh[k], 'F', 1, false, [k](const State &s) { return s.nitrogen.NH4[k]; }));
        return v;
    }();
    return columns;
}

// Mean of layer values from the surface down to depth, each layer weighted by the thickness that
// lies within it. For depth 20 the first two layers count with 5 and 10 and the third with the
// remaining 5, so the result is (5 * v0 + 10 * v1 + 5 * v2) / 20.
double depthWeightedMean(const std::array<double, 20> &values, double depth)
{
    // Fixed thicknesses that add up to 210; they are not read from the soil in State. Only the
    // first ten of the twenty values are used.
    static const double thickness[10] = {5, 10, 15, 15, 15, 30, 30, 30, 30, 30};
    // Within the first layer the mean is that layer's own value. This also catches a depth of 0 or
    // less, so the divisions below have a positive depth.
    if (depth <= 5)
        return values[0];
    double top = 0, sum = 0;
    for (int l = 0; l < 10; ++l) {
        const double bottom = top + thickness[l];
        // The whole layer lies above the wanted depth and counts in full.
        if (bottom <= depth) {
            sum += thickness[l] * values[static_cast<size_t>(l)];
            // An exact hit on a layer boundary ends here. It matters most for depth 210, where
            // there is no eleventh pass to return the mean and the function would fall through to
            // 0.
            if (bottom == depth)
                return sum / depth;
        } else {
            // Only the part of the layer between its top and the wanted depth counts.
            sum += (depth - top) * values[static_cast<size_t>(l)];
            return sum / depth;
        }
        top = bottom;
    }
    return 0; // below the tenth layer
}

// Columns for the carbon series. The entries are pushed in printing order, with the narrow ones
// before OMAC, because row() stops at the first wide-only column. SOCD is divided by 1000 to go
// from kg/ha to t/ha.
const std::vector<Column> &carbonColumns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> v = {
            col("SOCD", 'I', 0, true, [](const State &s) { return s.nitrogen.organicC / 1000; }),
            zero("TWAD", 'I', 0, true),
        };
        for (const char *h : {"LI%D", "PHAD", "CMAD", "CGRD", "GRAD", "MRAD", "CHAD"})
            v.push_back(zero(h, 'F', 2, true));
        // Built directly because the two forms differ: two decimals narrow, one decimal wide. The
        // same holds for CS%D.
        v.push_back(Column{"CL%D", 'F', 1, true, 'F', 2, [](const State &) { return 0.0; }});
        v.push_back(Column{"CS%D", 'F', 1, true, 'F', 2, [](const State &) { return 0.0; }});
        v.push_back(col("OMAC", 'I', 0, false,
                        [](const State &s) { return s.nitrogen.organicMatterApplied; }));
        for (const char *h : {"PHAN", "LI%N", "SLLN", "SLHN", "N%LN", "N%HN", "LMLN", "LMHN"})
            v.push_back(zero(h, 'F', 2, false));
        v.push_back(col("TFOM", 'I', 0, false,
                        [](const State &s) { return s.nitrogen.freshOrganicMatter; }));
        const char *hum[] = {"HUM1", "HUM2", "HUM3", "HUM4", "HUM5"};
        // Layers one to five only, and the same for humusN below.
        for (size_t k = 0; k < 5; ++k)
            v.push_back(
                col(hum[k], 'I', 0, false, [k](const State &s) { return s.nitrogen.humus[k]; }));
        v.push_back(
            col("TFON", 'I', 0, false, [](const State &s) { return s.nitrogen.freshOrganicN; }));
        const char *nhu[] = {"NHU1", "NHU2", "NHU3", "NHU4", "NHU5"};
        for (size_t k = 0; k < 5; ++k)
            v.push_back(
                col(nhu[k], 'I', 0, false, [k](const State &s) { return s.nitrogen.humusN[k]; }));
        // Unlike the single-layer columns, SNDD and SCDD are means down to the depth DSNCV, so
        // their value changes with that parameter as well as with the soil.
        v.push_back(col("SNDD", 'I', 0, false, [](const State &s) {
            return depthWeightedMean(s.nitrogen.humusN, s.soilNParameters.DSNCV);
        }));
        v.push_back(col("SCDD", 'I', 0, false, [](const State &s) {
            return depthWeightedMean(s.nitrogen.humus, s.soilNParameters.DSNCV);
        }));
        return v;
    }();
    return columns;
}

// Every column here prints 0, so the file keeps its full layout without any pest data behind it.
// DLA uses kind 'P' and therefore shows its zero with a point after it.
const std::vector<Column> &pestColumns()
{
    static const std::vector<Column> columns = [] {
        std::vector<Column> v = {zero("DLA", 'P', 0, true), zero("DLA%", 'F', 1, true)};
        for (const char *h : {"DLAI", "DLFM", "DSTM", "DSDM", "DSD#", "DSHM", "DSH#", "DRTM",
                              "DRLV", "DRLF", "DASM", "DPO%"})
            v.push_back(zero(h, 'F', 2, true));
        for (const char *h : {"CLAI", "CLFM", "CSTM", "CSDM", "CSD#", "CSHM", "CSH#", "CRTM",
                              "CRLV", "CRLF", "CASM", "CPO%"})
            v.push_back(zero(h, 'F', 1, false));
        return v;
    }();
    return columns;
}

// Every column prints 0. Only CPAD is narrow, so a narrow row holds the date, the days after
// planting and that one value.
const std::vector<Column> &phosphorusColumns()
{
    static const std::vector<Column> columns = {
        zero("CPAD", 'F', 1, true),  zero("GPAD", 'F', 1, false), zero("VPAD", 'F', 1, false),
        zero("GP%D", 'F', 2, false), zero("VP%D", 'F', 2, false), zero("PAPC", 'I', 0, false),
        zero("PUPC", 'F', 1, false), zero("PIRE", 'F', 1, false), zero("PIAC", 'F', 1, false),
        zero("PIST", 'F', 1, false),
    };
    return columns;
}

// Identifies the run at the top of its block in each series file. The files are opened for
// appending, so this is what separates one run from the next.
std::vector<std::string> runHead(const State &s)
{
    const auto &id = s.id;
    outputs::RunHead head;
    head.run = s.run.runNumber;
    head.treatmentName = id.TNAM;
    head.module = id.modelName;
    head.cropName = id.cropName;
    head.experimentName = id.experimentName;
    head.cropCode = id.CR;
    head.experimentTitle = id.experimentTitle;
    head.treatment = id.TN;
    return outputs::runHeadLines(head, outputs::LineEnds::Padded);
}

// Brings each heading line to a set width: its full length, or 80 in narrow mode. lines must point
// to at least count strings, as nothing here checks it.
std::vector<std::string> headerBlock(const char *const *lines, int count, int length, bool full)
{
    std::vector<std::string> out;
    for (int k = 0; k < count; ++k)
        out.push_back(fmtText(lines[k], full ? length : 80));
    return out;
}

// Builds the chemical heading, whose length depends on the number of applications. Each code takes
// five characters plus one digit for the application, six in all.
std::string chemicalHeadLine(int applications, bool verbose)
{
    std::string line = "@DATE   CDAY";
    // Only the last digit of the application number is used so that the width stays at six:
    // application 10 is marked 0 and application 11 is marked 1.
    for (int k = 1; k <= applications; ++k)
        for (const char *h : {" PRN", " PSD", " PDR", " PTR"})
            line += rightIn(h, 5) + std::to_string(k % 10);
    if (verbose)
        for (int k = 1; k <= applications; ++k)
            for (const char *h :
                 {" P1D", " P2D", " P3D", " P4D", " P5D", " P6D", " P7D", " P8D", " P9D", " P10"})
                line += rightIn(h, 5) + std::to_string(k % 10);
    return fmtText(line, 512);
}

// Holds back interrupt, terminate, hang-up and quit signals in the calling thread for as long as
// the object lives. A signal sent to the thread meanwhile stays pending and arrives once the old
// mask is back. On Windows the object does nothing.
StopRequestsDeferred::StopRequestsDeferred()
{
#ifndef _WIN32
    sigset_t stops;
    sigemptyset(&stops);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaddset(&stops, s);
    // The earlier mask is kept in m_before. m_blocked records whether the call succeeded, so that
    // the destructor never installs a mask that was not filled in.
    m_blocked = pthread_sigmask(SIG_BLOCK, &stops, &m_before) == 0;
#endif
}

StopRequestsDeferred::~StopRequestsDeferred()
{
#ifndef _WIN32
    // Puts back the whole earlier mask instead of unblocking the four signals. Objects can
    // therefore be nested: the inner one returns to the blocked state of the outer one.
    if (m_blocked)
        pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
#endif
}

// Takes all twelve files through two passes, stage and then settle, and undoes the lot if either
// pass throws StopError. A file added to Outputs must also be added to this list, or it falls
// outside the all-or-none rule.
void Outputs::commitSeason()
{
    const std::array<OutputFile *, 12> files = {
        &overview,   &growth,   &water,   &nitrogen,     &carbon,     &pest,
        &phosphorus, &chemical, &summary, &waterBalance, &operations, &nitrogenBalance};
    // Every file takes the season or none does: a file that cannot be written puts back the
    // ones already written.
    auto rollBackAll = [&files] {
        // Runs over every file, including those that the failed pass had not reached, so rollBack
        // has to cope with a file in any of these states.
        for (OutputFile *f : files)
            f->rollBack();
    };
    try {
        // All files are staged before the first one is settled, so a file that fails to stage
        // stops the season while none has been settled yet.
        for (OutputFile *f : files)
            f->stage();
        // A failure here can come after some files have been settled; the rollback covers those
        // too.
        for (OutputFile *f : files)
            f->settle();
    } catch (const StopError &) {
        rollBackAll();
        // The error goes on to the caller, who would otherwise take the season as written.
        throw;
    }
}

// Daily step of the series files: set up on the first day, add today's values to the interval
// sums, and on a print day write the interval's rows and start a new interval. It has to be called
// on every day from SDATE on, since a skipped day is missing from the means.
void WriteDailyOutputs(State &s, Outputs &o)
{
    const auto &c = s.controls;
    auto &out = s.out;
    const bool verbose = c.VBOSE == 'Y';
    const bool narrow = c.VBOSE != 'Y';
    // Names are taken relative to the process's current folder. entry must be a valid index into
    // outputFileNames.
    auto pathOf = [&s](int entry) {
        return platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[static_cast<size_t>(entry)]).c_str()));
    };
    // First day of the run. The sums live in State, so without this a State used for a second run
    // would carry over the totals of the first.
    if (s.currentDate == c.SDATE) {
        out.stageDays = 0;
        out.stageSumWater = out.stageSumNitrogen = 0;
        out.cumulativeNUptake = 0;
        out.sumES = out.sumEP = out.sumET = out.sumEO = out.sumTMAX = out.sumTMIN = out.sumSRAD =
            out.sumWaterTable = 0;
        out.intervalDays = 0;
        struct Selected {
            char sw;
            OutputFile *file;
            int entry;
        };
        const Selected files[] = {
            {c.OVVEW, &o.overview, OverviewOut},     {c.GROUT, &o.growth, GrowthOut},
            {c.WAOUT, &o.water, WaterOut},           {c.NIOUT, &o.nitrogen, NitrogenOut},
            {c.CAOUT, &o.carbon, CarbonOut},         {c.DIOUT, &o.pest, PestOut},
            {c.MIOUT, &o.phosphorus, PhosphorusOut}, {c.CHOUT, &o.chemical, ChemicalOut}};
        // Files are opened before anything is written to them, and only those switched on with
        // 'Y'. The same switches guard every later write, so a closed file is never written to
        // here.
        for (const auto &f : files)
            if (f.sw == 'Y')
                f.file->openAppend(pathOf(f.entry));
        // The overview and chemical files are opened above but get no run head from this loop.
        for (const auto &[sw, file] : {std::pair{c.GROUT, &o.growth},
                                       {c.WAOUT, &o.water},
                                       {c.NIOUT, &o.nitrogen},
                                       {c.CAOUT, &o.carbon},
                                       {c.DIOUT, &o.pest},
                                       {c.MIOUT, &o.phosphorus}})
            if (sw == 'Y')
                for (const auto &l : runHead(s))
                    file->line(l);
        // The given length applies to verbose output only; otherwise headerBlock uses 80, in step
        // with the narrow rows.
        auto block = [&](char sw, OutputFile &file, const char *const *lines, int count,
                         int length) {
            if (sw == 'Y')
                for (const auto &l : headerBlock(lines, count, length, verbose))
                    file.line(l);
        };
        block(c.GROUT, o.growth, heads::growth, 4, 210);
        block(c.WAOUT, o.water, heads::water, 4, 240);
        block(c.NIOUT, o.nitrogen, heads::nitrogen, 4, 252);
        block(c.MIOUT, o.phosphorus, heads::phosphorus, 4, 252);
        block(c.DIOUT, o.pest, heads::pest, 1, 240);
        // The chemical heading has a group of codes per application, so with no applications there
        // is nothing to head and the line is left out.
        if (c.CHOUT == 'Y' && s.management.chemicalCountCopy > 0)
            o.chemical.line(chemicalHeadLine(s.management.chemicalCountCopy, verbose));
        block(c.CAOUT, o.carbon, heads::carbon, 4, 240);
    }
    // From here on the code runs every day, whether or not the day is printed.
    out.sumES += s.water.ES;
    out.sumEP += s.water.EP;
    out.sumET += s.water.ES + s.water.EP;
    out.sumEO += s.water.EO;
    out.sumTMAX += s.dayWeather.TMAX;
    out.sumTMIN += s.dayWeather.TMIN;
    out.sumSRAD += s.dayWeather.SRAD;
    out.sumWaterTable += s.water.waterTableDepth;
    out.intervalDays += 1;
    // Unlike the interval sums, this total is cleared only on SDATE and so runs through the whole
    // season.
    out.cumulativeNUptake += s.crop.dailyNUptake * pop(s);
    // A frequency of 1 makes every day a print day, so the last interval is written even when it
    // is shorter than the others. This changes the controls in State, not a local copy.
    if (s.currentDate == s.endDate)
        s.controls.FROPT = 1;
    // A frequency of 0 or below counts as 1, which avoids a remainder by zero.
    const int fropt = std::max(s.controls.FROPT, 1);
    // With a frequency of 7 the rows fall on days 0, 7, 14 and so on. The planting day and the
    // date in stageDates[5] are printed as well, wherever they fall.
    const bool printDay = s.daysAfterStart % fropt == 0 || s.currentDate == s.crop.stageDates[5] ||
                          s.currentDate == s.PDATE;
    if (printDay) {
        // At least 1, because today has just been added. The real number of days is used, not the
        // frequency: after a row on day 14 and an extra one for planting on day 17, the means
        // cover three days, and the next row on day 21 covers four.
        const double n = out.intervalDays;
        out.meanES = out.sumES / n;
        out.meanEP = out.sumEP / n;
        out.meanET = out.sumET / n;
        out.meanEO = out.sumEO / n;
        out.meanTMAX = out.sumTMAX / n;
        out.meanTMIN = out.sumTMIN / n;
        out.meanSRAD = out.sumSRAD / n;
        out.meanWaterTable = out.sumWaterTable / n;
        if (c.WAOUT == 'Y')
            o.water.line(row(s, waterColumns(), narrow));
        // Rows need the nitrogen simulation to be on as well as the nitrogen file; the headings
        // above depend on the file switch alone.
        if (c.NIOUT == 'Y' && c.NITRO == 'Y') {
            const double w = s.crop.leafWeight * pop(s);
            // The growth row further down reads this value for its LN%D column, so this block has
            // to come before it.
            out.lastLeafNPercent = w > 0 ? leafNArea(s) / w * 100 : 0;
            out.leafNArea = leafNArea(s);
            out.stemNArea = stemNArea(s);
            out.grainNArea = s.crop.grainN * pop(s);
            out.rootNArea = s.crop.rootN * pop(s);
            // The head's share of the stover nitrogen, split by weight in the same way as
            // leafNArea and stemNArea.
            out.headNArea = ratio(s.crop.stoverN * pop(s) * s.crop.headWeight, s.crop.stoverWeight);
            o.nitrogen.line(row(s, nitrogenColumns(), narrow));
        }
        if (c.MIOUT == 'Y')
            o.phosphorus.line(row(s, phosphorusColumns(), narrow));
        // Growth, pest and carbon rows start on the planting date, while water, nitrogen and
        // phosphorus rows also cover the days before it.
        if (s.currentDate >= s.PDATE) {
            if (c.GROUT == 'Y')
                o.growth.line(row(s, growthColumns(), narrow));
            if (c.DIOUT == 'Y')
                o.pest.line(row(s, pestColumns(), narrow));
            if (c.CAOUT == 'Y')
                o.carbon.line(row(s, carbonColumns(), narrow));
        }
        // Cleared only after a print day, so each mean covers the days since the previous row and
        // no day is counted twice.
        out.sumES = out.sumEP = out.sumET = out.sumEO = out.sumTMAX = out.sumTMIN = out.sumSRAD =
            out.sumWaterTable = 0;
        out.intervalDays = 0;
    }
    // Outside the print-day test, because stage dates do not follow the print frequency and the
    // stress sums need every day.
    WriteStageTable(s, o);
}

// Keeps the mean water and nitrogen stress since the last stage and writes a row on each day that
// matches a stage date. The sums are updated even if neither the file nor the console takes the
// table.
void WriteStageTable(State &s, Outputs &o)
{
    auto &out = s.out;
    const auto &c = s.controls;
    const bool toFile = c.OVVEW == 'Y';
    const bool toConsole = consoleReport(s);
    if (s.currentDate == c.SDATE) {
        out.stageDays = 0;
        out.stageSumWater = out.stageSumNitrogen = 0;
    }
    // Today is added before the stage test below, so the day on which a stage is reached belongs
    // to the period it ends.
    out.stageSumWater += s.water.SWDF2;
    out.stageSumNitrogen += s.crop.NDEF1;
    out.stageDays += 1;
    // SWDF2 and NDEF1 are factors where 1 means no stress, so stress is one minus their mean.
    // Factors 1.0, 0.8 and 0.6 over three days have a mean of 0.8 and give 0.20. stageDays is at
    // least 1 here.
    out.stageWaterStress = 1 - out.stageSumWater / out.stageDays;
    out.stageNitrogenStress = 1 - out.stageSumNitrogen / out.stageDays;
    if (s.currentDate == c.SDATE) {
        if (toConsole)
            o.console.clearScreen();
        const std::vector<std::string> head = {
            "",
            "",
            "*SIMULATED CROP AND SOIL STATUS AT MAIN DEVELOPMENT STAGES",
            "",
            " RUN NO. " + fmtInt(s.run.runNumber, 3) + blanks(3) + fmtText(s.id.TNAM, 25),
            "",
            "   DATE CROP GROWTH   BIOMASS  LAI  LEAF   ET  RAIN IRRIG SWATER CROP  N  STRESS",
            "        AGE  STAGE     kg/ha         NUM.  mm   mm    mm    mm   kg/ha %  H2O  N",
            std::string(80, '-'),
        };
        for (const auto &l : head)
            writeBoth(s, o, l, toFile, toConsole);
    }
    const double P = pop(s);
    // There is no early exit, so two stages reached on the same day get a row each.
    for (int i = 0; i < 20; ++i) {
        if (s.currentDate != s.crop.stageDates[static_cast<size_t>(i)])
            continue;
        // Starts the next period. The two stress values were worked out before this reset, so a
        // second stage on the same day prints the same figures and not a division by zero.
        out.stageDays = 0;
        out.stageSumWater = out.stageSumNitrogen = 0;
        const double cropN = (s.crop.stoverN + s.crop.grainN) * 10 * P;
        // Both sides are in kg/ha: 120 of nitrogen in a biomass of 800 g/m2, which is 8000 kg/ha,
        // gives 1.5 percent.
        double percent = s.crop.biomass > 0 ? cropN / (s.crop.biomass * 10) * 100 : 0;
        // The test is on the date, so any row that falls on stageDates[7] shows 0 percent.
        if (s.currentDate == s.crop.stageDates[7])
            percent = 0;
        int year, day;
        dates::SplitYearDay(s.currentDate, year, day);
        std::string month = "   ";
        int dayOfMonth = 0;
        dates::DayToMonthDay(day, year, month, dayOfMonth);
        const std::string line =
            " " + fmtInt(dayOfMonth, 2) + " " + month + "  " + fmtInt(s.daysAfterPlanting, 3) +
            " " + fmtText(s.crop.stageNames[static_cast<size_t>(i)], 10) +
            fmtInt(nint(s.crop.biomass * 10), 6) + " " + fmtFixed(s.crop.LAI, 5, 2) + " " +
            fmtFixed(s.crop.senescedLeafNumber + 1, 4, 1) + fmtInt(nint(s.water.ETAC), 5) +
            fmtInt(nint(s.water.PREC), 6) + fmtInt(nint(s.water.IRRC), 6) +
            fmtInt(nint(s.water.PESW * 10), 6) + fmtInt(nint(cropN), 5) + fmtFixed(percent, 4, 1) +
            fmtFixed(out.stageWaterStress, 4, 2) + fmtFixed(out.stageNitrogenStress, 4, 2);
        writeBoth(s, o, line, toFile, s.run.runMode == 'I' && s.controls.NYERS < 2);
    }
}

// Sums eight daily values per development stage and on endDate turns the sums into means in the
// same array. It must run once per day and not again after endDate, because a further call would
// add raw values to finished means.
void AccumulatePhaseStress(State &s)
{
    auto &out = s.out;
    if (s.currentDate == s.controls.SDATE) {
        out.phaseDays.fill(0);
        for (auto &a : out.phaseSums)
            a.fill(0);
    }
    // Stages outside 0 to 20 are counted in the nearest slot, so the index stays inside the
    // arrays.
    const size_t st = static_cast<size_t>(std::clamp(s.crop.stage, 0, 20));
    out.phaseDays[st] += 1;
    // The order is a contract: the first four are weather values and the last four stress factors,
    // and WriteSeasonOutputs picks them by these index numbers.
    const double values[8] = {s.dayWeather.TMAX, s.dayWeather.TMIN, s.dayWeather.daylength,
                              s.dayWeather.SRAD, s.water.SWDF2,     s.water.SWDF1,
                              s.crop.NDEF1,      s.crop.NDEF2};
    for (size_t q = 0; q < 8; ++q)
        out.phaseSums[q][st] += values[q];
    if (s.currentDate == s.endDate) {
        // Slot 0 is left as plain sums; the report reads slots 1 to 5.
        for (size_t e = 1; e <= 20; ++e) {
            const int n = out.phaseDays[e];
            for (size_t q = 0; q < 8; ++q) {
                // A stage that had no days reports 0 for everything, which avoids dividing by
                // zero.
                if (n <= 0)
                    out.phaseSums[q][e] = 0;
                else if (q < 4)
                    out.phaseSums[q][e] /= n;
                else
                    out.phaseSums[q][e] = 1 - out.phaseSums[q][e] / n;
            }
        }
    }
}

// Heading of the summary file. The codes must stand in the order in which summaryRecord adds its
// values, 35 of each; a change to one list needs the same change in the other.
std::vector<std::string> summaryHead(const State &s)
{
    return {
        outputs::summaryTitleLine(s.id.experimentName, s.id.experimentCropCode,
                                  s.id.experimentTitle, outputs::LineEnds::Padded),
        "",
        // Not the regular group line: DATES reaches one column further than its five codes.
        "!IDENTIFIERS.............................. DATES......................... DRY "
        "WEIGHTS.................................... WATER.................................... "
        "NITROGEN....................................... ORGANIC MATTER... "
        "PHOSPHORUS............",
        outputs::summaryHeaderLine(outputs::SummaryIds::Seasonal,
                                   {"SDAT", "PDAT", "ADAT", "MDAT", "HDAT", "DWAP", "CWAM",
                                    "HWAM", "HWAH", "BWAH", "HWUM", "H#AM", "H#UM", "IR#M",
                                    "IRCM", "PRCM", "ETCM", "ROCM", "DRCM", "SWXM", "NI#M",
                                    "NICM", "NFXM", "NUCM", "NLCM", "NIAM", "CNAM", "GNAM",
                                    "RECM", "ONAM", "OCAM", "PO#M", "POCM", "CPAM", "SPAM"}),
    };
}

// One line for the season: the identifiers, then a blank and five characters per value. It reads
// the current state, so it has to be called while State still holds the last day of the season.
std::string summaryRecord(const State &s)
{
    const auto &c = s.crop;
    const auto &w = s.water;
    const auto &n = s.nitrogen;
    const auto &id = s.id;
    auto i5 = [](double v) { return " " + fmtInt(nint(v), 5); };
    // The short date form has five digits: 2023152 becomes 23152 and fits the column.
    auto d5 = [](int date) { return " " + fmtInt(dates::toYYDDD(date), 5); };
    outputs::SummaryRun ids;
    ids.run = s.run.runNumber;
    ids.treatment = id.TN;
    ids.rotation = id.R;
    ids.option = id.O;
    ids.component = id.C;
    ids.cropCode = id.CR;
    ids.treatmentName = id.TNAM;
    ids.field = id.ID_FIELD;
    std::string r = outputs::summaryIdentifiers(outputs::SummaryIds::Seasonal, ids);
    const double P = s.management.PPOE;
    // Divided by 10 here and multiplied by 10 again below, so the record shows kg/ha. The same
    // goes for grainN.
    const double cropN = c.totalNkgha / 10;
    const double grainN = c.grainNkgha / 10;
    // Without a planting date the maturity date is given as -99. The last of the five dates is
    // simply the current day.
    r += d5(s.controls.SDATE) + d5(s.PDATE) + d5(c.anthesisDate) +
         d5(s.PDATE > 0 ? s.maturityDate : -99) + d5(s.currentDate);
    r += i5(std::max(s.management.PPOP, s.management.PPOE) * s.species.SDSZ * 10);
    // HPC and HBPC are percentages: a yield of 3000 with HPC 95 gives 2850. Grain weight goes from
    // g to mg because the column has no decimals; 0.045 g prints as 45, where unscaled it would
    // round to 0.
    r += i5(c.biomass * 10) + i5(c.yield) + i5(c.yield * s.management.HPC / 100) +
         i5(c.stalkWeight * s.management.HBPC / 100) + i5(c.weightPerGrain * 1000) +
         i5(c.grainsPerM2) + i5(c.grainsPerPlant);
    r += i5(w.irrigationCount) + i5(w.IRRC) + i5(w.PREC) + i5(w.ETAC) + i5(w.ROFC) + i5(w.DRNC) +
         i5(w.PESW * 10);
    // The fixed 0 fills NFXM, and the crop nitrogen is printed twice, once under NUCM and once
    // under CNAM.
    r += i5(n.fertiliserApplications) + i5(n.fertiliserN) + i5(0) + i5(cropN * 10) + i5(n.leached) +
         i5(soilTotal(s, n.NO3) + soilTotal(s, n.NH4)) + i5(cropN * 10) + i5(grainN * 10) +
         i5(n.organicMatterApplied) + i5(n.organicN) + i5(n.organicC / 1000);
    // Zeros for the four phosphorus codes at the end of the heading.
    r += i5(0) + i5(0) + i5(0) + i5(0);
    (void)P;
    return r;
}

namespace
{

// Looks up an observed value by its code and returns it six characters wide. A code that
// measuredIndex does not know gives -99 in the same width, so the table stays aligned.
std::string measuredText(const State &s, const char *key)
{
    const int k = measured::measuredIndex(key);
    return k >= 0 ? fmtText(s.measured.texts[static_cast<size_t>(k)], 6) : "   -99";
}

} // namespace

// Writes the end-of-season reports: main variables against measured ones, the stress table, the
// yield line, the summary record and the screen line. It prints phaseSums as finished means, so
// AccumulatePhaseStress must have handled endDate first.
void WriteSeasonOutputs(State &s, Outputs &o)
{
    auto &cr = s.crop;
    const auto &c = s.controls;
    const bool console = consoleReport(s);
    const bool toFile = c.OVVEW == 'Y';
    // Season values.
    const double grainNArea = cr.grainNkgha / 10;
    const double cropNUptake = cr.totalNkgha / 10;
    int flowering =
        cr.anthesisDate > 0 && s.PDATE > 0 ? dates::DaysBetween(s.PDATE, cr.anthesisDate) : -99;
    // A date on or before planting counts as missing, so 0 days is shown as -99 too.
    if (flowering <= 0)
        flowering = -99;
    int maturity =
        s.maturityDate > 0 && s.PDATE > 0 ? dates::DaysBetween(s.PDATE, s.maturityDate) : -99;
    if (maturity <= 0)
        maturity = -99;
    // Yield is in kg/ha and biomass in g/m2, hence the factor 10: 3000 / (800 * 10) = 0.375.
    const double harvestIndex = cr.biomass > 0 && cr.yield >= 0 ? cr.yield / (cr.biomass * 10) : 0;
    // Measured values.
    if (toFile || s.run.runMode == 'I' || c.SUMRY == 'Y' || c.SUMRY == 'A') {
        // Measured data are read only if the overview, an interactive run or the summary is in
        // use. This has to come before measuredDap and measuredText, which read s.measured.
        const std::string name = trimmed(s.id.aFileName);
        const QString path = name.empty() ? QString() : input::pathOf(std::string(), name);
        measured::ReadObservedHarvestData(path, name, s.id.TN, c.SDATE, s.measured);
    }
    // Turns a measured date into days after planting. It gives -99 unless the date is positive,
    // PLANT is 'R' and inputHeaderNumber is 0.
    auto measuredDap = [&](int date) {
        if (date > 0 && c.PLANT == 'R' && s.id.inputHeaderNumber == 0)
            return dates::DaysBetween(s.PDATE, date);
        return -99;
    };
    const int measuredFlowering = measuredDap(s.measured.ADAT);
    const int measuredMaturity = measuredDap(s.measured.MDAT);
    // Main variables table.
    if (console) {
        // The pause lets the user read the stage table before the screen is cleared.
        o.console.write(blanks(40) + " Press < ENTER > key to continue  ");
        o.console.waitForEnter();
        o.console.clearScreen();
    }
    std::vector<std::string> table = outputs::overviewMainHead();
    // The rows are specific to crop code "SU"; for another crop the table consists of its heading
    // lines only.
    if (s.id.CR == "SU") {
        auto line = [&](const char *label, const std::string &predicted,
                        const std::string &measured) {
            table.push_back(
                outputs::overviewMainRow(label, predicted, measured, outputs::LineEnds::Padded));
        };
        // Two blanks and six digits make eight characters, the same width as the values formatted
        // with fmtFixed(..., 8, ...), so the predicted column lines up.
        auto i6 = [](double v) { return "  " + fmtInt(nint(v), 6); };
        line("FLOWERING DATE (dap)", "  " + fmtInt(flowering, 6), fmtInt(measuredFlowering, 6));
        line("PHYSIOL. MATURITY (dap)", "  " + fmtInt(maturity, 6), fmtInt(measuredMaturity, 6));
        line("GRAIN YIELD (kg/ha;dry)", i6(cr.yield), measuredText(s, "HWAM"));
        line("WT. PER GRAIN (g;dry)", fmtFixed(cr.weightPerGrain, 8, 4), measuredText(s, "HWUM"));
        line("GRAIN NUMBER (GRAIN/m2)", i6(cr.grainsPerM2), measuredText(s, "H#AM"));
        line("GRAINS/EAR", " " + fmtInt(nint(cr.grainsPerPlant), 7), measuredText(s, "H#UM"));
        line("MAXIMUM LAI (m2/m2)", fmtFixed(cr.maxLAI, 8, 2), measuredText(s, "LAIX"));
        // Biomass and nitrogen at anthesis are stored per square metre and need the factor 10.
        // Yield, stalk weight and the nitrogen rows further down are already in kg/ha and are
        // printed as they are.
        line("BIOMASS (kg/ha) AT ANTHESIS", i6(cr.anthesisBiomass * 10), measuredText(s, "CWAA"));
        line("BIOMASS N (kg N/ha) AT ANTHESIS", i6(cr.anthesisTopN * 10), measuredText(s, "CNAA"));
        line("BIOMASS (kg/ha) AT HARVEST MAT.", i6(cr.biomass * 10), measuredText(s, "CWAM"));
        line("STALK (kg/ha) AT HARVEST MAT.", i6(cr.stalkWeight), measuredText(s, "BWAH"));
        line("HARVEST INDEX (kg/kg)", "  " + fmtFixed(harvestIndex, 6, 3), measuredText(s, "HIAM"));
        line("FINAL LEAF NUMBER", "  " + fmtFixed(cr.senescedLeafNumber + 1, 6, 2),
             measuredText(s, "L#SM"));
        line("GRAIN N (kg N/ha)", i6(cr.grainNkgha), measuredText(s, "GNAM"));
        line("BIOMASS N (kg N/ha)", i6(cr.totalNkgha), measuredText(s, "CNAM"));
        line("STALK N (kg N/ha)", i6(cr.stoverNkgha), measuredText(s, "SNAM"));
        line("SEED N (%)", fmtFixed(cr.grainNPercent, 8, 2), measuredText(s, "GN%M"));
        line("GRAIN OIL %", fmtFixed(cr.oilPercent, 8, 2), measuredText(s, "GL%M"));
    }
    for (const auto &l : table) {
        if (toFile)
            o.overview.line(l);
        if (console)
            o.console.line(l);
    }
    if (console) {
        o.console.write("*RUN " + fmtInt(s.run.runNumber, 3) + blanks(4) + ": " +
                        fmtText(s.id.TNAM, 25) + "... Press < ENTER > key to continue");
        o.console.waitForEnter();
        o.console.clearScreen();
    }
    // Stress table.
    static const char *const phases[5] = {"Emergence-End Juvenile ", "End Juvenil-Floret Init",
                                          "Floret Init-Anthesis   ", "Anthesis-Beg Grn Fil   ",
                                          "Grain Filling Phase    "};
    std::vector<std::string> stress = outputs::overviewStressHeading();
    // The string is broken after \xF8 on purpose: a hex escape takes in every hex digit that
    // follows, so a C straight after it would be read as part of the number.
    stress.insert(
        stress.end(),
        {
            "------------------------------------ENVIRONMENT-----------------STRESS----------",
            " |--DEVELOPMENT PHASE--|-TIME-|-------WEATHER--------| |---WATER--| |-NITROGEN-|",
            "                         DURA TEMP  TEMP  SOLAR PHOTOP PHOTO GROWTH PHOTO GROWTH",
            "                         TION  MAX   MIN    RAD  [day] SYNTH        SYNTH" + blanks(9),
            "                         days   \xF8"
            "C    \xF8"
            "C   MJ/m2   hr",
            std::string(80, '-'),
        });
    const auto &out = s.out;
    // Five phases are shown out of the twenty slots. For another crop the name is 23 blanks, which
    // keeps the numbers under their headings.
    for (size_t k = 1; k <= 5; ++k) {
        const std::string name = s.id.CR == "SU" ? phases[k - 1] : std::string(23, ' ');
        // The headings set the order, not the array: solar radiation (3) comes before day length
        // (2), and SWDF1 (5), under photosynthesis, before SWDF2 (4), under growth.
        stress.push_back(
            " " + fmtText(name, 23) + " " + fmtInt(out.phaseDays[k], 3) + " " +
            fmtFixed(out.phaseSums[0][k], 6, 2) + " " + fmtFixed(out.phaseSums[1][k], 6, 2) + " " +
            fmtFixed(out.phaseSums[3][k], 5, 2) + " " + fmtFixed(out.phaseSums[2][k], 6, 2) + " " +
            fmtFixed(out.phaseSums[5][k], 5, 3) + " " + fmtFixed(out.phaseSums[4][k], 5, 3) + " " +
            fmtFixed(out.phaseSums[6][k], 5, 3) + " " + fmtFixed(out.phaseSums[7][k], 5, 3));
    }
    stress.push_back("");
    for (std::string &l : outputs::overviewStressNote())
        stress.push_back(std::move(l));
    for (const auto &l : stress) {
        if (toFile)
            o.overview.line(l);
        if (console)
            o.console.line(l);
    }
    const std::vector<std::string> yieldLines = {
        "", outputs::overviewYieldLine(s.id.cropName, nint(cr.yield)), ""};
    for (const auto &l : yieldLines) {
        if (console)
            o.console.line(l);
        if (toFile)
            o.overview.line(l);
    }
    // Summary file.
    s.out.grainNArea = grainNArea;
    (void)cropNUptake;
    // 'Y' starts the summary with the first run and adds to it in later ones; 'A' adds to whatever
    // the file already holds.
    if (c.SUMRY == 'Y' || c.SUMRY == 'A') {
        const QString path = platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[SummaryOut]).c_str()));
        bool head = false;
        // Only the first run of a 'Y' series may begin a new file. If the summary is already open,
        // it is continued, so records written earlier are kept.
        if (s.run.runNumber == 1 && c.SUMRY == 'Y') {
            if (!o.summary.isOpen())
                o.summary.openNew(path);
            else
                o.summary.openAppend(path);
            // The heading goes only into an empty file and so is not repeated in the middle of
            // one.
            head = o.summary.isEmpty();
        } else {
            o.summary.openAppend(path);
            // Later runs of a 'Y' series rely on the heading from run 1; only 'A' checks for an
            // empty file again.
            head = c.SUMRY == 'A' && o.summary.isEmpty();
        }
        if (head)
            for (const auto &l : summaryHead(s))
                o.summary.line(l);
        o.summary.line(summaryRecord(s));
    } else if (s.run.runNumber == 1 && !o.summary.isOpen()) {
        // With the summary switched off the first run still opens the file, but no line is written
        // to it here. CloseOutputFiles removes it when SUMRY is 'N'.
        o.summary.openAppend(platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[SummaryOut]).c_str())));
    }
    // Screen summary line.
    const char mode = s.run.runMode;
    // Runs in these modes, and runs over several years, get one compact screen line per season.
    if (mode == 'N' || mode == 'Q' || mode == 'S' || mode == 'A' || c.NYERS > 1) {
        // In mode 'A' with a single year the treatment number stands in for the run number when
        // deciding where a new page begins.
        const int counter = (mode == 'A' && c.NYERS == 1) ? s.id.TN : s.run.runNumber;
        // A fresh screen with headings every 20 lines: at counter 1, 21, 41 and so on.
        if ((counter - 1) % 20 == 0) {
            o.console.clearScreen();
            o.console.line(
                " RUN   TRT FLO MAT TOPWT SEEDW TRAIN  TIRR   CET  PESW TNUP TNLC TNLF  TSON TSOC");
            o.console.line(
                "           dap dap kg/ha kg/ha    mm    mm    mm    mm ----kg/ha----- kg/ha t/ha");
        }
        const auto &w = s.water;
        const auto &n = s.nitrogen;
        // The remainder by 1000 keeps run and treatment numbers within three characters; run 1005
        // shows as 5.
        o.console.line(" " + fmtInt(s.run.runNumber % 1000, 3) + " " + fmtText(s.id.CR, 2) +
                       fmtInt(s.id.TN % 1000, 3) + " " + fmtInt(flowering, 3) + " " +
                       fmtInt(maturity, 3) + " " + fmtInt(nint(cr.biomass * 10), 5) + " " +
                       fmtInt(nint(cr.yield), 5) + " " + fmtInt(nint(w.PREC), 5) + " " +
                       fmtInt(nint(w.IRRC), 5) + " " + fmtInt(nint(w.ETAC), 5) + " " +
                       fmtInt(nint(w.PESW * 10), 5) + " " + fmtInt(nint(cr.totalNkgha), 4) + " " +
                       fmtInt(nint(n.leached), 4) + " " +
                       fmtInt(nint(soilTotal(s, n.NO3) + soilTotal(s, n.NH4)), 4) +
                       fmtInt(nint(n.organicN), 6) + fmtInt(nint(n.organicC / 1000), 5));
    }
}

// Builds the water account of the season in mm, without touching any file. Soil water is held in
// cm and multiplied by 10; the cumulative flows are already in mm.
std::vector<std::string> waterBalanceLines(const State &s)
{
    const auto &w = s.water;
    const double eff = s.management.IREFF;
    // A label of 37 characters and a number of 10 end at column 47, as do the "--mm--" heading (41
    // + 6) and the final balance line (35 + 12).
    auto value = [](const std::string &label, double v) {
        return fmtText(blanks(5) + label, 37) + fmtFixed(v, 10, 2);
    };
    std::vector<std::string> l = {"", blanks(5) + "WATER BALANCE PARAMETERS",
                                  fmtText(blanks(5) + "========================", 41) + "--mm--",
                                  ""};
    l.push_back(value("Soil H20 (start) on day " + fmtInt(dates::toYYDDD(s.controls.SDATE), 6),
                      w.initialTotalSW * 10));
    l.push_back(value("Soil H20 (final) on day " + fmtInt(dates::toYYDDD(s.currentDate), 6),
                      w.totalSW * 10));
    l.push_back(value("Irrigation", w.IRRC));
    // IREFF is used as a fraction: of 20 mm applied at 0.5, 10 mm count as effective and 10 mm as
    // lost.
    l.push_back(value("Effective Irrigation", w.IRRC * eff));
    l.push_back(value("Irrigation Lost", (1 - eff) * w.IRRC));
    l.push_back(value("Precipitation", w.PREC));
    l.push_back(value("Drainage", w.DRNC));
    l.push_back(value("Runoff", w.ROFC));
    l.push_back(value("Soil Evaporation", w.ESAC));
    l.push_back(value("Transpiration", w.EPAC));
    l.push_back(value("Evapotranspiration", w.ESAC + w.EPAC));
    l.push_back(value("Potential ET", w.EOAC));
    l.push_back("");
    l.push_back("");
    // Water taken from the soil plus inputs minus losses; a result near 0 means that all the water
    // is accounted for. Soil falling from 30 to 25 cm gives 50, and 50 + 300 rain - 20 runoff - 30
    // drainage - 200 - 110 evapotranspiration + 10 effective irrigation = 0. Irrigation counts
    // only with its effective part, and potential ET is listed for information but takes no part.
    const double balance = (w.initialTotalSW - w.totalSW) * 10 + w.PREC - w.ROFC - w.DRNC - w.EPAC -
                           w.ESAC + w.IRRC * eff;
    l.push_back(fmtText(blanks(5) + "Final Balance ", 35) + fmtFixed(balance, 12, 4));
    l.push_back("");
    return l;
}

// The file name is fixed, not taken from outputFileNames, and the file is opened for appending, so
// each call adds a block. CloseOutputFiles does not handle this file; commitSeason includes it.
void WriteWaterBalance(State &s, Outputs &o)
{
    o.waterBalance.openAppend(
        platform::pathInFolder(QDir::currentPath(), QStringLiteral("WBAL.OUT")));
    for (const auto &l : waterBalanceLines(s))
        o.waterBalance.line(l);
}

// Ends the run's files: each selected and open one gets a closing line and is committed, then the
// summary is either committed or discarded.
void CloseOutputFiles(State &s, Outputs &o)
{
    // A named object, so stop signals are held back until the function returns. As an unnamed
    // temporary it would be destroyed at the end of this statement and protect nothing.
    const StopRequestsDeferred whole;
    const auto &c = s.controls;
    for (const auto &[sw, file] : {std::pair{c.OVVEW, &o.overview},
                                   {c.GROUT, &o.growth},
                                   {c.WAOUT, &o.water},
                                   {c.NIOUT, &o.nitrogen},
                                   {c.CAOUT, &o.carbon},
                                   {c.DIOUT, &o.pest},
                                   {c.MIOUT, &o.phosphorus},
                                   {c.CHOUT, &o.chemical}})
        if (sw == 'Y' && file->isOpen()) {
            // The closing line has to be written before the commit to be part of it.
            file->line(" ");
            file->commit();
        }
    // With 'N' the summary and operations files are dropped, both through their OutputFile objects
    // and under their names on disk. The results of QFile::remove are not used, so a file that
    // does not exist is no problem.
    if (c.SUMRY == 'N') {
        o.operations.remove();
        QFile::remove(platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[OperationsOut]).c_str())));
        o.summary.remove();
        QFile::remove(platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[SummaryOut]).c_str())));
    } else {
        // Any value other than 'N' keeps the summary. The operations file is not committed here.
        o.summary.commit();
    }
}

} // namespace kelmar::output
