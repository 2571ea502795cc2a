// The records that travel between processes. A connection carries one record
// each way: a request (find, post, send) and, for find and send, its reply.
//
// A record is 256 bytes, little-endian:
//   0  magic "TPWM"          4  version (1)      6  kind
//   8  flags                10  hwnd            12  message
//  14  wParam               16  lParam (64 bit) 24  result (32 bit)
//  28  reserved, 0          32  class name     96  window name
// The names are NUL-terminated and zero-filled to the end of their fields.
// A field that the kind does not use holds 0.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "win16.h"

namespace win16::ipc {

enum class RecordKind : std::uint16_t {
    find = 1,    // which top-level window has this class (and title)?
    find_reply,  // hwnd: that window, or 0
    post,        // hwnd: the window or HWND_BROADCAST
    send,        // hwnd: the window or HWND_BROADCAST
    send_reply,  // result: what the window procedure returned
};

// Flags of a find: which names it matches.
inline constexpr std::uint16_t find_by_class = 0x1;
inline constexpr std::uint16_t find_by_title = 0x2;

inline constexpr std::size_t record_size = 256;
inline constexpr std::size_t class_name_field = 64;
inline constexpr std::size_t window_name_field = 160;

struct Record {
    RecordKind kind = RecordKind::find;
    std::uint16_t flags = 0;
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    std::int64_t lParam = 0;
    std::int32_t result = 0;
    std::string class_name {};
    std::string window_name {};

    bool operator==(const Record&) const = default;
};

using RecordBytes = std::array<std::uint8_t, record_size>;

// The record's bytes; nothing when a name does not fit its field (or holds a
// NUL), so a long name is never cut to one that matches something else.
std::optional<RecordBytes> encode_record(const Record&);

// The record in bytes that came from outside; nothing unless every field is
// valid for its kind and the bytes are exactly one record.
std::optional<Record> decode_record(std::span<const std::uint8_t> bytes);

}  // namespace win16::ipc
