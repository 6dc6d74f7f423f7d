/*
 * Runs the simulation from the argument list to the exit status. runModel turns the arguments into
 * run settings, reads the input file into lines and hands them to runSeasons, which rebuilds the
 * state for each season, repeats simulateDay until the end date is reached and then calls
 * seasonEnd. One State object passes by reference through these steps, so the order of calls
 * decides which values are today's and which are left from the day before. Seasons of run modes Q
 * and F are linked through a carry-over file in the current folder. A fatal stop raised below
 * runModel unwinds to it and is reported in the result.
 */
#include "sunflower_model/core/driver.h"

#include "sunflower_model/core/carry_over.h"
#include "sunflower_model/core/crop.h"
#include "sunflower_model/core/dates.h"
#include "sunflower_model/core/input.h"
#include "sunflower_model/core/management.h"
#include "sunflower_model/core/nitrogen.h"
#include "sunflower_model/core/observed.h"
#include "sunflower_model/core/outputs.h"
#include "sunflower_model/core/parameters.h"
#include "sunflower_model/core/season_reports.h"
#include "sunflower_model/core/soil_temperature.h"
#include "sunflower_model/core/soil_water.h"
#include "sunflower_model/core/weather.h"

#include "platform/files.h"
#include "platform/fixed_format.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cassert>
#include <cmath>

