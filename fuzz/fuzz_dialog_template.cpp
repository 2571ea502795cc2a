// Dialog template scripts. Any input parses or is refused without harm; a
// template that parses stays within the limits of the 16-bit format, and
// written out again as a script it parses to the same template.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "check.h"
#include "user/dialog_template.h"

namespace {

using win16::DialogItemTemplate;
using win16::DialogTemplate;

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        out.push_back(c);
        if (c == '"')
            out.push_back('"');
    }
    return out + "\"";
}

std::string number(long value) { return std::to_string(value); }

std::string hex(DWORD value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
    return text;
}

std::string script_of(const DialogTemplate& layout)
{
    std::string script = number(layout.id) + " DIALOG " + number(layout.x) + ", " + number(layout.y) + ", "
        + number(layout.cx) + ", " + number(layout.cy) + "\n";
    script += "STYLE " + hex(layout.style) + "\nCAPTION " + quoted(layout.caption) + "\nBEGIN\n";
    for (const DialogItemTemplate& item : layout.items)
        script += "CONTROL " + quoted(item.text) + ", " + number(item.id) + ", " + item.class_name + ", "
            + hex(item.style) + ", " + number(item.x) + ", " + number(item.y) + ", " + number(item.cx) + ", "
            + number(item.cy) + "\n";
    return script + "END\n";
}

bool in_16_bits(int value) { return value >= INT16_MIN && value <= INT16_MAX; }

bool same(const DialogTemplate& a, const DialogTemplate& b)
{
    if (a.id != b.id || a.style != b.style || a.caption != b.caption || a.x != b.x || a.y != b.y || a.cx != b.cx
        || a.cy != b.cy || a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        const DialogItemTemplate& p = a.items[i];
        const DialogItemTemplate& q = b.items[i];
        if (p.text != q.text || p.id != q.id || p.class_name != q.class_name || p.style != q.style || p.x != q.x
            || p.y != q.y || p.cx != q.cx || p.cy != q.cy)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const std::optional<DialogTemplate> parsed = win16::parse_dialog_template(script);
    if (!parsed)
        return 0;
    fuzz::check(parsed->id != 0, "a template has a number");
    fuzz::check(parsed->items.size() <= win16::max_dialog_items, "at most 255 controls");
    fuzz::check(in_16_bits(parsed->x) && in_16_bits(parsed->y) && parsed->cx >= 0 && parsed->cy >= 0
                    && in_16_bits(parsed->cx) && in_16_bits(parsed->cy),
                "the dialog's place and size fit 16 bits");
    for (const DialogItemTemplate& item : parsed->items) {
        fuzz::check(item.class_name == "Static" || item.class_name == "Button" || item.class_name == "Edit"
                        || item.class_name == "ComboBox",
                    "a control has a class of ours");
        fuzz::check(in_16_bits(item.x) && in_16_bits(item.y) && item.cx >= 0 && item.cy >= 0, "a control's place fits");
    }
    const std::optional<DialogTemplate> again = win16::parse_dialog_template(script_of(*parsed));
    fuzz::check(again.has_value() && same(*parsed, *again), "a template written out parses as itself");
    return 0;
}
