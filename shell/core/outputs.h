#pragma once
// The crop model's outputs: which files the Analysis page lists and which analysis program each
// kind goes to with what parameters (the extensions and the files never plotted are the output
// format's).
#include <QString>
#include <QStringList>

namespace shell::outputfiles
{

// Files of the folder whose extension is a model-output extension, in folder order.
QStringList analysisOutputFiles(const QString &folder);

enum class Target { None, Graphics, Seasonal, Sequence };

// What the shell starts for a set of output files: the program kind, the argument list, and
// the refusal text shown instead when nothing can be started.
struct PlotRequest {
    Target program = Target::None;
    QStringList arguments;
    QString refusal;     // information text when nothing is started
    QStringList skipped; // selected files that were unselected as not graphable
    QString extension;   // the first file's extension, upper-cased
    QString workingFolder;
};

// A summary output of a sequence run: characters 20-21 of its first line read "SQ".
bool isSequenceSummary(const QString &path);

struct PlotContext {
    QString suiteFolder;
    QString currentFolder;       // where the files lie; relative names are taken from here
    QString dataPath;            // working folder of the seasonal and sequence programs
    QStringList overviewFolders; // folders whose OVERVIEW.OUT may be analysed (applications)
};

// The selected files of one of the output lists, in list order. The first graphable file's
// extension decides the program: the graph program gets one text "<suite>,<folder>,a,b"; the
// seasonal and sequence programs get the names as separate arguments.
PlotRequest plotOutputFiles(const QStringList &selectedNames, const PlotContext &context);

// "No target application was found for file extension <ext>."
QString noTargetMessage(const QString &extension);

// "Plot file" on one file (a data or output file), under the selected tree node.
PlotRequest plotSingleFile(const QString &fullName, const QString &treeNode,
                           const PlotContext &context);

// The "Current" button after a run: shown for seasonal, spatial (tag 0) and sequence (tag 1)
// experiments, with the experiment's ".OSU" summary output as its target.
struct CurrentSummary {
    bool visible = false;
    int tag = 0; // 0 seasonal analysis, 1 sequence analysis
    QString summaryFile;
};
CurrentSummary currentSummary(const QString &experimentFullName);

} // namespace shell::outputfiles
