#pragma once
// The whole simulation of one field: one record owned by the driver. Components receive the
// groups they read and write; nothing of it lives anywhere else between days.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kelmar
{

constexpr int MaxLayers = 20;
using LayerArray = std::array<double, MaxLayers>;

// a / b, or 0 where b is 0 (an empty layer or pool).
inline double ratio(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

// A layer number as an index into a LayerArray.
inline size_t at(int layer)
{
    return static_cast<size_t>(layer);
}

struct RunControl {
    std::string inputFileName;
    char modeLetter = 'I';
    char runMode = 'I';
    int runNumber = 1;
    int seasonCounter = 1;
    bool carryOverExists = false;
};

// Simulation controls of the input file (lines 15-19).
struct Controls {
    int NYERS = 0, SDATE = 0, RSEED = 0, FROPT = 1;
    char WATER = 'N', NITRO = 'N', SYMBI = 'N', PHOSP = 'N', POTAS = 'N', DISES = 'N', CHEM = 'N',
         TILL = 'N';
    char WTHER = 'M', INCON = 'M', LIGHT = 'E', EVAPO = 'R', INFIL = 'S', PHOTO = 'C', HYDRO = 'R';
    char PLANT = 'R', IRRIG = 'N', FERTI = 'N', RESID = 'N', HARVS = 'M';
    char FNAME = 'N', OVVEW = 'N', SUMRY = 'N', GROUT = 'N', CAOUT = 'N', WAOUT = 'N', NIOUT = 'N',
         MIOUT = 'N', DIOUT = 'N', VBOSE = 'N', CHOUT = 'N', OPOUT = 'N';
};

// Output file name entries (0-based positions of the documented 1..14 list).
enum OutputFile {
    OverviewOut = 0,
    SummaryOut = 1,
    GrowthOut = 2,
    CarbonOut = 3,
    WaterOut = 4,
    NitrogenOut = 5,
    PhosphorusOut = 6,
    PestOut = 7,
    OperationsOut = 10,
    ChemicalOut = 12,
    EnvironmentOut = 13,
};

struct Identification {
    std::string modelName, experimentFileName, aFileName, tFileName;
    std::string speciesFileName, speciesFolder, pestFileName, pestFolder;
    std::string weatherFileName, weatherFolder, outputBaseName;
    std::array<std::string, 14> outputFileNames;
    int inputHeaderNumber = 0;
    std::string experimentName, experimentCropCode, experimentTitle;
    int TN = 0, R = 0, O = 0, C = 0;
    std::string TNAM, ID_FIELD, CR = "SU", cropName, INGENO, CNAME;
    std::array<double, 6> cultivar{}; // P1, P2, P5, G2, G3, O1
};

struct ModificationEntry {
    int date = 0;
    std::array<char, 8> op{};
    std::array<double, 8> value{};
};

struct Management {
    double PPOP = 0, PPOE = 0, PLDP = 0;
    std::string PLME;
    int PFRST = 0, PLAST = 0;
    double PH2OL = 0, PH2OU = 0, PH2OD = 0, PSTMX = 0, PSTMN = 0;
    std::vector<int> irrigationDates;      // applied-irrigation list (grows for automatic ones)
    std::vector<double> irrigationAmounts; // mm
    std::vector<int> irrigationOps;        // IROP of each listed row (0 for automatic ones)
    int irrigationEventCount = 0;          // rows of the input file
    std::vector<int> floodDates;
    double IMDEP = 0, ITHRL = 0, IRAMT = 0, IREFF = 0;
    std::string IMETH;
    struct Fertiliser {
        int date = 0, materialNumber = 0;
        std::string FACD;
        double FDEP = 0, FAMN = 0;
    };
    std::vector<Fertiliser> fertilisers;
    double NMDEP = 0, NMTHR = 0, NAMNT = 0;
    std::string NCODE;
    int NCODENumber = 0;
    struct Residue {
        int date = 0;
        std::string RCOD, RMET;
        double RAMT = 0, RESN = 0, RINP = 0, RDEP = 0;
    };
    std::vector<Residue> residues;
    int RTIME = 0;
    double RIDEP = 0;
    struct Chemical {
        int date = 0;
        std::string CHCOD, CHME;
        double CHAMT = 0;
    };
    std::vector<Chemical> chemicals;
    int chemicalCountCopy = 0, tillageCountCopy = 0;
    struct Tillage {
        int date = 0;
        std::string TIMPL;
    };
    std::vector<Tillage> tillages;
    std::vector<ModificationEntry> modifications;
    struct Harvest {
        int date = 0, stage = 0;
        char HCOM = ' ';
        double HPC = 0, HBPC = 0;
    };
    std::vector<Harvest> harvests;
    int HFRST = 0, HLAST = 0;
    double HPCNP = 0, HPCNR = 0;
    double HPC = 100, HBPC = 0; // of the first harvest row (or the defaults)
    int ICDAT = 0;
    double ICRT = 0, ICRN = 0, ICRE = 0, ICRES = 0, ICREN = 0, ICRIP = 0, ICRID = 0, ICWD = 0;
};

struct SoilProfile {
    int layerCount = 0;
    LayerArray depth{}, thickness{}, LL{}, DUL{}, SAT{}, SRGF{}, SKS{}, BD{}, OC{}, NI{}, PH{},
        ADC{};
    LayerArray initialWater{}, initialNH4{}, initialNO3{};
    double profileDepth = 0, SALB = 0, SLU1 = 0, SLDR = 0, SLRO = 0, SLNF = 0, SLPF = 0;
};

struct Weather {
    double SRAD = 0, TMAX = 0, TMIN = 0, RAIN = 0, DEWP = 0, WIND = 0, PAR = 0, eighth = 0;
    double CO2 = 330, daylength = 12, sunrise = 6, sunset = 18, declination = 0, cloudiness = 0;
    double curveMean = 0;          // mean of the hourly temperature curve
    double meanAirTemperature = 0; // (TMAX + TMIN) / 2, kept by the driver
    double latitude = 0, longitude = 0, elevation = 0, TAV = 0, AMP = 0, REFHT = 1.5, WNDHT = 2,
           stationCO2 = 0;
    double sinLat = 0, cosLat = 1;
};

// One day of the open daily weather file.
struct WeatherRecord {
    int line = 0;                   // 1-based line of the file
    int written = 0;                // the date as written (yyddd)
    std::array<double, 8> values{}; // SRAD, TMAX, TMIN, RAIN, DEWP, WIND, PAR, EVAP
};

// The open daily weather file and the modification memory (private to the weather supply).
struct WeatherReader {
    std::vector<WeatherRecord> records;
    size_t next = 0; // the record read next
    int lineCounter = 0;
    bool open = false;
    std::string openPath;
    std::array<double, 8> offset{0, 0, 0, 0, 0, 0, 0, 0};
    std::array<double, 8> factor{1, 1, 1, 1, 1, 1, 1, 1};
    char modificationActive = ' ';
};

// The weather generator's tables and memory; the seeds carry from run to run.
struct GeneratorState {
    std::array<int, 4> seeds{2510, 7692, 2456, 3765};
    std::array<std::array<double, 12>, 14> X{}; // series x month
    std::array<std::array<double, 12>, 14> C{}; // monthly mean corrections
    int wet = 0;
    std::array<double, 3> residuals{};
    int month = 1, year = 0, nextMidMonth = 0, monthEnd = 0, half = 0;
};

struct SoilWater {
    LayerArray SW{}, ESW{}, flux{}, upFlux{}, uptake{}, rootLengthDensity{};
    std::array<int, MaxLayers> poorAerationDays{};
    LayerArray uptakeB{};
    double uptakeA = 1.32e-3, uptakeC = 7.01;
    double runoffRetention = 0, airDryFactor = 0;
    double sumES1 = 0, sumES2 = 0, stage2Time = 0;
    double snow = 0, waterTableDepth = 0;
    double totalLL = 0, totalSW = 0, PESW = 0, totalSAT = 0, profileDepth = 0;
    double initialTotalSW = 0; // cm, at the season's first day (water balance report)
    // Daily values.
    double irrigation = 0, runoff = 0, infiltration = 0, drainage = 0, EO = 0, EOS = 0, ES = 0,
           EP = 0, ET = 0, totalUptake = 0;
    double SWDF1 = 1, SWDF2 = 1; // photosynthesis and expansion factors
    double excessWater = 0, lastAerationFactor = 0;
    double availableFraction = 1, deficit = 0;
    bool waterMoved = false;
    // Season totals (mm).
    double PREC = 0, ROFC = 0, DRNC = 0, ESAC = 0, EPAC = 0, ETAC = 0, EOAC = 0, IRRC = 0;
    int irrigationCount = 0;
    double carriedFactor = 1; // the water-balance factor the carry-over file keeps
};

struct SoilTemperature {
    LayerArray ST{};
    std::array<double, 5> memory{};
    double memorySum = 0;
    double hottestDay = 200, profileDepthMM = 0, meanBD = 0, DP = 0, WW = 0, B = 0, albedo = 0;
    LayerArray midDepth{};
};

struct SoilNitrogen {
    LayerArray NO3{}, NH4{}, ppmFactor{};
    double totalNO3 = 0, totalNH4 = 0, organicN = 0, organicC = 0, freshOrganicN = 0,
           freshOrganicMatter = 0, leached = 0, denitrified = 0, fertiliserN = 0,
           organicMatterApplied = 0;
    int fertiliserApplications = 0;
    LayerArray humusN{};
    // Per-layer pools and memory that the carry-over file keeps (kg/ha unless named).
    std::array<LayerArray, 3> freshPools{}; // carbohydrate, cellulose, lignin
    LayerArray nitrificationWater{}, nitrificationTemperature{}, phFactor{}, nitrificationIndex{},
        freshOM{}, freshN{}, humus{}, urea{}, ureaConcentration{}, NO3kg{}, NH4kg{};
    double residue = 0, residueN = 0, residueNPercent = 0, rootResidue = 0, rootResidueN = 0;
    std::array<double, 3> fileOnly{};
    LayerArray humusCN{};
    bool ureaFlag = false;
    int ureaDay = 0;
    int lastAutomaticFertiliser = 0; // date of the last automatic application, 0 when none
    int residueApplications = 0;
    double totalMineral = 0;
    std::array<double, 3> rates{0.2, 0.05, 0.0095}; // decomposition rates in use
    // What the day's applications and the crop added to the layers (kg N/ha), for the balances.
    double placedFertiliserN = 0, placedResidueN = 0, exudedN = 0, uptakeN = 0;
};

struct CropState {
    int stage = 7;
    std::array<int, 20> stageDates{};
    std::array<std::string, 20> stageNames{};
    double growthStage = 0.1, baseTemperature = 6;
    double dailyThermalTime = 0, stageThermalTime = 0, thermalTimeSinceGermination = 0;
    double emergenceThermalTime = 0, floretToAnthesis = 0, inductionSum = 0;
    int germinationDays = 0, seedLayer = 0;
    double seedLayerDepth = 0;
    std::array<double, 8> hourFactors{};
    double meanTemperature = 0;
    double rootingDepth = 0;
    // Plant parts (g or cm2 per plant).
    double cumulativeLeafArea = 0, greenLeafArea = 0, senescedLeafArea = 0, totalSenescedArea = 0,
           senescedBeforeAnthesis = 0, senescedSinceAnthesis = 0, largestGreenLeafArea = 0,
           leafAreaAtAnthesis = 0;
    double LAI = 0, maxLAI = 0;
    double leafWeight = 0, greenLeafWeight = 0, deadLeafWeight = 0, stemWeight = 0, headWeight = 0,
           pericarpWeight = 0, embryoWeight = 0, grainWeight = 0, oilWeight = 0,
           abortedGrainWeight = 0, rootWeight = 0, stoverWeight = 0, biomass = 0, topFraction = 0;
    int leafNumber = 0, totalLeafNumber = 0, senescedLeafNumber = 0;
    double leafAppearance = 0, senescedLeafCounter = 0;
    double assimilate = 0, rootGrowth = 0, leafWeightGrowth = 0, stemGrowth = 0, leafAreaGrowth = 0,
           headGrowth = 0, pericarpGrowth = 0, embryoGrowth = 0, topGrowth = 0;
    double oilPercent = 0;
    int coldDays = 0;
    std::array<double, 12> senescenceRegister{};
    int registerCounter = 0;
    bool registerFlag = false;
    double shadingDrought = 0; // yesterday's senescence of stage 5
    // Events and reserves.
    double maintenanceRespiration = 0, grossToNet = 1, assimilateSum = 0;
    int assimilateDays = 0;
    double potentialGrains = 0, grainsPerPlant = 0, headSizeFactor = 1, potentialPericarpRate = 0;
    double R8 = 0;
    double minStemWeight = 0, maxStemWeight = 0, maxHeadWeight = 0, headAtGrainFill = 0;
    bool headStarted = false;
    // Nitrogen (g N per plant); 0 without nitrogen simulation.
    double leafN = 0, greenLeafN = 0, deadLeafN = 0, stemN = 0, headN = 0, rootN = 0, stoverN = 0,
           grainN = 0, pericarpN = 0, embryoN = 0;
    double topNConcentration = 0.044, rootNConcentration = 0;
    double leafAreaPerN = 0, leafNReserve = 0;
    double NFAC = 1, NDEF1 = 1, NDEF2 = 1; // nitrogen factor, photosynthesis, expansion
    double nStressPhotosynthesisSum = 0, nStressGrowthSum = 0;
    double dailyNUptake = 0; // g per plant
    // Critical and minimum concentrations (g N/g) of leaf, stem, root, head and the green top.
    double criticalLeafN = 0, minimumLeafN = 0, criticalStemN = 0, minimumStemN = 0,
           criticalRootN = 0, minimumRootN = 0, criticalHeadN = 0, minimumHeadN = 0,
           criticalTopN = 0, minimumTopN = 0;
    // Actual concentrations as the last uptake step found them.
    double greenLeafNConcentration = 0, stemNConcentration = 0, headNConcentration = 0;
    double embryoFillN = 0, pericarpFillN = 0;
    bool headNMoved = false;
    double senescenceN = 0, senescenceR = 0; // leaf N and r of the last day with green leaf
    int deepestRootedLayer = 0;
    // Season results formed at maturity.
    double yield = 0, weightPerGrain = 0, grainsPerM2 = 0, stalkWeight = 0, grainNPercent = 0,
           grainNkgha = 0, totalNkgha = 0, stoverNkgha = 0;
    int anthesisDate = -99;
    double anthesisTopN = 0, anthesisBiomass = 0, initialTopWeight = 0, seedWeight = 0;
};

// Running values of the daily outputs and the overview's stress tables.
struct OutputAccumulators {
    double sumES = 0, sumEP = 0, sumET = 0, sumEO = 0, sumTMAX = 0, sumTMIN = 0, sumSRAD = 0,
           sumWaterTable = 0;
    int intervalDays = 0;
    double meanES = 0, meanEP = 0, meanET = 0, meanEO = 0, meanTMAX = 0, meanTMIN = 0, meanSRAD = 0,
           meanWaterTable = 0;
    double cumulativeNUptake = 0; // g/m2
    int stageDays = 0;
    double stageSumWater = 0, stageSumNitrogen = 0, stageWaterStress = 0, stageNitrogenStress = 0;
    std::array<int, 21> phaseDays{};
    std::array<std::array<double, 21>, 8>
        phaseSums{}; // tmax tmin dayl srad swdf2 swdf1 ndef1 ndef2
    double lastLeafNPercent = 0;
    // Nitrogen amounts of the last nitrogen row (g/m2).
    double leafNArea = 0, stemNArea = 0, grainNArea = 0, rootNArea = 0, headNArea = 0;
};

// The nitrogen balance report's memory from the season's first day.
struct NitrogenBalanceMemory {
    int initialDate = 0;
    double organicN = 0, freshN = 0, NO3 = 0, NH4 = 0, leached = 0, denitrified = 0,
           fertiliserN = 0, organicAdded = 0, fixed = 0, uptake10 = 0, total = 0;
    bool open = false;
};

struct Measured {
    std::array<std::string, 22> texts;
    int ADAT = -99, PD1T = -99, PDFT = -99, MDAT = -99;
};

struct PestEntry {
    std::string code = "xxxxx", name;
    int flag = 0;
    std::array<std::string, 6> replicateCodes{"xxxxx", "xxxxx", "xxxxx", "xxxxx", "xxxxx", "xxxxx"};
    std::array<double, 6> replicateValues{};
};

struct PestTable {
    int count = 0;
    std::array<PestEntry, 40> entries;
    struct Observation {
        int daysAfterPlanting = 0;
        std::vector<double> values;
    };
    std::vector<int> columns; // per pest entry: T-file column, 0 when none
    std::vector<Observation> observations;
};

struct SpeciesParameters {
    std::array<double, 10> CO2X{0, 220, 330, 440, 550, 660, 770, 880, 990, 9999};
    std::array<double, 10> CO2Y{0, 0.71, 1.00, 1.08, 1.17, 1.25, 1.32, 1.38, 1.43, 1.50};
    double RWEP = 1.5, PORM = 0.02, RWMX = 0.03, RLWR = 0.98, SDSZ = 0.08;
};

struct SoilNitrogenParameters {
    double DMINR = 0.000083, RTCNR = 40, DSNCV = 20;
    std::array<double, 6> residue{0.2, 0.05, 0.0095, 0.2, 0.7, 0.1};
};

struct State {
    RunControl run;
    Controls controls;
    Identification id;
    Management management;
    SoilProfile soil;
    Weather dayWeather;
    WeatherReader weatherReader;
    GeneratorState generator;
    SoilWater water;
    SoilTemperature soilTemperature;
    SoilNitrogen nitrogen;
    CropState crop;
    OutputAccumulators out;
    NitrogenBalanceMemory nitrogenBalance;
    Measured measured;
    PestTable pests;
    SpeciesParameters species;
    SoilNitrogenParameters soilNParameters;
    // Dates of the day (YYYYDDD inside; written YYDDD).
    int currentDate = 0, currentYear = 0, dayOfYear = 0, daysAfterStart = 0, daysAfterPlanting = 0;
    int PDATE = 0, endDate = -99, maturityDate = -99, emergenceDate = 999999;
    int harvestWindowOpening = 0;
    double coverFraction = 0;
    // Lines of crop and management messages: to the console, and to the overview when OVVEW.
    std::function<void(const std::string &)> reportLine;
    void report(const std::string &line) const
    {
        if (reportLine)
            reportLine(line);
    }
};

} // namespace kelmar
