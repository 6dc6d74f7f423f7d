/*
 * Decides whether the chosen output files can be plotted and with which program and arguments,
 * without starting anything. Files that are never plotted are dropped first, then the first
 * remaining file alone settles how the whole selection is handled. A refusal sets the message and
 * leaves the program empty, but the kept names stay filled.
 */
#include "sensitivity_analysis/core/output_browser.h"

#include "formats/outputs/extensions.h"

#include <QFileInfo>

namespace castiv
{

PlotDecision plotOutputFiles(const QStringList &chosenNames, const QString &suiteFolder,
                             const QString &currentFolder, const QString &graphProgram,
                             bool graphProgramExists)
{
    PlotDecision d;
    // Names are trimmed and lose any folder part, since the folder is passed separately.
    for (const QString &name : chosenNames)
        if (!outputs::isNeverPlotted(name))
            d.kept << QFileInfo(name.trimmed()).fileName();
    if (d.kept.isEmpty()) {
        d.message = QStringLiteral("No graphable files were selected.");
        return d;
    }
    // Upper-cased so the comparisons below ignore case; the kept names retain theirs.
    const QString first = d.kept.first().toUpper();
    const QString ext = outputs::extensionOf(first);
    // Every model output but the .SNS files goes to the graph program; a summary (.OSU) as a
    // list of names.
    const bool toGraph = outputs::isModelOutputExtension(ext) && ext != QLatin1String(".SNS");
    const bool summary = ext == QLatin1String(".OSU");
    if (first == QLatin1String("OVERVIEW.OUT")) {
        d.message = QStringLiteral("Application Overview files can not be analyzed.");
        return d;
    }
    if (!toGraph || graphProgram.isEmpty() || !graphProgramExists) {
        d.message = QStringLiteral("No target application was found for file extension ") + ext +
                    QLatin1Char('.');
        return d;
    }
    d.program = graphProgram;
    d.folder = currentFolder;
    // A summary passes one argument per name. Otherwise everything becomes a single comma-joined
    // argument, such as "suite,folder,A.OUT,B.OUT".
    if (summary)
        d.arguments = d.kept;
    else
        d.arguments = {suiteFolder + QLatin1Char(',') + currentFolder + QLatin1Char(',') +
                       d.kept.join(QLatin1Char(','))};
    return d;
}

} // namespace castiv
