/*
 * Keeps lists of dropped paths in a handle table from make_drop until DragFinish removes them.
 * DragQueryFile reads them in between. Whether a window takes drops is a flag on the window
 * itself.
 */
#include "shell/drop.h"

#include <algorithm>

#include "kernel/handle_table.h"
#include "user/window_table.h"

namespace win16 {

namespace {

HandleTable<std::vector<std::string>> g_drops(0x4000);

}  // namespace

HDROP make_drop(std::vector<std::string> dos_paths) { return g_drops.add(std::move(dos_paths)); }

bool accepts_files(HWND hWnd)
{
    const Window* window = find_window(hWnd);
    return window && window->accepts_files;
}

}  // namespace win16

void WINAPI DragAcceptFiles(HWND hWnd, BOOL accept)
{
    if (win16::Window* window = win16::find_window(hWnd))
        window->accepts_files = accept != FALSE;
}

UINT WINAPI DragQueryFile(HDROP hDrop, UINT index, LPSTR buffer, UINT size)
{
    const std::vector<std::string>* paths = win16::g_drops.find(hDrop);
    if (!paths)
        return 0;
    // 0xFFFF asks for the number of paths, so it is tested before the range check.
    if (index == 0xFFFF)
        return static_cast<UINT>(std::min<std::size_t>(paths->size(), 0xFFFE));
    if (index >= paths->size())
        return 0;
    const std::string& path = (*paths)[index];
    if (!buffer)
        return static_cast<UINT>(std::min<std::size_t>(path.size(), 0xFFFF));
    // With size 0, size - 1u below would wrap to a huge limit.
    if (size == 0)
        return 0;
    // Leaves room for the terminator: an 8-character path with size 4 copies and returns 3.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1u);
    path.copy(buffer, copied);
    buffer[copied] = '\0';
    return static_cast<UINT>(copied);
}

void WINAPI DragFinish(HDROP hDrop) { win16::g_drops.remove(hDrop); }
