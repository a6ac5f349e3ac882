// Minimal readers for the generated pictures, independent of the graphics
// layer: 8-bit palettised (plain or RLE8) and 24-bit BMP pixels and the frame
// header of a JPEG.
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
    bool runLength = false;              // RLE8 pixel data
    std::vector<std::uint8_t> palette;   // 8-bit files: 3 bytes (RGB) an entry
    std::vector<std::uint8_t> rgb;       // top row first, 3 bytes a pixel

    const std::uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

// Reads a bottom-up BMP: uncompressed 8-bit palettised or 24-bit, or RLE8 in
// the form DecodeRle8 accepts; nullopt with `error` set for anything else,
// including a pixel outside its palette or sizes that disagree with the header.
std::optional<RgbImage> ReadBmp(const std::string& path, std::string& error);

// Palette indices (top row first) of RLE8 pixel data in the form the generator
// writes: encoded runs and absolute runs of at least three pixels padded to an
// even length, every row filled and closed by an end of line, and one end of
// bitmap as the last two bytes. Moves, short rows and runs crossing a row end
// are errors here.
std::optional<std::vector<std::uint8_t>> DecodeRle8(const std::vector<std::uint8_t>& data, int width, int height,
                                                    std::string& error);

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
