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
std::string ReadText(const std::filesystem::path& file);

// An RGB picture read from a PNG file; empty when it cannot be read.
class Picture {
public:
    explicit Picture(const std::filesystem::path& png);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // 0xRRGGBB.
    std::uint32_t At(int x, int y) const;
    // Whether any pixel of the inclusive rectangle has `colour`.
    bool HasColour(int x1, int y1, int x2, int y2, std::uint32_t colour) const;

private:
    std::vector<std::uint8_t> rgb_;
    int width_ = 0;
    int height_ = 0;
};

struct DriverRun {
    int exitCode = -1;
    std::string out, err;
};
// Runs the test driver on `script` in the folder `work`, with its own runtime
// and settings folders; `environment` adds variables ("NAME='value' ...");
// `seed` (when not 0) is given as --seed.
DriverRun RunDriver(const TempFolder& work, const TempFolder& runtime, const TempFolder& config,
                    const std::string& script, const std::string& environment = "", int seed = 0);

// A baseline JPEG of a single colour.
Bytes MakeJpeg(int width, int height, int red, int green, int blue);

}  // namespace quillon::app_test
