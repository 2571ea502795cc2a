// GetOpenFileName: the front end shows the Open dialog; the core checks the
// name that comes back as the flags ask and fills the caller's record.
#include <strings.h>

#include <cstring>
#include <optional>
#include <string>

#include "commdlg/open_dialog.h"
#include "commdlg/open_request.h"
#include "kernel/code_page_1252.h"
#include "kernel/dos_fs.h"
#include "user/modal_loop.h"

namespace win16::commdlg {

namespace {

// The directory the dialog opens in: the record's, when it names one, else
// the current directory.
std::string opening_directory(LPCSTR initial)
{
    for (const char* candidate : {initial, "."}) {
        if (!candidate)
            continue;
        const auto location = dos::resolve(candidate);
        if (location && location->is_directory)
            if (auto dos_path = dos::to_dos(location->path))
                return *dos_path;
    }
    return {};
}

// What became of one answer of the front end.
struct Outcome {
    enum { chosen, ask_again, complain } kind;
    std::string path;     // chosen: the full DOS path
    std::string message;  // complain: what the box says
};

// Checks an answer: a full path of an existing file when the flags ask for
// one, with the default extension added to a name that has none. A
// directory opens in the dialog instead, and a pattern becomes its filter,
// as typing them in the real dialog's name box does.
Outcome check_answer(OpenFileRequest& request, std::string answer)
{
    if (answer.empty())
        return {Outcome::ask_again, {}, {}};
    if (answer.find_first_of("*?") != std::string::npos) {
        request.name = answer;
        return {Outcome::ask_again, {}, {}};
    }
    std::string path = is_anchored(answer) ? answer : joined_path(request.directory, answer);
    if (const auto location = dos::resolve(path); location && location->is_directory) {
        if (auto dos_path = dos::to_dos(location->path))
            request.directory = *dos_path;
        return {Outcome::ask_again, {}, {}};
    }
    if (extension_of(path).empty() && !request.default_extension.empty() && path.back() != '.')
        path += '.' + request.default_extension;

    const std::size_t offset = name_offset(path);
    const std::string directory_part = path.substr(0, offset);
    const auto directory = dos::resolve(directory_part.empty() ? "." : directory_part);
    const bool must_exist = request.flags & OFN_FILEMUSTEXIST;
    if ((must_exist || (request.flags & OFN_PATHMUSTEXIST)) && (!directory || !directory->is_directory))
        return {Outcome::complain, {}, cp1252::uppered(path) + "\nPath does not exist.\nPlease verify the correct path was given."};

    const auto file = dos::resolve(path);
    if (must_exist && (!file || file->is_directory))
        return {Outcome::complain, {}, cp1252::uppered(path) + "\nFile not found.\nPlease verify the correct filename was given."};

    // The path in the view's own spelling where the view knows it.
    if (file) {
        if (auto dos_path = dos::to_dos(file->path))
            return {Outcome::chosen, *dos_path, {}};
    }
    if (directory && directory->is_directory) {
        if (auto dos_path = dos::to_dos(directory->path))
            return {Outcome::chosen, joined_path(*dos_path, cp1252::uppered(path.substr(offset))), {}};
    }
    return {Outcome::chosen, cp1252::uppered(path), {}};
}

// The name's offset and its extension's: at the terminating NUL when there
// is no extension, 0 when the name ends in a dot.
void fill_record(OPENFILENAME& ofn, const std::string& path)
{
    std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t offset = name_offset(path);
    ofn.nFileOffset = static_cast<UINT>(offset);
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < offset)
        ofn.nFileExtension = static_cast<UINT>(path.size());
    else
        ofn.nFileExtension = dot + 1 == path.size() ? 0 : static_cast<UINT>(dot + 1);

    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
        const std::string title = path.substr(offset, ofn.nMaxFileTitle - 1);
        std::memcpy(ofn.lpstrFileTitle, title.c_str(), title.size() + 1);
    }
    const std::string_view extension = extension_of(path);
    const std::string wanted = ofn.lpstrDefExt ? ofn.lpstrDefExt : "";
    ofn.Flags &= ~static_cast<DWORD>(OFN_EXTENSIONDIFFERENT);
    if (ofn.lpstrDefExt &&
        (extension.size() != wanted.size() || strncasecmp(extension.data(), wanted.data(), wanted.size()) != 0))
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
}

// Runs the dialog until an answer passes the checks; nothing for Cancel.
std::optional<std::string> choose(OpenFileRequest& request)
{
    for (;;) {
        const auto answer
            = driver().shows_windows() ? commdlg::run_open_dialog(request) : driver().open_file(request, modal_loop());
        if (!answer)
            return std::nullopt;
        const Outcome outcome = check_answer(request, *answer);
        if (outcome.kind == Outcome::chosen)
            return outcome.path;
        if (outcome.kind == Outcome::complain)
            MessageBox(request.owner, outcome.message.c_str(), request.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
}

}  // namespace

}  // namespace win16::commdlg

using namespace win16;

// TRUE with the chosen path in lpstrFile. FALSE for Cancel, a record that is
// not one, or a path that does not fit in nMaxFile (then lpstrFile is left
// as it was). The current directory is never changed, so OFN_NOCHANGEDIR
// asks for what happens anyway; the read-only box is never shown.
BOOL WINAPI GetOpenFileName(OPENFILENAME FAR* ofn)
{
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME) || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    OpenFileRequest request = commdlg::read_request(*ofn);
    request.directory = commdlg::opening_directory(ofn->lpstrInitialDir);

    // The owner takes no input while the dialog is up; a dialog of the dialog
    // manager disables it itself, and enables and activates it again as it ends.
    const HWND owner = ofn->hwndOwner;
    const bool disable_owner = !driver().shows_windows() && IsWindow(owner) && IsWindowEnabled(owner);
    if (disable_owner)
        EnableWindow(owner, FALSE);
    const std::optional<std::string> path = commdlg::choose(request);
    if (disable_owner && IsWindow(owner))
        EnableWindow(owner, TRUE);

    if (!path || path->size() + 1 > ofn->nMaxFile)
        return FALSE;
    commdlg::fill_record(*ofn, *path);
    return TRUE;
}
