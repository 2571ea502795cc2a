#include "kernel/install_dirs.h"

#include <limits.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace win16 {

namespace fs = std::filesystem;

namespace {

// A path with its symbolic links resolved; nothing when it does not exist.
std::optional<fs::path> real_path(const char* path)
{
    char resolved[PATH_MAX];
    if (!path || !realpath(path, resolved))
        return std::nullopt;
    return fs::path(resolved);
}

// The directory of the running binary, from the name it was started by
// (which needs no /proc); the configured bin/ when that cannot be told.
fs::path program_dir()
{
    const auto binary = real_path(reinterpret_cast<const char*>(getauxval(AT_EXECFN)));
    return binary ? binary->parent_path() : fs::path(TAPESTRO_BINDIR);
}

// The installed directory (configured as an absolute path) moved along with
// the binary: the same place relative to it as the configured one to bin/.
std::string installed_path(const char* configured_dir, std::string_view name)
{
    const fs::path here = program_dir();
    if (here == real_path(TAPESTRO_BUILD_DIR))
        return (here / name).string();
    const fs::path dir = here / fs::path(configured_dir).lexically_relative(TAPESTRO_BINDIR);
    return (dir.lexically_normal() / name).string();
}

}  // namespace

std::string module_path(std::string_view name) { return installed_path(TAPESTRO_MODULEDIR, name); }

std::string data_path(std::string_view name) { return installed_path(TAPESTRO_DATADIR, name); }

}  // namespace win16
