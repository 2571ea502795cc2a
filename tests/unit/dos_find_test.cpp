/*
 * Runs the DOS directory search calls over a host directory tree and compares the 8.3 names,
 * attributes and result codes they give. Tests build a DosTree first and then search it, mostly
 * through search(), which sorts, or search_in_order(), which keeps the listing's order. The
 * reserved field of find_t ties the calls of one listing together: it must be null once the
 * listing has run out, failed or been closed. The later tests change the directory or its times
 * between searches, to show when a remembered table of names may be used again and when it must be
 * rebuilt.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos_tree.h"
#include "kernel/dos_fs.h"
#include "win16.h"

namespace {

namespace fs = std::filesystem;
using testing_support::DosTree;
using win16::dos::to_dos;
using win16::dos::to_host;

// Leaves out _A_RDONLY, which has a test of its own: a read-only entry shows that attribute only
// to a search that asks for it.
constexpr unsigned kAll = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;

// An entry as "NAME", with its attributes after a colon: D, H, S, R.
std::string describe(const find_t& entry)
{
    std::string text = entry.name;
    std::string letters;
    // The letters are added in the fixed order D, H, S, R, and the tables must spell them that
    // way: a hidden directory is "CONFIG~1:DH". Other attribute bits are not shown.
    if (entry.attrib & _A_SUBDIR)
        letters += 'D';
    if (entry.attrib & _A_HIDDEN)
        letters += 'H';
    if (entry.attrib & _A_SYSTEM)
        letters += 'S';
    if (entry.attrib & _A_RDONLY)
        letters += 'R';
    return letters.empty() ? text : text + ":" + letters;
}

// Every entry a search lists, in listing order.
std::vector<std::string> search_in_order(const std::string& pattern, unsigned attrib)
{
    find_t entry {};
    std::vector<std::string> found;
    // A first call that fails leaves the list empty whatever the reason. To tell a missing
    // directory from a pattern without matches, use first_result.
    for (unsigned result = _dos_findfirst(pattern.c_str(), attrib, &entry); result == 0;
         result = _dos_findnext(&entry))
        found.push_back(describe(entry));
    // The loop never calls _dos_findclose, so running to the end must release the listing by
    // itself.
    EXPECT_EQ(entry.reserved, nullptr) << pattern;
    return found;
}

// The same, sorted.
std::vector<std::string> search(const std::string& pattern, unsigned attrib)
{
    // Sorting is by byte over the whole description, attribute letters included. "..:D" therefore
    // comes before ".:D", since '.' is less than ':'.
    std::vector<std::string> found = search_in_order(pattern, attrib);
    std::sort(found.begin(), found.end());
    return found;
}

// Returns the code of the first call alone. A successful call leaves a listing open, so it is
// closed here; after a failure the close does nothing.
unsigned first_result(const char* pattern, unsigned attrib)
{
    find_t entry {};
    const unsigned result = _dos_findfirst(pattern, attrib, &entry);
    _dos_findclose(&entry);
    return result;
}

// Moves the directory's modification time 10 seconds into the past, so that
// its table is trusted and reused.
void age_directory(const fs::path& dir)
{
    timespec times[2] {};
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 10;
    times[1] = times[0];
    // A failed ASSERT in a helper only leaves the helper; the calling test would go on with an
    // unaged directory.
    ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), times, 0), 0);
}

struct SearchCase {
    const char* pattern;
    unsigned attrib;
    std::vector<std::string> found;  // in any order
};

// Must stay in byte order, because some tests compare it directly with a sorted result: '.' is
// less than 'B' and 'B' less than '~', which gives A.BMP, AB.BMP, A~1.BMP. It must also be defined
// before kSearches, whose rows copy it during initialization.
const std::vector<std::string> kNormalBitmaps = {"A.BMP",   "AB.BMP",       "A~1.BMP",     "LINK.BMP",
                                                 "MOON.BMP", "SUN.BMP", "SUNSET~1.BMP", "SUNSET~2.BMP"};

// Takes the names by value, so the shared constant stays unchanged, and sorts again so that the
// result can be compared with that of search().
std::vector<std::string> with(std::vector<std::string> names, std::initializer_list<const char*> more)
{
    names.insert(names.end(), more.begin(), more.end());
    std::sort(names.begin(), names.end());
    return names;
}

// The attributes widen a search and don't narrow it: plain files are listed either way, and
// hidden, system and directory entries join when their bit is given. "*" matches only names
// without an extension, so row 4 has README but not NOTES.TXT, while "*.*" matches both. Dangling
// links and FIFOs count as system files.
const SearchCase kSearches[] = {
    /* 0 */ {"C:\\PICS\\*.*", _A_NORMAL, with(kNormalBitmaps, {"NOTES.TXT", "README"})},
    /* 1 */ {"C:\\PICS\\*.BMP", _A_NORMAL, kNormalBitmaps},
    /* 2 */ {"c:/pics/*.bmp", _A_HIDDEN, with(kNormalBitmaps, {"HIDDEN~1.BMP:H"})},
    /* 3 */ {"C:\\PICS\\*.BMP", _A_SYSTEM, with(kNormalBitmaps, {"DANGLING.BMP:S"})},
    /* 4 */ {"C:\\PICS\\*", _A_SUBDIR, {".:D", "..:D", "ALBUM:D", "MYALBU~1:D", "README", "SUB:D"}},
    /* 5 */ {"C:\\PICS\\*", _A_SUBDIR | _A_SYSTEM,
             {".:D", "..:D", "ALBUM:D", "FIFO:S", "MYALBU~1:D", "README", "SUB:D"}},
    /* 6 */ {"C:\\PICS\\*.*", kAll,
             with(kNormalBitmaps, {".:D", "..:D", "ALBUM:D", "DANGLING.BMP:S", "FIFO:S", "HIDDEN~1.BMP:H",
                                   "MYALBU~1:D", "NOTES.TXT", "README", "SUB:D"})},
    /* 7 */ {"C:\\PICS\\A?.BMP", _A_NORMAL, {"A.BMP", "AB.BMP"}},
    /* 8 */ {"C:\\PICS\\SUNSET~?.*", _A_NORMAL, {"SUNSET~1.BMP", "SUNSET~2.BMP"}},
    /* 9 */ {"C:\\PICS\\sun.bmp", _A_NORMAL, {"SUN.BMP"}},
    // A drive's root has no "." and "..".
    /* 10 */ {"C:\\*.*", _A_SUBDIR | _A_HIDDEN, {"CONFIG~1:DH", "PICS:D"}},
    /* 11 */ {"C:\\*.*", _A_SUBDIR, {"PICS:D"}},
    /* 12 */ {"C:\\PICS\\SUB\\*.*", _A_SUBDIR, {".:D", "..:D", "DEEP.BMP"}},
    /* 13 */ {"C:\\PICS\\MYALBU~1\\*.*", _A_SUBDIR, {".:D", "..:D"}},
    /* 14 */ {"C:\\PICS\\MYALBU~1\\*.*", _A_NORMAL, {}},
    /* 15 */ {"C:\\PICS\\ALBUM\\*.*", _A_SUBDIR, {".:D", "..:D"}},
    /* 16 */ {"PICS\\*.TXT", _A_NORMAL, {"NOTES.TXT"}},
    /* 17 */ {"C:PICS\\SUB\\*.*", _A_NORMAL, {"DEEP.BMP"}},
    /* 18 */ {"*.*", _A_SUBDIR, {"PICS:D"}},
    /* 19 */ {"C:\\PICS\\.", _A_SUBDIR, {".:D"}},
    /* 20 */ {"C:\\PICS\\SUB\\..\\*.TXT", _A_NORMAL, {"NOTES.TXT"}},
};

