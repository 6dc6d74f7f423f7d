// The quick-experiment program's File > New from a damaged default experiment (the input is the
// program folder's default experiment): a failed New leaves every table as it was, with no
// transaction open, and says why. File > Open has a target of its own (halvo_files).
#include "fuzz/quick_experiment_db.h"

KAVEL_FUZZ_TARGET(halvo_new)
{
    // A suite of its own, beside the Open target's.
    kavelfuzz::QuickDatabase &q = kavelfuzz::quickDatabase(QStringLiteral("SuiteNew"));
    kavelfuzz::writeInput("SuiteNew/Tools/Halvo/Default_File.txt", data, size);

    halvo::writer::QuickState state;
    const auto before = q.rowCounts();
    const auto created = halvo::reader::NewExperiment(q.database(), state, q.program);
    q.failedLeavesTables(created, before, "New");
    return 0;
}
