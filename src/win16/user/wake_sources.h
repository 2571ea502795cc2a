// Descriptors of the core that wake the pump, such as the sockets through
// which other processes reach our windows, each with its handler.
#pragma once

#include <functional>

namespace win16 {

using ReadyHandler = std::function<void(short revents)>;

// Watches fd for events (POLLIN ...); the handler runs on the pump's thread
// when it is ready. Watching an fd again replaces its handler.
void watch_fd(int fd, short events, ReadyHandler handler);
void unwatch_fd(int fd);

// Lets the front end wait up to timeout_ms (negative: no limit), then runs
// the handlers of the descriptors that became ready.
void wait_for_events(int timeout_ms);

}  // namespace win16
