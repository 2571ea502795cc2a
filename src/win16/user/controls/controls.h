// The predefined control classes of dialogs (Static, Button, Edit, ComboBox,
// ListBox) and what they share. Each class keeps its state beside the window record,
// from WM_CREATE to WM_DESTROY, and takes no input while it is disabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/system_font.h"
#include "win16.h"

namespace win16 {

// A static icon control takes the icon's size, whatever its template says.
inline constexpr int static_icon_size = 32;
// An edit box with a border keeps its text this far inside each side: the
// border and a pixel of margin.
inline constexpr int edit_border_inset = 2;
// A drop-down list's window is its selection field; its list opens in a
// popup window of its own below that, one item per line inside a frame.
inline constexpr int combo_field_height = system_font_height + 6;
inline constexpr int combo_item_height = system_font_height;
// The combo box whose open list a popup window is; 0 for any other window.
HWND combo_box_of_list(HWND list);
// A list box shows one item per line inside its border; with WS_VSCROLL its
// rightmost list_box_bar_width pixels are a vertical scroll bar.
inline constexpr int list_box_item_height = system_font_height;
inline constexpr int list_box_border_inset = 1;
inline constexpr int list_box_bar_width = 16;

// Where a list box's parts lie now, in its client coordinates: for its own
// hit tests and for the front end that draws it.
struct ListBoxParts {
    int items_left = 0;  // the rows of items, list_box_item_height each
    int items_top = 0;
    int items_right = 0;
    int items_bottom = 0;
    int rows = 1;          // the whole rows that fit, at least one
    bool bar = false;      // WS_VSCROLL: the bar from bar_left to the right edge, full height
    int bar_left = 0;      // arrows of bar width at its top and bottom, the track between
    int thumb_top = -1;    // the thumb, a square of bar width; -1 when there is nothing to scroll
};
// All zero but rows for a window that is no list box.
ListBoxParts list_box_parts(HWND list_box);

// Registers the classes; harmless when they are registered already.
void register_control_classes();

LRESULT CALLBACK static_procedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK button_procedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK edit_procedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK combo_box_procedure(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK list_box_procedure(HWND, UINT, WPARAM, LPARAM);

// Tells the control's parent: WM_COMMAND with the control's id in wParam, and
// the control and the notification code in lParam's low and high words.
void notify_parent(HWND control, WORD code);

// Adds an item to a list box's or combo box's items, at the end or, sorted,
// in its place without regard to case (after equal ones); a selection at or
// after that place moves with its item. Returns the new item's index.
int add_item(std::vector<std::string>& items, int& selection, const std::string& text, bool sorted);

// A label as it shows: each '&' that marks a mnemonic dropped, "&&" shown
// as one '&' (a '&' at the very end stays).
std::string shown_label(std::string_view text);
// The width in pixels of the label as it shows, in the system font.
int shown_text_width(std::string_view text);

// Text as a control's label that shows every '&' as itself ("&&" each), so
// that outside text (a message, a path) marks no mnemonic.
std::string label_showing_ampersands(std::string_view text);

// The letter a control's text marks with '&' ("&Help": 'H'), upper case; 0
// when it marks none. "&&" is a plain '&'.
char mnemonic_of(std::string_view text);

// What a click on a button does: an automatic check box or radio button
// checks itself, and the parent hears BN_CLICKED.
void click_button(HWND button);

}  // namespace win16
