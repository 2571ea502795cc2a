// sway takes commands over the socket that SWAYSOCK names, framed as its IPC
// speaks: "i3-ipc", the payload's length and the message type (native byte
// order), then the payload; the reply comes framed the same way. The socket
// is read as the pump's own descriptor while the exchange waits.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/desktops.h"
#include "desktop/gio_exchange.h"
#include "desktop/placement_names.h"
#include "desktop/sway_command.h"
#include "ipc/ipc_sockets.h"
#include "kernel/file_descriptor.h"
#include "user/wake_sources.h"

namespace win16::desktop {

namespace {

constexpr std::string_view magic = "i3-ipc";
constexpr std::uint32_t run_command = 0;
constexpr std::size_t header_size = magic.size() + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t longest_reply = 1 << 16;

std::string framed(std::uint32_t type, const std::string& payload)
{
    std::string message(magic);
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), sizeof length);
    message.append(reinterpret_cast<const char*>(&type), sizeof type);
    return message + payload;
}

// A connection to sway's socket, refused when another user's process listens there.
FileDescriptor connect_to(const char* path)
{
    const auto address = ipc::socket_address(path);
    if (!address)
        return FileDescriptor();
    FileDescriptor socket_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket_fd.valid() ||
        connect(socket_fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        !ipc::peer_is_same_user(socket_fd.get()))
        return FileDescriptor();
    return socket_fd;
}

// The reply as it comes in: its header, then the payload it announces.
struct Reply {
    std::string bytes;
    bool broken = false;

    bool complete() const { return broken || (bytes.size() >= header_size && bytes.size() == header_size + length()); }
    std::uint32_t length() const
    {
        std::uint32_t length = 0;
        std::memcpy(&length, bytes.data() + magic.size(), sizeof length);
        return length;
    }
    std::uint32_t type() const
    {
        std::uint32_t type = 0;
        std::memcpy(&type, bytes.data() + magic.size() + sizeof(std::uint32_t), sizeof type);
        return type;
    }
    void read_from(int fd)
    {
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            broken = got == 0 || (errno != EAGAIN && errno != EINTR);
            return;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() >= header_size &&
            (bytes.compare(0, magic.size(), magic) != 0 || length() > longest_reply ||
             bytes.size() > header_size + length()))
            broken = true;
    }
};

class SwayDesktop final : public DesktopEnvironment {
public:
    HandOver set_wallpaper(const std::string& host_path, WallpaperPlacement placement, ModalLoop& loop) override
    {
        const char* socket_path = std::getenv("SWAYSOCK");
        const auto command = sway_background_command(host_path, placement_names(placement).sway_mode);
        if (!socket_path || !*socket_path || !command)
            return HandOver::failed;
        const FileDescriptor connection = connect_to(socket_path);
        if (!connection.valid())
            return HandOver::failed;
        // A short message fits the socket's buffer at once.
        const std::string request = framed(run_command, *command);
        if (send(connection.get(), request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size()))
            return HandOver::failed;
        Reply reply;
        watch_fd(connection.get(), POLLIN, [&](short) { reply.read_from(connection.get()); });
        GioExchange exchange(loop);
        const bool answered = exchange.wait([&] { return reply.complete(); });
        unwatch_fd(connection.get());
        return taken_if(answered && !reply.broken && reply.type() == run_command &&
                        sway_commands_succeeded(std::string_view(reply.bytes).substr(header_size)));
    }
};

}  // namespace

std::unique_ptr<DesktopEnvironment> sway_desktop() { return std::make_unique<SwayDesktop>(); }

}  // namespace win16::desktop
