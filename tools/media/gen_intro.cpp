// Writes the intro video "quillonlik30.avi": four seconds of 800 x 600
// MJPEG (every frame a baseline JPEG in a RIFF AVI with an idx1 index), no
// sound. The title fades in while five cards fly up from below and fan out.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "byte_writer.h"
#include "cairo_shapes.h"
#include "generator_main.h"

namespace quillon::media {
namespace {

// The frame size in pixels is shared by the Cairo surface, the JPEG encoder and the AVI headers.
constexpr int kWidth = 800, kHeight = 600;
constexpr int kFramesPerSecond = 12;
// 48 frames at 12 fps. Frame n is drawn at n / 12 seconds, so the last one shows 3.917 s.
constexpr int kFrameCount = 4 * kFramesPerSecond;
// libjpeg quality on its 0..100 scale.
constexpr int kJpegQuality = 80;

// ---------------------------------------------------------------------------
// Drawing.

double EaseOut(double x) {
    // Cubic ease-out, fast at first and slowing to a stop: 0.5 gives 0.875. Inputs outside 0..1
    // hold the end values.
    x = std::clamp(x, 0.0, 1.0);
    return 1.0 - (1.0 - x) * (1.0 - x) * (1.0 - x);
}

void Felt(cairo_t* cr) {
    // A radial gradient centred on the frame, lighter inside radius 60 and darkening out to 560.
    // That reaches past the corners, which lie 500 from the centre, so the whole frame is covered.
    cairo_pattern_t* felt = cairo_pattern_create_radial(400, 300, 60, 400, 300, 560);
    cairo_pattern_add_color_stop_rgb(felt, 0.0, 0.10, 0.42, 0.20);
    cairo_pattern_add_color_stop_rgb(felt, 1.0, 0.02, 0.16, 0.07);
    cairo_set_source(cr, felt);
    cairo_paint(cr);
    cairo_pattern_destroy(felt);
}

// Subtracting x_bearing centres the ink rather than the pen start, so glyphs with side bearings
// still land in the middle.
void CentredText(cairo_t* cr, const char* text, double centreX, double baselineY) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_move_to(cr, centreX - extents.width / 2 - extents.x_bearing, baselineY);
    cairo_show_text(cr, text);
}

// A black copy at half the alpha, 3 px right and 3 px down, is drawn first as a drop shadow under
// the gold title.
void Title(cairo_t* cr, double alpha) {
    if (alpha <= 0) return;
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 64);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5 * alpha);
    CentredText(cr, "Quillon Solitaire", 403, 143);
    cairo_set_source_rgba(cr, 0.98, 0.82, 0.36, alpha);
    CentredText(cr, "Quillon Solitaire", 400, 140);
}

void Subtitle(cairo_t* cr, double alpha) {
    if (alpha <= 0) return;
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 24);
    cairo_set_source_rgba(cr, 0.92, 0.95, 0.88, alpha);
    CentredText(cr, "Sixty games of patience", 400, 545);
}

// A card face for the fan: rank text, suit glyph, and whether it is drawn in red.
struct FanCard {
    const char* rank;
    const char* suit;  // UTF-8 suit symbol
    bool red;
};

constexpr FanCard kFan[] = {
    {"A", "\u2660", false}, {"K", "\u2665", true}, {"Q", "\u2663", false},
    {"J", "\u2666", true},  {"10", "\u2660", false},
};

constexpr double kCardW = 104, kCardH = 164;  // twice the size of a table card

// Draws a card centred on the origin, so callers translate and rotate first. The corner rank and
// suit sit 17 px in from the left edge, and the large suit has its baseline 22 px below the
// centre.
void Card(cairo_t* cr, const FanCard& card) {
    RoundedRect(cr, -kCardW / 2, -kCardH / 2, kCardW, kCardH, 8);
    cairo_set_source_rgb(cr, 0.99, 0.99, 0.97);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (card.red) cairo_set_source_rgb(cr, 0.80, 0.05, 0.10);
    else cairo_set_source_rgb(cr, 0.05, 0.05, 0.05);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    CentredText(cr, card.rank, -kCardW / 2 + 17, -kCardH / 2 + 26);
    cairo_set_font_size(cr, 18);
    CentredText(cr, card.suit, -kCardW / 2 + 17, -kCardH / 2 + 46);
    cairo_set_font_size(cr, 60);
    CentredText(cr, card.suit, 0, 22);
}

