// Windows of other processes: wmsg and raw records against ipc_peer, a
// program whose one top-level window prints every message that reaches it.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bmp_fixture.h"
#include "ipc/ipc_record.h"
#include "kernel/file_descriptor.h"
#include "process.h"
#include "tapestro_version.h"
#include "temp_home.h"
#include "win16.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ProcessResult;
using win16::FileDescriptor;
using win16::ipc::encode_record;
using win16::ipc::Record;
using win16::ipc::RecordKind;

// Lines normally come within milliseconds; this only bounds a failing test.
constexpr auto line_timeout = 5s;

std::filesystem::path socket_directory() { return std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "tapestro"; }

std::string socket_of(pid_t pid) { return (socket_directory() / (std::to_string(pid) + ".win")).string(); }

sockaddr_un address_of(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// A plain connection to a socket, as any program could open one; invalid
// when it cannot be made.
FileDescriptor connect_raw(const std::string& path)
{
    FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_un address = address_of(path);
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return fd;
}

std::string bytes_of(const Record& record)
{
    const auto bytes = encode_record(record);
    return std::string(bytes->begin(), bytes->end());
}

// What another program may well send: a post to every top-level window.
const Record broadcast_post {.kind = RecordKind::post, .hwnd = HWND_BROADCAST, .message = WM_USER + 1, .wParam = 9};

ProcessResult wmsg(std::vector<std::string> args)
{
    args.insert(args.begin(), WMSG_BINARY);
    return testing_support::run_process(args);
}

class IpcPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (auto line = next_line(); line != "ready"; line = next_line())
            ASSERT_TRUE(line) << "ipc_peer did not come up";
    }

    std::string peer_socket() const { return socket_of(peer.pid()); }

    // The next line the peer prints; nothing when none comes in time.
    std::optional<std::string> next_line()
    {
        const auto line_ends = [this] { return peer.output().find('\n', lines_read) != std::string::npos; };
        if (!testing_support::wait_until(line_ends, line_timeout))
            return std::nullopt;
        const std::string& output = peer.output();
        const std::size_t end = output.find('\n', lines_read);
        std::string line = output.substr(lines_read, end - lines_read);
        lines_read = end + 1;
        return line;
    }

    // Sends WM_USER+7 from another process and checks the answer and the
    // line the peer prints for it.
    void expect_doubled(WPARAM value, const std::string& class_name = "Peer")
    {
        const ProcessResult sent = wmsg({"send", class_name, "WM_USER+7", std::to_string(value)});
        EXPECT_EQ(sent.exit_code, 0) << sent.output;
        EXPECT_EQ(sent.output, std::to_string(value * 2) + "\n");
        EXPECT_EQ(next_line(), "WM_USER+7 " + std::to_string(value) + " 0");
    }

    // The lines the peer printed for whatever reached it before now. A send is
    // handled at once, and what was posted before it is dispatched before the
    // peer handles the next one, so the second of two sends marks the end.
    std::vector<std::string> lines_so_far()
    {
        EXPECT_EQ(wmsg({"send", "Peer", "WM_USER+7", "1000"}).output, "2000\n");
        EXPECT_EQ(wmsg({"send", "Peer", "WM_USER+7", "1001"}).output, "2002\n");
        std::vector<std::string> lines;
        for (auto line = next_line(); line != "WM_USER+7 1001 0"; line = next_line()) {
            if (!line) {
                ADD_FAILURE() << "the peer stopped answering";
                break;
            }
            if (*line != "WM_USER+7 1000 0")
                lines.push_back(*line);
        }
        return lines;
    }

    testing_support::TempHome home;
    testing_support::BackgroundProcess peer {{IPC_PEER_BINARY, "Peer"}};
    std::size_t lines_read = 0;  // bytes of the peer's output taken as lines
};

TEST_F(IpcPeer, WmsgPostsAndSendsByNumberAndByName)
{
    EXPECT_EQ(wmsg({"post", "Peer", "0x401", "3"}).exit_code, 0);
    EXPECT_EQ(next_line(), "WM_USER+1 3 0");
    // WM_SYSCOMMAND's lParam is a screen position and crosses as it is.
    EXPECT_EQ(wmsg({"post", "Peer", "WM_SYSCOMMAND", "0x1234", "0x00200010"}).exit_code, 0);
    EXPECT_EQ(next_line(), "WM_SYSCOMMAND 4660 2097168");
    // Classes match without regard to case.
    expect_doubled(21, "peer");
    const ProcessResult by_number = wmsg({"send", "PEER", "1031", "0x10"});
    EXPECT_EQ(by_number.output, "32\n");
    EXPECT_EQ(next_line(), "WM_USER+7 16 0");
}

