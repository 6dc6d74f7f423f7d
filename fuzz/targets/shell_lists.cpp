// The shell's lists built from files and folders it is handed: the suite profile (every row's
// entries read back the same after the row is rewritten from them, and no other line changes),
// an experiment file's treatment list (a line it cannot place is named by file and line), a
// documentation folder's tree (every file once, nothing outside the folder) and the user's
// program list (kept as stored, however odd the names).
#include "fuzz/fuzz_support.h"
#include "fuzz/input_lines.h"
#include "platform/files.h"
#include "platform/notice.h"
#include "platform/text_io.h"
#include "shell/core/application_list.h"
#include "shell/core/crop_table.h"
#include "shell/core/document_tree.h"
#include "shell/core/shell_database.h"
#include "shell/core/suite_profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <set>

namespace
{

void profile(const uint8_t *data, size_t size)
{
    static const shell::CropTable table;
    shell::SuiteProfile p;
    p.ProfilePath = kavelfuzz::writeInput("KAVELPRO.v45", data, size);
    p.DriveRoot = kavelfuzz::scratchFolder();
    if (!p.GetProPathData().ok)
        return;
    std::vector<shell::ProfileLookup> before(shell::CropTableSize + 1);
    for (int row = 1; row <= shell::CropTableSize; ++row)
        p.GetArguments(table, row, before[size_t(row)]);
    // The first two rows the profile names both entries of are rewritten from what was read.
    int rewritten = 0;
    for (int row = 1; row <= shell::CropTableSize && rewritten < 2; ++row) {
        const shell::ProfileLookup &b = before[size_t(row)];
        if (table.isSeparator(row - 1) || b.ModelCommand.trimmed().isEmpty() ||
            b.DataPath.trimmed().isEmpty())
            continue;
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
        if (after.ModelCommand != b.ModelCommand || after.DataPath != b.DataPath)
            kavelfuzz::fail("a row's entries read back otherwise after a rewrite: row " +
                            std::to_string(row) + " [" + b.ModelCommand.toStdString() + "|" +
                            b.DataPath.toStdString() + "] -> [" + after.ModelCommand.toStdString() +
                            "|" + after.DataPath.toStdString() + "]");
    }
}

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

void collect(const shell::DocumentNode &node, std::set<QString> &files)
{
    // Folders first, then files, each group by name ignoring case.
    const shell::DocumentNode *previous = nullptr;
    for (const shell::DocumentNode &c : node.children) {
        if (previous && previous->folder == c.folder &&
            QString::compare(previous->name, c.name, Qt::CaseInsensitive) > 0)
            kavelfuzz::fail("document tree names out of order");
        if (previous && !previous->folder && c.folder)
            kavelfuzz::fail("a folder listed after a file");
        previous = &c;
        if (c.folder)
            collect(c, files);
        else if (!files.insert(c.path).second)
            kavelfuzz::fail("a file listed twice");
    }
}

// What a line of the input makes in the documentation folder.
struct PlannedFile {
    QString path;
    QStringList parts;
};

std::vector<PlannedFile> plannedFiles(const QString &root, const std::vector<std::string> &lines)
{
    std::vector<PlannedFile> files;
    for (size_t i = 0; i < lines.size() && i < 16; ++i) {
        const QString name = QString::fromLatin1(lines[i]);
        QStringList parts = name.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        bool usable = !parts.isEmpty() && name.size() < 200;
        for (const QString &part : parts)
            usable = usable && part != "." && part != ".." && !part.contains(QChar(0));
        if (!usable)
            continue;
        // Joined by hand: QDir takes a name starting with ":" for a resource path and would leave
        // the file outside the folder, in the working folder.
        files.push_back({root + QLatin1Char('/') + parts.join(QLatin1Char('/')), parts});
    }
    return files;
}

void documentTree(const std::vector<std::string> &lines)
{
    QDir root(QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("Documents")));
    const std::vector<PlannedFile> planned = plannedFiles(root.path(), lines);
    // The folder is made from the first lines only. While they stay the same (most mutations
    // change a later line) the folder made before is the one they would make, and is kept:
    // nothing else writes in it. Only a digest of them is kept, no copy: memory the target
    // keeps from one input to the next makes the fuzzer run each input again to look for a
    // leak.
    static size_t madeFrom = 0;
    static bool folderMade = false;
    size_t digest = planned.size();
    for (const PlannedFile &file : planned)
        digest = digest * 1000003u ^ qHash(file.path);
    if (!folderMade || digest != madeFrom) {
        root.removeRecursively();
        QDir().mkpath(root.path());
        for (const PlannedFile &file : planned) {
            QDir().mkpath(QFileInfo(file.path).path());
            QFile f(file.path);
            if (QFileInfo(file.path).isDir() || !f.open(QIODevice::WriteOnly))
                continue;
            f.close();
        }
        madeFrom = digest;
        folderMade = true;
    }
    // The files the lines made, as the folder holds them at the end: a file a later line turned
    // into a folder is not a file any more, and a name that could not be made is no file.
    std::set<QString> made;
    for (const PlannedFile &file : planned) {
        bool hidden = false;
        for (const QString &part : file.parts)
            hidden = hidden || part.startsWith(QLatin1Char('.'));
        if (!hidden && QFileInfo(file.path).isFile())
            made.insert(QFileInfo(file.path).absoluteFilePath());
    }
    std::set<QString> listed;
    collect(shell::readDocumentTree(root.path()), listed);
    std::set<QString> absolute;
    for (const QString &f : listed)
        absolute.insert(QFileInfo(f).absoluteFilePath());
    if (absolute != made)
        kavelfuzz::fail("the document tree does not list the folder's files once each");
}

