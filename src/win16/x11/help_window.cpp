#include "x11/help_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>

#include "kernel/host_paths.h"

namespace win16 {

HelpWindow::HelpWindow() = default;
HelpWindow::~HelpWindow() = default;

bool HelpWindow::open(const std::string& host_path)
{
    if (!m_window) {
        // Centred on the screen, where a window manager leaves it be.
        m_window = std::make_unique<Fl_Double_Window>((Fl::w() - 560) / 2, (Fl::h() - 420) / 2, 560, 420);
        m_view = new Fl_Help_View(0, 0, 560, 420);
        m_window->resizable(m_view);
        m_window->end();
    }
    if (m_view->load(host_path.c_str()) != 0)
        return false;
    m_view->topline(0);
    m_window->copy_label(m_view->title() && *m_view->title() ? m_view->title() : "Help");
    m_window->show();
    return true;
}

void HelpWindow::close()
{
    if (m_window)
        m_window->hide();
}

std::string installed_help_path(const std::string& file)
{
    // A DOS path's last part, after its backslashes.
    const std::size_t separator = file.find_last_of("\\/:");
    return dos::installed_path(separator == std::string::npos ? file : file.substr(separator + 1));
}

}  // namespace win16
