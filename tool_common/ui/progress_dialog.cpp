#include "tool_common/ui/progress_dialog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace toolcommon
{

namespace
{

// The worker's side: forwards what the work reports to the dialog on the window's thread.
class DialogFeedback : public platform::CancellableFeedback
{
public:
    // Made on the window's thread, as is its timer.
    explicit DialogFeedback(ProgressDialog *dialog) : m_dialog(dialog)
    {
        m_barTimer.setSingleShot(true);
        QObject::connect(&m_barTimer, &QTimer::timeout, m_dialog, [this] { paintBar(); });
    }

    void progress(int percent) override
    {
        percent = qBound(0, percent, 100);
        if (percent == m_lastPercent)
            return;
        m_lastPercent = percent;
        // Blocking: at most 101 round trips per run, and a handler (a test, a gauge) sees the
        // work exactly where it reported.
        QMetaObject::invokeMethod(
            m_dialog,
            [this, percent] {
                showOnBar(percent);
                emit m_dialog->progressReported(percent);
            },
            Qt::BlockingQueuedConnection);
    }

    void message(const QString &text) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_message = text;
        }
        // One posted update at a time; it shows the latest text when it runs.
        if (m_messagePending.exchange(true))
            return;
        QMetaObject::invokeMethod(
            m_dialog,
            [this] {
                m_messagePending = false;
                QString text;
                {
                    QMutexLocker lock(&m_mutex);
                    text = m_message;
                }
                m_dialog->setLabelText(text);
                emit m_dialog->messageReported(text);
            },
            Qt::QueuedConnection);
    }

private:
    // The bar repaints itself at once for each new value, and a modal dialog handles pending
    // events as well: done for every percent, that was over a tenth of the shell's start. So
    // the bar follows at most every BarInterval, with the latest value; the end shows at once.
    static constexpr int BarInterval = 40; // ms
    void showOnBar(int percent)
    {
        m_barPercent = percent;
        if (percent >= 100 || !m_barPainted.isValid() || m_barPainted.hasExpired(BarInterval)) {
            m_barTimer.stop();
            paintBar();
        } else if (!m_barTimer.isActive()) {
            m_barTimer.start(static_cast<int>(BarInterval - m_barPainted.elapsed()));
        }
    }
    void paintBar()
    {
        m_dialog->setValue(m_barPercent);
        m_barPainted.start();
    }

    ProgressDialog *m_dialog;
    int m_lastPercent = -1;
    // The window's thread only.
    int m_barPercent = 0;
    QElapsedTimer m_barPainted;
    QTimer m_barTimer;
    QMutex m_mutex;
    QString m_message;
    std::atomic<bool> m_messagePending{false};
};

std::function<void(ProgressDialog *)> &creationObserver()
{
    static std::function<void(ProgressDialog *)> observer;
    return observer;
}

// The dialogs whose run() is under way, innermost last; the window's thread only.
QList<QPointer<ProgressDialog>> &runningDialogs()
{
    static QList<QPointer<ProgressDialog>> dialogs;
    return dialogs;
}

} // namespace

void ProgressDialog::setCreationObserver(std::function<void(ProgressDialog *)> observer)
{
    creationObserver() = std::move(observer);
}

ProgressDialog::ProgressDialog(const QString &caption, QWidget *parent) : QProgressDialog(parent)
{
    setObjectName(QStringLiteral("progressDialog"));
    setWindowTitle(caption);
    setLabelText(caption);
    setRange(0, 100);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(400);
    setAutoClose(false);
    setAutoReset(false);
    if (creationObserver())
        creationObserver()(this);
}

void ProgressDialog::setVisible(bool visible)
{
    if (visible && m_asideDepth > 0) {
        m_showWhenBack = true;
        return;
    }
    QProgressDialog::setVisible(visible);
}

void ProgressDialog::stepAside()
{
    if (m_asideDepth++ > 0)
        return;
    m_showWhenBack = isVisible();
    QProgressDialog::setVisible(false);
}

void ProgressDialog::comeBack()
{
    if (m_asideDepth == 0 || --m_asideDepth > 0)
        return;
    if (m_showWhenBack && m_running)
        QProgressDialog::setVisible(true);
    m_showWhenBack = false;
}

void askDuringWork(const std::function<void()> &ask)
{
    const auto aside = [&ask] {
        // Only the dialogs running now: one that ask itself runs (a reading behind the
        // question) shows as usual.
        const QList<QPointer<ProgressDialog>> running = runningDialogs();
        for (const QPointer<ProgressDialog> &d : running)
            if (d)
                d->stepAside();
        ask();
        for (const QPointer<ProgressDialog> &d : running)
            if (d)
                d->comeBack();
    };
    if (QThread::currentThread() == qApp->thread())
        aside();
    else
        QMetaObject::invokeMethod(qApp, aside, Qt::BlockingQueuedConnection);
}

platform::Status ProgressDialog::run(const Work &work)
{
    m_cancelRequested = false;
    m_running = true;
    runningDialogs().append(this);
    setValue(0);
    DialogFeedback feedback(this);
    const QMetaObject::Connection onCancel = connect(this, &QProgressDialog::canceled, this, [&] {
        m_cancelRequested = true;
        feedback.cancel();
        // Stays up, blocking the window, until the work has stopped.
        setLabelText(tr("Cancelling..."));
        show();
    });

    platform::Status result;
    QThread *worker = QThread::create([&] { result = work(feedback); });
    QEventLoop loop;
    connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    // Short work never shows the dialog.
    QTimer showLater;
    showLater.setSingleShot(true);
    connect(&showLater, &QTimer::timeout, this, [this, worker] {
        if (worker->isRunning())
            show();
    });
    showLater.start(minimumDuration());
    worker->start();
    loop.exec();
    // A quit of the application ends every event loop, this one too, while the work may still
    // run; its progress reports wait for this thread, so their calls are delivered here until
    // the work has stopped, instead of both threads waiting for each other.
    // A question the work waits on is posted to the application object.
    while (!worker->wait(QDeadlineTimer(20))) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        QCoreApplication::sendPostedEvents(qApp, QEvent::MetaCall);
    }
    delete worker;
    m_running = false;
    runningDialogs().removeAll(QPointer<ProgressDialog>(this));
    // Messages posted by the work that have not run yet refer to feedback, which ends here.
    QCoreApplication::sendPostedEvents(this);
    disconnect(onCancel);
    hide();
    reset(); // no late automatic show
    return result;
}

platform::Status runWithProgress(QWidget *parent, const QString &caption,
                                 const ProgressDialog::Work &work, bool *cancelled)
{
    ProgressDialog dialog(caption, parent);
    const platform::Status st = dialog.run(work);
    if (cancelled)
        *cancelled = dialog.cancelRequested();
    return st;
}

} // namespace toolcommon
