/*
 * Builds one large review image showing every face sheet beside its dark twin, the backs and
 * jokers, each skin's placeholders over that skin's own backdrop, a full-screen mock-up of each
 * skin, the dialogs, the title pictures and the end screens. Each picture is looked up with
 * FindArt by its artwork path and copied with Put. MakeContactSheet moves a running y down the
 * sheet, adding one label band, the picture height and a gap for each row. The total height is
 * summed up front from the same row heights, so the two must change together.
 */
#include "contact_sheet.h"

#include <string>

#include "cards.h"
#include "catalogue.h"
#include "fonts.h"
#include "paint.h"
#include "skins.h"

namespace quillon::art {
namespace {

constexpr int kSheetWidth = 1640;
constexpr int kMargin = 20;
constexpr int kGap = 16;
// Height of the band above each picture that holds its label; Label puts the baseline 15 pixels
// into it.
constexpr int kLabel = 22;
const Colour kThemeGreen = Rgb255(160, 255, 160);

// Copies a block, leaving the source's transparent pixels out (the program's
// transparent copy).
void Put(cairo_t* cr, const Canvas& from, int sx, int sy, int w, int h, int dx, int dy) {
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, w, h);
    cairo_clip(cr);
    // Offsetting the surface by (dx - sx, dy - sy) maps source pixel (sx, sy) onto (dx, dy), and
    // the clip stops anything outside the w x h box from being painted.
    cairo_set_source_surface(cr, from.Surface(), dx - sx, dy - sy);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, int x, int y) {
    SetFont(cr, Face::SansBold, 14);
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.86);
    DrawText(cr, text, x, y + 15);
}

// The dialog frame cut to w x h the way the program does it: the top-left of
// the picture, then its right and bottom eight pixels and the corner.
void SkinFrame(cairo_t* cr, const Canvas& dialog, int x, int y, int w, int h) {
    // For the 130 x 50 score panel this copies 122 x 42 from the top-left, an 8 x 42 strip from x
    // 792, a 122 x 8 strip from y 592 and the 8 x 8 corner. The dialog picture must therefore
    // reach at least 800 x 600, and w and h must exceed 8.
    Put(cr, dialog, 0, 0, w - 8, h - 8, x, y);
    Put(cr, dialog, 792, 0, 8, h - 8, x + w - 8, y);
    Put(cr, dialog, 0, 592, w - 8, 8, x, y + h - 8);
    Put(cr, dialog, 792, 592, 8, 8, x + w - 8, y + h - 8);
}

void SkinButton(cairo_t* cr, const Canvas& dialog, const SkinLook& look, int x, int y, int w, int h,
                const std::string& caption) {
    // The button picture starts 628 rows down the dialog picture; its right edge is the 8 columns
    // from x 198 and its bottom the 9 rows from y 726, pieced together as in SkinFrame.
    Put(cr, dialog, 0, 628, w - 8, h - 9, x, y);
    Put(cr, dialog, 198, 628, 8, h - 9, x + w - 8, y);
    Put(cr, dialog, 0, 726, w - 8, 9, x, y + h - 9);
    Put(cr, dialog, 198, 726, 8, 9, x + w - 8, y + h - 9);
    SetFont(cr, Face::Sans, 12);
    SetColour(cr, look.text);
    DrawTextCentred(cr, caption, x + w / 2.0, y + h / 2.0 + 4);
}

void MenuBar(cairo_t* cr, const Canvas& menu) {
    // The bar backing comes first, then four 96 x 23 tabs 101 pixels apart from x 54; the second
    // tab is taken from column 97 of the picture, the others from column 0, each from its own row.
    Put(cr, menu, 0, 100, 752, 29, 54, 2);
    const int rows[4] = {0, 48, 24, 72};
    for (int i = 0; i < 4; ++i) Put(cr, menu, i == 1 ? 97 : 0, rows[i], 96, 23, 54 + 101 * i, 2);
}

