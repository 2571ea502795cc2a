/*
 * Keeps one handler for each watched descriptor, lets the driver wait on the whole set, and then
 * runs the handlers of those with events. The set is copied before the wait, so handlers may watch
 * and unwatch while the results are walked.
 */
#include "user/wake_sources.h"

#include <poll.h>

#include <map>
#include <vector>

#include "driver.h"

namespace win16 {

namespace {

struct Watch {
    short events;
    ReadyHandler handler;
};

std::map<int, Watch> g_watches;

}  // namespace

void watch_fd(int fd, short events, ReadyHandler handler) { g_watches[fd] = Watch {events, std::move(handler)}; }

void unwatch_fd(int fd) { g_watches.erase(fd); }

void wait_for_events(int timeout_ms)
{
    std::vector<pollfd> fds;
    fds.reserve(g_watches.size());
    for (const auto& [fd, watch] : g_watches)
        fds.push_back(pollfd {fd, watch.events, 0});
    driver().wait(timeout_ms, fds);
    for (const pollfd& ready : fds) {
        if (!ready.revents)
            continue;
        // A handler may have unwatched this or another descriptor.
        auto it = g_watches.find(ready.fd);
        if (it != g_watches.end()) {
            // The handler is copied because it may unwatch its own descriptor, which would destroy
            // the stored function while it runs.
            ReadyHandler handler = it->second.handler;
            handler(ready.revents);
        }
    }
}

}  // namespace win16
