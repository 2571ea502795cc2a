// One hand-over's conversation with a desktop environment over GIO, within
// one deadline. Its asynchronous calls complete on the module's own main
// context, which the core's pump dispatches while it waits (the context's
// descriptors are watched like the core's own), so messages go on being
// handled meanwhile and nothing waits past the deadline.
#pragma once

// Before GLib, which defines TRUE and FALSE only where they are not yet.
#include "driver.h"

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace win16::desktop {

// GLib's reference-counted objects, given back when they go.
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GVariantUnref {
    void operator()(GVariant* variant) const { g_variant_unref(variant); }
};
template<typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
using GVariantPtr = std::unique_ptr<GVariant, GVariantUnref>;

// Where one asynchronous call's result lands. A call still pending when its
// exchange ends frees its slot itself when it completes.
struct AsyncSlot {
    GAsyncResult* result = nullptr;
    bool orphaned = false;
};

struct DbusMethod {
    const char* bus_name;
    const char* object_path;
    const char* interface;
    const char* method;
};

class GioExchange {
public:
    static constexpr std::chrono::milliseconds limit {2000};

    explicit GioExchange(ModalLoop&);
    ~GioExchange();
    GioExchange(const GioExchange&) = delete;
    GioExchange& operator=(const GioExchange&) = delete;

    GCancellable* cancellable() const { return m_cancellable.get(); }
    // A slot for the next asynchronous call: pass on_ready with it.
    AsyncSlot* expect();
    static void on_ready(GObject* source, GAsyncResult* result, gpointer slot);

    // Runs the pump until done() holds; false when the deadline or WM_QUIT
    // came first.
    bool wait(const std::function<bool()>& done);
    // Waits until every slot expected so far has its result.
    bool wait_for_all();

    // The session bus; null when it cannot be reached in time.
    GDBusConnection* session_bus();
    // Starts a method call, whose reply finish_call takes after wait_for_all.
    AsyncSlot* start_call(GDBusConnection* bus, const DbusMethod&, GVariant* arguments, const GVariantType* reply);
    // The reply of a call started here; null when it failed or never came.
    GVariantPtr finish_call(GDBusConnection* bus, AsyncSlot*);
    // Starts the call and waits for its reply.
    GVariantPtr call(GDBusConnection* bus, const DbusMethod&, GVariant* arguments, const GVariantType* reply);

private:
    void watch_context();
    void dispatch_context();
    void unwatch_context();

    ModalLoop& m_loop;
    std::chrono::steady_clock::time_point m_deadline;
    GObjectPtr<GCancellable> m_cancellable;
    GDBusConnection* m_bus = nullptr;  // owned
    std::vector<AsyncSlot*> m_slots;
    std::vector<GPollFD> m_fds;       // the context's, while it is watched
    gint m_priority = 0;
    bool m_prepared = false;
    int m_timer_fd = -1;
};

}  // namespace win16::desktop
