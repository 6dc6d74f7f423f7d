/*
 * Builds the set of callable parts through which the calibration windows reach the desktop, and
 * uses such a set to open text files. The standard parts forward to the suite's service, or run
 * Qt's input, modal and print dialogs directly. A set with parts left empty is filled from the
 * standard one before use, because the text file opener calls its parts without testing them.
 */
#include "calibration/ui/desktop.h"

#include "platform/process.h"
#include "tool_common/ui/desktop.h"
#include "tool_common/ui/message_box.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>

namespace calibration::ui
{

Desktop Desktop::standard(toolcommon::Desktop &service)
{
    Desktop d;
    toolcommon::Desktop *s = &service;
    d.saveFile = [s](QWidget *parent, const QString &title, const QString &where,
                     const QString &filter) {
        return s->saveFileName(parent, title, where, filter, nullptr, false);
    };
    d.openFile = [s](QWidget *parent, const QString &title, const QString &where,
                     const QString &filter) {
        return s->openFileName(parent, title, where, filter);
    };
    d.chooseFolder = [s](QWidget *parent, const QString &where) {
        return s->folderName(parent, QStringLiteral("Select folder"), where);
    };
    // The text goes in as the proposed answer and comes back as the typed one. On cancel Qt
    // returns a null string, so the caller's text is emptied as well and the old value must not be
    // relied on.
    d.askText = [](QWidget *parent, const QString &caption, const QString &prompt, QString &text) {
        bool ok = false;
        text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, text, &ok);
        return ok;
    };
    d.start = [s](const QString &program, const QStringList &arguments, const QString &folder,
                  const QProcessEnvironment &extra) {
        if (extra.isEmpty())
            return s->start(program, arguments, folder).started;
        // The service starts programs in the suite's own environment; only the launcher of the
        // search needs variables of its own on top.
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(folder);
        // Setting a process environment replaces the whole inherited one, so the system's
        // variables are loaded first. The extra ones go in after them and win where a name occurs
        // in both.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(extra);
        process.setProcessEnvironment(env);
        // Detached, the program keeps running after the local process object is destroyed on
        // return. The result tells whether it started, not how it ended.
        return process.startDetached();
    };
    d.openUrl = [s](const QUrl &url) { return s->openLink(url); };
    d.showInViewer = [s](QWidget *parent, const QString &path) {
        return s->showInSuiteViewer(parent, path);
    };
    d.isRunning = [s](const QString &name) { return s->isRunning(name); };
    d.showModal = [](QDialog &dialog) { return dialog.exec(); };
    // The printer name is written after acceptance, so a cancelled dialog leaves the caller's
    // value as it was.
    d.choosePrinter = [](QString &printer) {
        QPrinter p;
        QPrintDialog dialog(&p);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        printer = p.printerName();
        return true;
    };
    return d;
}

// Works on a copy and leaves this set unchanged. An unset std::function tests false and throws
// when called, so a new part needs a line here as well as one in the standard set.
Desktop Desktop::completed(toolcommon::Desktop &service) const
{
    const Desktop s = standard(service);
    Desktop d = *this;
    if (!d.saveFile)
        d.saveFile = s.saveFile;
    if (!d.openFile)
        d.openFile = s.openFile;
    if (!d.chooseFolder)
        d.chooseFolder = s.chooseFolder;
    if (!d.askText)
        d.askText = s.askText;
    if (!d.start)
        d.start = s.start;
    if (!d.openUrl)
        d.openUrl = s.openUrl;
    if (!d.showInViewer)
        d.showInViewer = s.showInViewer;
    if (!d.isRunning)
        d.isRunning = s.isRunning;
    if (!d.showModal)
        d.showModal = s.showModal;
    if (!d.choosePrinter)
        d.choosePrinter = s.choosePrinter;
    return d;
}

void openTextFile(QWidget *parent, const Desktop &desktop, const QString &editor,
                  const QString &path)
{
    // A blank editor setting skips this step. A successful start ends the search for an opener,
    // even if the editor later fails to read the file.
    if (!editor.trimmed().isEmpty() &&
        desktop.start(editor, {path}, QString(), QProcessEnvironment()))
        return;
    if (desktop.openUrl(QUrl::fromLocalFile(path)))
        return;
    if (!desktop.showInViewer(parent, path))
        toolcommon::showInformation(parent, QStringLiteral("There is no program to open ") +
                                                QDir::toNativeSeparators(path) + QLatin1Char('.'));
}

} // namespace calibration::ui
