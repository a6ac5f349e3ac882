// Input from SDL: events become the program's messages. Keys carry virtual
// keys and scan codes (with Alt held they are system keys), typed text
// arrives as WM_CHAR in Latin-1, pointer positions are page points (the
// letterbox bars clamp to the page edge), a quick second press on the same
// spot is a double-click in the classic order (down, up, double-click, up),
// and focus changes become WM_ACTIVATEAPP.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/message_queue.h"
#include "platform/pointer.h"

union SDL_Event;

namespace quillon::platform {

// What the window does while input is translated: Alt+Enter switches between
// full screen and a window, a lost focus frees a clipped cursor, and window
// points map to page points (without a mapping they are only clamped).
struct WindowHooks {
    std::function<void()> toggleFullscreen;
    std::function<void()> focusLost;
    std::function<Point(Point)> windowToPage;
};

class SdlEventTranslator {
public:
    explicit SdlEventTranslator(WindowHooks hooks) : hooks_(std::move(hooks)) {}
    // The messages for one event (often none).
    std::vector<Msg> Translate(const SDL_Event& event);

private:
    void Key(const SDL_Event& event, std::vector<Msg>& out);
    void Text(const SDL_Event& event, std::vector<Msg>& out);
    void Button(const SDL_Event& event, std::vector<Msg>& out);
    void Window(const SDL_Event& event, std::vector<Msg>& out);
    std::intptr_t PagePoint(int x, int y) const;

    WindowHooks hooks_;
    DoubleClickTracker doubleClicks_;
    bool altChord_ = false;          // a key was pressed while Alt was held
    bool swallowReturnUp_ = false;   // the release of an Alt+Enter
};

class SdlEventSource final : public MessageSource {
public:
    // Needs SDL video started (Display::Open). The first form wires the hooks
    // to the display.
    explicit SdlEventSource(Display& display);
    explicit SdlEventSource(WindowHooks hooks);

    void PollInput(MessageQueue& queue) override;
    void WaitInput(MessageQueue& queue, int timeoutMs) override;
    void Wake() override;
    bool IsKeyDown(int scanCode) const override;
    bool IsCapsLockOn() const override;

private:
    void Post(MessageQueue& queue, const SDL_Event& event);

    SdlEventTranslator translator_;
    std::uint32_t wakeEvent_;
};

}  // namespace quillon::platform
