// A picture folder where most .BMP files lie: text, nothing, half a picture,
// headers that claim too much, a sparse file of hundreds of megabytes, and
// things that are not files at all. Tick after tick the program draws among
// them; a lie changes nothing, and only real bitmaps are ever shown or
// recorded.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "bmp_fixture.h"
#include "figures.h"
#include "scripted_front_end.h"
#include "program_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::report_figure;
using testing_support::solid_bmp;

constexpr int kTicks = 1000;

void put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// A valid header whose picture is as wide and high as given.
std::string claiming(std::uint32_t width, std::uint32_t height)
{
    std::string bytes = solid_bmp(1, 1, 0);
    put32(bytes, 18, width);
    put32(bytes, 22, height);
    return bytes;
}

class LyingFiles : public testing_support::ProgramTest {
protected:
    void write(const std::string& name, const std::string& bytes) { home.write_file("pics/" + name, bytes); }
    fs::path pics() const { return home.home() / "pics"; }
};

TEST_F(LyingFiles, OnlyRealBitmapsAreShownOrRecorded)
{
    const std::map<std::string, std::uint32_t> real = {{"C:\\PICS\\A.BMP", 0xFF0000}, {"C:\\PICS\\B.BMP", 0x00FF00}};
    write("A.BMP", solid_bmp(1, 1, 0xFF0000));
    write("B.BMP", solid_bmp(1, 1, 0x00FF00));
    write("TEXT.BMP", "This is not a picture, whatever its name says.\n");
    write("EMPTY.BMP", "");
    const std::string whole = solid_bmp(64, 64, 0x123456);
    write("HALF.BMP", whole.substr(0, whole.size() / 2));
    write("HUGE.BMP", claiming(100000, 100000));
    write("WIDE.BMP", claiming(0x80000000u, 1));
    write("PNG.BMP", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
    std::string bad_depth = solid_bmp(1, 1, 0);
    bad_depth[28] = 7;
    write("DEPTH.BMP", bad_depth);
    // A header claiming 10,000 x 10,000 before 300 MB of nothing: too large
    // to be read at all.
    write("SPARSE.BMP", claiming(10000, 10000));
    fs::resize_file(pics() / "SPARSE.BMP", 300u << 20);
    // Things that are not regular files: none of them may be opened for
    // reading, and a FIFO would never answer.
    ASSERT_EQ(mkfifo((pics() / "FIFO.BMP").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", pics() / "ZERO.BMP");
    fs::create_symlink("LOOP.BMP", pics() / "LOOP.BMP");
    fs::create_directory(pics() / "DIR.BMP");
    home.write_file(".config/tapestro/WIN.INI",
                    "[Desktop]\nwallpaper=C:\\PICS\\A.BMP\n[Tapestro]\nAutoChange=On\nAutoInterval=1\n");
    create_main_window();

    int lies_shown = 0;
    int lies_recorded = 0;
    for (int i = 0; i < kTicks; ++i) {
        clock.advance(CHANGE_TIMER_PERIOD);
        pump();
        const auto shown = front_end.wallpaper();
        lies_shown += shown && shown->digest != testing_support::image_digest(win16::Image {1, 1, {0xFF0000}})
            && shown->digest != testing_support::image_digest(win16::Image {1, 1, {0x00FF00}});
        lies_recorded += !real.contains(wallpaper());
    }

    const int changes = front_end.wallpaper_changes();
    report_figure("ticks", kTicks);
    report_figure("changes_to_real_bitmaps", changes);
    report_figure("draws_that_met_a_lie", kTicks - changes);
    report_figure("lies_shown", lies_shown);
    report_figure("lies_recorded", lies_recorded);
    EXPECT_EQ(lies_shown, 0);
    EXPECT_EQ(lies_recorded, 0);
    // Both kinds of draw came up many times.
    EXPECT_GT(changes, kTicks / 20);
    EXPECT_GT(kTicks - changes, kTicks / 2);
    EXPECT_TRUE(front_end.shown_boxes().empty());
    EXPECT_NE(theApp->timerId, 0);
}

}  // namespace