TEST(DosFind, Searches)
{
    DosTree tree;
    for (std::size_t i = 0; i < std::size(kSearches); ++i) {
        std::vector<std::string> expected = kSearches[i].found;
        // The rows are written for reading, with "." before "..", so a copy is put into the order
        // that search() returns.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(search(kSearches[i].pattern, kSearches[i].attrib), expected) << "row " << i;
    }
}

struct ResultCase {
    const char* pattern;
    unsigned attrib;
    unsigned result;
};

// Path not found means that the part before the last backslash is no directory; file not found
// means that it is one but nothing in it matches. Rows 8 and 9 ask for the same directory, which
// is found only with _A_SUBDIR. Row 10 shows that a long host name doesn't match, only its alias.
const ResultCase kResults[] = {
    /* 0 */ {"C:\\PICS\\SUN.BMP", _A_NORMAL, 0},
    /* 1 */ {"C:\\NOPE\\*.*", _A_NORMAL, DOSERR_PATH_NOT_FOUND},
    /* 2 */ {"Q:\\*.*", _A_NORMAL, DOSERR_PATH_NOT_FOUND},
    /* 3 */ {"C:\\PICS\\SUN.BMP\\*.*", _A_NORMAL, DOSERR_PATH_NOT_FOUND},
    /* 4 */ {"C:\\PICS\\FIFO\\*.*", kAll, DOSERR_PATH_NOT_FOUND},
    /* 5 */ {nullptr, _A_NORMAL, DOSERR_PATH_NOT_FOUND},
    /* 6 */ {"C:\\PICS\\*.XYZ", _A_NORMAL, DOSERR_FILE_NOT_FOUND},
    /* 7 */ {"C:\\PICS\\", kAll, DOSERR_FILE_NOT_FOUND},
    /* 8 */ {"C:\\PICS\\SUB", _A_NORMAL, DOSERR_FILE_NOT_FOUND},
    /* 9 */ {"C:\\PICS\\SUB", _A_SUBDIR, 0},
    /* 10 */ {"C:\\PICS\\Sunset Beach.bmp", _A_NORMAL, DOSERR_FILE_NOT_FOUND},
};

