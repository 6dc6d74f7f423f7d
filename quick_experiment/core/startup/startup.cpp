/*
 * Works out how the program was asked to start and prepares the work folder under the suite
 * folder. parseCommandLine turns the arguments into a start mode and, for a full command line, the
 * file to open. setUpWorkFolder creates the folder if needed, then moves each example out of the
 * program folder under the name targetNameFromFirstLine reads from its content. Nothing is kept
 * between calls: a moved or deleted example is no longer found at the next start, while one left
 * in place is looked at again.
 */
#include "quick_experiment/core/startup/startup.h"

#include "platform/files.h"
#include "platform/text_io.h"
#include "tool_common/run/command_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <filesystem>
#include <system_error>

namespace halvo::startup
{

namespace
{
QString nativeFolder(const QString &path)
{
    return QDir::toNativeSeparators(path);
}
} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    const toolcommon::run::SuiteCommandLine line = toolcommon::run::readSuiteCommandLine(arguments);
    CommandLine cl;
    if (line.isEmpty())
        return cl;
    // From here on MainOnly is the fallback: fewer than three items, or an empty folder item,
    // return with it and with openOnStart still false. The suite item is kept only once three
    // items are present.
    cl.mode = StartMode::MainOnly;
    if (line.items.size() < 3)
        return cl;
    cl.suiteItem = line.item(0);
    const QString folder = line.item(1);
    if (folder.isEmpty())
        return cl;
    cl.openOnStart = true;
    cl.mode = StartMode::OpenFile;
    cl.startFilePath = folder + QLatin1Char('/') + line.item(2);
    return cl;
}

QString suiteFolderProblem(const QString &programFolder, const QString &suiteFolder)
{
    if (QFileInfo(suiteFolder).isDir())
        return {};
    return QStringLiteral("Halvo was installed in ") + nativeFolder(programFolder) +
           QStringLiteral(". Database ") + nativeFolder(suiteFolder) +
           QStringLiteral(" cannot be found.");
}

QString workFolder(const QString &suiteFolder)
{
    return QDir(suiteFolder).filePath(QStringLiteral("Halvo"));
}

QString targetNameFromFirstLine(std::string_view firstLine)
{
    // Eight letters or digits, an optional single blank, then two more, followed by white space or
    // the end of the line. "*exp.details: abcd9901 mz Title" gives "ABCD9901.MZX", while
    // "ABCD9901MZ7" does not match. As only letters and digits are captured, the name cannot
    // contain a path separator and stays inside the work folder.
    static const QRegularExpression identifier(
        QStringLiteral("^\\s*\\*EXP\\.DETAILS:\\s*([A-Za-z0-9]{8}) ?([A-Za-z0-9]{2})(\\s|$)"),
        QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps each byte to one character, so bytes outside ASCII in the title cannot make the
    // conversion fail.
    const QString line = QString::fromLatin1(firstLine.data(), qsizetype(firstLine.size()));
    const auto m = identifier.match(line);
    if (!m.hasMatch())
        return {};
    return m.captured(1).toUpper() + QLatin1Char('.') + m.captured(2).toUpper() + QLatin1Char('X');
}

// Any failure returns at once with ok set to false; examples handled before it stay moved or
// deleted and remain listed in the report.
SetUpReport setUpWorkFolder(const QString &programFolder, const QString &suiteFolder,
                            const QString &overwriteText, const OverwriteQuestion &ask)
{
    SetUpReport report;
    const QString work = workFolder(suiteFolder);
    if (!QFileInfo(work).isDir()) {
        std::error_code ec;
        // Missing parent folders are created as well, the suite folder included. The folder is
        // tested again afterwards, so success rests on its being there and not on the error code
        // alone.
        std::filesystem::create_directories(work.toStdString(), ec);
        if (ec || !QFileInfo(work).isDir()) {
            report.ok = false;
            report.failure =
                QStringLiteral("Cannot create the folder ") + nativeFolder(work) +
                QStringLiteral(": ") +
                QString::fromLocal8Bit(ec ? ec.message() : std::string("not a folder"));
            return report;
        }
    }

    for (const QString &example :
         platform::listFilesCaseInsensitive(programFolder, {QStringLiteral("Example*.*")})) {
        std::vector<std::string> lines;
        if (platform::Status s = platform::readTextLines(example, lines); !s) {
            report.ok = false;
            report.failure = s.describe();
            return report;
        }
        // An empty file has no first line; the empty text matches nothing, so the file is left in
        // place and reported.
        const QString name = targetNameFromFirstLine(lines.empty() ? "" : lines.front());
        if (name.isEmpty()) {
            report.leftInPlace << nativeFolder(example) +
                                      QStringLiteral(": its first line names no experiment "
                                                     "(*EXP.DETAILS: and an identifier such as "
                                                     "ABCD9901MZ).");
            continue;
        }
        const QString target = QDir(work).filePath(name);
        // Looked up anew for each example, so when two examples name the same experiment, the
        // second finds the first one's file and the question is asked.
        const QString existing = platform::findFileCaseInsensitive(work, name);
        if (!existing.isEmpty()) {
            // An empty callback counts as a No, which deletes the example and keeps the existing
            // file.
            if (ask && ask(nativeFolder(target) + QLatin1Char(' ') + overwriteText)) {
                report.replaced << nativeFolder(existing);
            } else {
                if (!QFile::remove(example)) {
                    report.ok = false;
                    report.failure = QStringLiteral("Cannot delete ") + nativeFolder(example) +
                                     QStringLiteral(": ") + QFile(example).errorString();
                    return report;
                }
                report.deleted << nativeFolder(example);
                continue;
            }
        }
        // rename() replaces an existing target in one step, so no moment is left without it.
        std::error_code ec;
        std::filesystem::rename(example.toStdString(), target.toStdString(), ec);
        if (ec) {
            report.ok = false;
            report.failure = QStringLiteral("Cannot move ") + nativeFolder(example) +
                             QStringLiteral(" to ") + nativeFolder(target) + QStringLiteral(": ") +
                             QString::fromLocal8Bit(ec.message());
            return report;
        }
        if (!existing.isEmpty() && QFileInfo(existing).fileName() != name)
            QFile::remove(existing); // the same name in other letters: one file remains
        report.moved << nativeFolder(example) + QStringLiteral(" -> ") + nativeFolder(target);
    }
    return report;
}

} // namespace halvo::startup
