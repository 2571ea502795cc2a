// LoadIcon and LoadCursor. An icon resource is loaded once and its handle
// shared by every caller, as resources are on the real system; it lives as
// long as the program.
#include "user/icon.h"

#include <map>

#include "kernel/handle_table.h"
#include "kernel/resources.h"

namespace win16 {

namespace {

// Handles of the predefined icons and cursor, which have no picture here:
// the icon's handle is its number's offset from stock_icon_base.
constexpr HICON stock_icon_base = 0x5F00;
constexpr UINT first_stock_icon = 32512;  // IDI_APPLICATION
constexpr UINT last_stock_icon = 32516;   // IDI_ASTERISK
constexpr HCURSOR arrow_cursor = 0x5FFF;

HandleTable<Image>& icons()
{
    static HandleTable<Image> table {0x5000};
    return table;
}

}  // namespace

const Image* icon_image(HICON icon) { return icons().find(icon); }

UINT stock_icon_id(HICON icon)
{
    const UINT id = first_stock_icon + (icon - stock_icon_base);
    return icon >= stock_icon_base && id <= last_stock_icon ? id : 0;
}

}  // namespace win16

using namespace win16;

// The program's icon resource by name or number; with instance 0, one of the
// predefined icons (IDI_APPLICATION ... IDI_ASTERISK). 0 when there is no such icon.
HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name)
{
    if (instance == 0) {
        const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
        if (id < first_stock_icon || id > last_stock_icon)
            return 0;
        return static_cast<HICON>(stock_icon_base + (id - first_stock_icon));
    }
    const Resource* resource = find_resource(ResourceType::icon, name);
    if (!resource)
        return 0;
    static std::map<const Resource*, HICON> loaded;
    if (auto it = loaded.find(resource); it != loaded.end())
        return it->second;
    auto image = read_bmp(resource->bytes);
    if (!image)
        return 0;
    const HICON icon = icons().add(std::move(*image));
    loaded.emplace(resource, icon);
    return icon;
}

// Only the predefined arrow (instance 0, IDC_ARROW); the program has no
// cursors of its own.
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name)
{
    return instance == 0 && name == IDC_ARROW ? arrow_cursor : 0;
}
