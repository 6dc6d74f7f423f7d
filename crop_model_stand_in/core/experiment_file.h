#pragma once
// What the stand-in reads of an experiment file: its identification, the treatments with their
// factor levels, and the levels a season needs (cultivar, field, planting, irrigation,
// fertilizer, simulation controls). Other sections are passed over.
#include "platform/status.h"

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace standin
{

inline constexpr int missingValue = -99;
// NYERS has two columns: at most 99 seasons in one run.
inline constexpr int maxSeasons = 99;

struct Treatment {
    int number = 0;
    int rotation = 1, option = 0, component = 0;
    std::string name;
    // Factor levels in file order: CU FL SA IC MP MI MF MR MC MT ME MH SM (0 = not used).
    int cu = 0, fl = 0, sa = 0, ic = 0, mp = 0, mi = 0, mf = 0, mr = 0, mc = 0, mt = 0, me = 0,
        mh = 0, sm = 0;
    int line = 0;
};

struct CultivarLevel {
    std::string crop, id, name;
};

struct FieldLevel {
    std::string id, station, soil, name;
};

struct PlantingLevel {
    int date = missingValue;          // yyddd as written
    double population = missingValue; // plants m-2 at seeding
};

struct Application {
    int date = missingValue; // yyddd, or days after planting when managed by days
    double amount = 0;       // mm of water, or kg N/ha
};

struct SimulationLevel {
    int years = 1;
    int replicates = 1;           // NREPS: how often a sequence run repeats the whole sequence
    int startDate = missingValue; // yyddd
    std::string name;
    char water = 'Y', nitrogen = 'Y';
    char planting = 'R', irrigation = 'R', fertilizer = 'R', harvest = 'M';
    int outputFrequency = 1;
    char overview = 'Y', summary = 'Y', growth = 'Y';
};

struct Experiment {
    QString path;
    std::string fileName; // name part, e.g. "DEMO2601.MZX"
    std::string code;     // identification code, e.g. "DEMO2601MZ"
    std::string title;
    std::vector<Treatment> treatments;
    std::map<int, CultivarLevel> cultivars;
    std::map<int, FieldLevel> fields;
    std::map<int, PlantingLevel> plantings;
    std::map<int, std::vector<Application>> irrigations;
    std::map<int, std::vector<Application>> fertilizers;
    std::map<int, SimulationLevel> simulations;
    // The columns a section's header line does not name, whose values keep their defaults: one
    // sentence each, naming the file and the header line.
    std::vector<std::string> notes;

    // The file name without extension, the base of the experiment's own output files.
    std::string baseName() const;
    // Two-letter code of the extension ("MZ" for ".MZX"): the crop, or the kind of series.
    std::string kindCode() const;
    const Treatment *treatment(int number) const;
};

platform::Status readExperimentFile(const QString &path, Experiment &experiment);
// The same on the lines of a file already read; path names it.
platform::Status readExperimentLines(const QString &path, const std::vector<std::string> &lines,
                                     Experiment &experiment);

} // namespace standin
