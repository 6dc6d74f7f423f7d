#pragma once
// What Virmel writes for the GLUE procedure and reads back: the launcher Glue.sh (R's script
// runner on Glue.r), the batch name set into Glue.r, the run settings in SimulationControl.csv,
// the work note GLwork.txt, and the outputs: the posterior distributions turned into .csv and
// the calibrated cultivar file.
#include "platform/status.h"
#include <QByteArray>
#include <QString>
#include <string>
#include <vector>

namespace calibration::wizard
{

// The GLUE files beside the launcher (the profile's DGL entry).
struct GlueFiles {
    QString launcher;      // "<folder>/Glue.sh"
    QString script;        // "<folder>/Glue.r"
    QString scriptCopy;    // "<folder>/Glue.~": the rewritten script, left in place
    QString runControl;    // "<folder>/SimulationControl.csv"
    QString setupLauncher; // "<folder>/Install/Glue_Setup.sh"
    QString setupScript;   // "<folder>/Install/Glue_Setup.r"
};
GlueFiles glueFiles(const QString &launcher);

// The line each launcher holds: exec '<Rscript>' --vanilla '<script>'. Quotes in the paths are
// escaped for the shell that reads it.
QByteArray launcherText(const QString &rscript, const QString &script);
// Writes Glue.sh and Install/Glue_Setup.sh (atomically, mode 755).
platform::Status writeLaunchers(const GlueFiles &files, const QString &rscript);

// The script with every line that begins "CultivarBatchFile<-" made
// CultivarBatchFile<-"<name>"; with "\" and "\"" escaped. A name with a control character is
// refused.
platform::Status rewriteGlueScript(const QByteArray &script, const QString &batchName,
                                   QByteArray &out);
// Rewrites the script file in place (atomically) and leaves the rewritten copy beside it.
platform::Status rewriteGlueScriptFile(const GlueFiles &files, const QString &batchName);

struct RunControl {
    int runs = 0;
    int flag = 0; // 1 all parameters, 2 phenology, 3 growth
};
// Lines 2 and 3: the text after the first ",", at most 20 characters, trimmed. A value that is
// not a whole number is refused, naming the file and line.
platform::Status readRunControl(const QString &path, RunControl &control);
// The same on the lines of a file already read; path names it.
platform::Status readRunControlLines(const QString &path, const std::vector<std::string> &lines,
                                     RunControl &control);
// "Time,Value", "NumberOfModelRun,<runs>", "GLUEFlag,<mode index + 1, 0 when none>". Only an
// existing file is rewritten.
platform::Status writeRunControl(const QString &path, int runs, int modeIndex);

// The work note: one line, the batch file's name without folder.
platform::Status writeWorkNote(const QString &path, const QString &batchName);
QString readWorkNote(const QString &path);
// The same on the lines of a work note already read.
QString workNoteOfLines(const std::vector<std::string> &lines);

// The calibrated cultivar file of a batch: work folder + the text after the first ":" of the
// batch's first line (at most 100 characters) + ".cul", "/" made "_" in that name only.
QString calibratedCultivarPath(const QString &workFolder, const QString &batchFirstLineText);

// What the GLUE script learns from the environment (KAVEL45_HOME, KAVEL45_MODEL,
// KAVEL45_MODULE, KAVEL45_CULTIVARS): the crop model's program and module from the crop's
// model entry of the profile, and the crop's cultivar file in the genotype folder.
struct GlueModel {
    QString home;
    QString model;
    QString module;
    QString cultivars;
};
platform::Status glueModel(const QString &profilePath, const QString &suiteFolder,
                           const QString &modelCode, const QString &cropCode, GlueModel &out);

// A posterior distribution as .csv: "\"Param\" " put before the first line, every blank made
// ",". Written atomically.
platform::Status posteriorToCsv(const QString &txtPath, const QString &csvPath);

} // namespace calibration::wizard
