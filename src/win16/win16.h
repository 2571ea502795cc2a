// The one header the program includes: the types, constants and prototypes of
// the Windows 3.1 API subset that the layer provides on Linux.
//
// Widths follow the 16-bit system where the program relies on them: UINT,
// WPARAM and handles are 16 bits, LONG and DWORD 32 bits. LPARAM is as wide as a
// host pointer, as a far pointer fitted the 32-bit lParam of the real system.
#pragma once

#include <cstddef>
#include <cstdint>

// Calling-convention and pointer-size words of 16-bit sources mean nothing here.
#define FAR
#define NEAR
#define PASCAL
#define WINAPI
#define CALLBACK
#define _export

typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::uint16_t UINT;
typedef std::int32_t LONG;
typedef WORD WPARAM;
typedef std::intptr_t LPARAM;
typedef LONG LRESULT;

typedef char FAR* LPSTR;
typedef const char FAR* LPCSTR;
typedef void FAR* LPVOID;

#define FALSE 0
#define TRUE 1

// Handles are 16-bit values, as without STRICT on the real system.
typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMENU;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HBRUSH;
typedef HANDLE HDROP;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HBITMAP;

// A procedure of any type; casts to and from it are the program's business.
typedef void(CALLBACK* FARPROC)(void);
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// A resource named by number rather than by name.
#define MAKEINTRESOURCE(id) ((LPCSTR)(std::uintptr_t)(WORD)(id))
#define IS_INTRESOURCE(name) (((std::uintptr_t)(name) >> 16) == 0)

#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define MAKELONG(low, high) ((LONG)(((WORD)(low)) | (((DWORD)((WORD)(high))) << 16)))

// ---- KERNEL: strings -------------------------------------------------------

LPSTR WINAPI lstrcpy(LPSTR dest, LPCSTR src);
LPSTR WINAPI lstrcat(LPSTR dest, LPCSTR src);
int WINAPI lstrlen(LPCSTR s);
int WINAPI lstrcmp(LPCSTR a, LPCSTR b);  // byte order, case counts
LPSTR WINAPI AnsiUpper(LPSTR s);           // in place, Windows ANSI letters
LPSTR WINAPI AnsiLower(LPSTR s);           // in place, Windows ANSI letters
// Formats at most 1024 characters: %s %c %d %i %u %x %X, an optional l for
// 32-bit arguments, flags '-' and '0', a width, and %%.
int wsprintf(LPSTR out, LPCSTR format, ...);

// ---- KERNEL: time ----------------------------------------------------------

DWORD WINAPI GetTickCount(void);  // milliseconds, wraps after 49.7 days
// Calendar time in seconds since 1970 (UTC), from the same clock as the ticks,
// so a test's fake clock moves both.
DWORD WINAPI GetCalendarTime(void);

// ---- KERNEL: profile -------------------------------------------------------

int WINAPI GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue,
                            LPSTR returned, int size);
// The value's leading decimal digits, capped at 65535; the default when the
// key is absent or its value does not start with a digit.
UINT WINAPI GetProfileInt(LPCSTR section, LPCSTR key, int defaultValue);
// A null value removes the key, a null key the whole section.
BOOL WINAPI WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);

// ---- The DOS file system view ------------------------------------------------

#define _A_NORMAL 0x00
#define _A_RDONLY 0x01
#define _A_HIDDEN 0x02
#define _A_SYSTEM 0x04
#define _A_VOLID 0x08
#define _A_SUBDIR 0x10
#define _A_ARCH 0x20

// Result codes of the find functions, as DOS gave them.
#define DOSERR_FILE_NOT_FOUND 2
#define DOSERR_PATH_NOT_FOUND 3
#define DOSERR_NO_MORE_FILES 18

// One entry of a directory listing. The listing takes a snapshot of the
// directory on _dos_findfirst and holds it until it ends: when
// _dos_findnext finds no more entries, when _dos_findfirst fails, or on
// _dos_findclose, which a caller that stops early calls. _dos_findclose may
// be called at any point and more than once.
struct find_t {
    void* reserved;  // the listing's state
    BYTE attrib;     // _A_SUBDIR, _A_HIDDEN, _A_SYSTEM; _A_RDONLY only when asked for
    char name[13];   // the 8.3 name, upper case
};

