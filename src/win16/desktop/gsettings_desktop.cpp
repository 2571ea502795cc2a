// MATE, Cinnamon and GNOME draw the wallpaper that their background schema
// in GSettings names. A schema or key that is not installed means the
// desktop is not there: GSettings would abort the program on it, so each is
// looked up first. With dconf behind GSettings, the picture counts as taken
// once dconf's writer announces the keys as stored.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "desktop/desktops.h"
#include "desktop/gio_exchange.h"
#include "desktop/placement_names.h"

namespace win16::desktop {

namespace {

struct BackgroundSchema {
    const char* id;
    const char* picture_key;       // the picture, as a path or a URI
    bool picture_is_uri;
    const char* dark_picture_key;  // null, or a second picture key that may be missing
};

BackgroundSchema schema_of(DesktopKind kind)
{
    switch (kind) {
    case DesktopKind::mate: return {"org.mate.background", "picture-filename", false, nullptr};
    case DesktopKind::cinnamon: return {"org.cinnamon.desktop.background", "picture-uri", true, nullptr};
    default: return {"org.gnome.desktop.background", "picture-uri", true, "picture-uri-dark"};
    }
}

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct KeyUnref {
    void operator()(GSettingsSchemaKey* key) const { g_settings_schema_key_unref(key); }
};

bool has_string_key(GSettingsSchema* schema, const char* key_name)
{
    if (!g_settings_schema_has_key(schema, key_name))
        return false;
    const std::unique_ptr<GSettingsSchemaKey, KeyUnref> key(g_settings_schema_get_key(schema, key_name));
    return g_variant_type_equal(g_settings_schema_key_get_value_type(key.get()), G_VARIANT_TYPE_STRING);
}

// Whether the schema's string key takes this value (an enumeration may not).
bool takes(GSettingsSchema* schema, const char* key_name, const char* value)
{
    const std::unique_ptr<GSettingsSchemaKey, KeyUnref> key(g_settings_schema_get_key(schema, key_name));
    GVariantPtr candidate(g_variant_ref_sink(g_variant_new_string(value)));
    return g_settings_schema_key_range_check(key.get(), candidate.get());
}

// Waits until dconf's writer has announced every key path as stored.
class DconfStored {
public:
    DconfStored(GDBusConnection* bus, std::set<std::string> keys) : m_bus(bus), m_waiting(std::move(keys))
    {
        m_subscription = g_dbus_connection_signal_subscribe(bus, nullptr, "ca.desrt.dconf.Writer", "Notify", nullptr,
                                                            nullptr, G_DBUS_SIGNAL_FLAGS_NONE, on_notify, this, nullptr);
    }
    ~DconfStored() { g_dbus_connection_signal_unsubscribe(m_bus, m_subscription); }
    DconfStored(const DconfStored&) = delete;
    DconfStored& operator=(const DconfStored&) = delete;

    bool all_stored() const { return m_waiting.empty(); }

private:
    // Notify (prefix, changes, tag): each change is a path under prefix.
    static void on_notify(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant* parameters, gpointer self)
    {
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sass)")))
            return;
        auto& waiting = static_cast<DconfStored*>(self)->m_waiting;
        const gchar* prefix = nullptr;
        GVariantIter* changes = nullptr;
        g_variant_get(parameters, "(&sas&s)", &prefix, &changes, nullptr);
        const gchar* change = nullptr;
        while (g_variant_iter_next(changes, "&s", &change))
            waiting.erase(std::string(prefix) + change);
        g_variant_iter_free(changes);
    }

    GDBusConnection* m_bus;
    guint m_subscription = 0;
    std::set<std::string> m_waiting;
};

class GsettingsDesktop final : public DesktopEnvironment {
public:
    explicit GsettingsDesktop(DesktopKind kind) : m_schema(schema_of(kind)) { }

    HandOver set_wallpaper(const std::string& host_path, WallpaperPlacement placement, ModalLoop& loop) override
    {
        GSettingsSchemaSource* source = g_settings_schema_source_get_default();
        if (!source)
            return HandOver::skipped;
        const std::unique_ptr<GSettingsSchema, SchemaUnref> schema(
            g_settings_schema_source_lookup(source, m_schema.id, TRUE));
        if (!schema)
            return HandOver::skipped;
        std::string picture = host_path;
        if (m_schema.picture_is_uri) {
            gchar* uri = g_filename_to_uri(host_path.c_str(), nullptr, nullptr);
            if (!uri)
                return HandOver::failed;
            picture = uri;
            g_free(uri);
        }
        const char* option = placement_names(placement).gsettings_option;
        std::vector<const char*> picture_keys {m_schema.picture_key};
        if (m_schema.dark_picture_key && g_settings_schema_has_key(schema.get(), m_schema.dark_picture_key))
            picture_keys.push_back(m_schema.dark_picture_key);
        // A schema of another version, without these keys, is skipped too.
        if (!has_string_key(schema.get(), "picture-options") ||
            !std::ranges::all_of(picture_keys, [&](const char* key) { return has_string_key(schema.get(), key); }))
            return HandOver::skipped;
        if (!g_utf8_validate(picture.c_str(), -1, nullptr) || !takes(schema.get(), "picture-options", option))
            return HandOver::failed;

        GioExchange exchange(loop);
        const GObjectPtr<GSettings> settings(g_settings_new_full(schema.get(), nullptr, nullptr));
        GSettingsBackend* backend = nullptr;
        g_object_get(settings.get(), "backend", &backend, nullptr);
        const std::string backend_type = backend ? G_OBJECT_TYPE_NAME(backend) : "";
        if (backend)
            g_object_unref(backend);
        // Nothing else reads what the memory backend keeps.
        if (backend_type == "GMemorySettingsBackend" || backend_type == "GNullSettingsBackend")
            return HandOver::failed;
        const bool dconf = backend_type == "DConfSettingsBackend";
        GDBusConnection* bus = dconf ? exchange.session_bus() : nullptr;
        if (dconf && !bus)
            return HandOver::failed;

        // dconf sends only the keys whose value changes, and announces only those.
        std::vector<std::pair<const char*, const char*>> changes;
        for (const char* key : picture_keys)
            changes.emplace_back(key, picture.c_str());
        changes.emplace_back("picture-options", option);
        std::erase_if(changes, [&](const auto& change) {
            gchar* now = g_settings_get_string(settings.get(), change.first);
            const bool same = g_strcmp0(now, change.second) == 0;
            g_free(now);
            return same;
        });
        std::set<std::string> keys;
        const gchar* path = g_settings_schema_get_path(schema.get());
        for (const auto& change : changes)
            keys.insert(std::string(path ? path : "") + change.first);
        std::unique_ptr<DconfStored> stored;
        if (dconf)
            stored = std::make_unique<DconfStored>(bus, keys);

        g_settings_delay(settings.get());
        bool set = true;
        for (const auto& [key, value] : changes)
            set = g_settings_set_string(settings.get(), key, value) && set;
        g_settings_apply(settings.get());
        if (!set)
            return HandOver::failed;
        return taken_if(!stored || exchange.wait([&] { return stored->all_stored(); }));
    }

private:
    BackgroundSchema m_schema;
};

}  // namespace

std::unique_ptr<DesktopEnvironment> gsettings_desktop(DesktopKind kind)
{
    return std::make_unique<GsettingsDesktop>(kind);
}

}  // namespace win16::desktop
