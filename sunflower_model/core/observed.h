#pragma once
// Measured data of the treatment: the A file (end of season), the pest parameter file and the
// time-course T file.
#include "sunflower_model/core/state.h"

#include <QString>
#include <string>

namespace kelmar::measured
{

extern const char *const MeasuredKeys[22];
int measuredIndex(const char *key);

// Fills the measured texts and dates from the A file at path (missing file: all "   -99").
void ReadObservedHarvestData(const QString &path, const std::string &fileName, int TN, int SDATE,
                             Measured &measured);
// IPPARM: the pest parameter file; lines that do not read end the reading with a console line.
void IPPARM(const QString &path, const std::string &fileName, PestTable &pests,
            std::vector<std::string> &consoleLines);
// IPPROG: the pest columns of the T file.
void IPPROG(const QString &path, const std::string &fileName, int PDATE, int TN, PestTable &pests);

} // namespace kelmar::measured
