#include "x11/x11_driver.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "help/help_viewer.h"
#include "x11/desktop_colour.h"
#include "x11/desktop_window.h"
#include "x11/root_wallpaper.h"
#include "x11/task_windows.h"
#include "x11/wallpaper_mark.h"
#include "x11/window_properties.h"
#include "x11/x_errors.h"

namespace win16 {

std::unique_ptr<X11Driver> X11Driver::open()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    // FLTK ends the process when it cannot open a display itself, so the
    // connection is opened here first and handed to it later.
    Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    catch_x_errors(display);
    return std::unique_ptr<X11Driver>(new X11Driver(display));
}

// FLTK's start on the display (its atoms, the input method and the compose
// table) takes longer than a whole wallpaper change, so it waits until
// something needs FLTK: a wallpaper shown at the start comes first.
void X11Driver::start_fltk()
{
    if (std::exchange(m_fltk_started, true))
        return;
    fl_open_display(m_display);
    // Ours instead of FLTK's, which ends the program on any error.
    catch_x_errors(m_display);
    // WM_CLASS "tapestro", "Tapestro".
    Fl_Window::default_xclass("tapestro");
    // A window manager that starts later frames our windows.
    Fl::add_system_handler(window_manager_changed, this);
}

// A window manager that starts (anew, or replacing another) frames the
// windows already there; it knows nothing of which of ours was active.
int X11Driver::window_manager_changed(void* event, void* driver)
{
    const XEvent& x_event = *static_cast<const XEvent*>(event);
    if (x_event.type == ReparentNotify && x_event.xreparent.parent != DefaultRootWindow(fl_display))
        static_cast<X11Driver*>(driver)->m_reframed = true;
    return 0;
}

X11Driver::~X11Driver() { Fl::remove_system_handler(window_manager_changed); }

namespace {

// A popup with neither caption nor dialog frame shows bare.
bool is_bare_popup(HWND hwnd)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    return (style & WS_POPUP) && !(style & (WS_CAPTION | WS_DLGFRAME | WS_BORDER));
}

}  // namespace

void X11Driver::window_destroyed(HWND hwnd)
{
    m_icons.erase(hwnd);
    m_dialogs.erase(hwnd);
    m_popups.erase(hwnd);
    m_dirty.erase(hwnd);
}

// An iconic window is an icon on the desktop, any other a window of its own.
void X11Driver::window_shown(HWND hwnd, bool visible)
{
    const bool iconic = visible && IsIconic(hwnd);
    if (!visible || !iconic)
        m_icons.erase(hwnd);
    if (!visible || iconic) {
        m_dialogs.erase(hwnd);
        m_popups.erase(hwnd);
    }
    if (visible)
        m_dirty.insert(hwnd);
}

void X11Driver::window_moved(HWND hwnd, const RECT& client)
{
    if (auto it = m_dialogs.find(hwnd); it != m_dialogs.end())
        it->second->place(client);
    if (auto it = m_popups.find(hwnd); it != m_popups.end())
        it->second->place(client);
}

void X11Driver::window_activated(HWND hwnd, bool active)
{
    m_dirty.insert(hwnd);
    if (auto it = m_dialogs.find(hwnd); active && it != m_dialogs.end())
        it->second->take_keyboard();
}

unsigned long X11Driver::x_window_of(HWND hwnd) const
{
    if (auto it = m_dialogs.find(hwnd); it != m_dialogs.end() && it->second->shown())
        return fl_xid(it->second.get());
    if (auto it = m_icons.find(hwnd); it != m_icons.end() && it->second->shown())
        return fl_xid(it->second.get());
    return 0;
}

