// The INI text functions: what a lookup finds, and the whole text after one
// edit. Each row names its index so a failure points at it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "kernel/ini_text.h"

using namespace std::string_view_literals;
using win16::ini::find_value;
using win16::ini::section_entries;
using win16::ini::with_key;
using win16::ini::without_section;

namespace {

// Exercises the INI functions as plain text operations, with no file involved: text goes in, and a
// value, a list of entries or a complete new text comes out. Read rows pass through find_value,
// where nullopt means not found and an empty string means found but empty. Write rows pass through
// with_key or without_section, where nullopt means the edit was refused; an edit with nothing to
// do returns the text as it was. Further tests write first and then look the value up, so both
// halves must agree on names, trimming and line ends.
struct ReadCase {
    std::string_view text;
    std::string_view section;
    std::string_view key;
    std::optional<std::string_view> expected;
};

// Names match without regard to ASCII case or outer blanks, but bytes above 127 are not folded
// (row 28). The first of several equal keys wins, and only the first section of a name is
// searched: in row 13, j sits in the second [a] and is not found. A line holding a NUL is skipped
// (rows 19 and 20); those literals need the sv suffix, or the text would end at the NUL. A CR is
// dropped at the end of a line or of the text but kept inside a value (rows 14, 15 and 33).
const ReadCase kReadCases[] = {
    /* 0 */ {"[Desktop]\nwallpaper=C:\\A.BMP\n", "Desktop", "wallpaper", "C:\\A.BMP"},
    /* 1 */ {"[DESKTOP]\nWallPaper=x\n", "desktop", "WALLPAPER", "x"},
    /* 2 */ {"  [ \tDesktop  ]  \n \t wallpaper \t=\t  x y \t\n", "Desktop", "wallpaper", "x y"},
    /* 3 */ {"[Desktop]\nother=1\n", "Desktop", "wallpaper", std::nullopt},
    /* 4 */ {"[Other]\nwallpaper=x\n", "Desktop", "wallpaper", std::nullopt},
    /* 5 */ {"[A]\nk=1\n[B]\nj=2\n", "B", "k", std::nullopt},
    /* 6 */ {"[A]\n;k=1\n \t; k=2\n", "A", "k", std::nullopt},
    /* 7 */ {"[A]\nk=;not a comment\n", "A", "k", ";not a comment"},
    /* 8 */ {"[A]\nk=\n", "A", "k", ""},
    /* 9 */ {"[A]\nk= \t \n", "A", "k", ""},
    /* 10 */ {"[A]\nk = a=b \n", "A", "k", "a=b"},
    /* 11 */ {"[A]\nk=1\nK=2\n", "A", "k", "1"},
    /* 12 */ {"[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "k", "1"},
    /* 13 */ {"[A]\nk=1\n[a]\nk=2\nj=3\n", "A", "j", std::nullopt},
    /* 14 */ {"[A]\r\nk=1\r\n", "A", "k", "1"},
    /* 15 */ {"[A]\nk=a\rb\n", "A", "k", "a\rb"},
    /* 16 */ {"[A]\nk=1", "A", "k", "1"},
    /* 17 */ {"k=1\n[A]\n", "A", "k", std::nullopt},
    /* 18 */ {"[A]\njunk line\n\x01\xff\xfe\nk=1\n", "A", "k", "1"},
    /* 19 */ {"[A]\nk=1\0\n"sv, "A", "k", std::nullopt},
    /* 20 */ {"[A]\n\0junk=0\nk=2\n"sv, "A", "k", "2"},
    /* 21 */ {"[A\nk=1\n", "A", "k", "1"},
    /* 22 */ {"[A] ; note\nk=1\n", "A", "k", "1"},
    /* 23 */ {"[A]B]\nk=1\n", "A", "k", "1"},
    /* 24 */ {"[A]\nmy key = v\n", "A", "my key", "v"},
    /* 25 */ {"[A]\n=v\n", "A", "", std::nullopt},
    /* 26 */ {"[]\nk=v\n", "", "k", std::nullopt},
    /* 27 */ {"[A]\nk=1\n", " A\t", "\tk ", "1"},
    /* 28 */ {"[\xC4]\nk=1\n", "\xE4", "k", std::nullopt},
    /* 29 */ {"[A]\n\n\nk=1\n", "A", "k", "1"},
    /* 30 */ {"", "A", "k", std::nullopt},
    /* 31 */ {"[A]\n[k=1\n", "A", "k", std::nullopt},
    /* 32 */ {"[A]\nk=1\n\r\n[B]\r\nk=2\r\n", "b", "K", "2"},
    /* 33 */ {"[A]\nk=1\r", "A", "k", "1"},
};

TEST(IniTextRead, FindsValues)
{
    for (std::size_t i = 0; i < std::size(kReadCases); ++i) {
        const ReadCase& row = kReadCases[i];
        EXPECT_EQ(find_value(row.text, row.section, row.key), row.expected) << "row " << i;
    }
}

TEST(IniTextRead, LongLinesHaveNoLimit)
{
    // Each long line holds 1,048,576 characters. One comes before the wanted key and one is its
    // value, and finding j afterwards shows that the scan still lands on the right line start.
    const std::string value(1 << 20, 'v');
    const std::string junk(1 << 20, 'j');
    const std::string text = "[A]\n" + junk + "\nk=" + value + "\nj=2\n";
    EXPECT_EQ(find_value(text, "A", "k"), value);
    EXPECT_EQ(find_value(text, "A", "j"), "2");
}

TEST(IniTextRead, SectionEntriesListEachKeyOnceInFileOrder)
{
    const std::string_view text = "[Drives]\nC=/home/u\n; D=/no\nd = /mnt \nc=/second\n[Drives]\nE=/e\n";
    // The commented D is skipped, and the later c counts as a repeat of C, so "/second" is
    // dropped. The second [Drives] is ignored, as in find_value, which leaves E out. Keys keep the
    // case they have in the text.
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {{"C", "/home/u"}, {"d", "/mnt"}};
    EXPECT_EQ(section_entries(text, "drives"), expected);
    EXPECT_TRUE(section_entries(text, "Missing").empty());
}

// One write: key null removes the section, value null the key.
struct WriteCase {
    std::string_view before;
    std::string_view section;
    // A plain pointer, so that null can be told apart from an empty name. The test branches on it
    // before any conversion to string_view.
    const char* key;
    std::optional<std::string_view> value;
    std::string_view after;
};

// Bytes outside the edit stay as they are, including blanks around a replaced value (row 1). A new
// key goes after the section's last key, ahead of trailing comments and blank lines (row 4), and
// into the first section of that name, the one lookups read (row 12). Added lines follow the first
// line's ending: row 15 mixes both kinds and gets a plain newline. Writing changes only the first
// duplicate (row 11), removing a key takes all duplicates in the first section (row 19), and
// removing a section takes every section of that name (row 24).
const WriteCase kWriteCases[] = {
    /* 0 */ {"", "A", "k", "v", "[A]\nk=v\n"},
    /* 1 */ {"; top\n\n[A]\n  Key \t=  old  \nj=2\n", "a", "key", "new", "; top\n\n[A]\n  Key \t=  new  \nj=2\n"},
    /* 2 */ {"[A]\r\nk=1\r\nj=2\r\n", "A", "k", "3", "[A]\r\nk=3\r\nj=2\r\n"},
    /* 3 */ {"[A]\r\nk=1\r\n", "A", "j", "2", "[A]\r\nk=1\r\nj=2\r\n"},
    /* 4 */ {"[A]\nk=1\n; c\n\n[B]\nb=1\n", "A", "j", "2", "[A]\nk=1\nj=2\n; c\n\n[B]\nb=1\n"},
    /* 5 */ {"[A]\n\n[B]\n", "A", "k", "1", "[A]\nk=1\n\n[B]\n"},
    /* 6 */ {"[A]\nk=1", "A", "j", "2", "[A]\nk=1\nj=2\n"},
    /* 7 */ {"[A]", "A", "k", "1", "[A]\nk=1\n"},
    /* 8 */ {"[A]\nk=1\n", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
    /* 9 */ {"[A]\r\nk=1", "B", "j", "2", "[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n"},
    /* 10 */ {"[A]\nk=1\n\n", "B", "j", "2", "[A]\nk=1\n\n[B]\nj=2\n"},
    /* 11 */ {"[A]\nk=1\nk=2\n[A]\nk=3\n", "A", "K", "9", "[A]\nk=9\nk=2\n[A]\nk=3\n"},
    /* 12 */ {"[A]\nk=1\n[B]\n[a]\nj=2\n", "A", "j", "3", "[A]\nk=1\nj=3\n[B]\n[a]\nj=2\n"},
    /* 13 */ {"[A]\nk=\n", "A", "k", "v", "[A]\nk=v\n"},
    /* 14 */ {"\xff junk\n[A]\n\0x\nk=1\n"sv, "A", "k", "2", "\xff junk\n[A]\n\0x\nk=2\n"sv},
    /* 15 */ {"[A]\nk=1\r\n", "A", "j", "2", "[A]\nk=1\r\nj=2\n"},
    /* 16 */ {"[A]\nk=1", "A", "k", "2", "[A]\nk=2"},
    /* 17 */ {"[A]\nk = same ; \n", "A", "k", "same ;", "[A]\nk = same ; \n"},
    /* 18 */ {"[A]\nk=1\nj=2\n", "A", "k", std::nullopt, "[A]\nj=2\n"},
    /* 19 */ {"[A]\nk=1\nK=2\n[A]\nk=3\n", "A", "k", std::nullopt, "[A]\n[A]\nk=3\n"},
    /* 20 */ {"[A]\nj=1\n", "A", "k", std::nullopt, "[A]\nj=1\n"},
    /* 21 */ {"[A]\nk=1\n", "B", "k", std::nullopt, "[A]\nk=1\n"},
    /* 22 */ {"[A]\nj=1\nk=2", "A", "k", std::nullopt, "[A]\nj=1\n"},
    /* 23 */ {"; top\n[A]\nk=1\n\n[B]\nj=2\n\n[C]\n", "b", nullptr, std::nullopt, "; top\n[A]\nk=1\n\n[C]\n"},
    /* 24 */ {"[A]\nk=1\n[B]\nj=1\n[a]\nk=2\n", "A", nullptr, std::nullopt, "[B]\nj=1\n"},
    /* 25 */ {"[A]\nk=1\n", "B", nullptr, std::nullopt, "[A]\nk=1\n"},
    /* 26 */ {"k=1\n[A]\n", "A", "k", "2", "k=1\n[A]\nk=2\n"},
    /* 27 */ {"", " A ", "\tk ", "v", "[A]\nk=v\n"},
    /* 28 */ {"[A]\nk=1\n", "A", "k", "a=b;[c]", "[A]\nk=a=b;[c]\n"},
    /* 29 */ {"; c", "A", "k", "v", "; c\n\n[A]\nk=v\n"},
    /* 30 */ {"[A]\nk=1\n", "A", "k", "", "[A]\nk=\n"},
    /* 31 */ {"\n", "A", "k", "v", "\n[A]\nk=v\n"},
    /* 32 */ {"[A]\r\n;x\r\n", "A", nullptr, std::nullopt, ""},
    /* 33 */ {"[A]\nk=1\n[B]\n", "B", "k", "2", "[A]\nk=1\n[B]\nk=2\n"},
    /* 34 */ {"[A]\nk=1\r", "A", "j", "2", "[A]\nk=1\r\nj=2\n"},
    /* 35 */ {"[A]\r", "A", "k", "1", "[A]\r\nk=1\r\n"},
    /* 36 */ {"[A]\r", "B", "k", "1", "[A]\r\n\r\n[B]\r\nk=1\r\n"},
    // A value is written trimmed, as it reads back, so writing it again
    // changes nothing.
    /* 37 */ {"[A]\nk=1\n", "A", "k", " \tv w\t ", "[A]\nk=v w\n"},
    /* 38 */ {"[A]\nk= v \n", "A", "k", " v ", "[A]\nk= v \n"},
    /* 39 */ {"[A]\n", "A", "k", " v ", "[A]\nk=v\n"},
    /* 40 */ {"", "A", "k", " \t ", "[A]\nk=\n"},
};

TEST(IniTextWrite, ProducesTheWholeText)
{
    for (std::size_t i = 0; i < std::size(kWriteCases); ++i) {
        const WriteCase& row = kWriteCases[i];
        const std::optional<std::string> after = row.key ? with_key(row.before, row.section, row.key, row.value)
                                                          : without_section(row.before, row.section);
        // Edits that find nothing to remove, such as rows 20, 21 and 25, still return a text, so
        // an empty optional here is a wrong refusal. Stopping also protects the dereference below.
        ASSERT_TRUE(after.has_value()) << "row " << i;
        EXPECT_EQ(*after, row.after) << "row " << i;
    }
}

TEST(IniTextWrite, WrittenValueReadsBack)
{
    // The last line has no line end, so adding NEW must first finish it; otherwise the new entry
    // would run on into the value of j. The checks on j and k catch damage to the neighbours.
    const std::string_view before = "[A]\r\nk=1\r\n[B]\r\nj=2";
    // None of these values has outer blanks, because those are trimmed on writing and the
    // comparison with the original would fail.
    for (const std::string_view value : {"C:\\WINDOWS\\ARCHES.BMP", "", "a = b", ";x", "[y]", "\xe9\xff"}) {
        const std::optional<std::string> after = with_key(before, "b", "NEW", value);
        ASSERT_TRUE(after.has_value()) << value;
        EXPECT_EQ(find_value(*after, "B", "new"), value);
        EXPECT_EQ(find_value(*after, "B", "j"), "2");
        EXPECT_EQ(find_value(*after, "A", "k"), "1");
    }
}

struct RefusedCase {
    std::string_view section;
    std::string_view key;
    std::optional<std::string_view> value;  // none: remove the key
};

// Names are trimmed before they are checked, so blanks alone count as empty (rows 1 and 7) and "
// ;k" is still a comment line (row 11). A key "k=1" with value v would be written as "k=1=v" and
// read back as k with value "1=v". A NUL would make the line unreadable to find_value. Rows 17 to
// 19 apply the same name rules to removals.
const RefusedCase kRefusedCases[] = {
    /* 0 */ {"", "k", "v"},
    /* 1 */ {" \t", "k", "v"},
    /* 2 */ {"A]", "k", "v"},
    /* 3 */ {"A\n", "k", "v"},
    /* 4 */ {"A\rB", "k", "v"},
    /* 5 */ {"A\0"sv, "k", "v"},
    /* 6 */ {"A", "", "v"},
    /* 7 */ {"A", "  ", "v"},
    /* 8 */ {"A", "k=1", "v"},
    /* 9 */ {"A", "[k", "v"},
    /* 10 */ {"A", ";k", "v"},
    /* 11 */ {"A", " ;k", "v"},
    /* 12 */ {"A", "k\n", "v"},
    /* 13 */ {"A", "k\0"sv, "v"},
    /* 14 */ {"A", "k", "a\nb"},
    /* 15 */ {"A", "k", "a\r"},
    /* 16 */ {"A", "k", "a\0b"sv},
    /* 17 */ {"A]", "k", std::nullopt},
    /* 18 */ {"A", "k=1", std::nullopt},
    /* 19 */ {"A", "", std::nullopt},
};

TEST(IniTextWrite, RefusesWhatWouldChangeTheStructure)
{
    const std::string_view before = "[A]\nk=1\n";
    for (std::size_t i = 0; i < std::size(kRefusedCases); ++i) {
        const RefusedCase& row = kRefusedCases[i];
        EXPECT_EQ(with_key(before, row.section, row.key, row.value), std::nullopt) << "row " << i;
    }
    // A name that could never be a header is refused, whereas a valid name that is merely absent
    // returns the text unchanged.
    EXPECT_EQ(without_section(before, ""), std::nullopt);
    EXPECT_EQ(without_section(before, "A]"), std::nullopt);
}

TEST(IniTextWrite, AcceptsNamesThatOnlyLookOdd)
{
    // Position decides. A header's name ends at its first ']', so '[' and ';' may appear in it,
    // and a key is restricted only in how it begins, apart from '=', line breaks and NUL. This key
    // starts with k, so its line reads neither as a header nor as a comment.
    const std::optional<std::string> after = with_key("", "a[b;c", "k]x;y[", "v");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, "[a[b;c]\nk]x;y[=v\n");
    EXPECT_EQ(find_value(*after, "A[B;C", "K]X;Y["), "v");
}

}  // namespace
