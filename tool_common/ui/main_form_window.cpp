/*
 * Translates the main-form services' own message kinds, button bits and notices into calls of
 * messageBox, and the button pressed back into the number or yes/no that the caller expects. The
 * work sits in free functions that need no MainFormWindow, and HandleError and LoadSkin only
 * forward to them. Because each box here goes through messageBox, an installed MessageBoxRecorder
 * answers these boxes too.
 */
#include "tool_common/ui/main_form_window.h"

#include "tool_common/core/handle_error.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/skin.h"

#include <QWidget>

namespace toolcommon
{

namespace
{
// Takes one button bit, not a set; 0 ends in the default case as NoButton, which leaves the choice
// to Qt.
QMessageBox::StandardButton standardButton(int button)
{
    switch (button) {
    case ButtonOk:
        return QMessageBox::Ok;
    case ButtonYes:
        return QMessageBox::Yes;
    case ButtonNo:
        return QMessageBox::No;
    case ButtonCancel:
        return QMessageBox::Cancel;
    default:
        return QMessageBox::NoButton;
    }
}
} // namespace

int showServiceMessage(QWidget *parent, MessageKind kind, const QString &text, int buttons,
                       int defaultButton)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (kind) {
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    }
    QMessageBox::StandardButtons offered;
    if (buttons & ButtonOk)
        offered |= QMessageBox::Ok;
    if (buttons & ButtonYes)
        offered |= QMessageBox::Yes;
    if (buttons & ButtonNo)
        offered |= QMessageBox::No;
    if (buttons & ButtonCancel)
        offered |= QMessageBox::Cancel;
    // A set with none of the four known bits would leave the modal box without a button of the
    // caller's, so Ok is offered.
    if (!offered)
        offered = QMessageBox::Ok;
    // Yes gives MessageResultYes, No gives 7 and Cancel 2; Ok shares 1 with whatever else comes
    // back.
    switch (messageBox(parent, icon, text, offered, standardButton(defaultButton))) {
    case QMessageBox::Yes:
        return MessageResultYes;
    case QMessageBox::No:
        return 7;
    case QMessageBox::Cancel:
        return 2;
    default:
        return 1;
    }
}

void showStartError(QWidget *parent, quint32 code)
{
    const QString text = HandleErrorText(code);
    if (!text.isEmpty())
        showInformation(parent, text);
}

bool loadSkin(QString &skinName, const QString &fileName)
{
    skinName = fileName;
    return applySkinFile(fileName);
}

MainFormWindow::MainFormWindow(Desktop *desktop, QWidget *parent)
    : QMainWindow(parent), m_handedDesktop(desktop)
{
}

int MainFormWindow::overDimmedClientArea(const std::function<int()> &show)
{
    // With no central widget there is nothing to dim, but the dialog must still run and its result
    // be returned.
    if (!centralWidget())
        return show();
    // A stack object, so the shade goes on every way out, an exception from show included. The
    // central widget must outlive the call: as the parent it would otherwise delete this child
    // itself.
    QWidget shade(centralWidget());
    shade.setObjectName(QStringLiteral("dimmedClientArea"));
    shade.setAttribute(Qt::WA_TransparentForMouseEvents);
    shade.setAttribute(Qt::WA_StyledBackground);
    shade.setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 70);"));
    shade.setGeometry(centralWidget()->rect());
    shade.show();
    return show();
}

void MainFormWindow::HandleError(quint32 code, const QString &)
{
    // The file name plays no part; the code alone selects the text.
    showStartError(this, code);
}

void MainFormWindow::LoadSkin(const QString &fileName)
{
    // SkinName goes in by reference, so the setting changes even when applySkinFile returns false.
    loadSkin(programSettings().SkinName, fileName);
}

namespace
{
QMessageBox::Icon iconOf(platform::Severity severity)
{
    switch (severity) {
    case platform::Severity::Plain:
        return QMessageBox::NoIcon;
    case platform::Severity::Information:
        return QMessageBox::Information;
    case platform::Severity::Question:
        return QMessageBox::Question;
    case platform::Severity::Warning:
        return QMessageBox::Warning;
    case platform::Severity::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::Information;
}
} // namespace

void MainFormWindow::notify(const platform::Notice &notice)
{
    messageBox(this, iconOf(notice.severity), notice.text, QMessageBox::Ok, QMessageBox::NoButton,
               notice.title);
}

bool MainFormWindow::ask(const platform::Notice &question)
{
    return messageBox(this, iconOf(question.severity), question.text,
                      QMessageBox::Yes | QMessageBox::No, defaultAnswerOf(question),
                      question.title) == QMessageBox::Yes;
}

} // namespace toolcommon
