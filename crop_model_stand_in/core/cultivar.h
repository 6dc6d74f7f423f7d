#pragma once
// The stand-in's cultivar coefficients, read from the crop's cultivar file: a "@VAR#" header
// naming the coefficients over their 6-column fields, one line per cultivar.
#include "platform/status.h"

#include <QString>
#include <string>
#include <vector>

namespace standin
{

struct Cultivar {
    std::string id, name;
    double ttAnthesis = 900;      // TTAN: thermal time from planting to anthesis, C d
    double ttMaturity = 1700;     // TTMA: thermal time from planting to maturity, C d
    double maxBiomass = 20000;    // BMAX: potential above-ground biomass, kg/ha
    double maxHarvestIndex = 0.5; // HIMX
    double maxLai = 5.0;          // LAMX: largest leaf area index, m2/m2
    // The coefficients whose column the header does not name (their defaults stand): one
    // sentence each, naming the file and the header line.
    std::vector<std::string> notes;
};

// Finds cultivar id in the file; found says whether it was there (the defaults stay otherwise).
platform::Status readCultivar(const QString &path, const std::string &id, Cultivar &cultivar,
                              bool &found);
// The same on the lines of a file already read; path names it.
platform::Status readCultivarLines(const QString &path, const std::vector<std::string> &lines,
                                   const std::string &id, Cultivar &cultivar, bool &found);

} // namespace standin
