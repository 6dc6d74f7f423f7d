#pragma once
// The argument lists the shell starts the suite's programs with. Programs are always started
// with a program path and an argument list, never through a command interpreter, so blanks and
// commas in folder names reach the program unchanged.
#include "crop_table.h"
#include <QString>
#include <QStringList>

namespace shell {

// The graph program: one argument, the suite folder, the file folder and the file names joined
// by "," (the graph program reads its command line as comma-separated items).
QStringList graphProgramArguments(const QString &suiteFolder, const QString &folder,
                                  const QStringList &fileNames);
// The seasonal and the sequence analysis programs: each output file name as an argument.
QStringList seasonalAnalysisArguments(const QStringList &fileNames);
QStringList sequenceAnalysisArguments(const QStringList &fileNames);
// The weather manager, the update downloader and the tool-bar programs take none.
QStringList weatherManagerArguments();
// The experiment builder: suite folder, folder and file name as one comma-separated item;
// a new experiment is folder + "New" in place of the file.
QStringList experimentBuilderArguments(const QString &suiteFolder, const QString &folder,
                                       const QString &fileName);
QStringList newExperimentArguments(const QString &suiteFolder, const QString &folder);
// The soil builder: suite folder, folder, file name and profile identifier; or "New".
QStringList soilBuilderArguments(const QString &suiteFolder, const QString &folder,
                                 const QString &fileName, const QString &profileId);
QStringList newSoilFileArguments(const QString &suiteFolder);
// The observed-data editor: the full file name.
QStringList observedDataEditorArguments(const QString &fullFileName);
// The sensitivity analysis program: the experiment table's name (it reads no parameter).
QStringList sensitivityArguments(const QString &expTableName);

// Where selected model outputs go.
enum class OutputProgram { None, Graphics, Seasonal, Sequence };

// Output files that are never passed to a program: the model's bookkeeping files and the
// overview and evaluation outputs.
bool isExcludedOutput(const QString &fileName);

struct OutputRoute {
    OutputProgram program = OutputProgram::None;
    QStringList arguments;
    QStringList files;   // the files passed on, in list order
    QString message;     // what to tell the user when nothing is started
    QString extension;   // the first file's extension, upper-cased with its dot
};

// Chooses the program for the selected output files (names in folder, in list order) and
// builds its arguments: the first file's extension decides (".OUT" and the experiment output
// extensions the graph program; ".OSU" the sequence program when its first line carries "SQ"
// in columns 20-21, else the seasonal program; ".SNS" the seasonal program). Excluded files
// are dropped first. overviewFolders: the folders whose OVERVIEW.OUT may be passed on (the
// seasonal and sequence data folders); any other OVERVIEW.OUT is refused.
OutputRoute PlotOutputFiles(const QStringList &selected, const QString &folder,
                            const QString &suiteFolder,
                            const QStringList &overviewFolders = {});

// "No target application was found for file extension <ext>." for a program that is missing.
QString noTargetApplicationMessage(const QString &extension);

// The single-file plot of the Data and Outputs pages: by the file's extension and the tree's
// selected node text. Graph program arguments as above; analysis programs get the name alone.
OutputRoute Plotfile(const QString &fullFileName, const QString &selectedNodeText,
                     const QString &suiteFolder);

} // namespace shell
