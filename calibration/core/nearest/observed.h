#pragma once
// Prisal's experiments and observed data: the maize experiment files of the crop's data folder
// with their treatments, and for one treatment its planting date and the observed end-of-season
// values of its own A-file row (by treatment number), with the dates as days after planting.
#include "calibration/core/nearest/estimate.h"
#include "platform/notice.h"
#include <QString>
#include <QStringList>
#include <vector>

namespace calibration::nearest
{

struct ListedTreatment {
    int number = 0;
    int plantingLevel = 0;
    QString name; // columns 10-34
};
struct ListedExperiment {
    QString path;
    std::vector<ListedTreatment> treatments;
};

// The folder's files matching mask (e.g. "*.MZX", any case) whose name has no "_", sorted by
// name ignoring case, each with the treatments of its treatments section. Unreadable files and
// malformed lines are reported and passed over.
std::vector<ListedExperiment> listExperiments(const QString &dataFolder, const QString &mask,
                                              platform::Notices &problems);

// Days after planting of an observed date. A date with a year (YYDDD, 1000 or more) counts
// calendar days from the planting date; a day of the year alone (1-999) is taken in the planting
// year when the planting day is below 331, else in the following year.
int daysAfterPlanting(int plantingDate, int observedDate);

struct ObservedRead {
    ObservedCells cells;
    std::vector<std::string> experimentLines; // the "File X" listing
    std::vector<std::string> observedLines;   // the "Observed Data" listing
    QString error;                            // the box to show; empty when the read is complete
    // Fields of the files that did not read (each names its file, line and column); the error
    // then shows their text.
    platform::Notices problems;
};

// Reads a treatment: the planting date of its planting level, and from the experiment's A file
// (".MZA" beside it) the treatment's own row: ADAT and MDAT as days after planting, HWAM and
// CWAM in t/ha ("%.3f"), LAIX as written.
ObservedRead readObserved(const QString &experimentPath, const ListedTreatment &treatment);
// The same for several treatments of one experiment, its files read once: a read for each.
std::vector<ObservedRead> readObserved(const QString &experimentPath,
                                       const std::vector<ListedTreatment> &treatments);

} // namespace calibration::nearest
