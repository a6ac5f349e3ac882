// The 21 card backs and the empty-place pictures.
#include <array>
#include <cmath>

#include "cards.h"

namespace quillon::art {
namespace {

// Each value has its own fill function, chosen in PatternFill.
enum class Pattern { Lattice, Checks, Stripes, Dots, Frames, Waves, Crosshatch, Scales, Rays, Medallion,
                     Plaid, Chevrons, Stars, Rings, Brick };

// ground is painted over the whole inner area first and figure draws the pattern over it.
// Medallion and Plaid also use ground for their own parts.
struct BackDesign {
    Pattern pattern;
    Colour ground;
    Colour figure;
};

// Indexed by the back number passed to DrawBack. Several patterns appear more than once with other
// colours.
const std::array<BackDesign, kBackCount> kBacks{{
    {Pattern::Lattice, Rgb255(30, 58, 138), Rgb255(196, 212, 244)},
    {Pattern::Lattice, Rgb255(156, 24, 34), Rgb255(244, 204, 200)},
    {Pattern::Checks, Rgb255(28, 98, 52), Rgb255(236, 230, 200)},
    {Pattern::Stripes, Rgb255(24, 34, 84), Rgb255(220, 178, 72)},
    {Pattern::Dots, Rgb255(176, 30, 40), Rgb255(252, 244, 236)},
    {Pattern::Frames, Rgb255(16, 106, 112), Rgb255(232, 244, 240)},
    {Pattern::Waves, Rgb255(34, 84, 170), Rgb255(170, 210, 246)},
    {Pattern::Crosshatch, Rgb255(104, 62, 30), Rgb255(226, 196, 150)},
    {Pattern::Scales, Rgb255(30, 88, 56), Rgb255(220, 184, 84)},
    {Pattern::Rays, Rgb255(178, 40, 24), Rgb255(244, 150, 60)},
    {Pattern::Medallion, Rgb255(22, 32, 80), Rgb255(226, 184, 80)},
    {Pattern::Plaid, Rgb255(150, 28, 36), Rgb255(40, 96, 60)},
    {Pattern::Chevrons, Rgb255(78, 40, 118), Rgb255(204, 186, 232)},
    {Pattern::Stars, Rgb255(14, 20, 56), Rgb255(236, 200, 90)},
    {Pattern::Rings, Rgb255(20, 96, 104), Rgb255(240, 228, 190)},
    {Pattern::Brick, Rgb255(120, 56, 36), Rgb255(236, 214, 180)},
    {Pattern::Checks, Rgb255(36, 36, 40), Rgb255(160, 164, 172)},
    {Pattern::Stripes, Rgb255(150, 24, 40), Rgb255(246, 232, 214)},
    {Pattern::Medallion, Rgb255(160, 26, 30), Rgb255(236, 196, 90)},
    {Pattern::Scales, Rgb255(28, 70, 150), Rgb255(236, 242, 252)},
    {Pattern::Lattice, Rgb255(52, 56, 62), Rgb255(196, 200, 206)},
}};

// A rectangle in the card's own units, after DrawBack's translate.
struct Area {
    double x, y, w, h;
};

// Diagonal lines both ways, 6 apart, with a dot at each crossing. d starts at -h, so lines that
// start left of the area still cover its lower left. The lines are not cut here; DrawBack's clip
// keeps them inside.
void LatticeFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 0.9);
    for (double d = -a.h; d < a.w + a.h; d += 6) {
        cairo_move_to(cr, a.x + d, a.y);
        cairo_line_to(cr, a.x + d + a.h, a.y + a.h);
        cairo_move_to(cr, a.x + d, a.y);
        cairo_line_to(cr, a.x + d - a.h, a.y + a.h);
    }
    cairo_stroke(cr);
    for (double y = a.y; y <= a.y + a.h; y += 6) {
        // Odd rows of dots start 3 further right: the row at a.y + 6 starts at a.x + 3.
        for (double x = a.x + (static_cast<int>((y - a.y) / 6) % 2) * 3; x <= a.x + a.w; x += 6) {
            cairo_arc(cr, x, y, 0.9, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// Squares of 5 px where i + j is even. The last row and column may run past the area, and the clip
// cuts them.
void ChecksFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    const double s = 5;
    for (int j = 0; j * s < a.h; ++j) {
        for (int i = 0; i * s < a.w; ++i) {
            if ((i + j) % 2 == 0) cairo_rectangle(cr, a.x + i * s, a.y + j * s, s, s);
        }
    }
    cairo_fill(cr);
}

// Lines of width 2 from the lower left to the upper right, 6 apart. Starting at -h fills the lower
// left corner.
void StripesFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 2);
    for (double d = -a.h; d < a.w; d += 6) {
        cairo_move_to(cr, a.x + d, a.y + a.h);
        cairo_line_to(cr, a.x + d + a.h, a.y);
    }
    cairo_stroke(cr);
}

// Dots on a 6 px grid, odd rows shifted 3. The loops go 6 past the edges so shifted rows still
// reach them. Each dot is its own sub-path, so no lines join the circles.
void DotsFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    for (int j = 0; j * 6 < a.h + 6; ++j) {
        for (int i = 0; i * 6 < a.w + 6; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, a.x + i * 6 + (j % 2) * 3, a.y + j * 6, 1.6, 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
}

// Nested rounded frames at insets 2, 6, 10 ... while twice the inset is less than w - 2. For w =
// 40 the insets are 2, 6, 10, 14, 18.
void FramesFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1.2);
    for (double inset = 2; inset * 2 < a.w - 2; inset += 4) {
        RoundedRectPath(cr, a.x + inset, a.y + inset, a.w - 2 * inset, a.h - 2 * inset, 2);
    }
    cairo_stroke(cr);
}

