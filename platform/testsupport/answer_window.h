#pragma once
// Answers a window as soon as it is shown and the event loop that shows it runs (the loop of a
// dialog's exec(), for a modal one): a test waits on the window itself, not on a guessed delay
// that a busy machine can overrun.
#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <utility>

namespace testsupport
{

namespace detail
{

template <class Window> class AnswerNextShown : public QObject
{
public:
    explicit AnswerNextShown(std::function<void(Window *)> answer)
        : QObject(qApp), m_answer(std::move(answer))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !m_answer)
            return false;
        auto *window = qobject_cast<Window *>(watched);
        if (!window || !window->isWindow())
            return false;
        qApp->removeEventFilter(this);
        QPointer<Window> shown(window);
        QMetaObject::invokeMethod(
            this,
            [this, shown, answer = std::move(m_answer)] {
                if (shown)
                    answer(shown);
                deleteLater();
            },
            Qt::QueuedConnection);
        m_answer = nullptr;
        return false;
    }

private:
    std::function<void(Window *)> m_answer;
};

} // namespace detail

// Calls answer with the next window of type Window that is shown, once the event loop runs.
template <class Window> void answerNextShown(std::function<void(Window *)> answer)
{
    new detail::AnswerNextShown<Window>(std::move(answer));
}

// Chooses path, an existing file, in the next file dialog shown and answers the dialog's
// question whether to replace it as a user does: Enter (the default answer) or Yes. A file kept
// leaves the dialog cancelled. The question asked goes to question.
inline void replaceInNextFileDialog(const QString &path, bool replace, QString &question)
{
    answerNextShown<QFileDialog>([path, replace, &question](QFileDialog *chooser) {
        answerNextShown<QMessageBox>([replace, &question](QMessageBox *box) {
            question = box->text();
            if (replace)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        chooser->selectFile(path);
        QMetaObject::invokeMethod(chooser, "accept"); // as the dialog's Save button does
        if (chooser->isVisible())
            chooser->reject();
    });
}

} // namespace testsupport
