/*
 * Prepares a GLUE run on disk and reads its text files back. The path set comes from glueFiles,
 * which derives it from the launcher's path, and writeLaunchers and rewriteGlueScriptFile work on
 * that set. Handling of the script, the run control and the work note is split in two: one
 * function touches the disk, its partner works on bytes or lines already in memory. No state is
 * kept between calls. Failures travel back as a Status, and a failed step ends its function before
 * the later writes.
 */
#include "calibration/core/wizard/glue_run.h"

#include "formats/cultivar/cultivar_file.h"
#include "formats/profile/profile_file.h"
#include "platform/files.h"
#include "platform/suite_folder.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace calibration::wizard
{

// Works on the path text alone; nothing is looked up on disk. The script takes the launcher's name
// up to its last dot, so "/g/Glue.sh" gives "/g/Glue.r", while the run control and the Install
// files have fixed names.
GlueFiles glueFiles(const QString &launcher)
{
    const QFileInfo info(launcher);
    const QDir dir = info.dir();
    const QString base = info.completeBaseName();
    GlueFiles f;
    f.launcher = launcher;
    f.script = dir.filePath(base + QStringLiteral(".r"));
    f.scriptCopy = dir.filePath(base + QStringLiteral(".~"));
    f.runControl = dir.filePath(QStringLiteral("SimulationControl.csv"));
    f.setupLauncher = dir.filePath(QStringLiteral("Install/Glue_Setup.sh"));
    f.setupScript = dir.filePath(QStringLiteral("Install/Glue_Setup.r"));
    return f;
}

namespace
{

// Inside single quotes the shell takes every character literally except the quote itself. So each
// quote closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
QByteArray shellQuoted(const QString &text)
{
    QByteArray q = QFile::encodeName(text);
    q.replace('\'', "'\\''");
    return '\'' + q + '\'';
}

platform::Status writeExecutable(const QString &path, const QByteArray &bytes)
{
    if (const platform::Status st = platform::writeFileAtomically(path, bytes); !st)
        return st;
    // Comes after the write because permissions can only be set on a file that exists.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                    QFile::ExeOther);
    return {};
}

} // namespace

QByteArray launcherText(const QString &rscript, const QString &script)
{
    // With exec, R's process replaces the shell, so its exit code and signals reach the caller
    // directly. --vanilla keeps saved workspaces and user profiles from changing the run.
    return "#!/bin/sh\nexec " + shellQuoted(rscript) + " --vanilla " + shellQuoted(script) + '\n';
}

platform::Status writeLaunchers(const GlueFiles &files, const QString &rscript)
{
    // The Install folder may not exist yet, and the second write below needs it. mkpath also
    // succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(files.setupLauncher).absolutePath());
    if (const platform::Status st =
            writeExecutable(files.launcher, launcherText(rscript, files.script));
        !st)
        return st;
    return writeExecutable(files.setupLauncher, launcherText(rscript, files.setupScript));
}

platform::Status rewriteGlueScript(const QByteArray &script, const QString &batchName,
                                   QByteArray &out)
{
    // A line break in the name would split the R assignment over two lines. The check runs before
    // out is cleared, so a refusal leaves out untouched.
    for (const QChar c : batchName)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return platform::Status::failure(
                QStringLiteral("The batch file name %1 holds a control character.").arg(batchName));
    QByteArray literal = QFile::encodeName(batchName);
    // The backslash must be doubled first. For a"b this order gives a\"b; the other way round, the
    // backslash added for the quote would be doubled too and the R string would end early.
    literal.replace('\\', "\\\\").replace('"', "\\\"");
    static const QByteArray key = "CultivarBatchFile<-";
    out.clear();
    for (const std::string &line : platform::splitLines(script)) {
        // Matches only at the very start of a line, so an indented assignment is copied unchanged.
        // On a match the whole old line is dropped, including whatever followed the file name.
        if (line.rfind(key.constData(), 0) == 0)
            out += key + '"' + literal + "\";";
        else
            out += QByteArray::fromStdString(line);
        out += '\n';
    }
    return {};
}

platform::Status rewriteGlueScriptFile(const GlueFiles &files, const QString &batchName)
{
    QFile in(files.script);
    if (!in.open(QIODevice::ReadOnly))
        return platform::Status::failure(QStringLiteral("Cannot read ") + files.script,
                                         files.script);
    QByteArray out;
    if (const platform::Status st = rewriteGlueScript(in.readAll(), batchName, out); !st)
        return st;
    // Closed before the same path is replaced below. The copy is written first, so if that fails
    // the script itself is still the old one.
    in.close();
    if (const platform::Status st = platform::writeFileAtomically(files.scriptCopy, out); !st)
        return st;
    return platform::writeFileAtomically(files.script, out);
}

platform::Status readRunControl(const QString &path, RunControl &control)
{
    std::vector<std::string> lines;
    if (const platform::Status st = platform::readTextLines(path, lines); !st)
        return st;
    return readRunControlLines(path, lines, control);
}

platform::Status readRunControlLines(const QString &path, const std::vector<std::string> &lines,
                                     RunControl &control)
{
    int values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the heading line, so the two values sit at indexes 1 and 2. The failure below
        // reports index + 1, the line number counted from 1.
        const size_t index = static_cast<size_t>(i) + 1;
        // A missing line is read as an empty one; it has no comma and is refused by the same test
        // as a malformed line.
        const QString line = index < lines.size() ? QString::fromLatin1(lines[index]) : QString();
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        bool ok = false;
        values[i] = line.mid(comma + 1, 20).trimmed().toInt(&ok);
        // The comma needs its own test: without one, comma is -1 and mid starts at 0, so a bare
        // "25" would convert. "GLUEFlag,2" gives 2; a number too large for int clears ok.
        if (comma < 0 || !ok)
            return platform::Status::failure(
                QStringLiteral("A whole number was expected after the comma."), path,
                static_cast<int>(index) + 1);
    }
    // Assigned only after both lines have parsed, so a failure leaves control as it was.
    control.runs = values[0];
    control.flag = values[1];
    return {};
}

