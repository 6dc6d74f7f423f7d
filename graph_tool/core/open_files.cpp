/*
 * Reads the files a user or caller chose, stores their rows as database tables and records in
 * ProgramState which names, prefixes and counts the rest of the program works with. openSelection
 * reads the option file, cleans the names and hands them to readChosen, which picks a summary,
 * output or T-file reader; reloadData repeats the reading from the names already in the state. The
 * readers share one StoredTables view and add the tables they take charge of to OpenResult.
 * FormerSelection uses that list at the end to drop what the previous selection left over, so it
 * is created before a reader runs and ended after it. Problems travel back as notices in
 * OpenResult, together with flags to show the selection or end the program.
 */
#include "graph_tool/core/open_files.h"

#include "graph_tool/core/evaluate.h"
#include "graph_tool/core/observed.h"
#include "graph_tool/core/option_file.h"
#include "graph_tool/core/temp_db.h"
#include "graph_tool/core/timeseries.h"
#include "platform/files.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace penvik
{

using platform::Notice;
using platform::Status;

namespace
{

// Upper-cased text after the last dot, so "a.b.mzt" gives "MZT"; a name without a dot gives an
// empty string.
QString extension(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toUpper();
}

QString withSeparator(const QString &folder)
{
    // Converted first, so that the test for a trailing separator sees the platform's own kind and
    // does not add a second one.
    QString f = QDir::toNativeSeparators(folder);
    if (!f.endsWith(QDir::separator()))
        f += QDir::separator();
    return f;
}

// A sub-feedback for file k of m: its 0-100 maps onto the file's share of the bar.
class PartFeedback : public platform::Feedback
{
public:
    // k counts from 1. outer may be null, in which case progress is dropped; it is not owned and
    // has to outlive this object.
    PartFeedback(platform::Feedback *outer, int k, int m) : m_outer(outer), m_k(k), m_m(m) {}
    void progress(int percent) override
    {
        // File 2 of 4 at 50 percent reports (100 * 1 + 50) / 4 = 37 in whole numbers. The max
        // keeps the division valid for m = 0.
        if (m_outer)
            m_outer->progress((100 * (m_k - 1) + percent) / std::max(1, m_m));
    }
    // Asks the outer feedback each time, so a cancel given while one file is being parsed reaches
    // that parser too.
    bool isCancelled() const override { return platform::cancelled(m_outer); }

private:
    platform::Feedback *m_outer;
    int m_k, m_m;
};

// Loads the code table on first use and keeps it in the state, so later readings with the same
// state do not query it again. The reference stays valid as long as state.Codes is not replaced.
const CodeTable &codesOf(ProgramState &state, const QSqlDatabase &db)
{
    if (!state.Codes)
        state.Codes = std::make_shared<const CodeTable>(db);
    return *state.Codes;
}

void readFailure(OpenResult &result, const ReadResult &read)
{
    result.notices << Notice::critical(read.status.describe(), {}, read.status);
}

} // namespace

bool isSummaryName(const QString &name)
{
    return name.compare(QLatin1String("EVALUATE.OUT"), Qt::CaseInsensitive) == 0 ||
           name.toUpper().endsWith(QLatin1String("OEV"));
}

bool isTFileName(const QString &name)
{
    // "UFGA8201.MZT" passes; "UFGA8201.MZX" fails on its last letter, and OUT is excluded by name
    // because it also has three letters ending in T.
    const QString ext = extension(name);
    return ext.size() == 3 && ext.endsWith(QLatin1Char('T')) && ext != QLatin1String("OUT");
}

// A summary counts as one only when it is chosen alone; together with other files it falls to
// Output. One name that is no T file is enough to make the whole choice Output, and so is an empty
// list.
SelectionKind decideKind(const QStringList &names)
{
    if (names.size() == 1 && isSummaryName(names.first()))
        return SelectionKind::Summary;
    if (!names.isEmpty() && std::all_of(names.begin(), names.end(), isTFileName))
        return SelectionKind::TFile;
    return SelectionKind::Output;
}

QString selectionText(const QString &folder, const QStringList &names, bool callerForm)
{
    if (names.size() == 1 && !callerForm)
        return QDir::toNativeSeparators(filePathIn(folder, names.first()));
    // cleanPath strips a trailing slash, which is why the caller form has to put the separator
    // back afterwards.
    QString f = QDir::toNativeSeparators(QDir::cleanPath(folder));
    if (callerForm)
        f = withSeparator(f);
    return f + QLatin1Char(' ') + names.join(QLatin1Char(' '));
}

// Works the table names out from the bound prefixes without asking the database, so it has to be
// called while state.Tables still holds the old selection.
QStringList selectionTables(const ProgramState &state)
{
    QStringList tables;
    for (const QString &p : state.Tables.prefixes()) {
        if (p == QLatin1String("Evaluate"))
            continue; // the summary's tables stay until its reader runs again
        // An output file's reader makes its _File_Info, _OUT and _List tables, an
        // observed-data file's reader its _File_Info, bare and _List tables.
        tables << TableNames::fileInfo(p) << TableNames::list(p)
               << (p.startsWith(QLatin1Char('O')) ? TableNames::out(p) : p);
    }
    return tables;
}

namespace
{

// The previous selection's tables while the next one is read: its readers empty and fill again
// the tables they want with the same columns (most often all of them: the same kind of file
// again, or the same files reloaded) instead of making them anew; the rest are dropped when the
// reading ends, so the tables left are the ones dropping them all first would leave.
class FormerSelection
{
public:
    // m_tables is filled in the initializer list, before the body clears the bindings it is
    // derived from. Moving the clear ahead would leave nothing to drop later. stored is held by
    // reference and must outlive this object.
    FormerSelection(ProgramState &state, StoredTables &stored)
        : m_stored(stored), m_tables(selectionTables(state))
    {
        state.Tables.clear();
    }
    // Drops the former tables the reading did not take over.
    void end(const OpenResult &read)
    {
        // Names in read.tables were taken over by a reader, which fills or drops those itself, so
        // they are left alone here.
        for (const QString &t : std::as_const(m_tables))
            if (!read.tables.contains(t, Qt::CaseInsensitive))
                m_stored.drop(t);
        // A second call then finds nothing to drop.
        m_tables.clear();
    }

private:
    StoredTables &m_stored;
    QStringList m_tables;
};

} // namespace

namespace
{

// Why a file gave nothing to plot, when its reader found nothing wrong with a line: no line is
// a header of its kind (a file of another kind, or of random bytes), or its headers have no
// rows under them. header says what such a header is.
QString noRowsReason(const QString &path, const FileLines &lines, bool anyHeader,
                     const QString &header)
{
    const QString file = QDir::toNativeSeparators(path);
    // The three cases go from the broadest to the narrowest; an empty file would otherwise be
    // reported as "None of the 0 lines".
    if (lines.empty())
        return QStringLiteral("%1 is empty.").arg(file);
    // The count is filled in first, then file and header in one step, so a "%3" inside a path is
    // not mistaken for the header's place.
    if (!anyHeader)
        return QStringLiteral("None of the %1 lines of %2 is a header %3.")
            .arg(lines.size())
            .arg(file, header);
    return QStringLiteral("No data row stands under the headers of %1.").arg(file);
}

QString noDailyValuesReason(const QString &path, const FileLines &lines, const ParsedOutput &parsed)
{
    // Blocks exist, so headers were recognised and only their rows are lacking. The first one is
    // named, to give the user a line to look at.
    if (!parsed.blocks.empty())
        return QStringLiteral("The header in line %1 of %2 has no data rows under it.")
            .arg(parsed.blocks.front().headerLine)
            .arg(QDir::toNativeSeparators(path));
    return noRowsReason(path, lines, false,
                        QStringLiteral("of daily values (a line beginning \"@YEAR\" or "
                                       "\"@DATE\")"));
}

// Returns true only when the summary was stored and has something to plot. OutFileNames and
// OutFileCount are left to the caller on both outcomes.
bool readSummary(ProgramState &state, const QSqlDatabase &db, const QString &path,
                 OpenResult &result, StoredTables &stored)
{
    // Set before the file is read; reloadData chooses its reader by this text.
    state.FileKind = QStringLiteral("SUM");
    KeptFileLines room;
    // lines refers into room, so room must stay in scope for as long as the lines are used.
    FileLines &lines = *room;
    const ReadResult read = myReadFile(path, ReadKind::Plain, lines);
    state.FileReadOK = read.ok();
    if (!read.ok()) {
        readFailure(result, read);
        return false;
    }
    const CodeTable &codes = codesOf(state, db);
    platform::CollectingSink sink;
    const ParsedEvaluation parsed = parseEvaluation(lines, QFileInfo(path).fileName(), sink);
    result.notices += sink.notices;
    bool plottable = false;
    // Two separate outcomes: a bad status means storing failed, while plottable tells whether a
    // stored summary holds data to plot.
    const Status st = storeEvaluation(db, codes, parsed, plottable, &stored);
    if (!st.ok) {
        result.notices << Notice::critical(st.message + QStringLiteral(" in CreateEvaluateTable."));
        state.EvaluateFailed = true;
        return false;
    }
    state.EvaluateFailed = !plottable;
    if (!plottable) {
        // The extra reason is given only when the parser was silent, so the user does not get two
        // explanations for the same file.
        if (sink.notices.isEmpty() && (!parsed.hasHeader || parsed.rows.empty()))
            result.notices << Notice::warning(
                noRowsReason(path, lines, parsed.hasHeader,
                             QStringLiteral("of an evaluation summary (a line beginning \"@\")")));
        result.notices << Notice::critical(QString::fromLatin1(NoEvaluationDataMessage));
        if (state.StartedByCaller)
            result.endProgram = true;
        return false;
    }
    state.Tables.bind(QFileInfo(path).fileName(), QStringLiteral("Evaluate"));
    return true;
}

// Reads each chosen output file into its own prefix, gathers the experiments named by its runs,
// and then reads the T files of those experiments from the same folder. A file that yields nothing
// is listed in one closing warning and does not stop the others.
void readOutputFiles(ProgramState &state, const QSqlDatabase &db, OpenResult &result,
                     platform::Feedback *feedback, StoredTables &stored)
{
    const CodeTable &codes = codesOf(state, db);
    QStringList outputs;
    for (const QString &n : state.ChosenFiles)
        if (!isTFileName(n)) // a T file among outputs comes with its experiment's outputs
            outputs << n;
    const int m = static_cast<int>(outputs.size());
    QString failed;
    QStringList experiments;
    // Emptied before the loop because the prefixes are numbered from the size of this list.
    state.OutFileNames.clear();
    state.TFileNames.clear();
    for (int k = 1; k <= m; ++k) {
        // Cancelling leaves the loop but not the function: files already stored stay bound, and
        // the counts and observed data below are still worked out for them.
        if (platform::cancelled(feedback))
            break;
        const QString name = outputs[k - 1];
        const QString path = filePathIn(state.LastFileFolder, name);
        // Cuts the last four characters, so "EVALUATE.OUT" gives "EVALUATE". The stem serves only
        // the message about files that cannot be plotted.
        const QString stem = name.left(name.size() - 4);
        // Numbered by the files accepted so far, not by k. If the first file fails, the second one
        // takes number 1 again, so the accepted files have no gaps in their numbers.
        const QString prefix =
            TableNames::outputPrefix(static_cast<int>(state.OutFileNames.size()) + 1);
        KeptFileLines room;
        FileLines &lines = *room;
        const ReadResult read = myReadFile(path, ReadKind::Plain, lines);
        // A failed read is reported but does not skip the file: it goes on through the parser, and
        // without rows it ends up among the failed names below.
        if (read.outcome == ReadOutcome::Failed)
            readFailure(result, read);
        PartFeedback part(feedback, k, m);
        platform::CollectingSink sink;
        // The sub-feedback lets the parser report 0 to 100 for its own file while the bar moves by
        // one m-th.
        const ParsedOutput parsed = parseTimeSeries(lines, name, sink, &part);
        result.notices += sink.notices;
        // A file without rows keeps no tables: they are not made only to be dropped.
        result.tables << TableNames::fileInfo(prefix) << TableNames::out(prefix)
                      << TableNames::list(prefix);
        const Status st = parsed.rowCount() == 0
                              ? checkTimeSeriesTables(db, prefix, parsed, &stored)
                              : storeTimeSeries(db, codes, prefix, parsed, &stored);
        // A file without rows is not an error in itself; its reason is a warning, and is added
        // only if the parser gave no notice of its own.
        if (!st.ok)
            result.notices << Notice::critical(st.message +
                                               QStringLiteral(" in CreateOUTDataTable."));
        else if (parsed.rowCount() == 0 && sink.notices.isEmpty())
            result.notices << Notice::warning(noDailyValuesReason(path, lines, parsed));
        if (!st.ok || parsed.rowCount() == 0) {
            // The check for a file without rows dropped them and made none.
            if (parsed.rowCount() > 0)
                stored.drop(QStringList{TableNames::fileInfo(prefix), TableNames::out(prefix),
                                        TableNames::list(prefix)});
            failed += QStringLiteral("  ") + stem;
            state.SelectionCaption.remove(name);
            continue;
        }
        // Check_on_Years: more than three years of data warn once in Variable Selection.
        int first = 9999, last = 0;
        // Each file is judged by itself. The start values make last - first negative when there
        // are no dates, so such a file cannot set the warning.
        for (const OutputBlock &b : parsed.blocks)
            for (int d : b.dates) {
                // Dates are year * 1000 + day of year: 1982056 / 1000 = 1982.
                const int y = d / 1000;
                first = std::min(first, y);
                last = std::max(last, y);
            }
        // Compares the difference of the years: 1980 to 1983 gives 3 and stays quiet, 1980 to 1984
        // gives 4 and warns. The flag is not reset here, so one such file is enough for the whole
        // selection.
        if (last - first > 3)
            state.YearsWarning = true;
        bool anyExperiment = false;
        for (const RunInfo &r : parsed.runs) {
            // A run with just one of the two IDs still counts; only a run lacking both is passed
            // over.
            if (r.ExperimentID.isEmpty() && r.CropID.isEmpty())
                continue;
            anyExperiment = true;
            // Builds the T file's name from the run: "UFGA8201" and "MZ" give "UFGA8201.MZT".
            const QString x = r.ExperimentID + QLatin1Char('.') + r.CropID + QLatin1Char('T');
            // The list spans all output files, so an experiment shared by several outputs has its
            // T file read once.
            if (!experiments.contains(x, Qt::CaseInsensitive))
                experiments << x;
        }
        // The file is still kept and can be plotted; it merely brings no observed data with it.
        if (!anyExperiment)
            result.notices << Notice::warning(
                QStringLiteral("Cannot locate necessary information. Error in file ") +
                QDir::toNativeSeparators(path));
        // Added only after the tables are stored, since this is what moves the next file on to a
        // new prefix number.
        state.OutFileNames << name;
        state.Tables.bind(name, prefix);
    }
    if (feedback && !feedback->isCancelled())
        feedback->progress(100);
    state.OutFileCount = static_cast<int>(state.OutFileNames.size());
    state.ExpFileNames = experiments;
    if (!failed.isEmpty()) {
        // Every failed stem is added with two leading spaces, so a lone "  Evaluate" trims to a
        // match, while "  Evaluate  Other" does not and gets the general wording.
        const bool onlySummary = failed.trimmed().toUpper() == QLatin1String("EVALUATE");
        result.notices << Notice::warning(
            QStringLiteral("Data from files: ") + failed + QLatin1Char(' ') +
            (onlySummary ? QStringLiteral("cannot be plotted together with other Output files.")
                         : QStringLiteral("cannot be plotted with this program.")));
        // With no output left there is nothing to set observed data against, so the T files are
        // not looked for.
        if (state.OutFileCount == 0) {
            state.ExpFileCount = state.TFileCount = 0;
            if (state.StartedByCaller)
                result.endProgram = true;
            return;
        }
    }
    // The observed data of the outputs' experiments, when they lie beside the outputs.
    for (const QString &x : experiments) {
        // x comes from text inside the output file, so it is tested as a file name before it is
        // looked up in the folder.
        if (!platform::isPlainFileName(x))
            continue;
        const QString path = platform::findFileCaseInsensitive(state.LastFileFolder, x);
        // Observed data are optional, so a T file that is not there is passed over without a
        // notice.
        if (path.isEmpty())
            continue;
        KeptFileLines room;
        FileLines &lines = *room;
        const ReadResult read = myReadFile(path, ReadKind::TFile, lines);
        // Stricter than the loop over the outputs: any read that is not ok is reported and the
        // file skipped.
        if (!read.ok()) {
            readFailure(result, read);
            continue;
        }
        platform::CollectingSink sink;
        const ParsedObserved parsed = parseObserved(lines, x, sink);
        result.notices += sink.notices;
        // Numbered by the T files stored so far, so a skipped one leaves no gap here either.
        const QString prefix =
            TableNames::observedPrefix(static_cast<int>(state.TFileNames.size()) + 1);
        if (!parsed.failed)
            result.tables << prefix << TableNames::list(prefix);
        // The parse result is tested first, so storing is not tried for a file that could not be
        // taken. The false asks for no _List table, unlike readTFile.
        if (parsed.failed || !storeObserved(db, codes, prefix, parsed, false, &stored).ok) {
            stored.drop(prefix);
            continue;
        }
        state.TFileNames << x;
        state.Tables.bind(x, prefix);
    }
    // Both counts give the T files actually stored. ExpFileNames can be longer, as it also names
    // experiments whose T file was not found or not usable.
    state.TFileCount = state.ExpFileCount = static_cast<int>(state.TFileNames.size());
}

// Reads the first chosen name as a T file plotted on its own, with a _List table and treatment
// titles. Failures gather in state.ExpStartFailed; a file that reads well but has no rows is not a
// failure and shows only as OutFileCount staying 0.
void readTFile(ProgramState &state, const QSqlDatabase &db, OpenResult &result,
               platform::Feedback *feedback, StoredTables &stored)
{
    // value(0) gives an empty string for an empty list instead of reading past its end.
    const QString x = state.ChosenFiles.value(0);
    QString tableForm = x;
    // "UFGA8201.MZT" becomes "UFGA8201 MZT", the form under which the file appears in
    // OutFileNames.
    tableForm.replace(QLatin1Char('.'), QLatin1Char(' '));
    state.TFileNames.clear();
    state.TFileCount = 0;
    state.ExpFileNames = QStringList{x};
    state.ExpFileCount = 1;
    state.OutFileNames.clear();
    state.OutFileCount = 0;
    state.ExpStartFailed = false;
    const QString path = filePathIn(state.LastFileFolder, x);
    KeptFileLines room;
    FileLines &lines = *room;
    const ReadResult read = myReadFile(path, ReadKind::TFile, lines);
    if (feedback)
        feedback->progress(10);
    // Any read that is not ok marks the start as failed, but only the Failed outcome brings a
    // notice of its own here; the general message follows below.
    if (!read.ok()) {
        if (read.outcome == ReadOutcome::Failed)
            readFailure(result, read);
        state.ExpStartFailed = true;
    }
    const CodeTable &codes = codesOf(state, db);
    platform::CollectingSink sink;
    const ParsedObserved parsed = parseObserved(lines, x, sink);
    result.notices += sink.notices;
    if (read.ok() && !parsed.failed && parsed.rows.empty() && sink.notices.isEmpty())
        result.notices << Notice::warning(
            noRowsReason(path, lines, parsed.sections > 0,
                         QStringLiteral("of observed data (a line beginning \"@TRNO\")")));
    const QString prefix = TableNames::observedPrefix(1);
    // Claimed only when the tables are about to be checked or stored. Otherwise former tables of
    // these names stay unclaimed and FormerSelection drops them.
    if (!state.ExpStartFailed && !parsed.failed)
        result.tables << prefix << TableNames::list(prefix);
    // A file without rows keeps no tables (they are dropped below): they are not made.
    if (!state.ExpStartFailed &&
        (parsed.failed ||
         !(parsed.rows.empty() ? checkObservedTables(db, prefix, parsed, true, &stored)
                               : storeObserved(db, codes, prefix, parsed, true, &stored))
              .ok))
        state.ExpStartFailed = true;
    // Read, parse and store failures all end here with the same message, before any name is bound
    // to the prefix.
    if (state.ExpStartFailed) {
        result.notices << Notice::critical(QStringLiteral("Cannot plot data from file ") + x);
        if (state.StartedByCaller)
            result.endProgram = true;
        return;
    }
    // A file without rows has no tables: its check dropped them and made none.
    if (!parsed.rows.empty()) {
        // The T file takes the place of an output file here: readChosen and reloadData decide by
        // OutFileCount whether there is a selection to show.
        state.OutFileNames << tableForm;
        state.OutFileCount = 1;
    }
    // Bound under both spellings, so the prefix is found by the name in OutFileNames as well as by
    // the real file name.
    state.Tables.bind(tableForm, prefix);
    state.Tables.bind(x, prefix);
    // Titles of the treatments from the experiment file beside the T file.
    QMap<int, QString> titles;
    const QString experiment = experimentFileOf(state.LastFileFolder, x);
    // Titles are an extra: without an experiment file, or with one that cannot be read, the map
    // stays empty and the treatments are stored all the same.
    if (!experiment.isEmpty()) {
        std::vector<std::string> raw;
        const Status st = platform::readTextLines(experiment, raw);
        if (st.ok)
            titles = treatmentNames(raw, experiment, &result.notices);
        else
            result.notices << Notice::warning(st.describe(), {}, st);
    }
    result.tables << TableNames::fileInfo(prefix);
    // Comes after the observed rows are stored, because its rows are made for the treatment
    // numbers of that prefix.
    storeTreatmentInfo(db, prefix, parsed, titles, &stored);
    if (feedback)
        feedback->progress(100);
}

} // namespace

// Makes a StoredTables view for this one call. No FormerSelection is involved, so the bindings and
// tables of an earlier selection are not cleared here.
bool readSummary(ProgramState &state, const QSqlDatabase &db, const QString &path,
                 OpenResult &result)
{
    StoredTables stored(db);
    return readSummary(state, db, path, result, stored);
}

// Also works without a FormerSelection. It expects ChosenFiles and LastFileFolder to be set in the
// state, as the names and paths come from there.
void readOutputFiles(ProgramState &state, const QSqlDatabase &db, OpenResult &result,
                     platform::Feedback *feedback)
{
    StoredTables stored(db);
    readOutputFiles(state, db, result, feedback, stored);
}

// Takes its file from the first entry of ChosenFiles in LastFileFolder, so both have to be set
// beforehand.
void readTFile(ProgramState &state, const QSqlDatabase &db, OpenResult &result,
               platform::Feedback *feedback)
{
    StoredTables stored(db);
    readTFile(state, db, result, feedback, stored);
}

// Reads the current selection again by FileKind: a summary by its name in OutFileNames, the other
// kinds from ChosenFiles. Options and captions are not set up anew as they are in openSelection.
OpenResult reloadData(ProgramState &state, const QSqlDatabase &db, platform::Feedback *feedback)
{
    OpenResult result;
    state.LastComboFile.clear();
    // The marks go with the data read again: the common lists of a simulated-versus-observed
    // plot are built anew too, or their boxes would stay ticked over cleared marks.
    state.KeepSimObsList = false;
    // The stored tables, looked at once for every reader of the selection.
    StoredTables stored(db);
    if (state.FileKind == QLatin1String("SUM")) {
        const QString name = state.OutFileNames.value(0);
        if (readSummary(state, db, filePathIn(state.LastFileFolder, name), result, stored)) {
            state.Tables.bind(name, QStringLiteral("Evaluate"));
            state.OptShowLine = 0;
            result.showSelection = true;
        } else {
            // A summary that can no longer be read leaves no selected file behind, so the names
            // and the count are cleared together.
            state.OutFileNames.clear();
            state.OutFileCount = 0;
        }
        return result;
    }
    // Must come before the readers: it clears the bindings that they fill in again.
    FormerSelection former(state, stored);
    if (state.FileKind == QLatin1String("T-file")) {
        readTFile(state, db, result, feedback, stored);
        state.OptShowLine = 0;
        if (state.OptXAxis == 0)
            state.OptXAxis = 1;
    } else {
        readOutputFiles(state, db, result, feedback, stored);
    }
    // Needs the finished list in result.tables; called earlier, it would drop tables the reader
    // was about to reuse.
    former.end(result);
    // The years were warned of after File > Open; a reload does not warn again.
    state.YearsWarning = false;
    result.showSelection = state.OutFileCount > 0;
    return result;
}

namespace
{

// names is taken by value because it may be cut down to one T file below. Early returns leave the
// dropping of former tables to openSelection, which ends the FormerSelection on every path.
void readChosen(ProgramState &state, const QSqlDatabase &db, const QString &folder,
                QStringList names, OpenResult &result, platform::Feedback *feedback,
                StoredTables &stored)
{
    state.ChosenFiles.clear();
    state.ChosenFileCount = 0;
    state.ExpFileNames.clear();
    state.ExpFileCount = 0;

    const SelectionKind kind = decideKind(names);
    // The caption names the file by its path, or the folder and its files; a file chosen by
    // the user is named by the same path.
    const QString onePath =
        names.size() == 1 ? QDir::toNativeSeparators(filePathIn(folder, names.first())) : QString();
    state.FilesToOpen = names.size() == 1 && !state.StartedByCaller
                            ? onePath
                            : selectionText(folder, names, state.StartedByCaller);
    state.SelectionCaption = names.size() == 1
                                 ? onePath
                                 : QDir::toNativeSeparators(QDir::cleanPath(folder)) +
                                       QStringLiteral(": ") + names.join(QStringLiteral(", "));
    // Only the first T file is kept. kind needs no new decision, since every name in the list was
    // a T file.
    if (kind == SelectionKind::TFile && names.size() > 1) {
        state.FilesToOpen = QDir::toNativeSeparators(filePathIn(folder, names.first()));
        result.notices << Notice::info(QStringLiteral("You may select only one T-file. File ") +
                                       state.FilesToOpen + QStringLiteral(" has been selected."));
        names = QStringList{names.first()};
        state.SelectionCaption = state.FilesToOpen;
    }
    // Joined after the cut above, so it holds the names really used.
    state.LastChosenNames = names.join(QLatin1Char(' '));

    if (kind == SelectionKind::Summary) {
        const QString path = filePathIn(folder, names.first());
        // On failure the remembered folder and FilesLoaded keep their earlier values.
        if (!readSummary(state, db, path, result, stored))
            return;
        // The name is kept in upper case, whereas readSummary bound it as spelled in the path; the
        // bind below adds the upper-case form, so a lookup by OutFileNames finds it.
        state.OutFileNames = QStringList{names.first().toUpper()};
        state.OutFileCount = 1;
        state.Tables.bind(state.OutFileNames.first(), QStringLiteral("Evaluate"));
        state.LastFileFolder = withSeparator(folder);
        state.OptShowLine = 0;
        state.FilesLoaded = true;
        result.showSelection = true;
        return;
    }

    state.ChosenFiles = names;
    state.ChosenFileCount = static_cast<int>(names.size());
    for (int i = 0; i < state.ChosenFileCount; ++i) {
        if (kind == SelectionKind::Output) {
            // Tested before the flag is set below. On a first opening, a single output leaves
            // OptShowLine as it is, but with two outputs the second pass already finds the flag
            // set and makes it 1.
            if (state.FileReadBefore)
                state.OptShowLine = 1;
        } else {
            state.OptShowLine = 0;
            if (state.OptXAxis == 0)
                state.OptXAxis = 1;
        }
        state.FileReadBefore = true;
    }
    // Has to be set before the readers run, as they build their paths from it and not from folder.
    state.LastFileFolder = withSeparator(folder);

    if (kind == SelectionKind::Output) {
        state.FileKind = QStringLiteral("OUT");
        readOutputFiles(state, db, result, feedback, stored);
        if (state.OutFileCount == 0)
            return;
    } else {
        state.FileKind = QStringLiteral("T-file");
        readTFile(state, db, result, feedback, stored);
        if (state.ExpStartFailed)
            return;
    }
    state.SelectionClosed = false;
    state.FilesLoaded = true;
    state.FileOpenAllowed = false;
    // The T file was read without error but holds no rows. Opening another file is allowed again,
    // and no selection is shown.
    if (kind == SelectionKind::TFile && state.OutFileCount == 0) {
        result.notices << Notice::warning(QStringLiteral("There is no data in the file ") +
                                          names.first() + QLatin1Char('.'));
        state.FileOpenAllowed = true;
        if (state.StartedByCaller)
            result.endProgram = true;
        return;
    }
    result.showSelection = true;
    return;
}

} // namespace

// Entry point for a new selection. Blank names are dropped and the others trimmed; if none is
// left, it returns before the previous selection's tables and bindings are touched, though
// FileKind and LastComboFile are cleared by then.
OpenResult openSelection(ProgramState &state, const QSqlDatabase &db, const QString &folder,
                         const QStringList &chosen, platform::Feedback *feedback,
                         const QString &suiteFolder)
{
    OpenResult result;
    state.YearsWarning = false;
    platform::CollectingSink optionNotices;
    const OptionRead options = readOptionFile(state, suiteFolder, false, optionNotices);
    result.notices += optionNotices.notices;
    // Without the option file nothing is opened, whoever started the program.
    if (options == OptionRead::Missing) {
        result.notices << Notice::critical(missingOptionFileMessage(state));
        result.endProgram = true;
        return result;
    }
    // A folder already in the state turns StartedByCaller off, so a later failure to read files no
    // longer asks for the program to end.
    if (!state.LastFileFolder.isEmpty()) {
        state.StartedByCaller = false;
        state.OutputFolder = state.LastFileFolder;
    }
    state.FileKind.clear();
    state.LastComboFile.clear();
    QStringList names;
    for (const QString &n : chosen)
        if (!n.trimmed().isEmpty())
            names << n.trimmed();
    if (names.isEmpty())
        return result;
    // The previous selection's tables go, or are filled again, only now that a new selection
    // is read.
    // The stored tables, looked at once for every reader of the selection.
    StoredTables stored(db);
    FormerSelection former(state, stored);
    readChosen(state, db, folder, names, result, feedback, stored);
    // Called outright because FormerSelection has no destructor that would do it; this also covers
    // the early returns of readChosen.
    former.end(result);
    return result;
}

} // namespace penvik
