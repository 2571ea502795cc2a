// Xfce's desktop (xfdesktop) keeps one backdrop for each screen, monitor and
// workspace in xfconf's channel xfce4-desktop and follows changes to it.
// Every backdrop that exists gets the picture; xfconfd must already run
// (xfdesktop started it), else the desktop is not running.
#include <regex>
#include <string>
#include <vector>

#include "desktop/desktops.h"
#include "desktop/gio_exchange.h"
#include "desktop/placement_names.h"

namespace win16::desktop {

namespace {

constexpr const char* channel = "xfce4-desktop";

DbusMethod xfconf_method(const char* method) { return {"org.xfce.Xfconf", "/org/xfce/Xfconf", "org.xfce.Xfconf", method}; }

// The backdrops: /backdrop/screenN/monitorM/workspaceK, from their last-image.
std::vector<std::string> backdrops(GVariant* properties)
{
    static const std::regex last_image(R"((/backdrop/screen[^/]*/monitor[^/]*/workspace[^/]*)/last-image)");
    std::vector<std::string> found;
    GVariantIter iter;
    g_variant_iter_init(&iter, properties);
    const gchar* name = nullptr;
    GVariant* value = nullptr;
    while (g_variant_iter_next(&iter, "{&sv}", &name, &value)) {
        std::cmatch match;
        if (std::regex_match(name, match, last_image))
            found.push_back(match[1].str());
        g_variant_unref(value);
    }
    return found;
}

class XfceDesktop final : public DesktopEnvironment {
public:
    HandOver set_wallpaper(const std::string& host_path, WallpaperPlacement placement, ModalLoop& loop) override
    {
        // xfconf's strings are UTF-8.
        if (!g_utf8_validate(host_path.c_str(), -1, nullptr))
            return HandOver::failed;
        GioExchange exchange(loop);
        GDBusConnection* bus = exchange.session_bus();
        if (!bus)
            return HandOver::failed;
        const GVariantPtr all = exchange.call(bus, xfconf_method("GetAllProperties"),
                                              g_variant_new("(ss)", channel, "/backdrop"), G_VARIANT_TYPE("(a{sv})"));
        if (!all)
            return HandOver::failed;
        GVariantPtr properties(g_variant_get_child_value(all.get(), 0));
        const std::vector<std::string> found = backdrops(properties.get());
        if (found.empty())
            return HandOver::failed;
        const int style = placement_names(placement).xfce_image_style;
        std::vector<AsyncSlot*> calls;
        for (const std::string& backdrop : found) {
            // The style first, so the desktop redraws once with both.
            calls.push_back(exchange.start_call(
                bus, xfconf_method("SetProperty"),
                g_variant_new("(ssv)", channel, (backdrop + "/image-style").c_str(), g_variant_new_int32(style)),
                nullptr));
            calls.push_back(exchange.start_call(bus, xfconf_method("SetProperty"),
                                                g_variant_new("(ssv)", channel, (backdrop + "/last-image").c_str(),
                                                              g_variant_new_string(host_path.c_str())),
                                                nullptr));
        }
        if (!exchange.wait_for_all())
            return HandOver::failed;
        bool taken = true;
        for (AsyncSlot* slot : calls)
            taken = exchange.finish_call(bus, slot) != nullptr && taken;
        return taken_if(taken);
    }
};

}  // namespace

std::unique_ptr<DesktopEnvironment> xfce_desktop() { return std::make_unique<XfceDesktop>(); }

}  // namespace win16::desktop