bool X11Driver::show_changes()
{
    bool posted = false;
    if (std::exchange(m_reframed, false))
        if (auto it = m_dialogs.find(GetActiveWindow()); it != m_dialogs.end())
            it->second->take_keyboard();
    const std::set<HWND> dirty = std::exchange(m_dirty, {});
    for (HWND hwnd : dirty) {
        if (!IsWindowVisible(hwnd))
            continue;
        if (is_bare_popup(hwnd)) {
            auto& popup = m_popups[hwnd];
            if (!popup)
                popup = std::make_unique<PopupWindow>(hwnd, x_window_of(GetWindow(hwnd, GW_OWNER)));
            popup->update();
        } else if (IsIconic(hwnd)) {
            auto& icon = m_icons[hwnd];
            if (!icon)
                icon = std::make_unique<DesktopIcon>(hwnd, desktop_colour());
        } else {
            auto& dialog = m_dialogs[hwnd];
            if (!dialog) {
                dialog = std::make_unique<DialogWindow>(hwnd, x_window_of(GetWindow(hwnd, GW_OWNER)));
                dialog->take_keyboard();
                posted = true;  // its first WM_PAINT
            }
        }
    }
    // Icons also show the state of their own menu and focus.
    for (auto& [hwnd, icon] : m_icons)
        icon->update();
    for (auto& [hwnd, dialog] : m_dialogs)
        if (dirty.contains(hwnd) || dialog->keyboard_pending())
            dialog->update();
    return posted;
}

void X11Driver::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    start_fltk();
    if (std::exchange(m_wallpaper_changed, false) && !m_next_wallpaper) {
        m_next_wallpaper = WallpaperConnection::open();
        if (m_next_wallpaper)
            m_next_wallpaper->watch_desktop();
    }
    if (show_changes())
        timeout_ms = 0;
    Fl::flush();
    if (!Fl::ready()) {
        std::vector<pollfd> fds(core_fds.begin(), core_fds.end());
        fds.push_back(pollfd {ConnectionNumber(m_display), POLLIN, 0});
        const int watched = m_next_wallpaper ? m_next_wallpaper->watched_fd() : -1;
        if (watched >= 0)
            fds.push_back(pollfd {watched, POLLIN, 0});
        while (poll(fds.data(), fds.size(), timeout_ms) < 0 && errno == EINTR) {
        }
        for (std::size_t i = 0; i < core_fds.size(); ++i)
            core_fds[i].revents = fds[i].revents;
        if (watched >= 0 && fds.back().revents)
            m_next_wallpaper->note_root_events();
    }
    Fl::check();
}

ScreenSize X11Driver::screen_size()
{
    start_fltk();
    return ScreenSize {Fl::w(), Fl::h()};
}

void X11Driver::beep(UINT /*type*/) { XBell(m_display, 0); }

bool X11Driver::set_wallpaper(const Picture& picture, WallpaperPlacement placement)
{
    m_wallpaper_changed = true;
    return set_root_wallpaper(WallpaperConnection::ready(std::move(m_next_wallpaper)), picture, placement,
                              desktop_colour());
}

void X11Driver::name_wallpaper(const std::string& name) { mark_root_wallpaper(m_display, name, desktop_colour()); }

bool X11Driver::needs_wallpaper(const std::string& name)
{
    return !root_shows_wallpaper(m_display, name, desktop_colour());
}

// What the connection opened for the next change found while the program
// idled, unless the root has changed since.
std::string X11Driver::desktop_window_class()
{
    if (m_next_wallpaper)
        if (std::optional<std::string> known = m_next_wallpaper->desktop_window_class())
            return *known;
    return find_desktop_window_class(m_display);
}

// The viewer is a window of the core, shown as the other top-level windows are.
bool X11Driver::help(HWND /*owner*/, const std::string& file, UINT command, DWORD data)
{
    return help::show_help(file, command, data);
}

// The task list asks FLTK's connection.
std::optional<std::vector<TaskWindow>> X11Driver::task_windows()
{
    start_fltk();
    return list_task_windows();
}

void X11Driver::activate_task(unsigned long id)
{
    start_fltk();
    ask_to_activate(id);
}

void X11Driver::close_task(unsigned long id)
{
    start_fltk();
    close_task_window(id);
}

void X11Driver::arrange_tasks(std::span<const unsigned long> ids, TaskArrangement arrangement)
{
    start_fltk();
    arrange_task_windows(ids, arrangement);
}

}  // namespace win16
