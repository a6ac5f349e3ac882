// Small pictures of the data folder: the four spinner-arrow sprites (".spr"),
// the two card cursors (Windows ".cur", 32-bit with an AND mask) and the
// window icons (32-bit BMP with an alpha mask, 32 x 32 and 16 x 16).
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "byte_writer.h"
#include "cairo_shapes.h"
#include "generator_main.h"
#include "gfx/asset_formats.h"

namespace quillon::media {
namespace {

namespace fmt = quillon::formats;

// One pixel with straight, not premultiplied, alpha.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// A straight-alpha picture, rows top to bottom.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    // A row-major lookup with no bounds check, so x must be below width and y below height.
    const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// ---------------------------------------------------------------------------
// Sprites: the arrows of the spinner buttons, 9 x 4, a filled triangle.

constexpr int kArrowWidth = 9;
constexpr int kArrowHeight = 4;

// Builds the triangle row by row: a row with half width h covers the 2h - 1 columns centred on
// column 4. Pointing up gives rows 1, 3, 5 and 7 pixels wide, pointing down 7, 5, 3 and 1, and
// columns 0 and 8 stay transparent.
Picture ArrowPicture(bool pointsUp, Rgba colour) {
    Picture arrow{kArrowWidth, kArrowHeight,
                  std::vector<Rgba>(kArrowWidth * kArrowHeight, Rgba{0, 0, 0, 0})};
    for (int row = 0; row < kArrowHeight; ++row) {
        const int halfWidth = pointsUp ? row + 1 : kArrowHeight - row;
        const int centre = kArrowWidth / 2;
        for (int x = centre - halfWidth + 1; x <= centre + halfWidth - 1; ++x)
            arrow.pixels[static_cast<std::size_t>(row * kArrowWidth + x)] = colour;
    }
    return arrow;
}

// Writes the header, then each row's opaque runs as a count followed by, for each run, the skip
// from the previous run's end, the length and the RGB bytes. Alpha only decides inclusion, and any
// nonzero alpha is stored as opaque colour. The 7-wide arrow row, for example, is one run: skip 1,
// length 7, 21 colour bytes.
Bytes EncodeSprite(const Picture& picture) {
    ByteWriter out;
    for (char c : fmt::kSprMagic) out.U8(static_cast<std::uint8_t>(c));
    out.U16(fmt::kSprVersion);
    out.U16(static_cast<std::uint16_t>(picture.width));
    out.U16(static_cast<std::uint16_t>(picture.height));
    // The header ends with a zero word.
    out.U16(0);
    for (int y = 0; y < picture.height; ++y) {
        struct Run { int start, length; };
        std::vector<Run> runs;
        for (int x = 0; x < picture.width; ++x) {
            if (picture.At(x, y).a == 0) continue;
            // A pixel directly after the current run extends it, and any gap starts a new run.
            if (!runs.empty() && runs.back().start + runs.back().length == x) ++runs.back().length;
            else runs.push_back({x, 1});
        }
        out.U16(static_cast<std::uint16_t>(runs.size()));
        int penX = 0;
        for (const Run& run : runs) {
            // Skips are relative, so penX tracks where the previous run ended, and the first skip
            // counts from column 0.
            out.U16(static_cast<std::uint16_t>(run.start - penX));
            out.U16(static_cast<std::uint16_t>(run.length));
            for (int x = run.start; x < run.start + run.length; ++x) {
                const Rgba& p = picture.At(x, y);
                out.U8(p.r);
                out.U8(p.g);
                out.U8(p.b);
            }
            penX = run.start + run.length;
        }
    }
    return out.Data();
}

// ---------------------------------------------------------------------------
// Vector drawings with Cairo.

Picture Draw(int size, const std::function<void(cairo_t*)>& paint) {
    // Renders a square picture. The painter draws on a 32-unit grid scaled to size, and the
    // premultiplied ARGB32 result is converted to straight alpha.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 32.0, size / 32.0);  // every drawing is authored on a 32 x 32 grid
    paint(cr);
    // The context is destroyed and the surface flushed before the status is checked and the pixels
    // are read.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cairo drawing failed");
    }
    Picture picture{size, size, {}};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t argb = row[x];
            const unsigned a = argb >> 24;
            // Divides each premultiplied channel by alpha with rounding: a = 128 and a stored 64
            // give (16320 + 64) / 128 = 128. Fully transparent pixels become black.
            auto unpremultiply = [a](unsigned c) {
                return static_cast<std::uint8_t>(a == 0 ? 0 : (c * 255 + a / 2) / a);
            };
            picture.pixels.push_back({unpremultiply((argb >> 16) & 0xFF), unpremultiply((argb >> 8) & 0xFF),
                                      unpremultiply(argb & 0xFF), static_cast<std::uint8_t>(a)});
        }
    }
    cairo_surface_destroy(surface);
    return picture;
}

