#pragma once
// The update downloader's command page: the "Connection" tab with the fields every ftp request
// uses, the "Commands" tab with one button per request and the four test buttons, and the
// display log below both. Requests run on a worker thread; with "Synchronous" ticked the
// window waits for them behind a progress dialog with Cancel.
#include "platform/ftp_session.h"
#include "utilities/update_downloader/core/ftp_commands.h"
#include "utilities/update_downloader/core/selvak_settings.h"

#include <QDialog>
#include <QMutex>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QThread;

namespace selvak
{

// A listing of the server in a fixed-pitch list filling the window.
class DirectoryWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DirectoryWindow(QWidget *parent = nullptr);
    // An unreadable file leaves the list empty.
    void load(const QString &path);
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list = nullptr;
};

class CommandPanel : public QWidget
{
    Q_OBJECT
public:
    explicit CommandPanel(const QString &folder, QWidget *parent = nullptr);
    ~CommandPanel() override;

    void setFields(const ConnectionFields &fields);
    // The fields as the user left them (the password included, which is never written).
    ConnectionFields fields() const;

    // The display log: more than 200 lines lose their first 50 before the next one.
    void addLine(const QString &line);
    void addLines(const QStringList &lines);
    const QStringList &log() const { return m_log; }
    void clearLog();

    // Runs one request as its button does.
    void run(FtpCommand command);
    // Connects and logs in in the background, whatever "Synchronous" says, so that the requests
    // on the open connection work at once; nothing without a host or while a request runs.
    void connectSession();
    // "Button 1" and "Stress Put": pressed while running, they stop.
    void runRepeatedUpload();
    void toggleStressPut();
    bool isBusy() const { return m_worker != nullptr || m_modalBusy; }

    // The button with caption (the occurrence-th of that caption: "Transmit" and "Recieve"
    // are there twice).
    QPushButton *button(const QString &caption, int occurrence = 0) const;
    QPushButton *stressButton() const { return m_stress; }
    QPushButton *repeatButton() const { return m_repeat; }
    QLabel *informationLabel() const { return m_information; }
    QLabel *stateLabel() const { return m_state; }
    QCheckBox *synchronousBox() const { return m_sync; }
    QCheckBox *authSslBox() const { return m_authSsl; }
    QCheckBox *displayModeBox() const { return m_display; }
    DirectoryWindow *directoryWindow() const { return m_directory; }
    platform::FtpSession &session() { return m_session; }

signals:
    // The byte count of the running transfer, at most once a second.
    void progressShown(qint64 bytes);
    // A request ended having moved bytes (> 0).
    void transferCompleted(qint64 bytes);
    void exitRequested();

private:
    // Runs work on the worker thread, then done on this thread. With modal, waits behind a
    // progress dialog (its Cancel ends the transfer).
    void start(const std::function<void(platform::Feedback *)> &work,
               const std::function<void()> &done, bool modal);
    void queueLine(const QString &line);
    void queueClear();
    void queue(const QString &entry); // a null entry empties the log
    void flushPending();
    void showState();
    void finishRequest(const CommandOutcome &outcome);

    QString m_folder;
    platform::FtpSession m_session;
    ProgressPacer m_pacer;
    QStringList m_log;
    QMutex m_pendingMutex;
    QStringList m_pending; // lines from the worker; a null string empties the log
    QThread *m_worker = nullptr;
    bool m_modalBusy = false; // a synchronous request waits behind its dialog
    std::atomic<bool> m_stop{false};
    bool m_stressRunning = false;
    bool m_repeatRunning = false;

    QLineEdit *m_host = nullptr, *m_port = nullptr, *m_user = nullptr, *m_password = nullptr,
              *m_rangeStart = nullptr, *m_rangeEnd = nullptr, *m_account = nullptr,
              *m_hostDir = nullptr, *m_hostFile = nullptr, *m_localFile = nullptr,
              *m_resumeAt = nullptr;
    QCheckBox *m_display = nullptr, *m_passive = nullptr, *m_sync = nullptr,
              *m_noAutoResume = nullptr, *m_authSsl = nullptr, *m_binary = nullptr;
    QString m_caFile; // from the settings only
    QList<QPair<QString, QPushButton *>> m_buttons;
    QPushButton *m_repeat = nullptr, *m_stress = nullptr;
    QLabel *m_information = nullptr, *m_state = nullptr;
    QPlainTextEdit *m_logView = nullptr;
    QPointer<DirectoryWindow> m_directory;
};

} // namespace selvak
