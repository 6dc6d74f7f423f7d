#include "crop_model_stand_in/core/outputs.h"

#include "crop_model_stand_in/core/variable_codes.h"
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

std::string digit(int value)
{
    return value >= 0 && value <= 9 ? std::to_string(value) : std::string("*");
}

struct GrowthColumn {
    const char *code;
    std::function<std::string(const RunRecord &, const DayState &)> value;
};

// The daily growth columns: header code and the value of a day, each in five columns.
const std::vector<GrowthColumn> &growthColumns()
{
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

QDate plantingDate(const SeasonResult &s)
{
    return s.days.front().date.addDays(-s.days.front().dap);
}

std::string dateText(const QDate &d)
{
    return fmtInt(d.day(), 3) + " " + monthNames[d.month() - 1];
}

} // namespace

int yearDay(const QDate &date)
{
    if (!date.isValid())
        return -99;
    return (date.year() % 100) * 1000 + date.dayOfYear();
}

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
    return {
        "",
        line("*RUN " + fmtInt(r.run, 3) + std::string(8, ' ') + ": " +
             fmtText(r.treatmentName, 25)),
        line(" MODEL" + std::string(10, ' ') + ": " + fmtText(r.module, 8) + " - " +
             fmtText(r.cropName, 10)),
        line(" EXPERIMENT" + std::string(5, ' ') + ": " + fmtText(r.experimentName, 8) + " " +
             fmtText(r.cropCode, 2) + "    " + fmtText(r.experimentTitle, 47)),
        line(" TREATMENT " + fmtInt(r.treatment, 2) + "   : " + fmtText(r.treatmentName, 25)),
        "",
    };
}

std::string growthTitle(const std::string &module)
{
    return "*DAILY PLANT GROWTH : " + module + " (stand-in toy growth curve)";
}

std::vector<std::string> growthRun(const RunRecord &r)
{
    std::vector<std::string> out = runHead(r);
    std::string header = "@YEAR DOY";
    for (const GrowthColumn &c : growthColumns())
        header += " " + rightIn(c.code, 5);
    out.push_back(header);
    const int frequency = std::max(1, r.outputFrequency);
    const SeasonResult &s = r.season;
    for (const DayState &d : s.days) {
        if (d.stage == 0)
            continue;
        const bool last = &d == &s.days.back();
        if (d.dap % frequency != 0 && !last && d.date != s.maturity)
            continue;
        std::string row =
            " " + fmtInt(d.date.year(), 4) + " " +
            QString::number(d.date.dayOfYear()).rightJustified(3, QLatin1Char('0')).toStdString();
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
    for (const DayState &d : s.days) {
        if (d.dap == 0 && d.stage > 0)
            stageRow(d, "Sowing");
        if (d.date == s.anthesis)
            stageRow(d, "Anthesis");
    }
    stageRow(s.last(), s.maturity.isValid() ? "Maturity" : "Harvest");

    const DayState &h = s.last();
    const int anthesisDap =
        s.anthesis.isValid() ? static_cast<int>(plantingDate(s).daysTo(s.anthesis)) : -99;
    const int maturityDap = s.maturity.isValid() ? h.dap : -99;
    auto measured = [](double v, int decimals) {
        return v == -99   ? std::string("   -99")
               : decimals ? fmtFixed(v, 6, decimals)
                          : fmtInt(nint(v), 6);
    };
    auto row = [&](const char *label, const std::string &predicted, const std::string &observed) {
        out.push_back(line(std::string(6, ' ') + fmtText(label, 31) + predicted +
                           std::string(7, ' ') + observed));
    };
    out.push_back("");
    out.push_back("");
    out.push_back("*MAIN GROWTH AND DEVELOPMENT VARIABLES");
    out.push_back("");
    out.push_back("@     VARIABLE" + std::string(24, ' ') + "PREDICTED     MEASURED");
    out.push_back(std::string(6, ' ') + std::string(8, '-') + std::string(24, ' ') +
                  std::string(9, '-') + std::string(5, ' ') + std::string(8, '-'));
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
    out.push_back(line(std::string(7, ' ') + fmtText(r.cropName, 10) +
                       "YIELD : " + fmtInt(nint(h.grain), 7) + " kg/ha    [DRY WEIGHT]"));
    // Weather and stress by development phase: after planting to anthesis, then to maturity.
    out.push_back("");
    out.push_back("");
    out.push_back("*ENVIRONMENTAL AND STRESS FACTORS");
    out.push_back("");
    out.push_back(
        " |--DEVELOPMENT PHASE--|-TIME-|-------WEATHER--------|   |--WATER--|  |-NITROGEN-|");
    out.push_back("                         DURA   TEMP   TEMP  SOLAR       STRESS        STRESS");
    out.push_back("                         TION    MAX    MIN    RAD");
    out.push_back("                         days      C      C  MJ/m2");
    out.push_back(std::string(80, '-'));
    const int anthesisDay = s.anthesis.isValid() ? anthesisDap : h.dap;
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
        if (days > 0) {
            tmax /= days;
            tmin /= days;
            srad /= days;
        }
        const bool grew = days > 0;
        out.push_back(" " + fmtText(name, 23) + " " + fmtInt(days, 3) + " " + fmtFixed(tmax, 6, 2) +
                      " " + fmtFixed(tmin, 6, 2) + " " + fmtFixed(srad, 6, 2) + "       " +
                      fmtFixed(grew ? 1 - s.waterFactor : 0, 5, 3) + "         " +
                      fmtFixed(grew ? 1 - s.nitrogenFactor : 0, 5, 3));
    };
    phase("Planting - Anthesis", 0, anthesisDay);
    phase("Anthesis - Maturity", anthesisDay, s.anthesis.isValid() ? h.dap : anthesisDay);
    out.push_back("");
    out.push_back(std::string(55, ' ') + "(0.0 = Minimum Stress");
    out.push_back(std::string(55, ' ') + " 1.0 = Maximum Stress)");
    out.push_back("");
    out.push_back("*STAND-IN REDUCTION FACTORS");
    out.push_back("");
    out.push_back(" WATER    : supply " + fmtInt(nint(s.supply), 5) + " mm, factor " +
                  fmtFixed(s.waterFactor, 5, 3));
    out.push_back(" NITROGEN : applied " + fmtInt(nint(s.nitrogen), 4) + " kg N/ha, factor " +
                  fmtFixed(s.nitrogenFactor, 5, 3));
    return out;
}