TEST_F(IpcPeer, WmCloseEndsThePeerAndTakesItsSocketAlong)
{
    EXPECT_TRUE(std::filesystem::exists(peer_socket()));
    EXPECT_EQ(wmsg({"post", "Peer", "WM_CLOSE"}).exit_code, 0);
    EXPECT_EQ(next_line(), "WM_CLOSE 0 0");
    EXPECT_EQ(peer.wait(line_timeout).exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(peer_socket()));
    const ProcessResult after = wmsg({"send", "Peer", "WM_USER+7", "1"});
    EXPECT_EQ(after.exit_code, 1);
    EXPECT_EQ(after.output, "wmsg: no window of class 'Peer' is running\n");
}

TEST_F(IpcPeer, NothingThatCarriesAPointerCrosses)
{
    const std::vector<std::vector<std::string>> refused = {
        {"post", "Peer", "WM_USER+1", "3", "5"},         // a private message with lParam
        {"send", "Peer", "WM_USER+7", "4", "0x10"},
        {"post", "Peer", "WM_SETTEXT", "0", "0x1234"},  // off the allow-list
        {"send", "Peer", "WM_GETTEXT", "10", "0x1234"},
        {"post", "Peer", "WM_PAINT"},
        {"post", "Peer", "WM_DESTROY"},
        {"post", "Peer", "WM_QUIT"},
    };
    for (const auto& args : refused) {
        const ProcessResult result = wmsg(args);
        EXPECT_EQ(result.exit_code, 0) << args[2] << ": " << result.output;
        if (args[0] == "send") {
            EXPECT_EQ(result.output, "0\n") << args[2];
        }
    }
    EXPECT_EQ(lines_so_far(), std::vector<std::string>());
}

TEST_F(IpcPeer, WmWininichangeArrivesWithoutItsPointer)
{
    EXPECT_EQ(wmsg({"post", "Peer", "WM_WININICHANGE", "0", "0x1234"}).exit_code, 0);
    EXPECT_EQ(next_line(), "WM_WININICHANGE 0 0");
    // A new wallpaper is announced to the windows of other processes too.
    home.write_file("SUN.BMP", testing_support::solid_bmp(1, 1, 0xFFCC00));
    // Without a front end it is shown nowhere, but announced all the same.
    SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>("C:\\SUN.BMP"), SPIF_SENDWININICHANGE);
    EXPECT_EQ(next_line(), "WM_WININICHANGE 0 0");
}

