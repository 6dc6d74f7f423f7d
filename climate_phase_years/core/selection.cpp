/*
 * Picks the history year whose weather is closest to the reference and builds the predicted season
 * from it. The functions work on one shared BulkData and must run in order: arrange, group if
 * wanted, standardize, rank, build. Arranging copies daily values into ReferenceSeries and
 * HistorySeries, and standardizing puts the four variables on one scale so their differences can
 * be added. Ranking leaves the best year in front, and BuildPredictedSeries then returns to the
 * untouched daily values in Reference and HistoryYears.
 */
#include "climate_phase_years/core/selection.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace olbrek
{

namespace
{

// Copies the dates and day counts alone; the values stay the caller's job.
void copySpan(const Series &from, Series &to)
{
    to.FirstYear = from.FirstYear;
    to.SecondYear = from.SecondYear;
    to.FirstDay = from.FirstDay;
    to.LastDayFirstYear = from.LastDayFirstYear;
    to.FirstDaySecondYear = from.FirstDaySecondYear;
    to.LastDay = from.LastDay;
    to.DaysFirstYear = from.DaysFirstYear;
    to.DaysSecondYear = from.DaysSecondYear;
}

bool spansTwoYears(const Series &s)
{
    return s.FirstYear != s.SecondYear;
}

// The reference days that start the predicted season: the second-year days of a day-by-day
// reference over two years, otherwise all of them.
size_t secondYearStart(const Series &reference)
{
    if (!spansTwoYears(reference))
        return 0;
    // Clamped to the values present, so callers can use it as an offset or subtract it from the
    // size. With 92 first-year days among 182 values the second year starts at index 92; with only
    // 80 values the result is 80, which leaves no days.
    const size_t first = static_cast<size_t>(std::max(0, reference.DaysFirstYear));
    return std::min(first, reference.Values.size());
}

QString yearText(int year)
{
    return QString::number(year);
}

const YearData *yearEntry(const BulkData &bulk, int year)
{
    for (const YearData &y : bulk.HistoryYears)
        if (y.Year == year)
            return &y;
    return nullptr;
}

// The days a candidate year must hold to fill the predicted season: a whole year of the
// history (its longest year, at most 365 days, so a common year may stand for a leap year).
size_t seasonDays(const BulkData &bulk)
{
    // Years of 366, 365 and 200 days give 365: the first two can stand as candidates, the third
    // cannot.
    size_t longest = 0;
    for (const YearData &y : bulk.HistoryYears)
        longest = std::max(longest, y.Days.size());
    return std::min<size_t>(longest, 365);
}

// Scores each candidate by its mean distance to the reference and sorts the scores. The distance
// at one position is the square root of the summed squared differences of the four standardized
// variables. Both sides must already be standardized. Returns false when no candidate is left.
bool rank(BulkData &bulk, const std::vector<const Series *> &candidates, Reporter &reporter,
          const QString &methodLine)
{
    const std::vector<DailyValues> &ref = bulk.ReferenceSeries.Standardized;
    const size_t m = ref.size();
    const size_t season = seasonDays(bulk);
    bulk.Ranking.clear();
    bulk.Distances.clear();
    reporter.log(methodLine);
    reporter.log(QStringLiteral("   Algorith type = ") + QString::number(bulk.Algorithm));
    for (const Series *c : candidates) {
        // A longer candidate is allowed, but only its first m values are compared.
        if (c->Standardized.size() < m) {
            reporter.log(QStringLiteral("     ") + yearText(c->FirstYear) +
                         QStringLiteral("  left out: %1 values against the reference's %2")
                             .arg(c->Standardized.size())
                             .arg(m));
            continue;
        }
        // A short year would become a short predicted season: it is no candidate.
        if (const YearData *entry = yearEntry(bulk, c->FirstYear);
            entry && entry->Days.size() < season) {
            reporter.log(QStringLiteral("     ") + yearText(c->FirstYear) +
                         QStringLiteral("  left out: %1 days, shorter than the %2-day period "
                                        "of the predicted season")
                             .arg(entry->Days.size())
                             .arg(season));
            continue;
        }
        std::vector<DayDistance> distances(m);
        double sum = 0;
        for (size_t p = 0; p < m; ++p) {
            double squares = 0;
            for (size_t v = 0; v < 4; ++v) {
                const double d = ref[p][v] - c->Standardized[p][v];
                squares += d * d;
            }
            distances[p].Distance = std::sqrt(squares);
            // The candidate's plain values are kept beside the distance, not the standardized ones
            // used to compute it.
            distances[p].Values = c->Values[p];
            sum += distances[p].Distance;
        }
        // Distances stays in candidate order, while the sort below moves the entries of Ranking
        // alone. After it, the two no longer share an index.
        bulk.Distances.push_back(std::move(distances));
        // Position distances of 1, 2 and 3 score 2. An empty reference scores 0 instead of
        // dividing by zero.
        bulk.Ranking.push_back({m ? sum / static_cast<double>(m) : 0.0, c->FirstYear});
    }
    // Exchange sort: ascending, equal distances in the order the exchanges leave them.
    std::vector<YearDistance> &r = bulk.Ranking;
    // The strict comparison leaves the earliest of the nearest candidates in front, but ties
    // further back can change places: A 2, B 2, C 1 becomes C, B, A. Another sort could list them
    // differently.
    for (size_t i = 0; i < r.size(); ++i)
        for (size_t j = i; j < r.size(); ++j)
            if (r[i].Distance > r[j].Distance)
                std::swap(r[i], r[j]);
    for (const YearDistance &y : r)
        reporter.log(QStringLiteral("     ") + yearText(y.Year) + QStringLiteral("  => ") +
                     QString::number(y.Distance, 'f', 4));
    if (r.empty())
        reporter.log(QStringLiteral("   No candidate year: no predicted file is written."));
    return !r.empty();
}

} // namespace

void ArrangeReferenceSeries(BulkData &bulk)
{
    Series &s = bulk.ReferenceSeries;
    s = Series{};
    copySpan(bulk.Reference, s);
    // For a reference over two years only the second year's days are compared; the first year's
    // are dropped here but stay in bulk.Reference.
    const size_t from = secondYearStart(bulk.Reference);
    s.Values.assign(bulk.Reference.Values.begin() + static_cast<std::ptrdiff_t>(from),
                    bulk.Reference.Values.end());
    // Plain values hold the place until StandardizeSeries overwrites them.
    s.Standardized = s.Values;
}

// Takes the days of both years. It works on a copy because grouping will replace the values, while
// the daily ones in bulk.Reference are still needed to cut the history seasons and to build the
// prediction.
void CopyReferenceSeries(BulkData &bulk)
{
    Series &s = bulk.ReferenceSeries;
    s = Series{};
    s.Values = bulk.Reference.Values;
    s.FirstYear = bulk.Reference.FirstYear;
    s.SecondYear = bulk.Reference.SecondYear;
}

// Replaces the daily values by sums over groupSize days. A second call would group the groups, and
// Standardized is not updated, so standardizing must follow.
void GroupSeries(Series &series, int groupSize)
{
    // A size below 1 counts as 1, which leaves the values as they are and avoids a division by
    // zero.
    const size_t g = static_cast<size_t>(std::max(1, groupSize));
    const size_t n = series.Values.size();
    // Rounds up, so leftover days form a shorter last group: 10 days in groups of 7 give two sums,
    // of 7 and 3 days.
    std::vector<DailyValues> groups((n + g - 1) / g, DailyValues{});
    for (size_t p = 0; p < n; ++p)
        for (size_t v = 0; v < 4; ++v)
            groups[p / g][v] += series.Values[p][v];
    series.Values = std::move(groups);
}

void GroupReferenceSeries(BulkData &bulk, int groupSize)
{
    GroupSeries(bulk.ReferenceSeries, groupSize);
}

void GroupHistorySeries(BulkData &bulk, int groupSize)
{
    for (Series &s : bulk.HistorySeries)
        GroupSeries(s, groupSize);
}

// Takes each year whole, short ones included; rank leaves out those it cannot use.
void ArrangeHistoryYears(BulkData &bulk)
{
    bulk.HistorySeries.clear();
    for (const YearData &y : bulk.HistoryYears) {
        Series s;
        s.Values = y.Days;
        s.FirstYear = s.SecondYear = y.Year;
        bulk.HistorySeries.push_back(std::move(s));
    }
}

// Cuts from the history the stretches that match the reference's length. A reference within one
// year takes the first n days of each year. One over two years takes the end of one history year
// and the start of the next entry: with 92 and 90 days, the last 92 days of 1990 and the first 90
// of 1991. Years too short for their part are logged and passed over.
void ArrangeHistorySeasons(BulkData &bulk, Reporter &reporter)
{
    bulk.HistorySeries.clear();
    const Series &ref = bulk.Reference;
    const size_t n = ref.Values.size();
    auto leftOut = [&](int year, size_t have, size_t need) {
        reporter.log(QStringLiteral("     ") + yearText(year) +
                     QStringLiteral("  left out: %1 days where %2 are needed").arg(have).arg(need));
    };
    if (!spansTwoYears(ref)) {
        for (const YearData &y : bulk.HistoryYears) {
            if (y.Days.size() < n) {
                leftOut(y.Year, y.Days.size(), n);
                continue;
            }
            Series s;
            s.FirstYear = s.SecondYear = y.Year;
            s.Values.assign(y.Days.begin(), y.Days.begin() + static_cast<std::ptrdiff_t>(n));
            bulk.HistorySeries.push_back(std::move(s));
        }
        return;
    }
    const size_t a = static_cast<size_t>(std::max(0, ref.DaysFirstYear));
    const size_t b = static_cast<size_t>(std::max(0, ref.DaysSecondYear));
    // Written as i + 1 < size because size() - 1 would wrap around on an empty history. The last
    // entry serves only as a second year.
    for (size_t i = 0; i + 1 < bulk.HistoryYears.size(); ++i) {
        const YearData &first = bulk.HistoryYears[i];
        const YearData &second = bulk.HistoryYears[i + 1];
        if (first.Days.size() < a) {
            leftOut(first.Year, first.Days.size(), a);
            continue;
        }
        if (second.Days.size() < b) {
            leftOut(second.Year, second.Days.size(), b);
            continue;
        }
        Series s;
        s.FirstYear = first.Year;
        s.SecondYear = second.Year;
        // Counted back from the year's end, so a leap year's extra day does not shift the stretch.
        s.Values.assign(first.Days.end() - static_cast<std::ptrdiff_t>(a), first.Days.end());
        s.Values.insert(s.Values.end(), second.Days.begin(),
                        second.Days.begin() + static_cast<std::ptrdiff_t>(b));
        bulk.HistorySeries.push_back(std::move(s));
    }
}

// Turns each variable into its distance from the series' mean in standard deviations, with divisor
// n - 1. Values 1, 2, 3 have mean 2 and deviation 1 and become -1, 0, 1.
void StandardizeSeries(Series &series)
{
    const std::vector<DailyValues> &x = series.Values;
    const size_t n = x.size();
    series.Standardized.assign(n, DailyValues{});
    for (size_t v = 0; v < 4; ++v) {
        double sum = 0;
        bool constant = true;
        for (size_t p = 0; p < n; ++p) {
            sum += x[p][v];
            constant = constant && x[p][v] == x[0][v];
        }
        const double mean = n ? sum / static_cast<double>(n) : 0.0;
        double squares = 0;
        for (size_t p = 0; p < n; ++p)
            squares += (x[p][v] - mean) * (x[p][v] - mean);
        double sd = n > 1 ? std::sqrt(squares / static_cast<double>(n - 1)) : 0.0;
        // A constant variable has no spread; the rounding of its mean must not invent one.
        if (constant || sd == 0.0)
            sd = 0.0001;
        // For a constant variable the value itself serves as the mean, so the differences are
        // exactly 0. A rounding error left in a computed mean would be magnified by the tiny
        // divisor.
        series.Mean[v] = constant && n ? x[0][v] : mean;
        series.StdDev[v] = sd;
        for (size_t p = 0; p < n; ++p)
            series.Standardized[p][v] = (x[p][v] - series.Mean[v]) / sd;
    }
}

// With a cold, neutral or warm algorithm the candidates are the history years named in that list,
// in list order; a listed year without history adds none, and one listed twice is ranked twice.
// Otherwise every history series is a candidate.
bool RankYearsOldMethod(BulkData &bulk, Reporter &reporter)
{
    std::vector<const Series *> candidates;
    const YearList *list = nullptr;
    switch (bulk.Algorithm) {
    case ColdYears:
        list = &bulk.ColdYears;
        break;
    case NeutralYears:
        list = &bulk.NeutralYears;
        break;
    case WarmYears:
        list = &bulk.WarmYears;
        break;
    default:
        break;
    }
    if (!list) {
        for (const Series &s : bulk.HistorySeries)
            candidates.push_back(&s);
    } else {
        for (int year : list->Years)
            for (const Series &s : bulk.HistorySeries)
                if (s.FirstYear == year)
                    candidates.push_back(&s);
    }
    return rank(bulk, candidates, reporter, QStringLiteral(" # OLD Method "));
}

// Ignores the year lists: each history season left by the arranging step competes, under its first
// year.
bool RankYearsNewMethod(BulkData &bulk, Reporter &reporter)
{
    std::vector<const Series *> candidates;
    for (const Series &s : bulk.HistorySeries)
        candidates.push_back(&s);
    return rank(bulk, candidates, reporter, QStringLiteral(" # NEW Method "));
}

void BuildPredictedSeries(BulkData &bulk, bool groupMethod, Reporter &reporter)
{
    bulk.Predicted.clear();
    // Reset before the early returns, so a prediction that is not built cannot keep the year of
    // the record before.
    bulk.PredictedYear = 0;
    if (bulk.Ranking.empty())
        return;
    const int best = bulk.Ranking.front().Year;
    reporter.log(
        (groupMethod ? QStringLiteral("      best year= ") : QStringLiteral("      Best year= ")) +
        yearText(best) + QLatin1Char('\n'));
    const YearData *entry = nullptr;
    for (const YearData &y : bulk.HistoryYears)
        if (y.Year == best) {
            entry = &y;
            break;
        }
    if (!entry)
        return;
    // The observed days: for the day-by-day method over two years, those of the second year.
    const size_t from = groupMethod ? 0 : secondYearStart(bulk.Reference);
    const std::vector<DailyValues> &ref = bulk.Reference.Values;
    // Cannot wrap below zero, since secondYearStart never exceeds the number of values.
    const size_t observed = ref.size() - from;
    // A start above 0 means the first year's days were cut off, so the season belongs to the
    // second year.
    bulk.PredictedYear = from > 0 ? bulk.Reference.SecondYear : bulk.Reference.FirstYear;
    // The season's days, each after the observed ones taken from the best year's same calendar
    // day: a leap best year gives up its 29 February for a common season, and a leap season
    // takes the best year's 28 February again for its 29th.
    const int seasonDays = QDate::isLeapYear(bulk.PredictedYear) ? 366 : 365;
    const bool bestLeap = QDate::isLeapYear(best);
    const bool seasonLeap = seasonDays == 366;
    constexpr size_t lastOfFebruary = 58; // 28 February, counted from 0
    bulk.Predicted.reserve(static_cast<size_t>(seasonDays));
    // The season is as long as the best year has days for it.
    for (size_t p = 0; p < static_cast<size_t>(seasonDays); ++p) {
        // Index 59 is 29 February in a leap year and 1 March in a common one. For a common season,
        // p = 59 reads index 60 of a leap best year, its 1 March. For a leap season, p = 59 reads
        // index 58 of a common best year, and p = 60 reads 59, its 1 March.
        size_t day = p;
        if (bestLeap && !seasonLeap && p > lastOfFebruary)
            day = p + 1;
        else if (seasonLeap && !bestLeap && p > lastOfFebruary)
            day = p - 1;
        if (day >= entry->Days.size())
            break;
        // With 40 observed days, the first 40 come from the reference and the 41st on from the
        // best year.
        bulk.Predicted.push_back(p < observed ? ref[from + p] : entry->Days[day]);
    }
}

} // namespace olbrek
