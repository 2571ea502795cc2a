#include "dialog_fixture.h"

#include <algorithm>
#include <string_view>

#include "tapestro_resources.h"
#include "user/message_names.h"

namespace testing_support {

namespace {

constexpr std::string_view kTestDialog = R"(// A dialog with a bit of everything.
200 DIALOG 10, 20, 200, 100
STYLE WS_POPUP | WS_CAPTION | DS_ABSALIGN
CAPTION "Test"
BEGIN
    CONTROL "&Name:", -1, STATIC, SS_LEFT | WS_CHILD | WS_VISIBLE | WS_GROUP, 4, 4, 30, 8
    CONTROL "", 10, EDIT, ES_LEFT | WS_BORDER | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 40, 4, 80, 12
    CONTROL "&Alpha", 11, BUTTON, BS_RADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 4, 20, 40, 10
    CONTROL "&Beta", 12, BUTTON, BS_RADIOBUTTON | WS_CHILD | WS_VISIBLE, 4, 30, 40, 10
    CONTROL "&Gamma", 13, BUTTON, BS_RADIOBUTTON | WS_CHILD | WS_VISIBLE, 4, 40, 40, 10
    CONTROL "", 14, COMBOBOX, CBS_DROPDOWNLIST | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 60, 20, 50, 60
    CONTROL "OK", 1, BUTTON, BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 4, 80, 40, 14
    CONTROL "Cancel", 2, BUTTON, BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 50, 80, 40, 14
    CONTROL "&Apply", 20, BUTTON, BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 96, 80, 40, 14
END
)";

constexpr std::string_view kRelativeDialog = R"(201 DIALOG 10, 20, 100, 50
STYLE WS_POPUP
BEGIN
    CONTROL "OK", 1, BUTTON, BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 30, 40, 14
END
)";

constexpr std::string_view kMalformedDialog = "202 DIALOG 0, 0, 100\nBEGIN\nEND\n";

constexpr std::string_view kAutomaticDialog = R"(203 DIALOG 0, 0, 100, 50
STYLE WS_POPUP | DS_ABSALIGN
BEGIN
    CONTROL "&Check", 30, BUTTON, BS_AUTOCHECKBOX | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 4, 4, 40, 10
    CONTROL "&First", 31, BUTTON, BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 4, 16, 40, 10
    CONTROL "&Second", 32, BUTTON, BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE, 4, 28, 40, 10
END
)";

win16::Resource dialog_resource(WORD id, std::string_view text)
{
    return win16::Resource {win16::ResourceType::dialog, nullptr, id,
                            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
}

LRESULT CALLBACK owner_procedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hWnd, message, wParam, lParam);
}

}  // namespace

void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << "{window " << seen.hwnd << ", " << win16::message_name(seen.message) << ", wParam " << seen.wParam << "}";
}

std::vector<Seen> seen(const MessageRecorder& recorder, std::initializer_list<UINT> kinds, std::size_t from)
{
    std::vector<Seen> result;
    const std::vector<win16::MessageEvent>& messages = recorder.messages();
    for (std::size_t at = from; at < messages.size(); ++at)
        if (std::find(kinds.begin(), kinds.end(), messages[at].message) != kinds.end())
            result.push_back(Seen {messages[at].hwnd, messages[at].message, messages[at].wParam});
    return result;
}

DialogTest* DialogTest::s_current = nullptr;

DialogTest::DialogTest()
{
    s_current = this;
    const std::span<const win16::Resource> program = tapestro_resources();
    m_resources.assign(program.begin(), program.end());
    m_resources.push_back(dialog_resource(test_dialog, kTestDialog));
    m_resources.push_back(dialog_resource(test_dialog_relative, kRelativeDialog));
    m_resources.push_back(dialog_resource(test_dialog_malformed, kMalformedDialog));
    m_resources.push_back(dialog_resource(test_dialog_automatic, kAutomaticDialog));
    win16::install_resources(m_resources);
    win16::install_clock(&clock);
    win16::install_driver(&front_end);
    WNDCLASS wc {};
    wc.lpfnWndProc = owner_procedure;
    wc.lpszClassName = "Owner";
    RegisterClass(&wc);
    owner = CreateWindow("Owner", "Owner", WS_OVERLAPPEDWINDOW, 30, 40, 100, 100, 0, 0, 0x1000, nullptr);
}

DialogTest::~DialogTest()
{
    DestroyWindow(owner);
    UnregisterClass("Owner", 0);
    // A script that ran out posted a quit message.
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    win16::install_driver(nullptr);
    win16::install_clock(nullptr);
    win16::install_resources(tapestro_resources());
    s_current = nullptr;
}

int DialogTest::run(WORD template_id)
{
    return DialogBox(0x1000, MAKEINTRESOURCE(template_id), owner, procedure);
}

std::vector<int> DialogTest::clicks() const
{
    std::vector<int> ids;
    for (const Command& command : commands)
        if (command.code == BN_CLICKED)
            ids.push_back(command.id);
    return ids;
}

BOOL CALLBACK DialogTest::procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogTest& test = *s_current;
    switch (message) {
    case WM_INITDIALOG:
        test.dialog = hDlg;
        test.initial_focus_offered = wParam;
        if (test.on_initialise)
            test.on_initialise(hDlg);
        return test.initialise_result;
    case WM_COMMAND:
        test.commands.push_back(Command {wParam, static_cast<HWND>(LOWORD(lParam)), HIWORD(lParam)});
        if (wParam == IDOK || wParam == IDCANCEL)
            EndDialog(hDlg, 100 + wParam);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace testing_support
