// Rasterises the four bitmap fonts of the data folder from DejaVu with
// FreeType, hinted and anti-aliased, into the ".fgf" layout of asset_formats.h.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include "byte_writer.h"
#include "generator_main.h"
#include "gfx/asset_formats.h"

namespace quillon::media {
namespace {

namespace fmt = quillon::formats;

// One output font: the target file name, a fontconfig pattern that must resolve to a DejaVu Sans
// face, and the FreeType pixel size it is rasterised at.
struct FontRecipe {
    const char* fileName;
    const char* pattern;  // fontconfig pattern
    int pixelSize;
};

// windb_10 is the everyday font: captions, menus, help rows 16 apart and combo
// items 12 apart, so its line height must stay at 12. systm12/systm12b are the
// toolkit fonts a little larger; beng8pt is 8 points at 96 dpi for card texts.
constexpr FontRecipe kFonts[] = {
    {"windb_10.fgf", "DejaVu Sans:style=Bold", 10},
    {"systm12.fgf", "DejaVu Sans:style=Book", 12},
    {"systm12b.fgf", "DejaVu Sans:style=Bold", 12},
    {"beng8pt.FGF", "DejaVu Sans:style=Book", 11},
};

// Every font covers codes 32..255, so each file holds 255 - 32 + 1 = 224 glyph records in code
// order.
constexpr int kFirstCode = 32;
constexpr int kLastCode = 255;
// Codes the face has no glyph for get a copy of this code's record, and the header stores this
// code's number.
constexpr int kDefaultCode = '?';

// One code's result: the record as written (BuildFont fills in dataOffset later), its 8-bit
// coverage rows packed without padding, and whether the face had a glyph for it.
struct RenderedGlyph {
    fmt::FgfGlyph record{};
    Bytes coverage;
    bool present = false;
};

// Resolves a pattern through fontconfig to a font file path. It throws unless a file was found and
// the matched family starts with "DejaVu Sans", so a substituted fallback family cannot slip in.
std::string FindDejaVuFile(const char* pattern) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    // The configuration and default substitutions fill in the properties that FcFontMatch needs
    // before it compares fonts.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    FcPatternDestroy(wanted);
    std::string file, family;
    FcChar8* value = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = reinterpret_cast<const char*>(value);
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch)
        family = reinterpret_cast<const char*>(value);
    if (match) FcPatternDestroy(match);
    // rfind(..., 0) is a prefix test here: it returns 0 only when family begins with the text.
    if (file.empty() || family.rfind("DejaVu Sans", 0) != 0)
        throw std::runtime_error(std::string("no DejaVu font for \"") + pattern +
                                 "\" (install fonts-dejavu-core)");
    return file;
}

// Owns one FreeType face at a fixed pixel size. Copying is deleted because the destructor frees
// the face, so a copy would free it twice.
class FaceRasteriser {
public:
    FaceRasteriser(FT_Library library, const std::string& file, int pixelSize) {
        if (FT_New_Face(library, file.c_str(), 0, &face_) != 0)
            throw std::runtime_error("FreeType cannot open " + file);
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0)
            throw std::runtime_error("FreeType cannot size " + file);
    }
    ~FaceRasteriser() { FT_Done_Face(face_); }
    FaceRasteriser(const FaceRasteriser&) = delete;
    FaceRasteriser& operator=(const FaceRasteriser&) = delete;

    // Ink extent above and below the baseline of the printable ASCII glyphs.
    // The line is measured from these rather than from the face's ascender,
    // which reserves room for accents and would make small fonts too tall.
    std::pair<int, int> AsciiInkExtent() const {
        int above = 0, below = 0;
        for (int code = 33; code <= 126; ++code) {
            const FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(code));
            // Codes without a glyph, or whose glyph fails to load, are skipped rather than
            // failing, because only the extent is wanted.
            if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
            const FT_GlyphSlot slot = face_->glyph;
            // bitmap_top is the number of rows above the baseline, and rows minus bitmap_top is
            // the number below it: a glyph 9 rows tall with top 6 reaches 3 rows below.
            above = std::max(above, slot->bitmap_top);
            below = std::max(below, static_cast<int>(slot->bitmap.rows) - slot->bitmap_top);
        }
        return {above, below};
    }

    // Renders one code hinted to 8-bit coverage. A code the face lacks returns a glyph marked
    // absent, while a glyph that exists but fails to load throws.
    RenderedGlyph Render(int code, int ascent) const {
        RenderedGlyph glyph;
        const FT_UInt index = FT_Get_Char_Index(face_, static_cast<FT_ULong>(code));
        if (index == 0) return glyph;
        if (FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
            throw std::runtime_error("FreeType cannot render code " + std::to_string(code));
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.present = true;
        glyph.record.width = static_cast<std::uint16_t>(bitmap.width);
        glyph.record.height = static_cast<std::uint16_t>(bitmap.rows);
        glyph.record.bearingX = static_cast<std::int16_t>(slot->bitmap_left);
        // bearingY counts down from the top of the line, which sits ascent rows above the
        // baseline: with ascent 10 and bitmap_top 7 the glyph starts 3 rows down.
        glyph.record.bearingY = static_cast<std::int16_t>(ascent - slot->bitmap_top);
        // advance.x is in 26.6 fixed point, and adding 32 before the shift rounds to the nearest
        // pixel: 400 gives 6 and 420 gives 7.
        glyph.record.advance = static_cast<std::int16_t>((slot->advance.x + 32) >> 6);
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // pitch is the byte distance between rows and can exceed width, so each row is copied
            // on its own to drop the padding.
            const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
            glyph.coverage.insert(glyph.coverage.end(), line, line + bitmap.width);
        }
        return glyph;
    }