// Lists the entries of a directory that match a pattern: a DOS directory
// part and a last part with DOS wildcards ("C:\PICS\*.BMP"; no directory
// part means the current directory). Hidden, system and directory entries
// are listed only when their bit is in attrib; normal, read-only and archive
// files always; "." and ".." of a directory that is not a drive's root come
// first when _A_SUBDIR is asked for. The order is the host's directory order.
// _dos_findfirst does not look at what entry held before. Returns 0,
// DOSERR_PATH_NOT_FOUND when the directory part names no directory, or
// DOSERR_FILE_NOT_FOUND when nothing matches; _dos_findnext returns
// DOSERR_NO_MORE_FILES at the end.
unsigned _dos_findfirst(LPCSTR pattern, unsigned attrib, struct find_t* entry);
unsigned _dos_findnext(struct find_t* entry);
void _dos_findclose(struct find_t* entry);

// The absolute DOS path of path (absolute, drive-relative, rooted, or
// relative to the current directory; null or "" for the current directory
// itself), worked out from the text: "." and ".." go, never above the
// drive's root, every other component keeps its spelling and a trailing
// separator stays. Into buffer (size bytes), or with a null buffer into one
// from malloc of at least 260 bytes. Null when it does not fit or there is no
// current directory to start from.
char* _fullpath(char* buffer, const char* path, size_t size);

// ---- The program's entry ---------------------------------------------------

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

// Defined by the program; the loader calls it. hPrevInstance is non-zero when
// another copy of the program runs for this user.
int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

// ---- USER: windows and messages --------------------------------------------

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
// WM_ACTIVATE's wParam.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_NEXTDLGCTL 0x0028
#define WM_GETDLGCODE 0x0087
#define WM_NCHITTEST 0x0084
#define WM_NCACTIVATE 0x0086
#define WM_WININICHANGE 0x001A
#define WM_CANCELMODE 0x001F
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203

// Mouse messages' wParam: the buttons held down.
#define MK_LBUTTON 0x0001

#define WM_DROPFILES 0x0233
#define WM_USER 0x0400

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

// WM_NCHITTEST's answers: where in a window a point lies.
#define HTERROR (-2)
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_CAPTION 0x00C00000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_DISABLED 0x08000000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define CW_USEDEFAULT ((int)0x8000)

typedef struct tagWNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS;

typedef struct tagCREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCT;

// Sent to every top-level window at once.
#define HWND_BROADCAST ((HWND)0xFFFF)

typedef struct tagPOINT {
    int x;
    int y;
} POINT;

typedef struct tagRECT {
    int left;
    int top;
    int right;
    int bottom;
} RECT;

// The point a mouse message packs into its lParam (signed coordinates).
#define MAKEPOINT(l) (POINT {(short)LOWORD(l), (short)HIWORD(l)})
// Whether the point lies in the rectangle (its right and bottom edges outside).
BOOL WINAPI PtInRect(const RECT FAR* rect, POINT point);

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
} MSG;

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

BOOL WINAPI RegisterClass(const WNDCLASS FAR* wndClass);
BOOL WINAPI UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND WINAPI CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                         int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                         LPVOID param);
BOOL WINAPI DestroyWindow(HWND hWnd);
BOOL WINAPI IsWindow(HWND hWnd);
HWND WINAPI FindWindow(LPCSTR className, LPCSTR windowName);
BOOL WINAPI ShowWindow(HWND hWnd, int showCommand);
void WINAPI UpdateWindow(HWND hWnd);
BOOL WINAPI IsIconic(HWND hWnd);
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI EnableWindow(HWND hWnd, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
HWND WINAPI GetParent(HWND hWnd);
// A top-level window's place on the screen, and a window's client area at (0, 0).
BOOL WINAPI GetWindowRect(HWND hWnd, RECT FAR* rect);
BOOL WINAPI GetClientRect(HWND hWnd, RECT FAR* rect);
void WINAPI ClientToScreen(HWND hWnd, POINT FAR* point);
void WINAPI ScreenToClient(HWND hWnd, POINT FAR* point);
BOOL WINAPI MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);
// Marks part of a window (all of it for a null rect) to be drawn again.
void WINAPI InvalidateRect(HWND hWnd, const RECT FAR* rect, BOOL erase);

#define GWL_STYLE (-16)
LONG WINAPI GetWindowLong(HWND hWnd, int index);
#define GW_OWNER 4
HWND WINAPI GetWindow(HWND hWnd, UINT relation);

