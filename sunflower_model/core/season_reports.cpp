/*
 * Builds the nitrogen balance and the operations list of a season from the model state. The
 * balance takes two calls: mode 1 stores the starting amounts in the state, and a call with
 * another mode sets them against the current amounts and writes the table. The operations list
 * first gathers dated events, sorts them, then formats rows from the management records the events
 * point to. The functions that build lines leave the files alone; the Write functions open them in
 * the current folder and pass the lines on.
 */
#include "sunflower_model/core/season_reports.h"

#include "sunflower_model/core/dates.h"

#include "platform/files.h"
#include "platform/fixed_format.h"

#include <QDir>
#include <algorithm>
#include <cstdio>

namespace kelmar::output
{

using namespace platform::fixed;

namespace
{

// The count must not be negative, as the cast would turn it into an enormous length.
std::string spaces(int n)
{
    return std::string(static_cast<size_t>(n), ' ');
}

// Adds only the first layerCount entries, so whatever the array holds below the profile stays out.
// No layers gives 0.
double soilSum(const State &s, const LayerArray &kg)
{
    double sum = 0;
    for (int l = 0; l < s.soil.layerCount; ++l)
        sum += kg[static_cast<size_t>(l)];
    return sum;
}

std::string f10(double v)
{
    return fmtFixed(v, 10, 2);
}

// Clamping keeps the result at exactly three characters: 7 gives 007, -5 gives -05 and 1200 gives
// 999. Codes such as FE007 thus keep their width.
std::string threeDigits(int v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%03d", std::clamp(v, -99, 999));
    return buffer;
}

} // namespace

// Copies the pools as they stand, so it has to run before the season changes them; otherwise the
// Initial column shows later amounts.
void storeInitialNitrogenBalance(State &s)
{
    auto &b = s.nitrogenBalance;
    const auto &n = s.nitrogen;
    const auto &m = s.management;
    b.initialDate = s.currentDate;
    b.organicN = n.organicN;
    b.freshN = n.freshOrganicN;
    b.NO3 = soilSum(s, n.NO3kg);
    b.NH4 = soilSum(s, n.NH4kg);
    b.leached = n.leached;
    b.denitrified = n.denitrified;
    // Sums every fertiliser listed, whether or not it has been applied by then. The sum starts
    // from zero so that a second season does not add to the first.
    b.fertiliserN = 0;
    for (const auto &f : m.fertilisers)
        b.fertiliserN += f.FAMN;
    b.organicAdded = 0;
    // RESN is a percentage: 2000 kg/ha of residue at 1.5 gives 30 kg N/ha.
    for (const auto &r : m.residues)
        b.organicAdded += r.RAMT * r.RESN / 100;
    b.fixed = 0;
    // Plant amounts are held per square metre in grams, and 1 g/m2 is 10 kg/ha, hence the factor
    // 10 here and in the table.
    b.uptake10 = s.out.cumulativeNUptake * 10;
    b.total = s.crop.initialTopWeight * 10 + b.fertiliserN + b.organicAdded + b.organicN +
              b.freshN + b.NO3 + b.NH4 + b.leached + b.denitrified + b.uptake10;
}

std::vector<std::string> nitrogenBalanceLines(State &s)
{
    const auto &b = s.nitrogenBalance;
    const auto &n = s.nitrogen;
    const auto &o = s.out;
    const double senescedLeafN = 0; // no component sets it
    const double fixed = 0;         // N fixation is not simulated
    const double leaf = o.leafNArea - senescedLeafN;
    const double stem = o.stemNArea, shell = 0, head = o.headNArea, root = o.rootNArea;
    // The crop's grain and total N come in kg/ha and are divided by 10 to join the other plant
    // parts in g/m2. The rows multiply by 10 again when printed.
    const double grain = s.crop.grainNkgha / 10;
    const double uptake = s.crop.totalNkgha / 10 + root;
    const double plantTotal = leaf + stem + head + grain + root;
    const double NO3 = soilSum(s, n.NO3kg), NH4 = soilSum(s, n.NH4kg);
    // Fertiliser and added organic N have no term here, in line with the 0 their rows print in the
    // final column.
    const double finalTotal = (uptake + senescedLeafN) * 10 + n.organicN + n.freshOrganicN + NO3 +
                              NH4 + n.leached + n.denitrified;
    // The label fills 29 columns, so the initial amount stands in columns 30 to 39 and the final
    // one in 50 to 59.
    auto soilRow = [](const std::string &label, double initial, double final) {
        return fmtText(spaces(5) + label, 29) + f10(initial) + spaces(10) + f10(final);
    };
    std::vector<std::string> l = {
        "",
        spaces(28) + "Initial, DOY" + fmtInt(dates::toYYDDD(b.initialDate), 6) + spaces(3) +
            "Final, DOY" + fmtInt(dates::toYYDDD(s.currentDate), 6),
        spaces(28) + "--------------kg N/ha--------------",
        soilRow("Soil Organic N", b.organicN, n.organicN),
        soilRow("Initial Residue N", b.freshN, n.freshOrganicN),
        soilRow("Soil NO3", b.NO3, NO3),
        soilRow("Soil NH4", b.NH4, NH4),
        soilRow("Leached NO3", b.leached, n.leached),
        soilRow("N Denitrified", b.denitrified, n.denitrified),
        soilRow("Fertilizer N", b.fertiliserN, 0),
        soilRow("Organic Added N", b.organicAdded, 0),
        soilRow("N Uptake From Soil", b.uptake10, uptake * 10),
        soilRow("Total N", b.total, finalTotal),
        "",
        soilRow("Seed N At Planting", s.crop.initialTopWeight * 10, 0),
        soilRow("N2 Fixed", b.fixed * 10, fixed * 10),
        "",
        fmtText(spaces(5) + "Plant Component", 28) + "At Harvest" + spaces(7) + "Senesced" +
            spaces(7) + "Total",
        spaces(28) + "---------------kg N/ha---------------",
    };
    // The widths 25, 10, 6, 10 and 4 add up to 55, so the total begins at column 56. The N leakage
    // and TOTAL N lines pad their labels to 55 to stay under it.
    auto plantRow = [](const std::string &label, double atHarvest, double senesced, double total) {
        return fmtText(spaces(5) + label, 25) + f10(atHarvest) + spaces(6) + f10(senesced) +
               spaces(4) + f10(total);
    };
    // Each pair holds the amount at harvest and the total, in the order of the labels below; the
    // two arrays must be changed together.
    const double rows[7][2] = {{leaf, leaf + senescedLeafN},
                               {stem, stem},
                               {shell, 0},
                               {head, head},
                               {grain, grain},
                               {root, root},
                               {0, 0}};
    const char *const labels[7] = {"Leaf N", "Stem N", "Shell N", "Head N",
                                   "Seed N", "Root N", "Nodule N"};
    double column = 0;
    for (int k = 0; k < 7; ++k) {
        const double senesced = k == 0 ? senescedLeafN : 0;
        l.push_back(plantRow(labels[k], rows[k][0] * 10, senesced * 10, rows[k][1] * 10));
        column += rows[k][0];
    }
    // The harvest figure is the sum of the printed rows, while the total comes from plantTotal,
    // which is added up separately. A new plant part has to go into both.
    l.push_back(plantRow("Total N", column * 10, senescedLeafN * 10, plantTotal * 10));
    l.push_back(fmtText(spaces(5) + "N leakage", 55) + f10(0));
    l.push_back(fmtText(spaces(5) + "TOTAL N", 55) + f10(plantTotal * 10));
    l.push_back("");
    l.push_back(spaces(5) + "N Uptake From Soil + Seed N At Planting + " + "N2 Fixed" +
                f10((fixed + s.crop.initialTopWeight + uptake) * 10));
    return l;
}

void WriteNitrogenBalance(State &s, Outputs &o, int mode)
{
    const QString path = platform::pathInFolder(QDir::currentPath(), QStringLiteral("NBAL.OUT"));
    if (mode == 1) {
        storeInitialNitrogenBalance(s);
        o.nitrogenBalance.openAppend(path);
        return;
    }
    // A season end without a first-day call still finds the report open.
    if (!o.nitrogenBalance.isOpen())
        o.nitrogenBalance.openAppend(path);
    for (const auto &line : nitrogenBalanceLines(s))
        o.nitrogenBalance.line(line);
}

// The type number picks the row format in operationsLines and also ranks events of one date. The
// row number is an index into that type's management list and is 0 for planting and season end,
// which have none.
std::vector<OperationEvent> operationEvents(const State &s)
{
    const auto &m = s.management;
    const auto &c = s.controls;
    std::vector<OperationEvent> events;
    // With switch D the stored number is days after planting, so 30 becomes PDATE plus 30 days.
    // With other switches it is already a date.
    auto dateOf = [&](int raw, char sw) { return sw == 'D' ? dates::AddDays(s.PDATE, raw) : raw; };
    // A negative PDATE means there is no planting date, and no planting event is made.
    if (s.PDATE >= 0)
        events.push_back({s.PDATE, 1, 0});
    for (size_t i = 0; i < m.residues.size(); ++i)
        events.push_back({dateOf(m.residues[i].date, c.RESID), 2, static_cast<int>(i)});
    // Takes the smaller of the list length and the application count: with three listed and a
    // count of 2, the first two are used. Raising a negative count to 0 must come before the cast,
    // which would otherwise make it huge.
    const size_t fertilisers = std::min(
        m.fertilisers.size(), static_cast<size_t>(std::max(s.nitrogen.fertiliserApplications, 0)));
    for (size_t i = 0; i < fertilisers; ++i)
        events.push_back({dateOf(m.fertilisers[i].date, c.FERTI), 3, static_cast<int>(i)});
    const size_t irrigations = std::min(m.irrigationDates.size(),
                                        static_cast<size_t>(std::max(s.water.irrigationCount, 0)));
    for (size_t i = 0; i < irrigations; ++i)
        events.push_back({dateOf(m.irrigationDates[i], c.IRRIG), 4, static_cast<int>(i)});
    // The comparison is made in int, so a negative count simply skips the loop.
    for (int i = 0; i < std::min<int>(m.tillageCountCopy, static_cast<int>(m.tillages.size())); ++i)
        events.push_back({dateOf(m.tillages[static_cast<size_t>(i)].date, c.TILL), 5, i});
    for (int i = 0; i < std::min<int>(m.chemicalCountCopy, static_cast<int>(m.chemicals.size()));
         ++i)
        events.push_back({dateOf(m.chemicals[static_cast<size_t>(i)].date, c.CHEM), 6, i});
    events.push_back({s.endDate, 7, 0});
    // Events of the same date go by type, which puts the season end after anything else done that
    // day. The stable sort leaves two events of equal date and type in list order.
    std::stable_sort(events.begin(), events.end(),
                     [](const OperationEvent &a, const OperationEvent &b) {
                         return a.date != b.date ? a.date < b.date : a.type < b.type;
                     });
    return events;
}

// Materials put on the field are written as negative amounts and harvested products without that
// sign. Operations with a zero amount get no row, except tillage, which has no amount, and a
// default grain harvest.
std::vector<std::string> operationsLines(const State &s)
{
    const auto &m = s.management;
    const auto &c = s.controls;
    const auto &cr = s.crop;
    const double P = s.management.PPOE;
    std::vector<std::string> l = {
        "",
        "! Timing....  Operation.......  Material resource use...........",
        "@ DATE  CDAY  OPTY  OPOP  OPME     RAMT  RUNT  RNAM    CC CLTV",
    };
    const std::string tail = spaces(4) + fmtText(s.id.CR, 2) + " " + fmtText(s.id.INGENO, 6);
    // CDAY is counted from the planting date, not from the start of the simulation.
    auto lead = [&](int date, const char *type, char sw, const std::string &method) {
        return fmtInt(dates::toYYDDD(date), 6) + " " +
               fmtInt(dates::DaysBetween(s.PDATE, date), 5) + "  " + fmtText(type, 4) + spaces(5) +
               std::string(1, sw) + " " + fmtText(method, 5);
    };
    auto material = [&](double amount, const std::string &unit, const std::string &name) {
        return fmtFixed(amount, 9, 1) + " " + fmtText(unit, 5) + " " + fmtText(name, 5);
    };
    auto row = [&](int date, const char *type, char sw, const std::string &method, double amount,
                   const std::string &unit, const std::string &name) {
        l.push_back(lead(date, type, sw, method) + material(amount, unit, name) + tail);
    };
    const double grain = cr.yield * 0.1;
    const double biomass = cr.biomass;
    const double leaf = cr.leafWeight * P;
    // Carries both the harvested share and the change from g/m2 to kg/ha. HPC of 80 gives 8, so a
    // yield of 3000 kg/ha, held in grain as 300, is written as 2400. A negative HPC counts as the
    // full amount, factor 10.
    const double f = m.HPC >= 0 ? m.HPC / 10 : 10;
    for (const auto &e : operationEvents(s)) {
        const size_t i = static_cast<size_t>(e.row);
        switch (e.type) {
        case 1: {
            // The larger of the two populations times the seed weight, turned into kg/ha: 6 plants
            // per m2 with SDSZ 0.05 give 3 kg/ha.
            const double planting = std::max(m.PPOP, m.PPOE) * s.species.SDSZ * 10;
            if (planting > 0) {
                const char method = m.PLME.empty() ? ' ' : m.PLME[0];
                // T, N and P give PM002, PM003 and PM004; any other letter, or an empty PLME,
                // gives PM001. The code serves as both method and material name.
                const char digit = method == 'T'   ? '2'
                                   : method == 'N' ? '3'
                                   : method == 'P' ? '4'
                                                   : '1';
                const std::string code = std::string("PM00") + digit;
                row(e.date, "PLNT", c.PLANT, code, -planting, "kg/ha", code);
            }
            break;
        }
        case 2:
            if (m.residues[i].RAMT > 0)
                row(e.date, "RESD", c.RESID, m.residues[i].RMET, -m.residues[i].RAMT, "kg/ha",
                    m.residues[i].RCOD);
            break;
        case 3:
            if (m.fertilisers[i].FAMN > 0)
                row(e.date, "FERT", c.FERTI, m.fertilisers[i].FACD, -m.fertilisers[i].FAMN, "kg/ha",
                    "FE" + threeDigits(m.fertilisers[i].materialNumber));
            break;
        case 4:
            if (m.irrigationAmounts[i] > 0) {
                // irrigationOps may be shorter than the list of dates; an irrigation without an
                // entry gets IR000. For switches A and F the method is IMETH instead.
                const int op = i < m.irrigationOps.size() ? m.irrigationOps[i] : 0;
                const std::string method =
                    c.IRRIG == 'A' || c.IRRIG == 'F' ? m.IMETH : "IR" + threeDigits(op);
                row(e.date, "IRRI", c.IRRIG, method, -m.irrigationAmounts[i], "mm", "WATER");
            }
            break;
        case 5:
            // The 25 blanks stand in for the 21 columns of amount, unit and name plus the tail's
            // four, which keeps crop and cultivar in their columns.
            l.push_back(lead(e.date, "TILL", c.TILL, m.tillages[i].TIMPL) + spaces(25) +
                        fmtText(s.id.CR, 2) + " " + fmtText(s.id.INGENO, 6));
            break;
        case 6:
            if (m.chemicals[i].CHAMT > 0)
                row(e.date, "CHEM", c.CHEM, m.chemicals[i].CHME, -m.chemicals[i].CHAMT, "kg/ha",
                    m.chemicals[i].CHCOD);
            break;
        case 7: {
            // Without biomass the season ends with no harvest row at all.
            if (biomass <= 0)
                break;
            auto harvestRow = [&](const char *code, double amount) {
                row(e.date, "HARV", c.HARVS, code, amount, "kg/ha", code);
            };
            auto defaults = [&]() {
                if (grain >= 0)
                    harvestRow("HA001", f * grain);
                // The by-product is what remains of the biomass without grain, scaled by HBPC in
                // percent: biomass 800, grain 300 and HBPC 50 give 2500 kg/ha.
                if (m.HBPC > 0)
                    harvestRow("HA002", (biomass - grain) * m.HBPC / 10);
            };
            // Only the first harvest record is looked at, and only for switches R and D. A blank
            // component leads to the default rows, as does H without grain or L without leaf
            // weight.
            const char component = (c.HARVS == 'R' || c.HARVS == 'D') && !m.harvests.empty()
                                       ? m.harvests[0].HCOM
                                       : ' ';
            if (component == 'H' && grain > 0)
                harvestRow("HA001", f * grain);
            else if (component == 'C')
                harvestRow("HA002", (biomass - grain) * f);
            else if (component == 'L' && leaf > 0)
                harvestRow("HA003", f * leaf);
            else
                defaults();
            break;
        }
        default:
            break;
        }
    }
    return l;
}

// The file is opened only if it isn't open yet, so a later season's rows follow the earlier ones,
// under their own heading lines.
void WriteOperations(State &s, Outputs &o)
{
    if (!o.operations.isOpen())
        o.operations.openNew(platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[OperationsOut]).c_str())));
    for (const auto &line : operationsLines(s))
        o.operations.line(line);
}

} // namespace kelmar::output
