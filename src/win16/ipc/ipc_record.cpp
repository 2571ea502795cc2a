#include "ipc/ipc_record.h"

#include <algorithm>

namespace win16::ipc {

namespace {

constexpr std::uint32_t magic = 0x4D575054;  // "TPWM" in little-endian order
constexpr std::uint16_t version = 1;

constexpr std::size_t magic_at = 0;
constexpr std::size_t version_at = 4;
constexpr std::size_t kind_at = 6;
constexpr std::size_t flags_at = 8;
constexpr std::size_t hwnd_at = 10;
constexpr std::size_t message_at = 12;
constexpr std::size_t wparam_at = 14;
constexpr std::size_t lparam_at = 16;
constexpr std::size_t result_at = 24;
constexpr std::size_t reserved_at = 28;
constexpr std::size_t class_name_at = 32;
constexpr std::size_t window_name_at = class_name_at + class_name_field;
static_assert(window_name_at + window_name_field == record_size);

void put(RecordBytes& bytes, std::size_t at, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t get(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= std::uint64_t {bytes[at + i]} << (8 * i);
    return value;
}

bool put_name(RecordBytes& bytes, std::size_t at, std::size_t field, const std::string& name)
{
    if (name.size() >= field || name.find('\0') != std::string::npos)
        return false;
    std::copy(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

// The name in a field: NUL-terminated, with nothing but zeros after the NUL.
std::optional<std::string> get_name(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t field)
{
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = begin + static_cast<std::ptrdiff_t>(field);
    const auto nul = std::find(begin, end, 0);
    if (nul == end || !std::all_of(nul, end, [](std::uint8_t byte) { return byte == 0; }))
        return std::nullopt;
    return std::string(begin, nul);
}

// Whether the fields that the record's kind does not use hold 0.
bool unused_fields_are_clear(const Record& record)
{
    const bool no_names = record.class_name.empty() && record.window_name.empty();
    switch (record.kind) {
    case RecordKind::find:
        return record.hwnd == 0 && record.message == 0 && record.wParam == 0 && record.lParam == 0
            && record.result == 0 && (record.flags & ~(find_by_class | find_by_title)) == 0
            && ((record.flags & find_by_class) || record.class_name.empty())
            && ((record.flags & find_by_title) || record.window_name.empty());
    case RecordKind::find_reply:
        return record.flags == 0 && record.hwnd != HWND_BROADCAST && record.message == 0 && record.wParam == 0
            && record.lParam == 0 && record.result == 0 && no_names;
    case RecordKind::post:
    case RecordKind::send:
        return record.flags == 0 && record.hwnd != 0 && record.result == 0 && no_names;
    case RecordKind::send_reply:
        return record.flags == 0 && record.hwnd == 0 && record.message == 0 && record.wParam == 0
            && record.lParam == 0 && no_names;
    }
    return false;
}

}  // namespace

std::optional<RecordBytes> encode_record(const Record& record)
{
    RecordBytes bytes {};
    put(bytes, magic_at, magic, 4);
    put(bytes, version_at, version, 2);
    put(bytes, kind_at, static_cast<std::uint16_t>(record.kind), 2);
    put(bytes, flags_at, record.flags, 2);
    put(bytes, hwnd_at, record.hwnd, 2);
    put(bytes, message_at, record.message, 2);
    put(bytes, wparam_at, record.wParam, 2);
    put(bytes, lparam_at, static_cast<std::uint64_t>(record.lParam), 8);
    put(bytes, result_at, static_cast<std::uint32_t>(record.result), 4);
    if (!put_name(bytes, class_name_at, class_name_field, record.class_name)
        || !put_name(bytes, window_name_at, window_name_field, record.window_name))
        return std::nullopt;
    return bytes;
}

std::optional<Record> decode_record(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != record_size || get(bytes, magic_at, 4) != magic || get(bytes, version_at, 2) != version
        || get(bytes, reserved_at, 4) != 0)
        return std::nullopt;
    const auto kind = get(bytes, kind_at, 2);
    if (kind < static_cast<std::uint16_t>(RecordKind::find)
        || kind > static_cast<std::uint16_t>(RecordKind::send_reply))
        return std::nullopt;
    auto class_name = get_name(bytes, class_name_at, class_name_field);
    auto window_name = get_name(bytes, window_name_at, window_name_field);
    if (!class_name || !window_name)
        return std::nullopt;

    Record record;
    record.kind = static_cast<RecordKind>(kind);
    record.flags = static_cast<std::uint16_t>(get(bytes, flags_at, 2));
    record.hwnd = static_cast<HWND>(get(bytes, hwnd_at, 2));
    record.message = static_cast<UINT>(get(bytes, message_at, 2));
    record.wParam = static_cast<WPARAM>(get(bytes, wparam_at, 2));
    record.lParam = static_cast<std::int64_t>(get(bytes, lparam_at, 8));
    record.result = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(bytes, result_at, 4)));
    record.class_name = std::move(*class_name);
    record.window_name = std::move(*window_name);
    if (!unused_fields_are_clear(record))
        return std::nullopt;
    return record;
}

}  // namespace win16::ipc
