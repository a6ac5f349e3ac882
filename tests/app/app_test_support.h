// Helpers for the application tests: a message source that delivers input at
// given times on a scripted clock, a graphics context with a memory display,
// and a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/display.h"
#include "gfx/gfx.h"
#include "platform/clock.h"
#include "platform/message_queue.h"

namespace quillon::app_test {

using Bytes = std::vector<std::uint8_t>;

// Messages become ready once the clock reaches their time. A wait moves the
// clock to the next message or by the whole time-out, whichever is sooner,
// and records the longest time-out asked for. A wait without limit and
// nothing left to deliver posts quit, so a test can never hang.
class TimedSource final : public platform::MessageSource {
public:
    explicit TimedSource(platform::ScriptedClock& clock) : clock_(clock) {}

    void At(std::uint64_t ms, const platform::Msg& msg) { pending_.push_back({ms, msg}); }
    void PollInput(platform::MessageQueue& queue) override;
    void WaitInput(platform::MessageQueue& queue, int timeoutMs) override;
    void Wake() override {}
    bool IsKeyDown(int) const override { return false; }
    bool IsCapsLockOn() const override { return false; }

    int longestWaitMs = 0;
    int unlimitedWaits = 0;

private:
    struct Timed {
        std::uint64_t ms;
        platform::Msg msg;
    };
    platform::ScriptedClock& clock_;
    std::vector<Timed> pending_;
};

// A fresh graphics context showing into a memory display for each test.
class GfxFixture : public ::testing::Test {
protected:
    GfxFixture() { GfxSetDisplay(&display); }
    ~GfxFixture() override { GfxSetDisplay(nullptr); }

    GfxFreshContext context;
    MemoryDisplay display;
};

// A folder removed when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Write(const std::string& name, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::filesystem::path DataDir();

// A baseline JPEG of a single colour.
Bytes MakeJpeg(int width, int height, int red, int green, int blue);

}  // namespace quillon::app_test
