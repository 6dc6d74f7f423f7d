/*
 * Builds the argument lists of the suite's programs and decides which program shows a given output
 * file. PlotOutputFiles routes a list of selected files by the extension of the first one that may
 * be plotted, while Plotfile routes a single file and also takes the selected tree node into
 * account. Both return an OutputRoute that holds either a program with its arguments or a message
 * that tells why there is none. Nothing is started here; the caller has to look at the route
 * first.
 */
#include "command_lines.h"

#include "platform/files.h"
#include "platform/text_io.h"
#include "shell_database.h"
#include <QFileInfo>

namespace shell {

namespace {

// The extension with its dot, in capitals: "run.1.osu" gives ".OSU", a name without a dot gives an
// empty string. The folder is dropped first, so a dot in a folder name is not taken for the
// extension's.
QString upperExtension(const QString &name)
{
    const QString file = QFileInfo(name).fileName();
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : file.mid(dot).toUpper();
}

// The scan starts at index 3, so the first three entries of OutputExtensions() do not count as
// experiment output; their order in that list matters here. The comparison is exact, so the
// argument must already be in capitals and carry its dot.
bool isExperimentOutputExtension(const QString &upperExt)
{
    const QStringList &all = OutputExtensions();
    for (int k = 3; k < all.size(); ++k)
        if (all[k] == upperExt)
            return true;
    return false;
}

bool isApplicationNode(const QString &node)
{
    const QString n = node.trimmed();
    return n == QLatin1String("Seasonal") || n == QLatin1String("Sequence") ||
           n == QLatin1String("Spatial");
}

const QString OverviewMessage = QStringLiteral("Application Overview files can not be analyzed.");
const QString NotPlottable = QStringLiteral("Can not plot this file.");

} // namespace

// Everything goes into one argument, joined by commas: suite folder C:\S, folder C:\S\Maize and
// files A.OUT and B.OUT give the single string "C:\S,C:\S\Maize,A.OUT,B.OUT". Splitting it into
// several list entries would change what the program receives.
QStringList graphProgramArguments(const QString &suiteFolder, const QString &folder,
                                  const QStringList &fileNames)
{
    QString text = suiteFolder + QLatin1Char(',') + folder;
    for (const QString &name : fileNames)
        text += QLatin1Char(',') + name;
    return {text};
}

// Here each file is an argument of its own, and no folder is passed along.
QStringList seasonalAnalysisArguments(const QStringList &fileNames) { return fileNames; }
QStringList sequenceAnalysisArguments(const QStringList &fileNames) { return fileNames; }
QStringList weatherManagerArguments() { return {}; }

QStringList experimentBuilderArguments(const QString &suiteFolder, const QString &folder,
                                       const QString &fileName)
{
    return {suiteFolder + QLatin1Char(',') + folder + QLatin1Char(',') + fileName};
}

// The word New stands where experimentBuilderArguments puts the file name.
QStringList newExperimentArguments(const QString &suiteFolder, const QString &folder)
{
    return {suiteFolder + QLatin1Char(',') + folder + QStringLiteral(",New")};
}

QStringList soilBuilderArguments(const QString &suiteFolder, const QString &folder,
                                 const QString &fileName, const QString &profileId)
{
    return {suiteFolder + QLatin1Char(',') + folder + QLatin1Char(',') + fileName +
            QLatin1Char(',') + profileId};
}

// New follows the suite folder directly; unlike for a new experiment, no data folder is given.
QStringList newSoilFileArguments(const QString &suiteFolder)
{
    return {suiteFolder + QStringLiteral(",New")};
}

QStringList observedDataEditorArguments(const QString &fullFileName) { return {fullFileName}; }
QStringList sensitivityArguments(const QString &expTableName) { return {expTableName}; }

bool isExcludedOutput(const QString &fileName)
{
    static const QStringList names{
        QStringLiteral("HEADER.OUT"),      QStringLiteral("LIST.OUT"),
        QStringLiteral("INFO.OUT"),        QStringLiteral("RUNLIST.OUT"),
        QStringLiteral("MGMTEVENT.OUT"),   QStringLiteral("SOILNIBAL.OUT"),
        QStringLiteral("SOILNOBAL.OUT"),   QStringLiteral("SOILWATBAL.OUT"),
        QStringLiteral("SOILNBALSUM.OUT"), QStringLiteral("SUMMARY.OUT"),
        QStringLiteral("WARNING.OUT")};
    // The folder and the case are taken off before the comparison, so a full path to Summary.out
    // is excluded just like the bare name. The two extensions below are excluded whatever the file
    // is called.
    const QString name = QFileInfo(fileName.trimmed()).fileName().toUpper();
    const QString ext = upperExtension(name);
    return names.contains(name) || ext == QLatin1String(".OOV") || ext == QLatin1String(".OEV");
}

QString noTargetApplicationMessage(const QString &extension)
{
    return QStringLiteral("No target application was found for file extension ") + extension +
           QLatin1Char('.');
}

// The first file left after the exclusions decides for the whole selection: with A.OSU before
// B.OUT both names go to an analysis program, in the other order both go to the graph program.
OutputRoute PlotOutputFiles(const QStringList &selected, const QString &folder,
                            const QString &suiteFolder, const QStringList &overviewFolders)
{
    OutputRoute route;
    for (const QString &name : selected)
        if (!isExcludedOutput(name))
            route.files << name.trimmed();
    if (route.files.isEmpty()) {
        route.message = QStringLiteral("No graphable files were selected.");
        return route;
    }
    const QString first = route.files.first();
    route.extension = upperExtension(first);

    if (QFileInfo(first).fileName().toUpper() == QLatin1String("OVERVIEW.OUT")) {
        // A relative name is taken as lying in the given folder, an absolute one keeps its own, so
        // that the result can be compared with the absolute paths of the allowed folders.
        const QString where = QFileInfo(QFileInfo(first).isAbsolute()
                                            ? first
                                            : folder + QLatin1Char('/') + first)
                                  .absolutePath();
        bool allowed = false;
        for (const QString &f : overviewFolders)
            if (!f.isEmpty() && QFileInfo(f).absoluteFilePath() == where)
                allowed = true;
        if (!allowed) {
            route.message = OverviewMessage;
            return route;
        }
    }

    if (route.extension == QLatin1String(".OUT") || isExperimentOutputExtension(route.extension)) {
        route.program = OutputProgram::Graphics;
        route.arguments = graphProgramArguments(suiteFolder, folder, route.files);
    } else if (route.extension == QLatin1String(".OSU")) {
        // A sequence run's summary says so in columns 20-21 of its first line.
        route.program = OutputProgram::Seasonal;
        const QString path = QFileInfo(first).isAbsolute()
                                 ? first
                                 : platform::findFileCaseInsensitive(folder, first);
        std::vector<std::string> lines;
        // Columns 20-21 are the two characters at offset 19, hence the minimum length of 21. A
        // file that is not found, cannot be read or has a shorter first line stays with the
        // seasonal program.
        if (!path.isEmpty() && platform::readTextLines(path, lines).ok && !lines.empty() &&
            lines.front().size() >= 21) {
            const QString kind = QString::fromLatin1(lines.front().substr(19, 2)).toUpper();
            if (kind == QLatin1String("SQ"))
                route.program = OutputProgram::Sequence;
        }
        route.arguments = route.files;
    } else if (route.extension == QLatin1String(".SNS")) {
        route.program = OutputProgram::Seasonal;
        route.arguments = route.files;
    } else {
        route.message = noTargetApplicationMessage(route.extension);
    }
    return route;
}

OutputRoute Plotfile(const QString &fullFileName, const QString &selectedNodeText,
                     const QString &suiteFolder)
{
    OutputRoute route;
    const QFileInfo info(fullFileName);
    const QString name = info.fileName();
    route.extension = upperExtension(name);
    // An overview is refused under every node; the node only selects the wording of the message.
    if (name.toUpper() == QLatin1String("OVERVIEW.OUT")) {
        route.message = isApplicationNode(selectedNodeText) ? OverviewMessage : NotPlottable;
        return route;
    }
    route.files << name;
    const QString node = selectedNodeText.trimmed();
    // Any name ending in T goes to the graph program, which covers .OUT without naming it.
    if (isExperimentOutputExtension(route.extension) ||
        name.endsWith(QLatin1Char('T'), Qt::CaseInsensitive)) {
        route.program = OutputProgram::Graphics;
    } else if (route.extension == QLatin1String(".OSU")) {
        // The node decides here and the file is not opened, whereas PlotOutputFiles reads the
        // summary's first line. Under any other node the summary is plotted as a graph.
        if (node == QLatin1String("Seasonal") || node == QLatin1String("Spatial"))
            route.program = OutputProgram::Seasonal;
        else if (node == QLatin1String("Sequence"))
            route.program = OutputProgram::Sequence;
        else
            route.program = OutputProgram::Graphics;
    } else {
        route.files.clear();
        route.message = NotPlottable;
        return route;
    }
    // The graph program is told the file's own folder; the analysis programs get the bare name
    // alone.
    if (route.program == OutputProgram::Graphics)
        route.arguments = graphProgramArguments(suiteFolder, info.absolutePath(), {name});
    else
        route.arguments = {name};
    return route;
}

} // namespace shell