void DropDown(cairo_t* cr, const Canvas& strips, const Canvas& checks, int skin, int x, int y) {
    const SkinLook& look = Skin(skin);
    const char* items[] = {"Card Faces...", "Card Backs...", "Background...", "Music...", "Sound", "Auto End"};
    // Six 20-pixel item rows plus 8 pixels of border, so 128 high.
    const int h = 6 * 20 + 8;
    // Each skin's drop-down is a 199-wide column at x 200 * skin of the strips picture; the body
    // is its first 124 rows and the last 4 rows come from row 477, so the box closes at this
    // height.
    Put(cr, strips, 200 * skin, 0, 199, h - 4, x, y);
    Put(cr, strips, 200 * skin, 477, 199, 4, x, y + h - 4);
    // Picks the 13-row band of the check picture: skins 1, 3 and 4 use rows 13, 26 and 39, every
    // other skin row 0.
    const int checkRow = skin == 1 ? 13 : skin == 3 ? 26 : skin == 4 ? 39 : 0;
    SetFont(cr, Face::Sans, 12);
    for (int i = 0; i < 6; ++i) {
        // The third item shows in the hover colour, and only the last two items get a check mark.
        SetColour(cr, i == 2 ? look.textHover : look.text);
        DrawText(cr, items[i], x + 24, y + 18 + 20 * i);
        if (i >= 4) Put(cr, checks, 0, checkRow, 15, 13, x + 6, y + 8 + 20 * i);
    }
}

void Tableau(cairo_t* cr, const Canvas& faces, const Canvas& backs, const Canvas& placeholder, int back) {
    const int columns = 7;
    for (int c = 0; c < columns; ++c) {
        const int x = 150 + c * 70;
        int y = 190;
        // Column c starts at y 190 with c face-down backs 6 pixels apart, then four face-up cards
        // 15 apart; the backs are kCardPitch apart in their sheet, starting one column in.
        for (int i = 0; i < c; ++i, y += 6) Put(cr, backs, back * kCardPitch + 1, 0, kCardWidth, kCardHeight, x, y);
        for (int i = 0; i < 4; ++i, y += 15) {
            // Ranks step down by two from Ace minus the column: column 0 shows 12, 10, 8, 6 (Ace,
            // Queen, Ten, Eight) and column 3 shows 9, 7, 5, 3. The lowest value before the modulo
            // is 12 - 6 - 6 + 26 = 26, so the result stays in 0..12.
            const int rank = (12 - c - i * 2 + 26) % 13;
            const int suit = (c + i) % 4;
            Put(cr, faces, FaceSheetX(rank), FaceSheetY(suit), kCardWidth, kCardHeight, x, y);
        }
    }
    // Stock at the top left with the redealable-stock outline under it, three empty-pile outlines
    // down the right and the finished-stock outline lowest, using the placeholder offsets 107, 0
    // and 54.
    Put(cr, backs, back * kCardPitch + 1, 0, kCardWidth, kCardHeight, 40, 90);
    Put(cr, placeholder, 107, 0, kCardWidth, kCardHeight, 40, 190);
    for (int f = 0; f < 3; ++f) Put(cr, placeholder, 0, 0, kCardWidth, kCardHeight, 700, 90 + 95 * f);
    Put(cr, placeholder, 54, 0, kCardWidth, kCardHeight, 40, 290);
}

void FaceDialog(cairo_t* cr, const std::vector<ArtFile>& files, const Canvas& dialog, const SkinLook& look) {
    const int x = 230, y = 330, w = 340, h = 210;
    SkinFrame(cr, dialog, x, y, w, h);
    // A 313 x 24 title strip from (288, 600) of the dialog picture, set 154 pixels left of the
    // dialog's centre.
    Put(cr, dialog, 288, 600, 313, 24, x + w / 2 - 154, y + 6);
    SetFont(cr, Face::SansBold, 12);
    SetColour(cr, look.text);
    DrawTextCentred(cr, "Choose Card Faces", x + w / 2.0, y + 22);
    const char* sheets[4] = {"artwork/deck1.bmp", "artwork/deck1_lg.bmp", "artwork/deck2.bmp", "artwork/deck2_lg.bmp"};
    // The top-left card of each of the four face sheets, 67 pixels apart; the green box drawn next
    // marks the first one.
    for (int d = 0; d < 4; ++d) Put(cr, FindArt(files, sheets[d]), 1, 0, kCardWidth, kCardHeight, x + 40 + 67 * d, y + 60);
    // The .5 offsets put the 1-pixel line on pixel centres so it stays sharp; the box reaches 3
    // pixels beyond the card on every side.
    cairo_rectangle(cr, x + 40 - 3 + 0.5, y + 57.5, kCardWidth + 6, kCardHeight + 6);
    SetColour(cr, kThemeGreen);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // With w = 340, (w - 200) / 3 is 46, so OK starts 46 pixels in and Cancel at 2 * 140 / 3 + 100
    // = 193, leaving gaps of 46, 47 and 47.
    SkinButton(cr, dialog, look, x + (w - 200) / 3, y + h - 50, 100, 30, "OK");
    SkinButton(cr, dialog, look, x + 2 * (w - 200) / 3 + 100, y + h - 50, 100, 30, "Cancel");
}

