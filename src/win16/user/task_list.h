// The Task List that "Switch To..." opens: the desktop's windows, as the
// window manager lists them, to switch to, close or arrange.
#pragma once

#include "driver.h"
#include "user/dialog_template.h"

namespace win16 {

// The ids of the list and of the buttons that are not IDOK (Switch To) or
// IDCANCEL.
inline constexpr WORD task_list_windows_id = 100;
inline constexpr WORD task_list_end_task_id = 101;
inline constexpr WORD task_list_cascade_id = 102;
inline constexpr WORD task_list_tile_id = 103;

// The dialog: the list above, two rows of buttons below, centred on the screen.
DialogTemplate task_list_template(ScreenSize screen);

// Shows the Task List, owned by owner, until a button ends it; nothing when
// the front end shows no windows or a Task List is already open. Where no
// window manager lists the windows, the list is empty and only Cancel works.
void run_task_list(HWND owner);

}  // namespace win16
