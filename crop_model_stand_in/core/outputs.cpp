/*
 * Formats finished runs as the text lines of the growth, overview, summary and evaluation outputs;
 * nothing here opens a file. Each run arrives as a RunRecord, whose season supplies the simulated
 * days and totals and whose measured part supplies the observations. For each output, one function
 * gives the title or head lines and another the lines of a single run, and both must agree on
 * column order. A missing value is written as -99 throughout. The functions that write a run read
 * the first and last day of the season, so it must hold at least one day.
 */
#include "crop_model_stand_in/core/outputs.h"

#include "crop_model_stand_in/core/variable_codes.h"
#include "formats/outputs/evaluation.h"
#include "formats/outputs/output_list.h"
#include "formats/outputs/overview.h"
#include "formats/outputs/run_head.h"
#include "formats/outputs/summary_layout.h"
#include "formats/outputs/time_series.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <cmath>
#include <functional>

namespace standin
{

using namespace platform::fixed;

namespace
{

const char *const monthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string line(std::string text)
{
    return platform::rightTrimmed(text);
}

// The stand-in's lines end at their last non-blank character.
constexpr outputs::LineEnds ends = outputs::LineEnds::Trimmed;

// Pairs a header code with the function that prints its value, so the header and the rows of
// growthRun come from one list and cannot fall out of step. The function receives the run as well
// as the day, because the stress columns take their values from the season.
struct GrowthColumn {
    const char *code;
    std::function<std::string(const RunRecord &, const DayState &)> value;
};

// The daily growth columns: header code and the value of a day, each in five columns.
const std::vector<GrowthColumn> &growthColumns()
{
    // Each function must return five characters, since growthRun adds just one blank between
    // values. The two stress columns are 1 minus a season factor, so a water factor of 0.8 prints
    // 0.200 on every day of the run.
    static const std::vector<GrowthColumn> columns = {
        {codes::das, [](const RunRecord &, const DayState &d) { return fmtInt(d.das, 5); }},
        {codes::dap, [](const RunRecord &, const DayState &d) { return fmtInt(d.dap, 5); }},
        {codes::gstd, [](const RunRecord &, const DayState &d) { return fmtInt(d.stage, 5); }},
        {codes::laid, [](const RunRecord &, const DayState &d) { return fmtFixed(d.lai, 5, 2); }},
        {codes::cwad,
         [](const RunRecord &, const DayState &d) { return fmtInt(nint(d.biomass), 5); }},
        {codes::gwad,
         [](const RunRecord &, const DayState &d) { return fmtInt(nint(d.grain), 5); }},
        {codes::hiad,
         [](const RunRecord &, const DayState &d) { return fmtFixed(d.harvestIndex, 5, 3); }},
        {codes::wspd, [](const RunRecord &r,
                         const DayState &) { return fmtFixed(1 - r.season.waterFactor, 5, 3); }},
        {codes::nstd, [](const RunRecord &r,
                         const DayState &) { return fmtFixed(1 - r.season.nitrogenFactor, 5, 3); }},
    };
    return columns;
}

// Works back from the first simulated day: if that day has dap -5, planting is five days later.
// The list of days must not be empty.
QDate plantingDate(const SeasonResult &s)
{
    return s.days.front().date.addDays(-s.days.front().dap);
}

// Needs a valid date, because month() of an invalid QDate is 0 and would index before the first
// name.
std::string dateText(const QDate &d)
{
    return fmtInt(d.day(), 3) + " " + monthNames[d.month() - 1];
}

} // namespace

// Packs a date as two-digit year times 1000 plus day of the year: 2 June 2026 is day 153 and gives
// 26153. Leading zeros are not kept, so 1 January 2005 gives 5001. An invalid date, such as a
// stage that was not reached, gives -99.
int yearDay(const QDate &date)
{
    if (!date.isValid())
        return -99;
    return (date.year() % 100) * 1000 + date.dayOfYear();
}

// Converts an observed date to days after planting, so that it can stand beside the simulated one.
// With planting on 10 May 2026 (day 130), 26200 is day 200 of 2026 and gives 70; 2026200 gives the
// same, as only the last two digits of the year are used. A date before planting gives a negative
// count.
int daysAfterPlanting(const RunRecord &r, double yyddd)
{
    // Observed dates come from files: anything but a yyddd or yyyyddd value is no date.
    if (!(yyddd >= 0 && yyddd <= 9999366) || r.season.days.empty())
        return -99;
    const int v = static_cast<int>(yyddd);
    const QDate planting = plantingDate(r.season);
    // Same century as the planting date: observations belong to the season.
    const int year = planting.year() / 100 * 100 + v / 1000 % 100;
    const QDate d = QDate(year, 1, 1).addDays(v % 1000 - 1);
    return static_cast<int>(planting.daysTo(d));
}

std::vector<std::string> runHead(const RunRecord &r)
{
    outputs::RunHead head;
    head.run = r.run;
    head.treatmentName = r.treatmentName;
    head.module = r.module;
    head.cropName = r.cropName;
    head.experimentName = r.experimentName;
    head.cropCode = r.cropCode;
    head.experimentTitle = r.experimentTitle;
    head.treatment = r.treatment;
    return outputs::runHeadLines(head, ends);
}

std::string growthTitle(const std::string &module)
{
    return "*DAILY PLANT GROWTH : " + module + " (stand-in toy growth curve)";
}

// Writes one run's block: the run head, the column header, then a row for each selected day.
std::vector<std::string> growthRun(const RunRecord &r)
{
    std::vector<std::string> out = runHead(r);
    std::vector<const char *> codes;
    for (const GrowthColumn &c : growthColumns())
        codes.push_back(c.code);
    out.push_back(outputs::seriesHeaderLine(outputs::DateForm::YearDay, codes));
    // A frequency of 0 would make the remainder below a division by zero, so the least step is one
    // day.
    const int frequency = std::max(1, r.outputFrequency);
    const SeasonResult &s = r.season;
    for (const DayState &d : s.days) {
        if (d.stage == 0)
            continue;
        // Compares addresses, not values, which works only because the loop takes each day by
        // reference.
        const bool last = &d == &s.days.back();
        // With a frequency of 7, rows appear for dap 0, 7, 14 and so on. The maturity day and the
        // last day are written whatever their dap, so the end of the curve is not lost between two
        // steps.
        if (d.dap % frequency != 0 && !last && d.date != s.maturity)
            continue;
        std::string row =
            outputs::seriesRowDate(outputs::DateForm::YearDay, d.date.year(), d.date.dayOfYear());
        for (const GrowthColumn &c : growthColumns())
            row += " " + c.value(r, d);
        out.push_back(row);
    }
    return out;
}

std::string overviewTitle(const std::string &module)
{
    return "*SEASON OVERVIEW : " + module + " (stand-in toy growth curve, not a crop model)";
}

// Writes one run's overview in order: stage table, simulated beside measured values, yield line,
// stress by phase, and reduction factors. The lambdas append to out directly, so the order of
// their calls is the order of the lines.
std::vector<std::string> overviewRun(const RunRecord &r)
{
    const SeasonResult &s = r.season;
    std::vector<std::string> out = runHead(r);
    out.push_back("*SIMULATED CROP STATUS AT MAIN DEVELOPMENT STAGES");
    out.push_back("");
    out.push_back("   DATE CROP GROWTH   BIOMASS   LAI  RAIN IRRIG");
    out.push_back("        AGE STAGE       kg/ha          mm    mm");
    out.push_back(std::string(80, '-'));
    auto stageRow = [&](const DayState &d, const char *name) {
        out.push_back(line(" " + dateText(d.date) + "  " + fmtInt(d.dap, 3) + " " +
                           fmtText(name, 10) + fmtInt(nint(d.biomass), 6) + " " +
                           fmtFixed(d.lai, 5, 2) + fmtInt(nint(d.rain), 6) +
                           fmtInt(nint(d.irrigation), 6)));
    };
    stageRow(s.days.front(), "Start Sim");
    // The start row has been written already, and sowing also requires a stage above 0. When there
    // was no anthesis, s.anthesis is invalid and equals no valid date, so that row is left out.
    for (const DayState &d : s.days) {
        if (d.dap == 0 && d.stage > 0)
            stageRow(d, "Sowing");
        if (d.date == s.anthesis)
            stageRow(d, "Anthesis");
    }
    // The closing row uses the last simulated day in either case; only its label depends on
    // whether maturity was reached.
    stageRow(s.last(), s.maturity.isValid() ? "Maturity" : "Harvest");

    const DayState &h = s.last();
    const int anthesisDap =
        s.anthesis.isValid() ? static_cast<int>(plantingDate(s).daysTo(s.anthesis)) : -99;
    const int maturityDap = s.maturity.isValid() ? h.dap : -99;
    // The exact comparison works because -99 is a marker, not a computed result. It is written
    // without decimals, as "-99.000" would need seven characters in a six-column field.
    auto measured = [](double v, int decimals) {
        return v == -99   ? std::string("   -99")
               : decimals ? fmtFixed(v, 6, decimals)
                          : fmtInt(nint(v), 6);
    };
    // The predicted text is eight columns wide and the observed text six; callers therefore put
    // two blanks before a six-column prediction or format it in eight.
    auto row = [&](const char *label, const std::string &predicted, const std::string &observed) {
        out.push_back(outputs::overviewMainRow(label, predicted, observed, ends));
    };
    for (std::string &l : outputs::overviewMainHead())
        out.push_back(std::move(l));
    const Measured &m = r.measured;
    row("ANTHESIS DATE (dap)", "  " + fmtInt(anthesisDap, 6),
        fmtInt(daysAfterPlanting(r, m.anthesisDate), 6));
    row("PHYSIOL. MATURITY (dap)", "  " + fmtInt(maturityDap, 6),
        fmtInt(daysAfterPlanting(r, m.maturityDate), 6));
    row("GRAIN YIELD (kg/ha;dry)", "  " + fmtInt(nint(h.grain), 6), measured(m.yield, 0));
    row("BIOMASS (kg/ha) AT HARVEST MAT.", "  " + fmtInt(nint(h.biomass), 6),
        measured(m.biomass, 0));
    row("MAXIMUM LAI (m2/m2)", fmtFixed(s.maxLai, 8, 2), measured(m.maxLai, 2));
    row("HARVEST INDEX (kg/kg)", "  " + fmtFixed(h.harvestIndex, 6, 3),
        measured(m.harvestIndex, 3));
    out.push_back("");
    out.push_back(line(outputs::overviewYieldLine(r.cropName, nint(h.grain))));
    // Weather and stress by development phase: after planting to anthesis, then to maturity.
    for (std::string &l : outputs::overviewStressHeading())
        out.push_back(std::move(l));
    out.push_back(
        " |--DEVELOPMENT PHASE--|-TIME-|-------WEATHER--------|   |--WATER--|  |-NITROGEN-|");
    out.push_back("                         DURA   TEMP   TEMP  SOLAR       STRESS        STRESS");
    out.push_back("                         TION    MAX    MIN    RAD");
    out.push_back("                         days      C      C  MJ/m2");
    out.push_back(std::string(80, '-'));
    // Without anthesis the first phase runs to the last day, and the second gets equal bounds and
    // so counts no days.
    const int anthesisDay = s.anthesis.isValid() ? anthesisDap : h.dap;
    // Averages the weather over the days after fromDap up to and including toDap. With anthesis at
    // 60 and the end at 120, the phases take days 1 to 60 and 61 to 120, so the anthesis day is
    // counted once and the planting day not at all.
    auto phase = [&](const char *name, int fromDap, int toDap) {
        int days = 0;
        double tmax = 0, tmin = 0, srad = 0;
        for (const DayState &d : s.days)
            if (d.dap > fromDap && d.dap <= toDap) {
                ++days;
                tmax += d.tmax;
                tmin += d.tmin;
                srad += d.srad;
            }
        // A phase without days keeps its zeros instead of dividing by zero.
        if (days > 0) {
            tmax /= days;
            tmin /= days;
            srad /= days;
        }
        // The factors belong to the whole season, so phases that have days show the same stress;
        // an empty phase shows 0.
        const bool grew = days > 0;
        out.push_back(" " + fmtText(name, 23) + " " + fmtInt(days, 3) + " " + fmtFixed(tmax, 6, 2) +
                      " " + fmtFixed(tmin, 6, 2) + " " + fmtFixed(srad, 6, 2) + "       " +
                      fmtFixed(grew ? 1 - s.waterFactor : 0, 5, 3) + "         " +
                      fmtFixed(grew ? 1 - s.nitrogenFactor : 0, 5, 3));
    };
    phase("Planting - Anthesis", 0, anthesisDay);
    phase("Anthesis - Maturity", anthesisDay, s.anthesis.isValid() ? h.dap : anthesisDay);
    out.push_back("");
    for (std::string &l : outputs::overviewStressNote())
        out.push_back(std::move(l));
    out.push_back("");
    out.push_back("*STAND-IN REDUCTION FACTORS");
    out.push_back("");
    out.push_back(" WATER    : supply " + fmtInt(nint(s.supply), 5) + " mm, factor " +
                  fmtFixed(s.waterFactor, 5, 3));
    out.push_back(" NITROGEN : applied " + fmtInt(nint(s.nitrogen), 4) + " kg N/ha, factor " +
                  fmtFixed(s.nitrogenFactor, 5, 3));
    return out;
}

namespace
{

outputs::SummaryIds summaryIds(SummaryLayout layout)
{
    return layout == SummaryLayout::Sequence ? outputs::SummaryIds::Sequence
                                             : outputs::SummaryIds::Seasonal;
}

} // namespace

// Returns the title, a blank line, the group line and the column header. The last two must be
// built for the same layout as the records below them, which is why both go through summaryIds.
std::vector<std::string> summaryHead(SummaryLayout layout, const std::string &name8,
                                     const std::string &code2, const std::string &title)
{
    std::vector<outputs::SummaryGroup> groups;
    for (const codes::SummaryGroup &g : codes::summaryGroups)
        groups.push_back({g.name, g.columns});
    return {
        outputs::summaryTitleLine(name8, code2, title, ends),
        "",
        outputs::summaryGroupsLine(summaryIds(layout), groups),
        outputs::summaryHeaderLine(summaryIds(layout), {std::begin(codes::summaryColumns),
                                                        std::end(codes::summaryColumns)}),
    };
}

std::string summaryRecord(SummaryLayout layout, const RunRecord &r)
{
    const SeasonResult &s = r.season;
    const DayState &h = s.last();
    // Rounded before further use, so that the grain number below agrees with the yield printed in
    // the same record.
    const long yield = nint(h.grain);
    // Dividing by 10 turns kg/ha into g/m2: 8000 kg/ha is 800 g/m2, which over the weight of one
    // grain gives grains per square metre.
    const long grains = nint(yield / 10.0 / grainWeight);
    const std::string missing = fmtInt(-99, 5); // not simulated by the toy curve
    // The values that follow are matched to codes::summaryColumns by position alone, so a column
    // added or moved there needs the same change here. Seed weight is multiplied by 10 to go from
    // g/m2 to kg/ha, and grains per plant are worked out only for a population above 0.
    const std::string values[] = {
        fmtInt(yearDay(s.days.front().date), 5),
        fmtInt(yearDay(plantingDate(s)), 5),
        fmtInt(yearDay(s.anthesis), 5),
        fmtInt(yearDay(s.maturity), 5),
        fmtInt(yearDay(s.harvest), 5),
        fmtInt(nint(r.population * seedWeight * 10), 5),
        fmtInt(nint(h.biomass), 5),
        fmtInt(yield, 5),
        fmtInt(yield, 5), // all of the product is harvested
        fmtInt(0, 5),     // no by-product is taken off
        fmtFixed(yield > 0 ? grainWeight : 0.0, 5, 3),
        fmtInt(grains, 5),
        fmtInt(r.population > 0 ? nint(grains / r.population) : 0, 5),
        fmtFixed(h.harvestIndex, 5, 3),
        fmtFixed(s.maxLai, 5, 2),
        fmtInt(s.irrigationCount, 5),
        fmtInt(nint(s.irrigationTotal), 5),
        fmtInt(nint(s.rainTotal), 5),
        missing,
        missing,
        missing,
        missing, // evapotranspiration, runoff, drainage, soil water
        fmtInt(s.fertilizerCount, 5),
        fmtInt(nint(s.nitrogen), 5),
        missing,
        missing,
        missing,
        missing, // crop nitrogen and leaching
        fmtInt(0, 5),
        fmtInt(0, 5),
        fmtInt(0, 5),
        fmtInt(0, 5),
        fmtInt(0, 5), // none applied
    };
    // Catches a value or column added on one side only; two values in the wrong order still
    // compile.
    static_assert(std::size(values) == std::size(codes::summaryColumns));
    outputs::SummaryRun ids;
    ids.run = r.run;
    ids.sequenceRun = r.sequenceRun;
    ids.treatment = r.treatment;
    ids.rotation = r.rotation;
    ids.option = r.option;
    ids.component = r.component;
    ids.cropCode = r.cropCode;
    ids.treatmentName = r.treatmentName;
    ids.field = r.fieldId;
    std::string record = outputs::summaryIdentifiers(summaryIds(layout), ids);
    for (const std::string &v : values)
        record += " " + v;
    return record;
}

std::vector<std::string> evaluationHead()
{
    return {"*EVALUATION : simulated (S) beside measured (M) values", "",
            outputs::evaluationHeaderLine(
                {std::begin(codes::evaluationStems), std::end(codes::evaluationStems)})};
}

// Builds one row with each simulated value followed by its measured partner. The pairs must stay
// in the order of codes::evaluationStems, from which evaluationHead makes the header.
std::string evaluationRecord(const RunRecord &r)
{
    const SeasonResult &s = r.season;
    const DayState &h = s.last();
    const Measured &m = r.measured;
    const int anthesisDap =
        s.anthesis.isValid() ? static_cast<int>(plantingDate(s).daysTo(s.anthesis)) : -99;
    const int maturityDap = s.maturity.isValid() ? h.dap : -99;
    // Like the overview's helper but five columns wide, where even "-99.00" would be one character
    // too long.
    auto measured = [](double v, int decimals) {
        return v == -99   ? std::string("  -99")
               : decimals ? fmtFixed(v, 5, decimals)
                          : fmtInt(nint(v), 5);
    };
    std::string record =
        fmtInt(r.run, 4) + " " + fmtText(r.experimentCode, 10) + fmtInt(r.treatment, 5);
    // Both dates are given in days after planting; a missing one shows as -99 on its own side and
    // leaves the other untouched.
    record += " " + fmtInt(anthesisDap, 5) + " " + fmtInt(daysAfterPlanting(r, m.anthesisDate), 5);
    record += " " + fmtInt(maturityDap, 5) + " " + fmtInt(daysAfterPlanting(r, m.maturityDate), 5);
    record += " " + fmtInt(nint(h.grain), 5) + " " + measured(m.yield, 0);
    record += " " + fmtInt(nint(h.biomass), 5) + " " + measured(m.biomass, 0);
    record += " " + fmtFixed(s.maxLai, 5, 2) + " " + measured(m.maxLai, 2);
    record += " " + fmtFixed(h.harvestIndex, 5, 3) + " " + measured(m.harvestIndex, 3);
    return line(record);
}

std::vector<std::string> outputList(const std::vector<std::pair<std::string, std::string>> &files)
{
    return outputs::outputListLines(files);
}

} // namespace standin
