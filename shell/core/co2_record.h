#pragma once
// The CO2 record file CO2045.WDA and its renewal from the public monthly record of atmospheric
// CO2 (a comma-separated file): the header of the old file is kept, its data rows are replaced
// by one row per month of the record, and a dated copy keeps the old file.
#include "platform/feedback.h"
#include "platform/status.h"
#include "platform/transfer.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace shell
{

// The record's address: KAVEL45_CO2_URL when set, else the keeper's public monthly file.
QString co2Address();
inline constexpr const char *Co2RecordName = "CO2045.WDA";
inline constexpr const char *Co2DownloadName = "monthly_mlo.csv";

// Day of the year of a month's middle (months 0 to 13, as the model's table holds them);
// -1 for a month outside the table.
int monthMiddleDay(int month, int year);
// Days since 30 December 1899 (40337 for 8 June 2010).
int dayNumber(const QDate &date);
// The record file's name with the extension "." + the day number of date.
QString datedCopyPath(const QString &recordFile, const QDate &date);
// One data row: "%6d%6d%7.2f" of year, month-middle day and value.
QByteArray co2DataRow(int year, int day, double value);

// Downloads the record into downloadFile.
platform::TransferResult downloadCO2Record(const QString &address, const QString &downloadFile,
                                           platform::Feedback *feedback);

// Rewrites recordFile from the downloaded record: its lines before the first data row (a line
// beginning "1958") stay, the data rows become the record's months. The record's data rows
// start at its first line beginning "1958" and run to an empty line (a later "1958" line starts
// another run); from each, after commas are made blanks, words 1, 2 and 8 give the year, the
// month and the value. Lines may end in LF, CR or CRLF.
//
// The record file is replaced atomically after the dated copy was written; a record without
// data rows or with a row that does not read changes nothing and the failure names the address
// (and the line), as does a month outside 1 to 12 or a value that does not fit the file's
// column. A month the record marks missing (-99.99) gets no row; leftOut, when given, receives
// such months as "YYYY-MM". The download file is removed in every case.
platform::Status ConvertCO2File(const QString &downloadFile, const QString &address,
                                const QString &recordFile, const QDate &today,
                                QStringList *leftOut = nullptr);

} // namespace shell
