// The dialog manager's own view of its dialogs, shared by the files that
// build them, run them and move the focus in them.
#pragma once

#include <vector>

#include "driver.h"
#include "win16.h"

namespace win16 {

// The class of every dialog window, as on the real system.
inline constexpr char dialog_class_name[] = "#32770";

struct Dialog {
    DLGPROC procedure = nullptr;
    std::vector<HWND> items;  // the controls in template order, which is the tab order
    WORD default_id = 0;      // the default push button's id; 0 for none
    HWND default_look = 0;    // the push button that now looks like the default
    bool ended = false;
    int result = 0;
    HWND owner_to_enable = 0;  // the owner it disabled, enabled again as it ends
    HWND saved_focus = 0;      // the control that had the focus when it was deactivated
};

struct DialogTemplate;

// Runs a modal dialog from a parsed template, as DialogBox does: builds it,
// sends WM_INITDIALOG with init_param, disables the owner, handles messages
// until EndDialog and returns its result. -1 when the owner is no window or
// the dialog cannot be built; 0 when WM_QUIT ended it (posted again for the
// loop outside).
int run_modal_dialog(const DialogTemplate&, HINSTANCE, HWND owner, DLGPROC, LPARAM init_param);
// Places a DS_ABSALIGN template in the middle of a screen of that size, to
// the dialog unit.
void centre_dialog(DialogTemplate&, ScreenSize screen);

// The dialog behind a handle, or null when the window is not a dialog.
Dialog* find_dialog(HWND);
// The dialog a control belongs to (or the dialog itself); 0 for any other window.
HWND dialog_of(HWND);

// Whether a control can take the focus from the dialog manager: visible,
// enabled, and not a static or a group box.
bool takes_focus(HWND control);
// The next (or previous) control with WS_TABSTOP that takes the focus,
// wrapping; from 0 or a window outside the items starts at an end. 0 when
// no control qualifies.
HWND next_tab_item(HWND hDlg, HWND from, bool backward);
// The controls of member's group, in order: from the last item with WS_GROUP
// at or before it up to the next item with WS_GROUP. Empty when member is
// not an item of the dialog.
std::vector<HWND> group_of(HWND hDlg, HWND member);
// The next (or previous) control of from's group (WS_GROUP starts one) that
// takes the focus, wrapping inside the group; from itself when there is none.
HWND next_group_item(HWND hDlg, HWND from, bool backward);
// Gives a control the focus as the dialog manager does: an edit's text is
// selected first, so typing replaces it.
void focus_dialog_item(HWND control);
// Called after the focus moved to a window of the dialog (or to the dialog):
// a push button with the focus looks like the default one; otherwise the
// default button does.
void dialog_focus_changed(HWND hDlg, HWND focus);

}  // namespace win16
