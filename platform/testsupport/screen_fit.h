#pragma once
// Windows on a small screen. useScreenSize() gives the offscreen platform one screen of the
// given size; it must run before the application starts (a test class's initMain). fitProblems()
// names what keeps a shown window from being usable there, and WindowWalk checks every window
// that shows while it lives, closing each modal one once checked so that the command that
// opened it returns.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QList>

#include <vector>

class QAction;
class QWidget;

namespace testsupport
{

// The screen of a small laptop.
inline constexpr int smallScreenWidth = 1366;
inline constexpr int smallScreenHeight = 768;

void useScreenSize(int width = smallScreenWidth, int height = smallScreenHeight);

// Empty when the window fits: its frame inside the screen's available area; every visible push
// and tool button (those of button boxes too) inside the window, the screen and the widgets that
// hold it (a scroll area's viewport holds what it scrolls, so only the area itself must show);
// no horizontal header section narrower than its text, nor one of a list pushed past its right
// edge where all its columns would fit, nor one of a table that never scrolls sideways past its
// right edge; no cell of such a table showing less than its whole text; no label, check box or
// radio button, and no item of a list or tree, that shows less than its whole text (an ellipsis
// counts as cut); no chart text (title, axis label, legend entry) shortened, outside its view or
// over another.
QStringList fitProblems(const QWidget *window);
// Waits until fitProblems(window) is empty, at most timeoutMs: what a window fetches in the
// background (a file dialog's folder, its files' dates) arrives in a time of its own, so a
// window is checked once it has it. False when it never fits.
bool waitUntilFits(const QWidget *window, int timeoutMs = 5000);

class WindowWalk : public QObject
{
public:
    struct Seen {
        QString name; // class name and window title
        QStringList problems;
    };

    WindowWalk();
    ~WindowWalk() override;

    std::vector<Seen> seen;
    // Modal windows are closed once checked (rejected, for dialogs).
    bool closeModal = true;

    // The windows seen that did not fit, one line each with what was wrong.
    QStringList failures() const;
    // Checks a window shown by the test itself (not through a command).
    void check(QWidget *window);
    // Waits until every window that showed has been checked (a chart's a moment after it
    // shows), at most timeoutMs; false when one is still waiting.
    bool waitForChecks(int timeoutMs = 5000);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_waiting = 0; // windows shown whose check has not run yet
};

// Every command of a main window's menu bar (submenus followed), but those whose text holds one
// of skip (case ignored): exit, print and the like, which open no window of the program.
QList<QAction *> menuCommands(const QWidget *mainWindow, const QStringList &skip = {});

// Triggers each command in turn, as the user would pick it from the menu, while walk checks the
// windows it opens; windows it left open are closed before the next. The names of the commands
// that opened nothing are returned, so a test can see that the walk reached its windows.
QStringList runCommands(WindowWalk &walk, const QList<QAction *> &commands);

} // namespace testsupport
