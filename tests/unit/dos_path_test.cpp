/*
 * Checks the splitting of a DOS path into drive, directory, name and extension, and the joining of
 * such parts into a path. Two tables cover ordinary and odd input for splitPath and joinPath.
 * Separate tests pin down the length limits, where input is cut instead of running past a buffer.
 * The last test sends paths through both functions and expects them back unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "changer/dos_path.h"

namespace {

// The parts keep their punctuation: the drive its colon, the directory its closing slash and the
// extension its dot.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

// A last part of "." or ".." counts as directory (rows 10 to 12), but "..." in row 13 is split at
// its last dot into name ".." and extension ".". In row 17 the directory has six groups of 11
// characters and a closing backslash, 67 in all, so the last digit and that backslash are lost.
const SplitCase kSplits[] = {
    /* 0 */ {"C:\\PICS\\SUN.BMP", "C:", "\\PICS\\", "SUN", ".BMP"},
    /* 1 */ {"SUN.BMP", "", "", "SUN", ".BMP"},
    /* 2 */ {"", "", "", "", ""},
    /* 3 */ {"   C:\\X.BMP", "C:", "\\", "X", ".BMP"},
    /* 4 */ {"C:SUN.BMP", "C:", "", "SUN", ".BMP"},
    /* 5 */ {"C:", "C:", "", "", ""},
    // A ':' elsewhere is an ordinary character.
    /* 6 */ {"AB:C.BMP", "", "", "AB:C", ".BMP"},
    /* 7 */ {"c:/pics/sun.bmp", "c:", "/pics/", "sun", ".bmp"},
    /* 8 */ {"C:\\A\\B/C.D\\E", "C:", "\\A\\B/C.D\\", "E", ""},
    // The last dot splits; a dot in the directory does not.
    /* 9 */ {"C:\\A.B\\C.D.E", "C:", "\\A.B\\", "C.D", ".E"},
    /* 10 */ {"C:\\PICS\\.", "C:", "\\PICS\\.", "", ""},
    /* 11 */ {"C:\\PICS\\..", "C:", "\\PICS\\..", "", ""},
    /* 12 */ {"..", "", "..", "", ""},
    /* 13 */ {"C:\\PICS\\...", "C:", "\\PICS\\", "..", "."},
    /* 14 */ {".BMP", "", "", "", ".BMP"},
    // Parts are cut to their limits: name 8, extension 4 (dot included).
    /* 15 */ {"C:\\VERYLONGNAME.BITMAP", "C:", "\\", "VERYLONG", ".BIT"},
    /* 16 */ {"C:\\PICS\\SUN.BMPX", "C:", "\\PICS\\", "SUN", ".BMP"},
    // The directory is cut to 65 characters.
    /* 17 */ {"C:\\0123456789\\0123456789\\0123456789\\0123456789\\0123456789\\0123456789\\X.BMP", "C:",
              "\\0123456789\\0123456789\\0123456789\\0123456789\\0123456789\\012345678", "X", ".BMP"},
    /* 18 */ {"C:\\PICS\\", "C:", "\\PICS\\", "", ""},
};

TEST(DosPath, SplitTable)
{
    for (std::size_t row = 0; row < std::size(kSplits); ++row) {
        const SplitCase& c = kSplits[row];
        char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT];
        splitPath(c.path, drive, dir, name, ext);
        EXPECT_STREQ(drive, c.drive) << "row " << row;
        EXPECT_STREQ(dir, c.dir) << "row " << row;
        EXPECT_STREQ(name, c.name) << "row " << row;
        EXPECT_STREQ(ext, c.ext) << "row " << row;
    }
}

TEST(DosPath, SplitLooksAtEightyCharactersOnly)
{
    // The 80th character is the second of the name.
    const std::string path = std::string("C:\\") + std::string(74, 'D') + "\\SUN.BMP";
    // "C:\\" is 3 characters, the D's bring it to 77 and the backslash to 78, so S and U are the
    // 79th and 80th. The dot is never reached, which leaves the extension empty. Parts that the
    // caller does not want are passed as null.
    char name[MAXFILE], ext[MAXEXT];
    splitPath(path.c_str(), nullptr, nullptr, name, ext);
    EXPECT_STREQ(name, "SU");
    EXPECT_STREQ(ext, "");
}

struct JoinCase {
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
    const char* path;
};

// Missing punctuation is added: the backslash and dot in row 1, the colon in row 2. A directory
// that already ends in '/' gets nothing more, and an empty part adds no separator (rows 3 and 5).
// Null parts count as empty in row 4.
const JoinCase kJoins[] = {
    /* 0 */ {"C:", "\\PICS\\", "SUN", ".BMP", "C:\\PICS\\SUN.BMP"},
    /* 1 */ {"C:", "\\PICS", "SUN", "BMP", "C:\\PICS\\SUN.BMP"},
    /* 2 */ {"C", "/PICS/", "SUN", ".BMP", "C:/PICS/SUN.BMP"},
    /* 3 */ {"", "", "SUN", ".BMP", "SUN.BMP"},
    /* 4 */ {nullptr, nullptr, nullptr, nullptr, ""},
    /* 5 */ {"C:", "", "", "", "C:"},
    /* 6 */ {"C:", "\\PICS\\", "*", ".BMP", "C:\\PICS\\*.BMP"},
    /* 7 */ {"", "\\", "B.BMP", "", "\\B.BMP"},
    /* 8 */ {"", "", "", ".BMP", ".BMP"},
};

TEST(DosPath, JoinTable)
{
    for (std::size_t row = 0; row < std::size(kJoins); ++row) {
        const JoinCase& c = kJoins[row];
        char path[MAXPATH];
        joinPath(path, c.drive, c.dir, c.name, c.ext);
        EXPECT_STREQ(path, c.path) << "row " << row;
    }
}

TEST(DosPath, JoiningTheLongestPartsNeverOverrunsThePathBuffer)
{
    // Drive 2, directory 65 plus the added backslash, name 8 and extension 4
    // would make 80 characters: one more than the buffer holds.
    const std::string dir(65, 'D');
    // The 8 spare bytes lie past the size that joinPath may use. They are filled with '#'
    // beforehand, so a write beyond the limit changes path[MAXPATH] and shows up without harming
    // other memory.
    char path[MAXPATH + 8];
    std::memset(path, '#', sizeof path);
    joinPath(path, "C:", dir.c_str(), "NNNNNNNN", ".EEE");
    EXPECT_EQ(std::strlen(path), MAXPATH - 1u);
    EXPECT_EQ(path[MAXPATH], '#');
}

TEST(DosPath, SplitThenJoinGivesThePathBack)
{
    // These paths stay within every limit and have no leading blanks, since cut or skipped
    // characters could not come back.
    for (const char* path : {"C:\\PICS\\SUN.BMP", "SUN.BMP", "C:\\X", "D:\\A.B\\C.D"}) {
        char drive[MAXDRIVE], dir[MAXDIR], name[MAXFILE], ext[MAXEXT], joined[MAXPATH];
        splitPath(path, drive, dir, name, ext);
        joinPath(joined, drive, dir, name, ext);
        EXPECT_STREQ(joined, path);
    }
}

}  // namespace