// The visible window under a point of the screen, the innermost child that
// takes the mouse there; 0 for the desktop.
HWND WINAPI WindowFromPoint(POINT point);
// The child of parent (hidden and disabled ones too) that holds a point of
// its client area; parent itself when no child does; 0 outside it.
HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point);
// The window that gets every mouse message, wherever the pointer is.
HWND WINAPI SetCapture(HWND hWnd);
void WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
UINT WINAPI GetDoubleClickTime(void);
// The active top-level window: the one with the active caption, above the others.
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetActiveWindow(void);
BOOL WINAPI BringWindowToTop(HWND hWnd);

// ---- USER: messages --------------------------------------------------------

LRESULT WINAPI SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posted messages first, then a due WM_TIMER; otherwise waits for input.
// FALSE once WM_QUIT is taken.
BOOL WINAPI GetMessage(MSG FAR* msg, HWND hWnd, UINT first, UINT last);
BOOL WINAPI PeekMessage(MSG FAR* msg, HWND hWnd, UINT first, UINT last, UINT remove);
BOOL WINAPI TranslateMessage(const MSG FAR* msg);
LONG WINAPI DispatchMessage(const MSG FAR* msg);
void WINAPI PostQuitMessage(int exitCode);
LRESULT WINAPI DefWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetFocus(void);
int WINAPI GetWindowText(HWND hWnd, LPSTR text, int size);
void WINAPI SetWindowText(HWND hWnd, LPCSTR text);
int WINAPI GetDlgCtrlID(HWND hWnd);

// ---- USER: the keyboard ----------------------------------------------------

#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21  // Page Up
#define VK_NEXT 0x22   // Page Down
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F4 0x73

// The state of a key: the high bit set while it is down.
int WINAPI GetKeyState(int virtualKey);

// ---- USER: dialog boxes and controls ---------------------------------------

#define DS_ABSALIGN 0x01L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L

#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_WHITEFRAME 0x09L

#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L

#define ES_LEFT 0x0000L
#define ES_AUTOHSCROLL 0x0080L

#define CBS_DROPDOWNLIST 0x0003L
#define CBS_SORT 0x0100L

#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L

#define STM_SETICON (WM_USER + 0)  // an SS_ICON static's icon; returns the one before
#define STM_GETICON (WM_USER + 1)

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BST_UNCHECKED 0
#define BST_CHECKED 1

#define CB_ADDSTRING (WM_USER + 3)
#define CB_GETCOUNT (WM_USER + 6)
#define CB_GETCURSEL (WM_USER + 7)
#define CB_GETLBTEXT (WM_USER + 8)
#define CB_RESETCONTENT (WM_USER + 11)
#define CB_SETCURSEL (WM_USER + 14)
#define CB_SHOWDROPDOWN (WM_USER + 15)
#define CB_GETDROPPEDSTATE (WM_USER + 23)
#define CB_ERR (-1)
#define CBN_SELCHANGE 1

#define LB_ADDSTRING (WM_USER + 1)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_ERR (-1)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

#define EM_GETSEL (WM_USER + 0)  // MAKELONG(start, end)
#define EM_SETSEL (WM_USER + 1)  // lParam MAKELONG(start, end); past the end means the end
#define EM_LIMITTEXT (WM_USER + 21)

#define BN_CLICKED 0
#define EN_CHANGE 0x0300
#define EN_MAXTEXT 0x0501  // typing refused: the limit or the box's width reached

// The dialog's default push button: DM_GETDEFID returns MAKELONG(id, DC_HASDEFID), or 0.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Procedure instances cost nothing here: the procedure is its own instance.
FARPROC WINAPI MakeProcInstance(FARPROC proc, HINSTANCE instance);
void WINAPI FreeProcInstance(FARPROC proc);

// Builds the dialog from its template, disables the owner, runs the nested
// loop until EndDialog, and returns EndDialog's result (-1 when the dialog
// cannot be made).
int WINAPI DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
void WINAPI EndDialog(HWND hDlg, int result);
BOOL WINAPI IsDialogMessage(HWND hDlg, MSG FAR* msg);
HWND WINAPI GetDlgItem(HWND hDlg, int id);
UINT WINAPI GetDlgItemText(HWND hDlg, int id, LPSTR text, int size);
void WINAPI SetDlgItemText(HWND hDlg, int id, LPCSTR text);
LRESULT WINAPI SendDlgItemMessage(HWND hDlg, int id, UINT message, WPARAM wParam, LPARAM lParam);
void WINAPI CheckRadioButton(HWND hDlg, int firstId, int lastId, int checkId);
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int id);
void WINAPI CheckDlgButton(HWND hDlg, int id, UINT check);
LONG WINAPI GetDialogBaseUnits(void);

// ---- USER: resources -------------------------------------------------------

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name);

