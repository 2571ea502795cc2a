// Message boxes built as dialog templates and run by the dialog manager.
//
// The layout is worked out in pixels from the system font, then given to
// the template in dialog units, rounded up so nothing is cut.
#include "user/message_box_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gdi/system_font.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/message_box.h"

namespace win16 {

namespace {

// Pixels of the layout.
constexpr int margin = 16;           // around the contents
constexpr int icon_gap = 16;         // between the icon and the text
constexpr int text_to_buttons = 16;  // between the text (or icon) and the buttons
constexpr int button_gap = 12;       // between two buttons
constexpr int button_height = 28;
constexpr int min_button_width = 80;
constexpr int button_padding = 16;  // around a button's label
constexpr int bottom_margin = 12;

const char* button_text(int id)
{
    switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    default: return "";
    }
}

// The predefined icon of the style; null for none.
LPCSTR icon_name(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

// Pixels to dialog units, rounded up.
int units_x(int pixels) { return (pixels * 4 + dialog_base_width - 1) / dialog_base_width; }
int units_y(int pixels) { return (pixels * 8 + dialog_base_height - 1) / dialog_base_height; }

// A control of the box, placed in pixels.
DialogItemTemplate item(std::string text, WORD id, std::string class_name, DWORD style, int x, int y, int cx, int cy)
{
    return visible_control(std::move(text), id, std::move(class_name), style, units_x(x), units_y(y), units_x(cx),
                           units_y(cy));
}

// An answer the box gives for a command; 0 for none.
int answer_for(HWND hDlg, WPARAM id)
{
    if (id < IDOK || id > IDNO)
        return 0;
    if (GetDlgItem(hDlg, static_cast<int>(id)))
        return static_cast<int>(id);
    // Without a Cancel button only the box of OK alone has an OK button:
    // there Escape is OK.
    return id == IDCANCEL && GetDlgItem(hDlg, IDOK) ? IDOK : 0;
}

// WM_INITDIALOG's lParam is the icon to show, if any.
BOOL CALLBACK message_box_procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (lParam)
            SendDlgItemMessage(hDlg, message_box_icon_id, STM_SETICON, static_cast<WPARAM>(lParam), 0);
        SetFocus(GetDlgItem(hDlg, LOWORD(SendMessage(hDlg, DM_GETDEFID, 0, 0))));
        return FALSE;
    case WM_COMMAND:
        if (const int answer = answer_for(hDlg, wParam))
            EndDialog(hDlg, answer);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

DialogTemplate message_box_template(const MessageBoxRequest& request, ScreenSize screen)
{
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    layout.caption = request.caption;

    const bool has_icon = icon_name(request.style) != nullptr;
    const int text_left = margin + (has_icon ? static_icon_size + icon_gap : 0);
    // The box takes at most five eighths of the screen's width.
    const int widest_text = std::max(screen.width * 5 / 8 - text_left - margin, 8 * dialog_base_width);
    const std::vector<std::string> lines = system_font_wrap(request.text, widest_text);
    int text_width = 0;
    for (const std::string& line : lines)
        text_width = std::max(text_width, system_font_text_width(line));
    const int text_height = std::max<int>(1, static_cast<int>(lines.size())) * system_font_height;
    const int body_height = std::max(text_height, has_icon ? static_icon_size : 0);

    const std::vector<int> buttons = message_box_buttons(request.style);
    int button_width = min_button_width;
    for (int id : buttons)
        button_width
            = std::max(button_width, shown_text_width(button_text(id)) + 2 * button_padding);
    const int count = static_cast<int>(buttons.size());
    const int row_width = count * button_width + (count - 1) * button_gap;

    // The row is laid out in dialog units, so it is centred on the box as made.
    const int width_units = units_x(std::max(text_left + text_width + margin, row_width + 2 * margin));
    const int button_units = units_x(button_width);
    const int gap_units = units_x(button_gap);
    const int row_units = count * button_units + (count - 1) * gap_units;
    const int buttons_top = margin + body_height + text_to_buttons;

    if (has_icon)
        layout.items.push_back(item("", message_box_icon_id, "Static", SS_ICON, margin, margin, static_icon_size,
                                    static_icon_size));
    // A text shorter than the icon is centred beside it.
    const int text_top = margin + (body_height - text_height) / 2;
    layout.items.push_back(item(label_showing_ampersands(request.text), message_box_text_id, "Static",
                                SS_LEFT | WS_GROUP, text_left, text_top, text_width, text_height));
    const int default_id = message_box_default(request.style);
    int x = (width_units - row_units) / 2;
    for (int id : buttons) {
        const DWORD kind = id == default_id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        const DWORD group = id == buttons.front() ? WS_GROUP : 0;
        DialogItemTemplate button = item(button_text(id), static_cast<WORD>(id), "Button",
                                         kind | group | WS_TABSTOP, 0, buttons_top, button_width, button_height);
        button.x = x;
        layout.items.push_back(std::move(button));
        x += button_units + gap_units;
    }

    layout.cx = width_units;
    layout.cy = units_y(buttons_top + button_height + bottom_margin);
    centre_dialog(layout, screen);
    return layout;
}

int run_message_box_dialog(const MessageBoxRequest& request)
{
    const DialogTemplate layout = message_box_template(request, driver().screen_size());
    const LPCSTR icon = icon_name(request.style);
    const HWND owner = IsWindow(request.owner) ? request.owner : 0;
    const int answer = run_modal_dialog(layout, 0, owner, message_box_procedure, icon ? LoadIcon(0, icon) : 0);
    return std::max(answer, 0);
}

}  // namespace win16
