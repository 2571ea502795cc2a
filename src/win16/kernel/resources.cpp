#include "kernel/resources.h"

#include <strings.h>

#include <cstdlib>

namespace win16 {

namespace {

std::span<const Resource> g_table;

// The number a name stands for: a MAKEINTRESOURCE value, or a string of the
// form "#101" as the resource compiler accepts; 0 for a true name.
WORD number_of(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    if (name[0] != '#' || name[1] == '\0')
        return 0;
    char* end = nullptr;
    const unsigned long number = std::strtoul(name + 1, &end, 10);
    return *end == '\0' && number <= 0xFFFF ? static_cast<WORD>(number) : 0;
}

}  // namespace

void install_resources(std::span<const Resource> table) { g_table = table; }

const Resource* find_resource(ResourceType type, LPCSTR name)
{
    if (!name)
        return nullptr;
    const WORD number = number_of(name);
    for (const Resource& resource : g_table) {
        if (resource.type != type)
            continue;
        if (number != 0 ? resource.id == number
                        : resource.name && strcasecmp(resource.name, name) == 0)
            return &resource;
    }
    return nullptr;
}

}  // namespace win16
