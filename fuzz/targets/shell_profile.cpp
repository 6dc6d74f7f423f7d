// The shell's suite profile: every row's entries read back the same after the row is rewritten
// from them, and no other line changes.
#include "fuzz/fuzz_support.h"
#include "platform/notice.h"
#include "shell/core/crop_table.h"
#include "shell/core/suite_profile.h"

#include <vector>

namespace
{

// Reads the input as a profile, keeps what each row gives, writes up to two rows back unchanged
// and compares every row with what was kept. An input that does not read as a profile ends here
// without a failure.
void profile(const uint8_t *data, size_t size)
{
    static const shell::CropTable table;
    shell::SuiteProfile p;
    p.ProfilePath = kavelfuzz::writeInput("KAVELPRO.v45", data, size);
    p.DriveRoot = kavelfuzz::scratchFolder();
    if (!p.GetProPathData().ok)
        return;
    // One element more than there are rows, so that a row's number, counted from 1, is its index;
    // element 0 stays unused.
    std::vector<shell::ProfileLookup> before(shell::CropTableSize + 1);
    for (int row = 1; row <= shell::CropTableSize; ++row)
        p.GetArguments(table, row, before[size_t(row)]);
    // The first two rows the profile names both entries of are rewritten from what was read.
    int rewritten = 0;
    for (int row = 1; row <= shell::CropTableSize && rewritten < 2; ++row) {
        const shell::ProfileLookup &b = before[size_t(row)];
        // The table and UpdateKavelPro count rows from 0, GetArguments and the Row fields from 1:
        // row 1 here is index 0 there.
        if (table.isSeparator(row - 1) || b.ModelCommand.trimmed().isEmpty() ||
            b.DataPath.trimmed().isEmpty())
            continue;
        // UpdateKavelPro is handed only the row's index, so the entries must be set in p before
        // the call.
        p.RowModelCommand[size_t(row)] = b.ModelCommand;
        p.RowDataPath[size_t(row)] = b.DataPath;
        platform::CollectingSink sink;
        if (!p.UpdateKavelPro(table, row - 1, sink).ok)
            kavelfuzz::fail("rewriting a row the profile names failed");
        ++rewritten;
    }
    if (!rewritten)
        return;
    if (!p.GetProPathData().ok)
        kavelfuzz::fail("a rewritten profile does not read");
    for (int row = 1; row <= shell::CropTableSize; ++row) {
        shell::ProfileLookup after;
        p.GetArguments(table, row, after);
        const shell::ProfileLookup &b = before[size_t(row)];
        // Rows not rewritten are compared too, so a rewrite that disturbs another row's entries
        // shows; blanks at the ends count here, though the choice above trims them.
        if (after.ModelCommand != b.ModelCommand || after.DataPath != b.DataPath)
            kavelfuzz::fail("a row's entries read back otherwise after a rewrite: row " +
                            std::to_string(row) + " [" + b.ModelCommand.toStdString() + "|" +
                            b.DataPath.toStdString() + "] -> [" + after.ModelCommand.toStdString() +
                            "|" + after.DataPath.toStdString() + "]");
    }
}

} // namespace

KAVEL_FUZZ_TARGET(shell_profile)
{
    profile(data, size);
    return 0;
}
