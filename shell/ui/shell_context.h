#pragma once
// What the shell's windows share for the whole run: the crop table, the suite profile, the
// settings block, the launcher, and the folder that stands for the profile's drive.
#include "shell/core/crop_table.h"
#include "shell/core/edition.h"
#include "shell/core/shell_settings.h"
#include "shell/core/suite_profile.h"
#include "shell/ui/launcher.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace shell
{

struct ShellContext {
    CropTable *table = nullptr;
    SuiteProfile *profile = nullptr;
    ProgramSettings *settings = nullptr;
    Launcher *launcher = nullptr;
    QString driveRoot;
    Edition edition = Edition::First;

    // A stored profile value or path setting as a native path.
    QString native(const QString &stored) const;
    // The database utility: the program folder's own in the first build, the "DBManager"
    // setting in the second.
    QString databaseUtility() const;
    // The row's entries from the profile held in memory; ModelCommand and DataPath are empty
    // when the profile has none.
    ProfileLookup lookUp(int rowNumber) const;
};

// Starts the database utility on a database file the caller has closed, and gives the message
// that says so ("Press OK to reconnect the database.") or why nothing was opened.
QString startDatabaseUtility(const ShellContext &context, const QString &databaseFile);
// Starts a program; a start that fails shows the message for its result (HandleError).
bool startProgram(QWidget *parent, const ShellContext &context, const QString &program,
                  const QStringList &arguments, const QString &workingFolder);
// Opens a file for reading: in the text editor of the settings ("Text"); without a usable
// editor, with the desktop's application for the file; without one, a text file in the suite's
// own read-only viewer. A failure names the file and where the editor is set.
void openInTextEditor(QWidget *parent, const ShellContext &context, const QString &file);
// Opens a document (a PDF, a page) with the desktop's application for it, else as
// openInTextEditor does. missingText: the message for a file that is not there (empty: one
// naming the file).
void openDocumentFile(QWidget *parent, const ShellContext &context, const QString &file,
                      const QString &missingText = {});
// Opens a web address or mail link with the desktop's application; without one, a message
// shows the address so it can be copied.
void openAddress(QWidget *parent, const ShellContext &context, const QUrl &address);
// The end of the chain when neither an editor nor the desktop opened a file: the suite's own
// viewer for a text file or a PDF, else a message naming it and where the editor is set.
void viewOrExplain(QWidget *parent, const ShellContext &context, const QString &file);

// Sends the selected output files (names in folder, list order) to the analysis program their
// kind calls for, or tells why nothing was started.
void sendOutputFiles(QWidget *parent, const ShellContext &context, const QStringList &names,
                     const QString &folder);
// Sends one file (a data or output file) to its program, by its kind and the crop tree's
// selected node.
void sendSingleFile(QWidget *parent, const ShellContext &context, const QString &fullName,
                    const QString &treeNode);

} // namespace shell
