// The object table, the stock objects, GetObject and DeleteObject.
#include "gdi/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "kernel/handle_table.h"

namespace win16::gdi {

namespace {

HandleTable<Object>& objects()
{
    static HandleTable<Object> table {0x3000};
    return table;
}

// The stock brushes by GetStockObject index: white, light grey, grey, dark
// grey, black.
constexpr std::array<std::uint32_t, 5> stock_brush_colours = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

HGDIOBJ stock_brush(int index)
{
    static std::array<HGDIOBJ, stock_brush_colours.size()> handles {};
    if (handles[index] == 0)
        handles[index] = add_object({Brush {stock_brush_colours[index]}, true});
    return handles[index];
}

// Rows of a device-dependent bitmap are padded to a whole number of words.
int width_bytes(int width, int bits_per_pixel) { return (width * bits_per_pixel + 15) / 16 * 2; }

}  // namespace

HGDIOBJ add_object(Object object) { return objects().add(std::move(object)); }

Bitmap* find_bitmap(HGDIOBJ handle)
{
    Object* object = objects().find(handle);
    return object ? std::get_if<Bitmap>(&object->value) : nullptr;
}

HBITMAP default_bitmap()
{
    static const HBITMAP handle = add_object({Bitmap {Image {1, 1, {0x000000}}, 1, 0}, true});
    return handle;
}

}  // namespace win16::gdi

using namespace win16;

HGDIOBJ WINAPI GetStockObject(int object)
{
    if (object < 0 || object >= static_cast<int>(gdi::stock_brush_colours.size()))
        return 0;
    return gdi::stock_brush(object);
}

// Fills a BITMAP record for a bitmap (at most size bytes of it) and returns
// the bytes written; with a null buffer, the size of the record. Other
// objects have no record here.
int WINAPI GetObject(HGDIOBJ object, int size, LPVOID buffer)
{
    const gdi::Bitmap* bitmap = gdi::find_bitmap(object);
    if (!bitmap || size < 0)
        return 0;
    if (!buffer)
        return sizeof(BITMAP);
    BITMAP record {};
    record.bmType = 0;
    record.bmWidth = static_cast<std::int16_t>(bitmap->image.width);
    record.bmHeight = static_cast<std::int16_t>(bitmap->image.height);
    record.bmWidthBytes = static_cast<std::int16_t>(gdi::width_bytes(bitmap->image.width, bitmap->bits_per_pixel));
    record.bmPlanes = 1;
    record.bmBitsPixel = static_cast<BYTE>(bitmap->bits_per_pixel);
    record.bmBits = 0;
    const int written = std::min<int>(size, sizeof record);
    std::memcpy(buffer, &record, static_cast<std::size_t>(written));
    return written;
}

// Stock objects stay and report success. A bitmap selected into a memory
// context cannot be deleted, as on the real system: FALSE, and it stays.
BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    gdi::Object* object = gdi::objects().find(handle);
    if (!object)
        return FALSE;
    if (object->stock)
        return TRUE;
    if (const gdi::Bitmap* bitmap = std::get_if<gdi::Bitmap>(&object->value); bitmap && bitmap->selected_into)
        return FALSE;
    return gdi::objects().remove(handle) ? TRUE : FALSE;
}
