/*
 * Draws playing-card faces into a sheet canvas. DrawFace turns a design number into a Style
 * (design / 2) and a Geometry (design % 2), then moves to the card's place. There it draws the
 * body and the corner index, and then the ace picture, a court (pictured for style 0, monogram for
 * style 1) or the pip layout. MakeFaceSheet draws all 52 cards through one Pen at the places
 * FaceSheetX and FaceSheetY give. It then hardens alpha, optionally applies the selected look, and
 * fills the margin column. Ranks run 0..12 from Two to Ace, so kJack through kKing choose courts
 * and kAce the ace.
 */
#include "cards.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fonts.h"

namespace quillon::art {
namespace {

// Rank 0 is Two and 8 is Ten, so a rank is also the index into RankLabel's table and into the pip
// layouts.
constexpr int kRanks = 13;
constexpr int kSuits = 4;
constexpr int kJack = 9, kQueen = 10, kKing = 11, kAce = 12;

// One deck's colours and index font; red and black are the suit colours that SuitColour chooses
// between.
struct Style {
    Colour paper;
    Colour edge;
    Colour red;
    Colour black;
    Face indexFace;
};

// Style 0 is the classic deck (serif indices, pictured courts); style 1 the
// modern deck (condensed sans indices, monogram courts, ivory paper).
constexpr std::array<Style, 2> kStyles{{
    {Rgb255(253, 253, 251), Rgb255(70, 70, 74), Rgb255(200, 22, 30), Rgb255(22, 22, 28), Face::SerifBold},
    {Rgb255(251, 247, 236), Rgb255(84, 74, 64), Rgb255(186, 28, 44), Rgb255(18, 30, 52),
     Face::SansCondensedBold},
}};

const Colour kGold = Rgb255(222, 178, 62);
const Colour kGoldDark = Rgb255(150, 108, 30);
const Colour kSkin = Rgb255(246, 212, 178);
const Colour kInk = Rgb255(30, 26, 24);

// Card-local measurements in pixels for one card size.
struct Geometry {
    double rankPixels;   // em size of the index digits
    double rankTop;      // ink top of the index
    double pipCorner;    // size of the suit mark in the top-right corner
    double pipSize;      // size of the body pips
    double pipTop, pipBottom;
    double frameTop, frameBottom;  // court picture frame
};

// kSmall serves even design numbers and kLarge odd ones; e.g. kSmall's court frame runs from y 17
// to 65, 48 tall, and kLarge's from 19.5 to 62.5, 43 tall.
constexpr Geometry kSmall{13, 3, 10, 10, 23, 59, 17, 65};
constexpr Geometry kLarge{17.5, 2, 12.5, 9, 26, 56, 19.5, 62.5};

// Designs 0 and 1 use the classic style and 2 and 3 the modern; kStyles has two entries, so design
// must be 0..3.
const Style& StyleOf(int design) { return kStyles[design / 2]; }
const Geometry& GeometryOf(int design) { return design % 2 == 1 ? kLarge : kSmall; }
Colour SuitColour(const Style& style, Suit suit) { return IsRed(suit) ? style.red : style.black; }

std::string RankLabel(int rank) {
    static const std::array<const char*, kRanks> labels{"2", "3", "4", "5", "6", "7", "8",
                                                        "9", "10", "J", "Q", "K", "A"};
    // rank must be 0..12; index 8 gives the only two-character label.
    return labels[static_cast<std::size_t>(rank)];
}

// Rank at the top-left and suit at the top-right, so that the top 15 rows of
// a card in a fanned column still say which card it is.
void CornerIndex(cairo_t* cr, const Style& style, const Geometry& g, Suit suit, int rank) {
    const Colour colour = SuitColour(style, suit);
    const std::string label = RankLabel(rank);
    SetFont(cr, style.indexFace, g.rankPixels);
    cairo_text_extents_t e;
    // Extents measure the ink, so translating by the negated bearings puts the label's ink left
    // edge at x 3 and its ink top at rankTop. The x bearing is multiplied by squeeze because the
    // scale is applied after the translation.
    cairo_text_extents(cr, label.c_str(), &e);
    // "10" is squeezed so that both digits fit the same corner as one.
    const double squeeze = label.size() > 1 ? 0.78 : 1.0;
    cairo_save(cr);
    cairo_translate(cr, 3 - e.x_bearing * squeeze, g.rankTop - e.y_bearing);
    cairo_scale(cr, squeeze, 1);
    SetColour(cr, colour);
    DrawText(cr, label, 0, 0);
    cairo_restore(cr);
    const double size = g.pipCorner;
    // The corner mark's x is set back from kCardWidth by 3.5 plus 45% of its size, e.g. kCardWidth
    // - 8 for kSmall's 10-pixel mark.
    FillSuit(cr, suit, kCardWidth - 3.5 - size * 0.45, g.rankTop + size / 2, size, colour);
}

void Pips(cairo_t* cr, const Style& style, const Geometry& g, Suit suit, int rank) {
    // Pip positions of ranks Two..Ten as (column 0..2, row 0..12 in twelfths
    // of the pip area's height).
    static const std::array<std::vector<std::array<int, 2>>, 9> layouts{{
        {{1, 0}, {1, 12}},
        {{1, 0}, {1, 6}, {1, 12}},
        {{0, 0}, {2, 0}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 6}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {0, 6}, {2, 6}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 3}, {0, 6}, {2, 6}, {1, 9}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {0, 4}, {2, 4}, {1, 6}, {0, 8}, {2, 8}, {0, 12}, {2, 12}},
        {{0, 0}, {2, 0}, {1, 2}, {0, 4}, {2, 4}, {0, 8}, {2, 8}, {1, 10}, {0, 12}, {2, 12}},
    }};
    const Colour colour = SuitColour(style, suit);
    // rank indexes layouts directly, so only ranks 0..8 may come here. Columns are 11 pixels apart
    // at x 15, 26 and 37; row r lands at pipTop + (pipBottom - pipTop) × r / 12, e.g. row 6 in
    // kSmall is 23 + 36 × 0.5 = 41.
    for (const auto& [column, row] : layouts[static_cast<std::size_t>(rank)]) {
        const double x = 15 + column * 11;
        const double y = g.pipTop + (g.pipBottom - g.pipTop) * row / 12.0;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        if (row > 6) cairo_rotate(cr, M_PI);  // lower pips point the other way
        FillSuit(cr, suit, 0, 0, g.pipSize, colour);
        cairo_restore(cr);
    }
}

