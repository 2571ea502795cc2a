// The executable's entry: the one place that knows the front ends, so the
// choice between them is made here, at link time, and not in the core.
#include <cstdio>

#include "headless/headless_driver.h"
#include "kernel/loader.h"
#include "tapestro_resources.h"

namespace {

win16::Driver* choose_front_end(const win16::LoaderOptions& /*options*/)
{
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
