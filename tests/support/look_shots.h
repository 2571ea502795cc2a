// Screenshots of painted images, for a person checking the look by eye: when
// LOOK_SHOTS_DIR names a directory, save_shot writes the image there as a
// binary PPM file; otherwise it does nothing.
#pragma once

#include <string>

#include "gdi/dib.h"

namespace testing_support {

void save_shot(const win16::Image&, const std::string& name);

}  // namespace testing_support
