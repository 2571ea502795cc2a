// A month of changes on the fake clock: a change every minute over a folder
// of a thousand bitmaps that changes under the program, with the tick count
// wrapping half-way. Every tick must change the wallpaper to another one, and
// the program must hold no more descriptors or heap at the end than after
// its first day.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bmp_fixture.h"
#include "figures.h"
#include "scripted_front_end.h"
#include "kernel/dos_fs.h"
#include "program_fixture.h"
#include "resource_use.h"
#include "user/message_hook.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramTest;
using testing_support::report_figure;

constexpr int kTicksPerDay = 24 * 60;
constexpr int kDays = 30;
constexpr int kBitmaps = 1000;
// Files with long names: they read as BASENA~N.EXT aliases. The churn leaves
// them alone, since an alias may name another file once its directory changes.
constexpr int kLongNamed = 20;
// The folder changes every few ticks: a file added, one removed, one renamed.
constexpr int kTicksPerFolderChange = 7;
// Every so many changes, the file removed or renamed is the wallpaper's own.
constexpr int kChangesPerLossOfTheWallpaper = 50;
// Heap that may come and go between the first day and the end: buffers that
// grow to a directory's size and stay, not a growth per tick.
constexpr std::size_t kHeapSlack = 64 * 1024;

// The picture folder C:\PICS: every bitmap one pixel of a colour of its own,
// so the front end's digest tells which file is the wallpaper.
class PictureFolder {
public:
    explicit PictureFolder(fs::path dir) : m_dir(std::move(dir))
    {
        fs::create_directories(m_dir);
        for (int i = 0; i < kLongNamed; ++i)
            add("Summer holiday " + std::to_string(i) + ".bmp", false);
        while (static_cast<int>(m_colours.size()) < kBitmaps)
            add(next_short_name(), true);
        // Things beside the bitmaps that a listing of *.BMP must pass over.
        fs::create_directories(m_dir / "old.bmp");
        write(m_dir / "notes.txt", "not a picture");
        set_back_the_time();
    }

    // One change as another program would make it: a file added, removed or
    // renamed, in turn. Now and then the file that goes is the one the DOS
    // path names, the current wallpaper.
    void change(std::mt19937& random, const std::string& wallpaper)
    {
        std::string victim;
        if (m_changes % kChangesPerLossOfTheWallpaper == 1) {
            if (const auto host = win16::dos::to_host(wallpaper))
                victim = fs::path(*host).filename().string();
        }
        make_change(random, victim);
        set_back_the_time();
    }

    // The digest of the picture in the host file a DOS path names; 0 when it
    // names none of ours.
    std::uint64_t digest_of(const std::string& dos_path) const
    {
        const auto host = win16::dos::to_host(dos_path);
        if (!host)
            return 0;
        const auto found = m_colours.find(fs::path(*host).filename().string());
        return found == m_colours.end() ? 0 : digest_of_colour(found->second);
    }

    int size() const { return static_cast<int>(m_colours.size()); }
    int changes() const { return m_changes; }
    int wallpapers_taken_away() const { return m_wallpapers_taken; }

private:
    // The program meets a change minutes after it was made, as the fake clock
    // has it, not milliseconds after: the folder's time says the change is a
    // minute old, so the layer may trust its listing until the next change.
    void set_back_the_time() const
    {
        fs::last_write_time(m_dir, fs::file_time_type::clock::now() - std::chrono::minutes(1));
    }

    // Adds, removes or renames a file with an 8.3 name, whichever is next in
    // turn; the one removed or renamed is the preferred one when it may go.
    void make_change(std::mt19937& random, const std::string& preferred)
    {
        switch (m_changes++ % 3) {
        case 0:
            add(next_short_name(), true);
            break;
        case 1: {
            const std::string victim = take_churnable(random, preferred);
            fs::remove(m_dir / victim);
            m_colours.erase(victim);
            break;
        }
        default: {
            const std::string old_name = take_churnable(random, preferred);
            const std::string new_name = next_short_name();
            fs::rename(m_dir / old_name, m_dir / new_name);
            m_colours[new_name] = m_colours[old_name];
            m_colours.erase(old_name);
            m_churnable.push_back(new_name);
            break;
        }
        }
    }

    static std::uint64_t digest_of_colour(std::uint32_t colour)
    {
        return testing_support::image_digest(win16::Image {1, 1, {colour}});
    }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string next_short_name()
    {
        char name[16];
        std::snprintf(name, sizeof name, "p%05d.bmp", m_next_number++);
        return name;
    }

    void add(const std::string& name, bool churnable)
    {
        const std::uint32_t colour = m_next_colour++;
        write(m_dir / name, testing_support::solid_bmp(1, 1, colour));
        m_colours[name] = colour;
        if (churnable)
            m_churnable.push_back(name);
    }

