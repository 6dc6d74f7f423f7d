#include "platform/years.h"

#include <QDate>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace platform
{

namespace
{
std::atomic<int> g_referenceYear{0};
}

int currentYear()
{
    const int fixed = g_referenceYear.load();
    if (fixed > 0)
        return fixed;
    // The local date costs a look at the time zone; readers complete a year on every line of
    // long files, so the year is asked of the clock at most once a second.
    static std::atomic<int> cachedYear{0};
    static std::atomic<std::int64_t> cachedUntil{0};
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    if (now >= cachedUntil.load() || cachedYear.load() == 0) {
        cachedYear.store(QDate::currentDate().year());
        cachedUntil.store(now + 1000);
    }
    return cachedYear.load();
}

void setReferenceYear(int year)
{
    g_referenceYear.store(year);
}

ReferenceYearScope::ReferenceYearScope(int year) : m_previous(g_referenceYear.exchange(year)) {}

ReferenceYearScope::~ReferenceYearScope()
{
    g_referenceYear.store(m_previous);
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
