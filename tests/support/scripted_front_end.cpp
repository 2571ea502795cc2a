/*
 * Stands in for a display by moving the fake clock whenever the program would wait. wait() finds
 * the nearest of the next scripted event and the due time of a delayed box answer, advances to it
 * or to the caller's timeout, and runs the event if that is what came. message_box() shares
 * m_answer_due with wait(), since its nested loop comes back through wait() to let time pass.
 * Wallpapers are kept as digests rather than pixels.
 */
#include "scripted_front_end.h"

#include <algorithm>

#include "user/message_box.h"

namespace testing_support {

namespace {

// Mixes in the value's four bytes, lowest first, so the result does not depend on the machine's
// byte order.
std::uint64_t fnv1a(std::uint64_t hash, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        hash ^= (value >> shift) & 0xFF;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Digests the rows of a picture as a decoder hands them out, keeping one.
class RowDigest final : public win16::RowSink {
public:
    // The size seeds the sum, so images of equal pixels but different shape start apart.
    RowDigest(int width, int height)
        : m_row(static_cast<std::size_t>(width)),
          m_sum(fnv1a(fnv1a(0xcbf29ce484222325ull, static_cast<std::uint32_t>(width)),
                      static_cast<std::uint32_t>(height)))
    {
    }
    // The decoder fills the returned buffer after this call, so a row can be hashed only when the
    // next one is asked for or value() is called.
    std::span<std::uint32_t> row(int y) override
    {
        add_pending();
        m_pending = y;
        return m_row;
    }
    void add(int y, std::span<const std::uint32_t> pixels)
    {
        // Each row's hash begins with its number: swapping two rows' contents changes the digest,
        // while delivering them in another order does not.
        std::uint64_t hash = fnv1a(0xcbf29ce484222325ull, static_cast<std::uint32_t>(y));
        for (std::uint32_t pixel : pixels)
            hash = fnv1a(hash, pixel);
        m_sum += hash;
    }
    std::uint64_t value()
    {
        add_pending();
        return m_sum;
    }

private:
    void add_pending()
    {
        if (m_pending >= 0)
            add(m_pending, m_row);
        m_pending = -1;
    }

    std::vector<std::uint32_t> m_row;
    int m_pending = -1;
    std::uint64_t m_sum;
};

}  // namespace

std::uint64_t image_digest(const win16::Image& image)
{
    RowDigest digest(image.width, image.height);
    // Takes the same add() as a decoded picture's rows, so both digests agree for equal pixels.
    for (int y = 0; y < image.height; ++y)
        digest.add(y, std::span(image.pixels).subspan(static_cast<std::size_t>(y) * image.width, image.width));
    return digest.value();
}

std::optional<std::uint64_t> picture_digest(const win16::Picture& picture)
{
    RowDigest digest(picture.width(), picture.height());
    if (!picture.decode({0, 0, picture.width(), picture.height()}, digest))
        return std::nullopt;
    return digest.value();
}

ScriptedFrontEnd::ScriptedFrontEnd(win16::FakeClock& clock) : m_clock(clock), m_last_event_ticks(clock.ticks()) { }

void ScriptedFrontEnd::script_event(DWORD after_ms, std::function<void()> action)
{
    m_events.push_back(Event {after_ms, std::move(action)});
}

void ScriptedFrontEnd::wait(int timeout_ms, std::span<pollfd> core_fds)
{
    // Records from other processes come first and take no fake time.
    if (!core_fds.empty() && poll(core_fds.data(), core_fds.size(), 0) > 0)
        return;
    if (timeout_ms == 0)
        return;
    // What the script holds next: an event or a delayed answer.
    const DWORD now = m_clock.ticks();
    std::optional<DWORD> next_in;
    if (!m_events.empty())
        next_in = m_last_event_ticks + m_events.front().after_ms - now;
    if (m_answer_due)
        next_in = std::min(next_in.value_or(UINT32_MAX), *m_answer_due - now);
    // Only the caller's timeout could end this wait, even if it is a finite one.
    if (!next_in) {
        // Nothing is left to happen but the program's own timers: the test is over.
        PostQuitMessage(script_ended_code);
        return;
    }
    // A negative timeout means no limit. With a timeout of 100 and an event in 250, the clock
    // moves 100 and the event stays queued, now 150 away.
    if (timeout_ms > 0 && static_cast<DWORD>(timeout_ms) < *next_in) {
        m_clock.advance(static_cast<DWORD>(timeout_ms));
        return;
    }
    m_clock.advance(*next_in);
    // When an answer and an event fall on the same tick the answer wins; the event stays queued
    // and is 0 ms away at the next wait.
    if (m_answer_due && *m_answer_due == m_clock.ticks())
        return;  // the box's loop sees its answer has come
    m_last_event_ticks = m_clock.ticks();
    // The event leaves the queue and its time is recorded before it runs, because the action may
    // itself lead back into wait(), which must then see the following event.
    Event event = std::move(m_events.front());
    m_events.pop_front();
    event.action();
}

int ScriptedFrontEnd::message_box(const win16::MessageBoxRequest& request, win16::ModalLoop& loop)
{
    // Recorded before it is answered, so an event that runs while the box is up can already find
    // it.
    m_boxes.push_back(request);
    if (m_answers.empty())
        return win16::message_box_default(request.style);
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    if (answer.after_ms) {
        const DWORD until = m_clock.ticks() + answer.after_ms;
        const std::optional<DWORD> outer = m_answer_due;  // a box under this one
        m_answer_due = until;
        // The signed difference holds when the tick count wraps: with until at 0x10 and the clock
        // at 0xFFFFFFF8 it is -24, so not yet due.
        const bool answered = loop.run_until([&] { return static_cast<std::int32_t>(m_clock.ticks() - until) >= 0; });
        m_answer_due = outer;
        // The loop ended before the answer came, so no button is reported.
        if (!answered)
            return 0;
    }
    return answer.button;
}

std::optional<std::string> ScriptedFrontEnd::open_file(const win16::OpenFileRequest& request, win16::ModalLoop&)
{
    m_open_requests.push_back(request);
    if (m_open_answers.empty())
        return std::nullopt;
    std::optional<std::string> answer = std::move(m_open_answers.front());
    m_open_answers.pop_front();
    return answer;
}

bool ScriptedFrontEnd::set_wallpaper(const win16::Picture& picture, win16::WallpaperPlacement placement)
{
    const std::optional<std::uint64_t> digest = picture_digest(picture);
    if (m_refuse_wallpapers || !digest)
        return false;
    // A refused or undecodable picture leaves the previous wallpaper and the count as they were.
    m_wallpaper = Wallpaper {picture.width(), picture.height(), *digest, placement};
    ++m_wallpaper_changes;
    return true;
}

bool ScriptedFrontEnd::help(HWND /*owner*/, const std::string& file, UINT command, DWORD /*data*/)
{
    m_help.push_back(HelpRequest {file, command});
    return true;
}

}  // namespace testing_support
