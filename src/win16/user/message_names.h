// The standard names of messages, both ways, for tools and test output.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "win16.h"

namespace win16 {

// "WM_CLOSE" for a message of win16.h, "WM_USER+N" for a private one, else
// the number in hex ("0x0234").
std::string message_name(UINT message);

// The number of a message named as message_name() names it, without regard
// to case ("WM_SYSCOMMAND", "wm_user+7"); nothing for any other name.
std::optional<UINT> message_number(std::string_view name);

}  // namespace win16
