// The screen object's dirty rectangles and what presenting sends the display.
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "ui/screen.h"

namespace quillon::ui {
namespace {

class ScreenTest : public app_test::GfxFixture {
protected:
    ScreenTest() {
        GfxSetMode(kPageWidth, kPageHeight, 32, 0);
        GfxOpenDisplay();
    }
    // The title path does not exist, which the title test relies on, and the callback counts each
    // show so the tests can check when the screen is shown.
    Screen screen{"/nonexistent", [this] { ++shown; }};
    int shown = 0;
};

// Dirty rectangles are given as inclusive left, top, right, bottom, clipped to 0..799 by 0..599,
// and dropped when empty or off the page; a rectangle inside a listed one adds nothing, and one
// that holds a listed one replaces it.
TEST_F(ScreenTest, DirtyRectanglesAreClippedAndNeverListedTwice) {
    screen.AddDirtyRect(-10, -5, 20, 30);     // clipped to the page
    screen.AddDirtyRect(5, 5, 10, 10);        // inside the first: nothing new
    screen.AddDirtyRect(700, 500, 900, 700);  // clipped at the far corner
    screen.AddDirtyRect(30, 30, 20, 40);      // empty
    screen.AddDirtyRect(900, 0, 950, 10);     // off the page
    EXPECT_EQ(screen.DirtyRects(), (std::vector<DirtyRect>{{0, 0, 20, 30}, {700, 500, 799, 599}}));
    screen.AddDirtyRect(600, 400, 799, 599);  // holds the second: replaces it
    EXPECT_EQ(screen.DirtyRects(), (std::vector<DirtyRect>{{0, 0, 20, 30}, {600, 400, 799, 599}}));
}

TEST_F(ScreenTest, FlushPresentsEachRectangleOnceThenShows) {
    GfxSetActiveBuffer(screen.MainPage());
    GfxSetColour(GfxRgb(200, 100, 50));
    GfxFillRect(0, 799, 0, 599);
    // With nothing dirty, flushing neither presents nor shows.
    screen.FlushDirty();
    EXPECT_EQ(shown, 0) << "nothing dirty, nothing shown";
    EXPECT_TRUE(display.Presents().empty());

    screen.AddDirtyRect(10, 20, 29, 59);
    screen.AddDirtyRect(100, 0, 100, 0);
    screen.FlushDirty();
    EXPECT_EQ(shown, 1);
    // Each dirty rectangle is presented once, and the one-pixel rectangle still counts.
    ASSERT_EQ(display.Presents().size(), 2u);
    EXPECT_EQ(display.Presents()[0].x, 10);
    EXPECT_EQ(display.Presents()[0].y, 20);
    // Inclusive edges become sizes: 29 - 10 + 1 = 20 wide and 59 - 20 + 1 = 40 high.
    EXPECT_EQ(display.Presents()[0].width, 20);
    EXPECT_EQ(display.Presents()[0].height, 40);
    EXPECT_EQ(display.Pixel(10, 20), display.Pixel(29, 59));
    EXPECT_NE(display.Pixel(10, 20), 0u);
    // Only dirty areas reach the display, so pixels painted elsewhere stay 0 there.
    EXPECT_EQ(display.Pixel(30, 20), 0u) << "outside every dirty rectangle";
    // Flushing empties the dirty list.
    EXPECT_TRUE(screen.DirtyRects().empty());
}

TEST_F(ScreenTest, MissingTitlePictureLeavesTheWholePageBlackAndDirty) {
    GfxSetActiveBuffer(screen.MainPage());
    GfxSetColour(GfxRgb(200, 100, 50));
    GfxFillRect(0, 799, 0, 599);
    // With no picture loaded, the main page is cleared to black and the whole page is marked
    // dirty.
    screen.ShowTitle();
    EXPECT_EQ(screen.DirtyRects(), (std::vector<DirtyRect>{{0, 0, 799, 599}}));
    GfxSetActiveBuffer(screen.MainPage());
    EXPECT_EQ(GfxGetPixel(400, 300), 0u);
}

// The toolkit restores and marks areas through the screen as its presenter.
TEST_F(ScreenTest, AsThePresenterRestoresFromTheBackdropAndIgnoresEmptyAreas) {
    GfxSetActiveBuffer(screen.BackdropPage());
    GfxSetColour(GfxRgb(10, 120, 30));
    GfxFillRect(0, 799, 0, 599);
    UiPresenter& presenter = screen;
    // UiRect lists left, right, top, bottom, so {40, 49, 50, 59} becomes the dirty rectangle {40,
    // 50, 49, 59}, copied from the backdrop onto the main page.
    presenter.RestoreRect(UiRect{40, 49, 50, 59});
    // Here right 20 is less than left 70, so the area is empty and nothing is restored or listed.
    presenter.RestoreRect(UiRect{70, 60, 20, 70});  // empty
    EXPECT_EQ(screen.DirtyRects(), (std::vector<DirtyRect>{{40, 50, 49, 59}}));
    GfxSetActiveBuffer(screen.MainPage());
    EXPECT_NE(GfxGetPixel(40, 50), 0u);
    EXPECT_EQ(GfxGetPixel(60, 50), 0u) << "outside the restored area";
    // Marking through the presenter adds to the end of the list in the same converted order, so
    // {0, 9, 0, 9} becomes {0, 0, 9, 9}.
    presenter.AddDirtyRect(UiRect{0, 9, 0, 9});
    EXPECT_EQ(screen.DirtyRects().back(), (DirtyRect{0, 0, 9, 9}));
}

}  // namespace
}  // namespace quillon::ui