// The point is at the bottom (cy + s), and two Bezier lobes meet at the dip at cy - 0.5s.
void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + s);
    cairo_curve_to(cr, cx - 1.6 * s, cy - 0.1 * s, cx - 0.9 * s, cy - 1.3 * s, cx, cy - 0.5 * s);
    cairo_curve_to(cr, cx + 0.9 * s, cy - 1.3 * s, cx + 1.6 * s, cy - 0.1 * s, cx, cy + s);
    cairo_close_path(cr);
}

// The point is at the top (cy - s). The lobes curve down to a narrow neck at cy + 0.5s, and the
// straight segments form a stem that widens to 0.9s at cy + 1.1s.
void Spade(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy - s);
    cairo_curve_to(cr, cx + 1.6 * s, cy + 0.1 * s, cx + 0.9 * s, cy + 1.2 * s, cx + 0.1 * s, cy + 0.5 * s);
    cairo_line_to(cr, cx + 0.45 * s, cy + 1.1 * s);
    cairo_line_to(cr, cx - 0.45 * s, cy + 1.1 * s);
    cairo_line_to(cr, cx - 0.1 * s, cy + 0.5 * s);
    cairo_curve_to(cr, cx - 0.9 * s, cy + 1.2 * s, cx - 1.6 * s, cy + 0.1 * s, cx, cy - s);
    cairo_close_path(cr);
}

// Rotates about the card's centre so a tilted card keeps its place, and save/restore keeps the
// transform and colours from leaking into later drawing.
void CardShape(cairo_t* cr, double x, double y, double w, double h, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_rotate(cr, angle);
    RoundedRect(cr, -w / 2, -h / 2, w, h, 2.0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The pointer's hot spot is the top-left corner of the card the hand holds,
// so the card's corner is where the player points.
constexpr int kPlayCardHotX = 10, kPlayCardHotY = 2;
void PaintHandWithCard(cairo_t* cr) {
    // The card's corner is at (10, 2), the same point as the hot spot constants, so moving one
    // means moving the other.
    CardShape(cr, 10, 2, 16, 22, 0.0);
    Heart(cr, 18, 12, 3.4);
    cairo_set_source_rgb(cr, 0.8, 0.05, 0.1);
    // Fills the heart in red. The card is drawn before the hand so the hand overlaps it.
    cairo_fill(cr);
    // The palm holds the card's lower-left corner; the fingers wrap over
    // its left edge on top of the palm.
    const double skin[3] = {0.98, 0.80, 0.62};
    cairo_set_line_width(cr, 1.2);
    // The palm outline runs from the bottom edge up to a rounded top near y 15 and ends at x 11,
    // just past the card's left edge at 10.
    cairo_move_to(cr, 2.0, 31.0);
    cairo_line_to(cr, 2.0, 19.0);
    cairo_curve_to(cr, 2.0, 15.5, 5.0, 14.0, 8.0, 15.0);
    cairo_line_to(cr, 11.0, 16.0);
    cairo_line_to(cr, 11.0, 31.0);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, skin[0], skin[1], skin[2]);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.35, 0.2, 0.1);
    cairo_stroke(cr);
    // Three fingers 3.6 units apart, drawn after the palm so they lie over it and across the card
    // edge.
    for (int finger = 0; finger < 3; ++finger) {
        RoundedRect(cr, 6.0, 16.5 + finger * 3.6, 9.0, 3.6, 1.7);
        cairo_set_source_rgb(cr, skin[0], skin[1], skin[2]);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.35, 0.2, 0.1);
        cairo_stroke(cr);
    }
}

