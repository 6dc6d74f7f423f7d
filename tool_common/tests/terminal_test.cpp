// The console programs' terminal: the first of the usual terminals installed, told what to run
// in its own way, and the wait for a key that keeps the last lines readable.
#include "tool_common/core/terminal.h"

#include "platform/process.h"

#include <gtest/gtest.h>

using toolcommon::AfterEnd;
using toolcommon::terminalStart;

namespace
{

// A search path holding only the named programs, in /usr/bin.
std::function<QString(const QString &)> installed(const QStringList &names)
{
    return [names](const QString &name) {
        return names.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
    };
}

} // namespace

TEST(Terminal, EachTerminalIsToldWhatToRunInItsOwnWay)
{
    struct Case {
        QStringList installed;
        QString terminal;
        QStringList before; // the arguments before the program
    };
    const std::vector<Case> cases{
        {{"x-terminal-emulator", "xterm"}, "x-terminal-emulator", {"-e"}},
        {{"gnome-terminal"}, "gnome-terminal", {"--"}},
        {{"konsole"}, "konsole", {"-e"}},
        {{"xfce4-terminal"}, "xfce4-terminal", {"-x"}},
        {{"kitty"}, "kitty", {}},
        {{"xterm", "konsole"}, "konsole", {"-e"}},
        {{"xterm"}, "xterm", {"-e"}},
    };
    for (const Case &c : cases) {
        const auto start =
            terminalStart(QStringLiteral("/suite/Tools/Skyrel/Gaddor"), {QStringLiteral("a b")},
                          AfterEnd::Close, installed(c.installed));
        EXPECT_EQ(start.terminal, QStringLiteral("/usr/bin/") + c.terminal)
            << c.installed.join(',').toStdString();
        const QStringList expected = c.before + QStringList{"/suite/Tools/Skyrel/Gaddor", "a b"};
        EXPECT_EQ(start.arguments, expected) << c.terminal.toStdString();
    }
}

TEST(Terminal, NoneInstalledNamesEveryOneLookedFor)
{
    const auto start = terminalStart(QStringLiteral("/suite/Tools/Skyrel/Hurnel"), {},
                                     AfterEnd::WaitForKey, installed({}));
    EXPECT_TRUE(start.terminal.isEmpty());
    EXPECT_TRUE(start.arguments.isEmpty());
    ASSERT_GE(start.tried.size(), 5);
    EXPECT_EQ(start.tried.first(), QStringLiteral("x-terminal-emulator"));
    EXPECT_EQ(start.tried.last(), QStringLiteral("xterm"));
    const QString text =
        toolcommon::noTerminalText(QStringLiteral("/suite/Tools/Skyrel/Hurnel"), start.tried);
    EXPECT_TRUE(text.startsWith("No terminal program was found to run /suite/Tools/Skyrel/Hurnel "
                                "in: none of x-terminal-emulator, gnome-terminal, "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(", xterm is on the search path.")) << text.toStdString();
}

// What the terminal runs: the program's lines, then the prompt; the program's exit code is
// kept. Run here without a terminal, so the wait for a key ends at once.
TEST(Terminal, WaitForKeyShowsThePromptAfterTheProgramAndKeepsItsExitCode)
{
    const auto start =
        terminalStart(QStringLiteral("/bin/sh"), {"-c", "echo 'No file was written.'; exit 3"},
                      AfterEnd::WaitForKey, installed({"xterm"}));
    ASSERT_EQ(start.arguments.value(0), QStringLiteral("-e"));
    const platform::RunResult run =
        platform::runAndWait(start.arguments.value(1), start.arguments.mid(2), {}, 20000);
    ASSERT_TRUE(run.finished) << run.error.toStdString();
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.output.toStdString(),
              "No file was written.\n\nPress any key to close this window. ");
}
