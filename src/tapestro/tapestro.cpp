// Tapestro's main module. For now the program makes one change request on a
// normal start: the main window owns the changer, hears the desktop's
// announcement of the new wallpaper, and goes away again.
#include "changer/paper_changer.h"
#include "win16.h"

namespace {

PaperChanger* paperChanger = nullptr;

}  // namespace

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        paperChanger = new PaperChanger;
        return 0;
    case WM_WININICHANGE:
        if (paperChanger)
            paperChanger->SetCurPaper();
        return 0;
    case WM_DESTROY:
        delete paperChanger;
        paperChanger = nullptr;
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/, int nCmdShow)
{
    WNDCLASS wc {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = "Tapestro";
    const HWND hWnd = RegisterClass(&wc)
        ? CreateWindow("Tapestro", "Tapestro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, SW_SHOWMINNOACTIVE,
                       CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, hInstance, nullptr)
        : 0;
    if (!hWnd) {
        MessageBox(0, "Cannot create the main window.", "Tapestro", MB_ICONSTOP | MB_OK);
        return 1;
    }
    if (nCmdShow == SW_SHOWNORMAL)
        paperChanger->Randomize();
    DestroyWindow(hWnd);
    return 0;
}
