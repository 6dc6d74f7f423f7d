// The soil builder's costs against the size of the soil file: 1,000 profiles of five layers at
// 1x, 4x and 16x, read into the temporary database by the reading sequence and written back
// from it.
//
//     bench_soil_growth [repetitions] [profiles at 1x]
#include "bench/soil/generated_soil.h"
#include "bench/support/growth.h"

#include "formats/soil/soil_file.h"
#include "soil_builder/core/database/soil_data.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace
{

using kavelbench::GrowthRun;
using kavelbench::Stopwatch;

GrowthRun readAndWrite(int profiles)
{
    struct Input {
        QTemporaryDir dir;
        druma::soildb::SoilData data;
        QString file, out;
    };
    auto in = std::make_shared<Input>();
    in->data.ProgramFolder = in->dir.path();
    in->data.createSoilDatabase();
    in->file = in->dir.filePath(QStringLiteral("GE.SOL"));
    in->out = in->dir.filePath(QStringLiteral("OUT.SOL"));
    QFile f(in->file);
    if (f.open(QIODevice::WriteOnly))
        f.write(kavelbench::generatedFile(profiles));
    return [in, profiles] {
        Stopwatch clock;
        const platform::Status read = in->data.readSoilFileIntoTables(in->file);
        const double readMs = clock.lap();
        const platform::Status written = in->data.writeOutputFile(in->out);
        const double writeMs = clock.lap();
        if (!read.ok || !written.ok || in->data.ProfileIDs.size() != profiles)
            std::fprintf(stderr, "the soil file was not read and written: %s\n",
                         qPrintable(read.ok ? written.message : read.message));
        return std::vector<double>{readMs, writeMs};
    };
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const kavelbench::GrowthOptions options = kavelbench::growthOptions(argc, argv, 1000);
    kavelbench::GrowthCase c;
    c.name =
        "Soil file read into the temporary database and written back (five layers per profile)";
    c.figures = {"read", "write"};
    c.prepare = readAndWrite;
    c.describe = [](int n) { return std::to_string(n) + " profiles"; };
    kavelbench::runGrowth(c, options);
    return 0;
}
