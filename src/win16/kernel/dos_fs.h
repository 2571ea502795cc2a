// The DOS view of the host files: the one place where host paths and DOS
// paths meet.
//
// Drive letters map to host directories (C: the home directory and Z: the root
// unless DRIVES.INI says otherwise). Each entry of a host directory has one 8.3
// name: its own name upper-cased when that is a valid, unique 8.3 name, else a
// BASENA~N.EXT alias that stays the same while the directory does not change.
// DOS paths resolve component by component without regard to case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win16::dos {

// The host path that a DOS path names: absolute (C:\PICS\SUN.BMP),
// drive-relative (C:SUN.BMP: from the current directory when it lies on C:,
// else from C:'s root), rooted (\PICS\SUN.BMP: from the root of the current
// directory's drive) or relative to the current directory, with '\' or '/'
// between components. Empty components do not count, "." stays and ".."
// goes up, never above the drive's root. Nothing when the drive is not
// mapped, a component does not exist or one before the last is not a
// directory.
std::optional<std::string> to_host(std::string_view dos_path);

// The current directory, as DOS has one: the user's pictures folder
// (user_dirs.h) when a drive holds it, else C:\. Relative paths start there.
// As a DOS path (C:\PICTURES); nothing when neither exists or C: is unmapped.
std::optional<std::string> current_dir();

// Where a DOS path leads, as to_host finds it.
struct HostLocation {
    std::string path;
    bool is_directory = false;
    bool is_drive_root = false;
};
std::optional<HostLocation> resolve(std::string_view dos_path);

// The DOS path of an existing entry given by its absolute host path, under
// the drive whose root is its longest prefix: the drive, ":\" and the 8.3
// name of each component below the root, separated by '\'
// (C:\PICS\SUN.BMP; C:\ for the root). Nothing when no drive covers the
// path or an entry on it does not exist.
std::optional<std::string> to_dos(std::string_view host_path);

}  // namespace win16::dos
