/*
 * Checks how host file names turn into DOS 8.3 names, both one at a time and for a whole
 * directory. Host names are given as UTF-8 bytes and DOS names as 1252 bytes, so an accented
 * letter is two bytes in one and one byte in the other. The alias test chains ansi_form,
 * alias_stem and alias_name, while the directory tests go through names_of, which calls
 * assign_dos_names and keys its answers by host name. The last two tests cover what small tables
 * cannot: independence from input order, and thousands of names that share one stem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/dos_names.h"

namespace {

using win16::dos::alias_name;
using win16::dos::alias_stem;
using win16::dos::ansi_form;
using win16::dos::assign_dos_names;
using win16::dos::is_valid_dos_name;

struct ValidityCase {
    std::string_view name;
    bool valid;
};

// At most 8 characters before the single dot and 3 after it: row 3 fills both parts, while rows 7
// and 8 exceed them by one. Row 28 is written as two literals because a hex escape takes in every
// hex digit that follows, and the B of BREAK is one.
const ValidityCase kValidity[] = {
    /* 0 */ {"SUN.BMP", true},
    /* 1 */ {"sun.bmp", true},
    /* 2 */ {"A", true},
    /* 3 */ {"ABCDEFGH.ABC", true},
    /* 4 */ {"!#$%&'()", true},
    /* 5 */ {"-@^_`{}~.1~_", true},
    /* 6 */ {"Sunset~1.Bmp", true},
    /* 7 */ {"ABCDEFGHI", false},
    /* 8 */ {"A.ABCD", false},
    /* 9 */ {".BMP", false},
    /* 10 */ {"A.", false},
    /* 11 */ {"A.B.C", false},
    /* 12 */ {"A B.BMP", false},
    /* 13 */ {"", false},
    /* 14 */ {".", false},
    /* 15 */ {"..", false},
    /* 16 */ {"A+B", false},
    /* 17 */ {"A,B", false},
    /* 18 */ {"A*", false},
    /* 19 */ {"A?", false},
    /* 20 */ {"A\\B", false},
    /* 21 */ {"A/B", false},
    /* 22 */ {"C:A", false},
    // DOS names are in 1252: its upper half counts, lower case as upper.
    /* 23 */ {"CAF\xc9.BMP", true},
    /* 24 */ {"caf\xe9.bmp", true},
    /* 25 */ {"\x80\xbf\xdf.\xff", true},
    /* 26 */ {"TAB\t", false},
    /* 27 */ {"A[1]", false},
    /* 28 */ {"NO\xa0" "BREAK", false},
    /* 29 */ {"SOFT\xadHY", false},
    /* 30 */ {"UNDEF\x81", false},
};

TEST(DosNames, Validity)
{
    for (std::size_t i = 0; i < std::size(kValidity); ++i)
        EXPECT_EQ(is_valid_dos_name(kValidity[i].name), kValidity[i].valid) << "row " << i;
}

// An empty alias means that the number cannot be used with this host name.
struct AliasCase {
    std::string_view host_name;
    unsigned number;
    std::string_view alias;
};

// The number and its '~' take their room from the base, which holds 8 characters in all. In row 7
// "~10" needs 3, so LONGFI is cut to LONGF; in row 9 "~1234567" fills all 8 and no letter is left.
// Row 10 has one digit too many and row 11 has number 0, so both give an empty string.
const AliasCase kAliases[] = {
    /* 0 */ {"Sunset Beach.bmp", 1, "SUNSET~1.BMP"},
    /* 1 */ {".bashrc", 1, "BASHRC~1"},
    /* 2 */ {"archive.tar.gz", 1, "ARCHIV~1.GZ"},
    /* 3 */ {"a b c.jpeg", 2, "ABC~2.JPE"},
    /* 4 */ {"x+y=z.bmp", 1, "X_Y_Z~1.BMP"},
    /* 5 */ {"caf\xc3\xa9.bmp", 1, "CAF\xc9~1.BMP"},
    /* 6 */ {"longfilename.bmp", 9, "LONGFI~9.BMP"},
    /* 7 */ {"longfilename.bmp", 10, "LONGF~10.BMP"},
    /* 8 */ {"longfilename.bmp", 123456, "L~123456.BMP"},
    /* 9 */ {"longfilename.bmp", 1234567, "~1234567.BMP"},
    /* 10 */ {"longfilename.bmp", 12345678, ""},
    /* 11 */ {"longfilename.bmp", 0, ""},
    /* 12 */ {"...", 1, "~1"},
    /* 13 */ {"name.", 1, "NAME~1"},
    /* 14 */ {"..dots..in..name.txt", 1, "DOTSIN~1.TXT"},
    /* 15 */ {"sp ace.b m p", 3, "SPACE~3.BMP"},
    /* 16 */ {"A.BMP", 1, "A~1.BMP"},
    /* 17 */ {"report.[draft]", 1, "REPORT~1._DR"},
    // A character that 1252 lacks and a byte that is not UTF-8: one '_' each.
    /* 18 */ {"snow\xe2\x98\x83man.bmp", 1, "SNOW_M~1.BMP"},
    /* 19 */ {"caf\xe9 latin1.bmp", 1, "CAF_LA~1.BMP"},
    /* 20 */ {"\xc3\xa9t\xc3\xa9 photo.bmp", 1, "\xc9T\xc9PHO~1.BMP"},
    /* 21 */ {"\xc5\x93uvre.\xc3\xbf", 1, "\x8cUVRE~1.\x9f"},
};

