/*
 * Shows a modal dialog that lists the desktop's windows and turns a button or a double click into
 * a call to the driver. A TaskList on the stack of run_task_list keeps the window ids in the order
 * of the list box's lines, so the selected index leads back to a window. The dialog procedure
 * reaches that list through g_open, which therefore has to be set before the dialog starts and
 * stay set until it ends. The list is read once, on WM_INITDIALOG, and is not refreshed while the
 * dialog is up.
 */
#include "user/task_list.h"

#include <vector>

#include "driver.h"
#include "kernel/code_page_1252.h"
#include "user/controls/controls.h"
#include "user/dialog.h"

namespace win16 {

namespace {

struct TaskList {
    // Entry n belongs to line n. That holds because the list box is made without LBS_SORT, so
    // LB_ADDSTRING appends; a sorted list would need another way back to the id.
    std::vector<unsigned long> windows;  // the window of each line
};

TaskList* g_open = nullptr;  // the Task List shown, at most one

// These act on listed windows and are greyed when there are none. Cancel is left out so that the
// dialog can still be closed.
constexpr WORD window_buttons[] = {IDOK, task_list_end_task_id, task_list_cascade_id, task_list_tile_id};

void fill(HWND hDlg, TaskList& list)
{
    // No answer from the driver and an empty answer end alike: nothing is added and the controls
    // are greyed.
    const std::optional<std::vector<TaskWindow>> windows = driver().task_windows();
    if (windows)
        for (const TaskWindow& window : *windows) {
            list.windows.push_back(window.id);
            const std::string line = cp1252::from_utf8(window.title);
            SendDlgItemMessage(hDlg, task_list_windows_id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
        }
    const bool any = !list.windows.empty();
    if (any)
        SendDlgItemMessage(hDlg, task_list_windows_id, LB_SETCURSEL, 0, 0);
    EnableWindow(GetDlgItem(hDlg, task_list_windows_id), any);
    for (WORD id : window_buttons)
        EnableWindow(GetDlgItem(hDlg, id), any);
    // A disabled list cannot take the keyboard, so an empty one leaves the focus to Cancel.
    SetFocus(GetDlgItem(hDlg, any ? task_list_windows_id : IDCANCEL));
}

// The window of the line chosen; 0 for none.
unsigned long chosen(HWND hDlg, const TaskList& list)
{
    const LRESULT index = SendDlgItemMessage(hDlg, task_list_windows_id, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives a negative value when no line is selected, which becomes 0 here.
    return index >= 0 && static_cast<std::size_t>(index) < list.windows.size()
               ? list.windows[static_cast<std::size_t>(index)]
               : 0;
}

void command(HWND hDlg, const TaskList& list, WPARAM id, WORD code)
{
    const unsigned long window = chosen(hDlg, list);
    switch (id) {
    case IDOK:
        if (window)
            driver().activate_task(window);
        break;
    case task_list_windows_id:
        // Other notifications, such as a changed selection, return here and leave the dialog open.
        if (code != LBN_DBLCLK || !window)
            return;
        driver().activate_task(window);
        break;
    case task_list_end_task_id:
        if (window)
            driver().close_task(window);
        break;
    case task_list_cascade_id:
    case task_list_tile_id:
        // Arranging takes every listed window, whichever line is selected.
        driver().arrange_tasks(list.windows,
                               id == task_list_tile_id ? TaskArrangement::tile : TaskArrangement::cascade);
        break;
    case IDCANCEL: break;
    // An unknown id must return, because leaving the switch by break ends the dialog.
    default: return;
    }
    EndDialog(hDlg, static_cast<int>(id));
}

BOOL CALLBACK task_list_procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        fill(hDlg, *g_open);
        // FALSE tells the dialog manager to keep the focus that fill has set.
        return FALSE;
    case WM_COMMAND:
        command(hDlg, *g_open, wParam, HIWORD(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

DialogTemplate task_list_template(ScreenSize screen)
{
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    layout.caption = "Task List";
    // The columns fill this width: the first row's buttons start at 6, 64 and 122 and are 54 wide,
    // ending at 176 with a margin of 6. The second row runs from 35 to 147, leaving 35 on both
    // sides.
    layout.cx = 182;
    layout.cy = 108;
    const DWORD button = WS_TABSTOP;
    layout.items = {
        visible_control("", task_list_windows_id, "ListBox", LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP,
                        6, 6, 170, 56),
        visible_control("&Switch To", IDOK, "Button", BS_DEFPUSHBUTTON | WS_GROUP | button, 6, 68, 54, 14),
        visible_control("&End Task", task_list_end_task_id, "Button", BS_PUSHBUTTON | button, 64, 68, 54, 14),
        visible_control("Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | button, 122, 68, 54, 14),
        visible_control("&Cascade", task_list_cascade_id, "Button", BS_PUSHBUTTON | button, 35, 88, 54, 14),
        visible_control("&Tile", task_list_tile_id, "Button", BS_PUSHBUTTON | button, 93, 88, 54, 14),
    };
    centre_dialog(layout, screen);
    return layout;
}

void run_task_list(HWND owner)
{
    if (!driver().shows_windows() || g_open)
        return;
    TaskList list;
    g_open = &list;
    // An owner that is no longer a window is replaced by 0. The call returns when the dialog has
    // ended, so list outlives each use of g_open.
    run_modal_dialog(task_list_template(driver().screen_size()), 0, IsWindow(owner) ? owner : 0, task_list_procedure,
                     0);
    g_open = nullptr;
}

}  // namespace win16
