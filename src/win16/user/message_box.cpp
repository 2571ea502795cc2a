// Message boxes, as dialogs where the front end shows windows and at its
// prompt where it does not, and the bell.
#include "user/message_box.h"

#include "driver.h"
#include "user/message_box_dialog.h"
#include "user/modal_loop.h"

namespace win16 {

std::vector<int> message_box_buttons(UINT style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int message_box_default(UINT style)
{
    const std::vector<int> buttons = message_box_buttons(style);
    const std::size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

}  // namespace win16

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style)
{
    win16::MessageBoxRequest request;
    request.owner = owner;
    request.text = text ? text : "";
    // A box without a caption says "Error", as it did on the real system.
    request.caption = caption ? caption : "Error";
    request.style = style;
    // Where windows can be shown the box is a dialog; without, the front end asks.
    if (win16::driver().shows_windows())
        return win16::run_message_box_dialog(request);
    // The owner takes no input while its box is up; other messages still reach it.
    const bool disable_owner = IsWindow(owner) && IsWindowEnabled(owner);
    if (disable_owner)
        EnableWindow(owner, FALSE);
    const int answer = win16::driver().message_box(request, win16::modal_loop());
    if (disable_owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
    return answer;
}

void WINAPI MessageBeep(UINT type) { win16::driver().beep(type); }
