#include "bitmap/draw_bitmap.h"

void DrawBitmap(HDC hdc, HBITMAP bitmap, short x, short y)
{
    const HDC memory = CreateCompatibleDC(hdc);
    SelectObject(memory, bitmap);
    SetMapMode(memory, GetMapMode(hdc));

    BITMAP info {};
    GetObject(bitmap, sizeof info, &info);
    POINT size = {info.bmWidth, info.bmHeight};
    DPtoLP(hdc, &size, 1);
    POINT origin = {0, 0};
    DPtoLP(memory, &origin, 1);

    BitBlt(hdc, x, y, size.x, size.y, memory, origin.x, origin.y, SRCCOPY);
    DeleteDC(memory);
}
