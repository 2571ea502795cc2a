/*
 * Checks how DOS paths and host paths are turned into each other, along with the current
 * directory, full paths and drive letters these rest on. A test first makes a temporary home,
 * which serves as drive C: as long as the object lives. The rest of the setup comes from files
 * below that home: user-dirs.dirs names the pictures folder used as the current directory, and
 * DRIVES.INI maps drive letters to host directories. Several tests rewrite these files halfway and
 * expect the next call to follow. Most cases are table rows, where null stands for no result and
 * an empty host path for the home itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "dos_tree.h"
#include "kernel/code_page_1252.h"
#include "kernel/dos_fs.h"
#include "kernel/host_paths.h"
#include "win16.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DosTree;
using win16::dos::to_dos;
using win16::dos::to_host;

struct HostCase {
    const char* dos_path;
    const char* host;  // below the home; null for nothing
};

// Null gives no path and an empty string the base. The empty case is apart because joining an
// empty part with "/" would leave a trailing slash, which to_host doesn't return.
std::optional<std::string> host_below(const fs::path& base, const char* relative)
{
    if (!relative)
        return std::nullopt;
    return *relative ? (base / relative).string() : base.string();
}

const HostCase kFromHome[] = {
    /* 0 */ {"C:\\PICS\\SUN.BMP", "PICS/SUN.BMP"},
    /* 1 */ {"c:\\pics\\sun.bmp", "PICS/SUN.BMP"},
    /* 2 */ {"C:/PICS/MOON.BMP", "PICS/moon.bmp"},
    /* 3 */ {"C:\\\\PICS\\\\\\A~1.BMP\\", "PICS/a.bmp"},
    /* 4 */ {"C:\\PICS\\A.BMP", "PICS/A.BMP"},
    /* 5 */ {"C:\\PICS\\a.bmp", "PICS/A.BMP"},
    /* 6 */ {"C:\\PICS\\SUNSET~1.BMP", "PICS/SUNSET~1.BMP"},
    /* 7 */ {"C:\\PICS\\sunset~2.bmp", "PICS/Sunset Beach.bmp"},
    /* 8 */ {"C:\\PICS\\Sunset Beach.bmp", nullptr},
    /* 9 */ {"C:\\PICS\\HIDDEN~1.BMP", "PICS/.hidden.bmp"},
    /* 10 */ {"C:\\PICS\\.hidden.bmp", nullptr},
    /* 11 */ {"C:\\PICS\\MYALBU~1", "PICS/My Album"},
    /* 12 */ {"C:\\PICS\\FIFO", "PICS/fifo"},
    /* 13 */ {"C:\\PICS\\LINK.BMP", "PICS/link.bmp"},
    /* 14 */ {"C:\\PICS\\DANGLING.BMP", "PICS/dangling.bmp"},
    /* 15 */ {"C:\\PICS\\.\\SUB\\..\\SUB\\DEEP.BMP", "PICS/sub/deep.bmp"},
    /* 16 */ {"C:\\..\\..\\PICS\\SUN.BMP", "PICS/SUN.BMP"},
    /* 17 */ {"C:\\PICS\\SUN.BMP\\..", nullptr},
    /* 18 */ {"C:\\PICS\\SUN.BMP\\X", nullptr},
    /* 19 */ {"C:\\PICS\\NOPE.BMP", nullptr},
    /* 20 */ {"C:\\NOPE\\SUN.BMP", nullptr},
    /* 21 */ {"C:\\PICS\\*.BMP", nullptr},
    /* 22 */ {"C:\\", ""},
    /* 23 */ {"C:", ""},
    /* 24 */ {"", ""},
    /* 25 */ {".", ""},
    /* 26 */ {"PICS\\SUN.BMP", "PICS/SUN.BMP"},
    /* 27 */ {"\\PICS\\SUN.BMP", "PICS/SUN.BMP"},
    /* 28 */ {"C:PICS\\SUN.BMP", "PICS/SUN.BMP"},
    /* 29 */ {"PICS\\SUB\\..\\..\\..", ""},
    /* 30 */ {"C:\\CONFIG~1", ".config"},
    /* 31 */ {"C:\\.CONFIG", nullptr},
    /* 32 */ {"Q:\\PICS", nullptr},
    /* 33 */ {"1:\\PICS", nullptr},
    /* 34 */ {"C:\\PICS\\SUN.BMP\xff", nullptr},
    /* 35 */ {"C:\\PICS\\album\\.", "PICS/ALBUM"},
};

