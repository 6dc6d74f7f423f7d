#pragma once
// The seasonal data set: one summary-output file read into memory, one line per simulated
// season (a run). Every view, plot, statistic, report and regression reads it and nothing else
// of the file. Each read fills a fresh data set; the caller keeps it only on success.
#include "formats/summary/header.h"

#include "platform/feedback.h"
#include "platform/notice.h"
#include "platform/status.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace summary
{

struct Treatment {
    int number = 0;   // treatment number in the file
    QString crop;     // 2 characters at the crop column of its first run
    QString name;     // 19 characters at the treatment-name column
    QString field;    // the 10 characters before the first value field (field or soil)
    int firstRun = 0; // 0-based index of its first run
    int runCount = 0; // runs of this treatment
};

// What every reader of a summary-output file keeps of it: the head and the values of its data
// lines. The seasonal and the sequence data sets add their own view of treatments and runs.
struct SummaryFileData {
    QString fileName;        // full name of the file read
    QDateTime fileModified;  // its last-write time
    QString experimentTitle; // from column 22 of the "*SUMMARY" line, at most 60 characters
    QString experimentCode;  // columns 12-19
    QString experimentCrop;  // columns 20-21
    HeaderLayout layout;
    // values[c][r]: value of the COLUMN-order variable c in run r (0-based, file order).
    std::vector<std::vector<double>> values;

    const std::vector<Variable> &variables() const { return layout.variables; }
    int variableCount() const { return layout.variableCount(); }
    // COLUMN-order index of the variable at a LIST index.
    int columnIndexOf(int listIndex) const { return layout.variables[listIndex].columnIndex; }
};

struct SeasonalDataSet : SummaryFileData {
    std::vector<Treatment> treatments;
    QString lastStation; // 8 characters at the station column of the last data line
    QString lastSoil;    // 10 characters at the soil column of the last data line

    int runCount() const { return values.empty() ? runs : static_cast<int>(values[0].size()); }
    int treatmentCount() const { return static_cast<int>(treatments.size()); }
    // Runs per treatment; every treatment of a seasonal file has the same number.
    int replicationCount() const { return treatments.empty() ? 0 : runCount() / treatmentCount(); }
    // The values of one treatment for a variable at a LIST index, in file order.
    std::vector<double> treatmentValues(int listIndex, int treatment) const;
    std::span<const double> treatmentSpan(int listIndex, int treatment) const;

    int runs = 0; // run count when the file has no variable
};

struct ReadOptions {
    // Dates in the first five value columns keep only their day of year (seasonal runs).
    bool reduceDates = true;
    // Every treatment must have the same number of runs (seasonal runs).
    bool equalReplications = true;
};

struct ReadResult {
    platform::Status status;   // failure: what went wrong, in which file and line
    platform::Notices notices; // shown to the user whatever the outcome
    bool cancelled = false;
};

// Reads a summary-output file into data. Progress and Cancel through feedback (Cancel leaves
// data as it is undefined and returns cancelled; the caller keeps its previous data set).
ReadResult readSummaryFile(const QString &path, const datacodes::SummaryVariables &codes,
                           SeasonalDataSet &data, platform::Feedback *feedback = nullptr,
                           const ReadOptions &options = {});

// The line pass shared by the seasonal and the sequence readers: the "*SUMMARY" line, the column
// header (a repeated identical one is skipped, another one fails), and each data line's values in
// COLUMN order, read by the field rules (dates as written). Failures name file, line and column.
struct SummaryHead {
    QString fileName;
    QDateTime fileModified;
    qint64 fileSize = 0; // bytes, when opened
    QString experimentTitle, experimentCode, experimentCrop;
    HeaderLayout layout;
};
using DataLineHandler =
    std::function<void(std::string_view line, const std::vector<double> &values)>;
// The two programs word two of the reader's messages their own way.
enum class ReaderTexts { Seasonal, Sequence };
ReadResult scanSummaryFile(const QString &path, const datacodes::SummaryVariables &codes,
                           SummaryHead &head, const DataLineHandler &onDataLine,
                           platform::Feedback *feedback = nullptr,
                           ReaderTexts texts = ReaderTexts::Seasonal);
// The integer in columns [from, to] (1-based); 0 when they hold no number.
int treatmentNumberAt(std::string_view line, int from, int to);

// The line pass into a data set: each data line's values are appended to data.values (the date
// columns among the first five reduced to their day of year when reduceDates), then onRecord
// sees the line, the header layout, its values as written and its 0-based run index. The head is
// copied into data whatever the outcome; a file without data lines gets its (empty) value columns.
using RecordHandler = std::function<void(std::string_view line, const HeaderLayout &layout,
                                         const std::vector<double> &values, int run)>;
ReadResult readSummaryValues(const QString &path, const datacodes::SummaryVariables &codes,
                             SummaryFileData &data, bool reduceDates, const RecordHandler &onRecord,
                             platform::Feedback *feedback,
                             ReaderTexts texts = ReaderTexts::Seasonal);

// The documented messages.
QString noTreatmentHeaderText(ReaderTexts texts = ReaderTexts::Seasonal);
QString unequalReplicationsText();
QString noTreatmentRunsText(const QString &file);
QString sequenceSummaryText(const QString &file);

} // namespace summary
