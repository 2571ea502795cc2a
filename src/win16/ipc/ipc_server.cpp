// The listening side: records from other processes of the user, read and
// handled in the pump without ever blocking it. A connection carries one
// request; anything that is not exactly one valid record closes it.
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "ipc/ipc.h"
#include "ipc/ipc_record.h"
#include "ipc/ipc_rules.h"
#include "ipc/ipc_sockets.h"
#include "ipc/runtime_dir_watch.h"
#include "kernel/file_descriptor.h"
#include "kernel/instance.h"
#include "kernel/runtime_dir.h"
#include "user/wake_sources.h"
#include "user/window_table.h"

namespace win16::ipc {

namespace {

using Clock = std::chrono::steady_clock;

// Connections beyond this push out the oldest; one that has not sent its
// record in idle_limit is closed when the next one comes.
constexpr std::size_t max_connections = 32;
constexpr auto idle_limit = std::chrono::seconds(2);
constexpr int listen_backlog = 16;

struct Connection {
    FileDescriptor fd;
    Clock::time_point opened;
    // One byte more than a record, so that a peer that sends too much shows.
    std::array<std::uint8_t, record_size + 1> buffer {};
    std::size_t received = 0;
};

bool g_started = false;
FileDescriptor g_listener;
// The path of our socket, in a buffer of its own so that the SIGTERM handler
// can read it (every socket path fits sun_path).
char g_socket_path[sizeof(sockaddr_un {}.sun_path)] = "";
// The socket file we bound, so that one put in its place is not taken for it.
dev_t g_socket_device = 0;
ino_t g_socket_inode = 0;
pid_t g_listening_pid = 0;
std::map<int, Connection> g_connections;

// Async-signal-safe.
bool is_our_socket(const char* path)
{
    struct stat info {};
    return g_listener.valid() && std::strcmp(path, g_socket_path) == 0 && lstat(path, &info) == 0
        && info.st_dev == g_socket_device && info.st_ino == g_socket_inode;
}

// Async-signal-safe.
void remove_socket_at_exit()
{
    // A forked child that exits normally leaves its parent's socket alone.
    if (getpid() == g_listening_pid && is_our_socket(g_socket_path))
        unlink(g_socket_path);
}

// SIGTERM removes the socket, then ends the process as the signal does. A
// write of the profile it interrupts leaves the old file whole.
extern "C" void on_terminate(int signal_number)
{
    remove_socket_at_exit();
    std::raise(signal_number);  // the default action again (SA_RESETHAND)
}

// Only where SIGTERM would end the process as it is: one that is ignored or
// handled by someone else stays so.
void remove_socket_on_sigterm()
{
    struct sigaction old {};
    if (sigaction(SIGTERM, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
        return;
    struct sigaction action {};
    action.sa_handler = on_terminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, nullptr);
}

void close_connection(int fd)
{
    unwatch_fd(fd);
    g_connections.erase(fd);
}

// Closes the connections that have been idle too long, and the oldest ones
// while there is no room for another.
void make_room(Clock::time_point now)
{
    std::erase_if(g_connections, [now](const auto& entry) {
        if (now - entry.second.opened <= idle_limit)
            return false;
        unwatch_fd(entry.first);
        return true;
    });
    const auto older = [](const auto& a, const auto& b) { return a.second.opened < b.second.opened; };
    while (g_connections.size() >= max_connections)
        close_connection(std::min_element(g_connections.begin(), g_connections.end(), older)->first);
}

bool is_local_top_level(HWND hWnd)
{
    const std::vector<HWND> tops = top_level_windows();
    return std::find(tops.begin(), tops.end(), hWnd) != tops.end();
}

// The first top-level window of ours that matches a find, or 0. Classes
// match without regard to case, titles exactly.
HWND find_local_window(const Record& find)
{
    return find_local_top_level((find.flags & find_by_class) ? find.class_name.c_str() : nullptr,
                                (find.flags & find_by_title) ? find.window_name.c_str() : nullptr);
}

void reply(int fd, const Record& answer)
{
    // A fresh connection has room for one record; a peer that went away
    // simply misses its answer.
    if (const auto bytes = encode_record(answer))
        send(fd, bytes->data(), bytes->size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

LRESULT deliver_sent(const Record& request)
{
    const bool reachable = request.hwnd == HWND_BROADCAST || is_local_top_level(request.hwnd);
    const auto lParam = admitted_lparam(request.message, request.lParam);
    if (!reachable || !lParam)
        return 0;
    return SendMessage(request.hwnd, request.message, request.wParam, *lParam);
}

void handle(const Record& request, int fd)
{
    switch (request.kind) {
    case RecordKind::find:
        reply(fd, Record {.kind = RecordKind::find_reply, .hwnd = find_local_window(request)});
        break;
    case RecordKind::post:
        if (request.hwnd == HWND_BROADCAST || is_local_top_level(request.hwnd))
            if (const auto lParam = admitted_lparam(request.message, request.lParam))
                PostMessage(request.hwnd, request.message, request.wParam, *lParam);
        break;
    case RecordKind::send:
        reply(fd, Record {.kind = RecordKind::send_reply, .result = deliver_sent(request)});
        break;
    case RecordKind::find_reply:
    case RecordKind::send_reply:
        break;  // answers are not requests
    }
}

void on_connection_ready(int fd)
{
    auto it = g_connections.find(fd);
    if (it == g_connections.end())
        return;
    Connection& connection = it->second;
    const ssize_t got = recv(fd, connection.buffer.data() + connection.received,
                             connection.buffer.size() - connection.received, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        close_connection(fd);
        return;
    }
    connection.received += static_cast<std::size_t>(got);
    if (connection.received < record_size)
        return;
    // The connection leaves the table before the record is handled: a window
    // procedure may run a nested pump that would see it again.
    FileDescriptor owned = std::move(connection.fd);
    const auto request = connection.received == record_size
        ? decode_record(std::span(connection.buffer.data(), record_size))
        : std::nullopt;
    close_connection(fd);
    if (request)
        handle(*request, owned.get());
}

void on_listener_ready()
{
    // A bounded number per wake, so a flood of connections cannot hold the pump.
    for (std::size_t i = 0; i < max_connections; ++i) {
        FileDescriptor fd(accept4(g_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd.valid()) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (!peer_is_same_user(fd.get()))
            continue;
        make_room(Clock::now());
        const int number = fd.get();
        g_connections[number] = Connection {.fd = std::move(fd), .opened = Clock::now()};
        watch_fd(number, POLLIN, [number](short) { on_connection_ready(number); });
        // A peer such as wmsg has sent its record by now: read it at once, so
        // that it does not wait in the table, where the connections accepted
        // after it could push it out.
        on_connection_ready(number);
    }
}

// Listens at path, in place of the listener we had. The socket is made
// under a name no peer looks for and renamed into place once it listens, so
// that a peer which sees it can connect, and whatever held our name before
// (a socket of our pid left behind by an earlier process) is replaced.
void listen_at(const std::string& path, const std::string& staging_path)
{
    const auto address = socket_address(staging_path);
    if (path.size() >= sizeof g_socket_path)
        return;
    FileDescriptor listener(socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!address || !listener.valid())
        return;
    unlink(staging_path.c_str());
    if (bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
        return;
    struct stat info {};
    if (chmod(staging_path.c_str(), 0600) != 0 || listen(listener.get(), listen_backlog) != 0
        || lstat(staging_path.c_str(), &info) != 0 || rename(staging_path.c_str(), path.c_str()) != 0) {
        unlink(staging_path.c_str());
        return;
    }
    if (g_listener.valid())
        unwatch_fd(g_listener.get());
    g_listener = std::move(listener);
    std::strcpy(g_socket_path, path.c_str());
    g_socket_device = info.st_dev;
    g_socket_inode = info.st_ino;
    watch_fd(g_listener.get(), POLLIN, [](short) { on_listener_ready(); });
}

// Puts back what the runtime directory lost once it is there again: the
// instance lock first, so that a copy started as soon as our socket is back
// finds the lock held too, then the socket.
void restore_runtime_files()
{
    const auto directory = existing_runtime_dir();
    if (!directory)
        return;
    keep_instance_lock(*directory);
    const std::string path = own_socket_path(*directory);
    if (!is_our_socket(path.c_str()))
        listen_at(path, staging_socket_path(*directory));
}

}  // namespace

void start_listening()
{
    if (g_started)
        return;
    g_started = true;
    // Watched before the socket is made, so that no removal goes unseen.
    watch_runtime_dir(restore_runtime_files);
    std::string error;
    if (const auto directory = runtime_dir(&error))
        listen_at(own_socket_path(*directory), staging_socket_path(*directory));
    g_listening_pid = getpid();
    std::atexit(remove_socket_at_exit);
    remove_socket_on_sigterm();
}

}  // namespace win16::ipc
