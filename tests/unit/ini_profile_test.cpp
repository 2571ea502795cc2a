// GetProfileString, GetProfileInt and WriteProfileString over the user's
// WIN.INI: buffer limits, the number rules, refused writes, round trips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "temp_home.h"
#include "win16.h"

using testing_support::read_file;
using testing_support::TempHome;

namespace {

// Runs the profile calls against a real WIN.INI under a temporary home directory. Tests put a
// known text in place with write_profile or store values with WriteProfileString, then check the
// result through the reading calls or as raw bytes of the file. The calls take no path, so the
// environment alone ties them to the fixture's file. Table rows hold inputs and expected results,
// and failures name the row by its index.
class IniProfileTest : public testing::Test {
protected:
    TempHome m_home;

    // Replaces the whole file, so loops can call it for each row without earlier keys showing
    // through. The path must name the same file as m_home.profile(), which the tests use to read
    // the bytes back.
    void write_profile(std::string_view text) const { m_home.write_file(".config/tapestro/WIN.INI", text); }
};

struct StringCase {
    const char* section;
    const char* key;
    const char* default_value;
    int size;
    const char* expected;
};

// The wallpaper path has 21 characters. Size 22 holds it with its NUL, size 21 cuts the final P,
// and size 1 leaves room for the NUL alone. A key that is present but empty (row 9) gives an empty
// string, not the default, and so does a null section or key (rows 10 and 11). A default is cut
// like a value: "Off" at size 3 becomes "Of".
const StringCase kStringCases[] = {
    /* 0 */ {"Desktop", "wallpaper", "x", 80, "C:\\WINDOWS\\ARCHES.BMP"},
    /* 1 */ {"DESKTOP", "WallPaper", "x", 22, "C:\\WINDOWS\\ARCHES.BMP"},
    /* 2 */ {"Desktop", "wallpaper", "x", 21, "C:\\WINDOWS\\ARCHES.BM"},
    /* 3 */ {"Desktop", "wallpaper", "x", 2, "C"},
    /* 4 */ {"Desktop", "wallpaper", "x", 1, ""},
    /* 5 */ {"Desktop", "missing", "Off", 32, "Off"},
    /* 6 */ {"Desktop", "missing", "Off", 3, "Of"},
    /* 7 */ {"Desktop", "missing", nullptr, 32, ""},
    /* 8 */ {"Missing", "wallpaper", "", 32, ""},
    /* 9 */ {"Desktop", "empty", "x", 32, ""},
    /* 10 */ {nullptr, "wallpaper", "x", 32, ""},
    /* 11 */ {"Desktop", nullptr, "x", 32, ""},
};

TEST_F(IniProfileTest, GetProfileStringCopiesWhatFits)
{
    write_profile("[Desktop]\nwallpaper=C:\\WINDOWS\\ARCHES.BMP\nempty=\n");
    for (std::size_t i = 0; i < std::size(kStringCases); ++i) {
        const StringCase& row = kStringCases[i];
        char buffer[96];
        // The filler makes a stray write visible at buffer[row.size]. Every size in the table must
        // stay below 96 for that index to lie inside the array.
        std::memset(buffer, '#', sizeof buffer);
        const int copied = GetProfileString(row.section, row.key, row.default_value, buffer, row.size);
        EXPECT_STREQ(buffer, row.expected) << "row " << i;
        // The return value counts the copied characters without the NUL, also after a cut: "Of"
        // returns 2.
        EXPECT_EQ(copied, static_cast<int>(std::strlen(row.expected))) << "row " << i;
        EXPECT_EQ(buffer[row.size], '#') << "row " << i << " wrote past the buffer";
    }
}

TEST_F(IniProfileTest, GetProfileStringWithoutBufferDoesNoHarm)
{
    write_profile("[A]\nk=v\n");
    char buffer[4] = {'#', '#', '#', '#'};
    // The key exists and a default is given, so the 0 comes from the unusable buffer or size, not
    // from a failed lookup.
    EXPECT_EQ(GetProfileString("A", "k", "d", nullptr, 10), 0);
    EXPECT_EQ(GetProfileString("A", "k", "d", buffer, 0), 0);
    EXPECT_EQ(GetProfileString("A", "k", "d", buffer, -1), 0);
    EXPECT_EQ(buffer[0], '#');
}

struct IntCase {
    const char* value;  // null: the key is absent
    int default_value;
    UINT expected;
};

// Reading stops at the first character that is not a digit, so "0x10" gives 0. Without a leading
// digit, and that includes a sign, the default is returned. A stored 0 is a real value and does
// not fall back to 7. Larger numbers stick at 65535 instead of wrapping: 65536 would otherwise
// come out as 0.
const IntCase kIntCases[] = {
    /* 0 */ {"42", 7, 42},
    /* 1 */ {"  42\t", 7, 42},
    /* 2 */ {"007", 7, 7},
    /* 3 */ {"0", 7, 0},
    /* 4 */ {"30 mins", 7, 30},
    /* 5 */ {"12abc", 7, 12},
    /* 6 */ {"", 7, 7},
    /* 7 */ {"abc", 7, 7},
    /* 8 */ {"-5", 7, 7},
    /* 9 */ {"+5", 7, 7},
    /* 10 */ {"0x10", 7, 0},
    /* 11 */ {"64800", 7, 64800},
    /* 12 */ {"65535", 7, 65535},
    /* 13 */ {"65536", 7, 65535},
    /* 14 */ {"70000", 7, 65535},
    /* 15 */ {"99999999999999999999999", 7, 65535},
    /* 16 */ {nullptr, 30, 30},
    /* 17 */ {nullptr, 0, 0},
};

TEST_F(IniProfileTest, GetProfileIntReadsLeadingDigitsCappedAt65535)
{
    for (std::size_t i = 0; i < std::size(kIntCases); ++i) {
        const IntCase& row = kIntCases[i];
        // A null value leaves the key out, while "" writes the key with nothing after the equals
        // sign; both end in the default, by different routes.
        write_profile(row.value ? "[Tapestro]\nAutoInterval=" + std::string(row.value) + "\n" : "[Tapestro]\n");
        EXPECT_EQ(GetProfileInt("Tapestro", "AutoInterval", row.default_value), row.expected) << "row " << i;
    }
}

TEST_F(IniProfileTest, WrittenValuesReadBack)
{
    // The values overwrite one another under one key. The empty one must read back as "" and not
    // as "default", which shows that writing an empty string keeps the key, unlike writing null.
    const char* const values[] = {"C:\\WINDOWS\\ARCHES.BMP", "On", "", "a = b ; c", "[x]", "\xe9t\xe9"};
    for (const char* value : values) {
        ASSERT_TRUE(WriteProfileString("Tapestro", "Value", value)) << value;
        char buffer[80];
        GetProfileString("tapestro", "value", "default", buffer, sizeof buffer);
        EXPECT_STREQ(buffer, value);
    }
    ASSERT_TRUE(WriteProfileString("Tapestro", "AutoInterval", "64800"));
    EXPECT_EQ(GetProfileInt("Tapestro", "AutoInterval", 30), 64800);
}

struct AnsiCase {
    const char* on_disk;
    const char* read;  // what the program gets
};

// Row 1 begins with the three bytes of the euro sign, which code page 1252 holds as the single
// byte 0x80. In row 2 a three-byte and a four-byte sequence each shrink to one '?', not one per
// byte.
const AnsiCase kAnsiCases[] = {
    /* 0 */ {"\xc3\xa9t\xc3\xa9", "\xe9t\xe9"},
    /* 1 */ {"\xe2\x82\xac \xc5\x93 \xc5\xb8", "\x80 \x9c \x9f"},
    // A character that 1252 lacks reads as '?'.
    /* 2 */ {"\xe2\x98\x83 \xf0\x9f\x98\x80", "? ?"},
    // Bytes that are not UTF-8 pass unchanged: Latin-1, a cut sequence, an
    // overlong form, a surrogate.
    /* 3 */ {"\xe9t\xe9", "\xe9t\xe9"},
    /* 4 */ {"ab\xc3", "ab\xc3"},
    /* 5 */ {"\xc0\xaf", "\xc0\xaf"},
    /* 6 */ {"\xed\xa0\x80", "\xed\xa0\x80"},
};

TEST_F(IniProfileTest, TheFileIsUtf8AndTheProgramSpeaksAnsi)
{
    for (std::size_t i = 0; i < std::size(kAnsiCases); ++i) {
        write_profile("[Desktop]\nwallpaper=" + std::string(kAnsiCases[i].on_disk) + "\n");
        char buffer[80];
        GetProfileString("Desktop", "wallpaper", "", buffer, sizeof buffer);
        EXPECT_STREQ(buffer, kAnsiCases[i].read) << "row " << i;
    }
    // The buffer's size counts ANSI characters.
    write_profile("[Desktop]\nwallpaper=\xc3\xa9\xc3\xa9\xc3\xa9\n");
    // The value is six bytes on disk but three ANSI characters. Size 3 keeps two of them and the
    // NUL; counting UTF-8 bytes would leave room for only one.
    char small[3];
    EXPECT_EQ(GetProfileString("Desktop", "wallpaper", "", small, sizeof small), 2);
    EXPECT_STREQ(small, "\xe9\xe9");

    // What the program writes lands in UTF-8, names included, and reads back.
    write_profile("");
    // Starting from an empty file lets the next check compare the complete text. The final 0x80
    // grows to three bytes on disk.
    ASSERT_TRUE(WriteProfileString("Caf\xe9", "Cl\xe9", "C:\\\xc9T\xc9PHO~1.BMP \x80"));
    EXPECT_EQ(read_file(m_home.profile()), "[Caf\xc3\xa9]\nCl\xc3\xa9=C:\\\xc3\x89T\xc3\x89PHO~1.BMP \xe2\x82\xac\n");
    char back[80];
    GetProfileString("CAF\xe9", "cl\xe9", "", back, sizeof back);
    EXPECT_STREQ(back, "C:\\\xc9T\xc9PHO~1.BMP \x80");
    write_profile("[Tapestro]\n\xc3\xa9=42\n");
    EXPECT_EQ(GetProfileInt("Tapestro", "\xe9", 0), 42u);
}

TEST_F(IniProfileTest, NullValueRemovesKeyAndNullKeyTheSection)
{
    write_profile("[Tapestro]\nAutoChange=Off\nAutoInterval=5\n\n[Desktop]\nwallpaper=C:\\A.BMP\n");
    ASSERT_TRUE(WriteProfileString("Tapestro", "AutoChange", nullptr));
    EXPECT_EQ(read_file(m_home.profile()), "[Tapestro]\nAutoInterval=5\n\n[Desktop]\nwallpaper=C:\\A.BMP\n");
    // A null key drops the header, the remaining key and the blank line before the next section.
    ASSERT_TRUE(WriteProfileString("Tapestro", nullptr, nullptr));
    EXPECT_EQ(read_file(m_home.profile()), "[Desktop]\nwallpaper=C:\\A.BMP\n");
    EXPECT_EQ(GetProfileInt("Tapestro", "AutoInterval", 30), 30);
}

struct RefusedWrite {
    const char* section;
    const char* key;
    const char* value;
};

// A value with a line break would spill onto a new line: row 9 would plant a [Evil] header in the
// file. Row 11 shows that removing a section also needs a usable name.
const RefusedWrite kRefusedWrites[] = {
    /* 0 */ {nullptr, "k", "v"},
    /* 1 */ {"", "k", "v"},
    /* 2 */ {"Tapestro]", "k", "v"},
    /* 3 */ {"Tape\nstro", "k", "v"},
    /* 4 */ {"Tapestro", "", "v"},
    /* 5 */ {"Tapestro", "a=b", "v"},
    /* 6 */ {"Tapestro", "[k", "v"},
    /* 7 */ {"Tapestro", ";k", "v"},
    /* 8 */ {"Tapestro", "k\r", "v"},
    /* 9 */ {"Tapestro", "AutoChange", "On\r\n[Evil]"},
    /* 10 */ {"Tapestro", "AutoChange", "On\n"},
    /* 11 */ {"", nullptr, nullptr},
};

TEST_F(IniProfileTest, RefusedWritesLeaveTheFileUntouched)
{
    // The CRLF endings would reveal a rewrite that only normalised line ends. The text is written
    // once, before the loop, so each row also depends on the earlier ones having changed nothing.
    const std::string before = "[Tapestro]\r\nAutoChange=Off\r\n";
    write_profile(before);
    for (std::size_t i = 0; i < std::size(kRefusedWrites); ++i) {
        const RefusedWrite& row = kRefusedWrites[i];
        EXPECT_EQ(WriteProfileString(row.section, row.key, row.value), FALSE) << "row " << i;
        EXPECT_EQ(read_file(m_home.profile()), before) << "row " << i;
    }
}

TEST_F(IniProfileTest, PathFollowsTheEnvironmentOnEveryCall)
{
    ASSERT_TRUE(WriteProfileString("Tapestro", "AutoChange", "Off"));
    const std::filesystem::path other = m_home.home() / "other-config";
    // The variable is changed between two calls in one process, so a path remembered from the
    // first write would still find "Off" instead of the default.
    setenv("XDG_CONFIG_HOME", other.c_str(), 1);
    char buffer[8];
    GetProfileString("Tapestro", "AutoChange", "On", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "On");
    // The test never creates other-config, so the write has to make the missing directories
    // itself.
    ASSERT_TRUE(WriteProfileString("Tapestro", "AutoChange", "Maybe"));
    EXPECT_EQ(read_file(other / "tapestro" / "WIN.INI"), "[Tapestro]\nAutoChange=Maybe\n");
    // Going back to the first directory must show "Off" again, proving that "Maybe" went to the
    // other file alone.
    setenv("XDG_CONFIG_HOME", (m_home.home() / ".config").c_str(), 1);
    GetProfileString("Tapestro", "AutoChange", "On", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Off");
}

}  // namespace
