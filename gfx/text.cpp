// ".fgf" bitmap fonts, text measuring and printing, and the built-in font.
#include <algorithm>

#include "gfx/context.h"
#include "gfx/sys_font.h"

namespace gfx_internal {

// Codes below firstCode give a negative index, and codes past the table give an index at or beyond
// its size; both get the default glyph. With firstCode 32 and 95 glyphs, code 10 gives -22 and
// code 200 gives 168, so each draws glyphs[defaultIndex], which ParseFont keeps inside the table.
const Glyph& Font::GlyphFor(unsigned char code) const {
    const int index = code - firstCode;
    return index >= 0 && index < static_cast<int>(glyphs.size()) ? glyphs[index]
                                                                  : glyphs[defaultIndex];
}

}  // namespace gfx_internal

using namespace gfx_internal;

namespace {

namespace f = quillon::formats;

// Files over 16 MiB are refused before parsing, and any glyph side over 1024 pixels is refused
// record by record.
constexpr std::size_t kMaxFontFileBytes = 16u << 20;
constexpr int kMaxGlyphSide = 1024;

// The record holds the coverage offset at 0, width and height at 4 and 6, signed bearings at 8 and
// 10, a signed advance at 12, and a field at 14 that must be 0. The bounds test adds a 32-bit
// offset to a 64-bit byte count, so an offset near the 32-bit limit cannot wrap below dataSize.
bool ParseGlyphRecord(const std::uint8_t* record, std::size_t dataSize, Glyph& glyph) {
    const std::uint32_t offset = ReadU32(record);
    glyph.width = ReadU16(record + 4);
    glyph.height = ReadU16(record + 6);
    glyph.bearingX = static_cast<std::int16_t>(ReadU16(record + 8));
    glyph.bearingY = static_cast<std::int16_t>(ReadU16(record + 10));
    glyph.advance = static_cast<std::int16_t>(ReadU16(record + 12));
    glyph.dataOffset = offset;
    const std::uint64_t bytes = static_cast<std::uint64_t>(glyph.width) * glyph.height;
    return ReadU16(record + 14) == 0 && glyph.width <= kMaxGlyphSide &&
           glyph.height <= kMaxGlyphSide && glyph.advance >= 0 && offset + bytes <= dataSize;
}

// The file is laid out as header, then glyphCount records, then coverage data that must fill the
// rest of the file exactly. The rule firstCode + glyphCount <= 256 keeps every code within what an
// unsigned char can hold, and defaultCode must name a glyph in the table. On failure the function
// returns false and may leave font partly filled; GfxLoadFont then drops it.
bool ParseFont(const std::vector<std::uint8_t>& file, Font& font) {
    constexpr std::size_t kHeader = sizeof(f::FgfHeader), kRecord = sizeof(f::FgfGlyph);
    if (file.size() < kHeader || !std::equal(f::kFgfMagic, f::kFgfMagic + 4, file.begin())) {
        return false;
    }
    const std::uint8_t* h = file.data();
    const int firstCode = ReadU16(h + 6), glyphCount = ReadU16(h + 8);
    const int lineHeight = ReadU16(h + 10), ascent = ReadU16(h + 12), defaultCode = ReadU16(h + 14);
    const std::uint32_t dataSize = ReadU32(h + 16);
    const std::size_t tableEnd = kHeader + kRecord * static_cast<std::size_t>(glyphCount);
    if (ReadU16(h + 4) != f::kFgfVersion || ReadU32(h + 20) != 0 || glyphCount == 0 ||
        firstCode + glyphCount > 256 || lineHeight == 0 || lineHeight > kMaxGlyphSide ||
        ascent > lineHeight || defaultCode < firstCode || defaultCode >= firstCode + glyphCount ||
        tableEnd > file.size() || dataSize != file.size() - tableEnd) {
        return false;
    }
    font.firstCode = firstCode;
    font.lineHeight = lineHeight;
    font.defaultIndex = defaultCode - firstCode;
    font.glyphs.resize(glyphCount);
    for (int i = 0; i < glyphCount; ++i) {
        if (!ParseGlyphRecord(h + kHeader + kRecord * i, dataSize, font.glyphs[i])) return false;
    }
    // Glyph offsets count from the first byte after the record table, so only that part of the
    // file is kept.
    font.data.assign(file.begin() + static_cast<std::ptrdiff_t>(tableEnd), file.end());
    return true;
}

// Returns nullptr when the selected handle is not loaded; each caller takes that to mean the
// built-in font.
const Font* SelectedFont() {
    const Context& c = Current();
    const auto it = c.fonts.find(c.selectedFont);
    return it == c.fonts.end() ? nullptr : &it->second;
}

// Collapses any value to -1, 0 or 1, so GfxJustify(5, -3) stores {1, -1}.
int Sign(int v) { return (v > 0) - (v < 0); }

// Top-left corner of a text box of the given size placed at the cursor.
void PlaceText(const Justification& j, std::int64_t width, std::int64_t height, std::int64_t& left,
               std::int64_t& top) {
    // A negative setting starts the box at the cursor, zero centres it, and a positive one ends it
    // on the cursor, inclusive. With width 40 and cursorX 100, left is 100, 80 or 61; the last
    // covers columns 61..100.
    const Context& c = Current();
    left = j.horizontal < 0 ? c.cursorX : j.horizontal == 0 ? c.cursorX - width / 2
                                                            : c.cursorX - width + 1;
    top = j.vertical < 0 ? c.cursorY : j.vertical == 0 ? c.cursorY - height / 2
                                                       : c.cursorY - height + 1;
}

void DrawGlyph(Buffer& buffer, const Font& font, const Glyph& glyph, std::int64_t x,
               std::int64_t y) {
    const Context& c = Current();
    // Coverage is one byte per pixel, row-major with the glyph width as the stride, starting at
    // the glyph's offset into the font data.
    const std::uint8_t* coverage = font.data.data() + glyph.dataOffset;
    // Only pixels inside the buffer's clip are visited. Indices are measured from the glyph's own
    // origin, so a glyph cut by the clip still reads the right bytes.
    const Box visible = Intersect({x, y, x + glyph.width, y + glyph.height}, buffer.clip);
    for (std::int64_t py = visible.top; py < visible.bottom; ++py) {
        for (std::int64_t px = visible.left; px < visible.right; ++px) {
            BlendPixel(buffer, px, py, c.colour, coverage[(py - y) * glyph.width + (px - x)],
                       c.depth);
        }
    }
}

// Cells sit kGfxSysCharWidth apart and the box is kGfxSysLineHeight tall, whatever the characters
// are. Each set bit is blended at full strength, 255.
void PrintWithSysFont(const Justification& justification, std::string_view text) {
    Context& c = Current();
    Buffer* buffer = c.Active();
    if (buffer == nullptr) return;
    std::int64_t left = 0, top = 0;
    PlaceText(justification, static_cast<std::int64_t>(text.size()) * kGfxSysCharWidth,
              kGfxSysLineHeight, left, top);
    for (const char ch : text) {
        const SysGlyph& glyph = SysGlyphFor(static_cast<unsigned char>(ch));
        for (int row = 0; row < kSysGlyphRows; ++row) {
            for (int column = 0; column < kSysGlyphWidth; ++column) {
                // Shifting left by column moves bit 4 - column into bit 4, so column 0 tests bit 4
                // (the leftmost pixel) and column 4 tests bit 0.
                if ((glyph[row] << column) & 0x10) {
                    // One blank column on the left of each 8-pixel cell.
                    BlendPixel(*buffer, left + 1 + column, top + row, c.colour, 255, c.depth);
                }
            }
        }
        left += kGfxSysCharWidth;
    }
}

}  // namespace

