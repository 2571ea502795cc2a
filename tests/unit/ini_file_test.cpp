// The INI store on disk: reads that see the file as it is, writes that
// replace it whole or not at all, and the file's mode, links and directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "kernel/ini_file.h"
#include "temp_home.h"

namespace fs = std::filesystem;
using testing_support::read_file;
using testing_support::TempHome;
using win16::IniFile;

namespace {

// Runs IniFile on a real WIN.INI under a temporary home and looks at what is left on disk. A test
// puts a file, link, directory or FIFO in place, reads or writes through m_ini, and then compares
// bytes, permissions and neighbouring names. Several tests use strays() to show that no temporary
// file stays behind, after writes that succeed and writes that fail. m_home has to be declared
// before m_ini, which takes its path from it.
class IniFileTest : public testing::Test {
protected:
    TempHome m_home;
    IniFile m_ini {m_home.profile().string()};

    // fs::status follows links, so for a linked profile this is the mode of the target.
    fs::perms mode_of(const fs::path& path) const { return fs::status(path).permissions(); }

    // The names in the profile's directory other than the profile and its lock.
    std::vector<std::string> strays() const
    {
        std::vector<std::string> names;
        // The iterator throws when the directory does not exist, so call this only after something
        // has created it.
        for (const fs::directory_entry& entry : fs::directory_iterator(m_home.config_dir())) {
            const std::string name = entry.path().filename().string();
            if (name != "WIN.INI" && name != "WIN.INI.lock")
                names.push_back(name);
        }
        return names;
    }
};

TEST_F(IniFileTest, MissingFileReadsAsEmpty)
{
    EXPECT_EQ(m_ini.read("Desktop", "wallpaper"), std::nullopt);
    EXPECT_TRUE(m_ini.read_section("Desktop").empty());
    // Reading must not create the directory as a side effect.
    EXPECT_FALSE(fs::exists(m_home.config_dir()));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    m_home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\A.BMP\n");
    EXPECT_EQ(m_ini.read("Desktop", "wallpaper"), "C:\\A.BMP");
    m_home.write_file(".config/tapestro/WIN.INI", "[Desktop]\nwallpaper=C:\\B.BMP\nTileWallpaper=1\n");
    EXPECT_EQ(m_ini.read("Desktop", "wallpaper"), "C:\\B.BMP");
    const std::vector<std::pair<std::string, std::string>> expected = {{"wallpaper", "C:\\B.BMP"},
                                                                      {"TileWallpaper", "1"}};
    // The section is found whatever its case, and the pairs come in file order with the keys
    // spelled as in the file.
    EXPECT_EQ(m_ini.read_section("desktop"), expected);
}

TEST_F(IniFileTest, FirstWriteCreatesPrivateDirectoryAndFile)
{
    // With .config gone the write has to make both directory levels, each open to the owner alone
    // (0700), and the file with 0600.
    fs::remove(m_home.home() / ".config");
    ASSERT_TRUE(m_ini.write("Tapestro", "AutoChange", "On"));
    EXPECT_EQ(read_file(m_home.profile()), "[Tapestro]\nAutoChange=On\n");
    EXPECT_EQ(mode_of(m_home.profile()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(mode_of(m_home.config_dir()), fs::perms::owner_all);
    EXPECT_EQ(mode_of(m_home.home() / ".config"), fs::perms::owner_all);
    EXPECT_TRUE(strays().empty());
}

TEST_F(IniFileTest, WriteKeepsOtherBytesAndTheFileMode)
{
    const std::string before = "; mine\r\n[Desktop]\r\nWallpaper = C:\\A.BMP\r\n\r\n[Other]\r\nx=1\r\n";
    m_home.write_file(".config/tapestro/WIN.INI", before);
    fs::permissions(m_home.profile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Section and key match in another case, yet only the value changes: the spelling "Wallpaper",
    // the blanks around the equals sign and the CRLF ends all stay.
    ASSERT_TRUE(m_ini.write("desktop", "wallpaper", "C:\\B.BMP"));
    EXPECT_EQ(read_file(m_home.profile()), "; mine\r\n[Desktop]\r\nWallpaper = C:\\B.BMP\r\n\r\n[Other]\r\nx=1\r\n");
    EXPECT_EQ(mode_of(m_home.profile()), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(strays().empty());
}

TEST_F(IniFileTest, RemovesKeysAndSections)
{
    m_home.write_file(".config/tapestro/WIN.INI", "[A]\nk=1\nj=2\n\n[B]\nb=1\n");
    ASSERT_TRUE(m_ini.write("A", "k", std::nullopt));
    ASSERT_TRUE(m_ini.remove_section("b"));
    // The blank line before [B] counts as part of [A], so it outlives the removed section.
    EXPECT_EQ(read_file(m_home.profile()), "[A]\nj=2\n\n");
}

TEST_F(IniFileTest, UnchangedTextIsNotRewritten)
{
    m_home.write_file(".config/tapestro/WIN.INI", "[A]\nk=1\n");
    struct stat before {};
    ASSERT_EQ(::stat(m_home.profile().c_str(), &before), 0);
    EXPECT_TRUE(m_ini.write("A", "k", "1"));
    EXPECT_TRUE(m_ini.write("A", "missing", std::nullopt));
    EXPECT_TRUE(m_ini.remove_section("Missing"));
    struct stat after {};
    ASSERT_EQ(::stat(m_home.profile().c_str(), &after), 0);
    // A write replaces the file with a new one, which would have another inode. The same number
    // shows that these calls succeeded without touching the disk copy.
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(IniFileTest, SymlinkedProfileStaysALink)
{
    const fs::path target = m_home.write_file("dotfiles/win.ini", "[A]\nk=1\n");
    fs::create_directories(m_home.config_dir());
    // A relative link is resolved from the directory that holds it, so two steps up from
    // .config/tapestro lead to the home. Replacing the profile by its own name would turn the link
    // into a plain file and leave the target stale.
    fs::create_symlink("../../dotfiles/win.ini", m_home.profile());
    ASSERT_TRUE(m_ini.write("A", "k", "2"));
    EXPECT_TRUE(fs::is_symlink(m_home.profile()));
    EXPECT_EQ(read_file(target), "[A]\nk=2\n");
    EXPECT_EQ(m_ini.read("A", "k"), "2");
}

TEST_F(IniFileTest, DanglingLinkCreatesItsTarget)
{
    fs::create_directories(m_home.config_dir());
    // The link's directory exists and just the file itself is absent, so the write has to create
    // it there and not in place of the link.
    fs::create_directories(m_home.home() / "dotfiles");
    fs::create_symlink(m_home.home() / "dotfiles" / "win.ini", m_home.profile());
    ASSERT_TRUE(m_ini.write("A", "k", "1"));
    EXPECT_TRUE(fs::is_symlink(m_home.profile()));
    EXPECT_EQ(read_file(m_home.home() / "dotfiles" / "win.ini"), "[A]\nk=1\n");
}

TEST_F(IniFileTest, DirectoryInPlaceOfTheProfileFails)
{
    // This makes WIN.INI itself a directory, and one with content.
    fs::create_directories(m_home.profile() / "inside");
    EXPECT_EQ(m_ini.read("A", "k"), std::nullopt);
    EXPECT_FALSE(m_ini.write("A", "k", "1"));
    EXPECT_FALSE(m_ini.remove_section("A"));
    EXPECT_TRUE(fs::is_directory(m_home.profile() / "inside"));
    EXPECT_TRUE(strays().empty());
}

TEST_F(IniFileTest, FifoInPlaceOfTheProfileNeitherHangsNorIsReplaced)
{
    fs::create_directories(m_home.config_dir());
    ASSERT_EQ(::mkfifo(m_home.profile().c_str(), 0600), 0);
    // Opening a FIFO for reading normally blocks until some process opens it for writing, and here
    // none does, so a plain open would hang the test.
    EXPECT_EQ(m_ini.read("A", "k"), std::nullopt);
    EXPECT_FALSE(m_ini.write("A", "k", "1"));
    EXPECT_TRUE(fs::is_fifo(m_home.profile()));
}

TEST_F(IniFileTest, ConfigDirectoryThatIsAFileFails)
{
    m_home.write_file(".config/tapestro", "not a directory");
    EXPECT_EQ(m_ini.read("A", "k"), std::nullopt);
    EXPECT_FALSE(m_ini.write("A", "k", "1"));
    EXPECT_EQ(read_file(m_home.config_dir()), "not a directory");
}

// A process that has ended and been reaped: its pid names no process.
pid_t ended_process()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is reaped, an ended child is a zombie that still holds its pid and would pass for a
    // live process.
    waitpid(child, nullptr, 0);
    return child;
}

// What a write removes of the temporary files beside the profile: only
// those of its own file whose writer has ended, once they have been left a
// while. A live writer's file stays, whichever lock it took.
TEST_F(IniFileTest, WriteRemovesOnlyOldTemporariesOfEndedWriters)
{
    struct Row {
        std::string name;
        bool old;
        bool directory;
        bool removed;
    };
    const std::string ended = std::to_string(ended_process());
    // The parent is a live process other than this one; row 3 covers the test's own pid.
    const std::string live = std::to_string(getppid());
    // Only row 0 fits in every respect: a dot, the profile's name, the pid of an ended process,
    // six characters, old, and a plain file. The others miss one thing each: row 1 is fresh, row 4
    // is a directory, row 5 has no pid, row 6 has five characters at its end, row 9 has a sign
    // before the pid, and rows 7 and 8 belong to other files.
    const std::vector<Row> rows = {
        /* 0 */ {".WIN.INI." + ended + ".a1B2c3", true, false, true},
        /* 1 */ {".WIN.INI." + ended + ".d4E5f6", false, false, false},
        /* 2 */ {".WIN.INI." + live + ".g7H8i9", true, false, false},
        /* 3 */ {".WIN.INI." + std::to_string(getpid()) + ".j0K1l2", true, false, false},
        /* 4 */ {".WIN.INI." + ended + ".m3N4o5", true, true, false},
        /* 5 */ {".WIN.INI.p6Q7r8", true, false, false},
        /* 6 */ {".WIN.INI." + ended + ".s9T0u", true, false, false},
        /* 7 */ {".WIN.INI.BAK." + ended + ".v1W2x3", true, false, false},
        /* 8 */ {".OTHER.INI." + ended + ".y4Z5a6", true, false, false},
        /* 9 */ {".WIN.INI.-" + ended + ".b7C8d9", true, false, false},
    };
    // Creates the directory, and comes before the rows are planted so that it cannot remove them.
    ASSERT_TRUE(m_ini.write("A", "k", "1"));
    for (const Row& row : rows) {
        const fs::path path = m_home.config_dir() / row.name;
        if (row.directory)
            fs::create_directory(path);
        else
            m_home.write_file(".config/tapestro/" + row.name, "half a write");
        // Two minutes back is old enough to be removed; row 1 keeps its present time and has to
        // stay.
        if (row.old)
            fs::last_write_time(path, fs::last_write_time(path) - std::chrono::minutes(2));
    }
    // The value has to differ from the first one, since unchanged text would not be written at
    // all.
    ASSERT_TRUE(m_ini.write("A", "k", "2"));
    EXPECT_EQ(read_file(m_home.profile()), "[A]\nk=2\n");
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(fs::exists(m_home.config_dir() / rows[i].name), !rows[i].removed) << "row " << i;
}

TEST_F(IniFileTest, RefusedWriteLeavesNoTrace)
{
    // A line break in the value would start a line of its own, an empty key names nothing, and a
    // bracket would end the section header early. They are refused before the directory is made.
    EXPECT_FALSE(m_ini.write("A", "k", "two\nlines"));
    EXPECT_FALSE(m_ini.write("A", "", "v"));
    EXPECT_FALSE(m_ini.remove_section("A]"));
    EXPECT_FALSE(fs::exists(m_home.config_dir()));
}

TEST_F(IniFileTest, AByteOrderMarkIsSkippedWhenReadingAndKeptWhenWriting)
{
    m_home.write_file(".config/tapestro/WIN.INI", "\xEF\xBB\xBF[Desktop]\r\nwallpaper=C:\\A.BMP\r\n");
    // If the mark were not skipped, the first line would not begin with a bracket and the section
    // would not be found.
    EXPECT_EQ(m_ini.read("Desktop", "wallpaper"), "C:\\A.BMP");
    EXPECT_TRUE(m_ini.write("Desktop", "wallpaper", "C:\\B.BMP"));
    // A new section goes to the end after a blank line, with the CRLF ends the file already uses.
    EXPECT_TRUE(m_ini.write("Tapestro", "AutoChange", "Off"));
    EXPECT_EQ(read_file(m_home.profile()),
              "\xEF\xBB\xBF[Desktop]\r\nwallpaper=C:\\B.BMP\r\n\r\n[Tapestro]\r\nAutoChange=Off\r\n");
    // Only a mark at the very start counts.
    m_home.write_file(".config/tapestro/WIN.INI", "\n\xEF\xBB\xBF[Desktop]\nwallpaper=C:\\A.BMP\n");
    EXPECT_EQ(m_ini.read("Desktop", "wallpaper"), std::nullopt);
}

TEST_F(IniFileTest, AFileOverTheCapReadsAsEmptyAndRefusesWrites)
{
    // The head ends in a semicolon, so the filler that brings the file to its exact size is one
    // long comment and the key stays readable.
    const std::string head = "[Desktop]\nwallpaper=C:\\A.BMP\n;";
    // The limit itself is still accepted; one byte more is refused.
    for (const std::size_t size : {IniFile::max_size, IniFile::max_size + 1}) {
        const bool over = size > IniFile::max_size;
        m_home.write_file(".config/tapestro/WIN.INI", head + std::string(size - head.size(), 'x'));
        EXPECT_EQ(m_ini.read("Desktop", "wallpaper").has_value(), !over) << size;
        EXPECT_EQ(m_ini.read_section("Desktop").empty(), over) << size;
        EXPECT_EQ(m_ini.write("Desktop", "TileWallpaper", "1"), !over) << size;
    }
    // The file from the last round still has its full length, so the refused write neither cut it
    // nor replaced it.
    EXPECT_EQ(fs::file_size(m_home.profile()), IniFile::max_size + 1);
    EXPECT_EQ(strays(), std::vector<std::string>());
}

}  // namespace
