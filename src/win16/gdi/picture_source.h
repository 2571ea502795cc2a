// Where a picture decoder reads its file from: the file in memory (the
// caller's, outliving the picture) or an open regular host file, each with
// its size, read by offset as the decoder asks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kernel/file_descriptor.h"

namespace win16::picture {

// The largest picture of any kind: as large as a bitmap may be.
bool fits_caps(std::int64_t width, std::int64_t height);

class Source {
public:
    explicit Source(std::span<const std::uint8_t> memory) : m_memory(memory), m_size(memory.size()) {}
    Source(FileDescriptor fd, std::uint64_t size) : m_fd(std::move(fd)), m_size(size) {}

    std::uint64_t size() const { return m_size; }
    // Up to size bytes at offset, fewer at the end of the file, none past
    // it; from memory or read into scratch. Nothing when reading fails.
    std::optional<std::span<const std::uint8_t>> read(std::uint64_t offset, std::size_t size,
                                                       std::vector<std::uint8_t>& scratch) const;

private:
    std::span<const std::uint8_t> m_memory;
    FileDescriptor m_fd;
    std::uint64_t m_size = 0;
};

// A regular host file of at most max_bytes, opened to be read; nothing for
// a missing file, a directory, a FIFO or a device, which are never read
// from, or a larger file.
std::optional<Source> open_file(const std::string& host_path, std::uint64_t max_bytes);

}  // namespace win16::picture
