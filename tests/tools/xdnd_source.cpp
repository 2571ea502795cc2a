// xdnd_source X Y FILE...
//
// Drops files on the window at root coordinates (X, Y), the way a file
// manager does it over XDND, for the tests of drops: it finds the top-level
// window there that carries XdndAware (the client window, when a window
// manager's frame is around it), offers the files as text/uri-list only
// (file:/// URIs, percent-encoded, CRLF after each), moves to (X, Y) once with
// the copy action and drops when the target accepts.
//
// It ends by printing one line that says how the drop went, with the exit
// status: 0 "dropped" (and finished), 3 "refused" (the target did not accept
// the position, or finished without success), 4 "no target" (no XDND window
// at (X, Y)), 5 "timed out" (30 s in all: a sanitizer build on a loaded
// machine is slow), 2 "failed" (bad arguments, no display or no selection of
// our own).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr long our_version = 5;
constexpr long oldest_version = 3;  // XdndAware on top-level windows only from 3 on
constexpr auto time_limit = std::chrono::seconds(30);

enum ExitStatus { dropped = 0, failed = 2, refused = 3, no_target = 4, timed_out = 5 };

struct Atoms {
    explicit Atoms(Display* display)
        : aware(XInternAtom(display, "XdndAware", False)),
          selection(XInternAtom(display, "XdndSelection", False)),
          enter(XInternAtom(display, "XdndEnter", False)),
          position(XInternAtom(display, "XdndPosition", False)),
          status(XInternAtom(display, "XdndStatus", False)),
          leave(XInternAtom(display, "XdndLeave", False)),
          drop(XInternAtom(display, "XdndDrop", False)),
          finished(XInternAtom(display, "XdndFinished", False)),
          action_copy(XInternAtom(display, "XdndActionCopy", False)),
          uri_list(XInternAtom(display, "text/uri-list", False)),
          targets(XInternAtom(display, "TARGETS", False)),
          timestamp(XInternAtom(display, "_XDND_SOURCE_TIME", False))
    {
    }

    Atom aware, selection, enter, position, status, leave, drop, finished, action_copy, uri_list, targets,
        timestamp;
};

std::string file_uri_list(const std::vector<std::string>& files)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string list;
    for (const std::string& file : files) {
        list += "file://";
        for (const char c : std::filesystem::absolute(file).string()) {
            const auto byte = static_cast<unsigned char>(c);
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                || std::string_view("-._~/").find(c) != std::string_view::npos) {
                list += c;
            } else {
                list += '%';
                list += hex[byte >> 4];
                list += hex[byte & 15];
            }
        }
        list += "\r\n";
    }
    return list;
}

// The XDND version that window announces; nothing when it is not aware.
std::optional<long> xdnd_version(Display* display, const Atoms& atoms, Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::optional<long> version;
    if (XGetWindowProperty(display, window, atoms.aware, 0, 1, False, XA_ATOM, &type, &format, &count, &remaining,
                           &data) == Success
        && type == XA_ATOM && format == 32 && count == 1)
        version = *reinterpret_cast<const long*>(data);
    if (data)
        XFree(data);
    return version;
}

// The first window on the way down from the root to the deepest window at
// (x, y) that carries XdndAware: the top-level window itself, or the client
// window inside a window manager's frame.
Window find_target(Display* display, const Atoms& atoms, int x, int y)
{
    const Window root = DefaultRootWindow(display);
    Window window = root;
    for (;;) {
        int local_x = 0, local_y = 0;
        Window child = None;
        if (!XTranslateCoordinates(display, root, window, x, y, &local_x, &local_y, &child) || child == None)
            return None;
        if (xdnd_version(display, atoms, child))
            return child;
        window = child;
    }
}

void send_message(Display* display, Window target, Atom type, long l0, long l1, long l2 = 0, long l3 = 0,
                  long l4 = 0)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = l0;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

class Source {
public:
    Source(Display* display, std::vector<std::string> files)
        : m_display(display), m_atoms(display), m_uri_list(file_uri_list(files)),
          m_deadline(std::chrono::steady_clock::now() + time_limit)
    {
        m_window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
        XSelectInput(display, m_window, PropertyChangeMask);
    }

