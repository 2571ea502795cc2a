#include "desktop/gio_exchange.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>

#include "user/wake_sources.h"

namespace win16::desktop {

namespace {

// The module's one context: every exchange dispatches it, so a call that
// outlived its exchange still completes (and frees its slot) in a later one.
GMainContext* module_context()
{
    static GMainContext* context = g_main_context_new();
    return context;
}

}  // namespace

GioExchange::GioExchange(ModalLoop& loop)
    : m_loop(loop), m_deadline(std::chrono::steady_clock::now() + limit), m_cancellable(g_cancellable_new()),
      m_timer_fd(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK))
{
    g_main_context_push_thread_default(module_context());
}

GioExchange::~GioExchange()
{
    g_cancellable_cancel(m_cancellable.get());
    for (AsyncSlot* slot : m_slots) {
        if (slot->result) {
            g_object_unref(slot->result);
            delete slot;
        } else {
            slot->orphaned = true;
        }
    }
    if (m_bus)
        g_object_unref(m_bus);
    if (m_timer_fd >= 0)
        close(m_timer_fd);
    g_main_context_pop_thread_default(module_context());
}

AsyncSlot* GioExchange::expect()
{
    m_slots.push_back(new AsyncSlot);
    return m_slots.back();
}

void GioExchange::on_ready(GObject*, GAsyncResult* result, gpointer data)
{
    auto* slot = static_cast<AsyncSlot*>(data);
    if (slot->orphaned) {
        delete slot;
        return;
    }
    slot->result = G_ASYNC_RESULT(g_object_ref(result));
}

bool GioExchange::wait(const std::function<bool()>& done)
{
    bool finished = false;
    m_loop.run_until([&] {
        dispatch_context();
        if (done()) {
            finished = true;
            return true;
        }
        if (std::chrono::steady_clock::now() >= m_deadline)
            return true;
        watch_context();
        return false;
    });
    dispatch_context();
    unwatch_context();
    return finished;
}

bool GioExchange::wait_for_all()
{
    return wait([this] { return std::ranges::all_of(m_slots, [](const AsyncSlot* slot) { return slot->result; }); });
}

// Readies the context for a poll of the core's pump: its descriptors join
// the core's, and a timer wakes the pump at the deadline or when GLib's own
// next timeout is due.
void GioExchange::watch_context()
{
    g_main_context_prepare(module_context(), &m_priority);
    gint timeout_ms = -1;
    m_fds.resize(8);
    for (;;) {
        const gint needed = g_main_context_query(module_context(), m_priority, &timeout_ms, m_fds.data(),
                                                 static_cast<gint>(m_fds.size()));
        if (needed <= static_cast<gint>(m_fds.size())) {
            m_fds.resize(static_cast<std::size_t>(needed));
            break;
        }
        m_fds.resize(static_cast<std::size_t>(needed));
    }
    m_prepared = true;
    for (std::size_t i = 0; i < m_fds.size(); ++i) {
        m_fds[i].revents = 0;
        watch_fd(m_fds[i].fd, static_cast<short>(m_fds[i].events),
                 [this, i](short revents) {
                     if (i < m_fds.size())
                         m_fds[i].revents = static_cast<gushort>(revents);
                 });
    }
    auto due = m_deadline;
    if (timeout_ms >= 0)
        due = std::min(due, std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms));
    const auto in = std::max(std::chrono::nanoseconds(1), due - std::chrono::steady_clock::now());
    itimerspec timer {};
    timer.it_value.tv_sec = static_cast<time_t>(in.count() / 1000000000);
    timer.it_value.tv_nsec = static_cast<long>(in.count() % 1000000000);
    if (m_timer_fd >= 0) {
        timerfd_settime(m_timer_fd, 0, &timer, nullptr);
        watch_fd(m_timer_fd, POLLIN, [this](short) {
            std::uint64_t expirations = 0;
            [[maybe_unused]] const ssize_t got = read(m_timer_fd, &expirations, sizeof expirations);
        });
    }
}

// Runs what became ready since the context was readied, and whatever is
// pending without a poll.
void GioExchange::dispatch_context()
{
    if (m_prepared) {
        m_prepared = false;
        if (g_main_context_check(module_context(), m_priority, m_fds.data(), static_cast<gint>(m_fds.size())))
            g_main_context_dispatch(module_context());
    }
    while (g_main_context_iteration(module_context(), FALSE)) {
    }
}

void GioExchange::unwatch_context()
{
    for (const GPollFD& fd : m_fds)
        unwatch_fd(fd.fd);
    m_fds.clear();
    if (m_timer_fd >= 0)
        unwatch_fd(m_timer_fd);
}

GDBusConnection* GioExchange::session_bus()
{
    if (m_bus)
        return m_bus;
    AsyncSlot* slot = expect();
    g_bus_get(G_BUS_TYPE_SESSION, cancellable(), on_ready, slot);
    if (!wait([slot] { return slot->result; }))
        return nullptr;
    m_bus = g_bus_get_finish(slot->result, nullptr);
    return m_bus;
}

AsyncSlot* GioExchange::start_call(GDBusConnection* bus, const DbusMethod& method, GVariant* arguments,
                                   const GVariantType* reply)
{
    AsyncSlot* slot = expect();
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - std::chrono::steady_clock::now());
    g_dbus_connection_call(bus, method.bus_name, method.object_path, method.interface, method.method, arguments, reply,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, static_cast<gint>(std::max<long>(1, remaining.count())),
                           cancellable(), on_ready, slot);
    return slot;
}

GVariantPtr GioExchange::finish_call(GDBusConnection* bus, AsyncSlot* slot)
{
    if (!slot->result)
        return nullptr;
    return GVariantPtr(g_dbus_connection_call_finish(bus, slot->result, nullptr));
}

GVariantPtr GioExchange::call(GDBusConnection* bus, const DbusMethod& method, GVariant* arguments,
                              const GVariantType* reply)
{
    AsyncSlot* slot = start_call(bus, method, arguments, reply);
    wait([slot] { return slot->result; });
    return finish_call(bus, slot);
}

}  // namespace win16::desktop