void applications(const std::vector<std::string> &lines)
{
    QStringList targets;
    for (size_t i = 0; i < lines.size() && i < 32; ++i)
        targets << QString::fromLatin1(lines[i]);
    shell::ApplicationList list;
    list.loadUserEntries(targets);
    static const QString folder = [] {
        const QString programs =
            QDir(kavelfuzz::scratchFolder()).filePath(QStringLiteral("Programs"));
        QDir().mkpath(programs);
        // The suite's own tools and documents are installed where the list names them, as in
        // a suite folder: each is found at once rather than searched for, letter case and
        // all, in a folder that does not exist, and the bar's sections fill up before the
        // user's entries come.
        const shell::ApplicationList suite;
        for (const shell::ApplicationNode &node : suite.nodes()) {
            if (node.group)
                continue;
            const QString file =
                platform::nativeFromStored(node.target, kavelfuzz::scratchFolder());
            QDir().mkpath(QFileInfo(file).path());
            QFile made(file);
            if (!made.open(QIODevice::WriteOnly))
                kavelfuzz::fail("cannot install " + file.toStdString());
        }
        return programs;
    }();
    // Run from the program folder, as the shell is: a relative entry is looked up there, not
    // in whatever folder the fuzzer was started from (a large one makes every look-up slow and
    // the result depend on where it ran).
    const QString started = QDir::currentPath();
    QDir::setCurrent(folder);
    const shell::ApplicationsView view = list.ReadApplications(folder, kavelfuzz::scratchFolder());
    QDir::setCurrent(started);
    for (int s = 0; s < shell::BarSectionCount; ++s)
        if (static_cast<int>(view.sections[size_t(s)].size()) > shell::barSectionCapacity(s))
            kavelfuzz::fail("a bar section holds more items than it can show");
    if (list.userTargets() != targets)
        kavelfuzz::fail("the user's program entries are not kept as stored");
}

} // namespace

KAVEL_FUZZ_TARGET(shell_lists)
{
    const std::vector<std::string> &lines = kavelfuzz::inputLines(data, size);
    profile(data, size);
    experimentList(data, size, lines);
    documentTree(lines);
    applications(lines);
    return 0;
}
