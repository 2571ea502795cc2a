// Tapestro's main module: the entry, the main window's procedure, and the
// one Application.
#include "tapestro/tapestro.h"

#include <new>

#include "tapestro/application.h"

Application* theApp = nullptr;

namespace {

// Change requests that arrive while the Application is still being built (its
// constructor may wait in a message box) are kept and handled once it exists.
bool randomizeArrivedEarly = false;
bool iniChangeArrivedEarly = false;

LRESULT createApplication(HWND hWnd, const CREATESTRUCT* create)
{
    Application* app = new (std::nothrow) Application(hWnd, create);
    if (!app)
        return -1;  // no state to work on: the window is not created
    theApp = app;
    if (iniChangeArrivedEarly)
        theApp->WMINIChange(0, 0);
    if (randomizeArrivedEarly)
        PostMessage(hWnd, WM_RANDOMIZE, 0, 0);
    randomizeArrivedEarly = iniChangeArrivedEarly = false;
    return 0;
}

// What a message does before there is an Application.
LRESULT beforeApplication(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_RANDOMIZE:
    case WM_QUERYOPEN:
        randomizeArrivedEarly = true;
        return 0;
    case WM_WININICHANGE:
        iniChangeArrivedEarly = true;
        return 0;
    case WM_DROPFILES:
        DragFinish(static_cast<HDROP>(wParam));
        return 0;
    case WM_TIMER:
    case WM_CLOSE:
    case WM_CHANGEPAPER:
    case WM_SETTINGSUP:
    case WM_UPDATEVALUES:
    case WM_SYSCOMMAND:
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE)
        return createApplication(hWnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
    if (!theApp || theApp->hWnd != hWnd)
        return beforeApplication(hWnd, message, wParam, lParam);

    switch (message) {
    case WM_DESTROY:
        theApp->ShutDownWindow();
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        if (theApp->CanClose() == 1)
            DestroyWindow(hWnd);
        return 0;
    case WM_QUERYOPEN:
        return theApp->WMQueryOpen(wParam, lParam);
    case WM_WININICHANGE:
        return theApp->WMINIChange(wParam, lParam);
    case WM_SYSCOMMAND:
        if (theApp->WMSysCommand(wParam, lParam))
            return DefWindowProc(hWnd, message, wParam, lParam);
        return 0;
    case WM_TIMER:
        return theApp->WMTimerTick(wParam, lParam);
    case WM_DROPFILES:
        return theApp->WMDropFiles(wParam, lParam);
    case WM_CHANGEPAPER:
        return theApp->WMChangePaper(wParam, lParam);
    case WM_RANDOMIZE:
        return theApp->WMRandomize(wParam, lParam);
    case WM_SETTINGSUP:
        theApp->WMSettingsUp(wParam);
        return 0;
    case WM_UPDATEVALUES:
        theApp->UpdateValues(static_cast<int>(wParam), static_cast<DWORD>(lParam));
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR /*lpCmdLine*/, int nCmdShow)
{
    // One copy at a time: a second start asks the first for a change.
    if (hPrevInstance) {
        PostMessage(FindWindow("Tapestro", nullptr), WM_RANDOMIZE, 0, 0);
        return 0;
    }

    WNDCLASS wc {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "ProgIcon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Tapestro";
    const HWND hWnd = RegisterClass(&wc)
        ? CreateWindow("Tapestro", "Tapestro", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, SW_SHOWMINNOACTIVE,
                       CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, hInstance, nullptr)
        : 0;
    if (!hWnd) {
        // Without a window the loop below would wait for ever.
        MessageBox(0, "Tapestro cannot create its window.", "Tapestro", MB_OK | MB_ICONSTOP);
        return 1;
    }
    ShowWindow(hWnd, SW_SHOWMINNOACTIVE);
    UpdateWindow(hWnd);
    if (nCmdShow == SW_SHOWNORMAL)
        SendMessage(hWnd, WM_RANDOMIZE, 0, 0);

    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
