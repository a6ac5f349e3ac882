/*
 * Builds the title, win and lose pictures and the sprite sheets of title entries and buttons.
 * TitleBackground paints the cloth, border, heading and card fan. MakeTitleScreen adds each game
 * entry in its normal look on that background. MakeTitleHighlights copies each entry's patch of
 * the same background into a sheet and draws the highlighted look on it, so a highlighted entry
 * matches the screen beneath it. The win and lose screens paint a gradient through one Pen, let
 * Mottle change the pixels, then draw cards and a message panel through a second Pen.
 */
#include "screens.h"

#include <cmath>
#include <string>

#include "cards.h"
#include "catalogue.h"
#include "fonts.h"
#include "paint.h"
#include "skins.h"

namespace quillon::art {
namespace {

const Colour kGold = Rgb255(232, 192, 96);
const Colour kGoldDeep = Rgb255(176, 128, 40);
const Colour kCream = Rgb255(240, 232, 206);
const Colour kShadow = Rgb255(10, 24, 14);

void OutlinedText(cairo_t* cr, const std::string& text, double cx, double baseline, Colour fill, Colour outline,
                  double width) {
    cairo_new_path(cr);
    // The outline is stroked first and the fill painted over it, so only the outer half of the
    // stroke shows and the letters keep their full shape. Round joins stop sharp corners from
    // spiking at wide line widths.
    TextPathCentred(cr, text, cx, baseline);
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void CardFan(cairo_t* cr, double pivotX, double pivotY, double radius) {
    struct Shown {
        Suit suit;
        int rank;
    };
    const Shown cards[] = {{Suit::Hearts, 12}, {Suit::Spades, 11}, {Suit::Diamonds, 10},
                           {Suit::Clubs, 9}, {Suit::Hearts, 8}};
    const int n = 5;
    // Five cards are turned by (i − 2) × 0.26 radians about the pivot, from −0.52 to +0.52, about
    // ±30 degrees. Each card is centred on its ray, with its top edge `radius` above the pivot
    // before rotation, and later cards are drawn over earlier ones.
    for (int i = 0; i < n; ++i) {
        cairo_save(cr);
        cairo_translate(cr, pivotX, pivotY);
        cairo_rotate(cr, (i - (n - 1) / 2.0) * 0.26);
        cairo_translate(cr, -kCardWidth / 2.0, -radius);
        // A 30%-black copy of the card outline, 2 pixels down and right, is drawn before the face
        // as its shadow.
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        RoundedRectPath(cr, 2, 2, kCardWidth, kCardHeight, 5);
        cairo_fill(cr);
        DrawFace(cr, 0, 0, 0, cards[i].suit, cards[i].rank);
        cairo_restore(cr);
    }
}

// The title picture without the names: felt, heading, a fan of cards.
Canvas TitleBackground() {
    Canvas page = MakeCloth(0);
    Pen cr(page);
    // No flourishes at the top corners: the title buttons sit there.
    DrawTableBorder(cr, Skin(0), 6, false);
    // The bottom 80 rows, from 520 to 600, darken gradually to 35% black.
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, 520, 0, 600);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, fade);
    cairo_rectangle(cr, 0, 520, 800, 80);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);

    SetFont(cr, Face::SerifBold, 46);
    OutlinedText(cr, "Quillon Solitaire", 400, 68, kGold, kShadow, 4);
    SetFont(cr, Face::SerifItalic, 15);
    SetColour(cr, kCream);
    DrawTextCentred(cr, "Sixty games of patience", 400, 90);
    CardFan(cr, 397, 262, 150);
    SetFont(cr, Face::SerifItalic, 13);
    SetColour(cr, Mix(kCream, Skin(0).felt, 0.3));
    DrawTextCentred(cr, "Choose a game to play", 400, 592);
    return page;
}

void EntryPip(cairo_t* cr, int k, double x, double y, Colour black, Colour red) {
    // The suit cycles in enum order, so entries 0 to 3 show clubs, diamonds, spades and hearts,
    // and entry 5 shows diamonds again in red.
    const Suit suit = static_cast<Suit>(k % 4);
    FillSuit(cr, suit, x + 11, y + 13.5, 10, IsRed(suit) ? red : black);
}

void EntryName(cairo_t* cr, int k, double x, double y, Colour colour) {
    // Entries are counted from 0 here, while GameName counts games from 1.
    const std::string name(GameName(k + 1));
    FitFontSize(cr, Face::SansCondensedBold, name, 15.5, kTitleEntryWidth - 30);
    SetColour(cr, colour);
    DrawText(cr, name, x + 22, y + 19);
}

