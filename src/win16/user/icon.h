// Icons and cursors behind their handles, for the front ends that draw them.
#pragma once

#include "gdi/dib.h"
#include "win16.h"

namespace win16 {

// The picture of an icon that LoadIcon loaded from the program's resources;
// null for a predefined icon (the front end draws its own) or no icon.
const Image* icon_image(HICON);
// The number (IDI_HAND ...) of a predefined icon; 0 for any other handle.
UINT stock_icon_id(HICON);

}  // namespace win16
