// A reader for the intro video: a RIFF AVI whose video stream is MJPEG, each
// frame a whole JPEG in a "00dc" chunk of the "movi" list, found through the
// "idx1" index (offsets count from the "movi" tag). Without an index the
// "movi" list is walked in order.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace quillon::app {

class MjpegAvi {
public:
    // nullopt for anything that is not such a file: bad tags, sizes past the
    // end, no frames, a frame time of 0 or over ten seconds.
    static std::optional<MjpegAvi> Parse(std::vector<std::uint8_t> bytes);
    // nullopt as well when the file is missing or larger than 256 MB.
    static std::optional<MjpegAvi> Read(const std::filesystem::path& file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::chrono::microseconds FrameTime() const { return frameTime_; }
    std::size_t FrameCount() const { return frames_.size(); }
    std::span<const std::uint8_t> Frame(std::size_t index) const;

private:
    struct FrameSpan {
        std::size_t offset, size;
    };
    std::vector<std::uint8_t> bytes_;
    int width_ = 0, height_ = 0;
    std::chrono::microseconds frameTime_{0};
    std::vector<FrameSpan> frames_;

    friend class AviParser;
};

}  // namespace quillon::app