void AcePicture(cairo_t* cr, int styleIndex, const Style& style, Suit suit) {
    const Colour colour = SuitColour(style, suit);
    const double cx = kCardWidth / 2.0, cy = kCardHeight / 2.0;
    // Style 0 draws one large suit mark. Style 1 draws a tinted, outlined disc, a ring of eight
    // dots at radius 20.5 one every 45 degrees, and a smaller suit mark on top.
    if (styleIndex == 0) {
        FillSuit(cr, suit, cx, cy, 28, colour);
        return;
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 17, 0, 2 * M_PI);
    // 86% of the way from the suit colour to the paper, a pale tint of the suit.
    SetColour(cr, Mix(colour, style.paper, 0.86));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, colour);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_arc(cr, cx + 20.5 * std::cos(a), cy + 20.5 * std::sin(a), 1.1, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    FillSuit(cr, suit, cx, cy, 22, colour);
}

struct Frame {
    double x, y, w, h;
};

// A frame 39 wide from x 6.5, so it spans 6.5..45.5; top and height come from the geometry.
Frame CourtFrame(const Geometry& g) { return {6.5, g.frameTop, 39, g.frameBottom - g.frameTop}; }

// A bust (crown or cap, face, robe) and the figure's emblem (sceptre, flower
// or halberd) in the upper half of the frame.
void CourtBust(cairo_t* cr, const Frame& f, Suit suit, int rank) {
    // Every size follows from half the frame's height, so the bust scales with the geometry; e.g.
    // kSmall gives half 24, headR 5.28 and headY 17 + 10.56 = 27.56.
    const double cx = f.x + f.w / 2;
    const double half = f.h / 2;
    const double mid = f.y + half;
    const double headR = half * 0.22;
    const double headY = f.y + half * 0.44;
    const double neckY = headY + headR * 0.95;
    const Colour robe = IsRed(suit) ? Rgb255(186, 30, 40) : Rgb255(38, 62, 150);
    const Colour hair = rank == kQueen ? Rgb255(200, 146, 52) : Rgb255(96, 62, 34);

    // Drawn first so the robe and face paint over it.
    if (rank == kQueen) {  // long hair behind the head
        cairo_new_path(cr);
        RoundedRectPath(cr, cx - headR * 1.4, headY - headR * 1.05, headR * 2.8, headR * 2.7, headR);
        SetColour(cr, hair);
        cairo_fill(cr);
    }
    // Robe with a gold collar and a gold seam down the middle.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - f.w * 0.36, mid);
    cairo_curve_to(cr, cx - f.w * 0.36, neckY + headR * 0.8, cx - f.w * 0.26, neckY + headR * 0.2, cx - headR * 0.5,
                   neckY);
    cairo_line_to(cr, cx + headR * 0.5, neckY);
    cairo_curve_to(cr, cx + f.w * 0.26, neckY + headR * 0.2, cx + f.w * 0.36, neckY + headR * 0.8, cx + f.w * 0.36,
                   mid);
    cairo_close_path(cr);
    SetColour(cr, robe);
    cairo_fill_preserve(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    // The gold seam's source stays set for the embroidery dots and the collar ellipse that follow.
    cairo_rectangle(cr, cx - 0.8, neckY, 1.6, mid - neckY);
    SetColour(cr, kGold);
    cairo_fill(cr);
    for (int side : {-1, 1}) {  // embroidery on the robe
        for (int i = 0; i < 2; ++i) {
            cairo_arc(cr, cx + side * f.w * (0.14 + 0.1 * i), mid - 2.2 - 2.5 * (1 - i), 0.7, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // The ellipse is traced under a scaled matrix that is restored before filling; the path keeps
    // its traced shape, and the gold source set before the save is still current.
    cairo_save(cr);
    cairo_translate(cr, cx, neckY + headR * 0.25);
    cairo_scale(cr, headR * 1.2, headR * 0.32);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);

    // Emblem at the side.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // King: a gold-dark sceptre right of centre topped by a gold ball.
    if (rank == kKing) {
        const double x = cx + f.w * 0.3;
        cairo_move_to(cr, x, mid - 1);
        cairo_line_to(cr, x, headY - headR * 0.2);
        SetColour(cr, kGoldDark);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_arc(cr, x, headY - headR * 0.5, 1.9, 0, 2 * M_PI);
        SetColour(cr, kGold);
        cairo_fill(cr);
    } else if (rank == kQueen) {
        const double x = cx - f.w * 0.3;
        cairo_move_to(cr, x, mid - 1);
        cairo_line_to(cr, x, headY + headR * 0.9);
        cairo_set_source_rgb(cr, 0.16, 0.5, 0.22);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        // Five green discs first, then slightly smaller discs in a contrasting colour on top, so
        // each petal keeps a thin green rim; the petals are white on red suits and red on black
        // ones.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            cairo_arc(cr, x + 1.5 * std::cos(a), headY + headR * 0.6 + 1.5 * std::sin(a), 1.2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        SetColour(cr, IsRed(suit) ? Rgb255(250, 250, 246) : Rgb255(214, 40, 48));
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            cairo_arc(cr, x + 1.5 * std::cos(a), headY + headR * 0.6 + 1.5 * std::sin(a), 1.0, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        SetColour(cr, kGold);
        cairo_arc(cr, x, headY + headR * 0.6, 0.9, 0, 2 * M_PI);
        cairo_fill(cr);
    } else {
        // Jack: a brown shaft left of centre, with a triangular blade and a spear point traced as
        // two closed subpaths and filled together in grey.
        const double x = cx - f.w * 0.32;
        cairo_move_to(cr, x, mid - 1);
        cairo_line_to(cr, x, headY - headR * 1.2);
        cairo_set_source_rgb(cr, 0.42, 0.26, 0.12);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        cairo_move_to(cr, x, headY - headR * 0.9);
        cairo_line_to(cr, x + 3.2, headY - headR * 0.4);
        cairo_line_to(cr, x, headY + headR * 0.1);
        cairo_close_path(cr);
        cairo_move_to(cr, x, headY - headR * 1.9);
        cairo_line_to(cr, x + 1, headY - headR * 1.1);
        cairo_line_to(cr, x - 1, headY - headR * 1.1);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.72, 0.74, 0.78);
        cairo_fill(cr);
    }

    // Face.
    cairo_new_path(cr);
    cairo_arc(cr, cx, headY, headR, 0, 2 * M_PI);
    SetColour(cr, kSkin);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    SetColour(cr, kInk);
    cairo_stroke(cr);
    // Eyes in ink, the colour still set from the head outline.
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * headR * 0.38, headY - headR * 0.05, 0.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0.8, 0.45, 0.42);
    cairo_rectangle(cr, cx - headR * 0.28, headY + headR * 0.45, headR * 0.56, 0.5);
    cairo_fill(cr);

    // Top of the head circle, which places each headgear. The King and Queen paths are left
    // unfilled here and get the shared gold fill and outline at the end.
    const double top = headY - headR;
    cairo_new_path(cr);
    if (rank == kKing) {
        // Beard, then a three-pointed crown.
        cairo_move_to(cr, cx - headR, headY + headR * 0.15);
        cairo_curve_to(cr, cx - headR * 0.8, headY + headR * 1.8, cx + headR * 0.8, headY + headR * 1.8, cx + headR,
                       headY + headR * 0.15);
        cairo_curve_to(cr, cx + headR * 0.4, headY + headR * 0.75, cx - headR * 0.4, headY + headR * 0.75, cx - headR,
                       headY + headR * 0.15);
        SetColour(cr, Rgb255(238, 238, 232));
        cairo_fill_preserve(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - headR * 1.05, top + headR * 0.35);
        cairo_line_to(cr, cx - headR * 1.15, top - headR * 0.95);
        cairo_line_to(cr, cx - headR * 0.5, top - headR * 0.35);
        cairo_line_to(cr, cx, top - headR * 1.2);
        cairo_line_to(cr, cx + headR * 0.5, top - headR * 0.35);
        cairo_line_to(cr, cx + headR * 1.15, top - headR * 0.95);
        cairo_line_to(cr, cx + headR * 1.05, top + headR * 0.35);
        cairo_close_path(cr);
    } else if (rank == kQueen) {
        // A low tiara with five points.
        cairo_move_to(cr, cx - headR * 0.95, top + headR * 0.35);
        // Five points at a quarter-width spacing, high for even i and low for odd i, so the tiara
        // has three tall points and two short ones.
        for (int i = 0; i <= 4; ++i) {
            const double x = cx - headR * 0.95 + i * headR * 0.475;
            cairo_line_to(cr, x, top - (i % 2 == 0 ? headR * 0.7 : headR * 0.15));
        }
        cairo_line_to(cr, cx + headR * 0.95, top + headR * 0.35);
        cairo_close_path(cr);
    } else {
        // A cap in the robe's colour with a gold feather.
        cairo_move_to(cr, cx - headR * 1.25, top + headR * 0.55);
        cairo_curve_to(cr, cx - headR * 1.2, top - headR * 0.8, cx + headR * 1.2, top - headR * 0.8, cx + headR * 1.25,
                       top + headR * 0.55);
        cairo_close_path(cr);
        SetColour(cr, robe);
        cairo_fill_preserve(cr);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
        cairo_move_to(cr, cx + headR * 0.5, top - headR * 0.2);
        cairo_curve_to(cr, cx + headR * 1.3, top - headR * 1.2, cx + headR * 2.0, top - headR * 0.4, cx + headR * 2.3,
                       top - headR * 1.0);
        cairo_set_line_width(cr, 1.3);
        SetColour(cr, kGold);
        cairo_stroke(cr);
        // Returns early: the cap is already painted in the robe colour and must not get the gold
        // fill below.
        return;
    }
    SetColour(cr, kGold);
    cairo_fill_preserve(cr);
    SetColour(cr, kGoldDark);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void PicturedCourt(cairo_t* cr, const Style& style, const Geometry& g, Suit suit, int rank) {
    // The cream background is filled first. The lambda clips to the frame's upper half so the bust
    // cannot spill past the dividing line, and adds a small suit mark near the frame's top-left
    // corner.
    const Frame f = CourtFrame(g);
    const Colour colour = SuitColour(style, suit);
    cairo_new_path(cr);
    cairo_rectangle(cr, f.x, f.y, f.w, f.h);
    SetColour(cr, Rgb255(250, 238, 200));
    cairo_fill(cr);
    BothEnds(cr, [&] {
        cairo_save(cr);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h / 2);
        cairo_clip(cr);
        CourtBust(cr, f, suit, rank);
        FillSuit(cr, suit, f.x + 4.5, f.y + 5, 6.5, colour);
        cairo_restore(cr);
    });
    cairo_new_path(cr);
    cairo_move_to(cr, f.x, f.y + f.h / 2);
    cairo_line_to(cr, f.x + f.w, f.y + f.h / 2);
    cairo_set_line_width(cr, 0.8);
    SetColour(cr, kGoldDark);
    cairo_stroke(cr);
    // Inset by half the 1-pixel line width so the border falls on whole pixels just inside the
    // frame.
    cairo_rectangle(cr, f.x + 0.5, f.y + 0.5, f.w - 1, f.h - 1);
    cairo_set_line_width(cr, 1);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

void SmallCrown(cairo_t* cr, double cx, double baseY, double width) {
    // A three-pointed crown width wide and 0.55 × width tall with its base at baseY; the middle
    // point rises to 1.1 × that height.
    const double h = width * 0.55;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - width / 2, baseY);
    cairo_line_to(cr, cx - width / 2, baseY - h);
    cairo_line_to(cr, cx - width / 4, baseY - h * 0.45);
    cairo_line_to(cr, cx, baseY - h * 1.1);
    cairo_line_to(cr, cx + width / 4, baseY - h * 0.45);
    cairo_line_to(cr, cx + width / 2, baseY - h);
    cairo_line_to(cr, cx + width / 2, baseY);
    cairo_close_path(cr);
    SetColour(cr, kGold);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.7);
    SetColour(cr, kGoldDark);
    cairo_stroke(cr);
}

// The modern deck's courts: a crowned initial in a tinted panel.
void MonogramCourt(cairo_t* cr, const Style& style, const Geometry& g, Suit suit, int rank) {
    const Frame f = CourtFrame(g);
    const Colour colour = SuitColour(style, suit);
    cairo_new_path(cr);
    RoundedRectPath(cr, f.x, f.y, f.w, f.h, 3);
    SetColour(cr, Mix(colour, style.paper, 0.88));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, colour);
    cairo_stroke(cr);
    // Inner border 2.5 pixels in, stroked in the suit colour that is still set.
    RoundedRectPath(cr, f.x + 2.5, f.y + 2.5, f.w - 5, f.h - 5, 2);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);

    const double cx = f.x + f.w / 2;
    // Crown width marks the rank: 16 for King, 13 for Queen, 10 for Jack.
    const double crownWidth = rank == kKing ? 16 : rank == kQueen ? 13 : 10;
    SmallCrown(cr, cx, f.y + 13, crownWidth);
    // Taller frames get a larger initial: kSmall's 48-pixel frame gets 21 and kLarge's 43-pixel
    // frame 18.
    SetFont(cr, Face::SerifBold, f.h > 45 ? 21 : 18);
    SetColour(cr, colour);
    DrawTextInkCentred(cr, RankLabel(rank), cx, f.y + 23.5);
    FillSuit(cr, suit, cx, f.y + f.h - 5.5, 6, colour);
    FillSuit(cr, suit, f.x + 6, f.y + 8, 5.5, colour);
    FillSuit(cr, suit, f.x + f.w - 6, f.y + 8, 5.5, colour);
}

}  // namespace

