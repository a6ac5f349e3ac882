/*
 * Wraps a Cairo ARGB32 image surface as a move-only Canvas, with the pixel passes and file writers
 * the artwork tool needs. Drawing goes through Cairo contexts made by NewContext and held by Pen.
 * Raw pixel access goes through Row: the surface is flushed before reading and marked dirty after
 * writing. Premultiply and Unpremultiply convert between Cairo's stored form and straight ARGB.
 * FileColour and ClearOfKey decide which pixels become the key colour and keep visible colours
 * away from it. Indexed pictures are written as RLE8 BMPs through EncodeRle8 and its row helpers,
 * and canvases are written as JPEG (encoded in memory, then WriteFile) or as PNG through Cairo.
 */
#include "canvas.h"

// jpeglib.h uses size_t and FILE without including their headers.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <cstdlib>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "gfx/asset_formats.h"

namespace quillon::art {

// Linear interpolation per channel: t 0 gives a, t 1 gives b, and 0.86 gives a colour 86% of the
// way to b, as the tinted ace disc and court panels use it. Nothing clamps the result.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Multiplies each channel and caps it at 1.0, so a factor above 1 brightens only until a channel
// saturates; e.g. 0.6 × 2 gives 1.0, not 1.2.
Colour Scale(Colour c, double factor) {
    return {std::min(1.0, c.r * factor), std::min(1.0, c.g * factor), std::min(1.0, c.b * factor)};
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    // Cairo reports a failed image creation through the surface's status rather than a null
    // pointer, so the status is checked here.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a " + std::to_string(width) + " x " +
                                 std::to_string(height) + " image");
    }
}

Canvas::~Canvas() {
    // A moved-from canvas holds a null surface, so this check skips destruction for it.
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

// Takes over the surface and leaves other with null, so only one canvas destroys it; the size
// fields are copied and stay set in other.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(std::exchange(other.surface_, nullptr)) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // The self-check keeps a self-move from destroying the surface it would then keep; the old
    // surface is released before the new one is taken.
    if (this != &other) {
        if (surface_ != nullptr) cairo_surface_destroy(surface_);
        width_ = other.width_;
        height_ = other.height_;
        surface_ = std::exchange(other.surface_, nullptr);
    }
    return *this;
}

// Each call makes a new context on the same surface; Pen pairs it with cairo_destroy.
cairo_t* Canvas::NewContext() const { return cairo_create(surface_); }

void Canvas::Blit(const Canvas& from, int sx, int sy, int w, int h, int dx, int dy) {
    // CAIRO_OPERATOR_SOURCE replaces destination pixels, alpha included, instead of compositing
    // over them. Offsetting the source by (dx - sx, dy - sy) puts from's pixel (sx, sy) at (dx,
    // dy), and the rectangle limits the copy to w × h; e.g. sx 1, dx 0 shifts from one pixel left,
    // so column 1 lands on column 0.
    Pen cr(*this);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, from.Surface(), dx - sx, dy - sy);
    cairo_rectangle(cr, dx, dy, w, h);
    cairo_fill(cr);
}

namespace {

// Address of row y in the surface's memory. The stride is in bytes and may exceed width × 4, so
// rows must be found through it; y is widened first so y × stride is computed in pointer-sized
// arithmetic. Nothing checks y, so it must be in 0..height-1.
std::uint32_t* Row(cairo_surface_t* surface, int y) {
    unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) *
                                                       cairo_image_surface_get_stride(surface));
}

// Premultiplied Cairo pixel to straight ARGB.
std::uint32_t Unpremultiply(std::uint32_t p) {
    // Alpha 0 has no recoverable colour and maps to 0; alpha 255 is already straight. Otherwise
    // each channel is c × 255 / a rounded to nearest and capped at 255, e.g. a 128, c 64 gives
    // (16320 + 64) / 128 = 128.
    const std::uint32_t a = p >> 24;
    if (a == 0) return 0;
    if (a == 255) return p;
    auto channel = [&](int shift) {
        const std::uint32_t c = (p >> shift) & 0xFF;
        return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

// Each channel becomes c × a / 255 rounded to nearest, e.g. c 255 at a 128 gives 32767 / 255 =
// 128; alpha 255 leaves channels unchanged and alpha 0 zeroes them.
std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    auto channel = [&](int shift) { return ((((p >> shift) & 0xFF) * a + 127) / 255) << shift; };
    return (a << 24) | channel(16) | channel(8) | channel(0);
}

}  // namespace

