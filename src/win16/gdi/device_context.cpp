// GetDC, ReleaseDC, CreateCompatibleDC, DeleteDC, SelectObject and the
// mapping mode of a context.
#include "gdi/device_context.h"

#include "gdi/gdi_objects.h"
#include "gdi/mapping_mode.h"
#include "gdi/surface.h"
#include "kernel/handle_table.h"
#include "user/window_table.h"

namespace win16::gdi {

namespace {

HandleTable<DeviceContext>& contexts()
{
    static HandleTable<DeviceContext> table {0x4000};
    return table;
}

}  // namespace

DeviceContext* find_context(HDC hdc) { return contexts().find(hdc); }

Image* context_pixels(const DeviceContext& context)
{
    if (context.window)
        return window_surface(context.window);
    Bitmap* bitmap = find_bitmap(context.bitmap);
    return bitmap ? &bitmap->image : nullptr;
}

}  // namespace win16::gdi

using namespace win16;

// A context on the window's surface, in MM_TEXT; 0 for no window.
HDC WINAPI GetDC(HWND hWnd)
{
    if (!find_window(hWnd))
        return 0;
    return gdi::contexts().add({hWnd, 0, MM_TEXT});
}

// 1 when hdc was the window's context and is now released, else 0.
int WINAPI ReleaseDC(HWND hWnd, HDC hdc)
{
    const gdi::DeviceContext* context = gdi::find_context(hdc);
    if (!context || context->window == 0 || context->window != hWnd)
        return 0;
    // What was drawn shows once the context is given back.
    InvalidateRect(hWnd, nullptr, FALSE);
    return gdi::contexts().remove(hdc) ? 1 : 0;
}

// A memory context holding the 1 x 1 default bitmap. hdc may be 0 (the
// screen) or any context; all are alike here.
HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    if (hdc != 0 && !gdi::find_context(hdc))
        return 0;
    return gdi::contexts().add({0, gdi::default_bitmap(), MM_TEXT});
}

// Deletes a memory context; the bitmap selected into it becomes free to
// select elsewhere or to delete. Window contexts are released, not deleted.
BOOL WINAPI DeleteDC(HDC hdc)
{
    const gdi::DeviceContext* context = gdi::find_context(hdc);
    if (!context || context->window != 0)
        return FALSE;
    if (gdi::Bitmap* bitmap = gdi::find_bitmap(context->bitmap))
        bitmap->selected_into = 0;
    return gdi::contexts().remove(hdc) ? TRUE : FALSE;
}

// Selects a bitmap into a memory context and returns the one it held; 0
// when hdc is no memory context, object is no bitmap, or the bitmap is
// selected into another context (a bitmap is in one context at a time).
// Only bitmaps are selected: nothing here paints with pens or brushes.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object)
{
    gdi::DeviceContext* context = gdi::find_context(hdc);
    if (!context)
        return 0;
    gdi::Bitmap* bitmap = gdi::find_bitmap(object);
    if (!bitmap)
        return 0;
    if (context->window != 0 || (bitmap->selected_into != 0 && bitmap->selected_into != hdc))
        return 0;
    const HBITMAP previous = context->bitmap;
    if (gdi::Bitmap* old = gdi::find_bitmap(previous))
        old->selected_into = 0;
    // The default bitmap may sit in any number of contexts.
    if (object != gdi::default_bitmap())
        bitmap->selected_into = hdc;
    context->bitmap = object;
    return previous;
}

int WINAPI GetMapMode(HDC hdc)
{
    const gdi::DeviceContext* context = gdi::find_context(hdc);
    return context ? context->map_mode : 0;
}

// The previous mode, or 0 for an unknown context or mode.
int WINAPI SetMapMode(HDC hdc, int mode)
{
    gdi::DeviceContext* context = gdi::find_context(hdc);
    if (!context || !gdi::is_map_mode(mode))
        return 0;
    const int previous = context->map_mode;
    context->map_mode = mode;
    return previous;
}

BOOL WINAPI DPtoLP(HDC hdc, POINT FAR* points, int count)
{
    const gdi::DeviceContext* context = gdi::find_context(hdc);
    if (!context || (count > 0 && !points) || count < 0)
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = gdi::device_to_logical(context->map_mode, points[i]);
    return TRUE;
}
