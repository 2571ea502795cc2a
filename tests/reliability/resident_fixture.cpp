/*
 * Sets up a home with three one-pixel bitmaps and a profile, then runs the real program against it
 * as a child process. Requests go through a second program, wmsg, while state is read from
 * outside, from /proc and the profile on disk. Since the socket's name and the process checks need
 * the child's pid, start() must come first.
 */
#include "resident_fixture.h"

#include <cstdlib>
#include <fstream>

#include "bmp_fixture.h"

namespace reliability {

using testing_support::BackgroundProcess;
using testing_support::ProcessResult;

void write_pictures(const testing_support::TempHome& home)
{
    home.write_file("pics/A.BMP", testing_support::solid_bmp(1, 1, 0xFF0000));
    home.write_file("pics/B.BMP", testing_support::solid_bmp(1, 1, 0x00FF00));
    home.write_file("pics/C.BMP", testing_support::solid_bmp(1, 1, 0x0000FF));
}

ResidentTest::ResidentTest()
{
    write_pictures(home);
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n");
}

void ResidentTest::start()
{
    program = std::make_unique<BackgroundProcess>(
        std::vector<std::string> {TAPESTRO_BINARY, "--headless", "--show=minimized"});
    ASSERT_TRUE(testing_support::wait_until([this] { return std::filesystem::exists(socket_path()); }))
        << program->output();
    // The socket is there before the program has read its profile; an answer
    // comes only once it has started up and pumps its messages.
    const ProcessResult answer = wmsg({"send", "Tapestro", "WM_NULL"});
    ASSERT_EQ(answer.exit_code, 0) << answer.output << program->output();
}

std::filesystem::path ResidentTest::runtime_dir() const
{
    return std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tapestro";
}

std::filesystem::path ResidentTest::socket_path() const
{
    return runtime_dir() / (std::to_string(program->pid()) + ".win");
}

ProcessResult ResidentTest::wmsg(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), WMSG_BINARY);
    return testing_support::run_process(arguments);
}

// True means only that the send succeeded: it holds even when no bitmap is left to choose, so
// tests check the wallpaper line too.
bool ResidentTest::randomize() const { return wmsg({"send", "Tapestro", "WM_SYSCOMMAND", "51"}).exit_code == 0; }

bool ResidentTest::running() const
{
    // A process already reaped has no stat file, so the reads fail and the result is false.
    std::ifstream stat("/proc/" + std::to_string(program->pid()) + "/stat");
    std::string pid, name, state;
    // The name is in parentheses and has no blanks: "tapestro".
    return stat >> pid >> name >> state && state != "Z" && state != "X";
}

std::string ResidentTest::wallpaper_line() const
{
    const std::string text = testing_support::read_file(home.profile());
    const std::size_t at = text.find("wallpaper=");
    // In the constructor's profile the key is at 10 and the newline at 33, giving 23 characters.
    // Without a newline, substr stops at the end of the text.
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

}  // namespace reliability
