#include "image_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace quillon::test {
namespace {

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

constexpr std::size_t kHeaderBytes = 14 + 40;

// The palette after the headers, as RGB triples; false when it does not fit
// before the pixel data or holds more than 256 entries.
bool ReadPalette(const std::vector<std::uint8_t>& b, std::uint32_t pixelOffset, RgbImage& image) {
    const std::uint32_t used = Le(b, 46, 4);
    const std::size_t count = used == 0 ? 256 : used;
    if (count > 256 || kHeaderBytes + count * 4 > pixelOffset) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t e = kHeaderBytes + i * 4;
        image.palette.insert(image.palette.end(), {b[e + 2], b[e + 1], b[e]});
    }
    return true;
}

// Pixel (x, y) of row data `row` into `out`; false for an index outside the palette.
bool DecodePixel(const std::uint8_t* row, int x, const RgbImage& image, std::uint8_t* out) {
    if (image.bitsPerPixel == 24) {
        const std::uint8_t* p = row + static_cast<std::size_t>(x) * 3;
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
        return true;
    }
    const std::size_t entry = static_cast<std::size_t>(row[x]) * 3;
    if (entry >= image.palette.size()) return false;
    std::copy_n(&image.palette[entry], 3, out);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

std::optional<RgbImage> ReadBmp(const std::string& path, std::string& error) {
    const auto bytes = ReadBytes(path);
    if (!bytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const auto& b = *bytes;
    if (b.size() < kHeaderBytes || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP";
        return std::nullopt;
    }
    const std::uint32_t offset = Le(b, 10, 4);
    const std::uint32_t headerSize = Le(b, 14, 4);
    const auto width = static_cast<std::int32_t>(Le(b, 18, 4));
    const auto height = static_cast<std::int32_t>(Le(b, 22, 4));
    const std::uint32_t bits = Le(b, 28, 2);
    if (headerSize != 40 || Le(b, 26, 2) != 1 || (bits != 8 && bits != 24) || Le(b, 30, 4) != 0) {
        error = "not an uncompressed 8- or 24-bit BMP with a 40-byte header";
        return std::nullopt;
    }
    if (width <= 0 || height <= 0) {
        error = "not a bottom-up BMP of positive size";
        return std::nullopt;
    }
    RgbImage image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = static_cast<int>(bits);
    if (bits == 8 && !ReadPalette(b, offset, image)) {
        error = "palette does not fit before the pixel data";
        return std::nullopt;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits / 8 + 3) & ~std::size_t{3};
    if (offset < kHeaderBytes || b.size() < offset + rowBytes * static_cast<std::size_t>(height) ||
        Le(b, 2, 4) != b.size()) {
        error = "pixel data or file size does not match the header";
        return std::nullopt;
    }
    image.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = &b[offset + rowBytes * static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            if (!DecodePixel(row, x, image, &image.rgb[(static_cast<std::size_t>(y) * width + x) * 3])) {
                error = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") outside the palette";
                return std::nullopt;
            }
        }
    }
    return image;
}

std::optional<JpegFrame> ReadJpegFrame(const std::string& path, std::string& error) {
    const auto bytes = ReadBytes(path);
    if (!bytes) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    const auto& b = *bytes;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) {
        error = "no JPEG start marker";
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            error = "broken segment chain";
            return std::nullopt;
        }
        const int marker = b[at + 1];
        const std::size_t length = (static_cast<std::size_t>(b[at + 2]) << 8) | b[at + 3];
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                                  marker != 0xCC;
        if (startOfFrame) {
            if (at + 10 > b.size()) break;
            JpegFrame frame;
            frame.marker = marker;
            frame.height = (b[at + 5] << 8) | b[at + 6];
            frame.width = (b[at + 7] << 8) | b[at + 8];
            frame.components = b[at + 9];
            return frame;
        }
        if (marker == 0xDA || length < 2) break;  // scan data before any frame
        at += 2 + length;
    }
    error = "no start-of-frame segment";
    return std::nullopt;
}

}  // namespace quillon::test
