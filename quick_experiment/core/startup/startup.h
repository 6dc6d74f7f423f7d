#pragma once
// How Halvo starts: its command line, the check of its suite folder, and the first-start set-up
// of the work folder <suite>/Halvo, which takes in the example experiments shipped beside the
// program under the names their first lines give.
#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

namespace halvo::startup
{

// ---- command line ------------------------------------------------------------------------------

enum class StartMode {
    Splash,   // no command line: splash, work-folder set-up, then the main window
    OpenFile, // "suite,folder,file": the main window opens the file while it loads
    MainOnly, // any other command line: the main window alone, nothing opened
};

struct CommandLine {
    StartMode mode = StartMode::Splash;
    QString suiteItem; // the first item, kept for what it names; the suite is found as always
    bool openOnStart = false;
    QString startFilePath; // folder item joined with the file item
};

// The arguments read as the suite's command line (toolcommon::run::readSuiteCommandLine); items
// from the fourth on are ignored.
CommandLine parseCommandLine(const QStringList &arguments);

// "Halvo was installed in <program folder>. Database <suite> cannot be found."; empty when the
// suite folder exists.
QString suiteFolderProblem(const QString &programFolder, const QString &suiteFolder);

// ---- work folder -----------------------------------------------------------------------------

// "<suite>/Halvo"
QString workFolder(const QString &suiteFolder);

// The name an example experiment is moved under, from its first line
// ("*EXP.DETAILS: ABCD9901MZ title" or "... ABCD9901 MZ title" gives "ABCD9901.MZX"); empty
// when the line names no experiment.
QString targetNameFromFirstLine(std::string_view firstLine);

struct SetUpReport {
    bool ok = true;
    QString failure;         // why the set-up stopped (work folder not made, a move that failed)
    QStringList moved;       // example → target paths, "from -> to"
    QStringList replaced;    // targets replaced after a Yes
    QStringList deleted;     // examples deleted after a No
    QStringList leftInPlace; // examples whose first line names no experiment, with why
};

// Asked when the target exists already: the question text (target path, a blank, 4189's text).
// True replaces the target, false deletes the example.
using OverwriteQuestion = std::function<bool(const QString &question)>;

// Creates the work folder when missing and moves every "Example*.*" file of programFolder into
// it. A target that exists (in any letter case) is replaced only on a Yes.
SetUpReport setUpWorkFolder(const QString &programFolder, const QString &suiteFolder,
                            const QString &overwriteText, const OverwriteQuestion &ask);

} // namespace halvo::startup
