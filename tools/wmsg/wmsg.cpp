// wmsg post|send CLASS MESSAGE [WPARAM [LPARAM]]
//
// Posts or sends a message to the top-level window of that class in a
// running program of this user. MESSAGE is a number or a standard name
// (WM_SYSCOMMAND, WM_USER+1); numbers are decimal or 0x hex. send prints the
// window procedure's result. Exits 0 on success, 1 when no such window runs
// or it cannot be reached, 2 on bad arguments. It makes no window of its own,
// so nothing can reach it.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "tapestro_version.h"
#include "user/message_names.h"
#include "win16.h"

namespace {

constexpr const char* usage = "usage: wmsg post|send CLASS MESSAGE [WPARAM [LPARAM]]\n"
                              "       wmsg --help | --version\n";

constexpr const char* help =
    "Posts or sends a message to the top-level window of class CLASS in a running\n"
    "program of this user, as Windows programs do to each other.\n"
    "\n"
    "  post     queue the message and return at once\n"
    "  send     wait for the window procedure and print its result\n"
    "  MESSAGE  a number (decimal or 0x hex) or a name: WM_CLOSE, WM_SYSCOMMAND,\n"
    "           WM_USER+1 ...\n"
    "\n"
    "Exits 0 on success, 1 when no such window runs or it cannot be reached,\n"
    "2 on bad arguments. Examples:\n"
    "  wmsg post Tapestro 0x401             change the wallpaper now\n"
    "  wmsg send Tapestro WM_SYSCOMMAND 54  save the settings to WIN.INI\n"
    "See wmsg(1).\n";

// A number in decimal or 0x hex within [low, high], negative only when low
// is; the result is its bit pattern.
std::optional<long long> parse_number(const char* text, long long low, unsigned long long high)
{
    const bool negative = text[0] == '-';
    const char* digits = negative ? text + 1 : text;
    const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    if (hex)
        digits += 2;
    const auto first = static_cast<unsigned char>(digits[0]);
    if (!(hex ? std::isxdigit(first) : std::isdigit(first)))
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long magnitude = std::strtoull(digits, &end, hex ? 16 : 10);
    if (errno || *end)
        return std::nullopt;
    if (!negative)
        return magnitude <= high ? std::optional(static_cast<long long>(magnitude)) : std::nullopt;
    if (low >= 0 || magnitude > static_cast<unsigned long long>(-(low + 1)) + 1)
        return std::nullopt;
    return static_cast<long long>(0 - magnitude);
}

int usage_error(const char* problem, const char* what)
{
    std::fprintf(stderr, "wmsg: %s '%s'\n%s", problem, what, usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::printf("%s\n%s", usage, help);
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::printf("wmsg (Tapestro) %s\n", TAPESTRO_VERSION);
        return 0;
    }
    if (argc < 4 || argc > 6) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string verb = argv[1];
    if (verb != "post" && verb != "send")
        return usage_error("unknown command", argv[1]);
    const char* class_name = argv[2];

    std::optional<UINT> message = win16::message_number(argv[3]);
    if (!message)
        if (const auto number = parse_number(argv[3], 0, 0xFFFF))
            message = static_cast<UINT>(*number);
    if (!message)
        return usage_error("bad message", argv[3]);
    WPARAM wParam = 0;
    if (argc > 4) {
        const auto number = parse_number(argv[4], 0, 0xFFFF);
        if (!number)
            return usage_error("bad wParam", argv[4]);
        wParam = static_cast<WPARAM>(*number);
    }
    LPARAM lParam = 0;
    if (argc > 5) {
        // Any 64-bit pattern: a negative decimal or hex up to 64 bits.
        const auto number = parse_number(argv[5], INT64_MIN, UINT64_MAX);
        if (!number)
            return usage_error("bad lParam", argv[5]);
        lParam = static_cast<LPARAM>(*number);
    }

    const HWND hWnd = FindWindow(class_name, nullptr);
    if (!hWnd) {
        std::fprintf(stderr, "wmsg: no window of class '%s' is running\n", class_name);
        return 1;
    }
    if (verb == "send") {
        std::printf("%ld\n", static_cast<long>(SendMessage(hWnd, *message, wParam, lParam)));
        return 0;
    }
    if (!PostMessage(hWnd, *message, wParam, lParam)) {
        std::fprintf(stderr, "wmsg: cannot reach the window of class '%s'\n", class_name);
        return 1;
    }
    return 0;
}
