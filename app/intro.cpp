/*
 * Plays an MJPEG AVI onto the screen's main page frame by frame, timing each frame against one
 * fixed start. IntroInput drains the queue between frames. Input is consumed, timer messages are
 * dropped, and every other message is held. When the IntroInput is destroyed, the held messages
 * are re-posted in arrival order, with a held quit posted again as PostQuitMessage with its exit
 * code. The previous active buffer and the mouse cursor are restored whichever way the frame loop
 * ends.
 */
#include "app/intro.h"

#include <algorithm>
#include <vector>

#include "app/avi_reader.h"
#include "gfx/gfx.h"

namespace quillon::app {
namespace {

using platform::Msg;

// Upper bound of one wait, so the clock and the queue are checked at least every 10 ms even when
// no message arrives.
constexpr int kMaxWaitMs = 10;

bool IsInput(std::uint32_t message) { return platform::IsKeyMessage(message) || platform::IsMouseMessage(message); }

bool StopsTheClip(std::uint32_t message) {
    return message == platform::WM_KEYDOWN || message == platform::WM_SYSKEYDOWN ||
           message == platform::WM_LBUTTONDOWN;
}

// Takes every message that is ready. Input is consumed (true when it asks to
// stop); other messages (quit, close, script lines) are kept for the main loop.
class IntroInput {
public:
    explicit IntroInput(platform::MessageQueue& queue) : queue_(queue) {}
    ~IntroInput() {
        for (const Msg& msg : kept_) {
            if (msg.message == platform::WM_QUIT) queue_.PostQuitMessage(static_cast<int>(msg.wParam));
            else queue_.PostMessage(msg);
        }
    }
    IntroInput(const IntroInput&) = delete;
    IntroInput& operator=(const IntroInput&) = delete;

    // True when a key press, a left click or a request to close arrived.
    bool StopRequested() { return TakeReady(true); }
    // Drops the key presses made before the clip began.
    void DiscardPendingKeys() { TakeReady(false); }

private:
    platform::MessageQueue& queue_;
    std::vector<Msg> kept_;

    // With stopsAllowed false, stopping input is consumed and quit or close are kept without
    // ending the drain early. With it true, a quit or close is kept first and then ends the drain
    // with true.
    bool TakeReady(bool stopsAllowed) {
        Msg msg;
        while (queue_.PeekMessage(msg)) {
            if (IsInput(msg.message)) {
                if (stopsAllowed && StopsTheClip(msg.message)) return true;
                continue;
            }
            if (msg.message != platform::WM_TIMER) kept_.push_back(msg);
            if (stopsAllowed && (msg.message == platform::WM_QUIT || msg.message == platform::WM_CLOSE)) return true;
        }
        return false;
    }
};

}  // namespace

bool PlayVideo(const std::filesystem::path& file, ui::Screen& screen, platform::MessageQueue& queue,
               const platform::Clock& clock) {
    const std::optional<MjpegAvi> video = MjpegAvi::Read(file);
    if (!video) return false;
    // FrameTime's count divided by 1000 gives the milliseconds per frame. A result below 1 is
    // raised to 1, so each frame's deadline lies later than the one before.
    const auto frameMs = static_cast<std::uint64_t>(
        std::max<std::int64_t>(1, video->FrameTime().count() / 1000));
    IntroInput input(queue);
    input.DiscardPendingKeys();
    GfxMouseVisible(0);
    const int previous = GfxActiveBuffer();
    const std::uint64_t start = clock.Milliseconds();
    for (std::size_t i = 0; i < video->FrameCount(); ++i) {
        GfxSetActiveBuffer(screen.MainPage());
        if (!GfxLoadJpegBytes(video->Frame(i))) break;
        screen.AddWholePageDirty();
        screen.FlushDirty();
        // Deadlines count from the start, not from the previous frame: with 40 ms frames, frame 0
        // is due at start + 40 and frame 9 at start + 400, however long decoding took.
        const std::uint64_t due = start + (i + 1) * frameMs;
        bool stop = input.StopRequested();
        for (std::uint64_t now = clock.Milliseconds(); !stop && now < due; now = clock.Milliseconds()) {
            queue.WaitMessage(static_cast<int>(std::min<std::uint64_t>(due - now, kMaxWaitMs)));
            stop = input.StopRequested();
        }
        if (stop) break;
    }
    GfxSetActiveBuffer(previous);
    GfxMouseVisible(1);
    return true;
}

}  // namespace quillon::app