// Replaces the whole file with three lines. modeIndex counts from 0 while the stored flag counts
// from 1: index 0 writes 1, index 2 writes 3, and a negative index writes 0.
platform::Status writeRunControl(const QString &path, int runs, int modeIndex)
{
    if (!QFileInfo::exists(path))
        return platform::Status::failure(
            QStringLiteral("The file ") + path + QStringLiteral(" was not found."), path);
    return platform::writeTextLines(
        path, {"Time,Value", "NumberOfModelRun," + std::to_string(runs),
               "GLUEFlag," + std::to_string(modeIndex < 0 ? 0 : modeIndex + 1)});
}

platform::Status writeWorkNote(const QString &path, const QString &batchName)
{
    return platform::writeTextLines(path, {QFile::encodeName(batchName).toStdString()});
}

// An unreadable note and an empty one both give an empty string, so callers can't tell them apart
// here.
QString readWorkNote(const QString &path)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines))
        return {};
    return workNoteOfLines(lines);
}

QString workNoteOfLines(const std::vector<std::string> &lines)
{
    if (lines.empty())
        return {};
    // decodeName reverses the encodeName of writeWorkNote; the two must change together.
    return QFile::decodeName(QByteArray::fromStdString(platform::rightTrimmed(lines.front())));
}

QString calibratedCultivarPath(const QString &workFolder, const QString &batchFirstLineText)
{
    // Without a colon the index is -1 and the name is taken from the start of the text. With work
    // folder /w, "Batch:MZ0001" gives /w/MZ0001.cul.
    const qsizetype colon = batchFirstLineText.indexOf(QLatin1Char(':'));
    QString name = batchFirstLineText.mid(colon + 1, 100);
    // Only the name: a "/" there would otherwise name a folder that does not exist.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(workFolder).filePath(name + QStringLiteral(".cul"));
}

platform::Status glueModel(const QString &profilePath, const QString &suiteFolder,
                           const QString &modelCode, const QString &cropCode, GlueModel &out)
{
    out = {};
    out.home = suiteFolder;
    suiteprofile::CropEntries model, genotype;
    if (const platform::Status st =
            suiteprofile::cropEntries(profilePath, modelCode, QStringLiteral("CRD"), model);
        !st)
        return st;
    const QString root = platform::driveRoot(suiteFolder);
    // The first word is the program, the second the module, and later words are ignored. Skipping
    // empty parts keeps doubled blanks from producing an empty module.
    const QStringList words = model.modelCommand.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return platform::Status::failure(
            QStringLiteral("The suite profile file has no %1 entry for the crop model.")
                .arg(modelCode),
            profilePath);
    out.model = QDir::cleanPath(platform::nativeFromStored(words[0], root));
    out.module = words.size() > 1 ? words[1] : QString();
    const QString genotypeFolder =
        model.dataPath.trimmed().isEmpty()
            ? QDir(suiteFolder).filePath(QStringLiteral("Genotype"))
            : QDir::cleanPath(platform::nativeFromStored(model.dataPath, root));
    const cultivarfile::CultivarFileNames names =
        cultivarfile::cultivarFileNames(genotypeFolder, cropCode, model.modelCommand);
    out.cultivars = platform::pathInFolder(genotypeFolder, QFileInfo(names.cultivar).fileName());
    return {};
}

platform::Status posteriorToCsv(const QString &txtPath, const QString &csvPath)
{
    std::vector<std::string> lines;
    if (const platform::Status st = platform::readTextLines(txtPath, lines); !st)
        return st;
    // The blank at the end of the inserted text is turned into a comma by the loop below, so this
    // must come first: "A" "B" becomes "Param","A","B".
    if (!lines.empty())
        lines.front().insert(0, "\"Param\" ");
    // Each blank becomes its own comma, so two in a row make an empty field, and blanks inside
    // quotes are replaced as well.
    for (std::string &line : lines)
        for (char &c : line)
            if (c == ' ')
                c = ',';
    return platform::writeTextLines(csvPath, lines);
}

} // namespace calibration::wizard
