#pragma once
// The day-of-year dates of the models' daily outputs and observed files, and the "YYYY DDD"
// text the suite stores them as.
#include <QString>
#include <string_view>

namespace outputs
{

// A date field as year * 1000 + day: YYDDD (padded with zeros on the left, two-digit years
// completed by the suite's rule), YYYYDDD, or "YYYY DDD". 0 when the text is no date or its day
// is not a day of that year.
int dayOfYearKey(std::string_view field);
// The key as "YYYY DDD" in `room` (empty when no day), without allocating: the rows of a large
// output are stored one by one.
std::string_view dayOfYearText(int key, char (&room)[16]);
QString dayOfYearText(int key);
// The field's date as "YYYY DDD"; empty when it is no date.
QString dayOfYearText(std::string_view field);

} // namespace outputs
