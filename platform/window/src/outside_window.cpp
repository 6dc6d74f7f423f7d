/*
 * Finds a process's window over an xcb connection, renames it and sends it a key through XTest.
 * connect builds the Connection that the other methods share, with its atoms and root window
 * filled in before an OutsideWindows exists. markWindowOfProcess runs one pass on a fresh
 * connection: find, rename, press, stopping at the first failure. markWindowOfProcessWhenShown
 * repeats that pass from single-shot timers as long as the only obstacle is a window not shown
 * yet. The other program may close its window between two requests, so replies are checked before
 * they are used.
 */
#include "platform/outside_window.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtGlobal>

#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace platform
{

namespace
{

// Frees what xcb hands back with malloc.
template <typename T> struct Reply {
    // Null when the request failed or the connection broke, so test the Reply before using the
    // arrow operator.
    T *p = nullptr;
    explicit Reply(T *r) : p(r) {}
    ~Reply() { std::free(p); }
    // A copy would free the same pointer twice.
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;
    T *operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

} // namespace

// Owns the display connection and the data read from it once. connect fills it step by step, and
// an early return there leaves the cleanup to the destructor.
struct OutsideWindows::Connection {
    xcb_connection_t *conn = nullptr;
    xcb_ewmh_connection_t ewmh{};
    // Set once the atoms and screen list have arrived; the destructor wipes ewmh only then.
    bool ewmhReady = false;
    int screen = 0;
    xcb_window_t root = 0;

    ~Connection()
    {
        if (ewmhReady)
            xcb_ewmh_connection_wipe(&ewmh);
        // xcb_connect hands back an object even when it fails, and that one must be released with
        // xcb_disconnect too.
        if (conn)
            xcb_disconnect(conn);
    }

    bool viewable(xcb_window_t w) const
    {
        Reply<xcb_get_window_attributes_reply_t> a(
            xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, w), nullptr));
        // Viewable means that the window and its ancestors are mapped. A window that exists but is
        // not shown yet, or that is unmapped, does not count.
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // Empty when the window has no _NET_WM_PID or is already gone; windowOfProcess relies on this
    // to recognise frames.
    std::optional<std::uint32_t> pidOf(xcb_window_t w)
    {
        std::uint32_t pid = 0;
        if (xcb_ewmh_get_wm_pid_reply(&ewmh, xcb_ewmh_get_wm_pid(&ewmh, w), &pid, nullptr))
            return pid;
        return std::nullopt;
    }

    // Empty both for a window without children and for one that closed in the meantime.
    std::vector<xcb_window_t> children(xcb_window_t w) const
    {
        std::vector<xcb_window_t> out;
        Reply<xcb_query_tree_reply_t> t(
            xcb_query_tree_reply(conn, xcb_query_tree(conn, w), nullptr));
        if (!t)
            return out;
        const xcb_window_t *c = xcb_query_tree_children(t.p);
        out.assign(c, c + xcb_query_tree_children_length(t.p));
        return out;
    }

    // True when w is ancestor itself or lies inside it.
    bool isInside(xcb_window_t w, xcb_window_t ancestor) const
    {
        // Walks up from w through its parents. The root's parent is XCB_NONE, which ends the walk;
        // the cap of 64 levels bounds the number of round trips.
        for (int depth = 0; w != XCB_NONE && depth < 64; ++depth) {
            if (w == ancestor)
                return true;
            Reply<xcb_query_tree_reply_t> t(
                xcb_query_tree_reply(conn, xcb_query_tree(conn, w), nullptr));
            // No reply means w is not a real window any more, or is the special focus value
            // PointerRoot, which names no window. Both count as outside.
            if (!t || t->parent == w)
                return false;
            w = t->parent;
        }
        return false;
    }
};

OutsideWindows::OutsideWindows(std::unique_ptr<Connection> c) : m_c(std::move(c)) {}

// Defined here because the unique_ptr member needs the complete Connection to delete it, and the
// header only declares that type.
OutsideWindows::~OutsideWindows() = default;

std::unique_ptr<OutsideWindows> OutsideWindows::connect(const QString &display, QString *why)
{
    // Sets the reason, if the caller wants one, and yields the null result. On success why stays
    // untouched.
    auto fail = [&](const QString &text) {
        if (why)
            *why = text;
        return std::unique_ptr<OutsideWindows>();
    };
    QByteArray name = display.toLocal8Bit();
    if (name.isEmpty())
        name = qgetenv("DISPLAY");
    if (name.isEmpty())
        return fail(qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                        ? QStringLiteral("A Wayland session lets no program name or press keys "
                                         "in another program's window.")
                        : QStringLiteral("There is no X11 display to reach another program's "
                                         "window on."));
    auto c = std::make_unique<Connection>();
    // Also stores the screen number taken from the name: ":1.0" gives 0, and so does ":1".
    c->conn = xcb_connect(name.constData(), &c->screen);
    if (xcb_connection_has_error(c->conn))
        return fail(QStringLiteral("The X11 display %1 cannot be reached.")
                        .arg(QString::fromLocal8Bit(name)));
    xcb_intern_atom_cookie_t *cookies = xcb_ewmh_init_atoms(c->conn, &c->ewmh);
    if (!xcb_ewmh_init_atoms_replies(&c->ewmh, cookies, nullptr))
        return fail(QStringLiteral("The X11 display %1 does not name its window properties.")
                        .arg(QString::fromLocal8Bit(name)));
    c->ewmhReady = true;
    // The number comes from the display name, so it is checked before it indexes the screen array
    // below.
    if (c->screen < 0 || c->screen >= c->ewmh.nb_screens)
        return fail(QStringLiteral("The X11 display %1 has no screen %2.")
                        .arg(QString::fromLocal8Bit(name))
                        .arg(c->screen));
    c->root = c->ewmh.screens[c->screen]->root;
    return std::unique_ptr<OutsideWindows>(new OutsideWindows(std::move(c)));
}

std::optional<std::uint32_t> OutsideWindows::windowOfProcess(std::int64_t pid)
{
    Connection &c = *m_c;
    // Both conditions matter: a program can own further windows that carry its pid but are not
    // shown.
    auto owned = [&](xcb_window_t w) {
        const auto p = c.pidOf(w);
        return p && static_cast<std::int64_t>(*p) == pid && c.viewable(w);
    };
    // A window manager lists the windows it manages; without one, the top-level windows are
    // the root's children (or, under a manager that frames them, their children).
    xcb_ewmh_get_windows_reply_t list;
    if (xcb_ewmh_get_client_list_reply(&c.ewmh, xcb_ewmh_get_client_list(&c.ewmh, c.screen), &list,
                                       nullptr)) {
        std::optional<std::uint32_t> found;
        for (std::uint32_t i = 0; i < list.windows_len && !found; ++i)
            if (owned(list.windows[i]))
                found = list.windows[i];
        // The list belongs to the reply, so found holds a copy of the id and the wipe comes before
        // the return.
        xcb_ewmh_get_windows_reply_wipe(&list);
        if (found)
            return found;
    }
    // Reached when no client list exists, and also when the list has no match, for instance
    // because the manager has not added a new window yet.
    for (xcb_window_t top : c.children(c.root)) {
        if (owned(top))
            return top;
        // A top-level window without a pid may be a manager's frame, so one level below it is
        // searched. A window that names another process is not opened.
        if (!c.pidOf(top))
            for (xcb_window_t inner : c.children(top))
                if (owned(inner))
                    return inner;
    }
    return std::nullopt;
}

QString OutsideWindows::name(std::uint32_t window)
{
    Connection &c = *m_c;
    xcb_ewmh_get_utf8_strings_reply_t data;
    // _NET_WM_NAME is UTF-8 and is preferred; the older Latin-1 WM_NAME is read only when it is
    // absent.
    if (xcb_ewmh_get_wm_name_reply(&c.ewmh, xcb_ewmh_get_wm_name(&c.ewmh, window), &data,
                                   nullptr)) {
        const QString text = QString::fromUtf8(data.strings, data.strings_len);
        xcb_ewmh_get_utf8_strings_reply_wipe(&data);
        return text;
    }
    // The length counts 4-byte units, so at most 4096 bytes of the name are read.
    Reply<xcb_get_property_reply_t> p(xcb_get_property_reply(
        c.conn, xcb_get_property(c.conn, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 1024),
        nullptr));
    if (!p)
        return {};
    return QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(p.p)),
                               xcb_get_property_value_length(p.p));
}

