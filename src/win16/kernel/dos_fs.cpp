/*
 * Translates paths between DOS and the host in both directions. For a DOS path, starting_point
 * picks a drive and a first directory, then resolve looks up each component in the host directory
 * reached so far and collects the host names in a Walk. For a host path, to_dos takes the drive
 * with the longest matching root and gathers the 8.3 name of each component from its parent's
 * table. Both directions read the map from drives() and report failure as an empty optional.
 */
#include "kernel/dos_fs.h"

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "kernel/dos_directory.h"
#include "kernel/dos_drives.h"
#include "kernel/host_paths.h"
#include "kernel/user_dirs.h"

namespace win16::dos {

namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_host_directory(const std::string& path)
{
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A place on one drive: the drive's root and the host names below it.
class Walk {
public:
    explicit Walk(std::string_view root) : m_root(root) { }

    // Built anew from the root and the trail, so it follows each enter and leave.
    std::string path() const
    {
        std::string path = m_root;
        for (const std::string& name : m_trail)
            path = child_path(path, name);
        return path;
    }
    bool at_root() const { return m_trail.empty(); }

    void enter(std::string name) { m_trail.push_back(std::move(name)); }
    void leave()
    {
        // The root is not part of the trail, so ".." at the root changes nothing.
        if (!m_trail.empty())
            m_trail.pop_back();
    }

    // Enters every component of a host path below the root.
    void enter_host_path(std::string_view below)
    {
        while (!below.empty()) {
            const std::string_view name = below.substr(0, below.find('/'));
            enter(std::string(name));
            // The last component has no slash after it, hence the limit: "a/b" loses 2 characters,
            // then "b" loses 1.
            below.remove_prefix(std::min(below.size(), name.size() + 1));
        }
    }

private:
    std::string m_root;
    std::vector<std::string> m_trail;
};

// The current directory as a normal host path, as current_dir() finds it.
std::optional<std::string> current_host_dir(const DriveMap& map)
{
    // The folder counts only if some drive holds it; whether it exists is left to the callers'
    // later checks.
    if (const std::optional<std::string> pictures = pictures_dir())
        if (std::optional<std::string> normal = normal_host_path(*pictures); normal && map.drive_of(*normal))
            return normal;
    const std::string_view root = map.root('C');
    return root.empty() ? std::nullopt : std::optional<std::string>(root);
}

// Where the components of a DOS path start: the drive's root for a rooted
// path, else the current directory when it lies on that drive, else the root.
std::optional<Walk> starting_point(std::optional<char> drive, bool rooted)
{
    const DriveMap& map = drives();
    // A path such as C:\X needs nothing from the current directory, so it is not looked up.
    const std::optional<std::string> cwd = drive && rooted ? std::nullopt : current_host_dir(map);
    if (!drive) {
        if (!cwd || !map.drive_of(*cwd))
            return std::nullopt;
        drive = map.drive_of(*cwd);
    }
    const std::string_view root = map.root(*drive);
    if (root.empty())
        return std::nullopt;
    Walk walk(root);
    if (!rooted && cwd) {
        // Tested against this drive's root, not the drive that drive_of would choose. With C at
        // /home/u and D at /home/u/p, a current directory of /home/u/p/x makes C:F start at
        // /home/u/p/x too.
        if (const std::optional<std::string_view> below = path_below(root, *cwd))
            walk.enter_host_path(*below);
    }
    return walk;
}

}  // namespace

std::optional<HostLocation> resolve(std::string_view dos_path)
{
    std::optional<char> drive;
    if (dos_path.size() >= 2 && dos_path[1] == ':') {
        drive = dos_path[0];
        dos_path.remove_prefix(2);
    }
    const bool rooted = !dos_path.empty() && is_separator(dos_path.front());
    std::optional<Walk> walk = starting_point(drive, rooted);
    // Checked even when no component follows, so an empty path or a bare drive fails if its
    // directory is gone.
    if (!walk || !is_host_directory(walk->path()))
        return std::nullopt;

    // Describes the place reached so far; the starting point has just been checked to be a
    // directory.
    bool is_directory = true;
    while (!dos_path.empty()) {
        if (is_separator(dos_path.front())) {
            dos_path.remove_prefix(1);
            continue;
        }
        std::size_t length = 0;
        while (length < dos_path.size() && !is_separator(dos_path[length]))
            ++length;
        const std::string_view component = dos_path.substr(0, length);
        dos_path.remove_prefix(length);
        // Only a directory has entries, "." and ".." included.
        if (!is_directory)
            return std::nullopt;
        if (component == ".")
            continue;
        if (component == "..") {
            walk->leave();
            continue;
        }
        std::optional<FoundEntry> entry = find_dos_entry(walk->path(), component);
        if (!entry)
            return std::nullopt;
        // The trail takes the host's spelling, since the DOS name may be an alias or differ in
        // case.
        walk->enter(std::move(entry->host_name));
        is_directory = (entry->attrib & _A_SUBDIR) != 0;
    }
    // C:\PICS\.. empties the trail again and so counts as the drive root.
    return HostLocation {walk->path(), is_directory, walk->at_root()};
}

std::optional<std::string> current_dir()
{
    const std::optional<std::string> host = current_host_dir(drives());
    return host ? to_dos(*host) : std::nullopt;
}

std::optional<std::string> to_host(std::string_view dos_path)
{
    std::optional<HostLocation> location = resolve(dos_path);
    if (!location)
        return std::nullopt;
    return std::move(location->path);
}

std::optional<std::string> to_dos(std::string_view host_path)
{
    const std::optional<std::string> path = normal_host_path(host_path);
    if (!path)
        return std::nullopt;
    const DriveMap& map = drives();
    const char drive = map.drive_of(*path);
    if (!drive)
        return std::nullopt;
    std::string dir(map.root(drive));
    // Holds a value because drive_of returns only a letter whose root contains the path.
    std::string_view below = *path_below(dir, *path);

    std::string dos {drive, ':', '\\'};
    // The root has no parent table to prove that it exists, so it is asked for directly.
    if (below.empty())
        return is_host_directory(dir) ? std::optional<std::string>(dos) : std::nullopt;
    while (!below.empty()) {
        const std::string_view name = below.substr(0, below.find('/'));
        below.remove_prefix(std::min(below.size(), name.size() + 1));
        // At this point dir is the host parent of name, and it moves down one level at the end of
        // each round.
        const std::shared_ptr<const DirectoryTable> table = load_directory(dir);
        const std::optional<DirectoryEntry> entry = table ? table->find_host(name) : std::nullopt;
        if (!entry || entry->dos_name.empty())
            return std::nullopt;
        if (dos.back() != '\\')
            dos += '\\';
        dos += entry->dos_name;
        dir = child_path(dir, name);
    }
    return dos;
}

}  // namespace win16::dos
