#include "xfce_session.h"

#include <gio/gio.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace bench {

namespace {

constexpr const char* backdrop = "/backdrop/screen0/monitor0/workspace0";

}  // namespace

// The benchmark's own bus connection, counting xfconf's announcements.
struct XfceSession::Watch {
    GMainContext* context = g_main_context_new();
    GDBusConnection* bus = nullptr;
    guint subscription = 0;
    int changes = 0;

    static void on_changed(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                           GVariant* parameters, gpointer self)
    {
        const gchar* property = nullptr;
        g_variant_get(parameters, "(&s&sv)", nullptr, &property, nullptr);
        if (last_image() == property)
            ++static_cast<Watch*>(self)->changes;
    }

    Watch()
    {
        g_main_context_push_thread_default(context);
        bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
        if (!bus)
            throw std::runtime_error("no session bus");
        subscription = g_dbus_connection_signal_subscribe(bus, nullptr, "org.xfce.Xfconf", "PropertyChanged",
                                                          "/org/xfce/Xfconf", nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                          on_changed, this, nullptr);
    }
    ~Watch()
    {
        g_dbus_connection_signal_unsubscribe(bus, subscription);
        g_object_unref(bus);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }
};

XfceSession::XfceSession(const BenchHome& home)
{
    const std::filesystem::path socket = home.root() / "bus";
    const std::string address = "unix:path=" + socket.string();
    m_bus = spawn({"/usr/bin/dbus-daemon", "--session", "--nofork", "--address=" + address});
    for (int i = 0; i < 2000 && !std::filesystem::exists(socket); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "XFCE", 1);
    // Setting the backdrop starts xfconfd.
    wait_for(spawn({"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-p", last_image(), "-n", "-t", "string", "-s",
                    "none"}));
    wait_for(spawn({"/usr/bin/xfconf-query", "-c", "xfce4-desktop", "-p", std::string(backdrop) + "/image-style", "-n",
                    "-t", "int", "-s", "1"}));
    m_watch = std::make_unique<Watch>();
}

XfceSession::~XfceSession()
{
    m_watch.reset();
    kill(m_bus, SIGTERM);
    wait_for(m_bus);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_CURRENT_DESKTOP");
}

std::string XfceSession::last_image() { return std::string(backdrop) + "/last-image"; }

bool XfceSession::wait_for_new_image()
{
    const int seen = m_watch->changes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polled, so the deadline holds; 0.1 ms between looks is below what is measured.
    while (m_watch->changes == seen && std::chrono::steady_clock::now() < deadline)
        if (!g_main_context_iteration(m_watch->context, FALSE))
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    return m_watch->changes != seen;
}

}  // namespace bench