void DrawCardBody(cairo_t* cr, Colour paper, Colour edge) {
    // Inset by 0.5 so the 1-pixel edge stroke covers whole pixels and stays inside the kCardWidth
    // × kCardHeight cell.
    RoundedRectPath(cr, 0.5, 0.5, kCardWidth - 1, kCardHeight - 1, 4.5);
    SetColour(cr, paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, edge);
    cairo_stroke(cr);
}

// Darker and a little blue, so a selected card stands out on any cloth.
void ApplySelectedLook(Canvas& sheet) { sheet.Tint(0.56, 0.6, 0.74); }

// Aces take the first column at x 1 and Two through King follow, so rank r (0..11) starts at (r +
// 1) × kCardPitch + 1; e.g. Two starts at kCardPitch + 1.
int FaceSheetX(int rank) { return rank == kAce ? 1 : (rank + 1) * kCardPitch + 1; }

int FaceSheetY(int suitCode) {
    // Rows are 84 pixels apart: suit code 2 takes the top row, 3 the second, 0 the third and 1 the
    // bottom.
    static constexpr std::array<int, kSuits> rows{168, 252, 0, 84};
    return rows[static_cast<std::size_t>(suitCode)];
}

void DrawFace(cairo_t* cr, double x, double y, int design, Suit suit, int rank) {
    const Style& style = StyleOf(design);
    const Geometry& g = GeometryOf(design);
    // The save and restore undo the translation, so each card is drawn in card-local coordinates
    // and the next call starts from the sheet's origin.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    DrawCardBody(cr, style.paper, style.edge);
    BothEnds(cr, [&] { CornerIndex(cr, style, g, suit, rank); });
    // The Ace test comes first because kAce is above kJack and would otherwise be taken for a
    // court.
    if (rank == kAce) {
        AcePicture(cr, design / 2, style, suit);
    } else if (rank >= kJack) {
        if (design / 2 == 0) {
            PicturedCourt(cr, style, g, suit, rank);
        } else {
            MonogramCourt(cr, style, g, suit, rank);
        }
    } else {
        Pips(cr, style, g, suit, rank);
    }
    cairo_restore(cr);
}

Canvas MakeFaceSheet(int design, bool dark) {
    // Thirteen card columns by four suit rows of 84 pixels.
    Canvas sheet(13 * kCardPitch, 4 * 84);
    {
        // The Pen lives in its own block so its context is destroyed before the pixel passes below
        // work on the surface.
        Pen cr(sheet);
        for (int suit = 0; suit < kSuits; ++suit) {
            for (int rank = 0; rank < kRanks; ++rank) {
                DrawFace(cr, FaceSheetX(rank), FaceSheetY(suit), design, static_cast<Suit>(suit), rank);
            }
        }
    }
    // HardenAlpha runs before the tint and leaves only alpha 0 or 255, where stored and straight
    // channel values coincide, so Tint scales straight colours.
    sheet.HardenAlpha();
    if (dark) ApplySelectedLook(sheet);
    // The margin column repeats each Ace's left edge, so a copy that starts at
    // x 0 instead of x 1 still shows a whole card edge.
    sheet.Blit(sheet, 1, 0, 1, sheet.Height(), 0, 0);
    return sheet;
}

}  // namespace quillon::art
