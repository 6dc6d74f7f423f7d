// The weather manager's import of a climate file of the older layout into a station: the import
// reads leniently (a missing marker skips its step, a field that does not read stays -99) and
// rewrites the station parameter file. The file it writes must read back as the station it was
// made from, and an import over it keeps every section it does not own byte for byte.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/text_io.h"
#include "weather_manager/core/station.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace
{

std::string described(const platform::Status &st)
{
    return st.describe().toStdString();
}

// Within the rounding of a value written with `decimals` decimals.
bool near(double written, double read, int decimals)
{
    return std::fabs(written - read) <= 0.5 * std::pow(10.0, -decimals) + 1e-9 * std::fabs(written);
}

// The lines from the first that begins with "*PARAMETERS" on, which the import must keep.
std::vector<std::string> parameterTail(const QString &path)
{
    std::vector<std::string> lines;
    platform::readTextLines(path, lines);
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind("*PARAMETERS", 0) == 0)
            return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
    return {};
}

} // namespace

KAVEL_FUZZ_TARGET(weather_climate_import)
{
    const QString suite = kavelfuzz::scratchFolder() + QStringLiteral("/climate_import");
    static const skyrel::ProgramState state = [&] {
        skyrel::ProgramState s = skyrel::ProgramState::forSuite(suite);
        QDir().mkpath(s.DatabaseDir);
        QDir().mkpath(s.ClimateDir);
        return s;
    }();
    const QString path = kavelfuzz::writeInput("OLDC.CLI", data, size);
    const QString prm = QDir(state.DatabaseDir).filePath(QStringLiteral("OLDC.PRM"));
    // A parameter file with a tail the import does not own.
    {
        QFile f(prm);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            kavelfuzz::fail("cannot write the station parameter file");
        f.write("$CLIMATE: OLDC\r\n\r\n*PARAMETERS\r\n@ kept line\r\n  1.0  2.0\r\n");
    }
    const std::vector<std::string> tail = parameterTail(prm);

    skyrel::Station station(QStringLiteral("OLDC"));
    const platform::Status imported = station.ImportCLIFile(path, state);
    if (!imported) {
        // Only a value too wide for the station file's column or a period that would read back
        // as another stops the import, at its line.
        if (!(imported.message.contains(QStringLiteral("does not fit")) ||
              imported.message.startsWith(QStringLiteral("START")) ||
              imported.message.startsWith(QStringLiteral("DURN"))) ||
            imported.file != path || imported.line < 1 ||
            static_cast<size_t>(imported.line) > kavelfuzz::inputLineCount(data, size))
            kavelfuzz::fail("a climate file that reads is not imported: " + described(imported));
        if (parameterTail(prm) != tail)
            kavelfuzz::fail("a refused import changed the station parameter file");
        return 0;
    }
    if (parameterTail(prm) != tail)
        kavelfuzz::fail("the import lost the parameter file's own sections");

    skyrel::Station back(QStringLiteral("OLDC"));
    platform::Status read;
    if (!back.ReadPRMFile(state, &read)) {
        std::vector<std::string> written;
        platform::readTextLines(prm, written);
        const size_t at = static_cast<size_t>(read.line);
        kavelfuzz::fail(
            "the station parameter file the import wrote does not read: " + described(read) +
            ": \"" + (at >= 1 && at <= written.size() ? written[at - 1] : std::string()) + "\"");
    }
    if (back.SiteName.trimmed() != station.SiteName.trimmed())
        kavelfuzz::fail("the site name reads back as \"" + back.SiteName.toStdString() +
                        "\", not \"" + station.SiteName.toStdString() + "\"");
    const struct {
        const char *name;
        double written, read;
        int decimals;
    } values[] = {{"latitude", station.Latitude, back.Latitude, 3},
                  {"longitude", station.Longitude, back.Longitude, 3},
                  {"elevation", station.Elevation, back.Elevation, 0},
                  {"TAV", station.TAV, back.TAV, 1},
                  {"AMP", station.AMP, back.AMP, 1},
                  {"REFHT", station.REFHT, back.REFHT, 1},
                  {"WNDHT", station.WNDHT, back.WNDHT, 1}};
    for (const auto &v : values)
        if (!near(v.written, v.read, v.decimals))
            kavelfuzz::fail(std::string("the ") + v.name + " " + std::to_string(v.written) +
                            " reads back as " + std::to_string(v.read));
    if (back.Observed.YearCount != station.Observed.YearCount ||
        back.Observed.FirstDate != station.Observed.FirstDate ||
        back.Observed.LastDate != station.Observed.LastDate)
        kavelfuzz::fail("the observed period reads back as another");
    return 0;
}