Status OutsideWindows::setName(std::uint32_t window, const QString &name)
{
    Connection &c = *m_c;
    const QByteArray utf8 = name.toUtf8();
    // Characters outside Latin-1 are lost in this form; the UTF-8 property keeps them.
    const QByteArray latin1 = name.toLatin1();
    // Both names: a window manager shows the newer one, older programs read the other.
    xcb_void_cookie_t a = xcb_ewmh_set_wm_name_checked(
        &c.ewmh, window, static_cast<std::uint32_t>(utf8.size()), utf8.constData());
    xcb_void_cookie_t b = xcb_change_property_checked(
        c.conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
        static_cast<std::uint32_t>(latin1.size()), latin1.constData());
    // Both requests are already sent when the first check waits, and each is checked. If just one
    // fails the call reports failure, though the other name may have been set.
    Reply<xcb_generic_error_t> ea(xcb_request_check(c.conn, a));
    Reply<xcb_generic_error_t> eb(xcb_request_check(c.conn, b));
    if (ea || eb)
        return Status::failure(QStringLiteral("The window's name could not be set (it closed?)."));
    return Status::success();
}

Status OutsideWindows::pressKey(std::uint32_t window, std::uint32_t keysym)
{
    Connection &c = *m_c;
    // This data is cached by the connection and must not be freed, hence no Reply around it.
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(c.conn, &xcb_test_id);
    if (!xtest || !xtest->present)
        return Status::failure(
            QStringLiteral("The X11 display offers no way to press a key (no XTest)."));

    const xcb_setup_t *setup = xcb_get_setup(c.conn);
    const xcb_keycode_t first = setup->min_keycode;
    // Both ends are included: keycodes 8 to 255 make 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    Reply<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        c.conn, xcb_get_keyboard_mapping(c.conn, first, static_cast<std::uint8_t>(count)),
        nullptr));
    xcb_keycode_t code = 0;
    if (map) {
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.p);
        const int per = map->keysyms_per_keycode;
        // The table is flat, with per keysyms for each keycode. With first 8 and per 7, a match at
        // index 14 is k = 2, s = 0 and so keycode 10.
        for (int k = 0; k < count && !code; ++k)
            for (int s = 0; s < per; ++s)
                if (syms[k * per + s] == keysym) {
                    code = static_cast<xcb_keycode_t>(first + k);
                    break;
                }
    }
    // Zero can stand for "not found" because X keycodes start at 8.
    if (!code)
        return Status::failure(QStringLiteral("The keyboard has no key 0x%1.").arg(keysym, 0, 16));

    // Ask the window manager to bring the window forward, and give it the focus ourselves for
    // a display that has none.
    xcb_ewmh_request_change_active_window(
        &c.ewmh, c.screen, window, XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER, XCB_CURRENT_TIME, XCB_NONE);
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c.conn, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // The checked request waits for the server's verdict; focusing a window that is not viewable
    // is an error.
    Reply<xcb_generic_error_t> focusError(
        xcb_request_check(c.conn, xcb_set_input_focus_checked(c.conn, XCB_INPUT_FOCUS_POINTER_ROOT,
                                                              window, XCB_CURRENT_TIME)));
    // The focus is read back, since XTest keys go to whatever holds it and not to a window named
    // in the request. A child of the window, such as its text field, is accepted as well.
    Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(c.conn, xcb_get_input_focus(c.conn), nullptr));
    if (focusError || !focus || !c.isInside(focus->focus, window))
        return Status::failure(
            QStringLiteral("The window did not take the focus; the key was not pressed."));

    xcb_test_fake_input(c.conn, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // Without the release the server would regard the key as still held down.
    xcb_test_fake_input(c.conn, XCB_KEY_RELEASE, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    // A round trip: the key is delivered before the connection closes.
    Reply<xcb_get_input_focus_reply_t> sync(
        xcb_get_input_focus_reply(c.conn, xcb_get_input_focus(c.conn), nullptr));
    return Status::success();
}

Status markWindowOfProcess(std::int64_t pid, const QString &caption, std::uint32_t keysym,
                           const QString &display, bool *notShown)
{
    // Cleared first, so a failure to connect, rename or press reads as final; only the missing
    // window below sets it.
    if (notShown)
        *notShown = false;
    QString why;
    // The connection lives for this call only, so a repeated attempt starts from a fresh one.
    const std::unique_ptr<OutsideWindows> x = OutsideWindows::connect(display, &why);
    if (!x)
        return Status::failure(why);
    const std::optional<std::uint32_t> window = x->windowOfProcess(pid);
    if (!window) {
        if (notShown)
            *notShown = true;
        return Status::failure(QStringLiteral("Program %1 shows no window.").arg(pid));
    }
    // The caption comes before the key, so the program already has its new name when it reacts. If
    // the key then fails, the caption stays changed.
    if (Status st = x->setName(*window, caption); !st)
        return st;
    return x->pressKey(*window, keysym);
}

void markWindowOfProcessWhenShown(std::int64_t pid, const QString &caption, std::uint32_t keysym,
                                  QObject *context, int waitMs, int pollMs,
                                  std::function<void(const Status &)> done, const QString &display)
{
    // What the attempts need, copied because they run after the caller has returned and its
    // references may be gone.
    struct Attempt {
        std::int64_t pid;
        QString caption;
        std::uint32_t keysym;
        QString display;
        // Starts counting at the call, not at the first attempt.
        QDeadlineTimer deadline;
        int pollMs;
        std::function<void(const Status &)> done;
        QPointer<QObject> context;
    };
    auto attempt =
        std::make_shared<Attempt>(Attempt{pid, caption, keysym, display, QDeadlineTimer(waitMs),
                                          pollMs, std::move(done), QPointer<QObject>(context)});
    // The step holds itself only weakly: a strong pointer inside its own closure would form a
    // cycle and never be freed.
    auto step = std::make_shared<std::function<void()>>();
    *step = [attempt, weak = std::weak_ptr<std::function<void()>>(step)] {
        // Once context is gone the chain ends silently and done is not called.
        if (!attempt->context)
            return;
        bool notShown = false;
        const Status st = markWindowOfProcess(attempt->pid, attempt->caption, attempt->keysym,
                                              attempt->display, &notShown);
        // The deadline is tested after the attempt, so even waitMs 0 gives one try. With 30000 and
        // 100 there are at most about 300, fewer as each attempt takes time itself.
        if (notShown && !attempt->deadline.hasExpired()) {
            // The lock succeeds because the timer now running holds the step; the next timer takes
            // over that hold.
            if (const auto again = weak.lock())
                QTimer::singleShot(attempt->pollMs, attempt->context.data(),
                                   [again] { (*again)(); });
            return;
        }
        // Called once with the final outcome: success, a final failure, or the "shows no window"
        // status when time ran out.
        if (attempt->done)
            attempt->done(st);
    };
    // The timers hold the step; the last one lets it go.
    QTimer::singleShot(0, context, [step] { (*step)(); });
}

} // namespace platform
