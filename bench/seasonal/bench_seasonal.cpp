// Seasonal summary files of a given size, written by a generator in the stand-in model's layout,
// then read and reported: 50 treatments x 100 seasons (the everyday case) and 8,000 x 100
// (the largest file the program meets).
#include "seasonal_analysis/core/report/report.h"
#include "seasonal_analysis/core/summary/dataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

const toolcommon::SummaryVariables &codes()
{
    static toolcommon::SummaryVariables table = [] {
        toolcommon::SummaryVariables t;
        toolcommon::ReadDataCDE(QStringLiteral(KAVEL_SOURCE_DIR "/demo"),
                                toolcommon::SeasonalDescriptionWidth, t);
        return t;
    }();
    return table;
}

// The generator: the stand-in's seasonal layout with the summary columns of the demo code table.
QString generate(const QString &folder, int treatments, int seasons)
{
    const QString path =
        QDir(folder).filePath(QStringLiteral("GEN%1x%2.OSU").arg(treatments).arg(seasons));
    if (QFile::exists(path))
        return path;
    const char *columns[] = {"SDAT", "PDAT", "ADAT", "MDAT", "HDAT", "DWAP", "CWAM", "HWAM", "HWAH",
                             "BWAH", "HWUM", "H#AM", "H#UM", "HIAM", "LAIX", "IR#M", "IRCM", "PRCP",
                             "ETCP", "ROCM", "DRCM", "SWXM", "NI#M", "NICM", "NUCM", "NLCM", "CNAM",
                             "GNAM", "RECM", "PI#M", "PICM", "KI#M", "KICM"};
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QByteArray header = "@RP TN ROC CR TNAM                FNAM    ";
    for (const char *c : columns)
        header += ' ' + QByteArray(c).rightJustified(7);
    f.write("*SUMMARY : GENERATEMZ Generated seasonal summary\r\n\r\n" + header + "\r\n");
    unsigned state = 12345;
    char buf[64];
    for (int t = 1; t <= treatments; ++t) {
        for (int s = 0; s < seasons; ++s) {
            QByteArray line;
            std::snprintf(buf, sizeof buf, "%3d%3d 011 MZ %-19s %-8s", (s + 1) % 1000, t % 1000,
                          "Generated", "FLD00001");
            line += buf;
            for (size_t c = 0; c < std::size(columns); ++c) {
                state = state * 1103515245u + 12345u;
                const long v =
                    c < 5 ? 2000000L + s * 1000 + 100 + long(c) : long((state >> 8) % 12000);
                std::snprintf(buf, sizeof buf, " %7ld", v);
                line += buf;
            }
            f.write(line + "\r\n");
        }
    }
    return path;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

void readAndReport(benchmark::State &state)
{
    const QString path = generate(folder().path(), int(state.range(0)), int(state.range(1)));
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        lomeda::summary::SeasonalDataSet data;
        const auto r = lomeda::summary::readSummaryFile(path, codes(), data);
        if (!r.status.ok)
            state.SkipWithError(r.status.message.toStdString().c_str());
        const auto lines = lomeda::report::seasonalReport(data, QDateTime::currentDateTime());
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void readOnly(benchmark::State &state)
{
    const QString path = generate(folder().path(), int(state.range(0)), int(state.range(1)));
    const qint64 bytes = QFileInfo(path).size();
    for (auto _ : state) {
        lomeda::summary::SeasonalDataSet data;
        benchmark::DoNotOptimize(lomeda::summary::readSummaryFile(path, codes(), data).status.ok);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

} // namespace

BENCHMARK(readAndReport)->Args({50, 100})->Unit(benchmark::kMillisecond);
BENCHMARK(readOnly)->Args({8000, 100})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(readAndReport)->Args({8000, 100})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
