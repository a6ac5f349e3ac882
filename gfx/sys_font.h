// The layer's built-in font: codes 32-126 in 5-pixel-wide glyphs of up to 9
// rows (7 above the baseline, 2 for descenders), in cells 8 pixels wide.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace gfx_internal {

inline constexpr int kSysGlyphWidth = 5;
inline constexpr int kSysGlyphRows = 9;
inline constexpr int kSysFirstCode = 32;
inline constexpr int kSysGlyphCount = 95;

// Row bits of one glyph; bit 4 is the leftmost pixel.
using SysGlyph = std::array<std::uint8_t, kSysGlyphRows>;

// The glyph for a character; codes without one get '?'.
const SysGlyph& SysGlyphFor(unsigned char code);

}  // namespace gfx_internal
