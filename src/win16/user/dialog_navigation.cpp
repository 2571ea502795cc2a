// How the dialog manager moves the focus among a dialog's controls: the tab
// order, groups, and the default push button's look following the focus.
#include <algorithm>

#include "user/dialog.h"
#include "user/window_table.h"

namespace win16 {

namespace {

std::ptrdiff_t index_of(const std::vector<HWND>& items, HWND control)
{
    const auto found = std::find(items.begin(), items.end(), control);
    // -1 stands for "not among the items"; callers test for it before they use it as an index.
    return found == items.end() ? -1 : found - items.begin();
}

DWORD style_of(HWND control)
{
    const Window* window = find_window(control);
    // A handle with no window has no style bits, so it is neither a tab stop nor the start of a
    // group.
    return window ? window->style : 0;
}

bool is_push_button(HWND control)
{
    return control && (SendMessage(control, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
}

// The first control after position at (before it, backward) among items,
// wrapping, that passes the test; 0 when none does.
template <class Test>
HWND next_where(const std::vector<HWND>& items, std::ptrdiff_t at, bool backward, Test test)
{
    const auto count = static_cast<std::ptrdiff_t>(items.size());
    // Counting up to and including count brings a start inside the list back to itself, tested
    // last.
    for (std::ptrdiff_t step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, hence the added count: with 3
        // items, one step back from 0 gives -1, then 2.
        const std::ptrdiff_t index = ((at + (backward ? -step : step)) % count + count) % count;
        if (test(items[static_cast<std::size_t>(index)]))
            return items[static_cast<std::size_t>(index)];
    }
    return 0;
}

}  // namespace

bool takes_focus(HWND control)
{
    return IsWindowVisible(control) && IsWindowEnabled(control)
        && !(SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
}

HWND next_tab_item(HWND hDlg, HWND from, bool backward)
{
    const Dialog* dialog = find_dialog(hDlg);
    if (!dialog || dialog->items.empty())
        return 0;
    std::ptrdiff_t at = index_of(dialog->items, from);
    // Starts just outside the list, so that the first step lands on an end: -1 + 1 is item 0, and
    // size - 1 is the last item.
    if (at < 0)
        at = backward ? static_cast<std::ptrdiff_t>(dialog->items.size()) : -1;
    return next_where(dialog->items, at, backward,
                      [](HWND control) { return (style_of(control) & WS_TABSTOP) && takes_focus(control); });
}

std::vector<HWND> group_of(HWND hDlg, HWND member)
{
    const Dialog* dialog = find_dialog(hDlg);
    if (!dialog)
        return {};
    const std::vector<HWND>& items = dialog->items;
    const std::ptrdiff_t at = index_of(items, member);
    if (at < 0)
        return {};
    // Without any WS_GROUP before it, the group begins at the first item.
    auto first = items.begin() + at;
    while (first != items.begin() && !(style_of(*first) & WS_GROUP))
        --first;
    // Starts past the member, whose own WS_GROUP would otherwise end the group at once. With
    // WS_GROUP on items 0 and 2 of four, member 2 gives items 2 and 3.
    auto last = items.begin() + at + 1;
    while (last != items.end() && !(style_of(*last) & WS_GROUP))
        ++last;
    return std::vector<HWND>(first, last);
}

HWND next_group_item(HWND hDlg, HWND from, bool backward)
{
    const std::vector<HWND> group = group_of(hDlg, from);
    const HWND next = group.empty() ? 0 : next_where(group, index_of(group, from), backward, takes_focus);
    return next ? next : from;
}

void focus_dialog_item(HWND control)
{
    // Only a control that reports DLGC_HASSETSEL gets the selection message; it runs from 0 to
    // 0xFFFF, the largest end a word can hold.
    if (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    SetFocus(control);
}

void dialog_focus_changed(HWND hDlg, HWND focus)
{
    Dialog* dialog = find_dialog(hDlg);
    if (!dialog)
        return;
    HWND wanted = focus != hDlg && dialog_of(focus) == hDlg && is_push_button(focus) ? focus : 0;
    if (!wanted && dialog->default_id) {
        const HWND default_button = GetDlgItem(hDlg, dialog->default_id);
        // If the default id names no push button, wanted stays 0 and no button keeps the default
        // look.
        wanted = is_push_button(default_button) ? default_button : 0;
    }
    // Focus moves that leave the look where it is send no style messages.
    if (wanted == dialog->default_look)
        return;
    // The old button loses the look before another gets it, so two never show it together; it may
    // have been destroyed since.
    if (IsWindow(dialog->default_look))
        SendMessage(dialog->default_look, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    if (wanted)
        SendMessage(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    dialog->default_look = wanted;
}

}  // namespace win16
