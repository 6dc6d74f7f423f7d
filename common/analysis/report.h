#pragma once
// The analysis report (.OSR): the file's identification, then for every variable the mean and
// standard deviation and the seven percentiles of each treatment. Bytes with CRLF, '.' as the
// decimal point, written atomically.
#include "common/statistics/report_rows.h"
#include "common/statistics/stats.h"
#include "formats/summary/dataset.h"

#include <QDateTime>
#include <string>
#include <vector>

namespace analysis
{

enum class Headings { Single, MultiFile };

// The default name: the summary file with its extension replaced by ".OSR".
QString defaultReportName(const QString &summaryFile);

// The lines of the report. analysisTime is shown in the user's short date and long time.
std::vector<std::string> seasonalReport(const summary::SeasonalDataSet &data,
                                        const QDateTime &analysisTime,
                                        Headings headings = Headings::Single);

platform::Status writeSeasonalReport(const QString &path, const summary::SeasonalDataSet &data,
                                     const QDateTime &analysisTime,
                                     Headings headings = Headings::Single);

// Appends lines (CRLF) to an existing report, atomically; fails when the file is missing.
platform::Status appendToReport(const QString &path, const std::vector<std::string> &lines);

} // namespace analysis

namespace analysis
{

// Page layout of a printed grid, in 0.1 mm: a title band of 100 above, 200 below for the
// footer, rows 36 high.
struct GridPages {
    int rowsPerPage = 0;
    int pages = 0;
};
GridPages gridPages(int pageHeight, int rows);

} // namespace analysis
