#pragma once
// Reading the twelve summary statistics files of a station ("<prefix>A<kind><span>.SUM") that
// an outside analysis leaves: sections per variable and subset, fixed-column rows, short lines
// ending the lists. Values that are not numbers read as -99.
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <vector>

namespace skyrel
{

enum class SummaryKind : char {
    Means = 'M',
    Percentiles = 'P',
    Histogram = 'H',
    Correlation = 'T'
};
enum class SummarySpan : char { Monthly = 'A', MonthSeries = 'M', Yearly = 'Y' };

// The prefix of a set chosen through its "_AMA.SUM" file: folder, station code and "_". The
// underscore is looked for in the file name, so that one in a folder name does not cut the path.
QString summaryPrefix(const QString &amaFile);
QString summaryFileName(const QString &prefix, SummaryKind kind, SummarySpan span);
// "A required file was not found : <path>."
QString missingSummaryFileText(const QString &path);

// A row of a means or percentiles file: x places it (month 1..12, day number, year), label is
// shown under it; values are mean, SD, skewness, kurtosis (means) or P0, P25, P50, P75, P100.
struct SummaryPoint {
    double x = 0;
    QString label;
    std::vector<double> values;
};
// Every row of the section (twelve by position for the monthly summary).
platform::Status readSummarySeries(const QString &path, SummaryKind kind, SummarySpan span,
                                   const QString &section, std::vector<SummaryPoint> &points);
platform::Status readSummarySeries(const std::vector<std::string> &lines, SummaryKind kind,
                                   SummarySpan span, const QString &section,
                                   std::vector<SummaryPoint> &points);

// Rows of a histogram, autocorrelation or rain section: counted up to the first line shorter
// than 10 characters.
int countSummaryRows(const std::vector<std::string> &lines, SummaryKind kind,
                     const QString &section);

struct HistogramRow {
    QString label;
    int classWidth = 0, lowerBound = 0;
    double total = -99;
    std::vector<double> counts; // at most 23
};
// Reads rows 1..row and returns the last; each row of 10 characters or fewer met on the way
// adds "Premature end of data file" to messages.
HistogramRow readHistogramRow(const std::vector<std::string> &lines, SummarySpan span,
                              const QString &section, int row, QStringList &messages);

struct CorrelationRow {
    QString label;
    std::array<double, 7> values{}; // band and lags 0..5, or PW, PWW, PDW, PWWW, PDWW, PWDW, PDDW
};
CorrelationRow readCorrelationRow(const std::vector<std::string> &lines, SummarySpan span,
                                  const QString &section, int row, QStringList &messages);

// The calendar date of a monthly time series' day number (day 1 is 31 December 1899).
QString dayNumberLabel(int dayNumber);

} // namespace skyrel
