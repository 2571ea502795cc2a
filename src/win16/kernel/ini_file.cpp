#include "kernel/ini_file.h"

#include "kernel/file_descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <ctime>
#include <functional>
#include <memory>

#include "kernel/ini_text.h"

namespace win16 {

namespace {

// A temporary file whose writer has ended is removed once it is this old.
// The age protects a writer that kill() cannot see (another pid namespace
// sharing the directory); a write takes milliseconds.
constexpr std::time_t leftover_age_seconds = 60;
// mkostemp's random part.
constexpr std::size_t random_part = 6;

std::string parent_dir(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool is_directory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the directory and any missing parents, each with mode 0700.
bool make_directories(const std::string& dir)
{
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    if (errno != ENOENT)
        return false;
    const std::string up = parent_dir(dir);
    if (up != dir && !make_directories(up))
        return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || (errno == EEXIST && is_directory(dir));
}

// The path with the symbolic links at its end followed, so that a profile
// which is a link to a file elsewhere stays a link and the file changes.
// Nullopt for a loop or an unreadable link.
std::optional<std::string> follow_links(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0)
            return errno == EINVAL || errno == ENOENT ? std::optional(path) : std::nullopt;
        if (static_cast<std::size_t>(length) == sizeof target)
            return std::nullopt;
        const std::string link(target, static_cast<std::size_t>(length));
        path = link.front() == '/' ? link : parent_dir(path) + "/" + link;
    }
    return std::nullopt;
}

struct Contents {
    std::string text;
    mode_t mode = 0600;
};

// The file's bytes and permission bits; empty with mode 0600 when there is
// no file. Nullopt when something that is not a readable regular file is in
// its place, or a file over the size cap.
std::optional<Contents> load(const std::string& path)
{
    // Non-blocking, so that a FIFO in the file's place cannot hang the open.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.valid())
        return errno == ENOENT ? std::optional(Contents {}) : std::nullopt;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > IniFile::max_size)
        return std::nullopt;
    Contents contents;
    contents.mode = info.st_mode & 07777;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got == 0)
            return contents;
        if (got < 0 && errno != EINTR)
            return std::nullopt;
        if (got > 0)
            contents.text.append(buffer, static_cast<std::size_t>(got));
        // It grew past the cap while we read.
        if (contents.text.size() > IniFile::max_size)
            return std::nullopt;
    }
}

// A UTF-8 byte-order mark that an editor may put first: not part of the
// first line when reading, and kept in its place by a write.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

std::string_view without_byte_order_mark(std::string_view text)
{
    if (text.starts_with(byte_order_mark))
        text.remove_prefix(byte_order_mark.size());
    return text;
}

std::string text_or_empty(const std::string& path)
{
    std::optional<Contents> contents = load(path);
    return contents ? std::move(contents->text) : std::string();
}

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary files of writes to path are named .NAME.PID.XXXXXX beside
// it, after the file and the process that writes them.
std::string temporary_prefix(const std::string& path) { return "." + path.substr(path.rfind('/') + 1) + "."; }

// The writer of a temporary file of that prefix; nothing for any other name.
std::optional<pid_t> temporary_writer(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || name.size() - dot - 1 != random_part)
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + dot, pid);
    if (error != std::errc() || end != name.data() + dot || pid <= 0)
        return std::nullopt;
    return pid;
}

// Removes the temporary files of path that writers killed half-way left
// behind: their process has ended and they have not been written to for a
// while. A live writer's file is never taken, whichever lock it holds (two
// links to one profile lock apart); a reused pid only keeps a leftover longer.
void remove_leftovers(const std::string& path)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(parent_dir(path).c_str()), ::closedir);
    if (!listing)
        return;
    const std::string prefix = temporary_prefix(path);
    const std::time_t now = std::time(nullptr);
    const uid_t user = ::getuid();
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::optional<pid_t> writer = temporary_writer(entry->d_name, prefix);
        struct stat info {};
        if (writer && ::fstatat(::dirfd(listing.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(info.st_mode) && info.st_uid == user && now - info.st_mtime >= leftover_age_seconds
            && ::kill(*writer, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(listing.get()), entry->d_name, 0);
    }
}

// Writes the text to a new file beside path, makes it durable with the given
// mode and renames it over path. On failure the new file is removed and path
// is as it was.
bool replace_file(const std::string& path, std::string_view text, mode_t mode)
{
    const std::string dir = parent_dir(path);
    std::string temporary = dir + "/" + temporary_prefix(path) + std::to_string(::getpid()) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = write_all(fd, text) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is done; a failing directory sync cannot undo it.
    const FileDescriptor directory(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid())
        ::fsync(directory.get());
    return true;
}

using Edit = std::function<std::optional<std::string>(std::string_view)>;

// Applies the edit to the file's current text under the lock beside it and
// writes the result atomically when it differs. False, with the file as it
// was, when the edit refuses or anything fails.
bool rewrite(const std::string& path, const Edit& edit)
{
    if (!make_directories(parent_dir(path)))
        return false;
    // The lock lives as long as its descriptor: closing it unlocks.
    const FileDescriptor lock(::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600));
    if (!lock.valid())
        return false;
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    // Read again under the lock: another process may have written meanwhile.
    const std::optional<std::string> target = follow_links(path);
    if (!target)
        return false;
    const std::optional<Contents> old = load(*target);
    if (!old)
        return false;
    const std::string_view body = without_byte_order_mark(old->text);
    std::optional<std::string> text = edit(body);
    if (!text)
        return false;
    text->insert(0, old->text.substr(0, old->text.size() - body.size()));
    if (*text == old->text)
        return true;
    remove_leftovers(*target);
    return replace_file(*target, *text, old->mode);
}

}  // namespace

IniFile::IniFile(std::string path) : m_path(std::move(path)) { }

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const
{
    const std::string text = text_or_empty(m_path);
    const std::optional<std::string_view> value = ini::find_value(without_byte_order_mark(text), section, key);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::vector<std::pair<std::string, std::string>> IniFile::read_section(std::string_view section) const
{
    const std::string text = text_or_empty(m_path);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, value] : ini::section_entries(without_byte_order_mark(text), section))
        entries.emplace_back(key, value);
    return entries;
}

bool IniFile::write(std::string_view section, std::string_view key, std::optional<std::string_view> value)
{
    // Refused before the directory or the lock file is created.
    if (!ini::writable_section(section) || !ini::writable_key(key) || (value && !ini::writable_value(*value)))
        return false;
    return rewrite(m_path, [&](std::string_view text) { return ini::with_key(text, section, key, value); });
}

bool IniFile::remove_section(std::string_view section)
{
    if (!ini::writable_section(section))
        return false;
    return rewrite(m_path, [&](std::string_view text) { return ini::without_section(text, section); });
}

}  // namespace win16