    ExitStatus drop_at(int x, int y)
    {
        const Window target = find_target(m_display, m_atoms, x, y);
        if (target == None)
            return no_target;
        const long theirs = *xdnd_version(m_display, m_atoms, target);
        if (theirs < oldest_version)
            return no_target;
        const long version = std::min(theirs, our_version);

        const std::optional<Time> now = server_time();
        if (!now)
            return timed_out;
        XSetSelectionOwner(m_display, m_atoms.selection, m_window, *now);
        if (XGetSelectionOwner(m_display, m_atoms.selection) != m_window)
            return failed;

        send_message(m_display, target, m_atoms.enter, static_cast<long>(m_window), version << 24,
                     static_cast<long>(m_atoms.uri_list));
        const long point = static_cast<long>((x & 0xFFFF) << 16 | (y & 0xFFFF));
        send_message(m_display, target, m_atoms.position, static_cast<long>(m_window), 0, point,
                     static_cast<long>(*now), static_cast<long>(m_atoms.action_copy));
        const std::optional<XClientMessageEvent> status = reply(target, m_atoms.status);
        if (!status)
            return timed_out;
        if (!(status->data.l[1] & 1)) {
            send_message(m_display, target, m_atoms.leave, static_cast<long>(m_window), 0);
            return refused;
        }

        send_message(m_display, target, m_atoms.drop, static_cast<long>(m_window), 0, static_cast<long>(*now));
        const std::optional<XClientMessageEvent> finished = reply(target, m_atoms.finished);
        if (!finished)
            return timed_out;
        const bool succeeded = version < 5 || (finished->data.l[1] & 1);
        return succeeded ? dropped : refused;
    }

private:
    bool next_event(XEvent& event)
    {
        while (!XPending(m_display)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                m_deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd fd {ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, static_cast<int>(left.count()));
        }
        XNextEvent(m_display, &event);
        return true;
    }

    // A timestamp of the server's, from a change to a property of our own.
    std::optional<Time> server_time()
    {
        XChangeProperty(m_display, m_window, m_atoms.timestamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        while (next_event(event))
            if (event.type == PropertyNotify && event.xproperty.atom == m_atoms.timestamp)
                return event.xproperty.time;
        return std::nullopt;
    }

    // Waits for a message of this type from target, serving the data
    // meanwhile.
    std::optional<XClientMessageEvent> reply(Window target, Atom type)
    {
        XEvent event;
        while (next_event(event)) {
            if (event.type == SelectionRequest)
                serve(event.xselectionrequest);
            else if (event.type == ClientMessage && event.xclient.message_type == type
                     && static_cast<Window>(event.xclient.data.l[0]) == target)
                return event.xclient;
        }
        return std::nullopt;
    }

    // Answers a request for the dropped data: the uri-list, or the list of
    // the types it comes in.
    void serve(const XSelectionRequestEvent& request)
    {
        XEvent answer {};
        answer.xselection.type = SelectionNotify;
        answer.xselection.display = m_display;
        answer.xselection.requestor = request.requestor;
        answer.xselection.selection = request.selection;
        answer.xselection.target = request.target;
        answer.xselection.time = request.time;
        answer.xselection.property = request.property == None ? request.target : request.property;
        if (request.selection != m_atoms.selection) {
            answer.xselection.property = None;
        } else if (request.target == m_atoms.uri_list) {
            XChangeProperty(m_display, request.requestor, answer.xselection.property, m_atoms.uri_list, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(m_uri_list.data()),
                            static_cast<int>(m_uri_list.size()));
        } else if (request.target == m_atoms.targets) {
            const long types[] = {static_cast<long>(m_atoms.targets), static_cast<long>(m_atoms.uri_list)};
            XChangeProperty(m_display, request.requestor, answer.xselection.property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(types), 2);
        } else {
            answer.xselection.property = None;
        }
        XSendEvent(m_display, request.requestor, False, NoEventMask, &answer);
        XFlush(m_display);
    }

    Display* m_display;
    Atoms m_atoms;
    std::string m_uri_list;
    std::chrono::steady_clock::time_point m_deadline;
    Window m_window = None;
};

// Says how it went, as the last line of the output, and gives the status.
int finish(ExitStatus status)
{
    const char* word = status == dropped ? "dropped"
        : status == refused             ? "refused"
        : status == no_target           ? "no target"
        : status == timed_out           ? "timed out"
                                        : "failed";
    std::printf("%s\n", word);
    std::fflush(stdout);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: xdnd_source X Y FILE...\n");
        return finish(failed);
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "xdnd_source: cannot open the display\n");
        return finish(failed);
    }
    Source source(display, std::vector<std::string>(argv + 3, argv + argc));
    const ExitStatus status = source.drop_at(std::atoi(argv[1]), std::atoi(argv[2]));
    XCloseDisplay(display);
    return finish(status);
}