// The hot spot is at the centre of the 32 grid, close to the centre of the no-entry sign.
constexpr int kNoCardHotX = 16, kNoCardHotY = 16;
void PaintCrossedOutCard(cairo_t* cr) {
    CardShape(cr, 9, 4, 14, 20, 0.0);
    Spade(cr, 16, 13, 3.0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.85, 0.05, 0.05);
    cairo_set_line_width(cr, 3.0);
    // A ring of radius 12.5 about (16, 15). The slash from (7.2, 6.2) to (24.8, 23.8) has its
    // midpoint at the same centre.
    cairo_arc(cr, 16, 15, 12.5, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);
    cairo_move_to(cr, 7.2, 6.2);
    cairo_line_to(cr, 24.8, 23.8);
    cairo_stroke(cr);
}

// Three cards fanned out, a spade on the front one.
void PaintIcon(cairo_t* cr) {
    const double angles[] = {-0.35, 0.0, 0.35};
    for (double angle : angles) {
        cairo_save(cr);
        // All three cards rotate about (16, 28), below their shared base, so they fan out from one
        // point, and each spans 25 to 2 units above it.
        cairo_translate(cr, 16, 28);
        cairo_rotate(cr, angle);
        RoundedRect(cr, -8, -25, 16, 23, 2.0);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The spade and heart are drawn unrotated after all the cards, so they sit on top of them.
    Spade(cr, 16, 14, 4.2);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    cairo_fill(cr);
    Heart(cr, 10.5, 9, 1.6);
    cairo_set_source_rgb(cr, 0.8, 0.05, 0.1);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// File encodings.

void WriteBgraBottomUp(ByteWriter& out, const Picture& picture) {
    // DIB pixel data runs bottom row first, each pixel as B, G, R, A, that is little-endian
    // 0xAARRGGBB, with alpha written straight.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.At(x, y);
            out.U8(p.b);
            out.U8(p.g);
            out.U8(p.r);
            out.U8(p.a);
        }
    }
}

Bytes EncodeCursor(const Picture& picture, int hotX, int hotY) {
    // Mask rows use 1 bit per pixel padded to a multiple of 4 bytes: width 32 gives 4 bytes, and
    // width 16 also gives 4.
    const int maskStride = ((picture.width + 31) / 32) * 4;
    // For 32 x 32: 4096 colour bytes plus 128 mask bytes = 4224.
    const auto imageSize = static_cast<std::uint32_t>(picture.width * picture.height * 4 + maskStride * picture.height);
    // A 6-byte header and one 16-byte directory entry put the image at offset 22.
    constexpr std::uint32_t kDirectorySize = 6 + 16;
    constexpr std::uint32_t kInfoHeaderSize = 40;
    ByteWriter out;
    out.U16(0);  // reserved
    out.U16(2);  // resource type: cursor
    out.U16(1);  // one image
    // Width and height are single bytes, so sizes above 255 would not fit.
    out.U8(static_cast<std::uint8_t>(picture.width));
    out.U8(static_cast<std::uint8_t>(picture.height));
    out.U8(0);  // no palette
    out.U8(0);
    // In a cursor file these two directory words hold the hot spot.
    out.U16(static_cast<std::uint16_t>(hotX));
    out.U16(static_cast<std::uint16_t>(hotY));
    // Bytes in the image resource: 40 + 4224 = 4264 at 32 x 32.
    out.U32(kInfoHeaderSize + imageSize);
    out.U32(kDirectorySize);
    out.U32(kInfoHeaderSize);
    out.I32(picture.width);
    out.I32(picture.height * 2);  // colour image and mask stacked
    out.U16(1);
    out.U16(32);
    out.U32(0);  // uncompressed
    out.U32(imageSize);
    // The resolution and palette counts are zero.
    out.I32(0);
    out.I32(0);
    out.U32(0);
    out.U32(0);
    WriteBgraBottomUp(out, picture);
    // AND mask: a set bit keeps the screen pixel, so it marks the fully
    // transparent pixels; readers that ignore alpha still get a clean outline.
    for (int y = picture.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskStride), 0);
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y).a == 0) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.Append(row);
    }
    return out.Data();
}

