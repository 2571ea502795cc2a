// Dialog templates as data: the text of a resource script parsed into plain
// structs, from which the dialog manager builds a dialog.
//
// The script language is a small subset of the resource compiler's:
//
//     // A comment line.
//     102 DIALOG 4, 45, 180, 74
//     STYLE WS_POPUP | WS_CAPTION | DS_ABSALIGN
//     CAPTION "Tapestro Setup"
//     BEGIN
//         CONTROL "On", 11, BUTTON, BS_RADIOBUTTON | WS_CHILD | WS_VISIBLE, 16, 28, 25, 8
//     END
//
// The header gives the template's number, then its place and size in dialog
// units. STYLE and CAPTION are optional and come at most once each. A control
// gives its text, id (-1 for none), class (STATIC, BUTTON, EDIT or COMBOBOX,
// any case), style, place and size. A style is a number or the name of a
// WS_, DS_, SS_, BS_, ES_ or CBS_ style, or several joined by '|'. Numbers are
// decimal or 0x hexadecimal. In a string "" stands for one quote. Nothing is
// added to what the script says: a control is a visible child only when its
// style says so.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win16.h"

namespace win16 {

struct DialogItemTemplate {
    std::string text;
    WORD id = 0;             // 0xFFFF for none
    std::string class_name;  // "Static", "Button", "Edit" or "ComboBox"
    DWORD style = 0;
    int x = 0;  // place and size in dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplate {
    WORD id = 0;
    DWORD style = 0;
    std::string caption;
    int x = 0;  // place and size in dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::vector<DialogItemTemplate> items;  // in template (and tab) order
};

// A control of a template made in code: a visible child with the style
// (place and size in dialog units).
DialogItemTemplate visible_control(std::string text, WORD id, std::string class_name, DWORD style, int x, int y,
                                   int cx, int cy);

// At most this many controls, as the 16-bit template's count byte allowed.
inline constexpr std::size_t max_dialog_items = 255;

// The template a script describes; nullopt when the script is malformed: an
// unknown word, style or class, a missing or extra field, a number out of
// range, a second header, no BEGIN or END, anything after END.
std::optional<DialogTemplate> parse_dialog_template(std::string_view script);

}  // namespace win16
