#pragma once
// Long work with a progress dialog: the work runs on a worker thread while a dialog with a
// progress bar, a message line and Cancel keeps the window painting. The work gets a
// platform::Feedback: its progress and messages reach the dialog, Cancel sets its flag, and the
// work polls isCancelled() and leaves files and tables as they were.
//
// Work that touches a database opens its own connection inside the work function: a Qt
// connection belongs to the thread that opened it.
#include "platform/feedback.h"
#include "platform/status.h"

#include <QProgressDialog>
#include <functional>

namespace toolcommon
{

class ProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    using Work = std::function<platform::Status(platform::Feedback &)>;

    explicit ProgressDialog(const QString &caption, QWidget *parent = nullptr);

    // Runs work on a worker thread and returns its status once it has ended. The dialog shows
    // when the work lasts longer than minimumDuration(); the parent window takes no input
    // meanwhile but repaints.
    platform::Status run(const Work &work);
    // Whether Cancel was pressed during the last run.
    bool cancelRequested() const { return m_cancelRequested; }

    // Called with every dialog made from now on (null: none); window tests use it to reach a
    // dialog that a command makes and runs itself.
    static void setCreationObserver(std::function<void(ProgressDialog *)> observer);

    // Hidden while a question of the work is open (see askDuringWork); a show asked for
    // meanwhile, the delayed one included, waits until it has been answered.
    void setVisible(bool visible) override;

signals:
    // On the window's thread, each time the work reports a new percentage. The work waits
    // until this has been handled, so a handler sees the work where it reported.
    void progressReported(int percent);
    // On the window's thread with the latest message of the work (messages in quick
    // succession may arrive as the last of them), for a status line that follows it too.
    void messageReported(const QString &text);

private:
    friend void askDuringWork(const std::function<void()> &ask);
    void stepAside();
    void comeBack();

    bool m_cancelRequested = false;
    bool m_running = false;
    int m_asideDepth = 0;
    bool m_showWhenBack = false;
};

// Shows a question, a notice or an input box for work that runs behind a progress dialog: ask
// runs on the window's thread (the caller, on the worker, waits for it to return) while every
// progress dialog then running steps aside, and those dialogs come back once it has returned.
// A window-modal progress dialog over the window would otherwise cover the question and take
// its keys, and the work would wait for an answer that cannot be given. Called on the window's
// thread, ask runs at once in the same way.
void askDuringWork(const std::function<void()> &ask);

// Runs work with a ProgressDialog captioned caption over parent. cancelled (may be null) tells
// whether the user pressed Cancel.
platform::Status runWithProgress(QWidget *parent, const QString &caption,
                                 const ProgressDialog::Work &work, bool *cancelled = nullptr);

} // namespace toolcommon
