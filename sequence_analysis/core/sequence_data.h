#pragma once
// The sequence data set: one rotation run's summary output in memory. Records are kept per
// treatment (rotation component) in order of first appearance, each with its year and day; the
// analyses take each treatment's own records, whatever its number in the file.
#include "common/statistics/stats.h"
#include "formats/summary/dataset.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace zidador
{

using summary::HeaderLayout;
using summary::ReadResult;

struct SequenceTreatment {
    int number = 0;           // the treatment's number in the file
    QString crop;             // 2 characters at the crop column of its first record
    QString name;             // 19 characters at the treatment-name column
    QString field;            // the 8 characters before the first value field
    std::vector<int> records; // its runs (0-based, file order)
};

struct SequenceDataSet : summary::SummaryFileData {
    // In values, the date columns among the first five keep their day of year.
    std::vector<int> year, day; // per run: the year and day of its first value column
    std::vector<SequenceTreatment> treatments;
    int replicationCount = 0; // runs numbered 1
    int maxRunNumber = 0;     // "Runs per Rep"
    int firstYear = 0, lastYear = 0;

    int runCount() const { return static_cast<int>(year.size()); }
    int treatmentCount() const { return static_cast<int>(treatments.size()); }

    // A variable's values (LIST index) over a treatment's records; -99 (missing) is left out.
    std::vector<double> treatmentValues(int listIndex, int treatment) const;
    // The figures of a variable over a treatment's records, missing values left out and counted.
    stats::TreatmentFigures treatmentFigures(int listIndex, int treatment) const;
    // The treatment's calendar years: increasing, each greater than 0 and than the one before.
    std::vector<int> years(int treatment) const;
    // The records of a treatment in a year, in record order.
    std::vector<int> yearRecords(int treatment, int year) const;
    std::vector<double> yearValues(int listIndex, int treatment, int year) const;
};

// Reads a sequence summary file into a fresh data set (kept by the caller only on success).
ReadResult readSequenceFile(const QString &path, const datacodes::SummaryVariables &codes,
                            SequenceDataSet &data, platform::Feedback *feedback = nullptr);

// "Runs per Rotation": runs per replicate over the replicates; "-" without replicates.
QString runsPerRotationText(const SequenceDataSet &data);

} // namespace zidador