// 32-bit BMP with a version-4 header whose bit masks include alpha, the form
// that keeps the transparency when the window system loads it.
Bytes EncodeBmpWithAlpha(const Picture& picture) {
    constexpr std::uint32_t kFileHeaderSize = 14, kV4HeaderSize = 108;
    // 4096 bytes at 32 x 32 and 1024 at 16 x 16.
    const auto imageSize = static_cast<std::uint32_t>(picture.width * picture.height * 4);
    ByteWriter out;
    out.U8('B');
    out.U8('M');
    // Total file size: 14 + 108 + 4096 = 4218 for the large icon.
    out.U32(kFileHeaderSize + kV4HeaderSize + imageSize);
    out.U16(0);
    out.U16(0);
    // Pixel data starts right after both headers, at byte 122.
    out.U32(kFileHeaderSize + kV4HeaderSize);
    out.U32(kV4HeaderSize);
    out.I32(picture.width);
    out.I32(picture.height);  // positive: rows bottom-up
    out.U16(1);
    out.U16(32);
    // Compression 3 makes the four masks below define where each channel sits in the 32-bit pixel.
    out.U32(3);  // bit fields
    out.U32(imageSize);
    out.I32(2835);  // 72 dpi
    out.I32(2835);
    out.U32(0);
    out.U32(0);
    out.U32(0x00FF0000);  // red mask
    out.U32(0x0000FF00);
    out.U32(0x000000FF);
    out.U32(0xFF000000);  // alpha mask
    out.U32(0x73524742);  // colour space "sRGB"
    for (int i = 0; i < 9 + 3; ++i) out.U32(0);  // end points and gamma, unused with sRGB
    WriteBgraBottomUp(out, picture);
    return out.Data();
}

void GeneratePictures(const std::filesystem::path& outDir) {
    // Enabled arrows are black and disabled ones grey. icon06w and icon07w point up, icon08w and
    // icon09w down. Both cursors are drawn at 32, and the icon is drawn at 32 and 16 from the same
    // painter, which Draw scales.
    constexpr Rgba kEnabled{0, 0, 0, 255};
    constexpr Rgba kDisabled{120, 120, 120, 255};
    WriteFile(outDir / "icon06w.spr", EncodeSprite(ArrowPicture(true, kEnabled)));
    WriteFile(outDir / "icon07w.spr", EncodeSprite(ArrowPicture(true, kDisabled)));
    WriteFile(outDir / "icon08w.spr", EncodeSprite(ArrowPicture(false, kEnabled)));
    WriteFile(outDir / "icon09w.spr", EncodeSprite(ArrowPicture(false, kDisabled)));
    WriteFile(outDir / "playcard.cur", EncodeCursor(Draw(32, PaintHandWithCard), kPlayCardHotX, kPlayCardHotY));
    WriteFile(outDir / "nocard.cur", EncodeCursor(Draw(32, PaintCrossedOutCard), kNoCardHotX, kNoCardHotY));
    WriteFile(outDir / "icon_large.bmp", EncodeBmpWithAlpha(Draw(32, PaintIcon)));
    WriteFile(outDir / "icon_small.bmp", EncodeBmpWithAlpha(Draw(16, PaintIcon)));
}

}  // namespace
}  // namespace quillon::media

// args[0] is the output directory for all eight files.
int main(int argc, char** argv) {
    return quillon::media::RunGenerator(argc, argv, 1, "OUTPUT_DIR", [](const auto& args) {
        quillon::media::GeneratePictures(args[0]);
    });
}