// Rows 5 apart, each a polyline with one point per pixel along a sine of height 1.6. One extra row
// covers the bottom edge.
void WavesFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1.3);
    for (double y = a.y; y < a.y + a.h + 5; y += 5) {
        cairo_move_to(cr, a.x, y);
        for (double x = a.x; x <= a.x + a.w; x += 1) cairo_line_to(cr, x, y + 1.6 * std::sin((x - a.x) * 0.55));
    }
    cairo_stroke(cr);
}

void CrosshatchFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1);
    for (double x = a.x + 2; x < a.x + a.w; x += 4) {
        cairo_move_to(cr, x, a.y);
        cairo_line_to(cr, x, a.y + a.h);
    }
    for (double y = a.y + 2; y < a.y + a.h; y += 4) {
        cairo_move_to(cr, a.x, y);
        cairo_line_to(cr, a.x + a.w, y);
    }
    cairo_stroke(cr);
}

// Half circles of radius 4, drawn from 0 to pi and so curving downward, 8 apart. Rows are 4 apart,
// and odd rows are shifted 4. i starts at -1 so shifted rows still cover the left edge.
void ScalesFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1);
    for (int j = 0; j * 4 < a.h + 8; ++j) {
        for (int i = -1; i * 8 < a.w + 8; ++i) {
            const double cx = a.x + i * 8 + (j % 2) * 4;
            const double cy = a.y + j * 4;
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, 4, 0, M_PI);
        }
    }
    cairo_stroke(cr);
}

// Twelve 15-degree wedges from the centre, each followed by an equal gap. Their length of 80 is
// cut back by the clip in DrawBack.
void RaysFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    const double cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    for (int i = 0; i < 24; i += 2) {
        const double a0 = i * M_PI / 12, a1 = (i + 1) * M_PI / 12;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 80 * std::cos(a0), cy + 80 * std::sin(a0));
        cairo_line_to(cr, cx + 80 * std::cos(a1), cy + 80 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// A lattice in a mix of the two colours, then a disc of radius 13. The disc is filled with ground
// to hide the lattice, and its kept path is stroked as the outer ring.
void MedallionFill(cairo_t* cr, const Area& a, Colour ground, Colour figure) {
    LatticeFill(cr, a, Mix(ground, figure, 0.45));
    const double cx = a.x + a.w / 2, cy = a.y + a.h / 2;
    // Clears whatever path the lattice left, so the disc starts on its own.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
    SetColour(cr, ground);
    cairo_fill_preserve(cr);
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Stroking cleared the path, so this inner ring of radius 10 is drawn alone before the star is
    // filled.
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    StarPath(cr, cx, cy, 8, 3.4);
    cairo_fill(cr);
}

// Vertical bands 4 wide every 12, then horizontal bands at 70% opacity so the crossings show both.
// Pale thread lines at offset 9 are drawn last.
void PlaidFill(cairo_t* cr, const Area& a, Colour ground, Colour figure) {
    SetColour(cr, Mix(figure, ground, 0.3));
    for (double x = a.x + 3; x < a.x + a.w; x += 12) cairo_rectangle(cr, x, a.y, 4, a.h);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, figure.r, figure.g, figure.b, 0.7);
    for (double y = a.y + 3; y < a.y + a.h; y += 12) cairo_rectangle(cr, a.x, y, a.w, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.95, 0.9, 0.75);
    cairo_set_line_width(cr, 0.7);
    for (double x = a.x + 9; x < a.x + a.w; x += 12) {
        cairo_move_to(cr, x, a.y);
        cairo_line_to(cr, x, a.y + a.h);
    }
    for (double y = a.y + 9; y < a.y + a.h; y += 12) {
        cairo_move_to(cr, a.x, y);
        cairo_line_to(cr, a.x + a.w, y);
    }
    cairo_stroke(cr);
}