TEST(DosFind, ResultCodes)
{
    DosTree tree;
    for (std::size_t i = 0; i < std::size(kResults); ++i)
        EXPECT_EQ(first_result(kResults[i].pattern, kResults[i].attrib), kResults[i].result) << "row " << i;
}

TEST(DosFind, ListsInDirectoryOrder)
{
    DosTree tree;
    std::vector<std::string> expected = {".:D", "..:D"};
    // The host's iterator leaves out "." and "..", which is why they were put in by hand. The test
    // relies on two readings of an unchanged directory giving the same order.
    for (const fs::directory_entry& entry : fs::directory_iterator(tree.pics())) {
        find_t one {};
        // Searching for one exact alias fetches its name and attributes. It needs kAll, or
        // directories, hidden and system entries would not be found.
        ASSERT_EQ(_dos_findfirst(to_dos(entry.path().string())->c_str(), kAll, &one), 0u) << entry.path();
        expected.push_back(describe(one));
        _dos_findclose(&one);
    }
    EXPECT_EQ(search_in_order("C:\\PICS\\*.*", kAll), expected);
}

TEST(DosFind, ListingLifecycle)
{
    DosTree tree;
    find_t entry;
    std::memset(&entry, 0xAB, sizeof entry);  // whatever was there before does not matter
    ASSERT_EQ(_dos_findfirst("C:\\PICS\\A.BMP", _A_NORMAL, &entry), 0u);
    EXPECT_STREQ(entry.name, "A.BMP");
    // The only match has been given out, so this call ends the listing and clears the field; the
    // repeated call below must give the same answer without it.
    EXPECT_EQ(_dos_findnext(&entry), unsigned {DOSERR_NO_MORE_FILES});
    EXPECT_EQ(entry.reserved, nullptr);
    EXPECT_EQ(_dos_findnext(&entry), unsigned {DOSERR_NO_MORE_FILES});
    _dos_findclose(&entry);

    // Stopping early: closing twice, or closing a copy as well, is harmless.
    ASSERT_EQ(_dos_findfirst("C:\\PICS\\*.*", _A_NORMAL, &entry), 0u);
    // Keeps the field's value from before the close, so that it can be used once the listing is
    // gone.
    const find_t copy = entry;
    _dos_findclose(&entry);
    EXPECT_EQ(entry.reserved, nullptr);
    _dos_findclose(&entry);
    find_t stale = copy;
    // The copy still carries a non-null value for a closed listing. The call must notice that
    // before using it, and answer as at the end of a listing.
    EXPECT_EQ(_dos_findnext(&stale), unsigned {DOSERR_NO_MORE_FILES});
    _dos_findclose(&stale);

    // A failed first call leaves nothing to close.
    EXPECT_EQ(_dos_findfirst("C:\\PICS\\*.XYZ", _A_NORMAL, &entry), unsigned {DOSERR_FILE_NOT_FOUND});
    EXPECT_EQ(entry.reserved, nullptr);
    _dos_findclose(&entry);

    // The pattern is a good one; the missing find_t alone makes the call fail.
    EXPECT_EQ(_dos_findfirst("C:\\PICS\\*.*", _A_NORMAL, nullptr), unsigned {DOSERR_PATH_NOT_FOUND});
    EXPECT_EQ(_dos_findnext(nullptr), unsigned {DOSERR_NO_MORE_FILES});
    _dos_findclose(nullptr);
}

