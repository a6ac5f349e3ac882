/*
 * Holds the toolkit's skin pictures in four graphics buffers and draws dialog frames, buttons,
 * menus, check marks and drop buttons by copying pieces of them onto a target buffer. Load fills
 * the buffers from one skin's artwork pictures, cutting that skin's menu strip and check mark out
 * of shared sheets, and picks the skin's colours; the drawing methods read what Load put there.
 * Frames and button faces reach any size as a body plus edges and a corner copied from the
 * picture's own borders.
 */
#include "ui/skin.h"

#include <algorithm>
#include <string>

#include "gfx/gfx.h"
#include "platform/folders.h"
#include "ui/ui_toolkit.h"

namespace quillon {

namespace {

constexpr int kDialogBorder = 8;
constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;
constexpr int kButtonFaceTop = 628;
constexpr int kButtonFaceBottom = 734;
constexpr int kButtonFaceWidth = 206;
constexpr int kMenuBarTop = 100;
constexpr int kMenuBarWidth = 752;
constexpr int kMenuBarHeight = 29;
constexpr int kMenuStripBottom = 480;
constexpr int kMenuEdge = 4;
constexpr int kCheckX = 201;
constexpr int kCheckWidth = 15;
constexpr int kCheckHeight = 13;

// Copies source x1..x2, y1..y2 so that its top-left corner lands at (x, y).
void CopyTo(int source, int target, int x1, int x2, int y1, int y2, int x, int y, bool transparent = false) {
    // An empty source range copies nothing. The graphics layer places a copy by its left column
    // and bottom row, so the bottom is derived: rows 628..633 placed at y 10 end at row 15.
    if (x1 > x2 || y1 > y2) return;
    const int bottom = y + (y2 - y1);
    if (transparent) {
        GfxCopyTransparent(x1, x2, y1, y2, x, bottom, source, target);
    } else {
        GfxCopy(x1, x2, y1, y2, x, bottom, source, target);
    }
}

bool LoadInto(int buffer, const std::filesystem::path& file, bool jpeg) {
    GfxSetActiveBuffer(buffer);
    // The buffer stays active; Load restores the previous one when it is done.
    return jpeg ? GfxLoadJpeg(file.string(), 0) : GfxLoadBmp(file.string(), 0);
}

// The check mark's rows in "checks.bmp" for each skin.
int CheckRow(int number) {
    // number is the 0-based skin; rows step by the mark's height of 13, and skins 0, 2 and 5 use
    // row 0.
    switch (number) {
        case 1: return 13;
        case 3: return 26;
        case 4: return 39;
        default: return 0;
    }
}

// Cuts a picture with edges to any size: the top-left body, then the
// picture's own right edge, bottom edge and corner.
struct EdgedCopy {
    int source;
    int sourceRight;   // last column of the picture
    int sourceBottom;  // last row of the picture
    int edge;          // width of the right edge and height of the bottom edge
    int cornerLeft;    // first column of the corner block
};

void DrawEdged(const EdgedCopy& p, int x, int y, int w, int h, int target) {
    // A size too small to hold both edges draws nothing.
    if (w <= p.edge || h <= p.edge) return;
    const int bodyW = w - p.edge;
    const int bodyH = h - p.edge;
    CopyTo(p.source, target, 0, bodyW - 1, 0, bodyH - 1, x, y);
    // The right edge is the picture's last `edge` columns and the bottom edge its last `edge`
    // rows, so the picture's border shows whatever the size.
    CopyTo(p.source, target, p.sourceRight - p.edge + 1, p.sourceRight, 0, bodyH - 1, x + bodyW, y);
    CopyTo(p.source, target, 0, bodyW - 1, p.sourceBottom - p.edge + 1, p.sourceBottom, x, y + bodyH);
    // The corner ends at the frame's right column: with cornerLeft 792 and right 799 it is 8 wide
    // and starts at x + w - 8, and with 791 it is 9 wide and also covers the body's last column.
    CopyTo(p.source, target, p.cornerLeft, p.sourceRight, p.sourceBottom - p.edge + 1, p.sourceBottom,
           x + w - (p.sourceRight - p.cornerLeft + 1), y + bodyH);
}

}  // namespace

Skin::Skin()
    : dialog_(GfxAllocBuffer(801, 741)),
      // The menu picture holds the menu titles and, below them, the bar:
      // nothing lies below the bar, so neither does the buffer.
      menu_(GfxAllocBuffer(801, kMenuBarTop + kMenuBarHeight)),
      menuStrip_(GfxAllocBuffer(220, 481)),
      upDown_(GfxAllocBuffer(85, 33)) {
    // The colours hold a value before any Load.
    SetColours(0);
}

Skin::~Skin() {
    for (int handle : {dialog_, menu_, menuStrip_, upDown_}) GfxFreeBuffer(handle);
}

bool Skin::Load(const std::filesystem::path& dataFolder, int number) {
    // An out-of-range number loads skin 0.
    if (number < 0 || number >= kSkinCount) number = 0;
    number_ = number;
    const int previous = GfxActiveBuffer();
    GfxSetTransparent(34, 1);
    GfxSetTransparent(253, 1);
    const std::string n = std::to_string(number + 1);
    auto file = [&](const std::string& name) { return platform::DataFile(dataFolder, "artwork\\" + name); };
    // Each load runs before `&& complete` is tested, so a failed picture does not stop the later
    // ones from loading.
    bool complete = LoadInto(upDown_, file("updown.bmp"), false);
    complete = LoadInto(menu_, file("menu" + n + ".bmp"), false) && complete;
    complete = LoadInto(dialog_, file("dialog" + n + ".bmp"), false) && complete;

    // A scratch buffer takes the shared sheets, of which only this skin's parts are kept.
    const int scratch = GfxAllocBuffer(1216, 482);
    if (LoadInto(scratch, file("menus.jpg"), true)) {
        // Each skin has a 200-column band of menus.jpg: skin 2 takes columns 400..599, rows
        // 0..480, to the strip's left edge.
        GfxCopy(200 * number, 200 * number + 199, 0, kMenuStripBottom, 0, kMenuStripBottom, scratch, menuStrip_);
    } else {
        complete = false;
    }
    if (LoadInto(scratch, file("checks.bmp"), false)) {
        const int row = CheckRow(number);
        // The check mark goes to column 201 of the strip, rows 0..12, beside the menu band, where
        // DrawCheckMark reads it.
        GfxCopy(0, kCheckWidth - 1, row, row + kCheckHeight - 1, kCheckX, kCheckHeight - 1, scratch, menuStrip_);
    } else {
        complete = false;
    }
    GfxFreeBuffer(scratch);
    GfxSetActiveBuffer(previous);
    // The colours follow the number even when a picture failed.
    SetColours(number);
    return complete;
}

void Skin::SetColours(int number) {
    // Matched on the 1-based skin: skins 2, 4 and 5 share one set, 3 has its own, and 1 and 6 take
    // the default.
    switch (number + 1) {
        case 2:
        case 4:
        case 5:
            colours_ = {GfxRgb(0, 0, 0), GfxRgb(98, 93, 74), GfxRgb(0, 0, 0), GfxRgb(0, 0, 0), GfxRgb(98, 93, 74)};
            break;
        case 3:
            colours_ = {GfxRgb(235, 190, 66), GfxRgb(255, 255, 255), GfxRgb(235, 190, 66), GfxRgb(235, 190, 66),
                        GfxRgb(255, 255, 255)};
            break;
        default:
            colours_ = {GfxRgb(220, 180, 79), GfxRgb(255, 220, 128), GfxRgb(220, 180, 79), GfxRgb(220, 180, 79),
                        GfxRgb(255, 220, 128)};
            break;
    }
}

int Skin::ButtonFont() const { return UiNormalFont(); }

void Skin::DrawDialogFrame(int x, int y, int w, int h, int target) const {
    DrawEdged({dialog_, kFrameWidth - 1, kFrameHeight - 1, kDialogBorder, kFrameWidth - kDialogBorder}, x, y, w, h,
              target);
}

void Skin::DrawSkinFrame(int x, int y, int w, int h, int target) const {
    DrawEdged({dialog_, kFrameWidth - 1, kFrameHeight - 1, kDialogBorder, kFrameWidth - kDialogBorder - 1}, x, y, w,
              h, target);
}

void Skin::DrawTitlePlate(int x, int bottomY, int target) const {
    // The plate's bottom row lands at bottomY.
    GfxCopyTransparent(288, 600, 600, 623, x, bottomY, dialog_, target);
}

void Skin::DrawButtonFace(int x, int y, int w, int h, bool pressed, int target) const {
    // The pressed face is the next 206-column block of the picture.
    const int left = pressed ? kButtonFaceWidth : 0;
    const int right = left + kButtonFaceWidth - 1;
    // A face needs room for its 8-column right edge and 9-row bottom edge, else nothing is drawn.
    if (w <= 8 || h <= 9) return;
    const int bodyW = w - 8;
    const int bodyH = h - 9;
    // For a 60 x 30 button the body is 52 x 21 from columns 0..51, rows 628..648; the right edge
    // is columns 198..205 and the bottom rows 726..734.
    CopyTo(dialog_, target, left, left + bodyW - 1, kButtonFaceTop, kButtonFaceTop + bodyH - 1, x, y);
    CopyTo(dialog_, target, right - 7, right, kButtonFaceTop, kButtonFaceTop + bodyH - 1, x + bodyW, y);
    CopyTo(dialog_, target, left, left + bodyW - 1, kButtonFaceBottom - 8, kButtonFaceBottom, x, y + bodyH);
    CopyTo(dialog_, target, right - 7, right, kButtonFaceBottom - 8, kButtonFaceBottom, x + bodyW, y + bodyH);
}

void Skin::DrawMenuBar(int x, int y, int target) const {
    CopyTo(menu_, target, 0, kMenuBarWidth - 1, kMenuBarTop, kMenuBarTop + kMenuBarHeight - 1, x, y, true);
}

void Skin::DrawMenuTitle(int row, bool highlighted, int x, int y, int target) const {
    const int left = highlighted ? 97 : 0;
    // A title is 96 x 23 from the given row, the highlighted one from column 97.
    CopyTo(menu_, target, left, left + 95, row, row + 22, x, y, true);
}

void Skin::DrawMenuBody(int x, int y, int height, int target) const {
    if (height <= kMenuEdge) return;
    // The body is capped at the strip's rows above its bottom edge: height 100 gives 96 body rows,
    // then strip rows 477..480 at y + 96..y + 99.
    const int bodyRows = std::min(height - kMenuEdge, kMenuStripBottom - kMenuEdge + 1);
    CopyTo(menuStrip_, target, 0, kMenuWidth - 1, 0, bodyRows - 1, x, y, true);
    CopyTo(menuStrip_, target, 0, kMenuWidth - 1, kMenuStripBottom - kMenuEdge + 1, kMenuStripBottom, x,
           y + height - kMenuEdge, true);
}

void Skin::DrawCheckMark(int x, int y, int target) const {
    // Reads the mark from where Load put it in the strip.
    CopyTo(menuStrip_, target, kCheckX, kCheckX + kCheckWidth - 1, 0, kCheckHeight - 1, x, y, true);
}

void Skin::DrawDropButton(int x, int y, bool dropped, int target) const {
    // Two 17 x 21 pictures, the raised one at column 48 and the dropped one at 67.
    const int left = dropped ? 67 : 48;
    CopyTo(upDown_, target, left, left + 16, 0, 20, x, y, true);
}

}  // namespace quillon
