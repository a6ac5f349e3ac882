/*
 * Builds the table and banner artwork of the six skins from one palette table. MakeBackdrop builds
 * on MakeCloth: a radial light is painted, a per-skin texture shades the pixels, and texture 5
 * adds stars. The double border with corner ornaments and the dark status bar then go on top.
 * MakeBannerSheet draws every catalogue game name as a framed plate at the place BannerInSheet
 * gives it, in one of four banner styles. The other art files share Skin and RadialCloth from
 * here.
 */
#include "skins.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue.h"
#include "fonts.h"
#include "paint.h"

namespace quillon::art {
namespace {

// Each entry gives, in SkinLook order, felt, panel, panelLight, edge, text, textHover and outline
// colours, then the texture index, which here equals the entry's position.
const std::array<SkinLook, kSkinCount> kSkins{{
    // 1: emerald felt with gold
    {Rgb255(22, 100, 56), Rgb255(20, 50, 34), Rgb255(40, 86, 58), Rgb255(196, 154, 62), Rgb255(220, 180, 79),
     Rgb255(255, 220, 128), Rgb255(156, 214, 166), 0},
    // 2: teal cloth with parchment
    {Rgb255(30, 90, 106), Rgb255(236, 224, 192), Rgb255(250, 244, 226), Rgb255(126, 88, 46), Rgb255(0, 0, 0),
     Rgb255(98, 93, 74), Rgb255(176, 216, 222), 1},
    // 3: burgundy with mahogany and brass
    {Rgb255(106, 30, 34), Rgb255(62, 32, 22), Rgb255(102, 58, 38), Rgb255(214, 164, 70), Rgb255(235, 190, 66),
     Rgb255(255, 255, 255), Rgb255(232, 176, 156), 2},
    // 4: slate blue with frost
    {Rgb255(42, 70, 112), Rgb255(214, 224, 236), Rgb255(244, 248, 252), Rgb255(78, 100, 136), Rgb255(0, 0, 0),
     Rgb255(98, 93, 74), Rgb255(176, 200, 234), 3},
    // 5: olive meadow with sand
    {Rgb255(80, 102, 50), Rgb255(232, 218, 178), Rgb255(248, 240, 214), Rgb255(128, 106, 58), Rgb255(0, 0, 0),
     Rgb255(98, 93, 74), Rgb255(206, 224, 164), 4},
    // 6: midnight blue with stars and gold
    {Rgb255(18, 26, 60), Rgb255(22, 28, 58), Rgb255(46, 54, 96), Rgb255(182, 148, 70), Rgb255(220, 180, 79),
     Rgb255(255, 220, 128), Rgb255(156, 176, 224), 5},
}};

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 600;

// Each case returns a brightness factor near 1 for every pixel. The three noise fields use seeds
// offset by 17 and 31 from one base, so one seed fixes the whole texture.
void ClothTexture(Canvas& canvas, int kind, std::uint32_t seed) {
    const ValueNoise coarse(seed, 48);
    const ValueNoise fine(seed + 17, 6);
    const ValueNoise grain(seed + 31, 24);
    switch (kind) {
        case 0:  // felt: soft blotches
            ShadePixels(canvas, 0, 0, canvas.Width(), canvas.Height(), [&](int x, int y) { return 1 + 0.05 * coarse.At(x, y) + 0.025 * fine.At(x, y); });
            break;
        case 1:  // linen: faint threads both ways
            ShadePixels(canvas, 0, 0, canvas.Width(), canvas.Height(), [&](int x, int y) {
                // (x % 3 == 0) + (y % 3 == 0) is 0, 1 or 2, so the term is -0.018, 0 or +0.018:
                // thread crossings are lighter and gaps darker.
                return 1 + 0.04 * coarse.At(x, y) + 0.018 * ((x % 3 == 0) + (y % 3 == 0)) - 0.018;
            });
            break;
        case 2:  // wood: long horizontal grain
            ShadePixels(canvas, 0, 0, canvas.Width(), canvas.Height(), [&](int x, int y) {
                // Noise sampled at x * 0.12 changes slowly along a row. It shifts the phase of a
                // sine over y, so the stripes run long and bend.
                const double g = std::sin(y * 0.21 + 3.0 * grain.At(x * 0.12, y));
                return 1 + 0.06 * g + 0.03 * coarse.At(x, y);
            });
            break;
        case 3:  // frost: diagonal streaks
            ShadePixels(canvas, 0, 0, canvas.Width(), canvas.Height(), [&](int x, int y) {
                // Noise varies fast along x + y and slowly along x - y, so the streaks lie along
                // the diagonal.
                return 1 + 0.045 * grain.At((x + y) * 0.5, (x - y) * 0.08) + 0.03 * coarse.At(x, y);
            });
            break;
        case 4:  // weave: small alternating squares
            ShadePixels(canvas, 0, 0, canvas.Width(), canvas.Height(), [&](int x, int y) {
                // 4 x 4 squares in a checkerboard, 2.5% lighter or darker.
                const bool over = ((x / 4) + (y / 4)) % 2 == 0;
                return (over ? 1.025 : 0.975) + 0.045 * coarse.At(x, y);
            });
            break;
        default:  // night sky: smooth, the stars are drawn afterwards
            ShadePixels(canvas, 0, 0, canvas.Width(), canvas.Height(), [&](int x, int y) { return 1 + 0.07 * coarse.At(x, y); });
            break;
    }
}

// Always called with the fixed seed 977, so the same 140 stars appear in every starry cloth. They
// are drawn after the texture, so ClothTexture does not shade them.
void Stars(cairo_t* cr, std::uint32_t seed) {
    Rng rng(seed);
    for (int i = 0; i < 140; ++i) {
        const double x = rng.Unit() * kPageWidth;
        // Stars begin at row 34, under the band kept for the menu bar and score panel.
        const double y = 34 + rng.Unit() * (kPageHeight - 34);
        // Multiplying two uniform draws favours small stars; the radius ranges from 0.5 to 1.7.
        const double r = 0.5 + rng.Unit() * rng.Unit() * 1.2;
        cairo_set_source_rgba(cr, 0.95, 0.93, 0.8, 0.25 + 0.5 * rng.Unit());
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The ornament is drawn in a 40 x 40 box with its corner at (x, y). An sx or sy of -1 mirrors it
// into the other corners, and save and restore keep the transform local.
void CornerOrnament(cairo_t* cr, double x, double y, double sx, double sy, Colour c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, sx, sy);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, 0, 40);
    cairo_curve_to(cr, 0, 14, 14, 0, 40, 0);
    cairo_stroke(cr);
    cairo_move_to(cr, 6, 30);
    cairo_curve_to(cr, 8, 16, 16, 8, 30, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, 3);
    cairo_line_to(cr, 14, 7);
    cairo_line_to(cr, 10, 11);
    cairo_line_to(cr, 6, 7);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void StatusBar(cairo_t* cr, const SkinLook& look) {
    // The status texts are drawn in light theme colours, so the bar is dark.
    RoundedRectPath(cr, 20.5, 550.5, 760, 30, 6);
    const Colour bar = Scale(look.felt, 0.38);
    cairo_set_source_rgba(cr, bar.r, bar.g, bar.b, 0.88);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, look.edge.r, look.edge.g, look.edge.b, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

struct BannerStyle {
    Colour plateTop, plateBottom, border, text, textOutline;
};

// Indexed by banner sheet, in the order of kBannerSheetSkin. Sheet 0 has a dark plate with gold
// text; sheets 1 to 3 have light plates whose text outline is the plate's top colour.
const std::array<BannerStyle, kBannerSheets> kBannerStyles{{
    {Rgb255(44, 34, 26), Rgb255(14, 12, 10), Rgb255(214, 170, 70), Rgb255(240, 204, 110), Rgb255(20, 14, 8)},
    {Rgb255(250, 242, 216), Rgb255(220, 202, 160), Rgb255(126, 88, 46), Rgb255(74, 42, 16), Rgb255(250, 242, 216)},
    {Rgb255(246, 250, 254), Rgb255(198, 214, 234), Rgb255(78, 100, 136), Rgb255(22, 40, 84), Rgb255(246, 250, 254)},
    {Rgb255(248, 240, 210), Rgb255(214, 196, 146), Rgb255(112, 92, 44), Rgb255(52, 62, 18), Rgb255(248, 240, 210)},
}};

// The plate is 30 rows tall. After the border stroke, the source stays the border colour for the
// inner hairline and both diamonds.
void DrawBanner(cairo_t* cr, const BannerStyle& style, const std::string& name, double x, double y, double w) {
    const double h = 30;
    RoundedRectPath(cr, x + 1, y + 1.5, w - 2, h - 3, 12);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, style.plateTop.r, style.plateTop.g, style.plateTop.b);
    cairo_pattern_add_color_stop_rgb(p, 1, style.plateBottom.r, style.plateBottom.g, style.plateBottom.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    SetColour(cr, style.border);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    RoundedRectPath(cr, x + 4.5, y + 4.5, w - 9, h - 9, 9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    for (double side : {x + 12.0, x + w - 12.0}) {
        cairo_move_to(cr, side, y + 10);
        cairo_line_to(cr, side + 4, y + 15);
        cairo_line_to(cr, side, y + 20);
        cairo_line_to(cr, side - 4, y + 15);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The width allows 44 pixels for the diamonds and margins. For example, a 300-wide banner fits
    // its name within 256.
    FitFontSize(cr, Face::SerifBold, name, 19, w - 44);
    cairo_new_path(cr);
    TextPathCentred(cr, name, x + w / 2, y + 21.5);
    SetColour(cr, style.textOutline);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline is stroked first and the fill drawn over it, so only the outer half of the
    // 2.2-pixel stroke stays visible.
    cairo_stroke_preserve(cr);
    SetColour(cr, style.text);
    cairo_fill(cr);
}

}  // namespace

// Cairo pads gradients by default, so points inside inner get the 128% felt and points beyond
// outer the 62% felt.
void RadialCloth(cairo_t* cr, Colour felt, double cx, double cy, double inner, double outer) {
    const Colour centre = Scale(felt, 1.28);
    const Colour rim = Scale(felt, 0.62);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, inner, cx, cy, outer);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// skin must be 0..kSkinCount-1; the index is not checked.
const SkinLook& Skin(int skin) { return kSkins[static_cast<std::size_t>(skin)]; }

Canvas MakeCloth(int skin) {
    const SkinLook& look = Skin(skin);
    Canvas page(kPageWidth, kPageHeight);
    {
        Pen cr(page);
        // The light centre (400, 330) sits 30 rows below the page centre.
        RadialCloth(cr, look.felt, 400, 330, 60, 560);
    }
    // The seed 101 + skin keeps each skin's texture the same on every run.
    ClothTexture(page, look.texture, 101u + static_cast<std::uint32_t>(skin));
    if (look.texture == 5) {
        Pen cr(page);
        Stars(cr, 977u);
    }
    return page;
}

void DrawTableBorder(cairo_t* cr, const SkinLook& look, double top, bool topOrnaments) {
    const Colour line = Mix(look.felt, look.edge, 0.55);
    cairo_set_source_rgba(cr, line.r, line.g, line.b, 0.6);
    cairo_set_line_width(cr, 1);
    // With top 36, the outer line spans rows 36.5..593.5 and the inner one rows 40.5..589.5.
    RoundedRectPath(cr, 6.5, top + 0.5, kPageWidth - 13, kPageHeight - top - 7, 10);
    cairo_stroke(cr);
    RoundedRectPath(cr, 10.5, top + 4.5, kPageWidth - 21, kPageHeight - top - 15, 8);
    cairo_stroke(cr);
    const double bottom = kPageHeight - 14;
    if (topOrnaments) {
        CornerOrnament(cr, 14, top + 8, 1, 1, look.edge);
        CornerOrnament(cr, kPageWidth - 14, top + 8, -1, 1, look.edge);
    }
    // The bottom ornaments sit at row 586, mirrored upwards with sy = -1.
    CornerOrnament(cr, 14, bottom, 1, -1, look.edge);
    CornerOrnament(cr, kPageWidth - 14, bottom, -1, -1, look.edge);
}

Canvas MakeBackdrop(int skin) {
    Canvas page = MakeCloth(skin);
    Pen cr(page);
    // The top 36 rows hold the menu bar and the score panel.
    DrawTableBorder(cr, Skin(skin), 36, true);
    // The status bar is drawn after the border, so it covers the border lines where they cross.
    StatusBar(cr, Skin(skin));
    return page;
}

Canvas MakeBannerSheet(int sheet) {
    Canvas canvas(900, 900);
    {
        Pen cr(canvas);
        const BannerStyle& style = kBannerStyles[static_cast<std::size_t>(sheet)];
        // Games are numbered from 1 to kGameCount, and every one is drawn on every sheet.
        for (int id = 1; id <= kGameCount; ++id) {
            const ui::BannerPlace at = BannerInSheet(id);
            DrawBanner(cr, style, std::string(GameName(id)), at.x, at.y, at.width);
        }
    }
    canvas.HardenAlpha();
    return canvas;
}

}  // namespace quillon::art