TEST(DosFind, AListingGoesOnOverItsSnapshot)
{
    DosTree tree;
    find_t entry {};
    ASSERT_EQ(_dos_findfirst("C:\\PICS\\*.BMP", _A_NORMAL, &entry), 0u);
    std::vector<std::string> found = {entry.name};
    // One file is added and one removed while the listing is open. Neither change may show in it:
    // the names are those of the moment of the first call.
    tree.write_file("PICS/NEW.BMP", "BM");
    fs::remove(tree.pics() / "A.BMP");
    while (_dos_findnext(&entry) == 0)
        found.push_back(entry.name);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, kNormalBitmaps);
    // Without A.BMP beside it, a.bmp is A.BMP now.
    const std::vector<std::string> now = {"A.BMP",   "AB.BMP",  "LINK.BMP",     "MOON.BMP",
                                          "NEW.BMP", "SUN.BMP", "SUNSET~1.BMP", "SUNSET~2.BMP"};
    EXPECT_EQ(search("C:\\PICS\\*.BMP", _A_NORMAL), now);
}

TEST(DosFind, AliasesStayWhileTheDirectoryDoesNotChange)
{
    DosTree tree;
    const std::vector<std::string> first = search_in_order("C:\\PICS\\*.*", kAll);
    // The directory has just been made, so its table isn't trusted yet. Reading it anew must hand
    // out the same aliases in the same order.
    EXPECT_EQ(search_in_order("C:\\PICS\\*.*", kAll), first);
    age_directory(tree.pics());
    const std::vector<std::string> aged = search_in_order("C:\\PICS\\*.*", kAll);
    EXPECT_EQ(aged, first);
    // Nothing has touched the directory since the search before, so this one may use the
    // remembered table.
    EXPECT_EQ(search_in_order("C:\\PICS\\*.*", kAll), first);
}

TEST(DosFind, ATrustedTableIsReadAgainWhenTheDirectoryChanges)
{
    DosTree tree;
    age_directory(tree.pics());
    EXPECT_EQ(search("C:\\PICS\\*.BMP", _A_NORMAL), kNormalBitmaps);
    // The second search can be answered from the table that the first one left, which is the state
    // the next step needs.
    EXPECT_EQ(search("C:\\PICS\\*.BMP", _A_NORMAL), kNormalBitmaps);

    tree.write_file("PICS/new picture.bmp", "BM");
    // The space is dropped, the letters are raised and six of them kept before the number: "new
    // picture.bmp" becomes NEWPIC~1.BMP.
    EXPECT_EQ(search("C:\\PICS\\*.BMP", _A_NORMAL), with(kNormalBitmaps, {"NEWPIC~1.BMP"}));
    EXPECT_EQ(to_host("C:\\PICS\\NEWPIC~1.BMP"), (tree.pics() / "new picture.bmp").string());

    // Writing the file made the directory's time recent again. Aging it once more lets the removal
    // below meet a trusted table too.
    age_directory(tree.pics());
    EXPECT_EQ(search("C:\\PICS\\*.BMP", _A_NORMAL), with(kNormalBitmaps, {"NEWPIC~1.BMP"}));
    fs::remove(tree.pics() / "new picture.bmp");
    EXPECT_EQ(search("C:\\PICS\\*.BMP", _A_NORMAL), kNormalBitmaps);
    // Path lookup must forget the alias as well, not only the search.
    EXPECT_EQ(to_host("C:\\PICS\\NEWPIC~1.BMP"), std::nullopt);
}

TEST(DosFind, AnEntryThatChangesItsTypeIsSeenAnew)
{
    DosTree tree;
    EXPECT_EQ(search("C:\\PICS\\NOTES.TXT", kAll), std::vector<std::string> {"NOTES.TXT"});
    fs::remove(tree.pics() / "notes.txt");
    // The name and so the alias stay the same; only a fresh look at the type can tell the
    // directory from the file it replaced.
    fs::create_directory(tree.pics() / "notes.txt");
    EXPECT_EQ(search("C:\\PICS\\NOTES.TXT", kAll), std::vector<std::string> {"NOTES.TXT:D"});
}

TEST(DosFind, ReadOnlyOnlyWhenAskedFor)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root can write any file, so nothing reads as read-only";
    DosTree tree;
    const fs::path notes = tree.pics() / "notes.txt";
    fs::permissions(notes, fs::perms::owner_read);
    // Puts the table into the trusted state, so that the last check shows the attribute isn't
    // taken from there.
    age_directory(tree.pics());
    // A read-only file is listed in either case; the request only decides whether its attribute is
    // reported.
    EXPECT_EQ(search("C:\\PICS\\*.TXT", _A_NORMAL), std::vector<std::string> {"NOTES.TXT"});
    EXPECT_EQ(search("C:\\PICS\\*.TXT", _A_RDONLY), std::vector<std::string> {"NOTES.TXT:R"});
    // A change of mode leaves the directory as it was, yet it shows.
    fs::permissions(notes, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(search("C:\\PICS\\*.TXT", _A_RDONLY), std::vector<std::string> {"NOTES.TXT"});
}

}  // namespace
