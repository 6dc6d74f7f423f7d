/*
 * Shows modal message boxes, or lets an installed recorder answer them without any window. All the
 * helpers end in messageBox, which asks g_recorder first and builds a real QMessageBox only when
 * there is none. A recorder installs itself when constructed and withdraws when destroyed, so its
 * lifetime is the span in which boxes are suppressed.
 */
#include "tool_common/ui/message_box.h"

#include <QGuiApplication>

namespace toolcommon
{

namespace
{
// Holds one recorder, not a stack: a second one takes over from the first, and when it is
// destroyed none is installed, even if the first still exists.
MessageBoxRecorder *g_recorder = nullptr;
}

MessageBoxRecorder::MessageBoxRecorder()
{
    g_recorder = this;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    // A recorder that has since been replaced must not remove its successor.
    if (g_recorder == this)
        g_recorder = nullptr;
}

QStringList MessageBoxRecorder::texts() const
{
    QStringList list;
    for (const Shown &s : shown)
        list.append(s.text);
    return list;
}

QMessageBox::StandardButton MessageBoxRecorder::answer(QMessageBox::Icon icon, const QString &text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton,
                                                       const QString &title)
{
    // Text and title are kept as the caller passed them, before the line breaks are converted or
    // an empty title is filled in.
    shown.push_back({icon, text, defaultButton, title});
    QMessageBox::StandardButton choice = defaultAnswer;
    if (!answers.empty()) {
        choice = answers.front();
        answers.pop_front();
    }
    // An answer that is not offered gives way to the first offered of Ok, Yes, No, Cancel: the
    // initial defaultAnswer Yes on a box with only Ok returns Ok. A queued answer is used up even
    // then.
    if (!buttons.testFlag(choice)) {
        for (QMessageBox::StandardButton b :
             {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            if (buttons.testFlag(b))
                return b;
    }
    return choice;
}

QMessageBox::StandardButton messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton,
                                       const QString &boxTitle)
{
    if (g_recorder)
        return g_recorder->answer(icon, text, buttons, defaultButton, boxTitle);
    QString title = boxTitle;
    if (title.isEmpty())
        title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty())
        title = QGuiApplication::applicationName();
    // Texts carry the suite's carriage-return line breaks; the box shows them as line breaks.
    QString shown = text;
    // The pair goes first; otherwise "a\r\nb" would become two line breaks instead of one.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(icon, title, shown, buttons, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    // File names and addresses in a message can be copied from it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A default that is not among the offered buttons is ignored, which leaves Qt's choice.
    if (defaultButton != QMessageBox::NoButton && buttons.testFlag(defaultButton))
        box.setDefaultButton(defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void showInformation(QWidget *parent, const QString &text)
{
    messageBox(parent, QMessageBox::Information, text);
}

void showWarning(QWidget *parent, const QString &text)
{
    messageBox(parent, QMessageBox::Warning, text);
}

bool askYesNo(QWidget *parent, const QString &text)
{
    return messageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool askLosingWork(QWidget *parent, const QString &text, const QString &title)
{
    return messageBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No, title) == QMessageBox::Yes;
}

QMessageBox::StandardButton defaultAnswerOf(const platform::Notice &question)
{
    return question.losesWork ? QMessageBox::No : QMessageBox::NoButton;
}

} // namespace toolcommon