// Zigzag rows 6 apart with peaks every 8. The rows start 6 above and end 6 below the area, and run
// 8 past its right edge, so no edge is left bare.
void ChevronsFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1.8);
    for (double y = a.y - 6; y < a.y + a.h + 6; y += 6) {
        cairo_move_to(cr, a.x, y + 4);
        for (double x = a.x; x <= a.x + a.w + 8; x += 8) {
            cairo_line_to(cr, x + 4, y);
            cairo_line_to(cr, x + 8, y + 4);
        }
    }
    cairo_stroke(cr);
}

// Stars on a grid 10 wide and 9 high, odd rows shifted 5, all filled at once.
void StarsFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    for (int j = 0; j * 9 < a.h + 9; ++j) {
        for (int i = 0; i * 10 < a.w + 10; ++i) {
            StarPath(cr, a.x + 3 + i * 10 + (j % 2) * 5, a.y + 4 + j * 9, 3, 1.3);
        }
    }
    cairo_fill(cr);
}

// Circles of radius 5.6 on an 8 px grid, so neighbours overlap, because 11.2 > 8.
void RingsFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 0.9);
    for (int j = 0; j * 8 < a.h + 8; ++j) {
        for (int i = 0; i * 8 < a.w + 8; ++i) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, a.x + i * 8, a.y + j * 8, 5.6, 0, 2 * M_PI);
        }
    }
    cairo_stroke(cr);
}

void BrickFill(cairo_t* cr, const Area& a, Colour figure) {
    SetColour(cr, figure);
    cairo_set_line_width(cr, 1);
    for (int j = 0; j * 5 < a.h; ++j) {
        const double y = a.y + j * 5 + 0.5;
        cairo_move_to(cr, a.x, y);
        cairo_line_to(cr, a.x + a.w, y);
        for (double x = a.x + (j % 2) * 5; x < a.x + a.w; x += 10) {
            cairo_move_to(cr, x + 0.5, y);
            cairo_line_to(cr, x + 0.5, y + 5);
        }
    }
    cairo_stroke(cr);
}

void PatternFill(cairo_t* cr, const BackDesign& d, const Area& a) {
    switch (d.pattern) {
        case Pattern::Lattice: LatticeFill(cr, a, d.figure); break;
        case Pattern::Checks: ChecksFill(cr, a, d.figure); break;
        case Pattern::Stripes: StripesFill(cr, a, d.figure); break;
        case Pattern::Dots: DotsFill(cr, a, d.figure); break;
        case Pattern::Frames: FramesFill(cr, a, d.figure); break;
        case Pattern::Waves: WavesFill(cr, a, d.figure); break;
        case Pattern::Crosshatch: CrosshatchFill(cr, a, d.figure); break;
        case Pattern::Scales: ScalesFill(cr, a, d.figure); break;
        case Pattern::Rays: RaysFill(cr, a, d.figure); break;
        case Pattern::Medallion: MedallionFill(cr, a, d.ground, d.figure); break;
        case Pattern::Plaid: PlaidFill(cr, a, d.ground, d.figure); break;
        case Pattern::Chevrons: ChevronsFill(cr, a, d.figure); break;
        case Pattern::Stars: StarsFill(cr, a, d.figure); break;
        case Pattern::Rings: RingsFill(cr, a, d.figure); break;
        case Pattern::Brick: BrickFill(cr, a, d.figure); break;
    }
}

