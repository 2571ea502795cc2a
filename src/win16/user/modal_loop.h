// The core's nested message loop, as message boxes and dialogs run it.
#pragma once

#include "driver.h"

namespace win16 {

ModalLoop& modal_loop();

}  // namespace win16
