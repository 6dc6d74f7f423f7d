#pragma once
// The main windows' File > Print: the print dialog, then the file to print ("Open file", all
// files); the chosen file goes to the desktop's print command with the chosen printer, by
// argument list, and the start's result is reported as every start is (HandleError).
#include "platform/process.h"

#include <QString>
#include <functional>

class QWidget;

namespace toolcommon
{

class Desktop;

struct PrintFileCommand {
    // The dialogs; tests answer here. Unset: the print dialog and the desktop service's
    // open-file dialog.
    std::function<bool(QString &printerName)> choosePrinter;
    std::function<QString(const QString &title, const QString &filter)> chooseFile;
    // Starts the print command (program, arguments, folder). Unset: the desktop service.
    std::function<platform::LaunchResult(const QString &, const QStringList &, const QString &)>
        start;

    // Whether the print command is installed. Unset: looked up on the search path. Without it
    // a text file is printed by the suite itself on the printer of the print dialog, anything
    // else is refused with a message that says so.
    std::function<bool(const QString &program)> programFound;

    // The command's program and arguments for a file on a printer (empty: the default one).
    static QString program();
    static QStringList arguments(const QString &printerName, const QString &file);

    // Runs the command through desktop, the calling window's service; handleError receives
    // the start's result code and the file.
    void run(QWidget *parent, Desktop &desktop,
             const std::function<void(quint32, const QString &)> &handleError) const;
};

} // namespace toolcommon
