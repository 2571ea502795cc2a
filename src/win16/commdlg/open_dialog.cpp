// The Open dialog: a template made in memory in the Windows 3.1 layout, run
// by the dialog manager, listing through the DOS view's find functions.
#include "commdlg/open_dialog.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "commdlg/open_request.h"
#include "kernel/code_page_1252.h"
#include "kernel/dos_drives.h"
#include "kernel/dos_fs.h"
#include "user/controls/controls.h"
#include "user/dialog.h"
#include "user/dialog_template.h"

namespace win16::commdlg {

namespace {

struct OpenDialog {
    const OpenFileRequest* request = nullptr;
    std::string directory;  // the DOS directory listed (C:\PICS)
    std::string pattern;    // what the files are listed by ("*.bmp", or several joined by ';')
    std::vector<char> drives;  // the drive of each line of the drive list
    std::optional<std::string> choice;
};

std::map<HWND, OpenDialog*> g_open_dialogs;

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

std::string window_text(HWND hWnd)
{
    char text[256];
    GetWindowText(hWnd, text, sizeof text);
    return text;
}

DialogTemplate open_template(const OpenFileRequest& request)
{
    DialogTemplate layout;
    layout.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    layout.caption = request.title.empty() ? "Open" : request.title;
    layout.cx = 266;
    layout.cy = 136;
    const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    layout.items = {
        visible_control("File &Name:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, 6, 90, 9),
        visible_control("", open_name_id, "Edit", ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP, 6, 16, 90, 12),
        visible_control("", open_files_id, "ListBox", LBS_SORT | list, 6, 32, 90, 68),
        visible_control("&Directories:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 110, 6, 92, 9),
        visible_control("", open_directory_id, "Static", SS_LEFT, 110, 18, 92, 9),
        visible_control("", open_directories_id, "ListBox", list, 110, 32, 92, 68),
        visible_control("List Files of &Type:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 6, 104, 90, 9),
        visible_control("", open_types_id, "ComboBox", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP, 6, 114, 90, 40),
        visible_control("Dri&ves:", 0xFFFF, "Static", SS_LEFT | WS_GROUP, 110, 104, 92, 9),
        visible_control("", open_drives_id, "ComboBox", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP, 110, 114, 92, 68),
        visible_control("OK", IDOK, "Button", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 210, 6, 50, 14),
        visible_control("Cancel", IDCANCEL, "Button", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 210, 24, 50, 14),
    };
    centre_dialog(layout, driver().screen_size());
    return layout;
}

void add_line(HWND hDlg, int id, UINT message, const std::string& text)
{
    SendDlgItemMessage(hDlg, id, message, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The names of the entries that one search finds; directories only with
// _A_SUBDIR, and then nothing else.
std::vector<std::string> find_names(const std::string& pattern, unsigned attrib)
{
    std::vector<std::string> names;
    find_t entry {};
    for (unsigned status = _dos_findfirst(pattern.c_str(), attrib, &entry); status == 0;
         status = _dos_findnext(&entry))
        if (((entry.attrib & _A_SUBDIR) != 0) == ((attrib & _A_SUBDIR) != 0))
            names.emplace_back(entry.name);
    return names;
}

void list_files(HWND hDlg, const OpenDialog& open)
{
    SendDlgItemMessage(hDlg, open_files_id, LB_RESETCONTENT, 0, 0);
    std::set<std::string> names;
    std::string_view patterns = open.pattern;
    while (!patterns.empty()) {
        const std::size_t end = std::min(patterns.find(';'), patterns.size());
        if (end > 0)
            for (const std::string& name : find_names(joined_path(open.directory, patterns.substr(0, end)), _A_NORMAL))
                names.insert(cp1252::lowered(name));
        patterns.remove_prefix(std::min(end + 1, patterns.size()));
    }
    for (const std::string& name : names)
        add_line(hDlg, open_files_id, LB_ADDSTRING, name);
}

void list_directories(HWND hDlg, const OpenDialog& open)
{
    SendDlgItemMessage(hDlg, open_directories_id, LB_RESETCONTENT, 0, 0);
    std::vector<std::string> names = find_names(joined_path(open.directory, "*.*"), _A_SUBDIR);
    std::erase(names, ".");
    std::sort(names.begin(), names.end());
    // ".." first, then the names in order.
    std::stable_partition(names.begin(), names.end(), [](const std::string& name) { return name == ".."; });
    for (const std::string& name : names)
        add_line(hDlg, open_directories_id, LB_ADDSTRING, "[" + cp1252::lowered(name) + "]");
}

// Makes a DOS directory the one listed; false when it is none.
bool enter(HWND hDlg, OpenDialog& open, const std::string& directory)
{
    const auto location = dos::resolve(directory);
    if (!location || !location->is_directory)
        return false;
    const auto dos_path = dos::to_dos(location->path);
    if (!dos_path)
        return false;
    open.directory = *dos_path;
    SetDlgItemText(hDlg, open_directory_id, label_showing_ampersands(cp1252::lowered(open.directory)).c_str());
    const auto drive = std::find(open.drives.begin(), open.drives.end(), open.directory.front());
    SendDlgItemMessage(hDlg, open_drives_id, CB_SETCURSEL,
                       drive == open.drives.end() ? 0xFFFF : static_cast<WPARAM>(drive - open.drives.begin()), 0);
    list_files(hDlg, open);
    list_directories(hDlg, open);
    return true;
}

void fill_types_and_drives(HWND hDlg, OpenDialog& open)
{
    for (const OpenFileRequest::Filter& filter : open.request->filters)
        add_line(hDlg, open_types_id, CB_ADDSTRING, filter.description);
    SendDlgItemMessage(hDlg, open_types_id, CB_SETCURSEL, static_cast<WPARAM>(open.request->filter_index), 0);
    const dos::DriveMap& drives = dos::drives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string_view root = drives.root(letter);
        if (root.empty())
            continue;
        open.drives.push_back(letter);
        // "c: /home/ann": the drive and the host directory it stands for.
        add_line(hDlg, open_drives_id, CB_ADDSTRING,
                 cp1252::lowered(std::string(1, letter)) + ": " + cp1252::from_utf8(root));
    }
}

// The name may bring a directory of its own (C:\PICS\*.BMP): the dialog
// opens there when it is one.
void initialise(HWND hDlg, OpenDialog& open)
{
    const OpenFileRequest& request = *open.request;
    fill_types_and_drives(hDlg, open);
    const std::string directory = request.directory.empty() ? "." : request.directory;
    std::string name = request.name;
    const std::size_t offset = name_offset(name);
    const std::string own = name.substr(0, offset);
    name.erase(0, offset);
    const std::size_t index = static_cast<std::size_t>(request.filter_index);
    open.pattern = has_wildcard(name) ? name : index < request.filters.size() ? request.filters[index].pattern : "*.*";
    SetDlgItemText(hDlg, open_name_id, name.empty() ? open.pattern.c_str() : name.c_str());
    if (offset == 0 || !enter(hDlg, open, is_anchored(own) ? own : joined_path(directory, own)))
        if (!enter(hDlg, open, directory))
            enter(hDlg, open, ".");
}

// The directory line chosen in the list, as a name: "[..]" is "..".
std::optional<std::string> selected_directory(HWND hDlg)
{
    const LRESULT index = SendDlgItemMessage(hDlg, open_directories_id, LB_GETCURSEL, 0, 0);
    char line[16];
    if (index == LB_ERR
        || SendDlgItemMessage(hDlg, open_directories_id, LB_GETTEXT, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(line)) < 2)
        return std::nullopt;
    const std::string text = line;
    return text.substr(1, text.size() - 2);
}

void enter_selected_directory(HWND hDlg, OpenDialog& open)
{
    if (const auto name = selected_directory(hDlg))
        enter(hDlg, open, joined_path(open.directory, *name));
}

// A pattern becomes the list's filter, its directory part the directory.
void apply_pattern(HWND hDlg, OpenDialog& open, const std::string& text)
{
    const std::size_t offset = name_offset(text);
    if (offset > 0) {
        const std::string directory = text.substr(0, offset);
        if (!enter(hDlg, open, is_anchored(directory) ? directory : joined_path(open.directory, directory))) {
            MessageBeep(0);
            return;
        }
    }
    open.pattern = text.substr(offset);
    SetDlgItemText(hDlg, open_name_id, open.pattern.c_str());
    list_files(hDlg, open);
}

// OK, Enter or a double click on a file: the name box's pattern, directory
// or file; Enter in the directory list opens its chosen directory.
void accept(HWND hDlg, OpenDialog& open)
{
    if (GetFocus() == GetDlgItem(hDlg, open_directories_id) && selected_directory(hDlg)) {
        enter_selected_directory(hDlg, open);
        return;
    }
    std::string text = window_text(GetDlgItem(hDlg, open_name_id));
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    if (text.empty())
        return;
    if (has_wildcard(text)) {
        apply_pattern(hDlg, open, text);
        return;
    }
    const std::string path = is_anchored(text) ? text : joined_path(open.directory, text);
    if (const auto location = dos::resolve(path); location && location->is_directory) {
        if (enter(hDlg, open, path))
            SetDlgItemText(hDlg, open_name_id, open.pattern.c_str());
        return;
    }
    open.choice = path;
    EndDialog(hDlg, IDOK);
}

void file_chosen(HWND hDlg)
{
    char name[16];
    const LRESULT index = SendDlgItemMessage(hDlg, open_files_id, LB_GETCURSEL, 0, 0);
    if (index != LB_ERR
        && SendDlgItemMessage(hDlg, open_files_id, LB_GETTEXT, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(name)) > 0)
        SetDlgItemText(hDlg, open_name_id, name);
}

void type_chosen(HWND hDlg, OpenDialog& open)
{
    const LRESULT index = SendDlgItemMessage(hDlg, open_types_id, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= open.request->filters.size())
        return;
    open.pattern = open.request->filters[static_cast<std::size_t>(index)].pattern;
    SetDlgItemText(hDlg, open_name_id, open.pattern.c_str());
    list_files(hDlg, open);
}

// A drive opens at its current directory: the program's when it lies on
// that drive, else the drive's root. (A drive whose root holds another
// drive's, as Z: holds C:, opens at its root.)
void drive_chosen(HWND hDlg, OpenDialog& open)
{
    const LRESULT index = SendDlgItemMessage(hDlg, open_drives_id, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= open.drives.size())
        return;
    const char letter = open.drives[static_cast<std::size_t>(index)];
    const std::string drive = {letter, ':'};
    if (enter(hDlg, open, drive) && open.directory.front() == letter)
        return;
    if (!enter(hDlg, open, drive + '\\')) {
        MessageBeep(0);
        enter(hDlg, open, open.directory);
    }
}

void command(HWND hDlg, OpenDialog& open, WPARAM id, WORD code)
{
    switch (id) {
    case IDOK: accept(hDlg, open); break;
    case IDCANCEL: EndDialog(hDlg, IDCANCEL); break;
    case open_files_id:
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
            file_chosen(hDlg);
        if (code == LBN_DBLCLK)
            accept(hDlg, open);
        break;
    case open_directories_id:
        if (code == LBN_DBLCLK)
            enter_selected_directory(hDlg, open);
        break;
    case open_types_id:
        if (code == CBN_SELCHANGE)
            type_chosen(hDlg, open);
        break;
    case open_drives_id:
        if (code == CBN_SELCHANGE)
            drive_chosen(hDlg, open);
        break;
    default: break;
    }
}

BOOL CALLBACK open_dialog_procedure(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        OpenDialog* open = reinterpret_cast<OpenDialog*>(lParam);
        g_open_dialogs[hDlg] = open;
        initialise(hDlg, *open);
        return TRUE;
    }
    const auto found = g_open_dialogs.find(hDlg);
    if (found == g_open_dialogs.end())
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        command(hDlg, *found->second, wParam, HIWORD(lParam));
        return TRUE;
    case WM_DESTROY:
        g_open_dialogs.erase(found);
        return FALSE;
    default:
        return FALSE;
    }
}

}  // namespace

std::optional<std::string> run_open_dialog(const OpenFileRequest& request)
{
    OpenDialog open;
    open.request = &request;
    const HWND owner = IsWindow(request.owner) ? request.owner : 0;
    run_modal_dialog(open_template(request), 0, owner, open_dialog_procedure, reinterpret_cast<LPARAM>(&open));
    return open.choice;
}

}  // namespace win16::commdlg
