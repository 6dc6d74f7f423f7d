// Reads a generated experiment file of about 10,000 lines (hundreds of treatments and levels in
// every section) into an emptied temporary database, once per iteration.
#include "experiment_builder/core/db/temp_database.h"
#include "experiment_builder/core/expread/experiment_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{

std::string num(int v, int width)
{
    std::string s = std::to_string(v);
    return std::string(width > static_cast<int>(s.size()) ? width - s.size() : 0, ' ') + s;
}

std::string lvl(int n)
{
    const std::string s = std::to_string(n);
    return s.size() == 1 ? " " + s + " " : s.size() == 2 ? s + " " : s;
}

std::string generate(int levels)
{
    std::string f = "*EXP.DETAILS: BNCH0001MZ BENCHMARK\r\n\r\n*GENERAL\r\n@PEOPLE\r\nBench\r\n";
    auto line = [&f](const std::string &l) { f += l + "\r\n"; };
    line("*TREATMENTS");
    line("@N R O C TNAME.................... CU FL SA IC MP MI MF MR MC MT ME MH SM");
    for (int i = 1; i <= levels; ++i) {
        std::string l = num(i, 2) + " 1 0 0 Treatment " + num(i, 15) + " ";
        for (int k = 0; k < 13; ++k)
            l += num(i % 99 + 1, 3);
        line(l);
    }
    line("*CULTIVARS");
    line("@C CR INGENO CNAME");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "MZ " + "AB" + std::to_string(1000 + i) + " CULTIVAR " + std::to_string(i));
    line("*FIELDS");
    line("@L ID_FIELD WSTA....  FLSA  FLOB  FLDT  FLDD  FLDS  FLST SLTX  SLDP  ID_SOIL    FLNAME");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "FL" + std::to_string(100000 + i) +
             " ABCD         0     0 DR000     0     0 00000 S      180  ABCD010001 Field");
    line("@L ...........XCRD ...........YCRD .....ELEV .............AREA .SLEN .FLWR .SLAS FLHST "
         "FHDUR");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "         -97.41           35.23        10                 1   -99   -99   "
                      "-99 FH101     5");
    line("*INITIAL CONDITIONS");
    for (int i = 1; i <= levels; ++i) {
        line("@C   PCR ICDAT  ICRT  ICND  ICRN  ICRE  ICWD ICRES ICREN ICREP ICRIP ICRID ICNAME");
        line(lvl(i) + "   MZ 82050   100     0     1     1   -99   100    .8     0   100    15 IC");
        line("@C  ICBL  SH2O  SNH4  SNO3");
        for (int d = 15; d <= 60; d += 15)
            line(lvl(i) + num(d, 5) + "  .250    .5    .5");
    }
    line("*PLANTING DETAILS");
    line("@P PDATE EDATE  PPOP  PPOE  PLME  PLDS  PLRS  PLRD  PLDP  PLWT  PAGE  PENV  PLPH  SPRL");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) +
             "82061   -99   7.2   7.2     S     R    61     0     7   -99   -99   -99   -99   -99");
    line("*FERTILIZERS (INORGANIC)");
    line("@F FDATE  FMCD  FACD  FDEP  FAMN  FAMP  FAMK  FAMC  FAMO  FOCD FERNAME");
    for (int i = 1; i <= levels; ++i)
        for (int d = 0; d < 5; ++d)
            line(lvl(i) + num(30 * d, 5) +
                 " FE001 AP001     5    30   -99   -99   -99   -99   -99 N level");
    line("*HARVEST DETAILS");
    line("@H HDATE  HSTG  HCOM HSIZE   HPC  HBPC HNAME");
    for (int i = 1; i <= levels; ++i)
        line(lvl(i) + "82300 GS000   -99   -99   100     0 HARVEST");
    return f;
}

class NoSim : public ostrel::expread::SimControlReaders
{
public:
    void readSimDefaults() override {}
    void expDetailsRead(const ostrel::expread::ExpIdentification &) override {}
    bool readBlock(ostrel::simctl::SimBlock, const std::string &, int) override { return true; }
    QVariant defaultValue(const QString &) const override { return {}; }
};

void ReadGeneratedFile(benchmark::State &state)
{
    QTemporaryDir dir;
    platform::db::Connection conn;
    if (!ostrel::db::CreateDataBaseX(conn, dir.filePath(QStringLiteral("OSTRELTEMP2.db"))).ok) {
        state.SkipWithError("cannot create the temporary database");
        return;
    }
    const std::string bytes = generate(static_cast<int>(state.range(0)));
    const QString path = dir.filePath(QStringLiteral("BNCH0001.MZX"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes.data(), static_cast<qint64>(bytes.size()));
    f.close();
    const auto lines = static_cast<int64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    NoSim sim;
    platform::CollectingSink messages;
    for (auto _ : state) {
        state.PauseTiming();
        ostrel::db::CleanDataBase_Partially(conn.database());
        ostrel::expread::ReadState readState;
        state.ResumeTiming();
        ostrel::expread::ExperimentReader reader(conn.database(), readState, messages, sim);
        const platform::Status st = reader.ReadFile(path);
        if (!st.ok)
            state.SkipWithError(st.describe().toStdString().c_str());
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(ReadGeneratedFile)->Arg(560)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