// A card-sized rounded outline at x. It is inset 1, so half of the 2 px stroke stays on the card.
void EmptyOutline(cairo_t* cr, double x, Colour line) {
    RoundedRectPath(cr, x + 1, 1, kCardWidth - 2, kCardHeight - 2, 4);
    SetColour(cr, line);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

}  // namespace

// back must lie in 0..kBackCount-1, because kBacks is indexed without a check. The outer save and
// restore undo the translate to x, y. The inner pair clips the ground and pattern to the rounded
// inner area, and its restore removes the clip before the border is stroked.
void DrawBack(cairo_t* cr, double x, double y, int back) {
    const BackDesign& d = kBacks[static_cast<std::size_t>(back)];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DrawCardBody(cr, Rgb255(252, 252, 250), Rgb255(72, 72, 76));
    const Area inner{4, 4, kCardWidth - 8, kCardHeight - 8};
    cairo_save(cr);
    RoundedRectPath(cr, inner.x, inner.y, inner.w, inner.h, 2.5);
    cairo_clip(cr);
    SetColour(cr, d.ground);
    cairo_paint(cr);
    PatternFill(cr, d, inner);
    cairo_restore(cr);
    // The half-pixel inset puts the 1 px darker edge, ground scaled by 0.6, on whole pixels.
    RoundedRectPath(cr, inner.x + 0.5, inner.y + 0.5, inner.w - 1, inner.h - 1, 2.5);
    SetColour(cr, Scale(d.ground, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Canvas MakeBackSheet() {
    // The backs lie side by side, kCardPitch apart and 1 px in, with one extra column on the
    // right.
    Canvas sheet(kBackCount * kCardPitch + 1, 85);
    {
        // The Pen's block closes before HardenAlpha works on the sheet.
        Pen cr(sheet);
        for (int b = 0; b < kBackCount; ++b) DrawBack(cr, b * kCardPitch + 1, 0, b);
    }
    sheet.HardenAlpha();
    return sheet;
}

Canvas MakePlaceholderSheet(Colour line, Colour shade) {
    // Three places side by side at x 0, 54 and 107. All get an outline; the first adds an inner
    // frame, the second a cross and the third a circular arrow.
    Canvas sheet(161, 85);
    {
        Pen cr(sheet);
        const double xs[3] = {0, 54, 107};
        for (double x : xs) EmptyOutline(cr, x, line);

        // Empty pile: an inner hairline frame.
        RoundedRectPath(cr, 5.5, 5.5, kCardWidth - 11, kCardHeight - 11, 2.5);
        SetColour(cr, shade);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);

        // Finished stock: a cross.
        const double cx = 54 + kCardWidth / 2.0, cy = kCardHeight / 2.0;
        cairo_move_to(cr, cx - 10, cy - 10);
        cairo_line_to(cr, cx + 10, cy + 10);
        cairo_move_to(cr, cx + 10, cy - 10);
        cairo_line_to(cr, cx - 10, cy + 10);
        SetColour(cr, line);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);

        // Redealable stock: a circular arrow.
        const double rx = 107 + kCardWidth / 2.0;
        cairo_new_path(cr);
        // Covers 1.8 pi from -0.35 pi, which leaves a 0.2 pi gap. The arrowhead sits at the arc's
        // start.
        cairo_arc(cr, rx, cy, 12, -M_PI * 0.35, M_PI * 1.45);
        cairo_stroke(cr);
        const double tipAngle = -M_PI * 0.35;
        // The tip lies at about rx + 5.4, cy - 10.7, since cos(0.35 pi) is about 0.454 and
        // sin(0.35 pi) about 0.891.
        const double tx = rx + 12 * std::cos(tipAngle), ty = cy + 12 * std::sin(tipAngle);
        cairo_move_to(cr, tx + 7, ty - 1);
        cairo_line_to(cr, tx - 1, ty - 6);
        cairo_line_to(cr, tx - 1, ty + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    sheet.HardenAlpha();
    return sheet;
}

}  // namespace quillon::art