// ---- GDI -------------------------------------------------------------------

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4

#define MM_TEXT 1
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6

#define SRCCOPY 0x00CC0020L

// The 14-byte bitmap record of the 16-bit system; bmBits is not a host
// pointer and reads as 0.
#pragma pack(push, 1)
typedef struct tagBITMAP {
    std::int16_t bmType;
    std::int16_t bmWidth;
    std::int16_t bmHeight;
    std::int16_t bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    DWORD bmBits;
} BITMAP;
#pragma pack(pop)
static_assert(sizeof(BITMAP) == 14, "BITMAP is the 14-byte record");

HGDIOBJ WINAPI GetStockObject(int object);
HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name);
int WINAPI GetObject(HGDIOBJ object, int size, LPVOID buffer);
BOOL WINAPI DeleteObject(HGDIOBJ object);
HDC WINAPI GetDC(HWND hWnd);
int WINAPI ReleaseDC(HWND hWnd, HDC hdc);
HDC WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object);
int WINAPI GetMapMode(HDC hdc);
int WINAPI SetMapMode(HDC hdc, int mode);
BOOL WINAPI DPtoLP(HDC hdc, POINT FAR* points, int count);
// The width (low word) and height (high word) of count characters of text in
// the system font, in the context's logical units.
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR text, int count);
BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop);

// ---- COMMDLG: the Open dialog ------------------------------------------------

#define OFN_READONLY 0x00000001L
#define OFN_OVERWRITEPROMPT 0x00000002L
#define OFN_HIDEREADONLY 0x00000004L
#define OFN_NOCHANGEDIR 0x00000008L
#define OFN_SHOWHELP 0x00000010L
#define OFN_NOVALIDATE 0x00000100L
#define OFN_ALLOWMULTISELECT 0x00000200L
#define OFN_EXTENSIONDIFFERENT 0x00000400L
#define OFN_PATHMUSTEXIST 0x00000800L
#define OFN_FILEMUSTEXIST 0x00001000L

typedef struct tagOFN {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;        // pairs of description and pattern, each NUL-ended, a second NUL at the end
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;           // in: the initial name; out: the chosen DOS path
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    UINT(CALLBACK* lpfnHook)(HWND, UINT, WPARAM, LPARAM);
    LPCSTR lpTemplateName;
} OPENFILENAME;

BOOL WINAPI GetOpenFileName(OPENFILENAME FAR* ofn);

// ---- USER: timers ----------------------------------------------------------

typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);

// A timer of the window: WM_TIMER every elapse milliseconds, generated when
// the queue is empty. Returns the id, or 0 when no timer can be had.
UINT WINAPI SetTimer(HWND hWnd, UINT id, UINT elapse, TIMERPROC proc);
BOOL WINAPI KillTimer(HWND hWnd, UINT id);

// ---- USER: menus -----------------------------------------------------------

#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_SEPARATOR 0x0800

#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130

// revert: TRUE puts the standard system menu back and returns 0.
HMENU WINAPI GetSystemMenu(HWND hWnd, BOOL revert);
BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR text);
BOOL WINAPI ModifyMenu(HMENU menu, UINT item, UINT flags, UINT id, LPCSTR text);
int WINAPI GetMenuItemCount(HMENU menu);
UINT WINAPI GetMenuItemID(HMENU menu, int position);
UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags);
int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR text, int size, UINT flags);

// ---- USER: message boxes ---------------------------------------------------

#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
void WINAPI MessageBeep(UINT type);

// ---- USER: help --------------------------------------------------------------

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_KEY 0x0101

BOOL WINAPI WinHelp(HWND hWnd, LPCSTR helpFile, UINT command, DWORD data);

// ---- USER: the desktop -------------------------------------------------------

#define SPI_SETDESKWALLPAPER 20
#define SPIF_UPDATEINIFILE 0x0001
#define SPIF_SENDWININICHANGE 0x0002

BOOL WINAPI SystemParametersInfo(UINT action, UINT uParam, LPVOID pvParam, UINT winIni);

// ---- SHELL: drag and drop ----------------------------------------------------

void WINAPI DragAcceptFiles(HWND hWnd, BOOL accept);
// With index 0xFFFF the number of files; with a null buffer the length of a
// name; otherwise copies at most size - 1 characters and a NUL and returns the
// number copied.
UINT WINAPI DragQueryFile(HDROP hDrop, UINT index, LPSTR buffer, UINT size);
void WINAPI DragFinish(HDROP hDrop);
