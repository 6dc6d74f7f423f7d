// Writes the demo's ten-year station DEMV: daily files DEMV9101.WTH .. DEMV0001.WTH drawn by the
// standard generator from invented mid-latitude parameters, and its monthly target file. Every
// value stays inside the built-in import limits, so that a scan of the imported table lists
// nothing. Run once; the demo keeps the files it writes.
//
//   skyrel_make_demo_station <suite folder>
#include "formats/weather/dates.h"
#include "formats/weather/random_variates.h"
#include "platform/text_io.h"
#include "weather_manager/core/daily_export.h"
#include "weather_manager/core/generator.h"
#include "weather_manager/core/monthly_targets.h"
#include "weather_manager/core/table_scan.h"

#include <QCoreApplication>
#include <QDir>
#include <cmath>
#include <cstdio>

using namespace skyrel;

namespace
{

GeneratorParameters inventedParameters()
{
    GeneratorParameters p;
    // Every row is marked valid, including a row that is not filled below, so a row the generator
    // needs has to be set in this function.
    p.rows.assign(HighFrequencyRows, MonthlyRow{});
    p.valid.assign(HighFrequencyRows, true);
    p.hasXMeans = true;
    auto &r = p.rows;
    r[HfTxMND] = {6.0, 8.0, 12.5, 17.0, 21.5, 26.0, 29.0, 28.5, 24.5, 18.5, 11.5, 7.0};
    r[HfTxSDD] = {3.8, 4.0, 4.2, 4.0, 3.6, 3.0, 2.6, 2.6, 3.0, 3.6, 3.9, 3.8};
    r[HfTnMND] = {-3.5, -2.5, 0.5, 4.0, 8.5, 12.5, 15.0, 14.5, 11.0, 6.5, 1.5, -2.5};
    r[HfTnSDD] = {3.9, 3.9, 3.6, 3.2, 2.9, 2.6, 2.3, 2.3, 2.7, 3.2, 3.6, 3.9};
    for (size_t m = 0; m < 12; ++m) {
        // Wet days are cooler by day and milder by night, which narrows the mean daily range by 5
        // degrees. January goes from 6.0 / -3.5 when dry to 2.5 / -2.0 when wet. The narrowest dry
        // range is 9.5 degrees, so the wet mean maximum stays above the wet mean minimum in every
        // month.
        r[HfTxMNW][m] = r[HfTxMND][m] - 3.5;
        r[HfTxSDW][m] = r[HfTxSDD][m] * 0.9;
        r[HfTnMNW][m] = r[HfTnMND][m] + 1.5;
        r[HfTnSDW][m] = r[HfTnSDD][m] * 0.85;
        // Radiation: ratio to the extraterrestrial value between Kl and Ku through a logistic
        // transform; about 0.55 on dry days and 0.30 on wet days.
        r[HfKu][m] = 0.76;
        // With a lower bound of 0, a mean of 0.92 maps to 0.76 / (1 + e^-0.92), about 0.54, and
        // the wet mean of -0.55 to about 0.28. Both rows of each mean get the same number and must
        // be changed together.
        r[HfXMND][m] = r[HfXMeanDry][m] = 0.92;
        r[HfXSDD][m] = 0.75;
        r[HfXMNW][m] = r[HfXMeanWet][m] = -0.55;
        r[HfXSDW][m] = 0.85;
    }
    r[HfAlpha] = {0.30, 0.30, 0.32, 0.35, 0.38, 0.40, 0.42, 0.40, 0.38, 0.35, 0.32, 0.30};
    r[HfBeta1] = {11.0, 11.0, 12.0, 13.0, 15.0, 17.0, 18.0, 17.0, 16.0, 14.0, 12.0, 11.0};
    r[HfBeta2] = {2.5, 2.5, 2.8, 3.0, 3.2, 3.5, 3.5, 3.5, 3.2, 3.0, 2.8, 2.5};
    r[HfPDDW] = {0.18, 0.17, 0.18, 0.20, 0.19, 0.14, 0.10, 0.10, 0.13, 0.16, 0.19, 0.19};
    r[HfPWDW] = {0.30, 0.29, 0.30, 0.33, 0.32, 0.26, 0.20, 0.20, 0.24, 0.28, 0.31, 0.31};
    r[HfPWW] = {0.48, 0.47, 0.48, 0.50, 0.49, 0.42, 0.35, 0.35, 0.40, 0.45, 0.49, 0.49};
    // Long-run share of wet days in a two-state chain, taking PDDW as the chance of rain after a
    // dry day and PWW after a wet one. January gives 0.18 / (1 - 0.48 + 0.18) = 0.257. It reads
    // the two rows set above, so it has to come after them.
    for (size_t m = 0; m < 12; ++m)
        r[HfPW][m] = r[HfPDDW][m] / (1 - r[HfPWW][m] + r[HfPDDW][m]);
    return p;
}

// Rounds to one decimal, halves away from zero: 3.25 becomes 3.3 and -3.25 becomes -3.3.
double tenths(double v)
{
    return std::round(v * 10) / 10;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: skyrel_make_demo_station <suite folder>\n");
        return 1;
    }
    const QString suite = QString::fromLocal8Bit(argv[1]);
    ProgramState state = ProgramState::forSuite(suite);

