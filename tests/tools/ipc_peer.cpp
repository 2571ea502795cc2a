// ipc_peer CLASS
//
// A small program of the layer for the tests of other processes' windows:
// it registers CLASS, creates a top-level window of it and runs the message
// loop on the null driver. It prints "ready" once other processes can reach
// the window, then one line per message that reaches its window procedure
// ("WM_USER+7 21 0": message, wParam, lParam), and answers a sent WM_USER+7
// with wParam * 2. WM_CLOSE ends it.
#include <cstdio>

#include "user/message_names.h"
#include "win16.h"

namespace {

constexpr UINT doubling_message = WM_USER + 7;

LRESULT CALLBACK peer_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    std::printf("%s %u %lld\n", win16::message_name(message).c_str(), static_cast<unsigned>(wParam),
                static_cast<long long>(lParam));
    std::fflush(stdout);
    switch (message) {
    case doubling_message:
        return wParam * 2;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProc(hWnd, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: ipc_peer CLASS\n", stderr);
        return 2;
    }
    WNDCLASS window_class {};
    window_class.lpfnWndProc = peer_procedure;
    window_class.lpszClassName = argv[1];
    if (!RegisterClass(&window_class)
        || !CreateWindow(argv[1], "Peer", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0, 0, 0, nullptr))
        return 1;
    std::puts("ready");
    std::fflush(stdout);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    return static_cast<int>(msg.wParam);
}
