// What other programs may write into the resident program's socket, in
// bulk: ten thousand posts of WM_RANDOMIZE, as wmsg makes them, mixed with a
// thousand malformed or hostile records. The program handles every post,
// stays up, answers right after, and its memory and descriptors stay bounded.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "figures.h"
#include "ipc/ipc_record.h"
#include "kernel/file_descriptor.h"
#include "resident_fixture.h"
#include "resource_use.h"
#include "tapestro/tapestro.h"
#include "win16.h"

namespace {

using namespace std::chrono_literals;
using testing_support::report_figure;
using win16::FileDescriptor;
using win16::ipc::Record;
using win16::ipc::RecordKind;

constexpr int kPosts = 10'000;
constexpr int kMalformed = 1'000;
// Growth of the program's private memory over the burst that still counts as
// bounded: the queue and the connections' buffers, not a copy per record.
constexpr long kMemorySlackKib = 2048;
// The quarantine of freed memory the program gets under AddressSanitizer.
constexpr long kQuarantineMib = 4;
// What AddressSanitizer adds on top of the program's own memory under load:
// the quarantine, the shadow of the heap and the allocator's caches.
constexpr long kSanitizerAllowanceKib = 16 * 1024;
// Connections the hostile client leaves open without a whole record.
constexpr std::size_t kIdleConnectionsKept = 40;

// The hostile records, sent one kind after the other.
enum class Malformed {
    nothing,           // connect and close
    too_short,         // 3 bytes
    too_long,          // a valid post and one byte more
    bad_magic,
    bad_version,
    unknown_kind,
    reserved_set,
    name_without_nul,  // 64 bytes of class name
    junk_after_nul,
    reply_as_request,  // a send_reply where a request belongs
    to_no_window,      // a post to hwnd 0
    pointer_in_lparam, // WM_CHANGEPAPER with an address of the sender's
    not_allowed,       // WM_DESTROY, which no other process may send
    random_bytes,      // 256 bytes of noise
    half_and_close,    // 128 bytes, then the connection ends
    half_and_wait,     // 128 bytes, and the connection stays open
};
constexpr int kMalformedKinds = 16;

// The bytes of a record as encode_record makes them.
std::string bytes_of(const Record& record)
{
    const auto bytes = win16::ipc::encode_record(record);
    return std::string(bytes->begin(), bytes->end());
}

std::string malformed_bytes(Malformed kind, HWND hWnd, std::mt19937& random)
{
    const Record post {.kind = RecordKind::post, .hwnd = hWnd, .message = WM_RANDOMIZE};
    std::string bytes = bytes_of(post);
    switch (kind) {
    case Malformed::nothing: return "";
    case Malformed::too_short: return "TPW";
    case Malformed::too_long: return bytes + "x";
    case Malformed::bad_magic: bytes[0] = 'X'; return bytes;
    case Malformed::bad_version: bytes[4] = 2; return bytes;
    case Malformed::unknown_kind: bytes[6] = 99; return bytes;
    case Malformed::reserved_set: bytes[28] = 1; return bytes;
    case Malformed::name_without_nul: std::memset(bytes.data() + 32, 'A', 64); return bytes;
    case Malformed::junk_after_nul: bytes[96 + 10] = 'j'; return bytes;
    case Malformed::reply_as_request: return bytes_of(Record {.kind = RecordKind::send_reply, .result = 1});
    case Malformed::to_no_window: bytes[10] = 0; bytes[11] = 0; return bytes;
    case Malformed::pointer_in_lparam:
        return bytes_of(Record {.kind = RecordKind::post, .hwnd = hWnd, .message = WM_CHANGEPAPER, .lParam = 0x7fff1234});
    case Malformed::not_allowed: return bytes_of(Record {.kind = RecordKind::post, .hwnd = hWnd, .message = WM_DESTROY});
    case Malformed::random_bytes:
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        return bytes;
    case Malformed::half_and_close:
    case Malformed::half_and_wait: return bytes.substr(0, 128);
    }
    return bytes;
}

class SocketLoad : public reliability::ResidentTest {
protected:
    // Under AddressSanitizer freed memory waits in a quarantine before it is
    // used again. The program under test gets a small one, which the bound
    // allows for.
    SocketLoad()
    {
        if (testing_support::under_address_sanitizer())
            setenv("ASAN_OPTIONS", (m_asan_options + ":quarantine_size_mb=" + std::to_string(kQuarantineMib)).c_str(),
                   1);
    }
    ~SocketLoad() override
    {
        if (testing_support::under_address_sanitizer())
            setenv("ASAN_OPTIONS", m_asan_options.c_str(), 1);
    }

    static long memory_bound_kib()
    {
        return kMemorySlackKib + (testing_support::under_address_sanitizer() ? kSanitizerAllowanceKib : 0);
    }

    // A connection to the program's socket as any program could open one.
    FileDescriptor connect_raw() const
    {
        FileDescriptor fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        socket_path().string().copy(address.sun_path, sizeof address.sun_path - 1);
        if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return {};
        return fd;
    }

