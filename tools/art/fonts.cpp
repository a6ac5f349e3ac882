/*
 * Supplies the text drawing for the artwork. On first use, each Face is resolved from its
 * fontconfig pattern to a DejaVu file, opened with FreeType and wrapped as a cairo font face, all
 * held by one function-local FontLibrary. SetFont puts that face on a context with fixed
 * antialiasing and no hinting, and the measuring and drawing helpers read cairo's extents for the
 * current font. ShutdownFonts releases everything and must follow the last font use, since a later
 * request would try to open a face through the null library handle.
 */
#include "fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <stdexcept>

namespace quillon::art {
namespace {

// Fontconfig patterns in the order of `Face`.
constexpr std::array<const char*, 7> kFacePatterns{
    "DejaVu Serif:style=Book",
    "DejaVu Serif:style=Bold",
    "DejaVu Serif:style=Italic",
    "DejaVu Serif:style=Bold Italic",
    "DejaVu Sans:style=Book",
    "DejaVu Sans:style=Bold",
    "DejaVu Sans Condensed:style=Condensed Bold",
};

// ftFaces_ and faces_ share the pattern list's index, which is the Face value cast to an integer.
class FontLibrary {
public:
    FontLibrary() {
        // This runs on the first Library() call, so a FreeType failure surfaces as an exception
        // from whichever font call came first.
        if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("cannot start FreeType");
    }

    cairo_font_face_t* Get(Face face) {
        const auto index = static_cast<std::size_t>(face);
        if (faces_[index] == nullptr) Load(index);
        return faces_[index];
    }

    void Shutdown() {
        for (auto& face : faces_) {
            if (face != nullptr) cairo_font_face_destroy(face);
            face = nullptr;
        }
        // Cairo caches scaled fonts that still hold the FreeType faces.
        cairo_debug_reset_static_data();
        // The FreeType faces go only after cairo has dropped its faces and caches, because a cairo
        // face made from an FT_Face keeps reading it.
        for (auto& ft : ftFaces_) {
            if (ft != nullptr) FT_Done_Face(ft);
            ft = nullptr;
        }
        if (library_ != nullptr) FT_Done_FreeType(library_);
        library_ = nullptr;
        FcFini();
    }

private:
    // Resolves the pattern with fontconfig and insists on a DejaVu file, so a
    // machine with other fonts installed can never change the artwork.
    static std::string MatchFile(const char* name) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        // FcFontMatch returns the nearest installed font even when no DejaVu exists; the two
        // substitution steps before it fill in the defaults that matching needs.
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        std::string file;
        FcChar8* path = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            file = reinterpret_cast<const char*>(path);
        }
        if (match != nullptr) FcPatternDestroy(match);
        if (file.find("DejaVu") == std::string::npos) {
            throw std::runtime_error(std::string("no DejaVu font for \"") + name +
                                     "\" (install fonts-dejavu-core)");
        }
        return file;
    }

    void Load(std::size_t index) {
        const std::string file = MatchFile(kFacePatterns[index]);
        // Opens face 0 of the matched file; the cairo face wrapping it uses no extra load flags.
        if (FT_New_Face(library_, file.c_str(), 0, &ftFaces_[index]) != 0) {
            throw std::runtime_error("cannot open font " + file);
        }
        faces_[index] = cairo_ft_font_face_create_for_ft_face(ftFaces_[index], 0);
    }

    FT_Library library_ = nullptr;
    std::array<FT_Face, kFacePatterns.size()> ftFaces_{};
    std::array<cairo_font_face_t*, kFacePatterns.size()> faces_{};
};

FontLibrary& Library() {
    static FontLibrary library;
    return library;
}

}  // namespace

void SetFont(cairo_t* cr, Face face, double pixels) {
    cairo_set_font_face(cr, Library().Get(face));
    cairo_set_font_size(cr, pixels);
    // Cairo copies the options into the context, so they are destroyed at once. Grey antialiasing
    // with hinting and hinted metrics off keeps glyph shapes and advances independent of the
    // machine's settings.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // The advance is how far the pen moves, not the ink width, so the helpers that use it centre
    // the text's spacing box.
    return extents.x_advance;
}

void DrawText(cairo_t* cr, const std::string& text, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

void DrawTextCentred(cairo_t* cr, const std::string& text, double cx, double y) {
    DrawText(cr, text, cx - TextWidth(cr, text) / 2, y);
}

void DrawTextInkCentred(cairo_t* cr, const std::string& text, double cx, double cy) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Subtracting the bearings moves from the ink box to the pen. With x bearing 1, ink width 10
    // and cx 50, the pen starts at 44 and the ink spans 45 to 55; with y bearing -10, height 10
    // and cy 50, the baseline is 55.
    DrawText(cr, text, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
}

void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double y) {
    cairo_move_to(cr, cx - TextWidth(cr, text) / 2, y);
    cairo_text_path(cr, text.c_str());
}

double FitFontSize(cairo_t* cr, Face face, const std::string& text, double pixels, double maxWidth) {
    SetFont(cr, face, pixels);
    const double width = TextWidth(cr, text);
    // Shrinks in proportion: at 20 pixels, a text 300 wide with maxWidth 240 gets 20 * 240 / 300 =
    // 16. The fitted size is left set on the context.
    if (width <= maxWidth) return pixels;
    const double fitted = pixels * maxWidth / width;
    SetFont(cr, face, fitted);
    return fitted;
}

void ShutdownFonts() { Library().Shutdown(); }

}  // namespace quillon::art
