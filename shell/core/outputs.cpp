#include "shell/core/outputs.h"

#include "formats/outputs/extensions.h"
#include "formats/outputs/summary_layout.h"
#include "shell/core/shell_database.h"
#include "tool_common/run/command_lines.h"

#include "platform/files.h"
#include "platform/text_io.h"

#include <QDir>
#include <QFileInfo>
#include <cctype>

namespace shell::outputfiles
{

namespace
{

QString extensionWithDot(const QString &fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

QString fullPath(const QString &name, const QString &folder)
{
    if (QFileInfo(name).isAbsolute())
        return name;
    const QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    return platform::pathInFolder(folder, name);
}

QStringList graphArguments(const PlotContext &context, const QString &folder,
                           const QStringList &names)
{
    return toolcommon::run::graphProgramArguments(context.suiteFolder, folder, names);
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QDir(a).absolutePath())
               .compare(QDir::cleanPath(QDir(b).absolutePath()), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList analysisOutputFiles(const QString &folder)
{
    QStringList files;
    const QStringList entries =
        QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : entries)
        if (outputs::isModelOutputExtension(extensionWithDot(name)))
            files.append(name);
    return files;
}

bool isSequenceSummary(const QString &path)
{
    std::vector<std::string> lines;
    if (!platform::readTextLines(path, lines) || lines.empty())
        return false;
    const std::string &first = lines.front();
    const int crop = outputs::summaryhead::crop.first;
    if (first.size() < static_cast<size_t>(crop + 1))
        return false;
    return std::toupper(static_cast<unsigned char>(first[crop - 1])) == 'S' &&
           std::toupper(static_cast<unsigned char>(first[crop])) == 'Q';
}

PlotRequest plotOutputFiles(const QStringList &selectedNames, const PlotContext &context)
{
    PlotRequest request;
    request.workingFolder = context.currentFolder;
    QStringList names;
    for (const QString &name : selectedNames) {
        if (outputs::isNeverPlotted(name))
            request.skipped.append(name);
        else
            names.append(name);
    }
    if (names.isEmpty()) {
        request.refusal = QStringLiteral("No graphable files were selected.");
        return request;
    }
    const QString first = names.front();
    request.extension = extensionWithDot(first);

    if (QFileInfo(first).fileName().toUpper() == QLatin1String("OVERVIEW.OUT")) {
        // An overview of an application run can be read as a time series only where the
        // application keeps it; other overview files are text reports.
        const QString folder = QFileInfo(fullPath(first, context.currentFolder)).absolutePath();
        bool allowed = false;
        for (const QString &overviewFolder : context.overviewFolders)
            if (!overviewFolder.trimmed().isEmpty() && sameFolder(folder, overviewFolder))
                allowed = true;
        if (!allowed) {
            request.refusal = QStringLiteral("Application Overview files can not be analyzed.");
            return request;
        }
    }

    if (request.extension == QLatin1String(".OUT") ||
        outputs::isExperimentOutputExtension(request.extension)) {
        request.program = Target::Graphics;
        request.arguments = graphArguments(context, context.currentFolder, names);
    } else if (request.extension == QLatin1String(".OSU")) {
        request.program = isSequenceSummary(fullPath(first, context.currentFolder))
                              ? Target::Sequence
                              : Target::Seasonal;
        request.arguments = names;
    } else if (request.extension == QLatin1String(".SNS")) {
        request.program = Target::Seasonal;
        request.arguments = names;
    } else {
        request.refusal = noTargetMessage(request.extension);
    }
    return request;
}

QString noTargetMessage(const QString &extension)
{
    return QStringLiteral("No target application was found for file extension ") + extension +
           QLatin1Char('.');
}

PlotRequest plotSingleFile(const QString &fullName, const QString &treeNode,
                           const PlotContext &context)
{
    PlotRequest request;
    const QFileInfo file(fullName);
    const QString name = file.fileName();
    const QString node = treeNode.trimmed().toUpper();
    const bool applicationNode = node == QLatin1String("SEASONAL") ||
                                 node == QLatin1String("SEQUENCE") ||
                                 node == QLatin1String("SPATIAL");
    request.extension = extensionWithDot(name);
    if (name.toUpper() == QLatin1String("OVERVIEW.OUT")) {
        request.refusal = applicationNode
                              ? QStringLiteral("Application Overview files can not be analyzed.")
                              : QStringLiteral("Can not plot this file.");
        return request;
    }
    if (outputs::isExperimentOutputExtension(request.extension) ||
        name.endsWith(QLatin1Char('T')) || name.endsWith(QLatin1Char('t'))) {
        request.program = Target::Graphics;
    } else if (request.extension == QLatin1String(".OSU")) {
        if (node == QLatin1String("SEASONAL") || node == QLatin1String("SPATIAL"))
            request.program = Target::Seasonal;
        else if (node == QLatin1String("SEQUENCE"))
            request.program = Target::Sequence;
        else
            request.program = Target::Graphics;
    } else {
        request.refusal = QStringLiteral("Can not plot this file.");
        return request;
    }
    if (request.program == Target::Graphics) {
        request.workingFolder = file.absolutePath();
        request.arguments = graphArguments(context, file.absolutePath(), {name});
    } else {
        // The analysis programs open the name against their working folder; a file that lies
        // elsewhere is given with its full path.
        request.workingFolder = context.dataPath;
        request.arguments = {
            sameFolder(file.absolutePath(), context.dataPath) ? name : file.absoluteFilePath()};
    }
    return request;
}

CurrentSummary currentSummary(const QString &experimentFullName)
{
    CurrentSummary current;
    const QFileInfo file(experimentFullName);
    const QString extension = file.suffix().toUpper();
    if (extension == QLatin1String("SNX") || extension == QLatin1String("GSX")) {
        current.visible = true;
        current.tag = 0;
    } else if (extension == QLatin1String("SQX")) {
        current.visible = true;
        current.tag = 1;
    }
    const QString summaryName = file.completeBaseName() + QStringLiteral(".OSU");
    current.summaryFile = platform::pathInFolder(file.absolutePath(), summaryName);
    return current;
}

} // namespace shell::outputfiles
