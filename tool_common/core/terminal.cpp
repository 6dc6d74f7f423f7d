#include "tool_common/core/terminal.h"

#include <QDir>
#include <QStandardPaths>

namespace toolcommon
{

namespace
{

struct Terminal {
    const char *name;
    const char *runFlag; // what comes before the program and its arguments; empty: nothing
};

// Each takes the program and its arguments as separate words after its flag. Terminals that
// take the command as one text to split themselves are left out: an argument with blanks
// would not arrive whole.
constexpr Terminal Terminals[] = {
    {"x-terminal-emulator", "-e"},
    {"gnome-terminal", "--"},
    {"konsole", "-e"},
    {"xfce4-terminal", "-x"},
    {"mate-terminal", "-x"},
    {"terminator", "-x"},
    {"alacritty", "-e"},
    {"kitty", ""},
    {"foot", ""},
    {"urxvt", "-e"},
    {"xterm", "-e"},
};

// Runs the program given after it, then waits for one key (without echo, the terminal's
// settings put back after) and ends with the program's exit code. Without a terminal to read
// from, the wait ends at once.
constexpr const char *WaitForKeyScript = "\"$@\"\n"
                                         "status=$?\n"
                                         "printf '\\n%s' 'Press any key to close this window. '\n"
                                         "saved=$(stty -g 2>/dev/null)\n"
                                         "stty -icanon -echo min 1 time 0 2>/dev/null\n"
                                         "dd bs=1 count=1 >/dev/null 2>&1\n"
                                         "[ -n \"$saved\" ] && stty \"$saved\" 2>/dev/null\n"
                                         "exit $status\n";

} // namespace

TerminalStart terminalStart(const QString &program, const QStringList &arguments, AfterEnd afterEnd,
                            const std::function<QString(const QString &)> &find)
{
    TerminalStart start;
    for (const Terminal &t : Terminals) {
        const QString name = QString::fromLatin1(t.name);
        start.tried << name;
        const QString found = find ? find(name) : QStandardPaths::findExecutable(name);
        if (found.isEmpty())
            continue;
        start.terminal = found;
        if (*t.runFlag)
            start.arguments << QString::fromLatin1(t.runFlag);
        if (afterEnd == AfterEnd::WaitForKey)
            start.arguments << QStringLiteral("/bin/sh") << QStringLiteral("-c")
                            << QString::fromLatin1(WaitForKeyScript) << QStringLiteral("sh");
        start.arguments << program << arguments;
        return start;
    }
    return start;
}

QString noTerminalText(const QString &program, const QStringList &tried)
{
    return QStringLiteral("No terminal program was found to run %1 in: none of %2 is on the "
                          "search path.")
        .arg(QDir::toNativeSeparators(program), tried.join(QStringLiteral(", ")));
}

} // namespace toolcommon
