// The program's resources (dialog templates, bitmaps, the icon), built into the
// binary from res/ and installed by the loader before WinMain runs.
#pragma once

#include <cstdint>
#include <span>

#include "win16.h"

namespace win16 {

enum class ResourceType { dialog, bitmap, icon };

struct Resource {
    ResourceType type;
    const char* name;  // null for a numbered resource
    WORD id;           // 0 for a named one
    std::span<const std::uint8_t> bytes;
};

// Installs the table (not copied; it lives as long as the program).
void install_resources(std::span<const Resource> table);
// The resource of that type named by name (without regard to case) or by a
// MAKEINTRESOURCE number; null when there is none.
const Resource* find_resource(ResourceType type, LPCSTR name);

}  // namespace win16
