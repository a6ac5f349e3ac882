/*
 * Runs the end-of-game screen. It draws the win or lose picture on the page buffer and presents it
 * whole, then strips the presses already queued. It then polls the queue until the show time runs
 * out, a press arrives after the guard time, or a quit message comes. While it waits, non-input
 * messages go to the forward callback and input is dropped; afterwards the toolkit's mouse buttons
 * are released.
 */
#include "ui/end_screen.h"

#include <algorithm>
#include <vector>

#include "gfx/gfx.h"
#include "platform/folders.h"
#include "ui/ui_input.h"

namespace quillon {

using platform::Msg;

namespace {

bool IsPress(const Msg& msg) {
    // Only button-down and key-down messages count as presses, so releases and moves never end the
    // screen.
    return msg.message == platform::WM_LBUTTONDOWN || msg.message == platform::WM_KEYDOWN ||
           msg.message == platform::WM_SYSKEYDOWN;
}

bool IsInput(const Msg& msg) {
    // Covers keys, timer messages and the mouse messages from WM_MOUSEMOVE through
    // WM_RBUTTONDBLCLK, which form one consecutive numeric range. Messages matched here are never
    // forwarded.
    return msg.message == platform::WM_KEYDOWN || msg.message == platform::WM_KEYUP ||
           msg.message == platform::WM_SYSKEYDOWN || msg.message == platform::WM_SYSKEYUP ||
           msg.message == platform::WM_TIMER ||
           (msg.message >= platform::WM_MOUSEMOVE && msg.message <= platform::WM_RBUTTONDBLCLK);
}

}  // namespace

EndScreen::EndScreen(int page, UiPresenter& presenter, platform::MessageQueue& queue,
                     const platform::Clock& clock, std::filesystem::path dataFolder,
                     std::function<void(const Msg&)> forward)
    : page_(page),
      presenter_(presenter),
      queue_(queue),
      clock_(clock),
      dataFolder_(std::move(dataFolder)),
      forward_(std::move(forward)) {}

EndScreenExit EndScreen::Show(bool won) {
    ShowPicture(won);
    DiscardQueuedPresses();
    const EndScreenExit exit = Wait();
    // The wait took the presses and releases off the queue unseen.
    UiReleaseMouseButtons();
    return exit;
}

void EndScreen::ShowPicture(bool won) {
    const int previous = GfxActiveBuffer();
    // The picture goes into the page buffer whatever buffer was active, and the caller's buffer is
    // made active again at the end.
    GfxSetActiveBuffer(page_);
    GfxLoadJpeg(platform::DataFile(dataFolder_, won ? "artwork\\winscreen.jpg" : "artwork\\losescreen.jpg")
                    .string(),
                0);
    presenter_.AddDirtyRect({0, GfxMaxX(), 0, GfxMaxY()});
    presenter_.FlushDirty();
    GfxSetActiveBuffer(previous);
}

// Takes every message already queued off the queue and puts back all but the
// presses, in their order. Input still to come is left alone: a driver
// script's later lines are not queued yet and must not be swallowed.
void EndScreen::DiscardQueuedPresses() {
    std::vector<Msg> kept;
    Msg msg;
    while (queue_.TakeQueued(msg)) {
        // A quit message is posted back and taking stops there, so any messages behind it stay on
        // the queue.
        if (msg.message == platform::WM_QUIT) {
            queue_.PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsPress(msg)) kept.push_back(msg);
    }
    for (const Msg& m : kept) queue_.PostMessage(m);
}

EndScreenExit EndScreen::Wait() {
    const std::uint64_t start = clock_.Milliseconds();
    for (;;) {
        const std::uint64_t elapsed = clock_.Milliseconds() - start;
        if (elapsed >= kShowMs) return EndScreenExit::Timeout;
        Msg msg;
        if (!queue_.PeekMessage(msg)) {
            // Sleeps at most kWaitMs and never past the deadline: with 4995 ms elapsed it waits 5
            // ms.
            queue_.WaitMessage(static_cast<int>(std::min<std::uint64_t>(kWaitMs, kShowMs - elapsed)));
            continue;
        }
        if (msg.message == platform::WM_QUIT) {
            queue_.PostQuitMessage(static_cast<int>(msg.wParam));
            return EndScreenExit::Quit;
        }
        // A press within the first kGuardMs is neither an exit nor forwarded, so it is simply
        // dropped.
        if (IsPress(msg) && elapsed >= kGuardMs) return EndScreenExit::Press;
        if (!IsInput(msg) && forward_) forward_(msg);
    }
}

}  // namespace quillon
