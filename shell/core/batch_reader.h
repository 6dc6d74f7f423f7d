#pragma once
// Reading back a model batch file: the run's settings kept in its named "!" lines, for the batch
// file utility that runs an existing batch file again.
#include <QString>
#include <string>
#include <vector>

namespace shell
{

struct BatchSettings {
    QString directory;   // "! Directory"
    QString commandLine; // "! Command"
    QString crop;        // "! Crop", trailing blanks kept
    QString experiment;  // "! Experiment"
    QString expNo;       // "! ExpNo"
    QString debug;       // "! Debug"
};

// A line counts for a name when the name occurs anywhere in it; its value is the text after the
// line's first ":", leading blanks removed, at most 80 characters for the crop, experiment and
// position. Folders and command lines are taken whole: the shell writes full paths, and a cut
// one would start the wrong program. When several lines match a name, the last wins; lines that
// match no name are passed over.
BatchSettings readBatchSettings(const std::vector<std::string> &lines);

// The batch file a model command line names: its parameters after the run mode letter, the
// control file left out.
QString referencedBatchFile(const QString &commandLine);
// Whether the command line names the batch file (its name, ignoring case).
bool commandLineNamesBatchFile(const QString &commandLine, const QString &batchFile);

} // namespace shell
