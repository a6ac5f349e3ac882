// The win and lose screens: the picture on the whole page until five seconds
// have passed or the player clicks or presses a key. Presses in the first
// second are swallowed, together with any that were already queued: they were
// most likely meant for the game that just ended.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/clock.h"
#include "platform/message_queue.h"
#include "ui/dirty_rects.h"

namespace quillon {

enum class EndScreenExit { Timeout, Press, Quit };

class EndScreen {
public:
    static constexpr std::uint64_t kGuardMs = 1000;
    static constexpr std::uint64_t kShowMs = 5000;
    // How long one wait for the next message lasts at most.
    static constexpr int kWaitMs = 10;

    // `forward` receives the messages that are not input (painting,
    // activation); it may be empty.
    EndScreen(int page, UiPresenter& presenter, platform::MessageQueue& queue, const platform::Clock& clock,
              std::filesystem::path dataFolder, std::function<void(const platform::Msg&)> forward = {});

    // Shows "artwork\winscreen.jpg" or "artwork\losescreen.jpg" (a picture
    // that cannot be read leaves the page as it was) and waits. A quit
    // message ends the wait and stays queued for the main loop.
    EndScreenExit Show(bool won);

private:
    void ShowPicture(bool won);
    void DiscardQueuedPresses();
    EndScreenExit Wait();

    int page_;
    UiPresenter& presenter_;
    platform::MessageQueue& queue_;
    const platform::Clock& clock_;
    std::filesystem::path dataFolder_;
    std::function<void(const platform::Msg&)> forward_;
};

}  // namespace quillon
