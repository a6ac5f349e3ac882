// The joker sheet: a small and a large picture, each also in the dark look.
#include <algorithm>
#include <cmath>

#include "cards.h"
#include "fonts.h"

namespace quillon::art {
namespace {

// Draws the joker sheet: two joker cards on one canvas, then a tinted copy of both beside them.
// DrawJoker places a card at an offset and gives it the index at both ends plus either a lone
// jester head or a framed picture of head over tunic. JesterHead, Tunic and Bell paint their
// shapes through Outline, so each shape gets the same ink edge. MakeJokerSheet draws the two
// normal cards into the left half, hardens the alpha, and copies that half through
// ApplySelectedLook into the right half.
const Colour kPaper = Rgb255(253, 253, 251);
const Colour kEdge = Rgb255(70, 70, 74);
const Colour kViolet = Rgb255(92, 40, 140);
const Colour kRed = Rgb255(200, 30, 36);
const Colour kGold = Rgb255(226, 180, 56);
const Colour kGoldDark = Rgb255(150, 108, 30);
const Colour kSkin = Rgb255(246, 212, 178);
const Colour kInk = Rgb255(30, 26, 24);

// Fills the current path, then strokes the same path in ink. The preserve call keeps the path
// alive for the stroke, and the stroke consumes it, so the caller starts its next shape on an
// empty path.
void Outline(cairo_t* cr, Colour fill, double width) {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void Bell(cairo_t* cr, double x, double y, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    Outline(cr, kGold, 0.5);
}

// A jester's head: three-pointed hat with bells, face and ruff, centred on the
// face at (cx, cy) with face radius r.
void JesterHead(cairo_t* cr, double cx, double cy, double r) {
    // The line width grows with the face (r 7.5 gives 0.675) but never drops below half a pixel,
    // so the small head with r 5.5 gets 0.5 rather than 0.495.
    const double line = std::max(0.5, r * 0.09);
    // Ruff: a zig-zag collar under the chin.
    cairo_new_path(cr);
    // Places 24 points at 15-degree steps on an ellipse 1.7r wide and 0.55r tall, centred 1.05r
    // below the face. Every other point is pulled in to 70%, which makes the zig-zag. The ruff is
    // drawn first so the face painted later covers its top.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        const double k = (i % 2 == 0) ? 1.0 : 0.7;
        cairo_line_to(cr, cx + std::cos(a) * r * 1.7 * k, cy + r * 1.05 + std::sin(a) * r * 0.55 * k);
    }
    cairo_close_path(cr);
    Outline(cr, Rgb255(250, 250, 246), line);

    // Hat lobes: left red, middle violet, right gold.
    cairo_new_path(cr);
    // This is the left lobe; the next block is its mirror with every x offset negated, so
    // reshaping one means reshaping the other to keep them symmetric.
    cairo_move_to(cr, cx - r * 0.95, cy - r * 0.45);
    cairo_curve_to(cr, cx - r * 1.4, cy - r * 1.9, cx - r * 2.5, cy - r * 1.6, cx - r * 2.3, cy - r * 0.1);
    cairo_curve_to(cr, cx - r * 1.9, cy - r * 1.0, cx - r * 1.2, cy - r * 1.0, cx - r * 0.3, cy - r * 0.85);
    cairo_close_path(cr);
    Outline(cr, kRed, line);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.95, cy - r * 0.45);
    cairo_curve_to(cr, cx + r * 1.4, cy - r * 1.9, cx + r * 2.5, cy - r * 1.6, cx + r * 2.3, cy - r * 0.1);
    cairo_curve_to(cr, cx + r * 1.9, cy - r * 1.0, cx + r * 1.2, cy - r * 1.0, cx + r * 0.3, cy - r * 0.85);
    cairo_close_path(cr);
    Outline(cr, kGold, line);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - r * 0.55, cy - r * 0.8);
    cairo_curve_to(cr, cx - r * 0.7, cy - r * 1.8, cx - r * 0.2, cy - r * 2.5, cx + r * 0.15, cy - r * 2.75);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 2.1, cx + r * 0.65, cy - r * 1.6, cx + r * 0.55, cy - r * 0.8);
    cairo_close_path(cr);
    Outline(cr, kViolet, line);
    // The bells sit on the lobe tips: the side lobes end near (±2.3r, -0.1r) and the middle one at
    // (0.15r, -2.75r).
    Bell(cr, cx - r * 2.3, cy - r * 0.05, r * 0.3);
    Bell(cr, cx + r * 2.3, cy - r * 0.05, r * 0.3);
    Bell(cr, cx + r * 0.15, cy - r * 2.8, r * 0.3);

    // Face with a hat band across the forehead.
    cairo_new_path(cr);
    // The face is painted after the hat and ruff so it hides their inner ends, and the gold band
    // follows so it lies over the forehead.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    Outline(cr, kSkin, line);
    cairo_new_path(cr);
    RoundedRectPath(cr, cx - r * 1.05, cy - r * 1.0, r * 2.1, r * 0.42, r * 0.2);
    Outline(cr, kGold, line);
    SetColour(cr, kInk);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * r * 0.38, cy - r * 0.05, r * 0.11, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.92, 0.55, 0.55);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * r * 0.58, cy + r * 0.3, r * 0.16, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // An arc from 0.2π to 0.8π lies below its centre because cairo's y runs downward, so this
    // stroke is a smile.
    cairo_arc(cr, cx, cy + r * 0.15, r * 0.45, M_PI * 0.2, M_PI * 0.8);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// A diamond-chequered tunic below the head, for the large picture.
