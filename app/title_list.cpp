/*
 * Finds which title entry lies under a point and keeps at most one entry highlighted. Highlight
 * saves the page's pixels under the entry before copying the entry's piece of the sheet over them,
 * and Unhighlight puts those pixels back. These steps share the sheet buffer, the saved image and
 * highlighted_. Hovering does nothing until LoadTitleHighlight has been called.
 */
#include "app/title_list.h"

namespace quillon::app {
namespace {

bool IsEntry(int entry) { return entry >= 0 && entry < kTitleEntryCount; }

// Runs `draw` with `buffer` active and restores the previous active buffer.
template <class Draw>
void OnBuffer(int buffer, Draw draw) {
    const int previous = GfxActiveBuffer();
    GfxSetActiveBuffer(buffer);
    draw();
    GfxSetActiveBuffer(previous);
}

}  // namespace

int TitleEntryAt(int x, int y) {
    for (int k = 0; k < kTitleEntryCount; ++k) {
        const TitlePoint p = TitleEntryScreenPoint(k);
        // Right and bottom are exclusive: entry 0 at (23, 98) holds x 23..196 and y 98..124.
        if (x >= p.x && x < p.x + kTitleEntryWidth && y >= p.y && y < p.y + kTitleEntryHeight) return k;
    }
    return -1;
}

void TitleList::LoadTitleHighlight(const std::filesystem::path& sheetFile) {
    // Any earlier sheet is freed first, so reloading replaces the buffer instead of adding a
    // second one.
    FreeTitleHighlight();
    sheet_ = GfxAllocBuffer(kHighlightSheetWidth, kHighlightSheetHeight);
    OnBuffer(sheet_, [&] { GfxLoadBmp(sheetFile.string(), 0); });
    saved_ = GfxMemoryImage(kTitleEntryWidth, kTitleEntryHeight);
    highlighted_ = -1;
    enabled_ = true;
}

void TitleList::FreeTitleHighlight() {
    // Buffer 0 stands for no sheet.
    if (sheet_ != 0) GfxFreeBuffer(sheet_);
    sheet_ = 0;
    saved_ = GfxMemoryImage();
    highlighted_ = -1;
    enabled_ = false;
}

bool TitleList::HoverTitle(int x, int y, ui::Screen& screen) {
    if (!enabled_) return false;
    const int entry = TitleEntryAt(x, y);
    bool changed = false;
    // The old entry is restored before the new one is saved. Moving from entry 3 to entry 4 puts
    // back 3's pixels, then saves and covers 4's.
    if (highlighted_ >= 0 && highlighted_ != entry) {
        Unhighlight(screen);
        changed = true;
    }
    // Staying on the highlighted entry changes nothing and returns false, as does moving from no
    // entry to a point outside all entries.
    if (IsEntry(entry) && entry != highlighted_) {
        Highlight(entry, screen);
        changed = true;
    }
    return changed;
}

void TitleList::Unhighlight(ui::Screen& screen) {
    const TitlePoint p = TitleEntryScreenPoint(highlighted_);
    const int x2 = p.x + kTitleEntryWidth - 1, y2 = p.y + kTitleEntryHeight - 1;
    OnBuffer(screen.MainPage(), [&] { GfxPutImage(saved_, p.x, x2, p.y, y2); });
    screen.AddDirtyRect(p.x, p.y, x2, y2);
    highlighted_ = -1;
}

void TitleList::Highlight(int entry, ui::Screen& screen) {
    const TitlePoint p = TitleEntryScreenPoint(entry);
    const TitlePoint s = TitleEntrySheetPoint(entry);
    const int x2 = p.x + kTitleEntryWidth - 1, y2 = p.y + kTitleEntryHeight - 1;
    // The page's pixels are saved before the copy below overwrites them.
    OnBuffer(screen.MainPage(), [&] { GfxGetImage(saved_, p.x, x2, p.y, y2); });
    GfxCopy(s.x, s.x + kTitleEntryWidth - 1, s.y, s.y + kTitleEntryHeight - 1, p.x, y2, sheet_,
            screen.MainPage());
    screen.AddDirtyRect(p.x, p.y, x2, y2);
    highlighted_ = entry;
}

}  // namespace quillon::app
