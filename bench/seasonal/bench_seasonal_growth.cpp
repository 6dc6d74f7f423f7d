// The seasonal analysis's costs against the size of its summary file: 500 treatments x 100
// seasons at 1x, 4x and 16x (8,000 treatments, the largest file the program meets), read and
// reported.
//
//     bench_seasonal_growth [repetitions] [treatments at 1x]
//     bench_seasonal_growth --write-report FILE [treatments]
//
// The second form writes the report of the generated file (8,000 treatments by default) with a
// fixed analysis time, so two builds' reports can be compared byte for byte.
#include "bench/seasonal/summary_generator.h"
#include "bench/support/growth.h"

#include "common/analysis/report.h"
#include "formats/summary/dataset.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <memory>

namespace
{

using kavelbench::GrowthRun;
using kavelbench::Stopwatch;

constexpr int Seasons = 100;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

GrowthRun readAndReport(int treatments)
{
    const QString path = benchgen::seasonalFile(folder().path(), treatments, Seasons);
    return [path] {
        Stopwatch clock;
        summary::SeasonalDataSet data;
        const auto r = summary::readSummaryFile(path, benchgen::demoCodes(), data);
        const double read = clock.lap();
        const auto lines = analysis::seasonalReport(data, QDateTime::currentDateTime());
        const double report = clock.lap();
        if (!r.status.ok || lines.size() < 10)
            std::fprintf(stderr, "the file was not read: %s\n", qPrintable(r.status.message));
        return std::vector<double>{read, report, read + report};
    };
}

int writeReport(const QString &out, int treatments)
{
    const QString path = benchgen::seasonalFile(folder().path(), treatments, Seasons);
    summary::SeasonalDataSet data;
    const auto r = summary::readSummaryFile(path, benchgen::demoCodes(), data);
    if (!r.status.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(r.status.message));
        return 1;
    }
    // The generated file's name differs from run to run; the report names it.
    data.fileName = QStringLiteral("GENERATED.OSU");
    const platform::Status st =
        analysis::writeSeasonalReport(out, data, QDateTime(QDate(2024, 5, 17), QTime(10, 30, 15)));
    if (!st.ok)
        std::fprintf(stderr, "%s\n", qPrintable(st.message));
    return st.ok ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    if (argc > 2 && std::strcmp(argv[1], "--write-report") == 0)
        return writeReport(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 8000);
    const kavelbench::GrowthOptions options = kavelbench::growthOptions(argc, argv, 500);
    kavelbench::GrowthCase c;
    c.name = "Seasonal summary read and reported (100 seasons per treatment)";
    c.figures = {"read", "report", "read and report"};
    c.prepare = readAndReport;
    c.describe = [](int n) { return std::to_string(n) + " treatments"; };
    kavelbench::runGrowth(c, options);
    return 0;
}
