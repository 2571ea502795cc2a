// Message boxes as dialogs of the dialog manager, for the front ends that
// show real windows: the box is built as a template in memory, in the
// Windows 3.1 layout, and runs in the dialog manager's nested loop.
#pragma once

#include "driver.h"
#include "user/dialog_template.h"

namespace win16 {

// The ids of the box's icon and text; its buttons have their answers' ids.
inline constexpr WORD message_box_icon_id = 20;
inline constexpr WORD message_box_text_id = 21;

// The dialog a box is: the style's icon at the left, the text wrapped beside
// it, the buttons of one width in a centred row below, the default one a
// default push button; centred on a screen of the given size.
DialogTemplate message_box_template(const MessageBoxRequest&, ScreenSize screen);

// Shows the box until a button is chosen and returns its id (IDOK ...).
// Escape and closing answer IDCANCEL when the box has a Cancel button and
// IDOK when OK is its only button; other boxes ignore them. 0 when WM_QUIT
// ended the box (posted again for the loop outside) or it could not be made.
int run_message_box_dialog(const MessageBoxRequest&);

}  // namespace win16
