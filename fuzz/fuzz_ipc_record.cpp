// The decoder of records from other processes on any bytes: it never
// crashes, and a record it accepts encodes to exactly the bytes it came from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "check.h"
#include "ipc/ipc_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const std::optional<win16::ipc::Record> record = win16::ipc::decode_record(bytes);
    if (!record)
        return 0;
    const std::optional<win16::ipc::RecordBytes> encoded = win16::ipc::encode_record(*record);
    fuzz::check(encoded.has_value(), "a decoded record encodes");
    fuzz::check(std::ranges::equal(*encoded, bytes), "a decoded record encodes to its own bytes");
    return 0;
}
