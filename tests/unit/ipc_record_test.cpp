// The records between processes: what is encoded decodes to the same record,
// and the decoder refuses anything out of place in any field.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ipc/ipc_record.h"

namespace {

using namespace win16::ipc;

// Sends a set of sample records through encode_record and decode_record, both of which report
// refusal with an empty result. The samples are shared: one test expects them back unchanged, one
// compares their bytes at fixed offsets, and one damages a valid encoding in a single field and
// expects refusal. Offsets and field sizes are written out as numbers, so a change to the record
// layout has to be repeated here.
const Record find_both {.kind = RecordKind::find, .flags = find_by_class | find_by_title,
                        .class_name = "Tapestro", .window_name = "Tapestro"};
// The window name stays empty because the decoder refuses a name whose flag is not set; find_title
// mirrors this for the class name.
const Record find_class {.kind = RecordKind::find, .flags = find_by_class, .class_name = "Tapestro"};
const Record find_title {.kind = RecordKind::find, .flags = find_by_title, .window_name = "Tapestro"};
const Record find_reply {.kind = RecordKind::find_reply, .hwnd = 0xFF01};
const Record post {.kind = RecordKind::post, .hwnd = 0x0001, .message = WM_SYSCOMMAND, .wParam = SC_RESTORE,
                   .lParam = -2};
// Fills the 16-bit fields and takes the lowest lParam, so a lost high byte or sign would show.
// HWND_BROADCAST is a valid target here, though not in a find reply.
const Record send {.kind = RecordKind::send, .hwnd = HWND_BROADCAST, .message = 0xFFFF, .wParam = 0xFFFF,
                   .lParam = INT64_MIN};
const Record send_reply {.kind = RecordKind::send_reply, .result = -5};

// Meant for records that can be encoded, as the result is dereferenced unchecked. The vector copy
// lets tests alter, lengthen or shorten the bytes.
std::vector<std::uint8_t> encoded(const Record& record)
{
    const auto bytes = encode_record(record);
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

TEST(IpcRecord, EveryKindDecodesAsItWasEncoded)
{
    for (const Record& record : {find_both, find_class, find_title, find_reply, post, send, send_reply}) {
        const auto bytes = encode_record(record);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(decode_record(*bytes), record) << static_cast<int>(record.kind);
    }
}

TEST(IpcRecord, TheLayoutIsLittleEndianAtFixedOffsets)
{
    const std::vector<std::uint8_t> bytes = encoded(post);
    ASSERT_EQ(bytes.size(), 256u);
    // Four letters, then version 1 and kind 3, each as two bytes with the low one first. memcmp
    // with a length is needed because the bytes include zeros.
    EXPECT_EQ(std::memcmp(bytes.data(), "TPWM\x01\x00\x03\x00", 8), 0);
    EXPECT_EQ(std::memcmp(bytes.data() + 10, "\x01\x00\x12\x01\x20\xF1", 6), 0);  // hwnd, message, wParam
    EXPECT_EQ(std::memcmp(bytes.data() + 16, "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8), 0);  // lParam -2
    const std::vector<std::uint8_t> names = encoded(find_both);
    // Nine bytes cover the eight letters and the NUL. The class name field runs from 32 to 95 and
    // the window name field from 96 to 255.
    EXPECT_EQ(std::memcmp(names.data() + 32, "Tapestro\0", 9), 0);
    EXPECT_EQ(std::memcmp(names.data() + 96, "Tapestro\0", 9), 0);
}

TEST(IpcRecord, AnyFieldOutOfPlaceIsRefused)
{
    struct Corruption {
        const char* what;
        const Record& base;
        std::size_t at;
        std::size_t count;
        std::uint8_t value;
    };
    // Each row overwrites count bytes from offset at with value. Row 10 turns 0xFF01 into 0xFFFF
    // by its low byte. Rows 14 and 16 touch only the top byte of lParam and result, so a check of
    // the low bytes would miss them. Row 17 fills all 64 bytes, leaving no NUL, while row 18
    // changes only the field's last byte, well past the NUL.
    const Corruption corruptions[] = {
        /* 0 */ {"magic", post, 0, 1, 'X'},
        /* 1 */ {"version", post, 4, 1, 2},
        /* 2 */ {"kind 0", post, 6, 1, 0},
        /* 3 */ {"kind 6", post, 6, 1, 6},
        /* 4 */ {"kind's high byte", post, 7, 1, 1},
        /* 5 */ {"reserved", post, 28, 1, 1},
        /* 6 */ {"an unknown flag of a find", find_both, 8, 1, 0x07},
        /* 7 */ {"flags of a post", post, 8, 1, 0x01},
        /* 8 */ {"hwnd of a find", find_both, 10, 1, 1},
        /* 9 */ {"a post to hwnd 0", post, 10, 1, 0},
        /* 10 */ {"a find reply of HWND_BROADCAST", find_reply, 10, 1, 0xFF},
        /* 11 */ {"hwnd of a send reply", send_reply, 10, 1, 1},
        /* 12 */ {"message of a find reply", find_reply, 12, 1, 1},
        /* 13 */ {"wParam of a send reply", send_reply, 14, 1, 1},
        /* 14 */ {"lParam of a find", find_both, 23, 1, 0x80},
        /* 15 */ {"result of a post", post, 24, 1, 1},
        /* 16 */ {"result of a find reply", find_reply, 27, 1, 0x80},
        /* 17 */ {"a class name without its NUL", find_both, 32, 64, 'x'},
        /* 18 */ {"bytes after the class name's NUL", find_both, 95, 1, 'x'},
        /* 19 */ {"a window name without its NUL", find_both, 96, 160, 'y'},
        /* 20 */ {"bytes after the window name's NUL", find_both, 255, 1, 'y'},
        /* 21 */ {"a class name in a post", post, 32, 1, 'A'},
        /* 22 */ {"a window name in a send reply", send_reply, 96, 1, 'A'},
        /* 23 */ {"a class name without its flag", find_title, 32, 1, 'A'},
        /* 24 */ {"a window name without its flag", find_class, 96, 1, 'A'},
    };
    for (std::size_t i = 0; i < std::size(corruptions); ++i) {
        const Corruption& corruption = corruptions[i];
        std::vector<std::uint8_t> bytes = encoded(corruption.base);
        // The untouched bytes must decode first, so that the refusal below can only come from the
        // change.
        ASSERT_TRUE(decode_record(bytes)) << "case " << i;
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(corruption.at), corruption.count, corruption.value);
        EXPECT_FALSE(decode_record(bytes)) << "case " << i << ": " << corruption.what;
    }
}

TEST(IpcRecord, OnlyExactlyOneRecordDecodes)
{
    std::vector<std::uint8_t> bytes = encoded(send);
    bytes.push_back(0);
    EXPECT_FALSE(decode_record(bytes));
    // Cuts the added byte and one more, so the lengths tried are 257, 255 and then 0.
    bytes.resize(record_size - 1);
    EXPECT_FALSE(decode_record(bytes));
    EXPECT_FALSE(decode_record({}));
}

TEST(IpcRecord, NamesThatDoNotFitAreNotCutShort)
{
    Record find = find_both;
    // One less than the field leaves its last byte for the NUL: 63 characters for the class name
    // and 159 for the window name.
    find.class_name = std::string(class_name_field - 1, 'c');
    find.window_name = std::string(window_name_field - 1, 'w');
    const auto longest = encode_record(find);
    ASSERT_TRUE(longest);
    EXPECT_EQ(decode_record(*longest), find);

    // The explicit length 9 keeps the NUL inside the third name; without it the string would stop
    // at "Tape" and fit.
    for (const auto& [class_name, window_name] : {std::pair {std::string(class_name_field, 'c'), std::string()},
                                                  std::pair {std::string(), std::string(window_name_field, 'w')},
                                                  std::pair {std::string("Tape\0stro", 9), std::string()}}) {
        find.class_name = class_name;
        find.window_name = window_name;
        EXPECT_FALSE(encode_record(find)) << class_name.size() << " " << window_name.size();
    }
}

}  // namespace
