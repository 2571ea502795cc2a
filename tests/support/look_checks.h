// Checks of what a dialog painted in the Windows 3.1 look shows: text found
// whole by its strokes, and every label inside its control.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gdi/dib.h"
#include "look/canvas.h"
#include "win16.h"

namespace testing_support {

// Whether the control is of the class (named without regard to case), and
// its type: the low four bits of its style.
bool is_class(HWND control, const char* name);
DWORD type_of(HWND control);

// The control's rectangle in its dialog's client area.
win16::look::Rect place_of(HWND control);

// Whether the text, drawn in colour, shows whole somewhere inside the
// rectangle of the image: every stroke of it, at one place.
::testing::AssertionResult shows_text(const win16::Image& image, const win16::look::Rect& rect,
                                      const std::string& text, std::uint32_t colour);

// Every static text (each of its lines, wrapped as the control wraps it) and
// every button label of the dialog shows inside its control.
void expect_labels_inside(const win16::Image& image, HWND hDlg);

}  // namespace testing_support