    // The program's own handle of its window, as a find record answers it:
    // the hostile records aim at the real window.
    HWND program_window() const
    {
        const FileDescriptor fd = connect_raw();
        const std::string find = bytes_of(Record {.kind = RecordKind::find, .flags = win16::ipc::find_by_class,
                                                  .class_name = "Tapestro"});
        if (!fd.valid() || send(fd.get(), find.data(), find.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(find.size()))
            return 0;
        win16::ipc::RecordBytes reply {};
        if (recv(fd.get(), reply.data(), reply.size(), MSG_WAITALL) != static_cast<ssize_t>(reply.size()))
            return 0;
        const auto record = win16::ipc::decode_record(reply);
        return record && record->kind == RecordKind::find_reply ? record->hwnd : 0;
    }

    int program_descriptors() const
    {
        int count = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator("/proc/" + std::to_string(program->pid()) + "/fd"))
            ++count;
        return count;
    }

    const std::string m_asan_options = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
};

// Counts the writes of the profile: each one makes a temporary file of a
// name of its own beside it. (The renames into place cannot be counted:
// inotify merges events that look alike.)
class ProfileWatch {
public:
    explicit ProfileWatch(const std::filesystem::path& dir) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd.get(), dir.c_str(), IN_CREATE);
    }

    // Reads the events that have come; the count of writes so far.
    int writes()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = read(m_fd.get(), buffer, sizeof buffer);
            if (got <= 0)
                return m_count;
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                m_count += event->len > 0 && std::string_view(event->name).starts_with(".WIN.INI.");
                m_overflowed = m_overflowed || (event->mask & IN_Q_OVERFLOW);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
    bool overflowed() const { return m_overflowed; }

private:
    FileDescriptor m_fd;
    int m_count = 0;
    bool m_overflowed = false;
};

TEST_F(SocketLoad, TenThousandPostsAndAThousandMalformedRecords)
{
    // Two bitmaps: every WM_RANDOMIZE changes to the other one.
    std::filesystem::remove(home.home() / "pics" / "C.BMP");
    start();
    ASSERT_TRUE(randomize()) << program->output();
    ProfileWatch watch(home.config_dir());
    const long memory_before = testing_support::private_dirty_kib(program->pid());
    const int descriptors_before = program_descriptors();

    // The posts go as wmsg post sends them: FindWindow once, then
    // PostMessage on the stand-in, one connection and one record each.
    const HWND stand_in = FindWindow("Tapestro", nullptr);
    ASSERT_NE(stand_in, 0);
    const HWND window = program_window();
    ASSERT_NE(window, 0);
    std::mt19937 random(1234);
    std::deque<FileDescriptor> idle;
    int posts_accepted = 0;
    int malformed_sent = 0;
    for (int i = 0; i < kPosts; ++i) {
        posts_accepted += PostMessage(stand_in, WM_RANDOMIZE, 0, 0) ? 1 : 0;
        if (i % (kPosts / kMalformed) != 0)
            continue;
        const auto kind = static_cast<Malformed>(malformed_sent % kMalformedKinds);
        FileDescriptor fd = connect_raw();
        if (!fd.valid())
            continue;
        const std::string bytes = malformed_bytes(kind, window, random);
        (void)!send(fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        ++malformed_sent;
        if (kind == Malformed::half_and_wait) {
            idle.push_back(std::move(fd));
            if (idle.size() > kIdleConnectionsKept)
                idle.pop_front();
        }
    }
    idle.clear();

    // Every post accepted is handled: wait while the changes still come.
    int handled = watch.writes();
    for (int last = -1; handled < posts_accepted && handled != last;) {
        last = handled;
        testing_support::wait_until([&] { return watch.writes() > last; });
        handled = watch.writes();
    }
    const bool still_running = running();
    const testing_support::ProcessResult answer = wmsg({"send", "Tapestro", "WM_NULL"});
    const long memory_after = testing_support::private_dirty_kib(program->pid());
    // The program closes a connection when its peer has gone.
    testing_support::wait_until([&] { return program_descriptors() <= descriptors_before; });
    const int descriptors_after = program_descriptors();

    report_figure("posts_sent", kPosts);
    report_figure("posts_accepted", posts_accepted);
    report_figure("posts_handled", handled);
    report_figure("malformed_records_sent", malformed_sent);
    report_figure("private_dirty_kib_before", memory_before);
    report_figure("private_dirty_kib_after", memory_after);
    report_figure("descriptors_before", descriptors_before);
    report_figure("descriptors_after", descriptors_after);
    EXPECT_EQ(posts_accepted, kPosts);
    EXPECT_EQ(handled, posts_accepted);
    EXPECT_FALSE(watch.overflowed());
    EXPECT_EQ(malformed_sent, kMalformed);
    EXPECT_TRUE(still_running) << program->output();
    EXPECT_EQ(answer.exit_code, 0) << answer.output;
    EXPECT_GT(memory_before, 0);
    EXPECT_LE(memory_after, memory_before + memory_bound_kib());
    // The count before may still hold the connection of the send just
    // answered, which the program closes a moment after its reply.
    EXPECT_LE(descriptors_after, descriptors_before);
}

}  // namespace
