// The loader: what happens between main() and WinMain().
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win16.h"

namespace win16 {

struct LoaderOptions {
    // --help and --version print and end instead of starting the program.
    enum class Request { run, help, version } request = Request::run;
    int show_command = 1;  // SW_SHOWNORMAL
    bool headless = false;
    std::string command_line;  // what is left for WinMain, joined by blanks
};

// Consumes the loader's own options: --show=NAME (normal, minimized,
// maximized, noactivate, show, minimize, minnoactive, showna, restore, hide,
// or the number), --headless, --help and --version. Anything else starting
// with "--" is an error, described in *error.
std::optional<LoaderOptions> parse_loader_options(const std::vector<std::string>& arguments, std::string* error);

class Driver;

using FrontEndChoice = Driver* (*)(const LoaderOptions&);
using EntryPoint = int (*)(HINSTANCE, HINSTANCE, LPSTR, int);

// Parses the options (--help and --version print and return 0), installs the
// front end that choose_front_end gives for them, finds out whether another
// copy runs, shows the recorded wallpaper when none does, and calls the
// program's entry (WinMain). Returns the process's exit code.
int run_loader(int argc, char** argv, FrontEndChoice choose_front_end, EntryPoint win_main);

}  // namespace win16
