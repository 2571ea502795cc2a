// An X window that shows a picture painted by the look, as it was last given,
// and takes the keyboard: it has no widgets that would.
#pragma once

#include <FL/Fl_Window.H>

#include <string_view>
#include <vector>

#include "gdi/dib.h"

namespace win16 {

class ImageWindow : public Fl_Window {
public:
    ImageWindow(int x, int y, int width, int height, const char* title = nullptr);

    // Shows the picture from now on, redrawing only when it differs from the
    // one shown; the window takes the picture's size.
    void show_image(Image image);
    // Titles the window with text in the program's characters (1252): FLTK's
    // label, which becomes _NET_WM_NAME, is UTF-8, and so is what set_names
    // turns into the older names.
    void set_title(std::string_view title);
    void show() override;
    int handle(int event) override;

protected:
    void draw() override;

private:
    Image m_image;
    std::vector<unsigned char> m_rgb;  // the picture as FLTK draws it
};

}  // namespace win16
