// The executable's entry: the one place that knows the front ends, so the
// choice between them is made here, at link time, and not in the core.
#include <cstdio>

#include "headless/headless_driver.h"
#include "kernel/loader.h"
#include "tapestro_resources.h"
#include "x11/x11_driver.h"

namespace {

// The X display when there is one and --headless does not say otherwise.
win16::Driver* choose_front_end(const win16::LoaderOptions& options)
{
    if (!options.headless) {
        static std::unique_ptr<win16::X11Driver> x11 = win16::X11Driver::open();
        if (x11)
            return x11.get();
    }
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