TEST(DosNames, AliasForm)
{
    for (std::size_t i = 0; i < std::size(kAliases); ++i) {
        // The order matters: the name is first brought from UTF-8 to 1252, so that the stem is cut
        // by characters and not by bytes. In row 20 the six characters kept are \xc9, T, \xc9, P,
        // H and O, which were eight bytes in the host name.
        const std::string alias = alias_name(alias_stem(ansi_form(kAliases[i].host_name)), kAliases[i].number);
        EXPECT_EQ(alias, kAliases[i].alias) << "row " << i;
        // The empty string is itself not a valid DOS name, so the refused numbers of rows 10 and
        // 11 have to be let through here.
        EXPECT_TRUE(alias.empty() || is_valid_dos_name(alias)) << "row " << i;
    }
}

// Gives the assigned names keyed by host name, so that two results can be compared whatever order
// the input had. The host names must be distinct, since a repeated one would overwrite its earlier
// entry in the map.
std::map<std::string, std::string> names_of(const std::vector<std::string>& host_names)
{
    // The views point into the strings of host_names, which must stay unchanged while they are in
    // use.
    const std::vector<std::string_view> views(host_names.begin(), host_names.end());
    const std::vector<win16::dos::DosName> assigned = assign_dos_names(views);
    std::map<std::string, std::string> by_host;
    // Answers are matched to host names by position: entry i of the result belongs to host name i.
    for (std::size_t i = 0; i < host_names.size(); ++i)
        by_host[host_names[i]] = assigned[i].view();
    return by_host;
}

struct DirectoryCase {
    std::vector<std::string> host_names;
    std::map<std::string, std::string> dos_names;
};

// Row 4 shows a number being skipped: both long names have the stem SUNSET, the first gets 1, but
// SUNSET~2.BMP belongs to "sunset~2.bmp", so the second gets 3. In row 5 number 1 is taken in the
// same way, so "A.Bmp" and "a.bmp" get 2 and 3, capitals coming first in byte order. "a~1.bmp"
// loses to "A~1.BMP" and gets an alias from its own stem, A~1~1.BMP.
const DirectoryCase kDirectories[] = {
    /* 0 */ {{"SUN.BMP", "moon.bmp", "Sunset Beach.bmp"},
             {{"SUN.BMP", "SUN.BMP"}, {"moon.bmp", "MOON.BMP"}, {"Sunset Beach.bmp", "SUNSET~1.BMP"}}},
    // The host name that already is the upper-case form keeps it.
    /* 1 */ {{"a.bmp", "A.BMP"}, {{"a.bmp", "A~1.BMP"}, {"A.BMP", "A.BMP"}}},
    // When none is, all of them get aliases, numbered in host name order.
    /* 2 */ {{"a.bmp", "A.bmp", "a.BMP"}, {{"A.bmp", "A~1.BMP"}, {"a.BMP", "A~2.BMP"}, {"a.bmp", "A~3.BMP"}}},
    // Aliases skip the names that entries have of their own.
    /* 3 */ {{"Sunset Beach.bmp", "SUNSET~1.BMP", "sunset~3.bmp"},
             {{"Sunset Beach.bmp", "SUNSET~2.BMP"},
              {"SUNSET~1.BMP", "SUNSET~1.BMP"},
              {"sunset~3.bmp", "SUNSET~3.BMP"}}},
    /* 4 */ {{"sunset beach.bmp", "sunset boulevard.bmp", "sunset~2.bmp"},
             {{"sunset beach.bmp", "SUNSET~1.BMP"},
              {"sunset boulevard.bmp", "SUNSET~3.BMP"},
              {"sunset~2.bmp", "SUNSET~2.BMP"}}},
    // A losing spelling of a valid name competes with the other aliases.
    /* 5 */ {{"A.Bmp", "a.bmp", "a~1.bmp", "A~1.BMP"},
             {{"A.Bmp", "A~2.BMP"}, {"a.bmp", "A~3.BMP"}, {"a~1.bmp", "A~1~1.BMP"}, {"A~1.BMP", "A~1.BMP"}}},
    /* 6 */ {{".profile", "profile", "PROFILE~1"},
             {{".profile", "PROFIL~1"}, {"profile", "PROFILE"}, {"PROFILE~1", "PROFIL~2"}}},
    // Names in UTF-8 read in 1252; accents keep "\xc3\xa9t\xc3\xa9" apart from "ETE".
    /* 7 */ {{"\xc3\xa9t\xc3\xa9.bmp", "ETE.BMP", "\xc3\xa9t\xc3\xa9 photo.bmp"},
             {{"\xc3\xa9t\xc3\xa9.bmp", "\xc9T\xc9.BMP"},
              {"ETE.BMP", "ETE.BMP"},
              {"\xc3\xa9t\xc3\xa9 photo.bmp", "\xc9T\xc9PHO~1.BMP"}}},
    /* 8 */ {{"\xc3\xa9t\xc3\xa9.bmp", "\xc3\x89T\xc3\x89.BMP"},
             {{"\xc3\xa9t\xc3\xa9.bmp", "\xc9T\xc9~1.BMP"}, {"\xc3\x89T\xc3\x89.BMP", "\xc9T\xc9.BMP"}}},
    // Outside 1252, or not UTF-8: no name of its own, and a '_' in the alias.
    /* 9 */ {{"\xe2\x98\x83.bmp", "caf\xe9.bmp"}, {{"\xe2\x98\x83.bmp", "_~1.BMP"}, {"caf\xe9.bmp", "CAF_~1.BMP"}}},
};

