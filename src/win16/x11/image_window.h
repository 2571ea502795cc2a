// An X window that shows a picture painted by the look, as it was last given.
#pragma once

#include <FL/Fl_Window.H>

#include <vector>

#include "gdi/dib.h"

namespace win16 {

class ImageWindow : public Fl_Window {
public:
    ImageWindow(int x, int y, int width, int height, const char* title = nullptr);

    // Shows the picture from now on, redrawing only when it differs from the
    // one shown; the window takes the picture's size.
    void show_image(Image image);
    const Image& image() const { return m_image; }

protected:
    void draw() override;

private:
    Image m_image;
    std::vector<unsigned char> m_rgb;  // the picture as FLTK draws it
};

}  // namespace win16
