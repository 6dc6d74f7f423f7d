#include "sensitivity_analysis/core/output_browser.h"

#include <QFileInfo>

namespace castiv
{

namespace
{

// The extension table: entry 1 and entries 4-30 are plotted by the graph program; entry 3
// (.SNS) has no program; entry 2 (.OSU, also entry 12) takes the list-of-names form.
const QStringList &extensions()
{
    static const QStringList table = {
        ".OUT", ".OSU", ".SNS", ".OPG", ".OPN", ".OPC", ".OSN", ".OSC", ".OSW", ".OEB",
        ".OMO", ".OSU", ".OWE", ".OOV", ".OEV", ".OCH", ".OFL", ".OPS", ".OSP", ".OOP",
        ".OEN", ".OTS", ".OPU", ".OFN", ".OPP", ".OLC", ".OLN", ".OLP", ".OET", ".OST"};
    return table;
}

QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toUpper();
}

} // namespace

bool isNeverPlotted(const QString &fileName)
{
    static const QStringList names = {"HEADER.OUT",    "LIST.OUT",       "INFO.OUT",
                                      "RUNLIST.OUT",   "MGMTEVENT.OUT",  "SOILNIBAL.OUT",
                                      "SOILNOBAL.OUT", "SOILWATBAL.OUT", "SOILNBALSUM.OUT",
                                      "SUMMARY.OUT",   "WARNING.OUT"};
    const QString name = QFileInfo(fileName).fileName().trimmed().toUpper();
    const QString ext = extensionOf(name);
    return names.contains(name) || ext == QLatin1String(".OOV") || ext == QLatin1String(".OEV");
}

PlotDecision plotOutputFiles(const QStringList &chosenNames, const QString &suiteFolder,
                             const QString &currentFolder, const QString &graphProgram,
                             bool graphProgramExists)
{
    PlotDecision d;
    for (const QString &name : chosenNames)
        if (!isNeverPlotted(name))
            d.kept << QFileInfo(name.trimmed()).fileName();
    if (d.kept.isEmpty()) {
        d.message = QStringLiteral("No graphable files were selected.");
        return d;
    }
    const QString first = d.kept.first().toUpper();
    const QString ext = extensionOf(first);
    const qsizetype entry = extensions().indexOf(ext) + 1; // 0: not in the table
    // .OSU is entry 2 (the form) and entry 12 (the graph program) alike.
    const bool toGraph = entry == 1 || entry >= 4 || extensions().lastIndexOf(ext) >= 3;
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
    if (entry == 2)
        d.arguments = d.kept;
    else
        d.arguments = {suiteFolder + QLatin1Char(',') + currentFolder + QLatin1Char(',') +
                       d.kept.join(QLatin1Char(','))};
    return d;
}

} // namespace castiv
