// KDE Plasma's shell runs scripts sent to it over D-Bus; one sets the image
// plugin, the picture and its fill mode on every desktop. The picture's URI
// goes into the script as an escaped string literal, never as script text.
#include <string>

#include "desktop/desktops.h"
#include "desktop/gio_exchange.h"
#include "desktop/js_string.h"
#include "desktop/placement_names.h"

namespace win16::desktop {

namespace {

std::string wallpaper_script(const std::string& uri, int fill_mode)
{
    return "var image = " + js_string_literal(uri) + ";\n"
           "var all = desktops();\n"
           "for (var i = 0; i < all.length; i++) {\n"
           "    var desktop = all[i];\n"
           "    desktop.wallpaperPlugin = \"org.kde.image\";\n"
           "    desktop.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
           "    desktop.writeConfig(\"Image\", image);\n"
           "    desktop.writeConfig(\"FillMode\", " + std::to_string(fill_mode) + ");\n"
           "}\n";
}

class PlasmaDesktop final : public DesktopEnvironment {
public:
    HandOver set_wallpaper(const std::string& host_path, WallpaperPlacement placement, ModalLoop& loop) override
    {
        gchar* uri = g_filename_to_uri(host_path.c_str(), nullptr, nullptr);
        if (!uri)
            return HandOver::failed;
        const std::string script = wallpaper_script(uri, placement_names(placement).plasma_fill_mode);
        g_free(uri);
        GioExchange exchange(loop);
        GDBusConnection* bus = exchange.session_bus();
        if (!bus)
            return HandOver::failed;
        const DbusMethod evaluate {"org.kde.plasmashell", "/PlasmaShell", "org.kde.PlasmaShell", "evaluateScript"};
        return taken_if(exchange.call(bus, evaluate, g_variant_new("(s)", script.c_str()), nullptr) != nullptr);
    }
};

}  // namespace

std::unique_ptr<DesktopEnvironment> plasma_desktop() { return std::make_unique<PlasmaDesktop>(); }

}  // namespace win16::desktop