// Card i leaves the bottom edge at 0.25 s + i * 0.3 s and settles in its
// place of the fan 0.8 s later.
void Cards(cairo_t* cr, double seconds) {
    // Five cards, placed in slots -2..2 around the middle.
    const int count = static_cast<int>(std::size(kFan));
    for (int i = 0; i < count; ++i) {
        // Cards start at 0.25, 0.55, 0.85, 1.15 and 1.45 s, each flight lasts 0.8 s, and the last
        // card settles at 2.25 s, before the subtitle begins at 2.6 s.
        const double start = 0.25 + 0.3 * i;
        const double progress = EaseOut((seconds - start) / 0.8);
        // Cards that have not started are not drawn at all, so no card appears before 0.25 s.
        if (seconds < start) continue;
        const double slot = i - (count - 1) / 2.0;
        // The final tilt is 0.22 rad per slot, so the outer cards lean by 0.44 rad.
        const double finalAngle = slot * 0.22;
        const double pivotX = 400, pivotY = 700;  // the fan turns about a point below the cards
        const double radius = 360;
        // Rest positions lie on a circle of radius 360 around (400, 700): the middle card rests at
        // (400, 340) and the outer right one near (553, 374).
        const double restX = pivotX + radius * std::sin(finalAngle);
        const double restY = pivotY - radius * std::cos(finalAngle);
        // Each card starts at (400, 720). With a half height of 82 its top edge is at 638, below
        // the 600-row frame, so it rises into view.
        const double x = 400 + (restX - 400) * progress;
        const double y = 720 + (restY - 720) * progress;
        // save/restore keeps each card's translate and rotate from adding up across the loop.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The tilt blends from 0.6 rad per slot at launch to the final fan angle, for example from
        // 1.2 to 0.44 rad for the outer right card.
        cairo_rotate(cr, finalAngle * progress + (1.0 - progress) * 0.6 * slot);
        // The shadow is filled inside the same transform, so it turns with the card, offset 5 px
        // right and 6 px down.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        RoundedRect(cr, -kCardW / 2 + 5, -kCardH / 2 + 6, kCardW, kCardH, 8);
        cairo_fill(cr);
        Card(cr, kFan[i]);
        cairo_restore(cr);
    }
}

// Painting the felt first covers the previous frame on the reused surface, and the title comes
// last so it sits over the cards.
void DrawFrame(cairo_t* cr, double seconds) {
    Felt(cr);
    Cards(cr, seconds);
    // The title fades in over the first 1.2 s, and the subtitle fades in from 2.6 s to 3.2 s.
    Title(cr, std::clamp(seconds / 1.2, 0.0, 1.0));
    Subtitle(cr, std::clamp((seconds - 2.6) / 0.6, 0.0, 1.0));
}

// ---------------------------------------------------------------------------
// Encoding.

