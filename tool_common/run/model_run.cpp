/*
 * Turns a model command into text to show or record, and into a program with arguments to start.
 * Both uses cut the command with splitModelCommandLine and look for the executable with
 * resolveProgramPath. storedModelCommand undoes nativeModelCommand by building the shown form
 * again from the same stored text and drive root, so the two must agree on how the program part is
 * written.
 */
#include "tool_common/run/model_run.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>

namespace toolcommon::run
{

QChar runModeLetter(const QString &experimentFile, bool sensitivity)
{
    const QString extension = QFileInfo(experimentFile).suffix().toUpper();
    // The extension is compared in capitals, so "a.snx" gives N as well, and it outranks the
    // sensitivity flag.
    if (extension == QLatin1String("SNX"))
        return QLatin1Char('N');
    if (extension == QLatin1String("SQX"))
        return QLatin1Char('Q');
    if (extension == QLatin1String("GSX"))
        return QLatin1Char('S');
    return sensitivity ? QLatin1Char('E') : QLatin1Char('B');
}

QString batchFileArgument(const QString &batchFullName, const QString &dataFolder)
{
    const QFileInfo batch(batchFullName);
    // Both folders are made absolute and cleaned first, so a trailing slash or a ".." does not
    // make one folder look like two. The comparison itself is of plain text, case included.
    if (QDir::cleanPath(batch.absolutePath()) == QDir::cleanPath(QDir(dataFolder).absolutePath()))
        return batch.fileName();
    return QDir::cleanPath(batch.absoluteFilePath());
}

QString modelCommandLine(const QString &modelCommand, QChar mode, const QString &batchFile,
                         bool withControlFile)
{
    QString line = modelCommand + QLatin1Char(' ') + mode + QLatin1Char(' ') + batchFile;
    if (withControlFile)
        line += QLatin1Char(' ') + controlFileName();
    return line;
}

QString debugCommandLine(const QString &modelCommand, QChar mode, const QString &batchFile)
{
    // Command M, mode B and batch file K.v45 give: M " B K.v45"
    return modelCommand + QStringLiteral(" \" ") + mode + QLatin1Char(' ') + batchFile +
           QLatin1Char('"');
}

SplitCommand splitModelCommandLine(const QString &commandLine)
{
    const QString text = commandLine.trimmed();
    // A quoted program path may hold blanks.
    if (text.startsWith(QLatin1Char('"'))) {
        const qsizetype close = text.indexOf(QLatin1Char('"'), 1);
        // The program loses its quotes and the parameters keep their leading blank. With no
        // closing quote the search below decides.
        if (close > 0)
            return {text.mid(1, close - 1), text.mid(close + 1)};
    }
    // A folder may contain "exe" inside a word ("/home/alexei", "Executables"): only an "exe"
    // that ends a word closes the program name.
    int from = 0;
    for (;;) {
        const int at = text.indexOf(QLatin1String("exe"), from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const int end = at + 3;
        // In "/alexei/M.exe MZ" the "exe" at 3 is followed by "i" and passed over; the one at 10
        // is followed by a blank, which gives "/alexei/M.exe" and " MZ".
        if (end == text.size() || text.at(end) == QLatin1Char(' '))
            return {text.left(end), text.mid(end)};
        from = at + 1;
    }
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank)};
}

QString resolveProgramPath(const QString &program, const QString &driveRoot)
{
    return resolveProgramPath(program, driveRoot, nullptr, nullptr);
}

QString resolveProgramPath(const QString &program, const QString &driveRoot, QFileInfo *file,
                           platform::PathLookups *lookups)
{
    if (program.trimmed().isEmpty())
        return {};
    const QString native = platform::nativeFromStored(program, driveRoot, lookups);
    const QFileInfo named = lookups ? lookups->info(native) : QFileInfo(native);
    if (named.isFile()) {
        if (file)
            *file = named;
        return native;
    }
    if (native.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        // The 4 is the length of ".exe"; the shortened name needs a case-insensitive look-up of
        // its own.
        const QString bare =
            platform::resolvePathCaseInsensitive(native.left(native.size() - 4), lookups);
        const QFileInfo found = lookups ? lookups->info(bare) : QFileInfo(bare);
        if (found.isFile()) {
            if (file)
                *file = found;
            return bare;
        }
    }
    // Neither name is a file. The path is returned all the same, so a non-empty result does not
    // prove that the program exists; file, when given, tells the caller.
    if (file)
        *file = named;
    return native;
}

QString nativeModelCommand(const QString &stored, const QString &driveRoot)
{
    const SplitCommand split = splitModelCommandLine(stored);
    if (split.program.trimmed().isEmpty())
        return stored;
    QString program = resolveProgramPath(split.program, driveRoot);
    // The split took any quotes off. They are put back so that splitModelCommandLine can cut the
    // result again at the right place.
    if (program.contains(QLatin1Char(' ')))
        program = QLatin1Char('"') + program + QLatin1Char('"');
    return program + split.parameters;
}

QString storedModelCommand(const QString &edited, const QString &stored, const QString &driveRoot)
{
    const SplitCommand split = splitModelCommandLine(stored);
    if (split.program.trimmed().isEmpty())
        return edited;
    const QString shown = nativeModelCommand(stored, driveRoot);
    // The parameters were appended unchanged, so taking their length off the end leaves the
    // program as shown, quotes included.
    const QString shownProgram = shown.left(shown.size() - split.parameters.size());
    // A blank or the end must follow the program, or an edit from "/k/M" to "/k/M2" would count as
    // unchanged.
    const bool programKept =
        edited.startsWith(shownProgram) && (edited.size() == shownProgram.size() ||
                                            edited.at(shownProgram.size()) == QLatin1Char(' '));
    // With "C:\K\M.EXE A" stored and shown as "/k/M A", the edit "/k/M B" is kept as "C:\K\M.EXE
    // B".
    return programKept ? split.program + edited.mid(shownProgram.size()) : edited;
}

ModelLaunch modelLaunch(const QString &commandLine, const QString &workingFolder,
                        const QString &driveRoot)
{
    const SplitCommand split = splitModelCommandLine(commandLine);
    ModelLaunch launch;
    launch.program = resolveProgramPath(split.program, driveRoot);
    launch.arguments = platform::splitCommandLine(split.parameters);
    launch.workingFolder = workingFolder;
    return launch;
}

QString modelNotFoundMessage(const QString &name)
{
    return QStringLiteral("The model executable ") + name +
           QStringLiteral(" was not found.  Update KAVELPRO.V45!");
}

} // namespace toolcommon::run
