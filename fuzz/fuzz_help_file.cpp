// Help files. Any input parses or is refused with a line inside the file,
// without harm; a file that parses has topics, every jump names one of them,
// and no text carries what the format reserves for its markup.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "help/help_file.h"

namespace {

using win16::help::HelpFile;
using win16::help::Text;

void check_text(const HelpFile& file, const Text& text)
{
    for (const auto& span : text) {
        fuzz::check(!span.text.empty(), "no empty pieces of text");
        fuzz::check(span.jump.empty() || file.find(span.jump), "a jump names a topic of the file");
        for (unsigned char c : span.text)
            fuzz::check(c >= 0x20 && c < 0x7F, "text is printable ASCII");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = win16::help::parse_help_file(text);
    if (!parsed.file) {
        fuzz::check(!parsed.error.message.empty(), "an error says what is wrong");
        fuzz::check(parsed.error.line >= 0 && static_cast<std::size_t>(parsed.error.line) <= size + 1,
                    "an error's line lies in the file");
        return 0;
    }
    const HelpFile& file = *parsed.file;
    fuzz::check(!file.topics.empty(), "a file has topics");
    for (const auto& topic : file.topics) {
        fuzz::check(file.find(topic.name) == &topic, "topic names are unique");
        fuzz::check(!topic.title.empty(), "a topic has a title");
        for (const auto& block : topic.blocks) {
            check_text(file, block.text);
            for (const auto& row : block.rows) {
                fuzz::check(row.size() == block.rows.front().size(), "a table's rows have as many cells");
                for (const Text& cell : row)
                    check_text(file, cell);
            }
        }
    }
    return 0;
}
