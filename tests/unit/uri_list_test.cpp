// Dropped files as file managers name them: text/uri-list to host paths.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "x11/uri_list.h"

namespace {

using win16::host_paths_of_uri_list;

struct UriListCase {
    std::string_view list;
    std::vector<std::string> paths;
};

using namespace std::string_view_literals;

const UriListCase kUriLists[] = {
    // The forms of a local file URI.
    /* 0 */ {"file:///home/ann/sun.bmp\r\n", {"/home/ann/sun.bmp"}},
    /* 1 */ {"file://localhost/home/ann/sun.bmp\r\n", {"/home/ann/sun.bmp"}},
    /* 2 */ {"FILE://LocalHost/a\r\n", {"/a"}},
    /* 3 */ {"file:/home/ann/sun.bmp", {"/home/ann/sun.bmp"}},
    /* 4 */ {"file:///", {"/"}},
    // Lines: CRLF, bare LF, no end at all; comments and empty lines skipped;
    // the order kept.
    /* 5 */ {"# dropped\r\nfile:///a\r\n\r\nfile:///b\nfile:///c", {"/a", "/b", "/c"}},
    /* 6 */ {"file:///a\r\r\n", {}},
    /* 7 */ {"\r\n\n#file:///a\r\n", {}},
    /* 8 */ {"", {}},
    // Escapes, in either case, including bytes of UTF-8 names.
    /* 9 */ {"file:///my%20pics/caf%C3%A9%2ebmp", {"/my pics/caf\xc3\xa9.bmp"}},
    /* 10 */ {"file:///100%25", {"/100%"}},
    /* 11 */ {"file:///a%23b%3Fc", {"/a#b?c"}},
    /* 12 */ {"file:///%0d%0a", {"/\r\n"}},
    // Raw bytes outside the ASCII range pass as they are.
    /* 13 */ {"file:///caf\xc3\xa9", {"/caf\xc3\xa9"}},
    // Malformed or ambiguous escapes leave the URI out, not the list.
    /* 14 */ {"file:///a%2\r\nfile:///ok", {"/ok"}},
    /* 15 */ {"file:///a%", {}},
    /* 16 */ {"file:///a%g0", {}},
    /* 17 */ {"file:///a%00b", {}},
    /* 18 */ {"file:///a%2Fb", {}},
    /* 19 */ {"file:///a%%41", {}},
    // A query, a fragment or a control character is never guessed around.
    /* 20 */ {"file:///a?b", {}},
    /* 21 */ {"file:///a#b", {}},
    /* 22 */ {"file:///a\tb", {}},
    /* 23 */ {"file:///a\0b"sv, {}},
    // Not a local absolute path.
    /* 24 */ {"file://server/share/a", {}},
    /* 25 */ {"file://localhost", {}},
    /* 26 */ {"file://", {}},
    /* 27 */ {"file:a/b", {}},
    /* 28 */ {"file:", {}},
    /* 29 */ {"/home/ann/sun.bmp", {}},
    /* 30 */ {"http://localhost/a\r\nsmb:///a\r\nfile:///b", {"/b"}},
    /* 31 */ {"files:///a", {}},
    /* 32 */ {" file:///a", {}},
};

TEST(UriList, LocalFileUrisBecomeHostPaths)
{
    for (std::size_t row = 0; row < std::size(kUriLists); ++row)
        EXPECT_EQ(host_paths_of_uri_list(kUriLists[row].list), kUriLists[row].paths) << "row " << row;
}

}  // namespace
