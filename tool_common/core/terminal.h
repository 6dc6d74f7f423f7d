#pragma once
// A console program started for the user in a terminal window of its own: the first of the
// usual terminal programs found on the search path, each with its own way of being told what
// to run, and a window that can stay open after the program ends so that its last lines can
// be read.
#include <QString>
#include <QStringList>
#include <functional>

namespace toolcommon
{

struct TerminalStart {
    QString terminal;      // the terminal program found; empty when none is
    QStringList arguments; // the terminal's arguments that run the program
    QStringList tried;     // the terminals looked for, in order
};

enum class AfterEnd { Close, WaitForKey };

// How to run program with arguments in a terminal. find looks a program name up on the search
// path (empty when it is not there). With WaitForKey the window says so once the program has
// ended and closes at the next key, keeping the program's exit code.
TerminalStart terminalStart(const QString &program, const QStringList &arguments, AfterEnd afterEnd,
                            const std::function<QString(const QString &)> &find = {});

// "No terminal program was found to run <program> in: none of <tried> is on the search path."
QString noTerminalText(const QString &program, const QStringList &tried);

} // namespace toolcommon
