#include "gdi/system_font.h"

namespace win16 {

int system_font_text_width(std::string_view text) { return static_cast<int>(text.size()) * system_font_width; }

int dialog_units_to_x(int units) { return units * system_font_width / 4; }

int dialog_units_to_y(int units) { return units * system_font_height / 8; }

}  // namespace win16
