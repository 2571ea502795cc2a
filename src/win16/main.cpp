// The executable's entry: the one place that knows the front ends, so the
// choice between them is made here and not in the core. The X front end is a
// module of the program (kernel/install_dirs.h), loaded only when there is a
// display; so is the module that speaks to desktop environments, loaded only
// when one owns the desktop, and the one that reads JPEG and PNG files,
// loaded the first time such a file is opened. A build without the X front
// end (TAPESTRO_X11=OFF) runs headless only.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "desktop_environment.h"
#include "gdi/picture_readers.h"
#include "headless/headless_driver.h"
#include "kernel/install_dirs.h"
#include "kernel/loader.h"
#include "tapestro_resources.h"

namespace {

// A function of a module of the program, or null when the module cannot be
// loaded (which is said).
void* module_function(const char* file, const char* function, const char* what)
{
    const std::string module = win16::module_path(file);
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "Tapestro cannot load its %s: %s\n", what, dlerror());
        return nullptr;
    }
    return dlsym(handle, function);
}

// The X front end on the display that DISPLAY names, or null when there is
// none, it cannot be opened or the module cannot be loaded.
win16::Driver* x11_front_end()
{
#ifndef TAPESTRO_X11
    return nullptr;
#else
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return nullptr;
    using Open = win16::Driver* (*)();
    const auto open = reinterpret_cast<Open>(module_function("tapestro-x11.so", "tapestro_open_x11_front_end", "X front end"));
    return open ? open() : nullptr;
#endif
}

// The desktop environment that owns the desktop, once one is found: named by
// XDG_CURRENT_DESKTOP, or by the desktop window that the front end sees,
// which may appear after the program started. Its module is loaded then.
class DesktopEnvironmentFinder final : public win16::DesktopEnvironment {
public:
    explicit DesktopEnvironmentFinder(win16::Driver& front_end) : m_front_end(front_end) { }

    // The environment, loaded now when it is not yet; null while none owns the desktop.
    win16::DesktopEnvironment* find()
    {
        if (m_found || m_unloadable)
            return m_found;
        const char* current = std::getenv("XDG_CURRENT_DESKTOP");
        const auto kind = win16::detect_desktop(current ? current : "", m_front_end.desktop_window_class());
        if (!kind)
            return nullptr;
        using Open = win16::DesktopEnvironment* (*)(win16::DesktopKind);
        const auto open = reinterpret_cast<Open>(
            module_function("tapestro-desktop.so", "tapestro_open_desktop_environment", "desktop environments' module"));
        m_found = open ? open(*kind) : nullptr;
        m_unloadable = !m_found;
        m_kind = kind;
        return m_found;
    }
    std::optional<win16::DesktopKind> kind() const { return m_found ? m_kind : std::nullopt; }

    win16::HandOver set_wallpaper(const std::string& host_path, win16::WallpaperPlacement placement,
                                  win16::ModalLoop& loop) override
    {
        win16::DesktopEnvironment* found = find();
        return found ? found->set_wallpaper(host_path, placement, loop) : win16::HandOver::skipped;
    }

private:
    win16::Driver& m_front_end;
    win16::DesktopEnvironment* m_found = nullptr;
    bool m_unloadable = false;  // said once; the root window still shows the wallpaper
    std::optional<win16::DesktopKind> m_kind;
};

// Hands wallpapers to the desktop environment of the front end's desktop.
DesktopEnvironmentFinder& hand_over_to_desktop(win16::Driver& front_end)
{
    static DesktopEnvironmentFinder finder(front_end);
    win16::install_desktop_environment(&finder);
    return finder;
}

// The readers of the pictures module, loaded on first use and kept; null
// when it cannot be loaded, which is tried once.
const win16::PictureReaders* module_readers()
{
    static const win16::PictureReaders* const readers = [] {
        using Readers = const win16::PictureReaders* (*)();
        const auto get = reinterpret_cast<Readers>(
            module_function("tapestro-pictures.so", "tapestro_picture_readers", "JPEG and PNG readers"));
        return get ? get() : nullptr;
    }();
    return readers;
}

// Readers that load the module the first time they are asked for a picture.
const win16::PictureReaders g_loading_readers {
    [](win16::picture::Source source) -> std::unique_ptr<win16::Picture> {
        const win16::PictureReaders* readers = module_readers();
        return readers ? readers->open_jpeg(std::move(source)) : nullptr;
    },
    [](win16::picture::Source source) -> std::unique_ptr<win16::Picture> {
        const win16::PictureReaders* readers = module_readers();
        return readers ? readers->open_png(std::move(source)) : nullptr;
    },
};

// The X display when there is one and --headless does not say otherwise.
win16::Driver* choose_front_end(const win16::LoaderOptions& options)
{
    if (!options.headless)
        if (win16::Driver* x11 = x11_front_end()) {
            hand_over_to_desktop(*x11);
            return x11;
        }
    static win16::HeadlessDriver headless;
    // Without a display only XDG_CURRENT_DESKTOP can name the desktop, once and for all.
    DesktopEnvironmentFinder& desktop = hand_over_to_desktop(headless);
    if (desktop.find()) {
        std::fprintf(stderr, "Tapestro runs headless: the wallpaper is recorded in WIN.INI and handed to %s.\n",
                     win16::desktop_name(*desktop.kind()));
    } else {
        std::fputs("Tapestro runs headless: the wallpaper is recorded in WIN.INI and painted nowhere.\n", stderr);
    }
    return &headless;
}

}  // namespace

int main(int argc, char** argv)
{
    win16::install_resources(tapestro_resources());
    win16::install_picture_readers(&g_loading_readers);
    return win16::run_loader(argc, argv, choose_front_end, WinMain);
}