TEST(DosFs, ToHostFromTheHome)
{
    DosTree tree;
    for (std::size_t i = 0; i < std::size(kFromHome); ++i)
        EXPECT_EQ(to_host(kFromHome[i].dos_path), host_below(tree.home(), kFromHome[i].host)) << "row " << i;
    // A name of 100,000 characters must simply not be found.
    EXPECT_EQ(to_host("C:\\PICS\\" + std::string(100'000, 'X')), std::nullopt);
    // Without a DRIVES.INI, Z: is the root of the host's file system.
    EXPECT_EQ(to_host("Z:\\"), "/");
}

// The same kinds of path, seen from PICS\SUB. Row 5 goes up more levels than there are, stops at
// the root of C: and goes down into PICS from there. Row 6 shows that a bare name isn't looked for
// in the parent directory.
const HostCase kFromSubdirectory[] = {
    /* 0 */ {"DEEP.BMP", "PICS/sub/deep.bmp"},
    /* 1 */ {"..\\SUN.BMP", "PICS/SUN.BMP"},
    /* 2 */ {"C:DEEP.BMP", "PICS/sub/deep.bmp"},
    /* 3 */ {"C:", "PICS/sub"},
    /* 4 */ {"\\PICS", "PICS"},
    /* 5 */ {"..\\..\\..\\..\\PICS", "PICS"},
    /* 6 */ {"SUN.BMP", nullptr},
};

TEST(DosFs, ToHostRelativeToTheCurrentDirectory)
{
    DosTree tree;
    tree.write_file(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/PICS/sub\"\n");
    for (std::size_t i = 0; i < std::size(kFromSubdirectory); ++i)
        EXPECT_EQ(to_host(kFromSubdirectory[i].dos_path), host_below(tree.home(), kFromSubdirectory[i].host))
            << "row " << i;

    // Off drive C:, a drive-relative path starts at C:'s root and a rooted one
    // at the root of the current directory's drive.
    tree.write_file(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + tree.home().parent_path().string() + "\"\n");
    // The pictures folder is now the parent of the home, which C: doesn't hold, so the current
    // directory lies on Z:.
    EXPECT_EQ(to_host("C:PICS\\SUN.BMP"), tree.pics() / "SUN.BMP");
    EXPECT_EQ(to_host("\\"), "/");
    // A relative path without a drive still starts in the current directory, one level above the
    // home, and so has to name the home first.
    EXPECT_EQ(to_host("HOME\\PICS\\SUN.BMP"), tree.pics() / "SUN.BMP");
}

struct CurrentDirCase {
    const char* user_dirs;  // user-dirs.dirs, or null for none
    // The list doesn't own its strings. Their array lives as long as the table row it initializes,
    // so don't keep a copy of the list beyond a temporary row.
    std::initializer_list<const char*> dirs;  // made below the home
    const char* current;
};

// The configured folder is taken if it exists, then Pictures below the home, then the root of C:.
// Of two settings the last wins, as in row 6, and comments, other keys and relative values are
// passed over. In row 8 the escaped quotes belong to the name; the space is dropped and a quote
// becomes an underscore, which gives MY_BES~1.
const CurrentDirCase kCurrentDir[] = {
    /* 0 */ {nullptr, {}, "C:\\"},
    /* 1 */ {nullptr, {"Pictures"}, "C:\\PICTURES"},
    /* 2 */ {"XDG_PICTURES_DIR=\"$HOME/My Pictures\"\n", {"My Pictures", "Pictures"}, "C:\\MYPICT~1"},
    /* 3 */ {"XDG_PICTURES_DIR=\"$HOME/Gone\"\n", {"Pictures"}, "C:\\PICTURES"},
    // Set to the home itself, the folder is switched off.
    /* 4 */ {"XDG_PICTURES_DIR=\"$HOME/\"\n", {"Pictures"}, "C:\\PICTURES"},
    /* 5 */ {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_MUSIC_DIR=\"$HOME/Bilder\"\n", {"Bilder"}, "C:\\"},
    /* 6 */ {"XDG_PICTURES_DIR=\"$HOME/A\"\n  XDG_PICTURES_DIR=\"$HOME/B\"\n", {"A", "B"}, "C:\\B"},
    /* 7 */ {"XDG_PICTURES_DIR=relative\n", {"Pictures", "relative"}, "C:\\PICTURES"},
    /* 8 */ {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\"\"\n", {"My \"Best\""}, "C:\\MY_BES~1"},
};

TEST(DosFs, TheCurrentDirectoryIsThePicturesFolder)
{
    for (std::size_t i = 0; i < std::size(kCurrentDir); ++i) {
        // A new home per row, since a Pictures folder left over from an earlier row would change
        // the result of row 5.
        testing_support::TempHome home;
        if (kCurrentDir[i].user_dirs)
            home.write_file(".config/user-dirs.dirs", kCurrentDir[i].user_dirs);
        for (const char* dir : kCurrentDir[i].dirs)
            fs::create_directories(home.home() / dir);
        EXPECT_EQ(win16::dos::current_dir(), kCurrentDir[i].current) << "row " << i;
    }
}

TEST(DosFs, ThePicturesFolderOffTheHomeAndOffEveryDrive)
{
    testing_support::TempHome home;
    // Beside the home instead of below it, so C: cannot reach the folder and another drive has to.
    const fs::path elsewhere = home.home().parent_path() / "shared";
    fs::create_directories(elsewhere);
    home.write_file(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"" + elsewhere.string() + "\"\n");
    // On Z: (the alias of the temporary directory above may change meanwhile,
    // as other tests make theirs).
    const std::string current = win16::dos::current_dir().value_or("");
    EXPECT_TRUE(current.starts_with("Z:\\") && current.ends_with("\\SHARED")) << current;
    // Without a drive that holds it, C:'s root.
    home.write_file(".config/tapestro/DRIVES.INI", "[Drives]\nZ=" + (home.home() / "Z").string() + "\n");
    EXPECT_EQ(win16::dos::current_dir(), "C:\\");
}

struct FullPathCase {
    const char* path;  // null for none
    const char* full;  // null for nothing
};

// Full paths are worked out from the text alone: the names need not exist, and their case and a
// trailing backslash are kept. A bare "C:" means the current directory, while "D:" means that
// drive's root. In row 12, "C:\PICTURES\" takes 12 characters, seven parts of 9 make 63 and the
// last 4 bring it to 79, which leaves one byte for the terminating null.
const FullPathCase kFullPath[] = {
    /* 0 */ {"", "C:\\PICTURES"},
    /* 1 */ {nullptr, "C:\\PICTURES"},
    /* 2 */ {"sun.bmp", "C:\\PICTURES\\sun.bmp"},
    /* 3 */ {"..\\Other\\", "C:\\Other\\"},
    /* 4 */ {"\\PICS\\", "C:\\PICS\\"},
    /* 5 */ {"c:pics", "C:\\PICTURES\\pics"},
    /* 6 */ {"d:pics/x.bmp", "D:\\pics\\x.bmp"},
    /* 7 */ {"C:\\a\\.\\b\\..\\c", "C:\\a\\c"},
    /* 8 */ {"C:\\..\\..", "C:\\"},
    /* 9 */ {".\\", "C:\\PICTURES\\"},
    /* 10 */ {"C:", "C:\\PICTURES"},
    /* 11 */ {"D:", "D:\\"},
    // 79 characters fit the 80-byte buffer; 80 do not.
    /* 12 */ {"ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCD",
              "C:\\PICTURES\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCD"},
    /* 13 */ {"ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDE", nullptr},
};

TEST(DosFs, FullPathFromTheCurrentDirectory)
{
    testing_support::TempHome home;
    fs::create_directories(home.home() / "Pictures");
    for (std::size_t i = 0; i < std::size(kFullPath); ++i) {
        char buffer[80];
        const char* full = _fullpath(buffer, kFullPath[i].path, sizeof buffer);
        // Both sides become optional strings, so the texts are compared instead of the pointers
        // and null can be compared as well.
        EXPECT_EQ(full ? std::optional<std::string>(full) : std::nullopt,
                  kFullPath[i].full ? std::optional<std::string>(kFullPath[i].full) : std::nullopt)
            << "row " << i;
    }
    // With a null buffer the function allocates the result itself, whatever the size given, and
    // the caller must free it.
    char* allocated = _fullpath(nullptr, "x.bmp", 0);
    ASSERT_NE(allocated, nullptr);
    EXPECT_STREQ(allocated, "C:\\PICTURES\\x.bmp");
    std::free(allocated);
    // With no current directory, a relative path has no full form.
    home.write_file(".config/tapestro/DRIVES.INI", "[Drives]\nC=/nonexistent/home\nD=/\n");
    // Moving C: away isn't enough: D: is mapped to the host's root and could still reach the
    // folder.
    fs::remove(home.home() / "Pictures");
    char buffer[80];
    EXPECT_EQ(_fullpath(buffer, "x.bmp", sizeof buffer), nullptr);
    // A path on D: starts at that drive's root, so it needs no current directory.
    EXPECT_STREQ(_fullpath(buffer, "D:x.bmp", sizeof buffer), "D:\\x.bmp");
}

struct DosCase {
    const char* host;  // below the home
    const char* dos_path;  // null for nothing
};

// Unlike _fullpath, this direction needs the entry to exist, because its alias depends on its
// neighbours in the directory: rows 12 and 13 give nothing. A dangling link is an entry too and
// has a name.
const DosCase kToDos[] = {
    /* 0 */ {"PICS/SUN.BMP", "C:\\PICS\\SUN.BMP"},
    /* 1 */ {"PICS/a.bmp", "C:\\PICS\\A~1.BMP"},
    /* 2 */ {"PICS/A.BMP", "C:\\PICS\\A.BMP"},
    /* 3 */ {"PICS/Sunset Beach.bmp", "C:\\PICS\\SUNSET~2.BMP"},
    /* 4 */ {"PICS/My Album", "C:\\PICS\\MYALBU~1"},
    /* 5 */ {"PICS/sub/deep.bmp", "C:\\PICS\\SUB\\DEEP.BMP"},
    /* 6 */ {"PICS/dangling.bmp", "C:\\PICS\\DANGLING.BMP"},
    /* 7 */ {"PICS/fifo", "C:\\PICS\\FIFO"},
    /* 8 */ {"", "C:\\"},
    /* 9 */ {"./PICS//sub/../SUN.BMP", "C:\\PICS\\SUN.BMP"},
    /* 10 */ {"PICS/", "C:\\PICS"},
    /* 11 */ {".config", "C:\\CONFIG~1"},
    /* 12 */ {"PICS/nope.bmp", nullptr},
    /* 13 */ {"NOPE/SUN.BMP", nullptr},
};

TEST(DosFs, ToDos)
{
    DosTree tree;
    for (std::size_t i = 0; i < std::size(kToDos); ++i) {
        // Joined as plain text, so that the dots, doubled slashes and trailing slash of the rows
        // reach to_dos as written.
        const std::string host = tree.home().string() + "/" + kToDos[i].host;
        const auto expected = kToDos[i].dos_path ? std::optional<std::string>(kToDos[i].dos_path) : std::nullopt;
        EXPECT_EQ(to_dos(host), expected) << "row " << i;
    }
    // A relative host path is refused, not taken from the process's working directory.
    EXPECT_EQ(to_dos("PICS/SUN.BMP"), std::nullopt);
    EXPECT_EQ(to_dos(""), std::nullopt);
    EXPECT_EQ(to_dos("/"), "Z:\\");

    // A sibling whose name starts like the home does not lie on C:.
    fs::create_directory(tree.home().string() + "2");
    const std::optional<std::string> sibling = to_dos(tree.home().string() + "2");
    ASSERT_TRUE(sibling);
    EXPECT_TRUE(sibling->starts_with("Z:\\")) << *sibling;
    EXPECT_TRUE(sibling->ends_with("\\HOME2")) << *sibling;
}

TEST(DosFs, EveryEntryRoundTrips)
{
    DosTree tree;
    // Takes in what the tree holds at every level, hidden names, links and the FIFO included.
    // Getting the same path back shows that no two entries of a directory share an alias.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree.home())) {
        const std::optional<std::string> dos = to_dos(entry.path().string());
        ASSERT_TRUE(dos) << entry.path();
        EXPECT_EQ(to_host(*dos), entry.path().string()) << *dos;
    }
}

struct AnsiNameCase {
    const char* host;      // UTF-8, below the home
    const char* dos_path;  // 1252
};

// Names are read as UTF-8, raised in code page 1252 and then shortened: in row 0 the space goes,
// and the accented E, T, accented E, P, H and O are the six kept before "~1". A character that
// 1252 lacks becomes an underscore, as in row 4. The literals in row 3 are split because a hex
// escape would otherwise swallow the letter E after it.
const AnsiNameCase kAnsiNames[] = {
    /* 0 */ {"\xc3\xa9t\xc3\xa9 photo.bmp", "C:\\\xc9T\xc9PHO~1.BMP"},
    /* 1 */ {"\xc3\xa9t\xc3\xa9.bmp", "C:\\\xc9T\xc9.BMP"},
    /* 2 */ {"ETE.BMP", "C:\\ETE.BMP"},
    /* 3 */ {"Ann\xc3\xa9" "e/\xc2\xa9 \xe2\x82\xac.bmp", "C:\\ANN\xc9" "E\\\xa9\x80~1.BMP"},
    /* 4 */ {"\xe2\x98\x83 snow.bmp", "C:\\_SNOW~1.BMP"},
    /* 5 */ {"latin1 \xe9.bmp", "C:\\LATIN1~1.BMP"},
    // Spelled on the host exactly as its 8.3 name.
    /* 6 */ {"SUB/\xc3\x89T\xc3\x89.BMP", "C:\\SUB\\\xc9T\xc9.BMP"},
};

TEST(DosFs, HostNamesInUtf8ReadIn1252AndResolveBack)
{
    testing_support::TempHome home;
    // The files are written before the first lookup, so aliases are made with the neighbours
    // already in place.
    for (const AnsiNameCase& row : kAnsiNames)
        home.write_file(row.host, "BM");
    for (std::size_t i = 0; i < std::size(kAnsiNames); ++i) {
        const std::string host = (home.home() / kAnsiNames[i].host).string();
        EXPECT_EQ(to_dos(host), kAnsiNames[i].dos_path) << "row " << i;
        EXPECT_EQ(to_host(kAnsiNames[i].dos_path), host) << "row " << i;
        // In lower case, as a user types it: "c:\été photo" reads the same.
        std::string lower = kAnsiNames[i].dos_path;
        // The cast to unsigned char matters for accented letters, whose bytes lie above 0x7F and
        // would be negative where char is signed.
        for (char& c : lower)
            c = static_cast<char>(win16::cp1252::lower(static_cast<unsigned char>(c)));
        EXPECT_EQ(to_host(lower), host) << "row " << i;
    }
    // Accents are not lost: the two differ, and without them it is another file.
    EXPECT_NE(to_host("C:\\\xc9T\xc9.BMP"), to_host("C:\\ETE.BMP"));
    // An accented letter doesn't match its plain form, so this alias belongs to nothing.
    EXPECT_EQ(to_host("C:\\ETEPHO~1.BMP"), std::nullopt);
}

TEST(DosFs, DrivesFromDrivesIni)
{
    DosTree tree;
    const fs::path outside = tree.home().parent_path();
    tree.write_file("elsewhere/x.bmp", "BM");
    // Lands beside the home, out of reach of C:, so that only D: and Z: can name it.
    tree.write_file("../data/Photo One.bmp", "BM");
    // D and the lower-case p are good entries, the latter with a trailing slash. The others must
    // be passed over without spoiling these: a relative root, a digit and a name of two letters.
    tree.write_file(".config/tapestro/DRIVES.INI",
                    "[Drives]\n"
                    "D=" + (outside / "data").string() + "\n"
                    "p=" + tree.pics().string() + "/\n"
                    "E=relative/path\n"
                    "1=/\n"
                    "DD=/\n");

    EXPECT_EQ(to_host("D:\\PHOTOO~1.BMP"), (outside / "data" / "Photo One.bmp").string());
    EXPECT_EQ(to_dos((outside / "data" / "Photo One.bmp").string()), "D:\\PHOTOO~1.BMP");
    // The longest root wins: PICS lies on P: before it lies on C:.
    EXPECT_EQ(to_host("P:\\SUN.BMP"), (tree.pics() / "SUN.BMP").string());
    // Both P: and C: hold this file; the root of P: is the longer one because it lies inside the
    // home.
    EXPECT_EQ(to_dos((tree.pics() / "SUN.BMP").string()), "P:\\SUN.BMP");
    EXPECT_EQ(to_dos(tree.home().string() + "/elsewhere/x.bmp"), "C:\\ELSEWH~1\\X.BMP");
    EXPECT_EQ(to_host("E:\\"), std::nullopt);
    // C: and Z: keep their usual roots though the file doesn't mention them.
    EXPECT_EQ(to_host("C:\\"), tree.home().string());
    EXPECT_EQ(to_host("Z:\\"), "/");

    // A changed file is read again.
    tree.write_file(".config/tapestro/DRIVES.INI", "[drives]\nc=" + (outside / "data").string() + "\n");
    // Section and drive letter are accepted in lower case, and an entry for C: replaces the home.
    EXPECT_EQ(to_host("C:\\PHOTOO~1.BMP"), (outside / "data" / "Photo One.bmp").string());
    // The new contents replace the old ones as a whole, so drives that are no longer listed are
    // gone.
    EXPECT_EQ(to_host("D:\\"), std::nullopt);
    EXPECT_EQ(to_host("P:\\SUN.BMP"), std::nullopt);
}

TEST(DosFs, DriveCFollowsHome)
{
    DosTree first;
    EXPECT_EQ(to_host("C:\\"), first.home().string());
    {
        // Takes over as the home until the block ends. The new home has no PICS, so a lookup still
        // answered from the first one would show up below.
        testing_support::TempHome second;
        EXPECT_EQ(to_host("C:\\"), second.home().string());
        EXPECT_EQ(to_host("C:\\PICS"), std::nullopt);
    }
    // With the inner home destroyed, the first is in force again, and nothing remembered from the
    // second may remain.
    EXPECT_EQ(to_host("C:\\PICS"), first.pics().string());
}

struct NormalCase {
    const char* path;
    const char* normal;  // null for nothing
};

// Works on the text alone, so these paths need not exist. Going up from the root stays at the
// root, and "..." is an ordinary name. Relative and empty paths have no normal form.
const NormalCase kNormal[] = {
    /* 0 */ {"/", "/"},
    /* 1 */ {"//", "/"},
    /* 2 */ {"/home/user/", "/home/user"},
    /* 3 */ {"/home//user/./pics/../x.bmp", "/home/user/x.bmp"},
    /* 4 */ {"/../..", "/"},
    /* 5 */ {"/a/...", "/a/..."},
    /* 6 */ {"home/user", nullptr},
    /* 7 */ {"", nullptr},
};

TEST(DosFs, NormalHostPaths)
{
    for (std::size_t i = 0; i < std::size(kNormal); ++i) {
        const auto expected = kNormal[i].normal ? std::optional<std::string>(kNormal[i].normal) : std::nullopt;
        EXPECT_EQ(win16::dos::normal_host_path(kNormal[i].path), expected) << "row " << i;
    }
    using win16::dos::path_below;
    // Gives the rest of the path without a leading slash, an empty string when both paths are the
    // same, and nothing when the second doesn't lie below the first.
    EXPECT_EQ(path_below("/home/user", "/home/user/pics/x"), "pics/x");
    EXPECT_EQ(path_below("/home/user", "/home/user"), "");
    // A match has to end at a slash; comparing the leading characters alone would take user2 for a
    // child of user.
    EXPECT_EQ(path_below("/home/user", "/home/user2"), std::nullopt);
    EXPECT_EQ(path_below("/home/user", "/home"), std::nullopt);
    // The root already ends in the slash that other bases lack, so it is a case of its own.
    EXPECT_EQ(path_below("/", "/home"), "home");
    EXPECT_EQ(path_below("/", "/"), "");
}

}  // namespace
