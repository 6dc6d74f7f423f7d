// A small window of our own that stands in for an outside text editor in the tests: it shows
// one top-level window that announces its process id, and writes what happens to it, one line
// each, to the file after --log (else to its output): "ready <pid>", "name <caption>" when its
// name changes, "key 0x<keysym>" when a key is pressed in it. It ends after the first key (with
// --stay, to be looked at, it goes on), or after a minute, so a failed test leaves nothing
// running. Other arguments (the file an editor would open) are ignored.
#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace
{

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

std::string property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type)
{
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, 1024), nullptr);
    std::string text;
    if (r)
        text.assign(static_cast<const char *>(xcb_get_property_value(r)),
                    static_cast<size_t>(xcb_get_property_value_length(r)));
    std::free(r);
    return text;
}

xcb_keysym_t keysymOf(xcb_connection_t *c, xcb_keycode_t code)
{
    xcb_get_keyboard_mapping_reply_t *r =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
    xcb_keysym_t sym = 0;
    if (r && r->keysyms_per_keycode > 0)
        sym = xcb_get_keyboard_mapping_keysyms(r)[0];
    std::free(r);
    return sym;
}

} // namespace

int main(int argc, char **argv)
{
    std::FILE *log = stdout;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        if (i + 1 < argc && std::strcmp(argv[i], "--log") == 0)
            log = std::fopen(argv[i + 1], "w");
        stay = stay || std::strcmp(argv[i], "--stay") == 0;
    }
    if (!log)
        return 2;
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 3;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    xcb_screen_t *screen = it.data;

    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {
        screen->white_pixel, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_PROPERTY_CHANGE |
                                 XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 320, 200, 1,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
    const xcb_atom_t netPid = atom(c, "_NET_WM_PID");
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    const std::uint32_t pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netPid, XCB_ATOM_CARDINAL, 32, 1, &pid);
    const char title[] = "Stand-in editor";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        sizeof title - 1, title);
    xcb_map_window(c, w);
    xcb_flush(c);
    // Ready once the server has mapped the window; what comes before (the properties just set)
    // is nothing to log.
    for (bool mapped = false; !mapped;) {
        xcb_generic_event_t *e = xcb_wait_for_event(c);
        if (!e)
            return 4;
        mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                 reinterpret_cast<xcb_map_notify_event_t *>(e)->window == w;
        std::free(e);
    }
    std::fprintf(log, "ready %u\n", pid);
    std::fflush(log);

    const std::time_t end = std::time(nullptr) + 60;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    bool done = false;
    while (!done && std::time(nullptr) < end && !xcb_connection_has_error(c)) {
        xcb_generic_event_t *e = xcb_poll_for_event(c);
        if (!e) {
            poll(&fd, 1, 500);
            continue;
        }
        switch (e->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<xcb_property_notify_event_t *>(e);
            if (p->atom == netName)
                std::fprintf(log, "name %s\n", property(c, w, netName, utf8).c_str());
            break;
        }
        case XCB_KEY_PRESS: {
            const auto *k = reinterpret_cast<xcb_key_press_event_t *>(e);
            std::fprintf(log, "key 0x%x\n", keysymOf(c, k->detail));
            done = !stay;
            break;
        }
        default:
            break;
        }
        std::fflush(log);
        std::free(e);
    }
    xcb_disconnect(c);
    if (log != stdout)
        std::fclose(log);
    return 0;
}
