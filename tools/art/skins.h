// The six skins: table backdrops, menu and dialog artwork, banners.
#pragma once

#include <cairo.h>

#include <array>

#include "canvas.h"

namespace quillon::art {

inline constexpr int kSkinCount = 6;

struct SkinLook {
    Colour felt;          // table cloth of the backdrop
    Colour panel;         // dialog and menu body
    Colour panelLight;    // highlights on the body
    Colour edge;          // frames and borders
    Colour text;          // dialog and menu text (fixed by the program per skin)
    Colour textHover;     // highlighted menu and button text
    Colour outline;       // empty-place outline on the felt
    int texture;          // 0 felt, 1 linen, 2 wood, 3 frost, 4 weave, 5 stars
};

const SkinLook& Skin(int skin);  // skin 0..5 (file number - 1)

// The banner sheets: one shared by skins 1, 3 and 6 (index 0), then skins 2, 4, 5.
inline constexpr int kBannerSheets = 4;
inline constexpr std::array<int, kBannerSheets> kBannerSheetSkin{0, 1, 3, 4};

// Paints the whole clip area with the cloth's light falling off from (cx, cy):
// the felt brightened inside radius `inner`, darkened towards radius `outer`.
void RadialCloth(cairo_t* cr, Colour felt, double cx, double cy, double inner, double outer);

// The skin's table cloth alone, and its fine double border starting `top`
// rows down, with corner flourishes at the bottom and optionally at the top.
Canvas MakeCloth(int skin);
void DrawTableBorder(cairo_t* cr, const SkinLook& look, double top, bool topOrnaments);
Canvas MakeBackdrop(int skin);
Canvas MakeMenuSkin(int skin);       // 752 x 129: menu titles and the bar
Canvas MakeDialogSkin(int skin);     // 800 x 735: frame, title plate, button faces
Canvas MakeBannerSheet(int sheet);   // 900 x 900
Canvas MakeMenuStrips();             // 1216 x 482, opaque
Canvas MakeCheckMarks();             // 15 x 52

}  // namespace quillon::art