// One skin as the player sees it: backdrop, banner, menu bar with a menu
// open, score panel, a dealt table and a dialog.
Canvas SkinMockup(const std::vector<ArtFile>& files, int skin) {
    // Skin files are numbered from 1.
    const int n = skin + 1;
    const SkinLook& look = Skin(skin);
    Canvas page(800, 600);
    Pen cr(page);
    Put(cr, FindArt(files, "artwork/backdrop" + std::to_string(n) + ".jpg"), 0, 0, 800, 600, 0, 0);
    const char* bannerFile[kSkinCount] = {"artwork/ingame_title1_3_6.bmp", "artwork/ingame_title2.bmp",
                                          "artwork/ingame_title1_3_6.bmp", "artwork/ingame_title4.bmp",
                                          "artwork/ingame_title5.bmp", "artwork/ingame_title1_3_6.bmp"};
    // The banner id is 1 + 11 * skin (1, 12, 23, ...); only the banner's top 30 rows are copied,
    // centred on x 400.
    const int id = 1 + skin * 11;
    const ui::BannerPlace at = BannerInSheet(id);
    Put(cr, FindArt(files, bannerFile[skin]), at.x, at.y, at.width, 30, 400 - at.width / 2, 39);

    const Canvas& dialog = FindArt(files, "artwork/dialog" + std::to_string(n) + ".bmp");
    // Skins cycle through these four sheets (skin 4 uses deck1 again, skin 5 deck1_lg), and the
    // back shown is 3 * skin + 1.
    const char* faceSheets[4] = {"artwork/deck1.bmp", "artwork/deck1_lg.bmp", "artwork/deck2_dark.bmp",
                                 "artwork/deck2_lg.bmp"};
    Tableau(cr, FindArt(files, faceSheets[skin % 4]), FindArt(files, "artwork/backs.bmp"),
            FindArt(files, "artwork/placeholder" + std::to_string(n) + ".bmp"), skin * 3 + 1);
    FaceDialog(cr, files, dialog, look);

    // Score panel: the dialog frame cut to 130 x 50.
    SkinFrame(cr, dialog, 620, 0, 130, 50);
    SetFont(cr, Face::Sans, 12);
    SetColour(cr, look.text);
    DrawText(cr, "Score: 125", 632, 22);
    DrawText(cr, "Time: 3:07", 632, 38);
    // The menu bar and drop-down come last, so the open menu lies over the banner it overlaps.
    MenuBar(cr, FindArt(files, "artwork/menu" + std::to_string(n) + ".bmp"));
    // x 155 lines the open menu up with the bar's second tab (54 + 101).
    DropDown(cr, FindArt(files, "artwork/menus.jpg"), FindArt(files, "artwork/checks.bmp"), skin, 155, 25);

    SetFont(cr, Face::Sans, 12);
    SetColour(cr, kThemeGreen);
    DrawText(cr, "Klondike: deal three, 2 recycles left", 35, 567);
    return page;
}

