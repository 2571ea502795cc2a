// The executable's entry: the one place that knows the front ends, so the
// choice between them is made here and not in the core. The X front end is a
// module beside the binary, loaded only when there is a display.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "headless/headless_driver.h"
#include "kernel/host_paths.h"
#include "kernel/loader.h"
#include "tapestro_resources.h"

namespace {

// The X front end on the display that DISPLAY names, or null when there is
// none, it cannot be opened or the module cannot be loaded (which is said).
win16::Driver* x11_front_end()
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        return nullptr;
    const std::string module = win16::dos::installed_path("tapestro-x11.so");
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "Tapestro cannot load its X front end: %s\n", dlerror());
        return nullptr;
    }
    using Open = win16::Driver* (*)();
    const auto open = reinterpret_cast<Open>(dlsym(handle, "tapestro_open_x11_front_end"));
    return open ? open() : nullptr;
}

// The X display when there is one and --headless does not say otherwise.
win16::Driver* choose_front_end(const win16::LoaderOptions& options)
{
    if (!options.headless)
        if (win16::Driver* x11 = x11_front_end())
            return x11;
    static win16::HeadlessDriver headless;
    std::fputs("Tapestro runs headless: the wallpaper is recorded in WIN.INI and painted nowhere.\n", stderr);
    return &headless;
}

}  // namespace

int main(int argc, char** argv)
{
    win16::install_resources(tapestro_resources());
    return win16::run_loader(argc, argv, choose_front_end, WinMain);
}
