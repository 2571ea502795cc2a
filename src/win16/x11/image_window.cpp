#include "x11/image_window.h"

#include <FL/fl_draw.H>
#include <FL/x.H>

#include <string>

#include "kernel/code_page_1252.h"
#include "x11/window_properties.h"

namespace win16 {

ImageWindow::ImageWindow(int x, int y, int width, int height, const char* title)
    : Fl_Window(x, y, width, height, title)
{
    end();
}

void ImageWindow::show_image(Image image)
{
    if (image.width == m_image.width && image.height == m_image.height && image.pixels == m_image.pixels)
        return;
    m_image = std::move(image);
    m_rgb.resize(m_image.pixels.size() * 3);
    auto rgb = m_rgb.begin();
    for (const std::uint32_t pixel : m_image.pixels) {
        *rgb++ = static_cast<unsigned char>(pixel >> 16);
        *rgb++ = static_cast<unsigned char>(pixel >> 8);
        *rgb++ = static_cast<unsigned char>(pixel);
    }
    if (m_image.width != w() || m_image.height != h())
        size(m_image.width, m_image.height);
    redraw();
}

void ImageWindow::set_title(std::string_view title)
{
    const std::string utf8 = cp1252::to_utf8(title);
    if (label() && utf8 == label())
        return;
    copy_label(utf8.c_str());
    if (shown())
        set_names(fl_xid(this), label());
}

// FLTK names the window as it makes it.
void ImageWindow::show()
{
    const bool named = shown();
    Fl_Window::show();
    if (!named && label())
        set_names(fl_xid(this), label());
}

int ImageWindow::handle(int event)
{
    if (event == FL_FOCUS || event == FL_UNFOCUS)
        return 1;
    return Fl_Window::handle(event);
}

void ImageWindow::draw()
{
    if (!m_rgb.empty())
        fl_draw_image(m_rgb.data(), 0, 0, m_image.width, m_image.height, 3);
}

}  // namespace win16
