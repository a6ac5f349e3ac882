// Card faces, jokers, backs and empty-place pictures.
#pragma once

#include <cmath>

#include "canvas.h"
#include "paint.h"

namespace quillon::art {

inline constexpr int kCardWidth = 52;
inline constexpr int kCardHeight = 82;
inline constexpr int kCardPitch = 54;   // sheet spacing, both ways for faces (84 rows)
inline constexpr int kFaceDesigns = 4;  // 0, 2: small indices; 1, 3: large indices
inline constexpr int kBackCount = 21;

// Rank codes: 0 = Two .. 8 = Ten, 9 = Jack, 10 = Queen, 11 = King, 12 = Ace.
int FaceSheetX(int rank);
int FaceSheetY(int suitCode);

// Runs `draw` in card-local coordinates and again turned half a circle, the
// way indices and court pictures mirror on a double-ended card.
template <typename Draw>
void BothEnds(cairo_t* cr, Draw draw) {
    draw();
    cairo_save(cr);
    cairo_translate(cr, kCardWidth, kCardHeight);
    cairo_rotate(cr, M_PI);
    draw();
    cairo_restore(cr);
}

// The white card with its rounded outline, in card-local coordinates.
void DrawCardBody(cairo_t* cr, Colour paper, Colour edge);

// Turns hardened card pictures into the darker look of a selected card.
void ApplySelectedLook(Canvas& sheet);

// One face with its top-left at (x, y), not yet hardened (see Canvas::HardenAlpha).
void DrawFace(cairo_t* cr, double x, double y, int design, Suit suit, int rank);
void DrawBack(cairo_t* cr, double x, double y, int back);

// 702 x 336, the layout the engine copies from; `dark` is the selected look.
Canvas MakeFaceSheet(int design, bool dark);
// 217 x 85: small, large, small dark, large dark at y 1.
Canvas MakeJokerSheet();
// 1135 x 85: 21 backs.
Canvas MakeBackSheet();
// 161 x 85: empty pile at x 0, finished stock at 54, redealable stock at 107,
// outlined in `line` on a see-through inside.
Canvas MakePlaceholderSheet(Colour line, Colour shade);

}  // namespace quillon::art
