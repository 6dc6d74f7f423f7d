/*
 * Starts programs, opens documents and links, and shows file dialogs for the suite, each with a
 * fallback where the desktop offers no help. Desktop does the real work: documents and links go
 * through xdg-open or, without it, Qt's desktop services, and openFile adds the suite's own viewer
 * and finally a message. The file dialogs share choose, with chooserStart picking where they open.
 * DesktopRecorder takes the same calls for tests, notes them and returns prepared results without
 * starting or showing anything.
 */
#include "tool_common/ui/desktop.h"

#include "platform/suite_folder.h"
#include "tool_common/ui/choosers.h"
#include "tool_common/ui/message_box.h"
#include "tool_common/ui/text_viewer.h"
#include "tool_common/ui/whole_text.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTreeView>

namespace toolcommon
{

namespace
{

// A file counts as text when its first 8192 bytes hold no zero byte. An empty file therefore
// passes, and one that cannot be opened does not.
bool holdsText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return !file.read(8192).contains('\0');
}

// A file dialog of the given kind. Where the desktop has no dialog of its own, Qt's shows the
// folder's files with their size, type and date; every column gets the width of its texts, as a
// date or a name cut in the middle cannot be read.
QStringList choose(QWidget *parent, const QString &title, const QString &start,
                   const QString &filters, QFileDialog::AcceptMode accept,
                   QFileDialog::FileMode mode, QFileDialog::Options options,
                   QString *selectedFilter = nullptr)
{
    QFileDialog dialog(parent, title, start, filters);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    dialog.setOptions(options);
    // selectedFilter works both ways: a non-empty value preselects that filter, and the user's
    // choice is written back. After a cancel it keeps its old value.
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    // These child views exist only when Qt draws the dialog itself. With the desktop's own dialog
    // the search returns null and the adjustment is skipped.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView")))
        details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The places at its side (the computer, the home folder) are named whole too.
    if (auto *places = dialog.findChild<QListView *>(QStringLiteral("sidebar")))
        keepItemsWhole(places);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles();
}

} // namespace

QString chooserStart(const QString &start, bool save, const QString &fallback)
{
    if (!save)
        return dialogStart(start, fallback);
    const QString text = start.trimmed();
    if (text.isEmpty())
        return fallback;
    const QFileInfo info(text);
    // A folder, or one written as a folder (ending in a separator), is no proposed file name. A
    // name without an extension is still a name: a station code is proposed bare.
    if (info.isDir() || text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\')))
        return dialogStart(text, fallback);
    // A bare proposed name goes into the fallback folder, not the terminal's working folder.
    const QString folder =
        QDir::isRelativePath(text) ? fallback : dialogStart(info.path(), fallback);
    return QDir(folder).filePath(info.fileName());
}

QString desktopOpener()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
}

// Asks in advance whether the desktop has an application for the address. Only a missing opener or
// an empty answer from xdg-mime gives false; where the question cannot be settled the answer is
// true and the opener decides. Links that are not local files are not looked up.
bool desktopOpens(const QUrl &url)
{
    if (desktopOpener().isEmpty())
        return false;
    if (!url.isLocalFile())
        return true;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).isDir())
        return true; // every desktop has a file manager
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true; // nothing to ask: trust the opener
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    // The wait blocks the caller, for at most five seconds plus one after the kill. It also fails
    // when the query could not be started; both cases count as unknown, hence true.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    // xdg-mime prints the name of the default application's desktop entry, or nothing when none is
    // set for the type.
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

platform::LaunchResult Desktop::start(const QString &program, const QStringList &arguments,
                                      const QString &workingFolder)
{
    return platform::startDetached(program, arguments, workingFolder);
}

platform::LaunchResult Desktop::startWithEnvironment(const QString &program,
                                                     const QStringList &arguments,
                                                     const QString &workingFolder,
                                                     const QProcessEnvironment &extra)
{
    // Without extra variables this is an ordinary start, so it takes the same path as one.
    if (extra.isEmpty())
        return start(program, arguments, workingFolder);
    return platform::startDetached(program, arguments, workingFolder, extra);
}

platform::LaunchResult Desktop::startOpener(const QString &program, const QStringList &arguments,
                                            const QString &workingFolder)
{
    return platform::startWatched(program, arguments, workingFolder);
}