std::vector<std::string> summaryHead(SummaryLayout layout, const std::string &name8,
                                     const std::string &code2, const std::string &title)
{
    const std::string identifiers =
        layout == SummaryLayout::Sequence ? "@RUNNO TN   ROC CR TNAM" : "@RP TN ROC CR TNAM";
    std::string header = identifiers + "                FNAM    ";
    for (const char *c : codes::summaryColumns)
        header += " " + rightIn(c, 5);
    // Group names over their columns, filled with dots.
    std::string groups = "!IDENTIFIERS";
    groups.resize(identifiers.size() + 24, '.');
    for (const codes::SummaryGroup &g : codes::summaryGroups) {
        std::string name = g.name;
        name.resize(static_cast<size_t>(6 * g.columns - 1), '.');
        groups += " " + name;
    }
    return {
        line("*SUMMARY : " + fmtText(name8, 8) + fmtText(code2, 2) + " " + fmtText(title, 60)),
        "",
        groups,
        header,
    };
}

std::string summaryRecord(SummaryLayout layout, const RunRecord &r)
{
    const SeasonResult &s = r.season;
    const DayState &h = s.last();
    const long yield = nint(h.grain);
    const long grains = nint(yield / 10.0 / grainWeight);
    const std::string missing = fmtInt(-99, 5); // not simulated by the toy curve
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
    static_assert(std::size(values) == std::size(codes::summaryColumns));
    std::string record;
    if (layout == SummaryLayout::Sequence)
        // The treatment right-aligned under "TN", blanks up to the rotation digits under "ROC".
        record = fmtInt(r.sequenceRun, 6) + " " + fmtInt(r.treatment % 100, 2) + "   ";
    else
        record = fmtInt(r.run % 1000, 3) + fmtInt(r.treatment % 1000, 3) + " ";
    record += digit(r.rotation) + digit(r.option) + digit(r.component) + " " +
              fmtText(r.cropCode, 2) + " " + fmtText(r.treatmentName, 19) + " " +
              fmtText(r.fieldId, 8);
    for (const std::string &v : values)
        record += " " + v;
    return record;
}

std::vector<std::string> evaluationHead()
{
    std::string header = "@RUN     EXCODE   TN";
    for (const char *stem : codes::evaluationStems)
        for (const char *suffix : {"S", "M"})
            header += " " + rightIn(std::string(stem) + suffix, 5);
    return {"*EVALUATION : simulated (S) beside measured (M) values", "", header};
}

std::string evaluationRecord(const RunRecord &r)
{
    const SeasonResult &s = r.season;
    const DayState &h = s.last();
    const Measured &m = r.measured;
    const int anthesisDap =
        s.anthesis.isValid() ? static_cast<int>(plantingDate(s).daysTo(s.anthesis)) : -99;
    const int maturityDap = s.maturity.isValid() ? h.dap : -99;
    auto measured = [](double v, int decimals) {
        return v == -99   ? std::string("  -99")
               : decimals ? fmtFixed(v, 5, decimals)
                          : fmtInt(nint(v), 5);
    };
    std::string record =
        fmtInt(r.run, 4) + " " + fmtText(r.experimentCode, 10) + fmtInt(r.treatment, 5);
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
    std::vector<std::string> out = {"*OUTPUT FILES OF THE LAST RUN", "",
                                    "@FILENAME     DESCRIPTION"};
    for (const auto &[name, description] : files)
        out.push_back(line((name.size() < 14 ? fmtText(name, 14) : name + " ") + description));
    return out;
}

} // namespace standin
