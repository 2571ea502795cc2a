// A stand-in for sway's IPC socket: it listens at the path it is given,
// reads messages framed as sway's IPC frames them ("i3-ipc", the payload's
// length and type in native byte order, the payload), prints each command it
// is sent and answers it as sway does, with success or, given --refuse, an
// error.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool read_exactly(int fd, char* buffer, std::size_t size)
{
    for (std::size_t got = 0; got < size;) {
        const ssize_t n = read(fd, buffer + got, size - got);
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void answer(int fd, std::uint32_t type, const std::string& payload)
{
    std::string message = "i3-ipc";
    const auto length = static_cast<std::uint32_t>(payload.size());
    message.append(reinterpret_cast<const char*>(&length), 4);
    message.append(reinterpret_cast<const char*>(&type), 4);
    message += payload;
    [[maybe_unused]] const ssize_t sent = write(fd, message.data(), message.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const bool refuse = argc > 2 && std::strcmp(argv[2], "--refuse") == 0;
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, argv[1], sizeof address.sun_path - 1);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 4) != 0) {
        std::perror("sway_peer");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    for (;;) {
        const int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        char header[14];
        while (read_exactly(client, header, sizeof header) && std::memcmp(header, "i3-ipc", 6) == 0) {
            std::uint32_t length = 0, type = 0;
            std::memcpy(&length, header + 6, 4);
            std::memcpy(&type, header + 10, 4);
            std::string payload(length, '\0');
            if (length > 65536 || !read_exactly(client, payload.data(), length))
                break;
            std::printf("type %u: %s\n", type, payload.c_str());
            std::fflush(stdout);
            answer(client, type,
                   refuse ? R"([{"success": false, "parse_error": false, "error": "refused"}])" : R"([{"success": true}])");
        }
        close(client);
    }
}