    std::string take_churnable(std::mt19937& random, const std::string& preferred)
    {
        const auto wanted = std::find(m_churnable.begin(), m_churnable.end(), preferred);
        m_wallpapers_taken += wanted != m_churnable.end();
        const std::size_t at = wanted != m_churnable.end()
            ? static_cast<std::size_t>(wanted - m_churnable.begin())
            : std::uniform_int_distribution<std::size_t>(0, m_churnable.size() - 1)(random);
        std::swap(m_churnable[at], m_churnable.back());
        std::string name = std::move(m_churnable.back());
        m_churnable.pop_back();
        return name;
    }

    fs::path m_dir;
    std::map<std::string, std::uint32_t> m_colours;  // host name -> colour
    std::vector<std::string> m_churnable;
    int m_next_number = 0;
    std::uint32_t m_next_colour = 0x102030;
    int m_changes = 0;
    int m_wallpapers_taken = 0;
};

class SimulatedMonth : public ProgramTest {
protected:
    // Each of the month's changes writes the profile and syncs it; on a disk
    // those syncs took most of the test's minutes and prove nothing here.
    SimulatedMonth() : ProgramTest(testing_support::TempHome::Storage::memory) {}
    ~SimulatedMonth() override { win16::set_message_hook({}); }
};

TEST_F(SimulatedMonth, EveryTickChangesTheWallpaperAndNothingLeaks)
{
    PictureFolder folder(home.home() / "pics");
    home.write_file(".config/tapestro/WIN.INI",
                    "[Desktop]\nwallpaper=C:\\PICS\\P00000.BMP\n[Tapestro]\nAutoChange=On\nAutoInterval=1\n");
    // Half the month before the 32-bit tick count wraps, half after.
    const DWORD month_ms = static_cast<DWORD>(kDays) * kTicksPerDay * CHANGE_TIMER_PERIOD;
    clock.set_ticks(0u - month_ms / 2);

    int ticks = 0;
    win16::set_message_hook([&ticks](const win16::MessageEvent& event) {
        if (event.message == WM_TIMER)
            ++ticks;
    });
    create_main_window();
    ASSERT_NE(theApp->timerId, 0);

    std::mt19937 random(20240601);
    int not_changed = 0;
    int same_name = 0;
    int not_as_recorded = 0;
    bool wrapped = false;
    std::string first_fault;
    std::string previous = wallpaper();
    int descriptors_after_day_one = 0;
    std::size_t heap_after_day_one = 0;

    for (int minute = 1; minute <= kDays * kTicksPerDay; ++minute) {
        if (minute % kTicksPerFolderChange == 0)
            folder.change(random, wallpaper());
        const int changes_before = front_end.wallpaper_changes();
        const DWORD ticks_before = clock.ticks();
        // A minute passes in one step: the timer falls due at its end.
        clock.advance(CHANGE_TIMER_PERIOD);
        pump();
        wrapped = wrapped || clock.ticks() < ticks_before;

        const std::string now = wallpaper();
        const bool changed = front_end.wallpaper_changes() == changes_before + 1;
        const bool same = now == previous;
        const bool as_recorded = front_end.wallpaper() && front_end.wallpaper()->digest == folder.digest_of(now);
        not_changed += !changed;
        same_name += same;
        not_as_recorded += !as_recorded;
        if (first_fault.empty() && (!changed || same || !as_recorded))
            first_fault = "minute " + std::to_string(minute) + ": " + previous + " -> " + now;
        previous = now;

        if (minute == kTicksPerDay) {
            descriptors_after_day_one = testing_support::open_descriptors();
            heap_after_day_one = testing_support::heap_in_use();
        }
    }

    const int descriptors_at_end = testing_support::open_descriptors();
    const std::size_t heap_at_end = testing_support::heap_in_use();
    report_figure("ticks", ticks);
    report_figure("wallpaper_changes", front_end.wallpaper_changes());
    report_figure("ticks_without_a_change", not_changed);
    report_figure("changes_to_the_same_name", same_name);
    report_figure("changes_not_as_recorded", not_as_recorded);
    report_figure("folder_changes", folder.changes());
    report_figure("wallpapers_removed_or_renamed", folder.wallpapers_taken_away());
    report_figure("bitmaps_at_end", folder.size());
    report_figure("descriptors_after_day_one", descriptors_after_day_one);
    report_figure("descriptors_at_end", descriptors_at_end);
    report_figure("heap_bytes_after_day_one", static_cast<long long>(heap_after_day_one));
    report_figure("heap_bytes_at_end", static_cast<long long>(heap_at_end));

    EXPECT_TRUE(wrapped);
    EXPECT_EQ(ticks, kDays * kTicksPerDay);
    EXPECT_EQ(front_end.wallpaper_changes(), ticks);
    EXPECT_EQ(not_changed + same_name + not_as_recorded, 0) << "first: " << first_fault;
    EXPECT_TRUE(front_end.shown_boxes().empty());
    EXPECT_EQ(descriptors_at_end, descriptors_after_day_one);
    EXPECT_LE(heap_at_end, heap_after_day_one + kHeapSlack);
}

}  // namespace
