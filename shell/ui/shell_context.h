#pragma once
// What the shell's windows share for the whole run: the crop table, the suite profile, the
// settings block, the launcher, and the folder that stands for the profile's drive.
#include "crop_table.h"
#include "launcher.h"
#include "shell_settings.h"
#include "suite_profile.h"

#include <QString>

class QWidget;

namespace shell
{

struct ShellContext {
    CropTable *table = nullptr;
    SuiteProfile *profile = nullptr;
    ProgramSettings *settings = nullptr;
    Launcher *launcher = nullptr;
    QString driveRoot;

    // A stored profile value or path setting as a native path.
    QString native(const QString &stored) const;
    // The row's entries from the profile held in memory; ModelCommand and DataPath are empty
    // when the profile has none.
    ProfileLookup lookUp(int rowNumber) const;
};

// Starts a program; a start that fails shows the message for its result (HandleError).
bool startProgram(QWidget *parent, const ShellContext &context, const QString &program,
                  const QStringList &arguments, const QString &workingFolder);
// Opens a file in the text editor of the settings ("Text"); without a usable editor the
// desktop's application for the file opens it.
void openInTextEditor(QWidget *parent, const ShellContext &context, const QString &file);

// Sends the selected output files (names in folder, list order) to the analysis program their
// kind calls for, or tells why nothing was started.
void sendOutputFiles(QWidget *parent, const ShellContext &context, const QStringList &names,
                     const QString &folder);
// Sends one file (a data or output file) to its program, by its kind and the crop tree's
// selected node.
void sendSingleFile(QWidget *parent, const ShellContext &context, const QString &fullName,
                    const QString &treeNode);

} // namespace shell
