// The Open dialog as a dialog of the dialog manager, for the front ends that
// show real windows. It lists the files of a directory that match the name
// box's pattern (or the chosen type's), the directory's subdirectories and
// the drives, all in the DOS view, with DOS names in lower case.
#pragma once

#include <optional>
#include <string>

#include "driver.h"

namespace win16::commdlg {

// The controls' ids.
inline constexpr WORD open_name_id = 100;        // the "File Name:" edit
inline constexpr WORD open_files_id = 101;        // the list of files
inline constexpr WORD open_directory_id = 102;    // the static with the current directory
inline constexpr WORD open_directories_id = 103;  // the list of subdirectories
inline constexpr WORD open_types_id = 104;        // "List Files of Type:"
inline constexpr WORD open_drives_id = 105;       // "Drives:"

// Shows the dialog until the user chooses a file (by OK or Enter with its
// name in the name box, or a double click on it) or cancels. A pattern or a
// directory given as the name lists that instead; a new type or drive lists
// anew; a double click on a directory enters it. The choice is the DOS path
// of the dialog's directory joined with the name, for GetOpenFileName to
// check. Nothing for Cancel, Escape, or WM_QUIT (posted again for the loop
// outside).
std::optional<std::string> run_open_dialog(const OpenFileRequest&);

}  // namespace win16::commdlg
