// The shell's list of an experiment file's treatments: a line it cannot place is named by file
// and line, and one file is one experiment of records no wider than their columns.
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/notice.h"
#include "shell/core/shell_database.h"

#include <QDir>

namespace
{

shell::ShellDatabase *database = nullptr;

void closeDatabase()
{
    delete database;
    database = nullptr;
}

void experimentList(const uint8_t *data, size_t size, const std::vector<std::string> &lines)
{
    // The experiment lies in a folder of its own, as in a crop's data folder: the list looks
    // up the files beside it, and the profile and document files need not be listed with it.
    static const QString folder = [] {
        const QString experiments =
            QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("Experiments"));
        QDir().mkpath(experiments);
        return experiments;
    }();
    const QString table = QStringLiteral("Maize.DBF");
    if (!database) {
        database = new shell::ShellDatabase;
        kavelfuzz::atEnd(&closeDatabase);
        // One database for the whole run, in memory: a database file costs a journal written
        // and removed on every input.
        if (!database->openFile(QStringLiteral(":memory:")).ok ||
            !database->CreateOutputTable(table).ok)
            kavelfuzz::fail("cannot make the experiment database");
    }
    const QString path = kavelfuzz::writeInput("Experiments/FUZZ2601.MZX", data, size);
    platform::CollectingSink notices;
    if (!database
             ->FillExperimentTable(table, folder, {QStringLiteral("FUZZ2601.MZX")}, nullptr,
                                   &notices)
             .ok)
        kavelfuzz::fail("an experiment file that reads was not listed");
    for (const platform::Notice &n : notices.notices)
        if (n.where.file != path || n.where.line < 1 ||
            static_cast<size_t>(n.where.line) > lines.size())
            kavelfuzz::fail("a treatment line left out is not named by file and line");
    const std::vector<shell::ExperimentRecord> records = database->records(table);
    if (records.empty())
        kavelfuzz::fail("an experiment file gave no record");
    for (const shell::ExperimentRecord &r : records)
        if (r.TrtNo.size() > 8 || r.TrtName.size() > 25 || r.ExpName != "FUZZ2601.MZX")
            kavelfuzz::fail("a treatment record wider than its columns");
    platform::CollectingSink messages;
    if (database->ReadExperiments(table, folder, messages).size() > 1)
        kavelfuzz::fail("one experiment file listed as several experiments");
}

} // namespace

KAVEL_FUZZ_TARGET(shell_experiment_list)
{
    experimentList(data, size, kavelfuzz::inputLines(data, size));
    return 0;
}
