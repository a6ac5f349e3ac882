// Minimal readers for the generated pictures, independent of the graphics
// layer: 24-bit BMP pixels and the frame header of a JPEG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::test {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // top row first, 3 bytes a pixel

    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Reads an uncompressed 24-bit BMP; nullopt with `error` set for anything else.
std::optional<RgbImage> ReadBmp24(const std::string& path, std::string& error);

struct JpegFrame {
    int marker = 0;  // 0xC0 baseline, 0xC1 extended, 0xC2 progressive, ...
    int width = 0;
    int height = 0;
    int components = 0;
};

// The first start-of-frame segment of a JPEG file.
std::optional<JpegFrame> ReadJpegFrame(const std::string& path, std::string& error);

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);

}  // namespace quillon::test
