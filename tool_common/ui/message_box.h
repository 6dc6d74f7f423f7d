#pragma once
// Modal message boxes with the program's title and the current skin. Tests install a recorder
// that answers instead of a user, so a window can be driven through its questions.
#include "platform/notice.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>

namespace toolcommon
{

// The default button answers Enter (NoButton: the first accepting button, Qt's choice); an
// empty title shows the program's name.
QMessageBox::StandardButton
messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
           const QString &title = {});

void showInformation(QWidget *parent, const QString &text);
void showWarning(QWidget *parent, const QString &text);
// Confirmation box with Yes and No; true for Yes.
bool askYesNo(QWidget *parent, const QString &text);
// A Yes/No question whose Yes throws work away (delete, reset, overwrite, leave unsaved
// edits): No is the default, so a stray Enter keeps the work. True for Yes.
bool askLosingWork(QWidget *parent, const QString &text, const QString &title = {});
// The default button of a box asking a notice's question: No when its Yes loses work, else
// Qt's own choice.
QMessageBox::StandardButton defaultAnswerOf(const platform::Notice &question);

// While one exists, boxes are not shown: their texts are recorded and they are answered with
// the queued answers (then with defaultAnswer, or the first button offered when that is not
// among them).
class MessageBoxRecorder
{
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder &) = delete;
    MessageBoxRecorder &operator=(const MessageBoxRecorder &) = delete;

    struct Shown {
        QMessageBox::Icon icon;
        QString text;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QString title; // empty: the program's name
    };
    std::vector<Shown> shown;
    std::deque<QMessageBox::StandardButton> answers;
    QMessageBox::StandardButton defaultAnswer = QMessageBox::Yes;

    QStringList texts() const;
    QMessageBox::StandardButton
    answer(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
           const QString &title = {});
};

} // namespace toolcommon
