// The help viewer: a help file (HTML, installed beside the binary) in a
// window of its own, opened at its start and closed on HELP_QUIT.
#pragma once

#include <memory>
#include <string>

class Fl_Double_Window;
class Fl_Help_View;

namespace win16 {

class HelpWindow {
public:
    HelpWindow();
    ~HelpWindow();

    // Shows the file at its start; false when it cannot be read.
    bool open(const std::string& host_path);
    void close();

private:
    std::unique_ptr<Fl_Double_Window> m_window;
    Fl_Help_View* m_view = nullptr;  // owned by the window
};

// Where a help file that a program names ("TAPESTRO.HLP") is installed: beside
// the running binary, under its own name's final part.
std::string installed_help_path(const std::string& file);

}  // namespace win16
