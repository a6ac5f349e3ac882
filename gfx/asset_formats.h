// File formats shared by the graphics layer (which reads them) and the asset
// generator in tools/ (which writes them). Header-only and free of any other
// project code so that both sides can include it.
//
// All multi-byte numbers are little-endian. Readers must treat every field as
// untrusted: check the magic, the version, every size against the file length
// and every offset against the data block before touching pixels.
#pragma once

#include <cstdint>

namespace quillon::formats {

// ---------------------------------------------------------------------------
// Transparency key colours.
//
// The layer keeps a 256-entry palette of its own for 8-bit mode; entries 34 and
// 253 are the transparent ones. Artwork above 8 bits marks transparent pixels
// with exactly these RGB values. The generator paints only kKeyColour; the
// second key exists because the palette has two transparent entries. At 16 bits
// both keys and any colour that quantises to the same 5-6-5 value are
// transparent, so artwork keeps clear of near-magenta colours.
// ---------------------------------------------------------------------------
struct Rgb {
    std::uint8_t r, g, b;
};
inline constexpr int kKeyPaletteIndex = 34;
inline constexpr int kKeyPaletteIndex2 = 253;
inline constexpr Rgb kKeyColour{255, 0, 255};
inline constexpr Rgb kKeyColour2{254, 0, 254};

// ---------------------------------------------------------------------------
// ".fgf": bitmap font, Latin-1, anti-aliased.
//
//   FgfHeader                      24 bytes
//   FgfGlyph[glyphCount]           16 bytes each, for codes firstCode ..
//                                  firstCode + glyphCount - 1
//   coverage bytes                 the rest of the file: one byte per pixel,
//                                  0 = background, 255 = full text colour,
//                                  rows top to bottom, each glyph `width`
//                                  bytes wide and `height` rows high
//
// A glyph is drawn with its top-left pixel at
// (penX + bearingX, lineTop + bearingY); the pen then moves `advance` pixels
// right. `lineHeight` is the height that text measuring reports, `ascent` the
// distance from the line top to the baseline. A code outside the glyph range
// is drawn as `defaultCode` (normally '?').
// ---------------------------------------------------------------------------
inline constexpr char kFgfMagic[4] = {'Q', 'F', 'G', 'F'};
inline constexpr std::uint16_t kFgfVersion = 1;

#pragma pack(push, 1)
struct FgfHeader {
    char magic[4];              // "QFGF"
    std::uint16_t version;      // kFgfVersion
    std::uint16_t firstCode;    // first Latin-1 code with a glyph (usually 32)
    std::uint16_t glyphCount;   // number of glyph records (at most 256 - firstCode)
    std::uint16_t lineHeight;   // pixels from one line top to the next
    std::uint16_t ascent;       // pixels from the line top to the baseline
    std::uint16_t defaultCode;  // glyph used for codes without one
    std::uint32_t dataSize;     // bytes of coverage data after the glyph table
    std::uint32_t reserved;     // 0
};

struct FgfGlyph {
    std::uint32_t dataOffset;   // offset of the first coverage byte in the data block
    std::uint16_t width;        // bitmap width in pixels (0 for a blank glyph)
    std::uint16_t height;       // bitmap height in pixels
    std::int16_t bearingX;      // left edge of the bitmap relative to the pen
    std::int16_t bearingY;      // top edge of the bitmap relative to the line top
    std::int16_t advance;       // pen movement after this glyph
    std::uint16_t reserved;     // 0
};
#pragma pack(pop)

static_assert(sizeof(FgfHeader) == 24);
static_assert(sizeof(FgfGlyph) == 16);

// ---------------------------------------------------------------------------
// ".spr": pixel-run sprite, drawn with transparency.
//
//   SprHeader                      12 bytes
//   for each row, top to bottom:
//     uint16 runCount
//     runCount runs of: uint16 skip (transparent pixels before the run),
//                       uint16 length, then length RGB triples (3 bytes each)
//
// Pixels not covered by a run are transparent. The runs of one row must not
// reach past `width`; a reader refuses a file where they do, or where the data
// ends early.
// ---------------------------------------------------------------------------
inline constexpr char kSprMagic[4] = {'Q', 'S', 'P', 'R'};
inline constexpr std::uint16_t kSprVersion = 1;

#pragma pack(push, 1)
struct SprHeader {
    char magic[4];              // "QSPR"
    std::uint16_t version;      // kSprVersion
    std::uint16_t width;        // pixels
    std::uint16_t height;       // pixels
    std::uint16_t reserved;     // 0
};
#pragma pack(pop)

static_assert(sizeof(SprHeader) == 12);

}  // namespace quillon::formats
