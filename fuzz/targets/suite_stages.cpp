// The suite's growth stage table GRSTAGE.CDE as the experiment builder reads it: a damaged file
// is refused naming the file and the line, with no rows; every row read belongs to a group and
// has a code.
#include "common/reference_files/reference_files.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"

KAVEL_FUZZ_TARGET(suite_stages)
{
    // The reader names the path it was given; it is handed the lines from memory.
    static const QString path = kavelfuzz::scratchFolder() + QStringLiteral("/GRSTAGE.CDE");
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    std::vector<reffiles::StageRow> stages;
    const platform::Status st = reffiles::parseGrowthStages(lines, path, stages);
    if (!st) {
        if (st.file != path || st.line < 1 || static_cast<size_t>(st.line) > lines.size())
            kavelfuzz::fail("a GRSTAGE.CDE refusal names no line of the file: " +
                            st.describe().toStdString());
        if (!stages.empty())
            kavelfuzz::fail("a GRSTAGE.CDE refusal leaves rows");
        return 0;
    }
    for (const reffiles::StageRow &row : stages)
        if (row.name.isEmpty() || !row.code || row.code->isEmpty())
            kavelfuzz::fail("a growth stage row without its group or its code");
    return 0;
}