private:
    FT_Face face_ = nullptr;
};

Bytes BuildFont(FT_Library library, const FontRecipe& recipe) {
    const FaceRasteriser face(library, FindDejaVuFile(recipe.pattern), recipe.pixelSize);
    const auto [ascent, descent] = face.AsciiInkExtent();
    const int lineHeight = ascent + descent + 1;  // one row of leading

    std::vector<RenderedGlyph> glyphs;
    for (int code = kFirstCode; code <= kLastCode; ++code) glyphs.push_back(face.Render(code, ascent));

    Bytes data;
    // Coverage of the present glyphs is concatenated in code order, and each offset is relative to
    // the start of this data block.
    for (RenderedGlyph& glyph : glyphs) {
        if (!glyph.present) continue;
        glyph.record.dataOffset = static_cast<std::uint32_t>(data.size());
        data.insert(data.end(), glyph.coverage.begin(), glyph.coverage.end());
    }
    // Codes the face lacks (the C1 controls 127..159) reuse the default glyph,
    // so they look the same as codes outside the range.
    const fmt::FgfGlyph fallback = glyphs[kDefaultCode - kFirstCode].record;
    for (RenderedGlyph& glyph : glyphs)
        if (!glyph.present) glyph.record = fallback;

    ByteWriter out;
    // The header fields, all little-endian through ByteWriter, come in this order: magic, version,
    // first code, glyph count, line height, ascent, default code, coverage size and a zero word.
    for (char c : fmt::kFgfMagic) out.U8(static_cast<std::uint8_t>(c));
    out.U16(fmt::kFgfVersion);
    out.U16(kFirstCode);
    out.U16(static_cast<std::uint16_t>(glyphs.size()));
    out.U16(static_cast<std::uint16_t>(lineHeight));
    out.U16(static_cast<std::uint16_t>(ascent));
    out.U16(kDefaultCode);
    out.U32(static_cast<std::uint32_t>(data.size()));
    out.U32(0);
    // Each record takes 16 bytes, and the last two are written as zero.
    for (const RenderedGlyph& glyph : glyphs) {
        out.U32(glyph.record.dataOffset);
        out.U16(glyph.record.width);
        out.U16(glyph.record.height);
        out.I16(glyph.record.bearingX);
        out.I16(glyph.record.bearingY);
        out.I16(glyph.record.advance);
        out.U16(0);
    }
    // The coverage block comes right after the record table, and record offsets count from its
    // first byte.
    out.Append(data);
    return out.Data();
}

// fontconfig must be started before FindDejaVuFile runs, and one FreeType library serves all four
// faces.
void GenerateFonts(const std::filesystem::path& outDir) {
    if (!FcInit()) throw std::runtime_error("fontconfig does not start");
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType does not start");
    // On any failure the FreeType library is released before the exception passes on to
    // RunGenerator.
    try {
        for (const FontRecipe& recipe : kFonts) WriteFile(outDir / recipe.fileName, BuildFont(library, recipe));
    } catch (...) {
        FT_Done_FreeType(library);
        throw;
    }
    FT_Done_FreeType(library);
    FcFini();
}

}  // namespace
}  // namespace quillon::media

// args[0] is the directory that receives the four font files.
int main(int argc, char** argv) {
    return quillon::media::RunGenerator(argc, argv, 1, "OUTPUT_DIR", [](const auto& args) {
        quillon::media::GenerateFonts(args[0]);
    });
}
