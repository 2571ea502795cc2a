// Dialog templates as data: the two templates of res/, control by control,
// and the script language's rules and refusals.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "gdi/system_font.h"
#include "kernel/resources.h"
#include "tapestro_resources.h"
#include "user/dialog_template.h"

namespace {

using win16::DialogTemplate;
using win16::parse_dialog_template;

// Looks the dialog up by number and parses its bytes as script text. The checks are EXPECTs
// because ASSERT needs a void function; after a failure the empty template makes the caller's own
// comparisons fail too.
DialogTemplate program_template(WORD id)
{
    win16::install_resources(tapestro_resources());
    const win16::Resource* resource = win16::find_resource(win16::ResourceType::dialog, MAKEINTRESOURCE(id));
    EXPECT_NE(resource, nullptr) << "template " << id;
    if (!resource)
        return {};
    // The view is built from pointer and size, so the resource bytes need no terminating null.
    const std::optional<DialogTemplate> parsed = parse_dialog_template(
        std::string_view(reinterpret_cast<const char*>(resource->bytes.data()), resource->bytes.size()));
    EXPECT_TRUE(parsed.has_value()) << "template " << id;
    return parsed.value_or(DialogTemplate {});
}

// Written out in the rows of kItems because styles are compared whole: a control that lost
// WS_VISIBLE in its script would fail its row.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The id -1 as a WORD. ScriptSyntax shows that a script may spell it -1 or 65535.
constexpr WORD kNone = 0xFFFF;

// One expected control. The dialog number picks the template and, less 101, also indexes the
// cursor array of the test, so only 101 and 102 may stand here.
struct ItemCase {
    WORD dialog;
    const char* text;
    WORD id;
    const char* class_name;
    DWORD style;
    int x, y, cx, cy;
};

// Rows of one dialog must follow the order of its script, since they are matched by position and
// not by id; several controls share kNone. A new row also needs the item counts asserted in the
// test to change.
const ItemCase kItems[] = {
    // The About box.
    /* 0 */ {101, "T A P E S T R O", kNone, "Static", SS_CENTER | kChild | WS_GROUP, 38, 9, 160, 8},
    /* 1 */ {101, "ProgIcon", kNone, "Static", SS_ICON | kChild, 51, 11, 16, 16},
    /* 2 */ {101, "Desktop wallpaper changer", kNone, "Static", SS_CENTER | kChild | WS_GROUP, 13, 36, 105, 8},
    /* 3 */ {101, "OK", IDOK, "Button", BS_DEFPUSHBUTTON | kChild | WS_GROUP | WS_TABSTOP, 91, 114, 52, 14},
    /* 4 */ {101, "", 69, "Static", SS_WHITEFRAME | kChild | WS_GROUP, 129, 32, 102, 77},
    /* 5 */ {101, "Version 1.1", kNone, "Static", SS_CENTER | kChild | WS_GROUP, 81, 20, 74, 8},
    // The settings dialog.
    /* 6 */ {102, "WallPaper:", kNone, "Static", SS_LEFT | kChild | WS_GROUP, 4, 6, 40, 8},
    /* 7 */ {102, " ", 10, "Static", SS_LEFT | kChild | WS_GROUP, 48, 6, 84, 8},
    /* 8 */ {102, "AutoChange", 18, "Button", BS_GROUPBOX | kChild | WS_GROUP | WS_TABSTOP, 3, 16, 175, 32},
    /* 9 */ {102, "On", 11, "Button", BS_RADIOBUTTON | kChild | WS_GROUP | WS_TABSTOP, 16, 28, 25, 8},
    /* 10 */ {102, "Off", 12, "Button", BS_RADIOBUTTON | kChild | WS_TABSTOP, 16, 38, 25, 8},
    /* 11 */ {102, "Time to Change:", 13, "Static", SS_RIGHT | kChild | WS_GROUP, 44, 32, 60, 8},
    /* 12 */ {102, "", 14, "Edit", ES_LEFT | WS_BORDER | kChild | WS_GROUP | WS_TABSTOP, 107, 29, 25, 12},
    /* 13 */ {102, "OK", IDOK, "Button", BS_PUSHBUTTON | kChild | WS_GROUP | WS_TABSTOP, 4, 54, 40, 16},
    /* 14 */ {102, "Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | kChild | WS_GROUP | WS_TABSTOP, 48, 54, 40, 16},
    /* 15 */ {102, "&Randomize", 15, "Button", BS_PUSHBUTTON | kChild | WS_GROUP | WS_TABSTOP, 92, 54, 40, 16},
    /* 16 */ {102, "&Help", 19, "Button", BS_PUSHBUTTON | kChild | WS_GROUP | WS_TABSTOP, 136, 54, 40, 16},
    /* 17 */ {102, "&Browse...", 16, "Button", BS_PUSHBUTTON | kChild | WS_GROUP | WS_TABSTOP, 136, 2, 40, 16},
    /* 18 */ {102, "", 17, "ComboBox", CBS_DROPDOWNLIST | kChild | WS_GROUP | WS_TABSTOP, 135, 29, 40, 43},
};

TEST(DialogTemplate, EveryControlOfBothTemplatesInOrder)
{
    const DialogTemplate about = program_template(101);
    const DialogTemplate settings = program_template(102);
    // These counts guard the loop below, which indexes the items without a bounds check. They have
    // to equal the number of rows per dialog in kItems: rows 0 to 5 make 6, rows 6 to 18 make 13.
    ASSERT_EQ(about.items.size(), 6u);
    ASSERT_EQ(settings.items.size(), 13u);
    // One cursor per template, so each dialog's rows count from its own first control.
    std::size_t next[2] = {0, 0};
    for (std::size_t row = 0; row < std::size(kItems); ++row) {
        const ItemCase& want = kItems[row];
        const DialogTemplate& layout = want.dialog == 101 ? about : settings;
        // Row 8, for example, belongs to dialog 102, so it uses next[1]; two rows came before it
        // there, and it is compared with settings.items[2].
        const win16::DialogItemTemplate& got = layout.items[next[want.dialog - 101]++];
        EXPECT_EQ(got.text, want.text) << "row " << row;
        EXPECT_EQ(got.id, want.id) << "row " << row;
        EXPECT_EQ(got.class_name, want.class_name) << "row " << row;
        EXPECT_EQ(got.style, want.style) << "row " << row;
        EXPECT_EQ(got.x, want.x) << "row " << row;
        EXPECT_EQ(got.y, want.y) << "row " << row;
        EXPECT_EQ(got.cx, want.cx) << "row " << row;
        EXPECT_EQ(got.cy, want.cy) << "row " << row;
    }
}

TEST(DialogTemplate, HeadersOfBothTemplates)
{
    const DialogTemplate about = program_template(101);
    EXPECT_EQ(about.id, 101);
    EXPECT_EQ(about.style, WS_POPUP | WS_DLGFRAME | DS_ABSALIGN);
    EXPECT_EQ(about.caption, "");
    // One comparison shows the whole rectangle when it fails. The extra parentheses are needed
    // because the preprocessor would split the macro's arguments at commas inside bare braces.
    EXPECT_EQ((std::array {about.x, about.y, about.cx, about.cy}), (std::array {13, 41, 237, 134}));

    const DialogTemplate settings = program_template(102);
    EXPECT_EQ(settings.id, 102);
    EXPECT_EQ(settings.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN);
    EXPECT_EQ(settings.caption, "Tapestro Setup");
    EXPECT_EQ((std::array {settings.x, settings.y, settings.cx, settings.cy}), (std::array {4, 45, 180, 74}));
}

// Labels and buttons show their whole text in the system font.
TEST(DialogTemplate, EveryTextFitsItsControl)
{
    for (WORD id : {101, 102}) {
        // The items belong to a temporary template. Binding the loop's range to a member of it
        // keeps the whole temporary alive until the loop ends; going through a function that
        // returns a reference would not promise that.
        for (const win16::DialogItemTemplate& item : program_template(id).items) {
            // Edit fields and combo boxes have no label to measure, and an icon control's text
            // names the icon instead of being drawn. The mask strips the WS_ bits, without which
            // the comparison with SS_ICON could not match.
            if (item.class_name == "Edit" || item.class_name == "ComboBox" || (item.style & 0x0F) == SS_ICON)
                continue;
            std::string shown = item.text;
            // The ampersand marks the access key and takes no room of its own, so "&Help" is
            // measured as "Help".
            std::erase(shown, '&');
            // Text is measured in pixels while the template holds dialog units, hence the
            // conversion. An exact fit passes.
            EXPECT_LE(win16::system_font_text_width(shown), win16::dialog_units_to_x(item.cx))
                << "\"" << item.text << "\" in template " << id;
        }
    }
}

TEST(DialogTemplate, ScriptSyntax)
{
    // Packs the liberties a script may take into one text: keywords in either case, both kinds of
    // line end, comments before, inside and after the block, and decimal or hexadecimal numbers.
    const std::optional<DialogTemplate> parsed = parse_dialog_template(
        "  // comments and blank lines anywhere\r\n"
        "\n"
        "7 dialog -3, 0x10, 0, 32767\n"
        "caption \"Say \"\"hi\"\"\"\n"
        "style 0x80000000 | WS_CAPTION\n"
        "begin\n"
        "  // a comment inside\n"
        "  control \"a,b|c\", 65535, combobox, 3, -32768, 0, 1, 2\r\n"
        "  CONTROL \"\", -1, Edit, 0, 0, 0, 0, 0\n"
        "end\n"
        "// and after\n");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->id, 7);
    // Inside a string a doubled quote stands for one, so it doesn't end the string.
    EXPECT_EQ(parsed->caption, "Say \"hi\"");
    // 0x80000000 is the value of WS_POPUP; numbers and style names may be mixed around the bar.
    EXPECT_EQ(parsed->style, WS_POPUP | WS_CAPTION);
    // 0x10 reads as 16. A size of zero is accepted, while kMalformed has a negative one refused.
    EXPECT_EQ((std::array {parsed->x, parsed->y, parsed->cx, parsed->cy}), (std::array {-3, 16, 0, 32767}));
    ASSERT_EQ(parsed->items.size(), 2u);
    // Commas and bars within quotes are text, not separators.
    EXPECT_EQ(parsed->items[0].text, "a,b|c");
    EXPECT_EQ(parsed->items[0].id, 0xFFFF);
    // Class names match in any case and come out in one fixed spelling, so "combobox" reads as
    // "ComboBox". Other code can then compare them exactly, as EveryTextFitsItsControl does.
    EXPECT_EQ(parsed->items[0].class_name, "ComboBox");
    // The script gives the plain number 3, and exactly that comes back: the parser adds no
    // WS_CHILD or WS_VISIBLE by itself.
    EXPECT_EQ(parsed->items[0].style, CBS_DROPDOWNLIST);
    // The lowest 16-bit value still passes; on the other side 32767 is accepted above and 32768
    // refused in kMalformed.
    EXPECT_EQ(parsed->items[0].x, -32768);
    EXPECT_EQ(parsed->items[1].id, 0xFFFF);
    EXPECT_EQ(parsed->items[1].class_name, "Edit");
}

// Apart from the empty script, each row breaks one rule in an otherwise well-formed script, so a
// row that parses points at the rule that was lost. Row 21 has 2 to the power of 32 as its style:
// a reader that dropped the overflow would take it for 0 and accept it.
const char* const kMalformed[] = {
    /* 0 */ "",
    /* 1 */ "1 DIALOG 0, 0, 10, 10\n",                                   // no BEGIN
    /* 2 */ "1 DIALOG 0, 0, 10, 10\nBEGIN\n",                            // no END
    /* 3 */ "1 DIALOG 0, 0, 10\nBEGIN\nEND\n",                           // a field missing
    /* 4 */ "1 DIALOG 0, 0, 10, 10, 5\nBEGIN\nEND\n",                    // a field too many
    /* 5 */ "0 DIALOG 0, 0, 10, 10\nBEGIN\nEND\n",                       // number 0
    /* 6 */ "1 DIALOG 0, 0, -1, 10\nBEGIN\nEND\n",                       // negative size
    /* 7 */ "1 DIALOG 32768, 0, 1, 1\nBEGIN\nEND\n",                     // beyond 16 bits
    /* 8 */ "1 DIALOG 0, 0, 1, 1\nSTYLE WS_BOGUS\nBEGIN\nEND\n",         // unknown style
    /* 9 */ "1 DIALOG 0, 0, 1, 1\nSTYLE ws_popup\nBEGIN\nEND\n",         // styles keep their case
    /* 10 */ "1 DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP |\nBEGIN\nEND\n",      // a dangling bar
    /* 11 */ "1 DIALOG 0, 0, 1, 1\nCAPTION \"a\"\nCAPTION \"b\"\nBEGIN\nEND\n",  // twice
    /* 12 */ "1 DIALOG 0, 0, 1, 1\nCAPTION \"open\nBEGIN\nEND\n",         // unterminated string
    /* 13 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\", 1, LISTBOX, 0, 0, 0, 1, 1\nEND\n",  // unknown class
    /* 14 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\", 1, EDIT, 0, 0, 0, 1\nEND\n",        // short control
    /* 15 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\", -2, EDIT, 0, 0, 0, 1, 1\nEND\n",    // id below -1
    /* 16 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\", 65536, EDIT, 0, 0, 0, 1, 1\nEND\n", // id beyond 16 bits
    /* 17 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\" 1, EDIT, 0, 0, 0, 1, 1\nEND\n",      // a comma missing
    /* 18 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\nCONTROL \"\", 1, EDIT, 0, 0, 0, 1, 1\n",     // after END
    /* 19 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nEND\n2 DIALOG 0, 0, 1, 1\n",                      // a second header
    /* 20 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\", 1, EDIT, 0x1G, 0, 0, 1, 1\nEND\n",  // not a number
    /* 21 */ "1 DIALOG 0, 0, 1, 1\nBEGIN\nCONTROL \"\", 1, EDIT, 0x100000000, 0, 0, 1, 1\nEND\n",
    /* 22 */ "1 DIALOG 0, 0, 1, 1 ; comment\nBEGIN\nEND\n",             // no such token
    /* 23 */ "1 DIALOG 0, 0, 1, 1\nBEGIN END\n",                        // BEGIN not alone
};

TEST(DialogTemplate, MalformedScriptsAreRefused)
{
    // Only the row number is printed, so the numbers in the table's comments must stay in step
    // with the positions.
    for (std::size_t row = 0; row < std::size(kMalformed); ++row)
        EXPECT_FALSE(parse_dialog_template(kMalformed[row]).has_value()) << "row " << row;
}

// Builds a script with exactly max_dialog_items controls, then one with a single control more. The
// controls all have id 1, so this also shows that repeated ids are no reason to refuse a script.
TEST(DialogTemplate, AtMost255Controls)
{
    std::string script = "1 DIALOG 0, 0, 1, 1\nBEGIN\n";
    for (std::size_t i = 0; i < win16::max_dialog_items; ++i)
        script += "CONTROL \"\", 1, STATIC, 0, 0, 0, 1, 1\n";
    // END is added to a temporary copy, which leaves the script open for another control.
    EXPECT_TRUE(parse_dialog_template(script + "END\n").has_value());
    script += "CONTROL \"\", 1, STATIC, 0, 0, 0, 1, 1\n";
    // The same text with one control fewer was accepted just above, so only the count can cause
    // this refusal.
    EXPECT_FALSE(parse_dialog_template(script + "END\n").has_value());
}

}  // namespace