void NormalEntry(cairo_t* cr, int k, double x, double y) {
    RoundedRectPath(cr, x + 1, y + 1, kTitleEntryWidth - 2, kTitleEntryHeight - 2, 6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    EntryPip(cr, k, x, y, Rgb255(236, 232, 220), Rgb255(250, 150, 140));
    // The shadow is the name drawn one pixel down and right in the dark colour, then covered by
    // the cream name at its true position.
    EntryName(cr, k, x + 1, y + 1, kShadow);
    EntryName(cr, k, x, y, kCream);
}

void HighlightedEntry(cairo_t* cr, int k, double x, double y) {
    RoundedRectPath(cr, x + 1, y + 1, kTitleEntryWidth - 2, kTitleEntryHeight - 2, 6);
    // Uses the same rounded plate as the normal entry, filled with a gradient from pale gold at
    // the top to deep gold at the entry's bottom.
    FillPathVertical(cr, y, kTitleEntryHeight, Rgb255(252, 226, 140), kGoldDeep);
    // This outline sits half a pixel further in, so the 1-pixel highlight line falls on whole
    // pixels inside the plate.
    RoundedRectPath(cr, x + 1.5, y + 1.5, kTitleEntryWidth - 3, kTitleEntryHeight - 3, 6);
    SetColour(cr, Rgb255(255, 244, 200));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The pips and text are dark here because the light gold plate would swallow the normal
    // entry's cream.
    EntryPip(cr, k, x, y, Rgb255(24, 20, 16), Rgb255(170, 20, 24));
    EntryName(cr, k, x, y, Rgb255(40, 24, 8));
}

struct ButtonState {
    Colour fill;
    Colour border;
    Colour label;
    // The number of pixels the whole button moves right and down; of the three states, only the
    // third uses 1.
    double offset;
};

void DoorIcon(cairo_t* cr, double cx, double cy, Colour c) {
    SetColour(cr, c);
    cairo_set_line_width(cr, 2);
    // Draws a 12-by-20 door frame left of centre, an arrow shaft from inside it to the right, and
    // a filled arrowhead spanning x +7 to +13.
    cairo_rectangle(cr, cx - 9, cy - 10, 12, 20);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 2, cy);
    cairo_line_to(cr, cx + 10, cy);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + 13, cy);
    cairo_line_to(cr, cx + 7, cy - 5);
    cairo_line_to(cr, cx + 7, cy + 5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void PlayersIcon(cairo_t* cr, double cx, double cy, Colour c) {
    SetColour(cr, c);
    // Two figures stand 12 pixels apart. Each is a head of radius 4 above shoulders made from the
    // upper half of a disc of radius 7.5, and all four sub-paths are filled at once.
    for (double dx : {-6.0, 6.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + dx, cy - 5, 4, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + dx, cy + 9, 7.5, M_PI, 2 * M_PI);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

void TitleButton(cairo_t* cr, double x, double y, const ButtonState& s, bool exit) {
    const double bx = x + 2 + s.offset, by = y + 2 + s.offset;
    // Each button is 79 by 49, starting 2 pixels into its 84-by-54 cell. The path is built twice
    // because FillPathVertical's fill consumes it before the border stroke.
    RoundedRectPath(cr, bx, by, 80 - 1, 50 - 1, 10);
    FillPathVertical(cr, by, 50, Scale(s.fill, 1.25), s.fill);
    RoundedRectPath(cr, bx, by, 80 - 1, 50 - 1, 10);
    SetColour(cr, s.border);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // 39.5 is the middle of the 79-pixel width, so the icon and the label centre on the button.
    const double cx = bx + 39.5;
    if (exit) {
        // The door spans cx − 9 to cx + 13 because of its arrowhead, so moving it 2 pixels left
        // centres it.
        DoorIcon(cr, cx - 2, by + 17, s.label);
    } else {
        PlayersIcon(cr, cx, by + 17, s.label);
    }
    SetFont(cr, Face::SansBold, 12.5);
    SetColour(cr, s.label);
    DrawTextCentred(cr, exit ? "Exit" : "Players", cx, by + 42);
}

void UpDownButton(cairo_t* cr, double x, bool dropped) {
    const double y = 0, w = 17, h = 21;
    // Antialiasing is off so the one-pixel bevel lines stay hard, and the setting stays on the
    // context for any later drawing through it.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 168 / 255.0, 168 / 255.0, 168 / 255.0);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    const Colour white = Rgb255(255, 255, 255), grey = Rgb255(84, 84, 84), black = Rgb255(0, 0, 0);
    auto edge = [&](Colour topLeft, Colour bottomRight, double inset) {
        SetColour(cr, topLeft);
        cairo_rectangle(cr, x + inset, y + inset, w - 2 * inset, 1);
        cairo_rectangle(cr, x + inset, y + inset, 1, h - 2 * inset);
        cairo_fill(cr);
        SetColour(cr, bottomRight);
        cairo_rectangle(cr, x + inset, y + h - inset - 1, w - 2 * inset, 1);
        cairo_rectangle(cr, x + w - inset - 1, y + inset, 1, h - 2 * inset);
        cairo_fill(cr);
    };
    // A two-pixel bevel: the raised look has light top-left and dark bottom-right edges, and the
    // dropped look swaps them.
    if (dropped) {
        edge(black, white, 0);
        edge(grey, Rgb255(168, 168, 168), 1);
    } else {
        edge(white, black, 0);
        edge(Rgb255(224, 224, 224), grey, 1);
    }
    // The down-pointing arrow is 9 pixels wide at y 8 with its tip at y 13. It moves one pixel
    // down and right when dropped, together with the reversed bevel.
    const double shift = dropped ? 1 : 0;
    SetColour(cr, black);
    cairo_move_to(cr, x + 4 + shift, y + 8 + shift);
    cairo_line_to(cr, x + 13 + shift, y + 8 + shift);
    cairo_line_to(cr, x + 8.5 + shift, y + 13 + shift);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A card thrown from (x, y) that bounces along the bottom edge, drawn at
// every step of its flight so that it leaves a trail.
void BouncingTrail(cairo_t* cr, double x, double y, double vx, Suit suit, int rank) {
    // Each step adds 1.5 to the downward speed, which starts at −2. From y 30 the card goes to
    // 29.5, 30.5 and 33, so it rises briefly before falling.
    double vy = -2;
    // The flight ends once the card leaves the 800-pixel width on either side, so vx must not be
    // zero.
    while (x > -kCardWidth && x < 800) {
        DrawFace(cr, x, y, 0, suit, rank);
        x += vx;
        vy += 1.5;
        y += vy;
        // When the card reaches the floor it is clamped onto it and bounces back with 80% of its
        // speed.
        if (y > 600 - kCardHeight) {
            y = 600 - kCardHeight;
            vy = -vy * 0.8;
        }
    }
}

}  // namespace

Canvas MakeTitleScreen() {
    Canvas page = TitleBackground();
    Pen cr(page);
    for (int k = 0; k < kGameCount; ++k) {
        const TitlePoint p = TitleEntryScreenPoint(k);
        NormalEntry(cr, k, p.x, p.y);
    }
    return page;
}

Canvas MakeTitleHighlights() {
    const Canvas background = TitleBackground();
    // The sheet is painted felt first so any area no entry covers shows plain cloth rather than
    // transparency.
    Canvas sheet(701, 477);
    {
        Pen cr(sheet);  // the unused corner gets plain cloth
        SetColour(cr, Skin(0).felt);
        cairo_paint(cr);
    }
    for (int k = 0; k < kGameCount; ++k) {
        const TitlePoint screen = TitleEntryScreenPoint(k);
        const TitlePoint at = TitleEntrySheetPoint(k);
        // Copies the entry's rectangle of the unmarked background to its place on the sheet. The
        // highlight is then drawn on top, clipped to that rectangle so the plate cannot spill onto
        // neighbouring entries.
        sheet.Blit(background, screen.x, screen.y, kTitleEntryWidth, kTitleEntryHeight, at.x, at.y);
        Pen cr(sheet);
        cairo_rectangle(cr, at.x, at.y, kTitleEntryWidth, kTitleEntryHeight);
        cairo_clip(cr);
        HighlightedEntry(cr, k, at.x, at.y);
    }
    sheet.HardenAlpha();
    return sheet;
}

Canvas MakeTitleButtons() {
    Canvas canvas(256, 111);
    {
        Pen cr(canvas);
        // Defines three looks side by side: the plain one, a brighter one with paler gold border
        // and label, and a darker one shifted by one pixel with a muted label.
        const ButtonState states[3] = {
            {Rgb255(24, 76, 44), kGold, kCream, 0},
            {Rgb255(40, 118, 68), Rgb255(255, 226, 140), Rgb255(255, 246, 214), 0},
            {Rgb255(16, 50, 30), kGoldDeep, Rgb255(150, 160, 140), 1},
        };
        // The looks sit in columns at x 0, 84 and 168; the exit button takes the top row at y 0
        // and the players button the bottom row at y 54.
        for (int s = 0; s < 3; ++s) {
            TitleButton(cr, 84.0 * s, 0, states[s], true);
            TitleButton(cr, 84.0 * s, 54, states[s], false);
        }
    }
    canvas.HardenAlpha();
    return canvas;
}

Canvas MakeUpDown() {
    Canvas canvas(85, 33);
    {
        Pen cr(canvas);
        // The raised button covers columns 48 to 64 and the dropped one 67 to 83, each 21 rows
        // high; the rest of the canvas is left as it was created.
        UpDownButton(cr, 48, false);
        UpDownButton(cr, 67, true);
    }
    canvas.HardenAlpha();
    return canvas;
}

Canvas MakeWinScreen() {
    Canvas page(800, 600);
    {
        Pen cr(page);
        // The radial gradient runs from a circle of radius 40 at (400, 260) to one of radius 600
        // at (400, 300), bright green in the middle fading to near black.
        cairo_pattern_t* p = cairo_pattern_create_radial(400, 260, 40, 400, 300, 600);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.5, 0.28);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.03, 0.16, 0.09);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
    }
    // Mottle works on the pixels directly, so it runs after the block with the first Pen and
    // before the second Pen draws cards over it.
    Mottle(page, 0, 0, 800, 600, 41u, 0.04, 48);
    Pen cr(page);
    // Cards bouncing off the bottom of the screen, leaving trails.
    BouncingTrail(cr, 420, 30, -9, Suit::Spades, 11);
    BouncingTrail(cr, 500, 30, 7, Suit::Hearts, 11);
    BouncingTrail(cr, 260, 60, -5, Suit::Clubs, 10);
    BouncingTrail(cr, 580, 50, 10, Suit::Diamonds, 12);

    // The 500-by-170 panel, centred on x 400, is 82% opaque over the trails and has a 3-pixel gold
    // edge.
    RoundedRectPath(cr, 150, 190, 500, 170, 22);
    cairo_set_source_rgba(cr, 0.02, 0.08, 0.04, 0.82);
    cairo_fill_preserve(cr);
    SetColour(cr, kGold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    SetFont(cr, Face::SerifBold, 64);
    OutlinedText(cr, "You Won!", 400, 282, kGold, kShadow, 5);
    SetFont(cr, Face::SerifItalic, 24);
    SetColour(cr, kCream);
    DrawTextCentred(cr, "Congratulations", 400, 330);
    return page;
}

Canvas MakeLoseScreen() {
    Canvas page(800, 600);
    {
        Pen cr(page);
        FillVertical(cr, 0, 0, 800, 600, Rgb255(46, 56, 78), Rgb255(14, 18, 30));
    }
    Mottle(page, 0, 0, 800, 600, 43u, 0.05, 56);
    Pen cr(page);
    // Scattered face-down cards, as if the deal was abandoned.
    Rng rng(7);
    for (int i = 0; i < 18; ++i) {
        cairo_save(cr);
        const double x = 40 + rng.Unit() * 700, y = 40 + rng.Unit() * 500;
        cairo_translate(cr, x, y);
        cairo_rotate(cr, (rng.Unit() - 0.5) * 1.6);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        // The shadow rectangle lies 3 pixels down and right of the card back drawn at (−26, −41).
        RoundedRectPath(cr, -23, -38, kCardWidth, kCardHeight, 5);
        cairo_fill(cr);
        DrawBack(cr, -26, -41, 20);
        cairo_restore(cr);
    }
    // A 45% dark wash over the whole page dims the cards before the panel goes on.
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.1, 0.45);
    cairo_paint(cr);
    RoundedRectPath(cr, 150, 190, 500, 170, 22);
    cairo_set_source_rgba(cr, 0.05, 0.06, 0.1, 0.85);
    cairo_fill_preserve(cr);
    SetColour(cr, Rgb255(150, 168, 200));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    SetFont(cr, Face::SerifBold, 60);
    OutlinedText(cr, "Game Over", 400, 280, Rgb255(206, 218, 240), Rgb255(8, 10, 20), 5);
    SetFont(cr, Face::SerifItalic, 24);
    SetColour(cr, Rgb255(180, 190, 210));
    DrawTextCentred(cr, "Better luck next deal", 400, 330);
    return page;
}

}  // namespace quillon::art
