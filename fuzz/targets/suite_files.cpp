// The suite's code tables as the programs read them: DATA.CDE, DETAIL.CDE with its crop list,
// and Simulation.cde. GRSTAGE.CDE (suite_stages) and the profile, the simulation defaults and
// the first lines of weather files (suite_profile) have targets of their own.
//
// DETAIL.CDE refuses a damaged file naming the file and the line, and returns no rows with the
// refusal; rows read are what their columns say (codes without blanks around them, in their
// nine columns, under a title). DATA.CDE and Simulation.cde refuse nothing, so of them only the
// rows' places are checked.
#include "common/reference_files/reference_files.h"
#include "formats/codes/data_cde.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "tool_common/core/host_services.h"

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
    // DETAIL.CDE names the path it was given in a refusal; every reader is
    // handed the lines from memory, as they would be read.
    static const QString path = kavelfuzz::scratchFolder() + QStringLiteral("/DETAIL.CDE");
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    std::vector<datacodes::CodeLine> codes;
    datacodes::dataCdeCodesFromLines(lines, codes);
    int previous = 1; // the title line is never a code line
    for (const datacodes::CodeLine &c : codes) {
        if (c.line <= previous || static_cast<size_t>(c.line) > lines.size() ||
            lines[size_t(c.line) - 1].compare(0, 7, c.code) != 0)
            kavelfuzz::fail("a DATA.CDE code is not the code of its line");
        previous = c.line;
    }
    const std::vector<reffiles::SimOptionRow> options = reffiles::parseSimulationCodes(lines);
    std::set<std::tuple<int, QString, QString>> distinct;
    for (const reffiles::SimOptionRow &o : options)
        if (o.description.isEmpty() || !distinct.insert({o.type, o.code, o.description}).second)
            kavelfuzz::fail("a Simulation.cde row is empty or given twice");
    std::vector<reffiles::CodeRow> details;
    // DETAIL.CDE's crop list, as the shell's tools take it from the entries read.
    if (const platform::Status st = reffiles::parseDetailCodes(lines, path, details); st) {
        for (const reffiles::CodeRow &d : details)
            if (d.type.isEmpty() || !trimmedCode(d.code, 9))
                kavelfuzz::fail("a DETAIL.CDE entry is not what its columns say: \"" +
                                d.type.toStdString() + "\" \"" + d.code.toStdString() + "\"");
        (void)toolcommon::cropAcronymsFrom(details);
    } else {
        refusalInFile(st, path, lines.size(), "a DETAIL.CDE");
        if (!details.empty())
            kavelfuzz::fail("a DETAIL.CDE refusal leaves rows");
    }
    return 0;
}
