// The help viewer, shown by the front end.
#include "driver.h"

BOOL WINAPI WinHelp(HWND hWnd, LPCSTR helpFile, UINT command, DWORD data)
{
    return win16::driver().help(hWnd, helpFile ? helpFile : "", command, data) ? TRUE : FALSE;
}
