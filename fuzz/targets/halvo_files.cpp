// The quick-experiment program's File > Open of an experiment file (with the shipped default
// experiment): a failed Open leaves every table as it was, with no transaction open, and says
// why; an opened file is saved, and Save's read-back of the written file succeeds. File > New
// from a damaged default experiment has a target of its own (halvo_new).
#include "fuzz/quick_experiment_db.h"
#include "quick_experiment/core/file_writer/writer.h"

namespace
{

kavelfuzz::QuickDatabase &quick()
{
    kavelfuzz::QuickDatabase &q = kavelfuzz::quickDatabase(QStringLiteral("Suite"));
    static const bool ready = [&q] {
        QDir().mkpath(q.suite + QStringLiteral("/Halvo"));
        kavelfuzz::copySourceFile("demo/Tools/Halvo/Default_File.txt",
                                  QStringLiteral("Suite/Tools/Halvo/Default_File.txt"));
        return true;
    }();
    (void)ready;
    return q;
}

} // namespace

KAVEL_FUZZ_TARGET(halvo_files)
{
    kavelfuzz::QuickDatabase &q = quick();
    const QSqlDatabase db = q.database();
    const QString path = kavelfuzz::writeInput("Suite/Halvo/FUZZ2601.MZX", data, size);

    halvo::writer::QuickState state;
    const auto before = q.rowCounts();
    const auto opened = halvo::reader::OpenExperiment(db, state, q.program, q.suite, path);
    q.failedLeavesTables(opened, before, "Open");
    if (opened.ok()) {
        const QString saved = QDir(q.suite).filePath(QStringLiteral("Halvo/FUZZ2602.MZX"));
        const auto written =
            halvo::writer::WriteFileX(db, state, saved, halvo::writer::WriteMode::Save);
        q.noOpenTransaction();
        if (written.ok()) {
            const auto back = halvo::reader::ReadBack(db, state, q.program, q.suite, saved);
            q.noOpenTransaction();
            if (back.outcome == halvo::reader::CommandResult::Outcome::Failed)
                kavelfuzz::fail("a saved quick experiment does not read back: " +
                                back.status.describe().toStdString());
        }
    }
    return 0;
}