TEST_F(IpcPeer, MalformedRecordsAreDroppedAndThePeerGoesOnAnswering)
{
    std::mt19937 random(1994);
    std::string noise(win16::ipc::record_size, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    std::string wrong_magic = bytes_of(broadcast_post);
    wrong_magic[0] = 'X';
    const std::string malformed[] = {
        noise,                           // random bytes, one record long
        noise.substr(0, 10),             // too short, then closed
        wrong_magic,
        bytes_of(broadcast_post) + "x",  // one byte too many
    };
    for (const std::string& bytes : malformed) {
        const FileDescriptor fd = connect_raw(peer_socket());
        ASSERT_TRUE(fd.valid());
        EXPECT_EQ(send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    {
        // A huge stream: the peer stops reading after a record's worth.
        const FileDescriptor fd = connect_raw(peer_socket());
        const timeval patience {2, 0};
        setsockopt(fd.get(), SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        const std::string chunk(65536, 'z');
        for (int i = 0; i < 256; ++i)
            if (send(fd.get(), chunk.data(), chunk.size(), MSG_NOSIGNAL) < 0)
                break;
    }
    // Connections that stay open and idle, one with half a record, more of
    // them than the peer keeps.
    std::vector<FileDescriptor> idle;
    for (int i = 0; i < 40; ++i)
        idle.push_back(connect_raw(peer_socket()));
    send(idle.back().get(), noise.data(), noise.size() / 2, MSG_NOSIGNAL);

    EXPECT_EQ(lines_so_far(), std::vector<std::string>());
    // The same post, well formed, goes through.
    const FileDescriptor fd = connect_raw(peer_socket());
    const std::string bytes = bytes_of(broadcast_post);
    send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    EXPECT_EQ(next_line(), "WM_USER+1 9 0");
}

TEST_F(IpcPeer, APeerOfAnotherUserIsRefused)
{
    if (getuid() != 0)
        GTEST_SKIP() << "only root can connect as another user";
    // Open the way to the socket, so that only the peer's own check stands
    // between another user and the window.
    const std::filesystem::path root = home.home().parent_path();
    for (const auto& directory : {root, root / "run", socket_directory()})
        ASSERT_EQ(chmod(directory.c_str(), 0711), 0);
    ASSERT_EQ(chmod(peer_socket().c_str(), 0666), 0);
    const std::string find = bytes_of(Record {.kind = RecordKind::find, .flags = win16::ipc::find_by_class,
                                              .class_name = "Peer"});
    const std::string close = bytes_of(Record {.kind = RecordKind::post, .hwnd = HWND_BROADCAST, .message = WM_CLOSE});
    const std::string path = peer_socket();

    const pid_t stranger = fork();
    if (stranger == 0) {
        constexpr uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(10);
        FileDescriptor asking = connect_raw(path);
        if (!asking.valid())
            _exit(11);
        const timeval patience {3, 0};
        setsockopt(asking.get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        char reply[win16::ipc::record_size];
        if (send(asking.get(), find.data(), find.size(), MSG_NOSIGNAL) < 0 && errno != EPIPE)
            _exit(12);
        // Refused, the connection ends without an answer (reset when the
        // peer closed it with our record unread).
        const ssize_t answer = recv(asking.get(), reply, sizeof reply, 0);
        if (answer > 0)
            _exit(13);
        if (answer < 0 && errno != ECONNRESET)
            _exit(14);
        const FileDescriptor closing = connect_raw(path);
        send(closing.get(), close.data(), close.size(), MSG_NOSIGNAL);
        _exit(0);
    }
    ASSERT_GT(stranger, 0);
    int status = 0;
    ASSERT_EQ(waitpid(stranger, &status, 0), stranger);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(lines_so_far(), std::vector<std::string>());
}

TEST_F(IpcPeer, AStaleSocketIsPassedOverAndRemoved)
{
    // A process that ended without removing its socket.
    const pid_t gone = fork();
    if (gone == 0) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const sockaddr_un address = address_of(socket_of(getpid()));
        _exit(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && listen(fd, 1) == 0 ? 0 : 1);
    }
    ASSERT_GT(gone, 0);
    int status = 0;
    ASSERT_EQ(waitpid(gone, &status, 0), gone);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(socket_of(gone)));

    expect_doubled(2);
    // A search that asks every process passes it too.
    EXPECT_EQ(wmsg({"post", "Nobody", "WM_NULL"}).exit_code, 1);
    EXPECT_FALSE(std::filesystem::exists(socket_of(gone)));
    EXPECT_TRUE(std::filesystem::exists(peer_socket()));
}

TEST(Wmsg, ArgumentsAndMissingWindows)
{
    testing_support::TempHome home;
    const std::string usage = "usage: wmsg post|send CLASS MESSAGE [WPARAM [LPARAM]]\n"
                              "       wmsg --help | --version\n";
    const std::string none = "wmsg: no window of class 'Nobody' is running\n";
    struct Case {
        std::vector<std::string> args;
        int exit_code;
        std::string output;
    };
    const Case cases[] = {
        /* 0 */ {{"post", "Nobody", "1"}, 1, none},
        /* 1 */ {{"send", "Nobody", "WM_CLOSE", "0", "0"}, 1, none},
        /* 2 */ {{}, 2, usage},
        /* 3 */ {{"post", "Nobody"}, 2, usage},
        /* 4 */ {{"post", "Nobody", "1", "2", "3", "4"}, 2, usage},
        /* 5 */ {{"shout", "Nobody", "1"}, 2, "wmsg: unknown command 'shout'\n" + usage},
        /* 6 */ {{"post", "Nobody", "WM_BOGUS"}, 2, "wmsg: bad message 'WM_BOGUS'\n" + usage},
        /* 7 */ {{"post", "Nobody", "0x10000"}, 2, "wmsg: bad message '0x10000'\n" + usage},
        /* 8 */ {{"post", "Nobody", "-1"}, 2, "wmsg: bad message '-1'\n" + usage},
        /* 9 */ {{"post", "Nobody", "1", "65536"}, 2, "wmsg: bad wParam '65536'\n" + usage},
        /* 10 */ {{"post", "Nobody", "1", "0x"}, 2, "wmsg: bad wParam '0x'\n" + usage},
        /* 11 */ {{"post", "Nobody", "1", "2", "12junk"}, 2, "wmsg: bad lParam '12junk'\n" + usage},
        /* 12 */ {{"post", "Nobody", "1", "2", " 3"}, 2, "wmsg: bad lParam ' 3'\n" + usage},
        /* 13 */ {{"--version"}, 0, "wmsg (Tapestro) " TAPESTRO_VERSION "\n"},
        /* 14 */ {{"--version", "x"}, 2, usage},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ProcessResult result = wmsg(cases[i].args);
        EXPECT_EQ(result.exit_code, cases[i].exit_code) << "case " << i;
        EXPECT_EQ(result.output, cases[i].output) << "case " << i;
    }
}

}  // namespace
