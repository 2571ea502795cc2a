// The INI store behind the profile functions.
//
// Every read opens the file anew, so it sees what other programs wrote. A write
// changes one key (or removes a key or a section) and keeps every other byte of
// the file as it was: comments, order, blank lines, line endings, junk. It is
// atomic (temporary file, fsync, rename) and serialised between processes by a
// lock, so two writers never lose each other's keys.
//
// A file over max_size reads as empty and refuses every write, so a huge or
// endless file costs neither memory nor time. A leading UTF-8 byte-order
// mark is not part of the text and stays where it is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace win16 {

class IniFile {
public:
    // 4 MiB: the platform's WIN.INI was at most 64 KB.
    static constexpr std::size_t max_size = 4 << 20;

    explicit IniFile(std::string path);

    const std::string& path() const { return m_path; }

    // The value of key in section, matched without regard to case; the first
    // one counts when a section or key appears twice.
    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    // Every key of the section with its value, in file order.
    std::vector<std::pair<std::string, std::string>> read_section(std::string_view section) const;

    // Creates or replaces the key; a missing value removes it. Creates the file
    // and its directory when needed. False when the file could not be written:
    // the old content then stays. Also false, with nothing touched, for a name
    // or value that would change the file's structure (see ini_text.h).
    // Blanks around a value are written but do not read back.
    bool write(std::string_view section, std::string_view key, std::optional<std::string_view> value);
    // Removes the section with all its keys, every occurrence of it.
    bool remove_section(std::string_view section);

private:
    std::string m_path;
};

}  // namespace win16
