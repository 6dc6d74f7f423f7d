// The quick-experiment program's File > Open of an experiment file (with the shipped default
// experiment): a failed Open leaves every table as it was, with no transaction open, and says
// why; an opened file is saved, Save's read-back of the written file succeeds, and what was read
// back keeps every value: saving it again gives the same bytes. File > New from a damaged
// default experiment has a target of its own (halvo_new).
#include "fuzz/quick_experiment_db.h"
#include "quick_experiment/core/file_writer/writer.h"

namespace
{

const QString kSecondSave = QStringLiteral("/Halvo/Again/FUZZ2602.MZX");

kavelfuzz::QuickDatabase &quick()
{
    kavelfuzz::QuickDatabase &q = kavelfuzz::quickDatabase(QStringLiteral("Suite"));
    static const bool ready = [&q] {
        QDir().mkpath(q.suite + QStringLiteral("/Halvo/Again"));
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
            if (back.ok()) {
                // The same file name in another folder of the work folder: the name gives the
                // experiment's code in the first line, and the folder whether the water line
                // is the file's own.
                const auto again = halvo::writer::WriteFileX(db, state, q.suite + kSecondSave,
                                                             halvo::writer::WriteMode::Save);
                q.noOpenTransaction();
                if (!again.ok())
                    kavelfuzz::fail("a read-back quick experiment cannot be saved again: " +
                                    again.status.describe().toStdString());
                if (again.bytes != written.bytes)
                    kavelfuzz::fail("saving the read-back experiment again changes its file, " +
                                    kavelfuzz::firstDifferingLine(written.bytes, again.bytes));
            }
        }
    }
    return 0;
}
