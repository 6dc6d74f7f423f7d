#pragma once
// The window side of the main-form services that the common dialogs call back: messages in the
// current skin, the start-error messages, skin loading, and the desktop service the program
// handed its main window. A tool's main window derives from MainFormWindow and adds its version
// information and settings block.
#include "tool_common/core/main_form_services.h"
#include "tool_common/ui/desktop.h"

#include <QMainWindow>
#include <functional>

namespace toolcommon
{

// A modal message of a kind with a set of buttons (MessageButtons); returns the button
// pressed as the services report it (Yes is MessageResultYes). defaultButton (one of the
// MessageButtons, 0 for Qt's choice) is the button Enter presses.
int showServiceMessage(QWidget *parent, MessageKind kind, const QString &text, int buttons,
                       int defaultButton = 0);
// The information box for a start's result code; nothing for a code without a message.
void showStartError(QWidget *parent, quint32 code);
// Applies a skin file; skinName names it whatever happens. A missing file or a kind other
// than a style sheet loads nothing and keeps the current skin.
bool loadSkin(QString &skinName, const QString &fileName);

class MainFormWindow : public QMainWindow, public MainFormServices
{
    Q_OBJECT
public:
    // desktop: the program's service (main() makes it); none, a real one of the window's own.
    explicit MainFormWindow(Desktop *desktop = nullptr, QWidget *parent = nullptr);
    void HandleError(quint32 code, const QString &fileName) override;
    void LoadSkin(const QString &fileName) override;
    // The program's message boxes: the notice's severity gives the icon; a question offers
    // Yes and No.
    void notify(const platform::Notice &notice) override;
    bool ask(const platform::Notice &question) override;

    // Opens documents and links, starts programs and asks for files for this window and the
    // dialogs it opens.
    Desktop &desktop() { return m_handedDesktop.get(); }

    // Runs show (a modal dialog's exec) with the client area dimmed: a shade over it that takes
    // no clicks shows which window waits for the dialog, and goes when show returns.
    int overDimmedClientArea(const std::function<int()> &show);

private:
    HandedDesktop m_handedDesktop;
};

} // namespace toolcommon