platform::LaunchResult Desktop::startWatching(const QString &program, const QStringList &arguments,
                                              const QString &workingFolder,
                                              std::function<void(int exitCode)> ended,
                                              int quitGraceMs)
{
    return platform::startWithEnd(program, arguments, workingFolder, std::move(ended), quitGraceMs);
}

bool Desktop::isRunning(const QString &executableName)
{
    return platform::isRunning(executableName);
}

// The opener exits with an error when the desktop has no application for the document (3 or
// 4, "no method available"); only its own success counts as opened. Without an opener at all,
// Qt's own desktop services are the last try.
bool Desktop::openDocument(const QString &path)
{
    const QString opener = desktopOpener();
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // Asked before the opener runs, so a document without an application is refused here and
    // openFile can go on to the suite's viewer.
    if (!desktopOpens(QUrl::fromLocalFile(path)))
        return false;
    return startOpener(opener, {path}, QFileInfo(path).absolutePath()).started;
}

bool Desktop::openLink(const QUrl &link)
{
    // Local files take the document path, so they get the check for an application as well.
    if (link.isLocalFile())
        return openDocument(link.toLocalFile());
    const QString opener = desktopOpener();
    if (opener.isEmpty())
        return QDesktopServices::openUrl(link);
    // The encoded form goes on the command line, where a space in the address reads %20.
    return startOpener(opener, {link.toString(QUrl::FullyEncoded)}, {}).started;
}

bool Desktop::showInSuiteViewer(QWidget *parent, const QString &path)
{
    // The text test comes first, so the viewer is never opened on a binary or unreadable file.
    return holdsText(path) && openViewer<TextViewer>(parent, path);
}

QString Desktop::openFileName(QWidget *parent, const QString &title, const QString &start,
                              const QString &filters, QString *selectedFilter)
{
    // A cancelled dialog yields an empty list, from which value(0) makes an empty string; callers
    // read that as no choice.
    return choose(parent, title, chooserStart(start, false, platform::suiteFolder()), filters,
                  QFileDialog::AcceptOpen, QFileDialog::ExistingFile, {}, selectedFilter)
        .value(0);
}

QStringList Desktop::openFileNames(QWidget *parent, const QString &title, const QString &start,
                                   const QString &filters)
{
    return choose(parent, title, chooserStart(start, false, platform::suiteFolder()), filters,
                  QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, {});
}

QString Desktop::saveFileName(QWidget *parent, const QString &title, const QString &start,
                              const QString &filters, QString *selectedFilter,
                              bool confirmOverwrite)
{
    // With confirmOverwrite false the dialog accepts an existing file without asking, so the
    // question is left to the caller.
    return choose(parent, title, chooserStart(start, true, platform::suiteFolder()), filters,
                  QFileDialog::AcceptSave, QFileDialog::AnyFile,
                  confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite,
                  selectedFilter)
        .value(0);
}

QString Desktop::folderName(QWidget *parent, const QString &title, const QString &start)
{
    return choose(parent, title, chooserStart(start, false, platform::suiteFolder()), {},
                  QFileDialog::AcceptOpen, QFileDialog::Directory, QFileDialog::ShowDirsOnly)
        .value(0);
}

// Tries the given program, then the desktop's application, then the suite's viewer, and returns
// true at the first that works. Only when all have failed does the user see a message, failureText
// if there is one, and the result is false.
bool Desktop::openFile(QWidget *parent, const QString &file, const QString &program,
                       const QString &failureText)
{
    // Each way counts only when it reports success; otherwise the next one follows.
    if (!program.isEmpty() && startOpener(program, {file}, QFileInfo(file).absolutePath()).started)
        return true;
    const QString opener = desktopOpener();
    // A bare name ("xdg-open", the default text editor) is the program the search path finds.
    const QString programPath =
        QDir::isRelativePath(program) ? QStandardPaths::findExecutable(program) : program;
    // Canonical paths are compared, so a symbolic link to the opener is recognised too. If the
    // given program was the opener itself, it has just failed on this file and is not tried a
    // second time.
    const bool programIsOpener =
        !programPath.isEmpty() && !opener.isEmpty() &&
        QFileInfo(programPath).canonicalFilePath() == QFileInfo(opener).canonicalFilePath();
    if (!programIsOpener && openDocument(file))
        return true;
    if (showInSuiteViewer(parent, file))
        return true;
    showInformation(parent, !failureText.isEmpty()
                                ? failureText
                                : QStringLiteral("There is no program to open ") +
                                      QDir::toNativeSeparators(file) + QLatin1Char('.'));
    return false;
}

