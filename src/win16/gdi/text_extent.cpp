// GetTextExtent: the size of a line of text in the context's font, which is
// always the system font, in the context's logical units.
#include <cstdlib>
#include <string_view>

#include "gdi/device_context.h"
#include "gdi/mapping_mode.h"
#include "gdi/system_font.h"

// 0 for an unknown context, a negative count or missing text.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count)
{
    const win16::gdi::DeviceContext* context = win16::gdi::find_context(hdc);
    if (!context || count < 0 || (count > 0 && !text))
        return 0;
    const std::string_view line(text ? text : "", static_cast<std::size_t>(count));
    const POINT device {win16::system_font_text_width(line), win16::system_font_height};
    // The metric and English modes point y up; an extent is a size either way.
    const POINT logical = win16::gdi::device_to_logical(context->map_mode, device);
    return static_cast<DWORD>(MAKELONG(std::abs(logical.x), std::abs(logical.y)));
}
