// GetOpenFileName's record read into the request a front end shows, and the
// rules for the name that comes back. Layer-internal; pure, so tests and
// the dialog share them.
#pragma once

#include <string>
#include <string_view>

#include "driver.h"
#include "win16.h"

namespace win16::commdlg {

// The record's filter pairs, title, start name and flags as plain values.
// The directory is left for the caller, who resolves it.
OpenFileRequest read_request(const OPENFILENAME& ofn);

// Where the last component of a DOS path starts: after the last '\' or '/',
// or after the drive's colon.
std::size_t name_offset(std::string_view path);
// The extension of the last component without its dot; empty for none.
std::string_view extension_of(std::string_view path);
// A name in a DOS directory: directory + '\\' + name, with one backslash.
std::string joined_path(std::string_view directory, std::string_view name);
// True when the path is absolute or names a drive or the root (C:X, \X).
bool is_anchored(std::string_view path);

}  // namespace win16::commdlg
