// The screen object: the 800 x 600 main page everything is drawn into, the
// backdrop page areas of it are restored from (the skin's table picture with
// the current game's banner), and the list of rectangles changed since the
// last present. Presenting copies only those rectangles to the display
// through the graphics layer. It is also the toolkit's presenter and owns the
// skin the toolkit draws dialogs and menus with.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/dirty_rects.h"
#include "ui/skin.h"

namespace quillon::ui {

inline constexpr int kPageWidth = 800;
inline constexpr int kPageHeight = 600;

// A page rectangle, inclusive on both ends like the graphics layer's.
struct DirtyRect {
    int x1, y1, x2, y2;
    friend bool operator==(const DirtyRect&, const DirtyRect&) = default;
};

class Screen final : public UiPresenter {
public:
    // Allocates both pages (black) in the graphics layer's current context and
    // flags the palette's key colours (34 and 253) as transparent.
    // `artworkFolder` holds the skin pictures; `show` runs after each flush
    // that presented something (the display then shows the new frame).
    Screen(std::filesystem::path artworkFolder, std::function<void()> show);
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    int MainPage() const { return mainPage_; }
    int BackdropPage() const { return backdropPage_; }

    // Clipped to the page; an empty or off-page rectangle is ignored, one
    // inside a rectangle already listed adds nothing.
    void AddDirtyRect(int x1, int y1, int x2, int y2);
    void AddWholePageDirty() { AddDirtyRect(0, 0, kPageWidth - 1, kPageHeight - 1); }
    // Presents every listed rectangle of the main page and empties the list.
    void FlushDirty() override;
    const std::vector<DirtyRect>& DirtyRects() const { return dirty_; }

    // Decodes the title picture straight into the main page and marks it all
    // dirty. A missing or damaged picture leaves the page black.
    void ShowTitle();

    // Loads skin `skin` (0..5, clamped): its table picture into the backdrop
    // page, its banner sheet and the toolkit's pictures of the skin. A missing
    // picture leaves the backdrop black.
    void LoadSkin(int skin);
    // True when skin `skin` is the one loaded.
    bool HasSkin(int skin) const;
    const Skin& ToolkitSkin() const { return toolkitSkin_; }
    // Draws the banner of game `gameId` (1..60; others get none) into a fresh
    // copy of the skin's table picture, then restores the whole main page
    // from it.
    void ShowGameTitle(int gameId);
    // Copies a rectangle of the backdrop page onto the main page and marks it
    // dirty.
    void RestoreRect(int x1, int y1, int x2, int y2);

    // The toolkit's view of the same operations.
    void AddDirtyRect(const UiRect& rect) override { AddDirtyRect(rect.x1, rect.y1, rect.x2, rect.y2); }
    void RestoreRect(const UiRect& rect) override;

    std::filesystem::path ArtworkFile(const char* name) const { return artworkFolder_ / name; }

private:
    // Clears `page` to black and loads an artwork picture (JPEG or BMP) into it.
    void LoadPicture(int page, const std::string& name) const;
    std::string BackdropName() const;

    std::filesystem::path artworkFolder_;
    std::function<void()> show_;
    int mainPage_;
    int backdropPage_;
    int bannerSheet_;
    int skin_ = 0;
    bool skinLoaded_ = false;
    Skin toolkitSkin_;
    std::vector<DirtyRect> dirty_;
};

}  // namespace quillon::ui
