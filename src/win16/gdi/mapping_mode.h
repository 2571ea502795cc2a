// Mapping modes: how a context's logical units relate to device pixels.
// MM_TEXT is one pixel to a unit, y down. The metric and English modes use
// the physical size of a pixel on a display of 96 pixels to the inch and
// point y up, so that logical y is the negated, scaled device y. Origins stay
// at the top-left corner.
#pragma once

#include "win16.h"

namespace win16::gdi {

bool is_map_mode(int mode);
// Both round to the nearest unit, halves away from zero.
POINT device_to_logical(int mode, POINT device);
POINT logical_to_device(int mode, POINT logical);

}  // namespace win16::gdi
