// Whether the press being handled is the second of a double click. FLTK
// counts on while presses follow each other quickly; as on Windows, a third
// press starts a new pair.
#pragma once

#include <FL/Fl.H>

namespace win16 {

inline bool is_double_click() { return Fl::event_clicks() % 2 == 1; }

}  // namespace win16
