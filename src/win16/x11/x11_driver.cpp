#include "x11/x11_driver.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdlib>
#include <set>
#include <vector>

#include "commdlg/open_dialog.h"
#include "user/dialog.h"
#include "user/message_box_dialog.h"
#include "user/window_table.h"
#include "x11/desktop_colour.h"
#include "x11/root_wallpaper.h"

namespace win16 {

namespace {

// Drops the X windows of core windows that are gone or no longer shown that way.
template <typename Shown>
void forget_all_but(std::map<HWND, std::unique_ptr<Shown>>& shown, const std::set<HWND>& keep)
{
    std::erase_if(shown, [&keep](const auto& entry) { return !keep.contains(entry.first); });
}

}  // namespace

std::unique_ptr<X11Driver> X11Driver::open()
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name)
        return nullptr;
    // FLTK ends the process when it cannot open a display itself, so the
    // connection is opened here first and handed to it.
    Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    fl_open_display(display);
    return std::unique_ptr<X11Driver>(new X11Driver());
}

X11Driver::~X11Driver() = default;

bool X11Driver::show_windows()
{
    std::set<HWND> icons;
    std::set<HWND> dialogs;
    for (HWND hwnd : top_level_windows()) {
        const Window* window = find_window(hwnd);
        if (!window->visible)
            continue;
        if (window->iconic)
            icons.insert(hwnd);
        else
            dialogs.insert(hwnd);
    }
    forget_all_but(m_icons, icons);
    forget_all_but(m_dialogs, dialogs);

    bool posted = false;
    for (HWND hwnd : icons) {
        auto& icon = m_icons[hwnd];
        if (!icon)
            icon = std::make_unique<DesktopIcon>(hwnd, desktop_colour());
        icon->update();
    }
    for (HWND hwnd : dialogs) {
        auto& dialog = m_dialogs[hwnd];
        if (!dialog) {
            dialog = std::make_unique<DialogWindow>(hwnd);
            posted = true;  // its first WM_PAINT
        }
    }
    // The keyboard follows the dialog that holds the focus, back to the
    // settings dialog when its Open dialog or message box goes.
    const HWND active = dialog_of(GetFocus());
    if (active != m_active) {
        m_active = active;
        if (auto it = m_dialogs.find(active); it != m_dialogs.end())
            it->second->take_keyboard();
    }
    for (auto& [hwnd, dialog] : m_dialogs)
        dialog->update();
    return posted;
}

void X11Driver::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    if (show_windows())
        timeout_ms = 0;
    Fl::flush();
    if (!Fl::ready()) {
        std::vector<pollfd> fds(core_fds.begin(), core_fds.end());
        fds.push_back(pollfd {ConnectionNumber(fl_display), POLLIN, 0});
        while (poll(fds.data(), fds.size(), timeout_ms) < 0 && errno == EINTR) {
        }
        for (std::size_t i = 0; i < core_fds.size(); ++i)
            core_fds[i].revents = fds[i].revents;
    }
    Fl::check();
}

int X11Driver::message_box(const MessageBoxRequest& request, ModalLoop&) { return run_message_box_dialog(request); }

std::optional<std::string> X11Driver::open_file(const OpenFileRequest& request, ModalLoop&)
{
    return commdlg::run_open_dialog(request);
}

ScreenSize X11Driver::screen_size() { return ScreenSize {Fl::w(), Fl::h()}; }

void X11Driver::beep(UINT /*type*/) { XBell(fl_display, 0); }

bool X11Driver::set_wallpaper(const Image& image, bool tiled) { return set_root_wallpaper(image, tiled, desktop_colour()); }

bool X11Driver::help(HWND /*owner*/, const std::string& file, UINT command, DWORD /*data*/)
{
    if (command == HELP_QUIT) {
        m_help.close();
        return true;
    }
    return m_help.open(installed_help_path(file));
}

}  // namespace win16
