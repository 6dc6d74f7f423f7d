#include "platform/years.h"

#include <QDate>
#include <atomic>

namespace platform
{

namespace
{
std::atomic<int> g_referenceYear{0};
}

int currentYear()
{
    const int fixed = g_referenceYear.load();
    return fixed > 0 ? fixed : QDate::currentDate().year();
}

void setReferenceYear(int year)
{
    g_referenceYear.store(year);
}

int completeYear(int year, int referenceYear)
{
    if (year < 0 || year > 99)
        return year;
    const int reference = referenceYear > 0 ? referenceYear : currentYear();
    return 2000 + year <= reference + 10 ? 2000 + year : 1900 + year;
}

int completeYearDay(int yearDay, int referenceYear)
{
    if (yearDay < 0 || yearDay >= 100000)
        return yearDay;
    return completeYear(yearDay / 1000, referenceYear) * 1000 + yearDay % 1000;
}

} // namespace platform
