// What goes from a path into text that a desktop environment parses: the
// Plasma shell's script and sway's command.
#include <gtest/gtest.h>

#include "desktop/js_string.h"
#include "desktop/sway_command.h"

namespace {

using namespace win16::desktop;

// Checks how text is put into a script literal, how sway's background command is built and how
// sway's JSON reply is read. The two builders treat awkward characters differently: the literal
// escapes them and keeps the text, the sway command is refused as a whole.
TEST(JsStringLiteral, EscapesWhatCouldEndTheLiteralOrTheLine)
{
    struct Case {
        std::string_view text;
        std::string_view literal;
    };
    // Row 4 gives its length because a string_view made from the bare literal would stop at the
    // NUL. Row 5 splits its literal so that the b is not read as another digit of the hex escape.
    const Case cases[] = {
        /* 0 */ {"file:///home/u/a.bmp", R"("file:///home/u/a.bmp")"},
        /* 1 */ {R"(a"b)", R"("a\"b")"},
        /* 2 */ {R"(a\b)", R"("a\\b")"},
        /* 3 */ {"a\nb\rc\td", R"("a\u000Ab\u000Dc\u0009d")"},
        /* 4 */ {std::string_view("a\0b", 3), R"("a\u0000b")"},
        /* 5 */ {"a\xE2\x80\xA8" "b\xE2\x80\xA9", R"("a\u2028b\u2029")"},
        /* 6 */ {"caf\xC3\xA9 'x'", "\"caf\xC3\xA9 'x'\""},
        /* 7 */ {"\");desktops()[0].remove();(\"", R"("\");desktops()[0].remove();(\"")"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(js_string_literal(cases[i].text), cases[i].literal) << "case " << i;
}

TEST(SwayBackgroundCommand, QuotesAPlainPathAndRefusesAnyOther)
{
    EXPECT_EQ(sway_background_command("/home/u/My Pictures/a-1+b@c.bmp", "tile"),
              "output * bg \"/home/u/My Pictures/a-1+b@c.bmp\" tile");
    EXPECT_EQ(sway_background_command("/home/u/caf\xC3\xA9.bmp", "center"), "output * bg \"/home/u/caf\xC3\xA9.bmp\" center");
    // Spaces and UTF-8 bytes pass above, but these characters are refused even though the path
    // would stand in quotes. A relative or empty path is refused too.
    for (std::string_view path : {"/a\"; exec x; \"", "/a;b", "/a,b", "/$(x)", "/`x`", "/a'b", "/a\\b", "/a\nb", "/a*", "/~x",
                                  "relative.bmp", ""})
        EXPECT_FALSE(sway_background_command(path, "center")) << path;
}

TEST(SwayCommandsSucceeded, OnlyWhenEveryCommandSaysSo)
{
    EXPECT_TRUE(sway_commands_succeeded(R"([{"success": true}])"));
    EXPECT_TRUE(sway_commands_succeeded(R"([ { "success" :true }, {"success":true} ])"));
    EXPECT_FALSE(sway_commands_succeeded(R"([{"success": true}, {"success": false, "error": "no"}])"));
    // No entry here reports a failure, yet the result is false: success needs at least one
    // command.
    EXPECT_FALSE(sway_commands_succeeded(R"([])"));
    EXPECT_FALSE(sway_commands_succeeded(R"({"success")"));
}

}  // namespace