Bytes EncodeJpeg(cairo_surface_t* surface) {
    // Flushing makes pending drawing reach the pixel data before that data is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows the output buffer itself, and the code copies it out and
    // releases it with free afterwards.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the colour settings above must be set first.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    cinfo.optimize_coding = TRUE;  // smaller Huffman tables; still baseline
    // TRUE writes complete tables, so every frame is a self-contained JPEG.
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(kWidth * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        // RGB24 keeps each pixel as a native 32-bit word with red in bits 16..23, green in 8..15
        // and blue in 0..7. The top byte is unused.
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + cinfo.next_scanline * stride);
        for (int x = 0; x < kWidth; ++x) {
            row[x * 3 + 0] = static_cast<unsigned char>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(pixels[x]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes jpeg(buffer, buffer + size);
    std::free(buffer);
    return jpeg;
}

std::vector<Bytes> RenderFrames() {
    // One surface and one context serve every frame, and each frame is encoded before the next is
    // drawn over it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    std::vector<Bytes> frames;
    for (int frame = 0; frame < kFrameCount; ++frame) {
        // save/restore drops the source, font and transform one frame sets before the next frame
        // is drawn.
        cairo_save(cr);
        DrawFrame(cr, static_cast<double>(frame) / kFramesPerSecond);
        cairo_restore(cr);
        frames.push_back(EncodeJpeg(surface));
    }
    // Cairo context errors are sticky, so one check after all frames catches a failure in any of
    // them. The result is kept because cr is destroyed next.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Cairo's text drawing loads fonts through fontconfig; release both so
    // that leak checking sees a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
    // The throw comes after cleanup, so the resources are released either way.
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cairo drawing failed");
    return frames;
}

Bytes EncodeAvi(const std::vector<Bytes>& frames) {
    // The largest frame plus its 8-byte chunk header (id and size) is given to players as the
    // buffer size: a 60000-byte frame gives 60008.
    std::size_t largest = 0;
    for (const Bytes& frame : frames) largest = std::max(largest, frame.size());
    const auto frameCount = static_cast<std::uint32_t>(frames.size());
    const auto bufferSize = static_cast<std::uint32_t>(largest + 8);
    // The AVI header flag "has index" and the index-entry flag "key frame" both have the value
    // 0x10.
    constexpr std::uint32_t kHasIndex = 0x10, kKeyFrame = 0x10;

    RiffWriter out;
    out.BeginList("RIFF", "AVI ");
    out.BeginList("LIST", "hdrl");
    out.BeginChunk("avih");
    // 83333 microseconds per frame at 12 fps.
    out.U32(1000000 / kFramesPerSecond);
    // The maximum data rate, estimated as the largest chunk times the frame rate.
    out.U32(bufferSize * kFramesPerSecond);
    out.U32(0);  // padding granularity
    out.U32(kHasIndex);
    out.U32(frameCount);
    out.U32(0);  // initial frames
    out.U32(1);  // streams
    out.U32(bufferSize);
    out.U32(kWidth);
    out.U32(kHeight);
    // Four reserved words.
    for (int i = 0; i < 4; ++i) out.U32(0);
    out.EndChunk();
    out.BeginList("LIST", "strl");
    out.BeginChunk("strh");
    out.Tag("vids");
    out.Tag("MJPG");
    out.U32(0);  // flags
    out.U16(0);  // priority
    out.U16(0);  // language
    out.U32(0);  // initial frames
    out.U32(1);  // scale
    out.U32(kFramesPerSecond);  // rate: frames per second = rate / scale
    out.U32(0);  // start
    out.U32(frameCount);
    out.U32(bufferSize);
    out.U32(0xFFFFFFFF);  // default quality
    out.U32(0);           // sample size: varies
    // Frame rectangle: left, top, right, bottom.
    out.I16(0);
    out.I16(0);
    out.I16(kWidth);
    out.I16(kHeight);
    out.EndChunk();
    out.BeginChunk("strf");
    // A BITMAPINFOHEADER: size 40, width, height, one plane, 24 bits, compression MJPG, and image
    // size 800 x 600 x 3 = 1440000.
    out.U32(40);
    out.I32(kWidth);
    out.I32(kHeight);
    out.U16(1);
    out.U16(24);
    out.Tag("MJPG");
    out.U32(kWidth * kHeight * 3);
    for (int i = 0; i < 4; ++i) out.U32(0);
    out.EndChunk();
    // Chunks close in the reverse of their opening order, strl then hdrl, because each EndChunk
    // fills in the size of the innermost open chunk.
    out.EndChunk();  // strl
    out.EndChunk();  // hdrl

    out.BeginList("LIST", "movi");
    // BeginList has just written "LIST", the size and "movi", so the tag starts 4 bytes back and
    // the first frame's offset is 4.
    const std::size_t moviStart = out.Size() - 4;  // index offsets count from the "movi" tag
    struct IndexEntry { std::uint32_t offset, size; };
    std::vector<IndexEntry> index;
    for (const Bytes& frame : frames) {
        // The offset is taken before BeginChunk, so it points at the frame's "00dc" id. Because
        // EndChunk pads odd-sized frames, later offsets already include the pad byte.
        index.push_back({static_cast<std::uint32_t>(out.Size() - moviStart), static_cast<std::uint32_t>(frame.size())});
        // "00dc" marks stream 0, compressed video.
        out.BeginChunk("00dc");
        out.Append(frame);
        out.EndChunk();
    }
    out.EndChunk();  // movi

    // The index follows the movi list inside RIFF, with one 16-byte entry per frame: id, flags,
    // offset and size.
    out.BeginChunk("idx1");
    for (const IndexEntry& entry : index) {
        out.Tag("00dc");
        // Every frame is a complete JPEG, so each one is a key frame.
        out.U32(kKeyFrame);
        out.U32(entry.offset);
        out.U32(entry.size);
    }
    out.EndChunk();
    out.EndChunk();  // RIFF
    return out.Data();
}

}  // namespace
}  // namespace quillon::media

// args[0] is the output directory. All frames are rendered in memory first, then encoded into one
// AVI and written at once.
int main(int argc, char** argv) {
    return quillon::media::RunGenerator(argc, argv, 1, "OUTPUT_DIR", [](const auto& args) {
        quillon::media::WriteFile(std::filesystem::path(args[0]) / "quillonlik30.avi",
                                  quillon::media::EncodeAvi(quillon::media::RenderFrames()));
    });
}
