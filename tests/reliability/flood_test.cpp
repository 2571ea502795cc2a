// Floods of allowed requests while a modal window is up, as any program of
// the same user can send them: 6,000 change requests while the "ONE bitmap"
// box is up, 25,000 About requests while the About box is up. No second box
// or About box opens (so no loop nests in another), and memory and
// descriptors are as flat after as before. In the test's own process on the
// scripted front end, and as a real process on Xvfb reached over its socket.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include "bmp_fixture.h"
#include "figures.h"
#include "program_fixture.h"
#include "resource_use.h"
#include "tapestro/dialogs.h"
#include "tapestro/resource_ids.h"
#include "user/dialog.h"
#include "user/window_table.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using testing_support::report_figure;
using namespace std::chrono_literals;

constexpr int kRandomizeFlood = 6000;
constexpr int kAboutFlood = 25000;
// What the heap may grow by: the queue's blocks and the allocator's own.
constexpr long long kHeapSlackBytes = 1 << 20;

int open_dialogs()
{
    int count = 0;
    for (HWND hwnd : win16::top_level_windows())
        count += win16::find_window(hwnd)->class_name == win16::dialog_class_name;
    return count;
}

void one_bitmap(const testing_support::TempHome& home)
{
    home.write_file("pics/ONLY.BMP", testing_support::solid_bmp(1, 1, 0));
    home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\PICS\\ONLY.BMP\n[Tapestro]\nAutoChange=Off\n");
}

struct Use {
    long long heap;
    int descriptors;
};

Use use_now() { return {static_cast<long long>(testing_support::heap_in_use()), testing_support::open_descriptors()}; }

void report_use(const Use& before, const Use& after)
{
    report_figure("heap_growth_bytes", after.heap - before.heap);
    report_figure("descriptors_before", before.descriptors);
    report_figure("descriptors_after", after.descriptors);
    // The sanitizer's quarantine holds freed memory back: growth there is not a leak.
    if (!testing_support::under_address_sanitizer()) {
        EXPECT_LT(after.heap - before.heap, kHeapSlackBytes);
    }
    EXPECT_EQ(after.descriptors, before.descriptors);
}

using ScriptedFlood = testing_support::ProgramTest;

TEST_F(ScriptedFlood, ChangeRequestsWhileTheOneBitmapBoxIsUpOpenNoOtherBox)
{
    one_bitmap(home);
    create_main_window();
    front_end.script_answers({{IDOK, 60000}});
    front_end.script_event(1000, [this] {
        for (int i = 0; i < kRandomizeFlood; ++i)
            PostMessage(main_window, WM_RANDOMIZE, 0, 0);
    });
    const Use before = use_now();
    SendMessage(main_window, WM_RANDOMIZE, 0, 0);
    pump();
    const Use after = use_now();
    EXPECT_EQ(front_end.shown_boxes().size(), 1u);
    report_figure("requests", kRandomizeFlood);
    report_figure("boxes", static_cast<long long>(front_end.shown_boxes().size()));
    report_use(before, after);
}

TEST_F(ScriptedFlood, AboutRequestsWhileTheAboutBoxIsUpOpenNoOther)
{
    one_bitmap(home);
    create_main_window();
    int most_dialogs = 0;
    front_end.script_event(0, [this] {
        for (int i = 0; i < kAboutFlood; ++i)
            PostMessage(main_window, WM_SYSCOMMAND, IDM_ABOUT, 0);
    });
    front_end.script_event(1, [&most_dialogs] {
        most_dialogs = open_dialogs();
        SendMessage(hAboutDlg, WM_COMMAND, IDOK, 0);
    });
    const Use before = use_now();
    SendMessage(main_window, WM_SYSCOMMAND, IDM_ABOUT, 0);
    pump();
    const Use after = use_now();
    EXPECT_EQ(most_dialogs, 1);
    EXPECT_EQ(open_dialogs(), 0);
    report_figure("requests", kAboutFlood);
    report_figure("about_boxes", most_dialogs);
    report_use(before, after);
}

// The program on a virtual display, flooded over its socket by the test,
// which reaches it through the layer as any other program does.
class XFlood : public ::testing::Test {
protected:
    XFlood() { one_bitmap(home); }

    void start()
    {
        program = std::make_unique<testing_support::BackgroundProcess>(
            std::vector<std::string> {TAPESTRO_BINARY, "--show=minimized"});
        ASSERT_TRUE(testing_support::wait_until([this] { return (main_window = FindWindow("Tapestro", nullptr)) != 0; }))
            << program->output();
    }

    int descriptors() const
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/" + std::to_string(program->pid()) + "/fd"))
            ++count;
        return count;
    }

    // Posts count messages, then waits until the program has handled them
    // all: a sent WM_NULL comes back only after the posts before it.
    void flood(UINT message, WPARAM wParam, int count)
    {
        for (int i = 0; i < count; ++i)
            PostMessage(main_window, message, wParam, 0);
        SendMessage(main_window, WM_NULL, 0, 0);
    }

    // The program's X windows on screen: the icon, and each box or dialog.
    int windows_on_screen() const
    {
        const auto result = testing_support::run_process(
            {"/usr/bin/xdotool", "search", "--onlyvisible", "--pid", std::to_string(program->pid())});
        return static_cast<int>(std::count(result.output.begin(), result.output.end(), '\n'));
    }

    void measure(const char* what, UINT message, WPARAM wParam, int count)
    {
        // The box is up after the first request; then the flood.
        PostMessage(main_window, message, wParam, 0);
        SendMessage(main_window, WM_NULL, 0, 0);
        ASSERT_TRUE(testing_support::wait_until([this] { return windows_on_screen() == 2; })) << what;
        const long before_kib = testing_support::private_dirty_kib(program->pid());
        const int before_fds = descriptors();
        flood(message, wParam, count);
        const long after_kib = testing_support::private_dirty_kib(program->pid());
        // The last request's connection may still wait to be closed.
        testing_support::wait_until([&] { return descriptors() <= before_fds; });
        const int after_fds = descriptors();
        EXPECT_EQ(windows_on_screen(), 2) << what;
        report_figure(std::string(what) + "_requests", count);
        report_figure(std::string(what) + "_private_dirty_kib_before", before_kib);
        report_figure(std::string(what) + "_private_dirty_kib_after", after_kib);
        report_figure(std::string(what) + "_descriptors_before", before_fds);
        report_figure(std::string(what) + "_descriptors_after", after_fds);
        // Under AddressSanitizer the program's quarantine holds what it freed.
        if (!testing_support::under_address_sanitizer()) {
            EXPECT_LT(after_kib - before_kib, 2048) << what;
        }
        EXPECT_EQ(after_fds, before_fds) << what;
    }

    testing_support::TempHome home;
    testing_support::XvfbServer server;
    std::unique_ptr<testing_support::BackgroundProcess> program;
    HWND main_window = 0;
};

TEST_F(XFlood, ChangeAndAboutRequestsOpenOneBoxOfEachKindAndMemoryStaysFlat)
{
    start();
    measure("randomize", WM_RANDOMIZE, 0, kRandomizeFlood);
    // Enter answers the box; then the About box and its flood.
    testing_support::run_process({"/usr/bin/xdotool", "key", "Return"});
    ASSERT_TRUE(testing_support::wait_until([this] { return windows_on_screen() == 1; }));
    measure("about", WM_SYSCOMMAND, IDM_ABOUT, kAboutFlood);
}

}  // namespace
