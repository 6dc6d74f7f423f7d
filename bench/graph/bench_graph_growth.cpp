// The graph program's costs against the size of the model output: the output of 350 runs
// (73,000 lines) at 1x, 4x and 16x read into its tables (the file's lines, the parse, the
// inserts with their index) beside a plain count of the same file's lines, and Next on 10
// variables of 20 runs with their observed data, by days after planting, from each size.
//
//     bench_graph_growth [repetitions] [runs at 1x, in units of 350]
#include "bench/graph/generated_output.h"
#include "bench/support/growth.h"
#include "graph_tool/core/open_files.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/plot_build.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/timeseries.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace
{

using kavelbench::GrowthRun;
using kavelbench::Stopwatch;

// Measures two costs as the model output grows: reading it into tables and building a plot from
// it. For each, main fills a growth case whose prepare function does the setup outside the clock
// and returns a closure; a call of the closure times one repetition and returns its figures in the
// order of the case's names. Both cases draw on the same generated files, made on first use for
// each scale.
std::string runs(int scale)
{
    return std::to_string(350 * scale) + " runs";
}

// A generated output of each size, kept for both cases.
benchgraph::Output &outputOf(int scale)
{
    // Static, because each Output owns the temporary folder its file lies in: the files last until
    // the program ends, and the second case reuses those of the first.
    static std::map<int, std::unique_ptr<benchgraph::Output>> made;
    auto &o = made[scale];
    if (!o)
        o = std::make_unique<benchgraph::Output>(scale);
    return *o;
}

GrowthRun readInto(int scale)
{
    struct Input {
        // Members are destroyed in reverse order, so the connection goes before the folder that
        // holds its database.
        QTemporaryDir dir;
        platform::db::Connection db;
        std::unique_ptr<penvik::CodeTable> codes;
        QString path;
    };
    auto in = std::make_shared<Input>();
    in->path = outputOf(scale).path;
    penvik::CreateDataBase(in->dir.path(), in->db);
    in->codes = std::make_unique<penvik::CodeTable>(in->db.database());
    // The captured pointer keeps the folder, connection and code table alive after readInto
    // returns.
    return [in] {
        Stopwatch clock;
        QFile f(in->path);
        f.open(QIODevice::ReadOnly);
        // At scale 1 this is 73,152: two lines at the head, then 350 runs of 209 lines, six of
        // them before the 203 days.
        const qsizetype count = f.readAll().count('\n');
        const double lineCount = clock.lap();
        penvik::FileLines lines;
        penvik::myReadFile(in->path, penvik::ReadKind::Plain, lines);
        const double read = clock.lap();
        platform::CollectingSink sink;
        const penvik::ParsedOutput parsed =
            penvik::parseTimeSeries(lines, QStringLiteral("PlantGro.OUT"), sink);
        const double parse = clock.lap();
        const platform::Status st =
            penvik::storeTimeSeries(in->db.database(), *in->codes, QStringLiteral("O1"), parsed);
        const double insert = clock.lap();
        if (!st.ok || parsed.rowCount() + 1000 > count)
            std::fprintf(stderr, "the output was not read: %s\n", qPrintable(st.message));
        return std::vector<double>{lineCount, read, parse, insert, read + parse + insert};
    };
}

GrowthRun plotBuild(int scale)
{
    struct Input {
        QTemporaryDir dir;
        platform::db::Connection db;
        penvik::ProgramState s;
    };
    auto in = std::make_shared<Input>();
    penvik::CreateDataBase(in->dir.path(), in->db);
    penvik::ProgramState &s = in->s;
    s.ProgramFolder = in->dir.path();
    penvik::setDefaultOptions(s);
    penvik::SaveOptionFile(s, true);
    penvik::openSelection(s, in->db.database(), QFileInfo(outputOf(scale).path).absolutePath(),
                          {QStringLiteral("PlantGro.OUT")});
    // The marks go into tables that openSelection fills, so they must follow it. They select the
    // same amount at each scale, so a rising time comes from the larger tables, not from a larger
    // plot.
    platform::db::exec(in->db.database(),
                       QStringLiteral("UPDATE O1_List SET Selected = 'Y' WHERE rowid <= 10"));
    // Runs 1 to 20 have treatment numbers 1 to 20, the ones the generated observed-data file
    // covers.
    platform::db::exec(in->db.database(), QStringLiteral("UPDATE O1_File_Info SET Selected = "
                                                         "'Y' WHERE RunNumber <= 20"));
    s.OptXAxis = 0;
    s.OptExpDataPlot = 1;
    return [in] {
        Stopwatch clock;
        const penvik::BuildResult r = penvik::buildPlot(in->s, in->db.database());
        const double ms = clock.lap();
        if (!r.ok)
            std::fprintf(stderr, "the plot was not built: %s\n", qPrintable(r.message));
        return std::vector<double>{ms};
    };
}

} // namespace

int main(int argc, char **argv)
{
    const kavelbench::GrowthOptions options = kavelbench::growthOptions(argc, argv, 1);
    kavelbench::GrowthCase read;
    read.name = "Model output read into its tables";
    read.figures = {"line count", "lines", "parse", "insert and index", "read in all"};
    read.prepare = readInto;
    read.describe = runs;
    // Positions in figures: 4 is the whole read, 0 the line count it is set against.
    read.quotients = {{4, 0}};
    kavelbench::runGrowth(read, options);
    kavelbench::GrowthCase plot;
    plot.name = "Next: 10 variables of 20 runs with observed data, by days after planting";
    plot.figures = {"plot build"};
    plot.prepare = plotBuild;
    plot.describe = runs;
    kavelbench::runGrowth(plot, options);
    return 0;
}
