#include "kernel/loader.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "kernel/instance.h"
#include "tapestro_version.h"
#include "kernel/runtime_dir.h"
#include "user/desktop_wallpaper.h"
#include "driver.h"
#include "win16.h"

namespace win16 {

namespace {

// The hInstance of the one module, as the program sees it.
constexpr HINSTANCE kInstance = 0x1000;

constexpr std::pair<const char*, int> kShowCommands[] = {
    {"hide", SW_HIDE},
    {"normal", SW_SHOWNORMAL},
    {"minimized", SW_SHOWMINIMIZED},
    {"maximized", SW_SHOWMAXIMIZED},
    {"noactivate", SW_SHOWNOACTIVATE},
    {"show", SW_SHOW},
    {"minimize", SW_MINIMIZE},
    {"minnoactive", SW_SHOWMINNOACTIVE},
    {"showna", SW_SHOWNA},
    {"restore", SW_RESTORE},
};

constexpr const char* kUsage = "usage: tapestro [--show=normal|minimized|maximized|...] [--headless]\n"
                               "       tapestro --help | --version\n";

constexpr const char* kHelp =
    "Tapestro is a resident wallpaper changer: it sits on the desktop as an icon\n"
    "and changes the wallpaper to another bitmap of the current one's directory\n"
    "on a schedule or on demand. One copy runs per user; starting it again asks\n"
    "the running copy for a change.\n"
    "\n"
    "  --show=COMMAND  how the program starts: normal (the default) changes the\n"
    "                  wallpaper at once; minimized (as at login) or any other\n"
    "                  show command starts it quietly\n"
    "  --headless      run in the terminal even when DISPLAY is set\n"
    "  --help          show this text and end\n"
    "  --version       show the version and end\n"
    "\n"
    "Settings and the current wallpaper: $XDG_CONFIG_HOME/tapestro/WIN.INI\n"
    "(by default ~/.config/tapestro/WIN.INI). See tapestro(1).\n";

std::optional<int> show_command(const std::string& name)
{
    for (const auto& [known, value] : kShowCommands)
        if (name == known)
            return value;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return name[0] - '0';
    return std::nullopt;
}

}  // namespace

std::optional<LoaderOptions> parse_loader_options(const std::vector<std::string>& arguments, std::string* error)
{
    LoaderOptions options;
    for (const std::string& argument : arguments) {
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help") {
            options.request = LoaderOptions::Request::help;
        } else if (argument == "--version") {
            options.request = LoaderOptions::Request::version;
        } else if (argument.starts_with("--show=")) {
            const auto command = show_command(argument.substr(7));
            if (!command) {
                *error = "unknown show command '" + argument.substr(7) + "'";
                return std::nullopt;
            }
            options.show_command = *command;
        } else if (argument.starts_with("--")) {
            *error = "unknown option '" + argument + "'";
            return std::nullopt;
        } else {
            if (!options.command_line.empty())
                options.command_line += ' ';
            options.command_line += argument;
        }
    }
    return options;
}

int run_loader(int argc, char** argv, FrontEndChoice choose_front_end, EntryPoint win_main)
{
    std::string error;
    const auto options = parse_loader_options(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::fprintf(stderr, "tapestro: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    switch (options->request) {
    case LoaderOptions::Request::help: std::printf("%s\n%s", kUsage, kHelp); return 0;
    case LoaderOptions::Request::version: std::printf("tapestro %s\n", TAPESTRO_VERSION); return 0;
    case LoaderOptions::Request::run: break;
    }
    install_driver(choose_front_end(*options));
    // Without a private runtime directory and its lock we cannot tell whether
    // another copy runs, nor talk to it safely.
    const auto runtime = runtime_dir(&error);
    const InstanceCheck instance = runtime ? check_instance(*runtime, &error) : InstanceCheck::cannot_tell;
    if (instance == InstanceCheck::cannot_tell) {
        const std::string text = "Tapestro cannot tell whether it runs already:\n" + error;
        MessageBox(0, text.c_str(), "Tapestro", MB_OK | MB_ICONSTOP);
        return 1;
    }
    const HINSTANCE previous = instance == InstanceCheck::another_runs ? kInstance : 0;
    // The desktop shows the recorded wallpaper when a session starts; a
    // second copy only passes a request on.
    if (!previous)
        show_recorded_wallpaper();
    std::string command_line = options->command_line;
    return win_main(kInstance, previous, command_line.data(), options->show_command);
}

}  // namespace win16