// Exact match on all three channels; a near-key colour does not count here.
bool IsKeyColour(FileRgb c) {
    const auto key = formats::kKeyColour;
    return c.r == key.r && c.g == key.g && c.b == key.b;
}

FileRgb ClearOfKey(FileRgb c) {
    // Only green changes: red and blue both at least 232 with green below 24 get green 24, e.g.
    // (240, 10, 250) becomes (240, 24, 250), while (240, 30, 250) and (200, 0, 255) pass
    // unchanged.
    if (c.r >= kNearKeyRedBlue && c.b >= kNearKeyRedBlue && c.g < kClearGreen) c.g = kClearGreen;
    return c;
}

FileRgb FileColour(std::uint32_t straight) {
    // The 128 threshold matches HardenAlpha, so a hardened canvas maps its transparent pixels to
    // the key colour. Otherwise alpha is dropped; e.g. 0x80FF00FF gives (255, 0, 255), which
    // ClearOfKey turns into (255, 24, 255).
    if ((straight >> 24) < 128) {
        const auto key = formats::kKeyColour;
        return {key.r, key.g, key.b};
    }
    return ClearOfKey({static_cast<std::uint8_t>(straight >> 16), static_cast<std::uint8_t>(straight >> 8),
                       static_cast<std::uint8_t>(straight)});
}

std::uint32_t Canvas::Pixel(int x, int y) const {
    // Flushing first makes pending Cairo drawing land in memory before the raw read; x and y must
    // lie inside the canvas.
    cairo_surface_flush(surface_);
    return Unpremultiply(Row(surface_, y)[x]);
}

void Canvas::SetPixel(int x, int y, std::uint32_t argb) {
    cairo_surface_flush(surface_);
    Row(surface_, y)[x] = Premultiply(argb);
    // mark_dirty after the raw write tells Cairo its view of the surface has changed, so later
    // drawing and the writers see the new pixel.
    cairo_surface_mark_dirty(surface_);
}

void Canvas::HardenAlpha() {
    // Works in straight colour: a pixel at alpha 128 or more keeps its unpremultiplied RGB at
    // alpha 255, where premultiplied and straight values coincide, and anything below becomes 0.
    // E.g. premultiplied 0x80400000 unpremultiplies to 0x80800000 and is stored as 0xFF800000.
    cairo_surface_flush(surface_);
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = Row(surface_, y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = Unpremultiply(row[x]);
            row[x] = (p >> 24) < 128 ? 0 : (p | 0xFF000000u);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

void Canvas::Tint(double fr, double fg, double fb) {
    // Scales the stored channel values as they are, rounding to nearest and clamping to 0..255,
    // and keeps alpha; fully transparent pixels are skipped. E.g. red 200 at factor 0.56 is 112 +
    // 0.5, stored as 112.
    cairo_surface_flush(surface_);
    auto scaled = [](std::uint32_t p, int shift, double f) {
        const double v = static_cast<double>((p >> shift) & 0xFF) * f;
        return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)) << shift;
    };
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* row = Row(surface_, y);
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = row[x];
            if ((p >> 24) == 0) continue;
            row[x] = (p & 0xFF000000u) | scaled(p, 16, fr) | scaled(p, 8, fg) | scaled(p, 0, fb);
        }
    }
    cairo_surface_mark_dirty(surface_);
}

