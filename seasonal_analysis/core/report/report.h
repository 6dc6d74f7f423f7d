#pragma once
// The analysis report (.OSR): the file's identification, then for every variable the mean and
// standard deviation and the seven percentiles of each treatment. Bytes with CRLF, '.' as the
// decimal point, written atomically.
#include "seasonal_analysis/core/stats/stats.h"
#include "seasonal_analysis/core/summary/dataset.h"

#include <QDateTime>
#include <string>
#include <vector>

namespace lomeda::report
{

enum class Headings { Single, MultiFile };

// The default name: the summary file with its extension replaced by ".OSR".
QString defaultReportName(const QString &summaryFile);

// The first six lines of the analysis reports: the log name, an empty line, the input file, the
// experiment's title and code, and the analysis time (the user's short date and long time).
std::vector<std::string> reportHead(const char *logName, const QString &fileName,
                                    const QString &title, const QString &code,
                                    const QDateTime &analysisTime);

// The lines of the report. analysisTime is shown in the user's short date and long time.
std::vector<std::string> seasonalReport(const summary::SeasonalDataSet &data,
                                        const QDateTime &analysisTime,
                                        Headings headings = Headings::Single);

// One treatment row of the means table and of the percentile table, as the reports write them;
// the identifiers that start a mean row, and a mean row from them.
std::string meanRowStart(int number, const QString &name, const QString &field,
                         const QString &crop);
std::string meanRow(std::string start, double mean, double sd, bool present);
std::string meanRow(int number, const QString &name, const QString &field, const QString &crop,
                    double mean, double sd, bool present = true);
std::string percentileRow(int number, const stats::Percentiles &figures, bool present = true);
// The line that counts the missing values left out of a variable's figures, one entry per
// treatment that had any ("  Missing values left out: 1: 3 of 20, 2: 20 of 20"); empty when
// every value was present.
std::string missingValuesLine(const std::vector<int> &numbers,
                              const std::vector<stats::TreatmentFigures> &figures);

platform::Status writeSeasonalReport(const QString &path, const summary::SeasonalDataSet &data,
                                     const QDateTime &analysisTime,
                                     Headings headings = Headings::Single);

// Appends lines (CRLF) to an existing report, atomically; fails when the file is missing.
platform::Status appendToReport(const QString &path, const std::vector<std::string> &lines);

// printf-style number formatting that always uses '.' whatever the user's locale.
std::string fmt(const char *format, double value);
std::string fmtInt(const char *format, long long value);
// Right-aligns text in width characters (longer text is kept whole).
std::string rightIn(const QString &text, int width);

} // namespace lomeda::report

namespace lomeda::report
{

// Page layout of a printed grid, in 0.1 mm: a title band of 100 above, 200 below for the
// footer, rows 36 high.
struct GridPages {
    int rowsPerPage = 0;
    int pages = 0;
};
GridPages gridPages(int pageHeight, int rows);

} // namespace lomeda::report
