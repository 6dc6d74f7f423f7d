#pragma once
// The contract through which the common dialogs (About box, Setup dialog, plot options) reach
// the program that hosts them. It holds no widget types: the window classes of the host
// implement it, and the dialogs in tool_common/ui call it.
#include "platform/notice.h"
#include "tool_common/core/program_settings.h"
#include <QString>
#include <QtGlobal>

namespace toolcommon
{

// The standard string fields of the running program's version information.
struct VersionInfo {
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
};

// Version information of a suite program: the suite's release numbers (set by the build) with
// the program's own name and description.
VersionInfo programVersionInfo(const QString &programName, const QString &description);
// The suite's release number, one for every program, from the build ("4.5.0.2").
QString suiteVersion();

enum class MessageKind { Warning, Error, Information, Confirmation };
enum MessageButtons : int { ButtonOk = 1, ButtonYes = 2, ButtonNo = 4, ButtonCancel = 8 };
// The value a message box returns for Yes, as callers have always tested it.
inline constexpr int MessageResultYes = 6;
// The notice severity of a message kind (Error is Critical, Confirmation a Question).
platform::Severity severityOf(MessageKind kind);

// The host is the dialogs' notice sink: notify shows a message in the current skin, ask a
// Yes/No question (true for Yes).
class MainFormServices : public platform::NoticeSink
{
public:
    // Shows the message for a start's result code (HandleErrorText); nothing for codes
    // without one. fileName is what was started.
    virtual void HandleError(quint32 code, const QString &fileName) = 0;
    // Loads a skin file and restyles every open window; SkinName names it whatever happens.
    virtual void LoadSkin(const QString &fileName) = 0;
    // A message of a kind with MessageButtons, as callers have always asked for one: a box
    // offering Yes is a question (returns MessageResultYes for Yes, 7 for No); any other is a
    // notice (returns 1). The kind gives the notice's severity. defaultButton ButtonNo makes
    // the question one whose Yes loses work (Enter answers No).
    int showMessage(MessageKind kind, const QString &text, int buttons, int defaultButton = 0);
    virtual VersionInfo versionInfo() const = 0;
    virtual ProgramSettings &programSettings() = 0;
    // Opens the program's help at a context number (F1 in a common dialog). Hosts without
    // help pages leave it doing nothing.
    virtual void showHelp(int context) { (void)context; }
};

} // namespace toolcommon
