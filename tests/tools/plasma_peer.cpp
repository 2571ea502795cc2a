// A stand-in for KDE Plasma's shell on the session bus: it owns
// org.kde.plasmashell and serves org.kde.PlasmaShell.evaluateScript at
// /PlasmaShell as the shell does, printing each script it is sent. It
// answers at once, or with --silent never, or with --slow-first=MS the
// first call only after that long.
#include <gio/gio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* introspection = R"(<node>
  <interface name="org.kde.PlasmaShell">
    <method name="evaluateScript"><arg name="script" type="s" direction="in"/></method>
  </interface>
</node>)";

bool g_silent = false;
guint g_slow_first_ms = 0;
int g_calls = 0;

void print(const char* format, int call, const char* text = "")
{
    std::printf(format, call, text);
    std::fflush(stdout);
}

void on_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
             GDBusMethodInvocation* invocation, gpointer)
{
    if (std::strcmp(method, "evaluateScript") != 0)
        return;
    const int call = ++g_calls;
    const gchar* script = nullptr;
    g_variant_get(parameters, "(&s)", &script);
    print("call %d\n%s\nend of call\n", call, script);
    if (g_silent)
        return;
    const guint delay = call == 1 ? g_slow_first_ms : 0;
    struct Reply {
        GDBusMethodInvocation* invocation;
        int call;
    };
    g_timeout_add(delay, +[](gpointer data) -> gboolean {
        auto* reply = static_cast<Reply*>(data);
        print("reply %d\n", reply->call);
        g_dbus_method_invocation_return_value(reply->invocation, nullptr);
        delete reply;
        return G_SOURCE_REMOVE;
    }, new Reply {invocation, call});
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        g_silent = g_silent || std::strcmp(argv[i], "--silent") == 0;
        if (std::strncmp(argv[i], "--slow-first=", 13) == 0)
            g_slow_first_ms = static_cast<guint>(std::atoi(argv[i] + 13));
    }
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        std::fprintf(stderr, "plasma_peer: %s\n", error->message);
        return 1;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(introspection, nullptr);
    static const GDBusInterfaceVTable vtable {on_call, nullptr, nullptr, {}};
    g_dbus_connection_register_object(bus, "/PlasmaShell", node->interfaces[0], &vtable, nullptr, nullptr, nullptr);
    GVariant* owned = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "RequestName",
                                                  g_variant_new("(su)", "org.kde.plasmashell", 4u),
                                                  G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
    if (!owned) {
        std::fprintf(stderr, "plasma_peer: %s\n", error->message);
        return 1;
    }
    g_variant_unref(owned);
    std::puts("ready");
    std::fflush(stdout);
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
}
