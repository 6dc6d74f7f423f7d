#pragma once
// The rows both analysis programs' reports are made of: the report head, a treatment's mean and
// percentile rows, the count of missing values left out, and the number texts they use. Bytes,
// '.' as the decimal point whatever the user's locale.
#include "common/statistics/stats.h"

#include <QDateTime>
#include <QString>
#include <string>
#include <vector>

namespace stats
{

// The first six lines of the analysis reports: the log name, an empty line, the input file, the
// experiment's title and code, and the analysis time (the user's short date and long time).
std::vector<std::string> reportHead(const char *logName, const QString &fileName,
                                    const QString &title, const QString &code,
                                    const QDateTime &analysisTime);

// One treatment row of the means table and of the percentile table, as the reports write them;
// the identifiers that start a mean row, and a mean row from them.
std::string meanRowStart(int number, const QString &name, const QString &field,
                         const QString &crop);
std::string meanRow(std::string start, double mean, double sd, bool present);
std::string meanRow(int number, const QString &name, const QString &field, const QString &crop,
                    double mean, double sd, bool present = true);
std::string percentileRow(int number, const Percentiles &figures, bool present = true);
// The line that counts the missing values left out of a variable's figures, one entry per
// treatment that had any ("  Missing values left out: 1: 3 of 20, 2: 20 of 20"); empty when
// every value was present.
std::string missingValuesLine(const std::vector<int> &numbers,
                              const std::vector<TreatmentFigures> &figures);

// printf-style number formatting that always uses '.' whatever the user's locale.
std::string fmt(const char *format, double value);
std::string fmtInt(const char *format, long long value);
// Right-aligns text in width characters (longer text is kept whole).
std::string rightIn(const QString &text, int width);

} // namespace stats
