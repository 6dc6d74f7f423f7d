#pragma once
// A model output of 350 runs of about 208 print days and 30 variables (73,000 lines, 13 MB),
// runs planted in successive years, with an observed-data file of the first 20 treatments
// (10 variables every 15 days). Written once into a temporary folder.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace benchgraph
{

struct Output {
    QTemporaryDir dir;
    QString path;
    // scale times the runs (the same 20 treatments and years): 4 or 16 for the costs against
    // the file's size.
    explicit Output(int scale)
    {
        path = dir.filePath(QStringLiteral("PlantGro.OUT"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("*DAILY PLANT GROWTH : generated for the benchmark\r\n\r\n");
        char buf[64];
        for (int run = 1; run <= 350 * scale; ++run) {
            std::snprintf(buf, sizeof buf, "*RUN %3d        : Generated run\r\n", run);
            f.write(buf);
            f.write(" MODEL          : MZKAV045 - MAIZE\r\n");
            f.write(" EXPERIMENT     : BENC2601 MZ    BENCHMARK\r\n");
            std::snprintf(buf, sizeof buf, " TREATMENT %2d   : Generated\r\n\r\n", run % 99);
            f.write(buf);
            QByteArray header = "@YEAR DOY   DAS   DAP";
            for (int v = 0; v < 30; ++v)
                header += QByteArray(" V") + QByteArray::number(v).rightJustified(4, '0');
            f.write(header + "\r\n");
            for (int d = 0; d < 203; ++d) {
                const int year = 2001 + (run - 1) % 20;
                QByteArray row = " " + QByteArray::number(year) + " " +
                                 QByteArray::number(100 + d).rightJustified(3, '0') +
                                 QByteArray::number(d + 10).rightJustified(6, ' ') +
                                 QByteArray::number(d).rightJustified(6, ' ');
                for (int v = 0; v < 30; ++v)
                    row += ' ' + QByteArray::number((d * 7 + v) % 1000 / 10.0, 'f', 1)
                                     .rightJustified(5, ' ');
                f.write(row + "\r\n");
            }
        }
        // Observed data of the first 20 treatments every 15 days.
        QFile t(dir.filePath(QStringLiteral("BENC2601.MZT")));
        t.open(QIODevice::WriteOnly);
        t.write("*EXP. DATA (T): BENC2601MZ BENCHMARK\r\n\r\n");
        QByteArray header = "@TRNO  DATE";
        for (int v = 0; v < 10; ++v)
            header += QByteArray(" V") + QByteArray::number(v).rightJustified(4, '0');
        t.write(header + "\r\n");
        for (int trno = 1; trno <= 20; ++trno)
            for (int d = 0; d < 203; d += 15) {
                QByteArray row = QByteArray::number(trno).rightJustified(6, ' ') + ' ' +
                                 QByteArray::number(trno).rightJustified(2, '0') +
                                 QByteArray::number(100 + d).rightJustified(3, '0');
                for (int v = 0; v < 10; ++v)
                    row += ' ' + QByteArray::number((d * 7 + v) % 1000 / 10.0 + 0.5, 'f', 1)
                                     .rightJustified(5, ' ');
                t.write(row + "\r\n");
            }
    }
};

// The output of KAVEL_BENCH_GRAPH_SCALE times the runs (1 when not set).
inline Output &output()
{
    static Output o(std::max(1, qEnvironmentVariableIntValue("KAVEL_BENCH_GRAPH_SCALE")));
    return o;
}

} // namespace benchgraph