// Returns 0 when the file can't be read, is over the size cap or fails to parse, and a failed load
// uses up no handle. Loading a font does not select it.
int GfxLoadFont(const std::string& file) {
    std::vector<std::uint8_t> bytes;
    Font font;
    if (!ReadFile(file, kMaxFontFileBytes, bytes) || !ParseFont(bytes, font)) return 0;
    Context& c = Current();
    const int handle = c.nextFont++;
    c.fonts.emplace(handle, std::move(font));
    return handle;
}

void GfxSelectFont(int handle) {
    Context& c = Current();
    // A handle that isn't loaded selects 0, the same value unloading falls back to.
    c.selectedFont = c.fonts.count(handle) != 0 ? handle : 0;
}

void GfxUnloadFont(int handle) {
    Context& c = Current();
    // A handle of -1 unloads every font; erase ignores any other handle that isn't loaded.
    if (handle == -1) {
        c.fonts.clear();
    } else {
        c.fonts.erase(handle);
    }
    // If the selected font was removed, the selection falls back to 0.
    if (c.fonts.count(c.selectedFont) == 0) c.selectedFont = 0;
}

void GfxJustify(int horizontal, int vertical) {
    Current().justify = {Sign(horizontal), Sign(vertical)};
}

void GfxSysJustify(int horizontal, int vertical) {
    Current().sysJustify = {Sign(horizontal), Sign(vertical)};
}

namespace {

std::int64_t TextWidth(const Font* font, std::string_view text) {
    if (font == nullptr) return static_cast<std::int64_t>(text.size()) * kGfxSysCharWidth;
    std::int64_t width = 0;
    for (const char ch : text) width += font->GlyphFor(static_cast<unsigned char>(ch)).advance;
    return width;
}

}  // namespace

int GfxTextWidth(std::string_view text) {
    // A sum of advances can exceed the int range, so it is clamped to INT32_MAX.
    return static_cast<int>(std::min<std::int64_t>(TextWidth(SelectedFont(), text), INT32_MAX));
}

// The height is the line height for any text, empty text included.
int GfxTextHeight(std::string_view /*text*/) {
    const Font* font = SelectedFont();
    return font == nullptr ? kGfxSysLineHeight : font->lineHeight;
}

void GfxPrint(std::string_view text) {
    Context& c = Current();
    const Font* font = SelectedFont();
    // With no loaded font selected, the built-in font is drawn using the GfxJustify setting, not
    // the GfxSysJustify one.
    if (font == nullptr) {
        PrintWithSysFont(c.justify, text);
        return;
    }
    Buffer* buffer = c.Active();
    if (buffer == nullptr) return;
    std::int64_t penX = 0, top = 0;
    // The box is placed from the sum of advances and the line height. Each glyph is then drawn at
    // the pen plus its bearings, so bearings can put ink outside the box. The cursor is not moved.
    PlaceText(c.justify, TextWidth(font, text), font->lineHeight, penX, top);
    for (const char ch : text) {
        const Glyph& glyph = font->GlyphFor(static_cast<unsigned char>(ch));
        DrawGlyph(*buffer, *font, glyph, penX + glyph.bearingX, top + glyph.bearingY);
        penX += glyph.advance;
    }
}

// Always draws with the built-in font, even when a loaded font is selected.
void GfxSysPrint(std::string_view text) { PrintWithSysFont(Current().sysJustify, text); }
