// The suite's reference files as the programs read them: the suite profile, the code tables
// (DATA.CDE, DETAIL.CDE with its crop list, GRSTAGE.CDE, Simulation.cde), the experiment
// builder's simulation defaults and the first lines of weather files.
//
// The code tables that refuse a damaged file (DETAIL.CDE, GRSTAGE.CDE, the "@START" years) name
// the file and the line, and return no rows with the refusal; rows read are what their columns
// say (DETAIL.CDE's codes without blanks around them, in their nine columns, under a title). A
// weather file's description is cut and cleaned as the look-up promises. The profile, DATA.CDE
// and Simulation.cde readers refuse nothing, and the simulation defaults fall back to the
// built-in values without a word when the defaults file is damaged (it is optional data beside
// the program), so of them only the rows' places are checked.
#include "experiment_builder/core/lookups/reference_files.h"
#include "experiment_builder/core/simctl/sim_defaults.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "tool_common/core/data_cde.h"
#include "tool_common/core/host_services.h"
#include "tool_common/core/profile_lookup.h"

#include <set>
#include <tuple>

namespace
{

std::string described(const platform::Status &st)
{
    return st.describe().toStdString();
}

void refusalInFile(const platform::Status &st, const QString &path, size_t lineCount,
                   const char *what)
{
    if (st.file != path || st.line < 1 || static_cast<size_t>(st.line) > lineCount)
        kavelfuzz::fail(std::string(what) + " refusal names no line of the file: " + described(st));
}

bool trimmedCode(const QString &code, int width)
{
    return !code.isEmpty() && code.size() <= width && !code.startsWith(QLatin1Char(' ')) &&
           !code.endsWith(QLatin1Char(' '));
}

} // namespace

KAVEL_FUZZ_TARGET(suite_files)
{
    // The readers that take a path read the file written here; every other reader is handed
    // the same lines from memory, as they would be read, so one input is read once per reader
    // kind rather than once per reader.
    const QString path = kavelfuzz::writeInput("KAVELPRO.v45", data, size);
    ostrel::lookups::WeatherFileRow row;
    const platform::Status weather = ostrel::lookups::readWeatherFileRow(path, row);
    if (!weather && (weather.file != path || size != 0))
        kavelfuzz::fail("a weather file that holds bytes is refused: " + described(weather));
    if (row.code != QStringLiteral("KAVELPRO") || row.station != QStringLiteral("KAVE"))
        kavelfuzz::fail("the weather row is not named after its file");
    if (const auto &d = row.description;
        d && (d->isEmpty() || d->size() > 50 || *d == QStringLiteral("-99") ||
              d->startsWith(QLatin1Char(' ')) || d->endsWith(QLatin1Char(' ')) ||
              d->contains(QLatin1Char('\t')) || d->contains(QLatin1Char('\'')) ||
              d->contains(QLatin1Char('\r'))))
        kavelfuzz::fail("a weather description is not cut and cleaned: " + d->toStdString());

    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    std::vector<toolcommon::CodeLine> codes;
    toolcommon::dataCdeCodesFromLines(lines, codes);
    int previous = 1; // the title line is never a code line
    for (const toolcommon::CodeLine &c : codes) {
        if (c.line <= previous || static_cast<size_t>(c.line) > lines.size() ||
            lines[size_t(c.line) - 1].compare(0, 7, c.code) != 0)
            kavelfuzz::fail("a DATA.CDE code is not the code of its line");
        previous = c.line;
    }
    (void)ostrel::lookups::profileEntriesFromLines(lines);
    std::vector<QString> years;
    if (const platform::Status st = ostrel::lookups::startYearsFromLines(lines, path, years); !st) {
        refusalInFile(st, path, lines.size(), "the \"@START\" years'");
        if (static_cast<size_t>(st.line) != lines.size())
            kavelfuzz::fail("the \"@START\" years are refused at a line that is not the last");
    }
    (void)toolcommon::profileLinesFrom(lines);
    const std::vector<ostrel::lookups::SimOptionRow> options =
        ostrel::lookups::parseSimulationCodes(lines);
    std::set<std::tuple<int, QString, QString>> distinct;
    for (const ostrel::lookups::SimOptionRow &o : options)
        if (o.description.isEmpty() || !distinct.insert({o.type, o.code, o.description}).second)
            kavelfuzz::fail("a Simulation.cde row is empty or given twice");
    std::vector<ostrel::lookups::CodeRow> details;
    // DETAIL.CDE's crop list, as the shell's tools take it from the entries read.
    if (const platform::Status st = ostrel::lookups::parseDetailCodes(lines, path, details); st) {
        for (const ostrel::lookups::CodeRow &d : details)
            if (d.type.isEmpty() || !trimmedCode(d.code, 9))
                kavelfuzz::fail("a DETAIL.CDE entry is not what its columns say: \"" +
                                d.type.toStdString() + "\" \"" + d.code.toStdString() + "\"");
        (void)toolcommon::cropAcronymsFrom(details);
    } else {
        refusalInFile(st, path, lines.size(), "a DETAIL.CDE");
        if (!details.empty())
            kavelfuzz::fail("a DETAIL.CDE refusal leaves rows");
    }
    std::vector<ostrel::lookups::StageRow> stages;
    if (const platform::Status st = ostrel::lookups::parseGrowthStages(lines, path, stages); !st) {
        refusalInFile(st, path, lines.size(), "a GRSTAGE.CDE");
        if (!stages.empty())
            kavelfuzz::fail("a GRSTAGE.CDE refusal leaves rows");
    }
    bool builtIn = false;
    (void)ostrel::simctl::readSimDefaultsLines(
        lines, [](const QString &code) { return code; }, &builtIn);
    return 0;
}
