// The sixty game names of the title screen: where each entry lies on the page,
// and the highlight that follows the pointer. The highlighted look of an entry
// is a piece of the highlight sheet; the page's pixels under it are saved and
// put back when the pointer leaves.
#pragma once

#include <filesystem>

#include "app/title_layout.h"
#include "gfx/gfx.h"
#include "ui/screen.h"

namespace quillon::app {

inline constexpr int kHighlightSheetWidth = 701;
inline constexpr int kHighlightSheetHeight = 477;

// The first entry whose 174 x 27 rectangle holds the point; -1 for none.
int TitleEntryAt(int x, int y);

class TitleList {
public:
    TitleList() = default;
    ~TitleList() { FreeTitleHighlight(); }
    TitleList(const TitleList&) = delete;
    TitleList& operator=(const TitleList&) = delete;

    // Loads the sheet (a missing file leaves it black) and enables the list
    // with no entry highlighted.
    void LoadTitleHighlight(const std::filesystem::path& sheetFile);
    void FreeTitleHighlight();
    // Moves the highlight to the entry under the point on `screen`'s main
    // page, marking what changed dirty; true when the picture changed.
    bool HoverTitle(int x, int y, ui::Screen& screen);
    // Forgets the highlight without touching the page (it was redrawn).
    void ForgetHighlight() { highlighted_ = -1; }
    int Highlighted() const { return highlighted_; }
    bool Enabled() const { return enabled_; }

private:
    void Unhighlight(ui::Screen& screen);
    void Highlight(int entry, ui::Screen& screen);

    int sheet_ = 0;
    GfxMemoryImage saved_;
    int highlighted_ = -1;
    bool enabled_ = false;
};

}  // namespace quillon::app
