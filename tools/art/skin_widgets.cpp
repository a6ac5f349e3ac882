// Menu, dialog and check-mark artwork of the skins.
#include <cmath>
#include <string>

#include "fonts.h"
#include "paint.h"
#include "skins.h"

namespace quillon::art {
namespace {

// The menu skin canvas is kBarRow + kBarHeight = 129 rows tall; the title cells at rows 0, 24, 48
// and 72 are 23 rows each and end by row 95, above the bar.
constexpr int kBarRow = 100;      // the bar occupies rows 100..128 of the menu skin
constexpr int kBarHeight = 29;
constexpr int kBarBodyWidth = 562;  // ends before the score panel under screen x 620
// MakeMenuSkin puts the plain cell of each title at x 0 and the highlighted one at x 97, so one
// column separates them.
constexpr int kTitleWidth = 96;
constexpr int kTitleHeight = 23;

// Vertical gradient from panelLight to panel, then a 2-row edge line on the bar's last two rows
// (27 and 28) and an 18% white line on its first row.
void BarBody(cairo_t* cr, const SkinLook& look, double x, double y, double w) {
    FillVertical(cr, x, y, w, kBarHeight, look.panelLight, look.panel);
    cairo_set_source_rgba(cr, look.edge.r, look.edge.g, look.edge.b, 1);
    cairo_rectangle(cr, x, y + kBarHeight - 2, w, 2);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_rectangle(cr, x, y, w, 1);
    cairo_fill(cr);
}

// Caption with its hot-key letter underlined, centred in the title image.
void Caption(cairo_t* cr, const std::string& caption, int hotKey, double cx, double baseline, Colour colour) {
    SetFont(cr, Face::SansBold, 13);
    SetColour(cr, colour);
    // The caption is centred on cx by moving its left end back half its measured width.
    const double left = cx - TextWidth(cr, caption) / 2;
    DrawText(cr, caption, left, baseline);
    if (hotKey < 0) return;
    // The underline runs from the width of the text before the hot-key letter to the width
    // including it. For example, hotKey 0 gives x0 = left and x1 = left plus the width of the
    // first letter; a negative hotKey skips the underline.
    const double x0 = left + TextWidth(cr, caption.substr(0, static_cast<std::size_t>(hotKey)));
    const double x1 = left + TextWidth(cr, caption.substr(0, static_cast<std::size_t>(hotKey) + 1));
    cairo_rectangle(cr, x0, baseline + 2, x1 - x0, 1);
    cairo_fill(cr);
}

// The clip keeps the 29-row bar body inside the 96 x 23 cell; save and restore drop the clip again
// before the next title is drawn.
void MenuTitle(cairo_t* cr, const SkinLook& look, double x, double y, const std::string& caption, int hotKey,
               bool highlighted) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kTitleWidth, kTitleHeight);
    cairo_clip(cr);
    BarBody(cr, look, x, y, kTitleWidth);
    if (highlighted) {
        // Dark hover text needs a light pill, light text a darker one.
        const double textLuminance = 0.3 * look.textHover.r + 0.59 * look.textHover.g + 0.11 * look.textHover.b;
        const Colour pill = textLuminance < 0.5 ? Mix(look.panelLight, Rgb255(255, 255, 255), 0.7)
                                                : Mix(look.panelLight, look.edge, 0.3);
        // The pill is inset 3.5 and 2.5 so its 1-pixel stroke falls on whole pixels inside the
        // cell.
        RoundedRectPath(cr, x + 3.5, y + 2.5, kTitleWidth - 7, kTitleHeight - 4, 6);
        SetColour(cr, pill);
        cairo_fill_preserve(cr);
        SetColour(cr, look.edge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // The baseline sits 16 rows into the 23-row cell.
    Caption(cr, caption, hotKey, x + kTitleWidth / 2.0, y + 16, highlighted ? look.textHover : look.text);
    cairo_restore(cr);
}

// Eight-pixel bevelled border of a rectangle; the dialog code copies the right
// and bottom eight pixels to any size, so nothing wider may be drawn.
void Bevel(cairo_t* cr, double x, double y, double w, double h, Colour light, Colour dark, Colour edge) {
    // Seven 1-pixel rings at insets 0.5 to 6.5 cover the outer seven pixels of each side, inside
    // the eight the dialog code copies. Each ring's top and left strokes take one colour and its
    // right and bottom strokes another; the innermost uses the caller's dark and light colours.
    const struct {
        double inset;
        Colour topLeft;
        Colour bottomRight;
    } rings[] = {
        {0.5, Scale(edge, 0.45), Scale(edge, 0.3)},
        {1.5, Mix(edge, Rgb255(255, 255, 255), 0.35), Scale(edge, 0.7)},
        {2.5, edge, edge},
        {3.5, edge, Scale(edge, 0.85)},
        {4.5, Scale(edge, 0.8), Mix(edge, Rgb255(255, 255, 255), 0.25)},
        {5.5, Scale(edge, 0.45), Scale(edge, 0.45)},
        {6.5, dark, light},
    };
    cairo_set_line_width(cr, 1);
    for (const auto& ring : rings) {
        const double x0 = x + ring.inset, y0 = y + ring.inset;
        const double x1 = x + w - ring.inset, y1 = y + h - ring.inset;
        SetColour(cr, ring.topLeft);
        cairo_move_to(cr, x0, y1);
        cairo_line_to(cr, x0, y0);
        cairo_line_to(cr, x1, y0);
        cairo_stroke(cr);
        SetColour(cr, ring.bottomRight);
        cairo_move_to(cr, x1, y0);
        cairo_line_to(cr, x1, y1);
        cairo_line_to(cr, x0, y1);
        cairo_stroke(cr);
    }
}

// Draws a pointed-ended plate at rows 600..623, below the 800 x 600 frame. The first outline,
// inset half a pixel, takes the gradient fill. The second, inset one pixel, takes a 2-pixel stroke
// so the line stays inside the plate.
void TitlePlate(cairo_t* cr, const SkinLook& look) {
    const double x = 288, y = 600, w = 313, h = 24;
    cairo_new_path(cr);
    cairo_move_to(cr, x + 10, y + 0.5);
    cairo_line_to(cr, x + w - 10, y + 0.5);
    cairo_line_to(cr, x + w - 0.5, y + h / 2);
    cairo_line_to(cr, x + w - 10, y + h - 0.5);
    cairo_line_to(cr, x + 10, y + h - 0.5);
    cairo_line_to(cr, x + 0.5, y + h / 2);
    cairo_close_path(cr);
    FillPathVertical(cr, y, h, Mix(look.panel, look.panelLight, 0.8), look.panel);
    cairo_move_to(cr, x + 10, y + 1);
    cairo_line_to(cr, x + w - 10, y + 1);
    cairo_line_to(cr, x + w - 1, y + h / 2);
    cairo_line_to(cr, x + w - 10, y + h - 1);
    cairo_line_to(cr, x + 10, y + h - 1);
    cairo_line_to(cr, x + 1, y + h / 2);
    cairo_close_path(cr);
    SetColour(cr, look.edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A skin button face of 206 x 107; the program cuts it to any smaller size
// with the right 8 columns and the bottom 9 rows as the far edges.
void ButtonFace(cairo_t* cr, const SkinLook& look, double x, bool pressed) {
    // Faces start at row 628, four rows under the title plate, and reach row 734, the last of the
    // 735-row dialog canvas.
    const double y = 628, w = 206, h = 107;
    // A pressed face uses a darker body; the light and dark bevel colours are derived from it.
    const Colour body = pressed ? Mix(look.panelLight, look.panel, 0.55) : look.panelLight;
    SetColour(cr, body);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
    const Colour light = Mix(body, Rgb255(255, 255, 255), 0.45);
    const Colour dark = Scale(body, 0.55);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Scale(look.edge, 0.6));
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    // Two bevel lines per side: light on top and left with dark on bottom and right when raised,
    // swapped when pressed so the face looks sunk.
    for (int i = 1; i <= 2; ++i) {
        SetColour(cr, pressed ? dark : light);
        cairo_move_to(cr, x + i + 0.5, y + h - i - 1);
        cairo_line_to(cr, x + i + 0.5, y + i + 0.5);
        cairo_line_to(cr, x + w - i - 1, y + i + 0.5);
        cairo_stroke(cr);
        SetColour(cr, pressed ? light : dark);
        cairo_move_to(cr, x + w - i - 0.5, y + i + 1);
        cairo_line_to(cr, x + w - i - 0.5, y + h - i - 0.5);
        cairo_line_to(cr, x + i + 1, y + h - i - 0.5);
        cairo_stroke(cr);
    }
    SetColour(cr, look.edge);
    cairo_rectangle(cr, x + 3.5, y + 3.5, w - 7, h - 7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// One 199-pixel column per skin, painted at x = 200 * skin by MakeMenuStrips.
void MenuColumn(cairo_t* cr, const SkinLook& look, double x) {
    constexpr double kWidth = 199, kHeight = 481;
    // Horizontal gradient: panel at both sides, with its lightest point 15% of the way across.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + kWidth, 0);
    const Colour a = look.panelLight, b = look.panel;
    cairo_pattern_add_color_stop_rgb(p, 0, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 0.15, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, x, 0, 200, kHeight);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Left and right borders run the full height; the top edge is the first
    // four rows and the bottom edge the last four (rows 477..480).
    SetColour(cr, look.edge);
    cairo_rectangle(cr, x, 0, 2, kHeight);
    cairo_rectangle(cr, x + kWidth - 2, 0, 2, kHeight);
    cairo_rectangle(cr, x, 0, kWidth, 2);
    cairo_rectangle(cr, x, kHeight - 2, kWidth, 2);
    cairo_fill(cr);
    SetColour(cr, Scale(look.edge, 0.55));
    cairo_rectangle(cr, x + 2, 2, kWidth - 4, 1);
    cairo_rectangle(cr, x + 2, kHeight - 3, kWidth - 4, 1);
    cairo_fill(cr);
    // A darker one-pixel line at column x + 199 overdraws the last column of the 200-wide fill,
    // separating this column from the next.
    SetColour(cr, Scale(look.panel, 0.8));
    cairo_rectangle(cr, x + kWidth, 0, 1, kHeight);
    cairo_fill(cr);
}

}  // namespace

// The canvas is 752 x 129: title cells in rows 0..95 and the menu bar in rows 100..128.
Canvas MakeMenuSkin(int skin) {
    const SkinLook& look = Skin(skin);
    Canvas canvas(752, kBarRow + kBarHeight);
    {
        Pen cr(canvas);
        // The straight body stops 8 pixels short of kBarBodyWidth, at 554.
        BarBody(cr, look, 0, kBarRow, kBarBodyWidth - 8);
        // A 20-pixel piece at columns 542..561, clipped to a rounded rectangle, overlaps the body
        // and rounds the bar's right end at column 562.
        RoundedRectPath(cr, kBarBodyWidth - 20, kBarRow, 20, kBarHeight, 8);
        cairo_clip(cr);
        BarBody(cr, look, kBarBodyWidth - 20, kBarRow, 20);
        cairo_reset_clip(cr);
        struct Title {
            int row;
            const char* caption;
            int hotKey;
        };
        // Each title takes a 24-row strip; every hot key is the first letter.
        const Title titles[] = {{0, "Game", 0}, {48, "Options", 0}, {24, "Scores", 0}, {72, "Help", 0}};
        for (const Title& t : titles) {
            MenuTitle(cr, look, 0, t.row, t.caption, t.hotKey, false);
            MenuTitle(cr, look, 97, t.row, t.caption, t.hotKey, true);
        }
    }
    canvas.HardenAlpha();
    return canvas;
}

Canvas MakeDialogSkin(int skin) {
    const SkinLook& look = Skin(skin);
    Canvas canvas(800, 735);
    {
        Pen cr(canvas);
        // The drawing is kept in scoped blocks, so each pen ends before Mottle and HardenAlpha
        // work on the canvas.
        FillVertical(cr, 0, 0, 800, 600, Mix(look.panel, look.panelLight, 0.35), look.panel);
    }
    // The seed 300 + skin gives each skin its own fixed mottling, the same on every run.
    Mottle(canvas, 0, 0, 800, 600, 300u + static_cast<std::uint32_t>(skin), 0.035, 40);
    {
        Pen cr(canvas);
        Bevel(cr, 0, 0, 800, 600, look.panelLight, Scale(look.panel, 0.7), look.edge);
        TitlePlate(cr, look);
        // The raised face fills columns 0..205 and the pressed face columns 206..411.
        ButtonFace(cr, look, 0, false);
        ButtonFace(cr, look, 206, true);
    }
    canvas.HardenAlpha();
    return canvas;
}

// Six columns at x = 0, 200, ..., 1000 over a dark grey ground; the result is not passed through
// HardenAlpha.
Canvas MakeMenuStrips() {
    Canvas canvas(1216, 482);
    Pen cr(canvas);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_paint(cr);
    for (int skin = 0; skin < kSkinCount; ++skin) MenuColumn(cr, Skin(skin), 200.0 * skin);
    return canvas;
}

Canvas MakeCheckMarks() {
    // Rows 0-12 serve skins 1, 3 and 6; then skins 2, 4 and 5.
    const int skinOfRow[4] = {0, 1, 3, 4};
    Canvas canvas(15, 52);
    {
        Pen cr(canvas);
        cairo_set_line_width(cr, 2.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int i = 0; i < 4; ++i) {
            // Four ticks of 13 rows each fill the 52-row canvas; the skins in skinOfRow match
            // kBannerSheetSkin.
            const double top = 13.0 * i;
            cairo_move_to(cr, 2.5, top + 6.5);
            cairo_line_to(cr, 6, top + 10.5);
            cairo_line_to(cr, 12.5, top + 2.5);
            SetColour(cr, Skin(skinOfRow[i]).textHover);
            // Row 0 keeps the hover text colour of skin 0; the other rows replace it with their
            // skin's edge colour scaled to 60%.
            if (i > 0) SetColour(cr, Scale(Skin(skinOfRow[i]).edge, 0.6));
            cairo_stroke(cr);
        }
    }
    canvas.HardenAlpha();
    return canvas;
}

}  // namespace quillon::art
