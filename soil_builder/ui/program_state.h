#pragma once
// The state the soil builder's commands and profile pages share while the program runs.
#include "tool_common/firstfamily/scale_form.h"

#include <QString>

namespace druma::ui
{

struct ProgramState {
    bool StartedByCaller = false;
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
    bool ProfileRenamed = false;
    QString ProfileDeletedMark;
    bool PreviewProfileMode = false;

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
    bool SplashAsAbout = false;
};

} // namespace druma::ui
