/*
 * Registers the control classes from one table and holds helpers their procedures share. Item
 * insertion keeps the selection index on the same string. The label functions read '&' left to
 * right in pairs, so shown text, its width and the mnemonic agree.
 */
#include "user/controls/controls.h"

#include <strings.h>

#include <algorithm>
#include <cctype>

namespace win16 {

void register_control_classes()
{
    struct Class {
        const char* name;
        WNDPROC procedure;
        UINT style;
    };
    // All but statics tell a double click from two presses.
    static constexpr Class classes[] = {
        {"Static", static_procedure, 0},
        {"Button", button_procedure, CS_DBLCLKS},
        {"Edit", edit_procedure, CS_DBLCLKS},
        {"ComboBox", combo_box_procedure, CS_DBLCLKS},
        {"ListBox", list_box_procedure, CS_DBLCLKS},
    };
    for (const Class& control : classes) {
        WNDCLASS wc {};
        wc.style = control.style;
        wc.lpfnWndProc = control.procedure;
        wc.lpszClassName = control.name;
        RegisterClass(&wc);
    }
}

void notify_parent(HWND control, WORD code)
{
    // The parent's handler runs before this returns and may destroy the control, so callers should
    // notify last or look the control up again.
    SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(control)), MAKELONG(control, code));
}

int add_item(std::vector<std::string>& items, int& selection, const std::string& text, bool sorted)
{
    auto at = items.end();
    // The binary search needs items already in this same caseless order.
    if (sorted)
        at = std::upper_bound(items.begin(), items.end(), text, [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
    // Taken before the insert, which invalidates the iterator.
    const int index = static_cast<int>(at - items.begin());
    items.insert(at, text);
    // With no selection, -1 is below any index and stays put.
    if (selection >= index)
        ++selection;
    return index;
}

std::string shown_label(std::string_view text)
{
    std::string shown;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Whatever follows the '&' is copied unread, so "A&&B&" gives "A&B&".
        if (text[at] == '&' && at + 1 < text.size())
            ++at;
        shown += text[at];
    }
    return shown;
}

int shown_text_width(std::string_view text) { return system_font_text_width(shown_label(text)); }

std::string label_showing_ampersands(std::string_view text)
{
    std::string label;
    for (char c : text) {
        if (c == '&')
            label += '&';
        label += c;
    }
    return label;
}

char mnemonic_of(std::string_view text)
{
    for (std::size_t at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != '&')
            continue;
        if (text[at + 1] != '&')
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
        // Skips the pair's second '&', so "&&&x" still yields 'X'.
        ++at;
    }
    return 0;
}

}  // namespace win16