    // These values are set by hand. TAV and AMP are not worked out from the drawn series, so a
    // change to the parameters leaves them as they are.
    Station station(QStringLiteral("DEMV"));
    station.SiteName = QStringLiteral("Demo Ridge");
    station.Latitude = 41.8;
    station.Longitude = -2.6;
    station.Elevation = 780;
    station.TAV = 12.6;
    station.AMP = 19.6;
    station.REFHT = 2.0;
    station.WNDHT = 2.0;

    const GeneratorParameters parameters = inventedParameters();
    std::vector<weather::DayRecord> days;
    std::array<bool, weather::VariableCount> present{};
    present[weather::RAIN] = present[weather::TMAX] = present[weather::TMIN] =
        present[weather::SRAD] = true;
    // Draw until a series passes the table scan untouched.
    for (std::int32_t seed = 1991;; ++seed) {
        // Each attempt has its own seed, counting up from 1991. There is no limit on attempts, so
        // the parameters must be able to give ten years inside the import limits.
        weather::GlobalUniform().reseed(seed);
        StandardWeatherGenerator generator(parameters, station.Latitude, state.Met);
        // The callback appends, so the days of a rejected series must go before the next one is
        // drawn.
        days.clear();
        generator.Generate(
            weather::MonthIndex(1991, 1), weather::MonthIndex(2000, 12),
            [&](const weather::DayRecord &d) {
                // Only the four variables marked in `present` are copied; the others keep the
                // defaults of a new record.
                weather::DayRecord kept;
                kept.date = d.date;
                // Rounding comes before the scan, so the limits are checked on the same values
                // that the export and the monthly targets receive.
                for (int v : {weather::RAIN, weather::TMAX, weather::TMIN, weather::SRAD})
                    kept.values[static_cast<size_t>(v)] = tenths(d.values[static_cast<size_t>(v)]);
                days.push_back(kept);
            });
        std::vector<ScanRecord> records;
        for (const weather::DayRecord &d : days) {
            ScanRecord s;
            s.date = d.date;
            s.values = d.values;
            records.push_back(s);
        }
        if (scanRecords(records, present, state.ImportLimitTable, false).empty())
            break;
    }

    // The period comes from the accepted series itself, so it follows the months passed to the
    // generator.
    ExportRequest request;
    request.first = days.front().date;
    request.last = days.back().date;
    request.layout = weather::WthLayout::Kavel4;
    request.yearly = true;
    ExportResult result;
    for (const BuiltFile &f :
         buildExportFiles(days, station, TableKind::Observed, request, state, result)) {
        // The export only builds the lines; they reach the disk here. The first failure ends the
        // run and leaves the files written before it in place.
        const platform::Status st = platform::writeTextLines(f.path, f.lines);
        if (!st) {
            std::fprintf(stderr, "%s\n", qPrintable(st.message));
            return 1;
        }
        std::printf("%s\n", qPrintable(f.path));
    }
    const QString mth = QDir(state.MonthlyDir).filePath(QStringLiteral("DEMV.MTH"));
    // The targets are computed from the same days as the daily files, so the two agree.
    const platform::Status st = writeMonthlyTargetFile(mth, days, state.Met.MissingCode, nullptr);
    if (!st) {
        std::fprintf(stderr, "%s\n", qPrintable(st.message));
        return 1;
    }
    std::printf("%s\n", qPrintable(mth));
    return 0;
}
