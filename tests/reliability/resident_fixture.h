// Tapestro as a real resident process in a private home, reached the way
// other programs reach it: through wmsg and its socket.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "temp_home.h"

namespace reliability {

class ResidentTest : public ::testing::Test {
protected:
    // A home with C:\PICS\A.BMP, B.BMP and C.BMP, A the wallpaper.
    ResidentTest();

    // Starts the program minimised (no change at start) and waits until
    // other programs can reach its window and it answers them.
    void start();

    std::filesystem::path runtime_dir() const;
    std::filesystem::path socket_path() const;
    // Runs wmsg with these arguments.
    testing_support::ProcessResult wmsg(std::vector<std::string> arguments) const;
    // Asks for a change and waits for it to be made (WM_SYSCOMMAND 51, sent).
    bool randomize() const;
    // Whether the program still runs (and has not ended as a zombie).
    bool running() const;
    std::string wallpaper_line() const;

    testing_support::TempHome home;
    std::unique_ptr<testing_support::BackgroundProcess> program;
};

// The pictures of the home, as files.
void write_pictures(const testing_support::TempHome& home);

}  // namespace reliability