namespace {

// Little-endian: lowest byte first, e.g. 0x0102 with 2 bytes appends 0x02 then 0x01; bytes above
// the count are dropped.
void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Truncates any existing file. A failed open leaves the stream failed, so the single check
    // after write reports both cases by throwing.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace

namespace {

// Capped at 255 because an RLE8 length is a single byte.
constexpr std::size_t kLongestRun = 255;
constexpr std::size_t kShortestRepeat = 3;  // shorter repeats cost no less as literals
constexpr std::uint8_t kEndOfLine = 0, kEndOfBitmap = 1;

// How many pixels from p (of `left`) share p[0], up to one run's worth.
std::size_t RepeatLength(const std::uint8_t* p, std::size_t left) {
    // At least 1 whenever left is at least 1, so callers always advance; e.g. 7, 7, 7, 2 gives 3.
    std::size_t n = 1;
    while (n < left && n < kLongestRun && p[n] == p[0]) ++n;
    return n;
}

// How many pixels from p come before the next repeat worth an encoded run.
std::size_t LiteralLength(const std::uint8_t* p, std::size_t left) {
    // Stops where a repeat of kShortestRepeat or more begins, at the end of the data, or at 255
    // pixels; e.g. 1, 2, 9, 9, 9 gives 2.
    std::size_t n = 0;
    while (n < left && n < kLongestRun && RepeatLength(p + n, left - n) < kShortestRepeat) ++n;
    return n;
}

void PutEncodedRuns(const std::uint8_t* p, std::size_t count, std::vector<std::uint8_t>& out) {
    // Writes the pixels as (length, index) pairs, one pair per repeat, so 1, 2 becomes 1 1, 1 2.
    for (std::size_t i = 0; i < count;) {
        const std::size_t run = RepeatLength(p + i, count - i);
        out.insert(out.end(), {static_cast<std::uint8_t>(run), p[i]});
        i += run;
    }
}

// An absolute run: escape, length, the indices, padded to an even length.
void PutAbsoluteRun(const std::uint8_t* p, std::size_t count, std::vector<std::uint8_t>& out) {
    // Escape byte 0 and then the count, which must be 3..255, since 0, 1 and 2 after an escape
    // mean end of line, end of bitmap and delta. The odd-length pad keeps each run on a 16-bit
    // boundary as RLE8 requires.
    out.insert(out.end(), {0, static_cast<std::uint8_t>(count)});
    out.insert(out.end(), p, p + count);
    if (count % 2 != 0) out.push_back(0);
}

void PutRle8Row(const std::uint8_t* row, std::size_t width, std::vector<std::uint8_t>& out) {
    // Each step takes either a repeat of three or more, or the literal stretch up to the next such
    // repeat. E.g. row 5, 5, 5, 5, 1, 2, 3, 7, 7 gives 4 5 for the repeat, then the five remaining
    // pixels as the absolute run 0 5 1 2 3 7 7 0, then 0 0 closing the row.
    for (std::size_t x = 0; x < width;) {
        const std::size_t repeat = RepeatLength(row + x, width - x);
        const std::size_t count = repeat >= kShortestRepeat ? repeat : LiteralLength(row + x, width - x);
        // Absolute runs start at three pixels: lengths 0-2 are escape codes.
        if (repeat >= kShortestRepeat || count < kShortestRepeat) {
            PutEncodedRuns(row + x, count, out);
        } else {
            PutAbsoluteRun(row + x, count, out);
        }
        x += count;
    }
    out.insert(out.end(), {0, kEndOfLine});
}

}  // namespace

std::vector<std::uint8_t> EncodeRle8(const IndexedPicture& picture) {
    // With a positive height, BMP rows are stored bottom-up while indices keeps the top row first,
    // so rows are emitted from y = height - 1 down to 0. indices must hold width × height entries.
    const auto width = static_cast<std::size_t>(picture.width);
    std::vector<std::uint8_t> out;
    for (int y = picture.height - 1; y >= 0; --y) {
        PutRle8Row(picture.indices.data() + static_cast<std::size_t>(y) * width, width, out);
    }
    out.insert(out.end(), {0, kEndOfBitmap});
    return out;
}

void WriteBmp(const IndexedPicture& picture, const std::string& path) {
    // A 14-byte file header and a 40-byte info header, then 4 bytes per palette entry, then the
    // pixels at pixelOffset, so the file size field is pixelOffset + imageBytes; e.g. a 16-colour
    // palette puts the pixels at 54 + 64 = 118.
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    constexpr std::uint32_t kRle8 = 1;
    const std::vector<std::uint8_t> pixels = EncodeRle8(picture);
    const auto imageBytes = static_cast<std::uint32_t>(pixels.size());
    const auto paletteBytes = static_cast<std::uint32_t>(picture.palette.size() * 4);
    const std::uint32_t pixelOffset = kHeaderBytes + paletteBytes;

    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + imageBytes);
    out.push_back('B');
    out.push_back('M');
    PutLe(out, pixelOffset + imageBytes, 4);
    PutLe(out, 0, 4);                   // reserved
    PutLe(out, pixelOffset, 4);
    PutLe(out, 40, 4);                  // BITMAPINFOHEADER
    PutLe(out, static_cast<std::uint32_t>(picture.width), 4);
    PutLe(out, static_cast<std::uint32_t>(picture.height), 4);  // positive: bottom-up rows
    PutLe(out, 1, 2);                   // planes
    PutLe(out, 8, 2);                   // bits per pixel
    PutLe(out, kRle8, 4);               // compression
    PutLe(out, imageBytes, 4);
    PutLe(out, 2835, 4);                // 72 dpi
    PutLe(out, 2835, 4);
    PutLe(out, static_cast<std::uint32_t>(picture.palette.size()), 4);  // palette colours
    PutLe(out, 0, 4);                   // important colours: all
    // Palette entries are stored blue, green, red, then a zero byte.
    for (const FileRgb& c : picture.palette) out.insert(out.end(), {c.b, c.g, c.r, 0});
    out.insert(out.end(), pixels.begin(), pixels.end());
    WriteFile(path, out);
}

