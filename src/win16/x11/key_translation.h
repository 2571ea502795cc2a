// FLTK's key events in the terms of the core's simulated input: the virtual
// key a press means, and typed text in the Windows ANSI character set.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16 {

// The virtual key (VK_TAB, 'A' ...) of an FLTK key code (FL_Tab, 'a' ...),
// or nothing for a key the core has no use for.
std::optional<int> virtual_key_of(int fltk_key);
// Whether the key types a character when pressed without Ctrl or Alt, so its
// text goes in as typed characters rather than as a key.
bool types_text(int fltk_key);
// UTF-8 text as the ANSI characters it holds (Latin-1); characters outside
// that set are left out.
std::string ansi_of_utf8(std::string_view utf8);
// Hands the key event being handled to the core: typed text as characters,
// any other key it knows as a press with the modifiers held. 0 for a key it
// has no use for.
int pass_key_to_core();

}  // namespace win16
