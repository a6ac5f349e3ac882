/*
 * Implements the engine's card canvas on the screen's main page. Cards and empty places are drawn
 * through the card images, while text and saved pixels go through the graphics layer's active
 * buffer. Every changed area is reported to the screen as an inclusive dirty rectangle, and
 * Present flushes these. The score panel's texts are kept so that restoring the table can paint
 * the panel again.
 */
#include "app/table_canvas.h"

#include "gfx/gfx.h"

namespace quillon::app {
namespace {

// The canvas's own kind of saved pixels. SavePixels and RestorePixels cast to it, so they must
// only be given objects made by NewSavedPixels.
struct SavedRegion final : SavedPixels {
    GfxRegion region;
};

// Inclusive page corners of a rectangle whose right and bottom are exclusive.
struct Corners {
    int x1, y1, x2, y2;
};
// For example, {10, 20, 110, 70} gives x 10..109 and y 20..69.
Corners CornersOf(const Rect& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

}  // namespace

template <class Draw>
void TableCanvas::OnMainPage(Draw draw) const {
    // The previous active buffer is put back, so code drawing elsewhere keeps its buffer.
    const int previous = GfxActiveBuffer();
    GfxSetActiveBuffer(screen_.MainPage());
    draw();
    GfxSetActiveBuffer(previous);
}

TableCanvas::TableCanvas(ui::Screen& screen, const std::filesystem::path& dataFolder)
    : screen_(screen), images_(dataFolder, [this](const Rect& area) { MarkDirty(area); }) {
    images_.LoadCardImages();
    images_.LoadPlaceholder();
    images_.LoadFacePreview();
}

std::unique_ptr<SavedPixels> TableCanvas::NewSavedPixels() { return std::make_unique<SavedRegion>(); }

void TableCanvas::SavePixels(const Rect& area, SavedPixels& into) {
    const Corners c = CornersOf(area);
    // GfxSaveRegion takes both x corners before the y corners, unlike the screen's rectangle
    // calls.
    OnMainPage([&] { GfxSaveRegion(c.x1, c.x2, c.y1, c.y2, static_cast<SavedRegion&>(into).region); });
}

void TableCanvas::RestorePixels(const SavedPixels& from) {
    OnMainPage([&] { GfxRestoreRegion(static_cast<const SavedRegion&>(from).region); });
}

void TableCanvas::DrawCard(Point at, Card card) {
    images_.DrawCard(at.x, at.y, card.suit, card.rank, screen_.MainPage(), false);
}

void TableCanvas::DrawDarkCard(Point at, Card card) {
    images_.DrawCard(at.x, at.y, card.suit, card.rank, screen_.MainPage(), true);
}

void TableCanvas::DrawCardBack(Point at, int back) { images_.DrawBack(at.x, at.y, back, screen_.MainPage()); }

// The game's panel skips drawing lines it already shows, so the panel is put
// back here whenever the table under it is restored. The menu bar reaches
// under the panel, so the panel comes after it.
void TableCanvas::DrawTableBackground() {
    // Restores the whole page, with inclusive corners.
    screen_.RestoreRect(0, 0, ui::kPageWidth - 1, ui::kPageHeight - 1);
    if (framePainter_) framePainter_();
    if (panelShown_) PaintScorePanel();
}

// The menu bar and the score panel lie over the top of the table: they are
// painted again when the part restored reaches under them.
void TableCanvas::RestoreBackground(const Rect& area) {
    // Clips to the page; an area wholly off the page restores nothing.
    const Rect part = Intersection(area, {0, 0, ui::kPageWidth, ui::kPageHeight});
    if (part.Empty()) return;
    const Corners c = CornersOf(part);
    screen_.RestoreRect(c.x1, c.y1, c.x2, c.y2);
    // The frame and the panel are repainted only when the restored part overlaps them.
    if (framePainter_ && Overlaps(part, kMenuBarRect)) framePainter_();
    if (panelShown_ && Overlaps(part, kScorePanelRect)) PaintScorePanel();
}

void TableCanvas::DrawPlaceholder(Point at) { images_.DrawPlaceholder(at.x, at.y, screen_.MainPage()); }

void TableCanvas::DrawEmptyStock(Point at, bool alternate) {
    images_.DrawEmptyStock(at.x, at.y, screen_.MainPage(), alternate);
}

void TableCanvas::MarkDirty(const Rect& area) {
    const Corners c = CornersOf(area);
    screen_.AddDirtyRect(c.x1, c.y1, c.x2, c.y2);
}

void TableCanvas::DrawText(Point at, int horizontal, std::string_view text, std::uint32_t colour) const {
    // Empty text returns before the font, colour or position is set.
    if (text.empty()) return;
    GfxSelectFont(images_.CardFont());
    GfxSetColour(colour);
    GfxJustify(horizontal, 0);
    GfxMove(at.x, at.y);
    GfxPrint(text);
}

void TableCanvas::DrawScorePanel(std::string_view firstLine, std::string_view secondLine) {
    // Copied so that PaintScorePanel can draw them again after the table under the panel has been
    // restored.
    panelFirst_ = firstLine;
    panelSecond_ = secondLine;
    panelShown_ = true;
    PaintScorePanel();
}

void TableCanvas::PaintScorePanel() {
    const Skin& skin = screen_.ToolkitSkin();
    const Rect& r = kScorePanelRect;
    // The exclusive corners give the frame's size: 130 x 50 for the panel.
    skin.DrawSkinFrame(r.left, r.top, r.right - r.left, r.bottom - r.top, screen_.MainPage());
    // The frame is given the main page directly, but the text goes through the active buffer,
    // which needs OnMainPage.
    OnMainPage([&] {
        DrawText(kScoreFirstLine, 0, panelFirst_, skin.Colours().dialogText);
        DrawText(kScoreSecondLine, 0, panelSecond_, skin.Colours().dialogText);
    });
    MarkDirty(kScorePanelRect);
}

void TableCanvas::DrawStatusBar(std::string_view left, std::string_view right, bool clear) {
    const Corners c = CornersOf(kStatusBarRect);
    // Without `clear`, the new text is drawn over whatever the bar already shows.
    if (clear) screen_.RestoreRect(c.x1, c.y1, c.x2, c.y2);
    // With both texts empty, this returns before the bar is marked dirty.
    if (left.empty() && right.empty()) return;
    OnMainPage([&] {
        DrawText(kStatusLeftText, -1, left, images_.ThemeColour());
        DrawText(kStatusRightText, 1, right, images_.ThemeColour());
    });
    MarkDirty(kStatusBarRect);
}

}  // namespace quillon::app
