// Internal to the graphics layer: the context that holds all of its state, the
// pixel format helpers and rectangle clipping shared by its source files.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "gfx/gfx.h"

namespace gfx_internal {

// Pixels are stored as XRGB8888 with X = 0. At 16 bits every stored colour is
// one that 5-6-5 can represent, expanded back to 8 bits per channel.
using Pixel = std::uint32_t;

inline constexpr Pixel PackRgb(int r, int g, int b) {
    return (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | static_cast<Pixel>(b);
}
inline constexpr int RedOf(Pixel p) { return static_cast<int>((p >> 16) & 0xFF); }
inline constexpr int GreenOf(Pixel p) { return static_cast<int>((p >> 8) & 0xFF); }
inline constexpr int BlueOf(Pixel p) { return static_cast<int>(p & 0xFF); }

inline constexpr std::uint16_t To565(Pixel p) {
    return static_cast<std::uint16_t>(((RedOf(p) >> 3) << 11) | ((GreenOf(p) >> 2) << 5) |
                                      (BlueOf(p) >> 3));
}
inline constexpr Pixel From565(std::uint16_t v) {
    const int r5 = (v >> 11) & 0x1F, g6 = (v >> 5) & 0x3F, b5 = v & 0x1F;
    return PackRgb((r5 << 3) | (r5 >> 2), (g6 << 2) | (g6 >> 4), (b5 << 3) | (b5 >> 2));
}
// The colour as the given depth shows it.
inline constexpr Pixel Quantise(Pixel p, int depth) {
    return depth == 16 ? From565(To565(p)) : (p & 0x00FFFFFFu);
}

// A rectangle as left, top and exclusive right, bottom, in 64-bit so that no
// argument can overflow while clipping.
struct Box {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;  // never reversed after Intersect
    bool Empty() const { return left >= right || top >= bottom; }
    std::int64_t Width() const { return right - left; }
    std::int64_t Height() const { return bottom - top; }
};
// x1..x2, y1..y2 inclusive; reversed ends give an empty box.
inline Box BoxFromInclusive(int x1, int x2, int y1, int y2) {
    if (x1 > x2 || y1 > y2) return {};
    return {x1, y1, std::int64_t{x2} + 1, std::int64_t{y2} + 1};
}
// The overlap of two boxes; an all-zero box when they do not overlap.
Box Intersect(const Box& a, const Box& b);

struct Buffer {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    Box clip;  // always inside the buffer

    Box Bounds() const { return {0, 0, width, height}; }
    Pixel* Row(std::int64_t y) { return pixels.data() + y * width; }
    const Pixel* Row(std::int64_t y) const { return pixels.data() + y * width; }
};

struct Glyph {
    int width = 0, height = 0;
    int bearingX = 0, bearingY = 0, advance = 0;
    std::size_t dataOffset = 0;  // of width * height coverage bytes, rows top down
};

struct Font {
    std::vector<std::uint8_t> data;  // the coverage block of all glyphs
    std::vector<Glyph> glyphs;       // indexed by code - firstCode
    int firstCode = 0;
    int lineHeight = 0;
    int defaultIndex = 0;
    const Glyph& GlyphFor(unsigned char code) const;
};

struct Justification {
    int horizontal = -1;
    int vertical = -1;
};

class Context {
public:
    Context();

    // Display and mode
    GfxDisplay* display = nullptr;
    bool displayOpen = false;
    int modeWidth = 800, modeHeight = 600, depth = 32;
    std::function<int()> desktopDepth;
    std::function<bool(int)> keyState;

    // Palette and transparency
    std::array<GfxRgbTriple, 256> palette{};
    std::array<bool, 256> transparent{};
    std::vector<Pixel> transparentKeys;  // distinct stored colours of flagged entries
    void RefreshTransparentKeys();

    // Buffers
    std::map<int, Buffer> buffers;
    int nextHandle = 1;
    int active = 0;
    Buffer* Find(int handle);
    const Buffer* Find(int handle) const;
    Buffer* Active() { return Find(active); }

    // Drawing state
    Pixel colour = 0;
    int cursorX = 0, cursorY = 0;
    int outlineX = 1, outlineY = 1;

    // Text
    std::map<int, Font> fonts;
    int nextFont = 1;
    int selectedFont = 0;
    Justification justify;
    Justification sysJustify;
};

Context& Current();
void BuildPalette(std::array<GfxRgbTriple, 256>& palette);

// Shared drawing primitives on a buffer, clipped to the buffer's clip box.
void FillBox(Buffer& buffer, const Box& box, Pixel colour);
void BlendPixel(Buffer& buffer, std::int64_t x, std::int64_t y, Pixel colour, int coverage,
                int depth);

// Reads a whole file; false when it is missing, unreadable or larger than
// maxBytes.
bool ReadFile(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out);

// Little-endian readers over untrusted bytes; the caller checks the bounds.
inline std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// A decoded picture waiting to be written into a buffer.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;  // rows top down, already quantised
};
// Writes the picture at (0,0) of the active buffer, clipped to the buffer.
void PutPictureAtOrigin(const Picture& picture);
// Limits on buffers and decoded pictures, so that a damaged header cannot ask
// for gigabytes: 16384 on a side and 16 million pixels (64 MB) in all.
inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 24;
inline bool IsValidImageSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

}  // namespace gfx_internal

// The public name of the context type.
class GfxContext : public gfx_internal::Context {};
