#pragma once
// The state the soil builder's commands and profile pages share while the program runs.
#include "tool_common/firstfamily/scale_form.h"

#include <QString>

namespace druma::ui
{

// Which menu items a command leaves enabled is the stage table of core/menus; the flags here are
// the facts beside it that the commands and pages test: whether the start is the caller's,
// what is saved, what is new, and the answers of the exit and Save-As questions.
struct ProgramState {
    bool StartedByCaller = false; // CommandLineStart: cleared at the end of the start-up
    QString SuiteFolder;
    QString SoilFolder;
    QString CallerFileName;
    QString CallerProfileID;
    QString SoilFilePath;
    QString sFileName;
    bool NoProfileOpen = true;
    bool FileSaved = true;
    bool ExitConfirmed = false;
    bool ProfileWorkSaved = true;
    bool FileUntouchedByProfiles = true;
    bool NewFileFlag = false;
    bool NewProfileFlag = true;
    bool ProfileRenamed = false; // EditAfterSaveAs: the Edit after Save As skips the picker
    QString ProfileDeletedMark;
    bool PreviewProfileMode = false; // PreviewShowsProfile

    // The profile being edited: the caption its pages show, whether a new profile still waits
    // for its first Next, and the institute code its identifier begins with.
    QString ProfileCaption;
    bool NewProfileStarted = false;
    QString CurrentInstituteCode;
    // The Save-As dialog's answer.
    QString SaveAsProfileID;
    bool SaveAsCancelled = false;
    // Screen factors of the windows after the main one.
    firstfamily::ScaleFactors Scale;
    bool SplashAsAbout = false; // AboutMode
};

} // namespace druma::ui