// Translating before scaling keeps (x, y) in sheet pixels while the picture shrinks about its own
// top-left; the GOOD filter smooths the reduction.
void Scaled(cairo_t* cr, const Canvas& from, int x, int y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, from.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

Canvas MakeContactSheet(const std::vector<ArtFile>& files) {
    const int faceRows = 4, mockRows = 3;
    // Fixed row counts: four face rows, the backs row and the placeholder row, three mock-up rows
    // of two, two dialog rows of four at 368, then the title row, the 477-high row and the
    // 300-high end screens. These fit six skins; the loops below must add rows the same way.
    const int height = kMargin + faceRows * (kLabel + 336 + kGap) + (kLabel + 85 + kGap) * 2 +
                       mockRows * (kLabel + 600 + kGap) + 2 * (kLabel + 368 + kGap) + (kLabel + 600 + kGap) +
                       (kLabel + 477 + kGap) + (kLabel + 300 + kGap) + kMargin;
    Canvas sheet(kSheetWidth, height);
    Pen cr(sheet);
    cairo_set_source_rgb(cr, 0.24, 0.25, 0.26);
    cairo_paint(cr);
    int y = kMargin;

    const char* stems[4] = {"deck1", "deck1_lg", "deck2", "deck2_lg"};
    for (const char* stem : stems) {
        for (int dark = 0; dark < 2; ++dark) {
            const std::string path = std::string("artwork/") + stem + (dark ? "_dark" : "") + ".bmp";
            // The dark twin sits to the right of the plain sheet at 20 + 702 + 16 = 738.
            const int x = kMargin + dark * (702 + kGap);
            Label(cr, path, x, y);
            Put(cr, FindArt(files, path), 0, 0, 702, 336, x, y + kLabel);
        }
        y += kLabel + 336 + kGap;
    }
    Label(cr, "artwork/backs.bmp", kMargin, y);
    Put(cr, FindArt(files, "artwork/backs.bmp"), 0, 0, 1135, 85, kMargin, y + kLabel);
    Label(cr, "artwork/jokers.bmp", kMargin + 1135 + kGap, y);
    Put(cr, FindArt(files, "artwork/jokers.bmp"), 0, 0, 217, 85, kMargin + 1135 + kGap, y + kLabel);
    y += kLabel + 85 + kGap;
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const std::string n = std::to_string(skin + 1);
        // Each placeholder sits on a 201 x 85 crop of its skin's backdrop with 20 pixels showing
        // on each side, so its see-through inside shows that backdrop.
        const int x = kMargin + skin * (161 + 2 * kGap + 60);
        Label(cr, "placeholder" + n + ".bmp", x, y);
        Put(cr, FindArt(files, "artwork/backdrop" + n + ".jpg"), 300, 300, 161 + 40, 85, x, y + kLabel);
        Put(cr, FindArt(files, "artwork/placeholder" + n + ".bmp"), 0, 0, 161, 85, x + 20, y + kLabel);
    }
    y += kLabel + 85 + kGap;

    for (int skin = 0; skin < kSkinCount; ++skin) {
        const int x = kMargin + (skin % 2) * (800 + kGap);
        Label(cr, "skin " + std::to_string(skin + 1) + ": backdrop, banner, menus, panel, dialog", x, y);
        Put(cr, SkinMockup(files, skin), 0, 0, 800, 600, x, y + kLabel);
        // y moves on after every second mock-up, since two 800-wide pictures share a row.
        if (skin % 2 == 1) y += kLabel + 600 + kGap;
    }
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const int x = kMargin + (skin % 4) * (400 + kGap);
        const std::string path = "artwork/dialog" + std::to_string(skin + 1) + ".bmp";
        Label(cr, path + " (half size)", x, y);
        Scaled(cr, FindArt(files, path), x, y + kLabel, 0.5);
        // The last skin also ends a row, so a partly filled final row is still counted.
        if (skin % 4 == 3 || skin == kSkinCount - 1) y += kLabel + 368 + kGap;
    }
    Label(cr, "artwork/title.jpg", kMargin, y);
    Put(cr, FindArt(files, "artwork/title.jpg"), 0, 0, 800, 600, kMargin, y + kLabel);
    Label(cr, "artwork/titlebtn.bmp, updown.bmp, checks.bmp", kMargin + 800 + kGap, y);
    const int wx = kMargin + 800 + kGap;
    // A solid dark green panel behind the buttons, arrows and checks, so their see-through parts
    // show against a colour.
    cairo_set_source_rgb(cr, 0.09, 0.35, 0.2);
    cairo_rectangle(cr, wx, y + kLabel, 380, 140);
    cairo_fill(cr);
    Put(cr, FindArt(files, "artwork/titlebtn.bmp"), 0, 0, 256, 111, wx + 10, y + kLabel + 10);
    Put(cr, FindArt(files, "artwork/updown.bmp"), 0, 0, 85, 33, wx + 280, y + kLabel + 10);
    Put(cr, FindArt(files, "artwork/checks.bmp"), 0, 0, 15, 52, wx + 280, y + kLabel + 60);
    Label(cr, "artwork/ingame_title1_3_6.bmp (half size)", wx, y + kLabel + 150);
    Scaled(cr, FindArt(files, "artwork/ingame_title1_3_6.bmp"), wx, y + kLabel + 175, 0.45);
    y += kLabel + 600 + kGap;
    Label(cr, "artwork/hilight_title.bmp", kMargin, y);
    Put(cr, FindArt(files, "artwork/hilight_title.bmp"), 0, 0, 701, 477, kMargin, y + kLabel);
    Label(cr, "artwork/menus.jpg (half size)", kMargin + 701 + kGap, y);
    Scaled(cr, FindArt(files, "artwork/menus.jpg"), kMargin + 701 + kGap, y + kLabel, 0.5);
    y += kLabel + 477 + kGap;
    Label(cr, "artwork/winscreen.jpg, losescreen.jpg (half size)", kMargin, y);
    Scaled(cr, FindArt(files, "artwork/winscreen.jpg"), kMargin, y + kLabel, 0.5);
    Scaled(cr, FindArt(files, "artwork/losescreen.jpg"), kMargin + 400 + kGap, y + kLabel, 0.5);
    return sheet;
}

}  // namespace quillon::art