void WriteJpeg(const Canvas& canvas, const std::string& path, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    // An encoder failure on an in-memory destination means a broken build
    // environment; unwinding through the C library is not an option, so stop.
    errors.error_exit = [](j_common_ptr common) {
        char message[JMSG_LENGTH_MAX];
        (*common->err->format_message)(common, message);
        std::fprintf(stderr, "quillon-artgen: JPEG encoder: %s\n", message);
        std::exit(1);
    };
    jpeg_create_compress(&info);

    // jpeg_mem_dest allocates and grows the buffer itself and sets size when compression finishes;
    // the buffer is released with free after the compressor is destroyed, and only then is the
    // file written.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    // Size and colour space are set before jpeg_set_defaults, which reads in_color_space to choose
    // its settings.
    info.image_width = static_cast<JDIMENSION>(canvas.Width());
    info.image_height = static_cast<JDIMENSION>(canvas.Height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = TRUE;
    // Set after jpeg_set_defaults, which would otherwise overwrite them; factor 1 on all three
    // components keeps chroma at full resolution. optimize_coding builds image-specific Huffman
    // tables.
    for (int c = 0; c < 3; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);

    // One scanline of packed RGB reused for every row; the flush makes pending Cairo drawing
    // visible to the raw reads below.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(canvas.Width()) * 3);
    cairo_surface_flush(canvas.Surface());
    // Each pass reads one surface row through Row, drops the alpha byte and hands the row to the
    // encoder.
    while (info.next_scanline < info.image_height) {
        const std::uint32_t* pixels = Row(canvas.Surface(), static_cast<int>(info.next_scanline));
        for (int x = 0; x < canvas.Width(); ++x) {
            // Premultiplied values are the colour over black, so any stray
            // transparency comes out dark rather than as a key colour.
            row[3 * x] = static_cast<JSAMPLE>((pixels[x] >> 16) & 0xFF);
            row[3 * x + 1] = static_cast<JSAMPLE>((pixels[x] >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<JSAMPLE>(pixels[x] & 0xFF);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);

    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    WriteFile(path, bytes);
}

void WritePng(const Canvas& canvas, const std::string& path) {
    // Any Cairo failure, such as an unwritable path, becomes an exception.
    if (cairo_surface_write_to_png(canvas.Surface(), path.c_str()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace quillon::art
