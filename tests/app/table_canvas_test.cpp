// The card table over the screen object: the score panel and status bar,
// saved pixels, dirty rectangles, and the game banner on the backdrop.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/table_canvas.h"
#include "app_test_support.h"

namespace quillon::app {
namespace {

std::uint32_t PixelOf(int page, int x, int y) {
    GfxSetActiveBuffer(page);
    return GfxGetPixel(x, y);
}

class TableCanvasTest : public app_test::GfxFixture {
protected:
    TableCanvasTest() {
        GfxSetMode(ui::kPageWidth, ui::kPageHeight, 32, 0);
        GfxOpenDisplay();
        screen.LoadSkin(0);
        screen.ShowGameTitle(31);
        screen.FlushDirty();
    }
    std::uint32_t Main(int x, int y) const { return PixelOf(screen.MainPage(), x, y); }
    std::uint32_t Backdrop(int x, int y) const { return PixelOf(screen.BackdropPage(), x, y); }
    std::vector<std::uint32_t> PanelPixels() const {
        std::vector<std::uint32_t> pixels;
        for (int y = kScorePanelRect.top; y < kScorePanelRect.bottom; ++y) {
            for (int x = kScorePanelRect.left; x < kScorePanelRect.right; ++x) pixels.push_back(Main(x, y));
        }
        return pixels;
    }

    ui::Screen screen{app_test::DataDir() / "artwork", nullptr};
    TableCanvas canvas{screen, app_test::DataDir()};
};

// The panel is the skin's frame with its lines in the skin's text colour. The
// game redraws it only when the lines change, so restoring the table must
// bring it back by itself, over whatever the frame painter (the menu bar)
// drew under it.
TEST_F(TableCanvasTest, ScorePanelComesBackWhenTheTableIsRestored) {
    canvas.DrawScorePanel("Score", "15");
    const std::vector<std::uint32_t> panel = PanelPixels();
    EXPECT_NE(std::find(panel.begin(), panel.end(), screen.ToolkitSkin().Colours().dialogText), panel.end());
    EXPECT_NE(Main(kScorePanelRect.left + 2, 45), Backdrop(kScorePanelRect.left + 2, 45)) << "the frame";

    int painted = 0;
    canvas.SetFramePainter([&] {
        ++painted;
        GfxSetActiveBuffer(screen.MainPage());
        GfxSetColour(GfxRgb(255, 0, 255));
        GfxFillRect(0, ui::kPageWidth - 1, 0, 60);
    });
    canvas.DrawTableBackground();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(PanelPixels(), panel);
    EXPECT_EQ(Main(400, 300), Backdrop(400, 300));
}

TEST_F(TableCanvasTest, ClearedStatusBarShowsTheBackdropAgain) {
    canvas.DrawStatusBar("Moves left", "Recycles 2", false);
    bool textDrawn = false;
    for (int x = kStatusBarRect.left; x < kStatusBarRect.right && !textDrawn; ++x) {
        textDrawn = Main(x, kStatusLeftText.y) != Backdrop(x, kStatusLeftText.y);
    }
    EXPECT_TRUE(textDrawn);
    EXPECT_EQ(screen.DirtyRects().back(), (ui::DirtyRect{20, 550, 780, 580}));

    canvas.DrawStatusBar("", "", true);
    for (int x = kStatusBarRect.left; x < kStatusBarRect.right; ++x) {
        ASSERT_EQ(Main(x, kStatusLeftText.y), Backdrop(x, kStatusLeftText.y)) << x;
    }
}

TEST_F(TableCanvasTest, RestoredPixelsUndoACardAndItsDirtyRectangleIsTheCardsOwn) {
    const Rect area{100, 200, 100 + kCardWidth, 200 + kCardHeight};
    const auto saved = canvas.NewSavedPixels();
    canvas.SavePixels(area, *saved);
    const std::uint32_t before = Main(126, 241);
    canvas.DrawCard({100, 200}, Card{2, 5});
    EXPECT_NE(Main(126, 241), before);
    EXPECT_EQ(screen.DirtyRects().back(), (ui::DirtyRect{100, 200, 151, 281}));

    canvas.RestorePixels(*saved);
    EXPECT_EQ(Main(126, 241), before);
    EXPECT_EQ(Main(151, 281), Backdrop(151, 281));
}

// Each game's banner goes onto a clean table picture: a short banner after a
// long one leaves none of the long one behind.
TEST_F(TableCanvasTest, BannerOfTheNextGameReplacesThePreviousOne) {
    constexpr int kX = 400 - 190, kY = 54;  // inside a 404-wide banner, outside a 202-wide one
    screen.LoadSkin(0);
    const std::uint32_t bare = Backdrop(kX, kY);
    screen.ShowGameTitle(6);
    EXPECT_NE(Backdrop(kX, kY), bare) << "the wide banner reaches that far";
    screen.ShowGameTitle(25);
    EXPECT_EQ(Backdrop(kX, kY), bare) << "nothing of the wide banner is left";
    EXPECT_EQ(Main(kX, kY), bare);
    EXPECT_NE(Main(400, kY), bare) << "the short banner is shown";
}

}  // namespace
}  // namespace quillon::app
