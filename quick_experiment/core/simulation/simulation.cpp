/*
 * Checks an experiment, readies the work folder, starts the crop model and then finds the files
 * the run left. prepareRun ties the first half together: it deletes old output, writes both batch
 * files for the first ListFile row and has modelLaunch turn the crop's Location into a program and
 * arguments, which runModel passes on to be run. The functions share no state beyond the database
 * and the work folder, so order matters: a summary found after a run can be taken for that run's
 * own because the folder was cleaned before it.
 */
#include "quick_experiment/core/simulation/simulation.h"

#include "formats/outputs/output_list.h"
#include "quick_experiment/core/management/table_rows.h"

#include "platform/cp1252.h"
#include "platform/db/query.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/text_io.h"
#include "tool_common/run/command_lines.h"
#include "tool_common/run/model_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace halvo::simulation
{

using platform::Status;

namespace
{

// Null, empty and blank-only values count as missing. A stored 0 does not, since its text is "0".
bool missing(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A number as the batch driver reads it: a blank for the sign, the digits, a blank.
QByteArray signedNumber(int n)
{
    return (n < 0 ? QByteArray("-") : QByteArray(" ")) + QByteArray::number(std::abs(n)) + ' ';
}

} // namespace

QString checkExperiment(const QSqlDatabase &db, const Choices &c)
{
    if (c.cultivar.trimmed().isEmpty())
        return QString::fromLatin1(text::kCultivarNotSpecified);
    if (c.stationCode.trimmed().isEmpty())
        return QString::fromLatin1(text::kSelectWeather);
    if (c.soilId.trimmed().isEmpty())
        return QString::fromLatin1(text::kSelectSoil);
    QSqlQuery q(db);
    // A failed query, an empty table and a blank date all end in the planting date message. On
    // success the query stays on its row, so the next two checks read their columns without asking
    // the database again.
    if (!q.exec(
            QStringLiteral("SELECT DATE, PLANTS, ROWSPC FROM Planting ORDER BY rowid LIMIT 1")) ||
        !q.next() || missing(q.value(0)))
        return QString::fromLatin1(text::kEnterPlantingDate);
    if (missing(q.value(1)))
        return QString::fromLatin1(text::kEnterPlantPopulation);
    if (missing(q.value(2)))
        return QString::fromLatin1(text::kEnterRowSpacing);
    return {};
}

Status cleanWorkFolder(const QString &workFolder)
{
    const QDir dir(workFolder);
    // entryList returns a finished list of names, so deleting inside the loop does not disturb it.
    // The first file that cannot be deleted ends the cleaning, and those removed before it stay
    // removed.
    for (const QString &name : dir.entryList(QDir::Files)) {
        const QString upper = name.toUpper();
        // Covers the summary and the error file too, which is why summaryWritten and errorFile do
        // not pick up an earlier run's files.
        const bool output =
            upper.endsWith(QLatin1String(".OUT")) && upper != QLatin1String("LIST.OUT");
        const bool stale = upper == QLatin1String("OUTPUT.LST") ||
                           upper == QLatin1String("BATCH.RUN") ||
                           upper == QLatin1String("K4BATCH.KV4");
        if ((output || stale) && !QFile::remove(dir.filePath(name)))
            return Status::failure(QStringLiteral("The file cannot be deleted."),
                                   dir.filePath(name));
    }
    return Status::success();
}

// Each number brings its own sign place and trailing blank, and one more blank stands between
// them: list number 12 gives " 12   1 " and " 12   2 ", each ended by CR LF.
QByteArray batchRunBytes(int listNumber)
{
    QByteArray out;
    for (int treatment : {1, 2})
        out += signedNumber(listNumber) + ' ' + signedNumber(treatment) + "\r\n";
    return out;
}

QByteArray batchFileBytes(const QString &experimentFile)
{
    const QByteArray name = platform::toCp1252(experimentFile);
    QByteArray out = "$BATCH\r\n";
    // The heading fills 6 + 88 + 5 = 99 columns, and each further heading takes 5 blanks and 2
    // letters, which makes 127.
    out += "@FILEX" + QByteArray(88, ' ') + "TRTNO";
    for (const char *h : {"RP", "SQ", "OP", "CO"})
        out += QByteArray(5, ' ') + h;
    out += "\r\n";
    for (const char *treatment : {"1", "2"}) {
        QByteArray row = name;
        // Padding the name to 98 puts the one-digit treatment in column 99, under the last letter
        // of TRTNO. Each value after it takes 6 blanks and a digit, so it ends under its own
        // heading. The padding counts bytes, which is why the name is converted to the single-byte
        // code page first.
        if (row.size() < 98)
            row += QByteArray(98 - row.size(), ' ');
        row += treatment;
        for (const char *v : {"1", "0", "0", "0"})
            row += QByteArray(6, ' ') + v;
        out += row + "\r\n";
    }
    return out;
}

Launch modelLaunch(const QString &location, const QString &workFolder, const QString &driveRoot)
{
    Launch l;
    l.workingFolder = workFolder;
    // The length is taken before trimming, so blanks around the entry count towards the 22.
    if (location.size() <= 22) {
        l.commandLine = QStringLiteral("..\\") + location + QStringLiteral(" b ") +
                        QString::fromLatin1(text::kBatchFile);
    } else {
        QString trimmed = location.trimmed();
        // Trimming first makes sure the character dropped is the last visible one, and the second
        // trim removes the blank that stood before it. "Varnek980.EXE ABCDEF GHI B" (26
        // characters) becomes "..\Solmir980.EXE ABCDEF GHI batch.run" once the driver is replaced
        // below.
        trimmed.chop(1);
        l.commandLine = QStringLiteral("..\\") + trimmed.trimmed() + QStringLiteral(" batch.run");
        l.commandLine.replace(QStringLiteral("Varnek980.EXE"), QStringLiteral("Solmir980.EXE"));
    }
    const toolcommon::run::SplitCommand split =
        toolcommon::run::splitModelCommandLine(l.commandLine);
    // The program lies beside the work folder, in the suite folder.
    QString relative = split.program;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The path starts with "..", so it is joined to the work folder and cleaned:
    // "<suite>/Halvo/../X.EXE" becomes "<suite>/X.EXE". Backslashes had to become slashes first
    // for the ".." to be recognised on every platform.
    const QString absolute = QDir::cleanPath(QDir(workFolder).filePath(relative));
    QString program = toolcommon::run::resolveProgramPath(absolute, driveRoot);
    // The second look-up runs only when the first result is not an existing file.
    if (!QFileInfo(program).isFile())
        program = platform::resolvePathCaseInsensitive(absolute);
    l.program = program;
    l.arguments = platform::splitCommandLine(split.parameters);
    return l;
}

// Stops at the first problem, leaving either a failed status or a message for the user, and
// ready() needs neither to be present. The launch is filled in only when every step has succeeded.
Prepared prepareRun(const QSqlDatabase &db, const QString &workFolder, const QString &cropName,
                    const QString &driveRoot)
{
    Prepared p;
    if (Status s = cleanWorkFolder(workFolder); !s) {
        p.status = s;
        return p;
    }
    QSqlQuery list(db);
    // toInt gives 0 for a null or non-numeric list number, so such a row is treated like an absent
    // one, and a failed query gives the same message.
    if (!list.exec(QStringLiteral("SELECT LIST_NUMBER, FILENAME, EXT FROM ListFile ORDER BY rowid "
                                  "LIMIT 1")) ||
        !list.next() || list.value(0).toInt() == 0) {
        p.message = QString::fromLatin1(text::kNotInList);
        return p;
    }
    const int number = list.value(0).toInt();
    const QString file = list.value(1).toString() + QLatin1Char('.') + list.value(2).toString();
    const QDir dir(workFolder);
    // Written after the cleaning, which would otherwise delete Batch.run again. Both batch files
    // are already in the folder when the model look-up below fails.
    if (Status s = platform::writeFileAtomically(dir.filePath(QString::fromLatin1(text::kBatchRun)),
                                                 batchRunBytes(number));
        !s) {
        p.status = s;
        return p;
    }
    if (Status s = platform::writeFileAtomically(
            dir.filePath(QString::fromLatin1(text::kBatchFile)), batchFileBytes(file));
        !s) {
        p.status = s;
        return p;
    }
    const auto model = platform::db::scalar(
        db, QStringLiteral("SELECT Location FROM CropLookup WHERE Name = ? ORDER BY rowid LIMIT 1"),
        {cropName});
    // A look-up that failed is no missing model: it says why.
    if (!model) {
        p.status = model.status;
        return p;
    }
    const auto &location = model.value;
    // No value here means that no CropLookup row has this name; a row whose Location is null
    // passes and is handed on as an empty string.
    if (!location) {
        p.message = QString::fromLatin1(text::kNoModel) + QLatin1Char(' ') + cropName;
        return p;
    }
    p.launch =
        modelLaunch(location->isNull() ? QString() : location->toString(), workFolder, driveRoot);
    return p;
}

// Uses the split program and arguments; the launch's commandLine plays no part in starting the
// model. The exit code is only passed on, not judged.
RunOutcome runModel(const Launch &launch, platform::Feedback *feedback)
{
    platform::ProgramRun run;
    run.program = launch.program;
    run.arguments = launch.arguments;
    run.workingFolder = launch.workingFolder;
    // The model's console talk is not kept: its files say what happened.
    run.output = platform::ProgramRun::Output::Discarded;
    const platform::RunResult done = platform::runProgram(run, feedback);
    RunOutcome r;
    r.started = done.started;
    r.cancelled = done.cancelled;
    r.exitCode = done.exitCode;
    if (!done.started)
        r.error = done.error;
    return r;
}

bool summaryWritten(const QString &workFolder)
{
    return !platform::findFileCaseInsensitive(workFolder, QString::fromLatin1(text::kSummary))
                .isEmpty();
}

QString errorFile(const QString &workFolder)
{
    return platform::findFileCaseInsensitive(workFolder, QString::fromLatin1(text::kErrorFile));
}

QStringList readOutputList(const QString &workFolder)
{
    const QString path =
        platform::findFileCaseInsensitive(workFolder, QString::fromLatin1(text::kOutputList));
    // A list that is absent and one that cannot be read both give an empty result, so a caller
    // cannot tell them apart.
    std::vector<outputs::ListedFile> listed;
    if (path.isEmpty() || !outputs::readOutputList(path, listed).ok)
        return {};
    return outputs::listedNames(listed);
}

// Compares the whole text, so it expects a bare file name without a folder.
bool graphAllowed(const QString &fileName)
{
    const QString upper = fileName.toUpper();
    return upper != QLatin1String("SUMMARY.OUT") && upper != QLatin1String("OVERVIEW.OUT");
}

QStringList graphArguments(const QString &suiteFolder, const QString &workFolder,
                           const QString &fileName)
{
    // The list shows names upper-cased; the graph program looks for the file by the name it has
    // on disk, which need not be upper case.
    const QString onDisk = platform::findFileCaseInsensitive(workFolder, fileName);
    // Only the name part of the path found is passed, because the work folder is an argument of
    // its own. A file not found on disk keeps the name it was given.
    return toolcommon::run::graphProgramArguments(
        suiteFolder, workFolder, {onDisk.isEmpty() ? fileName : QFileInfo(onDisk).fileName()});
}

bool hasGraphEntry(const QSqlDatabase &db)
{
    // Decides only whether a menu entry shows: a failed look-up shows none.
    return platform::db::scalar(db, QStringLiteral("SELECT Code FROM KAVELPRO WHERE Code = ?"),
                                {QStringLiteral("MGR")})
        .value.has_value();
}

} // namespace halvo::simulation