TEST(DosNames, DirectoryNames)
{
    for (std::size_t i = 0; i < std::size(kDirectories); ++i)
        EXPECT_EQ(names_of(kDirectories[i].host_names), kDirectories[i].dos_names) << "row " << i;
}

TEST(DosNames, NamesDoNotDependOnInputOrder)
{
    // The list holds names that compete, as an order-dependent result would show there first.
    // "a.bmp" and "A.bmp" have the same upper-case form, and the two Sunset names share a stem
    // whose number 2 is already taken by SUNSET~2.BMP.
    std::vector<std::string> host_names = {"a.bmp", "A.bmp", "Sunset Beach.bmp", "sunset bay.bmp", "SUNSET~2.BMP",
                                           "x.tar.gz", "x.tar.bz", "X.GZ", "x y.gz", ".x.gz", "caf\xc3\xa9.bmp"};
    const auto expected = names_of(host_names);
    // A fixed seed repeats the same orders on each run with the same library, so a failing round
    // can be reproduced.
    std::mt19937 shuffle(7);
    for (int round = 0; round < 20; ++round) {
        std::shuffle(host_names.begin(), host_names.end(), shuffle);
        EXPECT_EQ(names_of(host_names), expected) << "round " << round;
    }
}

TEST(DosNames, TenThousandEntriesWithOneStemGetDistinctNumbers)
{
    std::vector<std::string> host_names;
    for (int i = 0; i < 10'000; ++i)
        host_names.push_back("holiday photo " + std::to_string(i) + ".bmp");
    host_names.push_back("HOLID~10.BMP");  // taken by a host name of its own
    // Another stem that meets the first one once its base is cut to 5.
    for (int i = 0; i < 20; ++i)
        host_names.push_back("holidx " + std::to_string(i) + ".bmp");
    const auto names = names_of(host_names);

    // A set drops duplicates, so its size equals the number of host names only if no two entries
    // got the same DOS name.
    std::set<std::string> distinct;
    for (const auto& [host, dos] : names) {
        EXPECT_TRUE(is_valid_dos_name(dos)) << host << " -> " << dos;
        distinct.insert(dos);
    }
    EXPECT_EQ(distinct.size(), host_names.size());
    // The photos come first in byte order: numbers 1 to 10001 except 10.
    EXPECT_EQ(names.at("holiday photo 0.bmp"), "HOLIDA~1.BMP");
    EXPECT_TRUE(distinct.contains("HOLID~11.BMP"));
    // Each further digit costs the base a letter: HOLI with 999, HOL with 9999 and HO with 10001
    // all come to 8 characters.
    EXPECT_TRUE(distinct.contains("HOLI~999.BMP"));
    EXPECT_TRUE(distinct.contains("HOL~9999.BMP"));
    EXPECT_TRUE(distinct.contains("HO~10001.BMP"));
    // The other stem has one-digit numbers of its own, then goes on after them.
    EXPECT_EQ(names.at("holidx 0.bmp"), "HOLIDX~1.BMP");
    EXPECT_TRUE(distinct.contains("HOLIDX~9.BMP"));
    // Numbers 1 to 9 serve nine of the 20 names. From two digits on the base is HOLID or shorter,
    // the same as for the photos, whose numbers run to 10001. The other 11 names therefore get
    // 10002 to 10012, and 10013 must stay unused.
    EXPECT_TRUE(distinct.contains("HO~10002.BMP"));
    EXPECT_TRUE(distinct.contains("HO~10012.BMP"));
    EXPECT_FALSE(distinct.contains("HO~10013.BMP"));
}

}  // namespace
