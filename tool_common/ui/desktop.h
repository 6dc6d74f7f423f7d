#pragma once
// The one way every window reaches the desktop: opening a document or link, starting a program,
// and asking for a file or folder. A program's main() makes one and hands it to its main
// window, which passes it on to the dialogs it opens; window tests hand a DesktopRecorder
// instead, which answers in place of the desktop and the user, as MessageBoxRecorder does for
// message boxes.
#include "platform/process.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace toolcommon
{

class Desktop
{
public:
    virtual ~Desktop() = default;

    // Programs, always as a program path and an argument list.
    // Starts a program without waiting for it.
    virtual platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                         const QString &workingFolder = {});
    // The same, with variables added to the program's environment (a launcher that passes a
    // model's paths on to a script); without any it is start.
    virtual platform::LaunchResult startWithEnvironment(const QString &program,
                                                        const QStringList &arguments,
                                                        const QString &workingFolder,
                                                        const QProcessEnvironment &extra);
    // Starts a program without waiting for it and tells when it ended: ended gets its exit
    // code (-1 when it crashed) on the application's thread (platform::startWithEnd). A window
    // that may close first guards what ended reaches. One still running when the application
    // quits is waited for quitGraceMs, then runs on by itself.
    virtual platform::LaunchResult startWatching(const QString &program,
                                                 const QStringList &arguments,
                                                 const QString &workingFolder,
                                                 std::function<void(int exitCode)> ended,
                                                 int quitGraceMs = 0);
    // Starts a program that opens a document for the user (a text editor, the desktop's
    // opener): started only when the program reports success (platform::startWatched), so a
    // failure lets the caller try the next way.
    virtual platform::LaunchResult startOpener(const QString &program, const QStringList &arguments,
                                               const QString &workingFolder = {});
    virtual bool isRunning(const QString &executableName);

    // The desktop's application for a document or folder; true only when the desktop's opener
    // reported success (a desktop without an application for the file's type answers false).
    virtual bool openDocument(const QString &path);
    // A web address or mail link, on the same terms.
    virtual bool openLink(const QUrl &link);
    // The suite's own read-only viewer on a file; false when it cannot show it.
    virtual bool showInSuiteViewer(QWidget *parent, const QString &path);

    // Files and folders. Filters in Qt form ("Name (*.x);;All Files (*)"); start is a file or
    // folder, and the dialog opens where dialogStart says for it (a save keeps the proposed
    // name). Empty when cancelled.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &start = {},
                                 const QString &filters = {}, QString *selectedFilter = nullptr);
    virtual QStringList openFileNames(QWidget *parent, const QString &title, const QString &start,
                                      const QString &filters);
    // confirmOverwrite false: the caller asks itself (or writes beside the chosen name).
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                                 const QString &filters, QString *selectedFilter = nullptr,
                                 bool confirmOverwrite = true);
    virtual QString folderName(QWidget *parent, const QString &title, const QString &start = {});

    // The whole chain for a file the user asked to see: program (a configured editor or
    // viewer) when set and it reports success; else the desktop's application (skipped when
    // program is the desktop's opener itself); else the suite's own viewer; else a message
    // naming the file (failureText when given). Never silent; false when nothing opened it.
    bool openFile(QWidget *parent, const QString &file, const QString &program = {},
                  const QString &failureText = {});
    // A link through the desktop; else a message showing the address so it can be copied
    // (failureText when given). False when nothing opened it.
    bool openAddress(QWidget *parent, const QUrl &link, const QString &failureText = {});
};

// What a window holds: the service its program handed it, else a real one of its own, so a
// window built without one (a test that does not look at the desktop) still reaches it.
class HandedDesktop
{
public:
    explicit HandedDesktop(Desktop *handed = nullptr) : m_handed(handed) {}
    HandedDesktop(const HandedDesktop &) = delete;
    HandedDesktop &operator=(const HandedDesktop &) = delete;
    Desktop &get() { return m_handed ? *m_handed : m_own; }

private:
    Desktop *m_handed;
    Desktop m_own;
};

// Where a file or folder dialog opens for start: dialogStart(start, fallback); a save keeps its
// proposed file name, in the folder dialogStart finds for the name's folder.
QString chooserStart(const QString &start, bool save, const QString &fallback);

// The desktop's opener program (xdg-open); empty when the desktop has none.
QString desktopOpener();
// False when the desktop has no opener at all, or, for a local file, no application for its
// type. Links other than local files count as openable whenever the opener exists.
bool desktopOpens(const QUrl &url);

// A service that starts and shows nothing: every request is recorded; choosers take the queued
// answers in order (then "", as a cancel).
class DesktopRecorder : public Desktop
{
public:
    DesktopRecorder() = default;
    DesktopRecorder(const DesktopRecorder &) = delete;
    DesktopRecorder &operator=(const DesktopRecorder &) = delete;

    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
        QProcessEnvironment environment;         // the variables added, if any
        std::function<void(int exitCode)> ended; // a watched start's, for the test to call
    };
    struct Question {
        QString kind; // "open", "openMany", "save", "folder"
        QString title;
        QString start;
        QString filters;
    };
    std::vector<Start> starts;
    QStringList opened; // documents handed to the desktop
    QList<QUrl> links;  // links handed to the desktop
    QStringList viewed; // files shown in the suite's own viewer
    std::vector<Question> questions;
    std::deque<QString> answers; // one per question; openMany splits on '\n'
    bool startsSucceed = true;   // what start and startOpener report
    bool opens = true;           // whether the desktop has an application for documents
    bool linksOpen = true;       // whether the desktop has a browser and a mail program
    bool viewerShows = true;     // whether the suite's viewer can show a file
    bool running = false;        // what isRunning answers

    platform::LaunchResult start(const QString &program, const QStringList &arguments,
                                 const QString &workingFolder = {}) override;
    platform::LaunchResult startWithEnvironment(const QString &program,
                                                const QStringList &arguments,
                                                const QString &workingFolder,
                                                const QProcessEnvironment &extra) override;
    platform::LaunchResult startOpener(const QString &program, const QStringList &arguments,
                                       const QString &workingFolder = {}) override;
    // Recorded as a start that keeps ended, for the test to call as the program's end.
    platform::LaunchResult startWatching(const QString &program, const QStringList &arguments,
                                         const QString &workingFolder,
                                         std::function<void(int exitCode)> ended,
                                         int quitGraceMs = 0) override;
    bool isRunning(const QString &executableName) override;
    bool openDocument(const QString &path) override;
    bool openLink(const QUrl &link) override;
    bool showInSuiteViewer(QWidget *parent, const QString &path) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &start,
                         const QString &filters, QString *selectedFilter = nullptr) override;
    QStringList openFileNames(QWidget *parent, const QString &title, const QString &start,
                              const QString &filters) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &start,
                         const QString &filters, QString *selectedFilter = nullptr,
                         bool confirmOverwrite = true) override;
    QString folderName(QWidget *parent, const QString &title, const QString &start = {}) override;

private:
    QString next(const QString &kind, const QString &title, const QString &start,
                 const QString &filters);
};

} // namespace toolcommon
