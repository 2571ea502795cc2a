// What every front end needs to know about a message box's buttons.
#pragma once

#include <vector>

#include "win16.h"

namespace win16 {

// The buttons of a box style, left to right (IDOK, IDCANCEL, ...).
std::vector<int> message_box_buttons(UINT style);
// The button that Enter chooses: the one MB_DEFBUTTONn names, else the first.
int message_box_default(UINT style);

}  // namespace win16
