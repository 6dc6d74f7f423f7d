// The suite's own files beside the code tables, as the programs read them: the suite profile
// (its entries, the lines the tools take from it, the "@START" years), the experiment builder's
// simulation defaults and the first lines of weather files.
//
// The "@START" years refuse a damaged file at its last line, naming the file, and a weather
// file's description is cut and cleaned as the look-up promises. The profile readers refuse
// nothing, and the simulation defaults fall back to the built-in values without a word when the
// defaults file is damaged (it is optional data beside the program), so of them only that they
// read is checked.
#include "common/experiment_tables/simctl/sim_defaults.h"
#include "common/reference_files/reference_files.h"
#include "formats/profile/profile_file.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"

KAVEL_FUZZ_TARGET(suite_profile)
{
    // The weather look-up takes a path and reads the file written here; the other readers are
    // handed the same lines from memory, as they would be read.
    const QString path = kavelfuzz::writeInput("KAVELPRO.v45", data, size);
    reffiles::WeatherFileRow row;
    const platform::Status weather = reffiles::readWeatherFileRow(path, row);
    if (!weather && (weather.file != path || size != 0))
        kavelfuzz::fail("a weather file that holds bytes is refused: " +
                        weather.describe().toStdString());
    if (row.code != QStringLiteral("KAVELPRO") || row.station != QStringLiteral("KAVE"))
        kavelfuzz::fail("the weather row is not named after its file");
    if (const auto &d = row.description;
        d && (d->isEmpty() || d->size() > 50 || *d == QStringLiteral("-99") ||
              d->startsWith(QLatin1Char(' ')) || d->endsWith(QLatin1Char(' ')) ||
              d->contains(QLatin1Char('\t')) || d->contains(QLatin1Char('\'')) ||
              d->contains(QLatin1Char('\r'))))
        kavelfuzz::fail("a weather description is not cut and cleaned: " + d->toStdString());

    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    (void)suiteprofile::profileEntriesFromLines(lines);
    (void)suiteprofile::profileLinesFrom(lines);
    std::vector<QString> years;
    if (const platform::Status st = reffiles::startYearsFromLines(lines, path, years);
        !st && (st.file != path || st.line < 1 || static_cast<size_t>(st.line) != lines.size()))
        kavelfuzz::fail("the \"@START\" years are refused at no last line of the file: " +
                        st.describe().toStdString());
    bool builtIn = false;
    (void)exptables::readSimDefaultsLines(
        lines, [](const QString &code) { return code; }, &builtIn);
    return 0;
}
