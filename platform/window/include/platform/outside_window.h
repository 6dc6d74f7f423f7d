#pragma once
// Reaching into another program's window: the top-level window of a process is found by the
// process id it announces (_NET_WM_PID), its name is set (_NET_WM_NAME and WM_NAME) and a key is
// pressed in it (XTest, after the window was given the focus). Only an X11 display allows one
// program to do this to another's window; elsewhere (a Wayland session, no display) each call
// says so and changes nothing.
#include "platform/status.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform
{

class OutsideWindows
{
public:
    // A connection to the display named (empty: the session's $DISPLAY). Null, with why set,
    // when the session has no X11 display or it cannot be reached.
    static std::unique_ptr<OutsideWindows> connect(const QString &display = {},
                                                   QString *why = nullptr);
    ~OutsideWindows();
    OutsideWindows(const OutsideWindows &) = delete;
    OutsideWindows &operator=(const OutsideWindows &) = delete;

    // The shown top-level window of process pid; none while it has not shown one.
    std::optional<std::uint32_t> windowOfProcess(std::int64_t pid);
    // The window's name (its caption) as the window manager shows it; empty when it has none.
    QString name(std::uint32_t window);
    // Sets the window's caption.
    Status setName(std::uint32_t window, const QString &name);
    // Gives the window the focus and presses and releases the key (an X keysym, such as
    // 0xffc0 for F3) in it. Refused, with nothing pressed, when the window does not hold the
    // focus afterwards: the key must not reach another program.
    Status pressKey(std::uint32_t window, std::uint32_t keysym);

private:
    struct Connection;
    explicit OutsideWindows(std::unique_ptr<Connection> c);
    std::unique_ptr<Connection> m_c;
};

// The keysym of the Find-next key of text editors.
inline constexpr std::uint32_t keysymF3 = 0xffc0;

// One attempt at the whole job on process pid's window: caption set, then the key pressed.
// notShown is set (and the status fails) while the process has no window to mark yet, so a
// caller can try again later; other failures are final.
Status markWindowOfProcess(std::int64_t pid, const QString &caption, std::uint32_t keysym,
                           const QString &display = {}, bool *notShown = nullptr);

// The same for a program just started, whose window takes a moment to show: tried at once and
// then every pollMs until it succeeds, fails for good or waitMs have passed, without holding up
// the caller's thread (a timer of context's thread; nothing more happens once context is gone).
// done, when given, gets the outcome.
void markWindowOfProcessWhenShown(std::int64_t pid, const QString &caption, std::uint32_t keysym,
                                  QObject *context, int waitMs = 30000, int pollMs = 100,
                                  std::function<void(const Status &)> done = {},
                                  const QString &display = {});

} // namespace platform