void Tunic(cairo_t* cr, double cx, double top, double bottom, double halfWidth) {
    // The save and restore bound the clip set below, so later drawing on the card is not clipped
    // to the tunic.
    cairo_save(cr);
    cairo_new_path(cr);
    // The tunic is a trapezoid whose top is 55% as wide as its bottom; a half width of 22 gives
    // 24.2 pixels across the top and 44 across the bottom.
    cairo_move_to(cr, cx - halfWidth * 0.55, top);
    cairo_line_to(cr, cx + halfWidth * 0.55, top);
    cairo_line_to(cr, cx + halfWidth, bottom);
    cairo_line_to(cr, cx - halfWidth, bottom);
    cairo_close_path(cr);
    cairo_clip_preserve(cr);
    SetColour(cr, kGold);
    cairo_fill(cr);
    SetColour(cr, kRed);
    const double step = 7;
    // The grid overshoots the trapezoid by one step on each side and relies on the clip to trim
    // the partial diamonds. Odd rows shift by half a step so the diamonds interleave, and the row
    // parity is rounded from (y - top) / step so a slightly drifted y keeps its row's parity. Each
    // diamond is step/2 wide and step high, and all are filled together.
    for (double y = top; y < bottom + step; y += step) {
        for (double x = cx - halfWidth - step; x < cx + halfWidth + step; x += step) {
            const bool odd = static_cast<int>(std::lround((y - top) / step)) % 2 == 1;
            const double dx = odd ? x + step / 2 : x;
            cairo_move_to(cr, dx, y - step / 2);
            cairo_line_to(cr, dx + step / 4, y);
            cairo_line_to(cr, dx, y + step / 2);
            cairo_line_to(cr, dx - step / 4, y);
            cairo_close_path(cr);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

void JokerIndex(cairo_t* cr) {
    SetFont(cr, Face::SansCondensedBold, 10.5);
    SetColour(cr, kViolet);
    DrawText(cr, "JOKER", 3, 11);
    cairo_new_path(cr);
    StarPath(cr, kCardWidth - 8, 7, 5, 2.1);
    SetColour(cr, kRed);
    cairo_fill(cr);
}

void DrawJoker(cairo_t* cr, double x, double y, bool large) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DrawCardBody(cr, kPaper, kEdge);
    BothEnds(cr, [&] { JokerIndex(cr); });
    if (large) {
        cairo_save(cr);
        // The clip and panel cover the card less 4 pixels at each side and 15 at top and bottom,
        // which leaves room for the indexes.
        RoundedRectPath(cr, 4, 15, kCardWidth - 8, kCardHeight - 30, 3);
        cairo_clip(cr);
        FillVertical(cr, 4, 15, kCardWidth - 8, kCardHeight - 30, Rgb255(226, 232, 250), Rgb255(196, 206, 240));
        // The tunic goes first so the head at y 38 overlaps it: the ruff reaches down to about 38
        // + 1.6 × 7.5 = 50, below the tunic's top at 47.
        Tunic(cr, kCardWidth / 2.0, 47, kCardHeight - 15, 22);
        JesterHead(cr, kCardWidth / 2.0, 38, 7.5);
        // Restoring here drops the panel clip before the frame is stroked, so the outer half of
        // the frame line is not cut off.
        cairo_restore(cr);
        // The frame is inset half a pixel from the clip, so a 1-pixel stroke covers whole pixel
        // rows and columns instead of blurring across two.
        RoundedRectPath(cr, 4.5, 15.5, kCardWidth - 9, kCardHeight - 31, 3);
        SetColour(cr, kViolet);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    } else {
        JesterHead(cr, kCardWidth / 2.0, 47, 5.5);
    }
    cairo_restore(cr);
}

}  // namespace

Canvas MakeJokerSheet() {
    // A width of 217 holds the two normal cards in columns 0 to 107 and their tinted copies from
    // column 109 on.
    Canvas sheet(217, 85);
    {
        Pen cr(sheet);
        DrawJoker(cr, 1, 1, false);
        DrawJoker(cr, 55, 1, true);
    }
    sheet.HardenAlpha();
    // The dark pictures are the normal ones in the selected-card tint.
    Canvas dark(217, 85);
    // Only the left 108 columns are copied and tinted. The copy's columns 1 to 107 land at column
    // 109, so the cards drawn at x 1 and 55 reappear at x 109 and 163.
    dark.Blit(sheet, 0, 0, 108, 85, 0, 0);
    ApplySelectedLook(dark);
    sheet.Blit(dark, 1, 0, 107, 85, 109, 0);
    return sheet;
}

}  // namespace quillon::art
