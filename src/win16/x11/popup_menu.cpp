#include "x11/popup_menu.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "x11/double_click.h"
#include "x11/window_properties.h"

namespace win16 {

PopupMenu::PopupMenu(HWND owner, const look::Rect& opener)
    : ImageWindow(opener.x, opener.y + opener.height, 1, 1), m_owner(owner), m_opener(opener)
{
    prepare_system_menu(owner);
    if (const auto* items = menu_items(GetSystemMenu(owner, FALSE)))
        m_items = *items;
    m_layout = look::layout_menu(m_items);
    const int below = opener.y + opener.height;
    const int above = opener.y - m_layout.height;
    position(opener.x, below + m_layout.height > Fl::h() && above >= 0 ? above : below);
    set_override();
    highlight(-1);
    show();
    // FLTK names no override-redirect window; a name lets tools find it.
    XStoreName(fl_display, fl_xid(this), "System Menu");
    set_class(fl_xid(this));
    set_window_type(fl_xid(this), "_NET_WM_WINDOW_TYPE_POPUP_MENU");
    Fl::grab(this);
}

PopupMenu::~PopupMenu() { close(); }

void PopupMenu::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (Fl::grab() == this)
        Fl::grab(nullptr);
    hide();
}

void PopupMenu::highlight(int index)
{
    m_highlighted = index;
    show_image(look::paint_menu(m_items, m_layout, m_highlighted));
}

void PopupMenu::move_highlight(int step)
{
    const int count = static_cast<int>(m_items.size());
    int index = m_highlighted;
    for (int tried = 0; tried < count; ++tried) {
        index = index < 0 ? (step > 0 ? 0 : count - 1) : (index + step + count) % count;
        if (!(m_items[static_cast<std::size_t>(index)].flags & MF_SEPARATOR)) {
            highlight(index);
            return;
        }
    }
}

void PopupMenu::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    const MenuItem& item = m_items[static_cast<std::size_t>(index)];
    if (item.flags & (MF_SEPARATOR | MF_GRAYED))
        return;
    close();
    PostMessage(m_owner, WM_SYSCOMMAND, static_cast<WPARAM>(item.id), 0);
}

int PopupMenu::handle(int event)
{
    const POINT at {static_cast<short>(Fl::event_x()), static_cast<short>(Fl::event_y())};
    const bool inside = at.x >= 0 && at.y >= 0 && at.x < w() && at.y < h();
    switch (event) {
    case FL_MOVE:
    case FL_DRAG:
        if (inside)
            highlight(look::menu_item_at(m_layout, at));
        return 1;
    case FL_PUSH:
        if (!inside) {
            close();
            if (is_double_click() && m_opener.contains(Fl::event_x_root(), Fl::event_y_root()))
                PostMessage(m_owner, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        return 1;
    case FL_RELEASE:
        if (inside)
            choose(look::menu_item_at(m_layout, at));
        return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
        switch (Fl::event_key()) {
        case FL_Escape:
            close();
            return 1;
        case FL_Up:
            move_highlight(-1);
            return 1;
        case FL_Down:
            move_highlight(1);
            return 1;
        case FL_Enter:
        case FL_KP_Enter:
            choose(m_highlighted);
            return 1;
        default:
            break;
        }
        if (Fl::event_length() == 1)
            choose(look::menu_item_with_mnemonic(m_items, Fl::event_text()[0]));
        return 1;
    default:
        return ImageWindow::handle(event);
    }
}

}  // namespace win16
