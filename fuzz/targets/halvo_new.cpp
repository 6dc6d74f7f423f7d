// The quick-experiment program's File > New from a damaged default experiment (the input is the
// program folder's default experiment): a failed New leaves every table as it was, with no
// transaction open, and says why. File > Open has a target of its own (halvo_files).
#include "fuzz/quick_experiment_db.h"

namespace
{

kavelfuzz::QuickDatabase *current = nullptr;

void closeQuick()
{
    delete current;
    current = nullptr;
}

kavelfuzz::QuickDatabase &quick()
{
    if (current)
        return *current;
    // A suite of its own: the replay program runs this target beside the Open target, whose
    // database keeps its file locked.
    current = new kavelfuzz::QuickDatabase(QStringLiteral("SuiteNew"));
    kavelfuzz::atEnd(&closeQuick);
    return *current;
}

} // namespace

KAVEL_FUZZ_TARGET(halvo_new)
{
    kavelfuzz::QuickDatabase &q = quick();
    kavelfuzz::writeInput("SuiteNew/Tools/Halvo/Default_File.txt", data, size);

    halvo::writer::QuickState state;
    const auto before = q.rowCounts();
    const auto created = halvo::reader::NewExperiment(q.database(), state, q.program);
    q.failedLeavesTables(created, before, "New");
    return 0;
}
