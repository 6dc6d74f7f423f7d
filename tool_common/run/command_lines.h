#pragma once
// The argument lists the suite's programs are started with. Programs are always started with a
// program path and an argument list, never through a command interpreter, so blanks and commas
// in folder names reach the program unchanged.
#include <QString>
#include <QStringList>

namespace toolcommon::run
{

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

// The comma-separated command line of the experiment builder, the quick experiment, the soil
// builder and the graph program, as those programs read it. Each program gives the items its
// own meaning; this is the one reading of the text.
struct SuiteCommandLine {
    // The arguments joined by single blanks: on Windows the programs got their command line as
    // one text, so a folder with blanks that a terminal split into two arguments comes back
    // whole. Recorded as received.
    QString text;
    // The text split at every ",", each item without its outer blanks and without double
    // quotes: a Windows command line quotes a path that holds blanks ("C:\My Files\KAVEL45"),
    // and no Windows file or folder name holds a double quote. None when the text is empty.
    QStringList items;

    bool isEmpty() const { return text.isEmpty(); }
    // Only blanks (or nothing).
    bool isBlank() const { return text.trimmed().isEmpty(); }
    // Item k (from 0), empty when the command line has fewer items.
    QString item(qsizetype k) const { return k < items.size() ? items[k] : QString(); }
};

SuiteCommandLine readSuiteCommandLine(const QStringList &arguments);
// The same, from the text already joined.
SuiteCommandLine readSuiteCommandText(const QString &text);

} // namespace toolcommon::run
