// The calling side: finding, posting to and sending to top-level windows of
// other processes. Each request opens its own connection and waits for its
// answer, if any, only so long.
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <optional>

#include "ipc/ipc.h"
#include "ipc/ipc_record.h"
#include "ipc/ipc_sockets.h"
#include "kernel/file_descriptor.h"
#include "kernel/handle_table.h"

namespace win16::ipc {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto find_timeout = std::chrono::seconds(2);
constexpr auto post_timeout = std::chrono::seconds(2);
constexpr auto send_timeout = std::chrono::seconds(5);

// A window of another process as this one knows it.
struct RemoteWindow {
    std::string socket_path;
    HWND hwnd;
};

HandleTable<RemoteWindow> g_remote_windows(0x6000);

HWND stand_in_for(const std::string& socket_path, HWND hwnd)
{
    const auto known = g_remote_windows.handles_where(
        [&](const RemoteWindow& remote) { return remote.socket_path == socket_path && remote.hwnd == hwnd; });
    return known.empty() ? g_remote_windows.add(RemoteWindow {socket_path, hwnd}) : known.front();
}

// Milliseconds left until the deadline, for poll; 0 once it has passed.
int ms_left(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool wait_until_ready(int fd, short events, Clock::time_point deadline)
{
    pollfd ready {fd, events, 0};
    for (;;) {
        const int result = poll(&ready, 1, ms_left(deadline));
        if (result > 0)
            return true;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// A connection to the process behind a socket, checked to be of our user.
FileDescriptor connect_to(const std::string& path, Clock::time_point deadline)
{
    const auto address = socket_address(path);
    if (!address)
        return {};
    for (;;) {
        FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!fd.valid())
            return {};
        if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0)
            return peer_is_same_user(fd.get()) ? std::move(fd) : FileDescriptor {};
        if (errno == ECONNREFUSED)
            remove_if_stale(path);
        // EAGAIN: its backlog is full, the process is busy; try again shortly.
        if ((errno != EAGAIN && errno != EINTR) || ms_left(deadline) == 0)
            return {};
        poll(nullptr, 0, 10);
    }
}

bool write_record(int fd, const RecordBytes& bytes, Clock::time_point deadline)
{
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n == 0 || errno != EAGAIN || !wait_until_ready(fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

std::optional<Record> read_record(int fd, Clock::time_point deadline)
{
    RecordBytes bytes {};
    std::size_t received = 0;
    while (received < bytes.size()) {
        const ssize_t n = recv(fd, bytes.data() + received, bytes.size() - received, 0);
        if (n > 0)
            received += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n == 0 || errno != EAGAIN || !wait_until_ready(fd, POLLIN, deadline))
            return std::nullopt;
    }
    return decode_record(bytes);
}

// Hands a request to the process behind a socket.
bool tell(const std::string& path, const Record& request)
{
    const auto deadline = Clock::now() + post_timeout;
    const auto bytes = encode_record(request);
    if (!bytes)
        return false;
    const FileDescriptor fd = connect_to(path, deadline);
    return fd.valid() && write_record(fd.get(), *bytes, deadline);
}

// Hands a request to the process behind a socket and waits for its reply.
std::optional<Record> ask(const std::string& path, const Record& request, RecordKind reply_kind,
                          Clock::duration timeout)
{
    const auto deadline = Clock::now() + timeout;
    const auto bytes = encode_record(request);
    if (!bytes)
        return std::nullopt;
    const FileDescriptor fd = connect_to(path, deadline);
    if (!fd.valid() || !write_record(fd.get(), *bytes, deadline))
        return std::nullopt;
    auto reply = read_record(fd.get(), deadline);
    if (!reply || reply->kind != reply_kind)
        return std::nullopt;
    return reply;
}

}  // namespace

HWND find_remote_window(LPCSTR class_name, LPCSTR window_name)
{
    Record find {.kind = RecordKind::find};
    if (class_name) {
        find.flags |= find_by_class;
        find.class_name = class_name;
    }
    if (window_name) {
        find.flags |= find_by_title;
        find.window_name = window_name;
    }
    for (const std::string& path : other_sockets()) {
        const auto reply = ask(path, find, RecordKind::find_reply, find_timeout);
        if (reply && reply->hwnd)
            return stand_in_for(path, reply->hwnd);
    }
    return 0;
}

bool is_remote(HWND hWnd) { return g_remote_windows.find(hWnd) != nullptr; }

BOOL post_remote(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const RemoteWindow* remote = g_remote_windows.find(hWnd);
    if (!remote)
        return FALSE;
    return tell(remote->socket_path, Record {.kind = RecordKind::post, .hwnd = remote->hwnd, .message = message,
                                             .wParam = wParam, .lParam = lParam});
}

LRESULT send_remote(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const RemoteWindow* remote = g_remote_windows.find(hWnd);
    if (!remote)
        return 0;
    const auto reply = ask(remote->socket_path,
                           Record {.kind = RecordKind::send, .hwnd = remote->hwnd, .message = message,
                                   .wParam = wParam, .lParam = lParam},
                           RecordKind::send_reply, send_timeout);
    return reply ? reply->result : 0;
}

void post_to_other_processes(UINT message, WPARAM wParam, LPARAM lParam)
{
    for (const std::string& path : other_sockets())
        tell(path, Record {.kind = RecordKind::post, .hwnd = HWND_BROADCAST, .message = message, .wParam = wParam,
                           .lParam = lParam});
}

}  // namespace win16::ipc
