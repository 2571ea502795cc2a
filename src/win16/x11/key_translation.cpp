#include "x11/key_translation.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>

#include "user/input.h"
#include "win16.h"

namespace win16 {

std::optional<int> virtual_key_of(int fltk_key)
{
    if (fltk_key >= 'a' && fltk_key <= 'z')
        return fltk_key - 'a' + 'A';
    if (fltk_key >= '0' && fltk_key <= '9')
        return fltk_key;
    if (fltk_key >= FL_F + 1 && fltk_key <= FL_F + 12)
        return VK_F1 + (fltk_key - FL_F - 1);
    switch (fltk_key) {
    case FL_BackSpace: return VK_BACK;
    case FL_Tab: return VK_TAB;
    case FL_Enter:
    case FL_KP_Enter: return VK_RETURN;
    case FL_Escape: return VK_ESCAPE;
    case ' ': return VK_SPACE;
    case FL_Page_Up: return VK_PRIOR;
    case FL_Page_Down: return VK_NEXT;
    case FL_End: return VK_END;
    case FL_Home: return VK_HOME;
    case FL_Left: return VK_LEFT;
    case FL_Up: return VK_UP;
    case FL_Right: return VK_RIGHT;
    case FL_Down: return VK_DOWN;
    case FL_Delete: return VK_DELETE;
    default: return std::nullopt;
    }
}

bool types_text(int fltk_key) { return (fltk_key >= ' ' && fltk_key < 0x7F) || (fltk_key >= 0xA0 && fltk_key <= 0xFF); }

std::string ansi_of_utf8(std::string_view utf8)
{
    std::string ansi;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ansi += static_cast<char>(lead);
            ++i;
        } else if ((lead & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
            const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            if (code >= 0xA0 && code <= 0xFF)
                ansi += static_cast<char>(code);
            i += 2;
        } else {
            // Longer sequences hold nothing of Latin-1.
            ++i;
            while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return ansi;
}

namespace {

unsigned modifiers_now()
{
    unsigned modifiers = input::no_modifier;
    if (Fl::event_state(FL_SHIFT))
        modifiers |= input::shift;
    if (Fl::event_state(FL_CTRL))
        modifiers |= input::control;
    if (Fl::event_state(FL_ALT))
        modifiers |= input::alt;
    return modifiers;
}

}  // namespace

int pass_key_to_core()
{
    const int key = Fl::event_key();
    const unsigned modifiers = modifiers_now();
    if (types_text(key) && !(modifiers & (input::control | input::alt))) {
        input::type_text(ansi_of_utf8(std::string_view(Fl::event_text(), Fl::event_length())));
        return 1;
    }
    if (const auto virtual_key = virtual_key_of(key)) {
        input::press_key(*virtual_key, modifiers);
        return 1;
    }
    return 0;
}

}  // namespace win16