namespace kelmar
{

using namespace platform::fixed;

// Arguments count from 0 without the program name: input file, mode, run mode, run number. Missing
// or unknown letters fall back to 'I' without a message, while a run number that does not read
// stops the run.
CommandLine parseCommandLine(const std::vector<std::string> &arguments)
{
    CommandLine cl;
    auto arg = [&arguments](size_t k) {
        return k < arguments.size() ? arguments[k] : std::string();
    };
    cl.inputFile = arg(0);
    const std::string mode = arg(1);
    const char m = platform::fixed::upper(mode.empty() ? ' ' : mode[0]);
    cl.modeLetter = (m == 'X' || m == 'R') ? m : 'I';
    const std::string runMode = arg(2);
    const char r = platform::fixed::upper(runMode.empty() ? ' ' : runMode[0]);
    cl.runMode = std::string("IANQGSF").find(r) != std::string::npos && r != ' ' ? r : 'I';
    // Only the first five characters count, so "1234567" gives run 12345.
    const std::string number = arg(3).substr(0, 5);
    int n = 0;
    if (!readInt(number, n))
        raiseStop("KELMAR", FileLayer::BadArgument, cl.inputFile, 0,
                  "Argument 4 (run number) \"" + number + "\" is not a whole number");
    // Run numbers start at 1: an argument of 0 becomes 1.
    cl.runNumber = n == 0 ? 1 : n;
    return cl;
}

namespace
{

// Resolved against the current folder at each call, so the season that writes the file and the one
// that reads it agree only while the folder stays the same.
QString carryOverPath()
{
    return QDir::current().filePath(QStringLiteral("TMP.DAT"));
}

// Position k names stageDates[k]. The driver relies on index 2 (anthesis), 8 (emergence) and 13
// (start of simulation), so entries must not be moved, and unused slots stay as empty strings.
const char *const suNames[20] = {"End Juveni", "Floret Ini", "Anthesis  ", "Beg Gr Fil",
                                 "End Gr Fil", "Maturity  ", "Sowing    ", "Germinate ",
                                 "Emergence ", "",           "",           "",
                                 "",           "Start Sim ", "",           "",
                                 "",           "",           "",           "Harvest   "};

// Clears what one season leaves behind. s.run is not touched, because the season counter and run
// number must survive from one season to the next. It has to run before the input is read, or it
// would wipe values just loaded.
void ResetRunState(State &s)
{
    s.crop = CropState();
    s.water = SoilWater();
    s.soilTemperature = SoilTemperature();
    s.nitrogen = SoilNitrogen();
    s.out = OutputAccumulators();
    s.crop.hourFactors = {0.98, 0.9202, 0.7834, 0.6014, 0.406, 0.229, 0.1022, 0.0574};
    s.crop.topNConcentration = 0.044;
    // -99 lies below any real date, so the day loop, which runs while currentDate is greater than
    // endDate, goes on until a step sets a real end date.
    s.endDate = -99;
    s.maturityDate = -99;
    s.harvestWindowOpening = 0;
}

// Needs the season's final SDATE, management and control values, so it follows both the input read
// and any carry-over shift. It also overrides the topNConcentration that ResetRunState set when
// nitrogen is not simulated.
void SetStageNames(State &s)
{
    auto &c = s.crop;
    c.stage = 7;
    c.growthStage = 0.1;
    c.baseTemperature = 6.0;
    const bool sunflower = s.id.CR == "SU";
    for (size_t k = 0; k < 20; ++k) {
        // 999999 stands for a stage not reached yet. It is larger than a real date, so comparisons
        // with the current date do not match it.
        c.stageDates[k] = 999999;
        c.stageNames[k] = fmtText(sunflower ? suNames[k] : "", 10);
    }
    if (s.id.CR == "FA") {
        c.stageNames[13] = "Start Sim ";
        c.stageNames[14] = "End Sim   ";
    }
    c.seedWeight = sunflower ? 0.022 : 0;
    c.stageDates[13] = s.controls.SDATE;
    s.maturityDate = -99;
    s.endDate = -99;
    if (s.controls.NITRO != 'Y')
        c.topNConcentration = 0;
    c.initialTopWeight = (c.seedWeight + c.leafN + c.stemN + c.rootN) * s.management.PPOE;
}

#ifndef NDEBUG
// Debug builds only: a NaN or infinity aborts at the end of the day it first shows in one of these
// values, before it can spread through later days. Layers are checked up to layerCount, as those
// beyond are not part of the profile.
void checkFinite(const State &s)
{
    const auto &c = s.crop;
    const double values[] = {c.LAI,
                             c.leafWeight,
                             c.stemWeight,
                             c.headWeight,
                             c.grainWeight,
                             c.rootWeight,
                             c.biomass,
                             c.greenLeafArea,
                             c.rootingDepth,
                             c.yield,
                             s.water.ES,
                             s.water.EP,
                             s.water.EO,
                             s.water.totalSW,
                             s.water.PESW,
                             s.water.SWDF1,
                             s.water.SWDF2,
                             s.dayWeather.curveMean,
                             c.stageThermalTime};
    for (double v : values)
        assert(std::isfinite(v));
    for (int l = 0; l < s.soil.layerCount; ++l) {
        assert(std::isfinite(s.water.SW[static_cast<size_t>(l)]));
        assert(std::isfinite(s.soilTemperature.ST[static_cast<size_t>(l)]));
        assert(std::isfinite(s.water.rootLengthDensity[static_cast<size_t>(l)]));
    }
}
#endif

// One simulated day, in the model's fixed order.
void simulateDay(State &s, output::Outputs &outputs, const DayObserver &observer)
{
    const auto &c = s.controls;
    // 1. The date.
    s.currentDate = dates::AddDays(s.currentDate, 1);
    dates::SplitYearDay(s.currentDate, s.currentYear, s.dayOfYear);
    s.daysAfterStart = std::max(0, dates::DaysBetween(c.SDATE, s.currentDate));
    // Both 0 or below and 999999 mean that no planting date is known; days after planting then
    // stay 0, which also keeps the automatic planting of step 10 open.
    const bool planted = s.PDATE > 0 && s.PDATE != 999999;
    s.daysAfterPlanting = planted ? std::max(0, dates::DaysBetween(s.PDATE, s.currentDate)) : 0;
    // Zeroed each day because the crop steps may be skipped, and yesterday's uptake would
    // otherwise count again.
    s.crop.dailyNUptake = 0;
    s.nitrogen.uptakeN = s.nitrogen.exudedN = 0;
    // 2. Weather.
    dailyweather::supplyDailyWeather(s);
    // 3. First day.
    if (s.currentDate == c.SDATE) {
        // 0.01745 is about pi/180 and turns degrees into radians: latitude 45 gives 0.785.
        s.dayWeather.sinLat = std::sin(s.dayWeather.latitude * 0.01745);
        s.dayWeather.cosLat = std::cos(s.dayWeather.latitude * 0.01745);
        soilwater::InitSoilWater(s);
        // Set here as well as in step 4, because the initialisers below run before that step.
        s.dayWeather.meanAirTemperature = (s.dayWeather.TMAX + s.dayWeather.TMIN) * 0.5;
        if (c.WATER == 'Y')
            soiltemperature::InitSoilTemperature(s);
        if (c.NITRO == 'Y') {
            // runSeasons sets INCON to 'S' once a carry-over file has been read, so a continued
            // season skips these initialisers and keeps the state it was given.
            if (c.INCON == 'M') {
                nitrogen::InitSoilNitrogen(s);
                nitrogen::InitRootResidue(s);
            }
            if (c.NIOUT == 'Y')
                output::WriteNitrogenBalance(s, outputs, 1);
        }
    }
    // 4-5. Mean air temperature, soil temperature.
    s.dayWeather.meanAirTemperature = (s.dayWeather.TMAX + s.dayWeather.TMIN) * 0.5;
    if (c.WATER == 'Y')
        soiltemperature::SoilTemperature(s);
    // 6-7. Soil water.
    s.emergenceDate = s.crop.stageDates[8];
    // Crop growth comes in step 11, so this LAI is the one left by the day before. LAI 1 gives a
    // cover of 0.63 and LAI 3 gives 0.95; anything above 3 counts as full cover.
    s.coverFraction = s.crop.LAI <= 3 ? 1 - std::exp(-s.crop.LAI) : 1;
    soilwater::SoilWaterBalance(s);
    // 8. Roots.
    if (c.WATER == 'Y' && s.crop.rootGrowth > 0)
        crop::RootGrowth(s);
    // 9. Soil nitrogen.
    if (c.NITRO == 'Y')
        nitrogen::NitrogenManagement(s);
    // 10. Automatic planting.
    if (s.daysAfterPlanting == 0 && c.PLANT == 'A')
        management::PlantingWindow(s);
    // 11. Phenology and growth.
    // A fallow field has no crop to develop.
    if (s.id.CR == "SU" && (s.currentDate == s.PDATE || s.crop.stage != 7)) {
        crop::Phenology(s);
        // Tested after Phenology, which may change the stage: on a day that brings it to 6 or
        // more, no growth is added.
        if (s.crop.stage < 6)
            crop::CropGrowth(s);
    }
    // 12. Anthesis values for the season outputs.
    if (s.currentDate == s.crop.stageDates[2]) {
        s.crop.anthesisTopN = s.crop.stoverN * s.management.PPOE;
        s.crop.anthesisBiomass = s.crop.biomass;
    }
    // 13-15. Harvest, daily outputs, phase stresses.
    management::HarvestManagement(s);
    output::WriteDailyOutputs(s, outputs);
    if (s.run.runMode == 'I' || c.OVVEW == 'Y' || c.SUMRY != 'N')
        output::AccumulatePhaseStress(s);
    // 16. Thermal time since germination.
    s.crop.thermalTimeSinceGermination += s.crop.dailyThermalTime;
#ifndef NDEBUG
    checkFinite(s);
#endif
    if (observer)
        observer(s);
}

// Writes the balances and season outputs first and commits them afterwards. The nitrogen balance
// is called with 2 here and with 1 on the first day.
void seasonEnd(State &s, output::Outputs &outputs)
{
    const auto &c = s.controls;
    if (c.WATER == 'Y' && c.WAOUT == 'Y')
        output::WriteWaterBalance(s, outputs);
    output::WriteSeasonOutputs(s, outputs);
    if (c.NITRO == 'Y' && c.NIOUT == 'Y')
        output::WriteNitrogenBalance(s, outputs, 2);
    // The operations output is kept in farm runs only.
    if (s.run.runMode == 'F') {
        output::WriteOperations(s, outputs);
    } else {
        QFile::remove(platform::pathInFolder(
            QDir::currentPath(),
            QString::fromLatin1(trimmed(s.id.outputFileNames[OperationsOut]).c_str())));
    }
    // The season reaches every output file, and the carry-over state, before a stop request
    // is let through.
    const output::StopRequestsDeferred whole;
    outputs.commitSeason();
    if (s.run.runMode == 'Q' || s.run.runMode == 'F')
        carryover::WriteCarryOverState(s, carryOverPath());
}

void runSeasons(State &s, const std::vector<std::string> &inputLines, output::Outputs &outputs,
                const DayObserver &observer)
{
    auto &run = s.run;
    int previousYears = 0;
    bool first = true;
    const std::string inputName = run.inputFileName;
    while (true) {
        // Counted at the start of the next pass, not at the end of the last, so seasonEnd still
        // sees the number of its own season. previousYears holds NYERS from the pass before, since
        // the input is read anew each time.
        if (!first && previousYears > 1)
            run.seasonCounter += 1;
        ResetRunState(s);
        input::ReadSimulationInput(inputLines, inputName, s);
        // The reset emptied the water state, so it is filled again from the profile. With 5
        // layers, indexes 0 to 4 take their initial water and the rest are 0.
        for (int l = 0; l < MaxLayers; ++l)
            s.water.SW[static_cast<size_t>(l)] =
                l < s.soil.layerCount ? s.soil.initialWater[static_cast<size_t>(l)] : 0;
        first = false;
        previousYears = s.controls.NYERS;
        auto &id = s.id;
        if (id.CR != "FA") {
            platform::rows::Report problems;
            parameters::ReadSpeciesParameters(input::pathOf(id.speciesFolder, id.speciesFileName),
                                              id.CR, s.species, problems);
            for (const auto &l : parameters::consoleLines(problems))
                outputs.console.line(l);
            if (s.controls.DISES == 'Y') {
                std::vector<std::string> lines;
                measured::IPPARM(input::pathOf(id.pestFolder, id.pestFileName),
                                 trimmed(id.pestFileName), s.pests, lines);
                for (const auto &l : lines)
                    outputs.console.line(l);
                measured::IPPROG(input::pathOf(std::string(), id.tFileName), trimmed(id.tFileName),
                                 s.PDATE, id.TN, s.pests);
            }
        }
        {
            platform::rows::Report problems;
            parameters::ReadSoilNitrogenParameters(QDir::currentPath(), "RE001", s.soilNParameters,
                                                   problems);
            for (const auto &l : parameters::consoleLines(problems))
                outputs.console.line(l);
        }
        if (run.runMode == 'Q' || run.runMode == 'F') {
            const QString carried = carryOverPath();
            // Checked in every season including the first, so a file already in the folder when
            // the run starts is picked up too.
            run.carryOverExists = QFileInfo(carried).isFile();
            if (run.carryOverExists) {
                s.controls.INCON = 'S';
                carryover::ReadCarryOverState(s, carried);
                // The read comes first and may set the state; the new season then starts one day
                // after the SDATE that stands at this point, and the other dates are shifted after
                // that.
                s.controls.SDATE = dates::AddDays(s.controls.SDATE, 1);
                carryover::ShiftDatesForNextRun(s);
                run.runNumber += 1;
            } else {
                s.controls.INCON = 'M';
            }
        }
        s.management.chemicalCountCopy = static_cast<int>(s.management.chemicals.size());
        s.management.tillageCountCopy = static_cast<int>(s.management.tillages.size());
        SetStageNames(s);
        // simulateDay advances the date before anything else, so starting one day early makes the
        // first simulated day SDATE itself, which the first-day block tests for.
        s.currentDate = dates::AddDays(s.controls.SDATE, -1);
        if (run.runMode == 'I' && s.controls.NYERS <= 1)
            outputs.console.clearScreen();
        // ResetRunState leaves the reader alone, so it is marked as not open for the new season
        // here.
        s.weatherReader.open = false;
        // At least one day is always simulated. The loop ends once a day leaves endDate at or
        // after the current date.
        do {
            simulateDay(s, outputs, observer);
        } while (s.currentDate > s.endDate);
        seasonEnd(s, outputs);
        // NYERS below 1 means a single season. With NYERS 3 the loop ends after the season in
        // which the counter stands at 3.
        if (run.seasonCounter == s.controls.NYERS || s.controls.NYERS < 1)
            break;
    }
    output::CloseOutputFiles(s, outputs);
}

} // namespace

RunResult runModel(const std::vector<std::string> &arguments, const Console &console)
{
    return runModel(arguments, console, DayObserver());
}

RunResult runModel(const std::vector<std::string> &arguments, const Console &console,
                   DayObserver observer)
{
    RunResult result;
    State state;
    output::Outputs outputs;
    outputs.console = console;
    // Captures two locals by reference, so an observer that copies the state must not call
    // reportLine on its copy after this function has returned.
    state.reportLine = [&state, &outputs](const std::string &line) {
        outputs.console.line(line);
        if (state.controls.OVVEW == 'Y' && outputs.overview.isOpen())
            outputs.overview.line(line);
    };
    try {
        // Inside the try block because a bad run number already raises a stop.
        const CommandLine cl = parseCommandLine(arguments);
        state.run.inputFileName = cl.inputFile;
        state.run.modeLetter = cl.modeLetter;
        state.run.runMode = cl.runMode;
        state.run.runNumber = cl.runNumber;
        // parseCommandLine lets 'X' and 'R' through, but only 'I' can run here; the other two stop
        // with number 1.
        if (cl.modeLetter != 'I')
            raiseStop("KELMAR", 1, cl.inputFile, 0);
        std::vector<std::string> lines;
        const QString path = QString::fromLocal8Bit(cl.inputFile.c_str());
        if (cl.inputFile.empty() || !QFileInfo(path).isFile() ||
            !platform::readTextLines(path, lines))
            raiseStop("KELMAR", FileLayer::CannotOpen, cl.inputFile, 0);
        runSeasons(state, lines, outputs, observer);
    } catch (const StopError &error) {
        result.exitStatus = 99;
        result.stop = error.stop();
    }
    return result;
}

} // namespace kelmar
