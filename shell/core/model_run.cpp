/*
 * Composes the command line for a model run, takes such a line apart again into a launch record,
 * and reads or rewrites the level in control file lines. modelLaunch ties the middle part
 * together: it splits the line, resolves the program to a native path and leaves starting it to
 * the caller. The control functions work on lines in memory and take the line right after an
 * "@CTRNO" header as the one holding the level.
 */
#include "model_run.h"

#include "platform/files.h"
#include "platform/process.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>

namespace shell
{

QChar runModeLetter(const QString &experimentFile, bool sensitivity)
{
    const QString extension = QFileInfo(experimentFile).suffix().toUpper();
    if (extension == QLatin1String("SNX"))
        return QLatin1Char('N');
    if (extension == QLatin1String("SQX"))
        return QLatin1Char('Q');
    if (extension == QLatin1String("GSX"))
        return QLatin1Char('S');
    // Sensitivity counts only for extensions not handled above: an SNX file gives N even when it
    // is set.
    return sensitivity ? QLatin1Char('E') : QLatin1Char('B');
}

QString batchFileArgument(const QString &batchFullName, const QString &dataFolder)
{
    const QFileInfo batch(batchFullName);
    // The bare name works only if the model runs with dataFolder as its working folder. Cleaning
    // both paths keeps ".." parts from hiding a match, but letter case still counts.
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
    // Mode and batch file travel as one quoted argument that begins with a blank, as in: model.exe
    // " B batch".
    return modelCommand + QStringLiteral(" \" ") + mode + QLatin1Char(' ') + batchFile +
           QLatin1Char('"');
}

SplitCommand splitModelCommandLine(const QString &commandLine)
{
    const QString text = commandLine.trimmed();
    // A folder may contain "exe" inside a word ("/home/alexei", "Executables"): only an "exe"
    // that ends a word closes the program name.
    int from = 0;
    for (;;) {
        const int at = text.indexOf(QLatin1String("exe"), from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        // In "/home/alexei/m.exe B" the hit at 8 ends at 11 on an "i", so the search resumes at 9;
        // the hit at 15 ends at 18 on a blank and splits there. The parameters keep that leading
        // blank.
        const int end = at + 3;
        if (end == text.size() || text.at(end) == QLatin1Char(' '))
            return {text.left(end), text.mid(end)};
        from = at + 1;
    }
    // Without a closing "exe" the first blank splits the line, so such a program path cannot
    // itself contain blanks.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {text, QString()};
    return {text.left(blank), text.mid(blank)};
}

QString resolveProgramPath(const QString &program, const QString &driveRoot)
{
    if (program.trimmed().isEmpty())
        return {};
    const QString native = platform::nativeFromStored(program, driveRoot);
    if (QFileInfo(native).isFile())
        return native;
    if (native.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString bare = platform::resolvePathCaseInsensitive(native.left(native.size() - 4));
        if (QFileInfo(bare).isFile())
            return bare;
    }
    // Returned even though no file was found, so a non-empty result does not prove that the
    // program exists.
    return native;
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

// Scans all lines, so the last "@CTRNO" header decides. True with level -1 means there was no
// header with a line after it. On false, level may still hold the value from an earlier header.
bool readControlLevel(const std::vector<std::string> &lines, int &level, int &badPosition)
{
    level = -1;
    badPosition = 0;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        std::string head = lines[i].substr(0, 6);
        for (char &c : head)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (head != "@CTRNO")
            continue;
        std::string text = lines[i + 1].substr(0, 6);
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
            text.pop_back();
        size_t p = 0;
        while (p < text.size() && text[p] == ' ')
            ++p;
        size_t digitsFrom = p;
        if (p < text.size() && (text[p] == '-' || text[p] == '+'))
            digitsFrom = ++p;
        while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])))
            ++p;
        // Fails on a stray character or when no digit was read. "  3x" stops at index 3 and
        // reports position 4; a blank field reports 1.
        if (p != text.size() || p == digitsFrom) {
            badPosition = static_cast<int>(p) + 1;
            return false;
        }
        // At most six characters reach this point, so the number cannot overflow an int.
        level = std::stoi(text);
    }
    return true;
}

namespace
{
bool startsWithUpper(const std::string &line, const char *prefix)
{
    // Only the line is upper-cased, so prefix must already be in capitals.
    const std::string_view p(prefix);
    if (line.size() < p.size())
        return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != p[i])
            return false;
    return true;
}
} // namespace

ControlLevels readControlLevels(const std::vector<std::string> &lines)
{
    ControlLevels result;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (startsWithUpper(lines[i], "@CTRNO") && i + 1 < lines.size()) {
            int level = -1;
            int bad = 0;
            // Passing just these two lines judges each header by itself: a bad level does not end
            // the scan, the first bad position is kept, and the last good level wins.
            if (readControlLevel({lines[i], lines[i + 1]}, level, bad))
                result.current = level;
            else if (result.badPosition == 0)
                result.badPosition = bad;
            ++i; // the level line is the line in hand
        }
        // Tested without an else because the line after "@CTRNO" was just stepped onto and may
        // itself be this header.
        if (i < lines.size() && startsWithUpper(lines[i], "@N CON") && i + 1 < lines.size()) {
            result.levels.push_back(lines[i + 1]);
            ++i;
        }
    }
    return result;
}

std::vector<std::string> withControlLevel(const std::vector<std::string> &lines,
                                          const std::string &levelItem)
{
    std::vector<std::string> out = lines;
    // Exactly two characters are needed to keep the later columns in place; "3" becomes "3 ".
    std::string level = levelItem.substr(0, 2);
    level.resize(2, ' ');
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (!startsWithUpper(out[i], "@CTRNO"))
            continue;
        std::string line = out[i + 1];
        // Padding to six keeps substr(6) from throwing on a short line. Only columns 5 and 6
        // change: "     1 N" with level " 4" becomes "     4 N". At most 80 characters after them
        // are kept.
        line.resize(std::max<size_t>(line.size(), 6), ' ');
        std::string rewritten = line.substr(0, 4) + level + line.substr(6, 80);
        out[i + 1] = platform::rightTrimmed(rewritten);
        ++i;
    }
    return out;
}

} // namespace shell
