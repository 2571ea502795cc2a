// LoadBitmap: a bitmap resource of the program, decoded into a GDI bitmap.
#include "gdi/bmp_layout.h"
#include "gdi/gdi_objects.h"
#include "kernel/resources.h"

using namespace win16;

// The program's bitmap resource by name or number, as a new bitmap that the
// caller deletes. Instance 0 asks for the system's predefined bitmaps, which
// this layer has none of. 0 when there is no such resource or it does not
// decode.
HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name)
{
    if (instance == 0)
        return 0;
    const Resource* resource = find_resource(ResourceType::bitmap, name);
    if (!resource)
        return 0;
    const auto layout = bmp::parse_layout(resource->bytes);
    auto image = read_bmp(resource->bytes);
    if (!layout || !image)
        return 0;
    return gdi::add_object({gdi::Bitmap {std::move(*image), layout->bit_count, 0}, false});
}
