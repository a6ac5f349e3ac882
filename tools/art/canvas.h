// A drawing surface for the artwork generator: a Cairo ARGB32 image with the
// pixel operations the sheets need and the writers for the data folder.
#pragma once

#include <cairo.h>

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace quillon::art {

struct Colour {
    double r, g, b;  // 0..1
};

// 0..255 components, the usual way colours are written in this folder.
constexpr Colour Rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }
Colour Mix(Colour a, Colour b, double t);
Colour Scale(Colour c, double factor);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    cairo_surface_t* Surface() const { return surface_; }

    // A fresh Cairo context on this canvas; the caller destroys it (see Pen).
    cairo_t* NewContext() const;

    // Copies a w x h block of `from` at (sx, sy) to (dx, dy) of this canvas.
    void Blit(const Canvas& from, int sx, int sy, int w, int h, int dx, int dy);

    // Straight (not premultiplied) pixel access, 0xAARRGGBB.
    std::uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint32_t argb);

    // Pixels at least half covered become fully opaque in their own colour;
    // the rest become fully transparent. Transparent pixels are written as the
    // key colour, so this decides which pixels are see-through.
    void HardenAlpha();

    // Multiplies every opaque pixel by per-channel factors (the selected-card look).
    void Tint(double fr, double fg, double fb);

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
};

// A pixel as the BMP files hold it.
struct FileRgb {
    std::uint8_t r, g, b;
    friend auto operator<=>(const FileRgb&, const FileRgb&) = default;
};

bool IsKeyColour(FileRgb c);

// At 5-6-5 bits anything near magenta becomes the key, so visible colours keep
// clear of the corner where red and blue are at least kNearKeyRedBlue and green
// is below kClearGreen (a margin beyond the 5-6-5 step, for safety).
inline constexpr int kNearKeyRedBlue = 232;
inline constexpr int kClearGreen = 24;

// A visible colour in that corner, given green kClearGreen.
FileRgb ClearOfKey(FileRgb c);

// What a straight ARGB pixel becomes in a file: the key colour when it is less
// than half covered, otherwise its own colour kept clear of the key.
FileRgb FileColour(std::uint32_t straight);

// A picture of at most 256 colours, as an 8-bit BMP holds it.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<FileRgb> palette;       // entry 0 is the key colour; no other entry is or nears it
    std::vector<std::uint8_t> indices;  // top row first
};

// RAII owner of a cairo_t.
class Pen {
public:
    explicit Pen(const Canvas& canvas) : cr_(canvas.NewContext()) {}
    ~Pen() { cairo_destroy(cr_); }
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;
    operator cairo_t*() const { return cr_; }

private:
    cairo_t* cr_;
};

// The RLE8 pixel data of a bottom-up 8-bit BMP: repeats of three or more
// pixels as encoded runs, other pixels as absolute runs (encoded runs of one or
// two where fewer than three stand between repeats), every row closed by an
// end-of-line escape and the whole by end of bitmap.
std::vector<std::uint8_t> EncodeRle8(const IndexedPicture& picture);

// 8-bit palettised bottom-up BMP with RLE8 pixel data.
void WriteBmp(const IndexedPicture& picture, const std::string& path);

// Baseline JPEG. The canvas must be opaque; full-resolution chroma keeps
// coloured lettering sharp.
void WriteJpeg(const Canvas& canvas, const std::string& path, int quality);

void WritePng(const Canvas& canvas, const std::string& path);

}  // namespace quillon::art
