// The drive map: which host directory each drive letter stands for.
//
// C: is the home directory and Z: the root of the host unless section
// [Drives] of DRIVES.INI maps them elsewhere; that section may map any letter
// (C=/some/dir, D=/mnt/usb). Keys that are not one letter A-Z and values that
// are not absolute paths are ignored.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace win16::dos {

class DriveMap {
public:
    // Reads the map from the home directory and DRIVES.INI as they are now.
    static DriveMap load();

    // The normal host path of a drive's root; "" when the letter (either
    // case) is not mapped.
    std::string_view root(char letter) const;
    // The drive, upper case, whose root is the longest prefix of a normal
    // host path (see host_paths.h); the first letter wins when several drives
    // share that root. 0 when no drive holds the path.
    char drive_of(std::string_view path) const;

private:
    std::array<std::string, 26> m_roots;
};

// The current drive map, read anew when HOME, the configuration directory or
// DRIVES.INI changed. The reference stays valid until the next call.
const DriveMap& drives();

}  // namespace win16::dos
