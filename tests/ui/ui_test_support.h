// Shared fixture of the toolkit tests: a fresh graphics context with an
// 800 x 600 page, the toolkit started on it, scripted key states, a
// presenter that records what it is asked, and a message queue over a source
// that hands out scripted messages only when the caller really waits.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/clock.h"
#include "platform/message_queue.h"
#include "ui/ui_element.h"

namespace quillon::test {

using namespace platform;

class FakeKeys : public UiKeyState {
public:
    bool IsKeyDown(int scan) const override { return down.count(scan) != 0; }
    bool IsCapsLockOn() const override { return capsLock; }
    std::set<int> down;
    bool capsLock = false;
};

class RecordingPresenter : public UiPresenter {
public:
    void AddDirtyRect(const UiRect& rect) override { dirty.Add(rect); }
    void FlushDirty() override {
        ++flushes;
        dirty.Flush([](const UiRect&) {});
    }
    void RestoreRect(const UiRect&) override {}
    DirtyRectList dirty;
    int flushes = 0;
};

// Polls (waits of 0 ms) find nothing; each wait with a time-out delivers the
// next scripted message and lets the clock run for that time-out.
class ScriptedWaitSource : public MessageSource {
public:
    explicit ScriptedWaitSource(ScriptedClock& clock) : clock_(clock) {}
    void PollInput(MessageQueue&) override { ++polls; }
    void WaitInput(MessageQueue& queue, int timeoutMs) override {
        if (timeoutMs == 0) {
            ++polls;
            // A loop that never waits would never see input: end it.
            if (polls > 100000) queue.PostQuitMessage(99);
            return;
        }
        ++waits;
        clock_.Advance(timeoutMs > 0 ? static_cast<std::uint64_t>(timeoutMs) : 10);
        if (!script.empty()) {
            queue.PostMessage(script.front());
            script.pop_front();
        } else if (quitWhenDone) {
            queue.PostQuitMessage(0);
        }
    }
    void Wake() override {}
    bool IsKeyDown(int) const override { return false; }
    bool IsCapsLockOn() const override { return false; }

    std::deque<Msg> script;
    bool quitWhenDone = true;
    int polls = 0;
    int waits = 0;

private:
    ScriptedClock& clock_;
};

inline Msg KeyDown(int vk, int scan = 0, bool extended = false) {
    return {WM_KEYDOWN, static_cast<std::uintptr_t>(vk), MakeKeyParam({vk, scan, extended}, {})};
}
inline Msg KeyUp(int vk, int scan = 0) {
    return {WM_KEYUP, static_cast<std::uintptr_t>(vk), MakeKeyParam({vk, scan, false}, {false, true, true})};
}
inline Msg Mouse(std::uint32_t message, int x, int y) { return {message, 0, MakePointParam(x, y)}; }

class UiTest : public ::testing::Test {
protected:
    void SetUp() override { StartToolkit(kUiLoadFonts | kUiSecondInputPass); }
    void TearDown() override {
        UiShutdown();
        UiSetServices({});
        UiSetSkin(nullptr);
        UiSetKeyState(nullptr);
        UiSetPopupState(0);
    }

    void StartToolkit(int flags) {
        page_ = GfxAllocBuffer(800, 600);
        GfxSetActiveBuffer(page_);
        UiResetInput();
        UiSetKeyState(&keys_);
        UiInit(page_, flags, QUILLON_TEST_DATA_DIR);
        UiServices services;
        services.presenter = &presenter_;
        services.queue = &queue_;
        services.playSound = [this](std::string_view name) { sounds_.emplace_back(name); };
        services.windowProcedure = [this](const Msg& msg) { forwarded_.push_back(msg); };
        services.localString = [](int id) -> std::string {
            switch (id) {
                case 1: return "&OK";
                case 2: return "&Cancel";
                case 3: return "&Yes";
                case 4: return "&No";
                case 23: return "&Close";
                default: return "";
            }
        };
        UiSetServices(services);
    }

    // One message through the translation steps and the element's input pass.
    void Send(const Msg& msg, UiElement& target) {
        TranslateMessageToInput(msg);
        TranslateInput();
        target.ProcessInput();
    }
    void Click(UiElement& target, int x, int y) {
        Send(Mouse(WM_LBUTTONDOWN, x, y), target);
        Send(Mouse(WM_LBUTTONUP, x, y), target);
        Send(Mouse(WM_MOUSEMOVE, x, y), target);  // settles the mouse state
    }
    void Press(UiElement& target, int vk, int scan = 0, bool extended = false) {
        Send(KeyDown(vk, scan, extended), target);
    }

    GfxFreshContext gfx_;
    int page_ = 0;
    FakeKeys keys_;
    RecordingPresenter presenter_;
    ScriptedClock clock_{0};
    ScriptedWaitSource source_{clock_};
    MessageQueue queue_{source_, clock_};
    std::vector<std::string> sounds_;
    std::vector<Msg> forwarded_;
};

}  // namespace quillon::test
