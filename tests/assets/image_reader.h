// Minimal readers for the generated pictures, independent of the graphics
// layer: 8-bit palettised and 24-bit BMP pixels and the frame header of a JPEG.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::test {

struct RgbImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;                // as stored in the file: 8 or 24
    std::vector<std::uint8_t> palette;   // 8-bit files: 3 bytes (RGB) an entry
    std::vector<std::uint8_t> rgb;       // top row first, 3 bytes a pixel

    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Reads an uncompressed bottom-up 8-bit palettised or 24-bit BMP; nullopt with
// `error` set for anything else, including a pixel outside its palette.
std::optional<RgbImage> ReadBmp(const std::string& path, std::string& error);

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