bool Desktop::openAddress(QWidget *parent, const QUrl &link, const QString &failureText)
{
    // An invalid link is not tried at all. The default message carries the address, so the user
    // can still copy it by hand.
    if (link.isValid() && openLink(link))
        return true;
    showInformation(parent, !failureText.isEmpty()
                                ? failureText
                                : QStringLiteral("No web browser or mail program could be "
                                                 "started for this address. Copy it from "
                                                 "here:\n\n") +
                                      link.toString());
    return false;
}

// Notes the call and returns the outcome set in startsSucceed. The other recording starts go
// through this one, so every kind of start lands in the same list in the order of the calls.
platform::LaunchResult DesktopRecorder::start(const QString &program, const QStringList &arguments,
                                              const QString &workingFolder)
{
    starts.push_back({program, arguments, workingFolder, QProcessEnvironment(), {}});
    platform::LaunchResult result;
    result.started = startsSucceed;
    if (!startsSucceed)
        result.error = QStringLiteral("not started (test)");
    return result;
}

platform::LaunchResult DesktopRecorder::startWithEnvironment(const QString &program,
                                                             const QStringList &arguments,
                                                             const QString &workingFolder,
                                                             const QProcessEnvironment &extra)
{
    platform::LaunchResult result = DesktopRecorder::start(program, arguments, workingFolder);
    // The entry that start has just added is the last one, so the environment is filled in there.
    starts.back().environment = extra;
    return result;
}

platform::LaunchResult DesktopRecorder::startOpener(const QString &program,
                                                    const QStringList &arguments,
                                                    const QString &workingFolder)
{
    return DesktopRecorder::start(program, arguments, workingFolder);
}

platform::LaunchResult DesktopRecorder::startWatching(const QString &program,
                                                      const QStringList &arguments,
                                                      const QString &workingFolder,
                                                      std::function<void(int exitCode)> ended, int)
{
    platform::LaunchResult result = DesktopRecorder::start(program, arguments, workingFolder);
    // The callback is kept and not called here; a test can run it from the entry to play the end
    // of the program.
    starts.back().ended = std::move(ended);
    return result;
}

bool DesktopRecorder::isRunning(const QString &)
{
    return running;
}

bool DesktopRecorder::openDocument(const QString &path)
{
    opened.append(path);
    return opens;
}

bool DesktopRecorder::openLink(const QUrl &link)
{
    links.append(link);
    return linksOpen;
}

bool DesktopRecorder::showInSuiteViewer(QWidget *, const QString &path)
{
    viewed.append(path);
    return viewerShows;
}

// Notes the question and hands out the prepared answers in order, first in, first out. When none
// are left it returns an empty string, which callers take as a cancelled dialog. The start path is
// noted as it was passed, without chooserStart.
QString DesktopRecorder::next(const QString &kind, const QString &title, const QString &start,
                              const QString &filters)
{
    questions.push_back({kind, title, start, filters});
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

QString DesktopRecorder::openFileName(QWidget *, const QString &title, const QString &start,
                                      const QString &filters, QString *)
{
    return next(QStringLiteral("open"), title, start, filters);
}

QStringList DesktopRecorder::openFileNames(QWidget *, const QString &title, const QString &start,
                                           const QString &filters)
{
    // One prepared answer stands for the whole selection, with a line break between files:
    // "/a\n/b" gives two paths. An empty answer must give an empty list, because split would
    // return one empty name.
    const QString answer = next(QStringLiteral("openMany"), title, start, filters);
    return answer.isEmpty() ? QStringList() : answer.split(QLatin1Char('\n'));
}

QString DesktopRecorder::saveFileName(QWidget *, const QString &title, const QString &start,
                                      const QString &filters, QString *, bool)
{
    return next(QStringLiteral("save"), title, start, filters);
}

QString DesktopRecorder::folderName(QWidget *, const QString &title, const QString &start)
{
    return next(QStringLiteral("folder"), title, start, {});
}

} // namespace toolcommon
