// The catalogue of sixty games and the title list that offers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "app/catalogue.h"
#include "app/title_list.h"
#include "app_test_support.h"
#include "platform/folders.h"

namespace quillon::app {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Each character goes through unsigned char, because std::tolower is undefined for negative
    // char values other than EOF.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Ids must run from 1 to 60 in list order. FindGame must return the address of that very row.
// Names must be unique and strictly rising when compared without case.
TEST(GameCatalogue, SixtyGamesNumberedInAlphabeticalOrder) {
    const auto& rows = GameCatalogue();
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueEntry& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.id, static_cast<int>(i) + 1);
        EXPECT_EQ(FindGame(row.id), &row);
        EXPECT_TRUE(names.insert(row.name).second) << "names are unique";
        if (i > 0) {
            EXPECT_LT(Lower(rows[i - 1].name), Lower(row.name));
        }
    }
    EXPECT_EQ(rows.front().name, "Accordion");
    // Index 30 holds id 31.
    EXPECT_EQ(rows[30].name, "Klondike");
    EXPECT_EQ(rows.back().name, "Will o' the Wisp");
    // Ids outside 1..60 find no row.
    EXPECT_EQ(FindGame(0), nullptr);
    EXPECT_EQ(FindGame(61), nullptr);
}

// The top-left and bottom-right pixels of each entry's screen box must hit-test to that entry. Its
// piece of the highlight sheet must lie wholly inside the sheet.
TEST(TitleEntries, EveryEntryLiesInItsColumnAndNoTwoOverlap) {
    for (int k = 0; k < kTitleEntryCount; ++k) {
        SCOPED_TRACE(k);
        const TitlePoint p = TitleEntryScreenPoint(k);
        EXPECT_EQ(TitleEntryAt(p.x, p.y), k);
        EXPECT_EQ(TitleEntryAt(p.x + kTitleEntryWidth - 1, p.y + kTitleEntryHeight - 1), k);
        const TitlePoint s = TitleEntrySheetPoint(k);
        EXPECT_LE(s.x + kTitleEntryWidth, kHighlightSheetWidth);
        EXPECT_LE(s.y + kTitleEntryHeight, kHighlightSheetHeight);
    }
}

TEST(TitleEntries, HitTestAtTheEdges) {
    struct Case {
        int x, y, entry;
    };
    // Column 0 spans x 23..196 and entry 0 spans y 98..124. Row 125 is the gap, and 126 starts
    // entry 1, so rows are 28 apart and entry 16 starts at 98 + 16 × 28 = 546. Columns 1 and 2
    // start at y 210, which is why (216, 98) misses. Column 3 starts at 98, holding entries 43 to
    // 59.
    const Case cases[] = {
        {23, 98, 0},    {599, 546, 59}, {196, 98, 0},   {197, 98, -1},  {22, 98, -1},
        {23, 124, 0},   {23, 125, -1},  {23, 126, 1},   {23, 546, 16},  {216, 210, 17},
        {216, 546, 29}, {404, 210, 30}, {404, 546, 42}, {599, 98, 43},  {216, 98, -1},
        {0, 0, -1},     {799, 599, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(TitleEntryAt(c.x, c.y), c.entry) << c.x << "," << c.y;
}

class TitleListTest : public app_test::GfxFixture {
protected:
    TitleListTest() {
        // The page is filled with one colour, (10, 20, 30), so a restored entry can be recognised.
        // The sheet is loaded into its own buffer so the tests can compare against it.
        GfxSetMode(800, 600, 32, 0);
        GfxOpenDisplay();
        screen = std::make_unique<ui::Screen>(app_test::DataDir() / "artwork", nullptr);
        sheetFile = platform::DataFile(app_test::DataDir(), "artwork\\hilight_title.bmp");
        sheet = GfxAllocBuffer(kHighlightSheetWidth, kHighlightSheetHeight);
        GfxSetActiveBuffer(sheet);
        GfxLoadBmp(sheetFile.string(), 0);
        GfxSetActiveBuffer(screen->MainPage());
        GfxSetColour(GfxRgb(10, 20, 30));
        GfxFillRect(0, 799, 0, 599);
    }

    std::uint32_t PagePixel(int x, int y) {
        GfxSetActiveBuffer(screen->MainPage());
        return GfxGetPixel(x, y);
    }
    // Whether entry k on the page shows its piece of the sheet.
    bool ShowsHighlight(int k) {
        // Only every seventh column and every fifth row are sampled, not every pixel.
        const TitlePoint p = TitleEntryScreenPoint(k), s = TitleEntrySheetPoint(k);
        for (int dy = 0; dy < kTitleEntryHeight; dy += 5) {
            for (int dx = 0; dx < kTitleEntryWidth; dx += 7) {
                // PagePixel switches the active buffer to the page, so the sheet must be made
                // active again before each read from it.
                GfxSetActiveBuffer(sheet);
                const std::uint32_t want = GfxGetPixel(s.x + dx, s.y + dy);
                if (PagePixel(p.x + dx, p.y + dy) != want) return false;
            }
        }
        return true;
    }
    bool ShowsBackground(int k) {
        const TitlePoint p = TitleEntryScreenPoint(k);
        // Only the entry's two opposite corners are checked.
        return PagePixel(p.x, p.y) == GfxRgb(10, 20, 30) &&
               PagePixel(p.x + kTitleEntryWidth - 1, p.y + kTitleEntryHeight - 1) == GfxRgb(10, 20, 30);
    }

    std::unique_ptr<ui::Screen> screen;
    std::filesystem::path sheetFile;
    int sheet = 0;
    TitleList list;
};

TEST_F(TitleListTest, HighlightFollowsThePointerAndPutsThePageBack) {
    EXPECT_FALSE(list.HoverTitle(30, 100, *screen)) << "disabled before the sheet is loaded";
    list.LoadTitleHighlight(sheetFile);
    // FlushDirty empties the dirty list so that the check below sees the rectangle from the hover
    // alone.
    screen->FlushDirty();

    for (const int k : {0, 17, 30, 59}) {
        SCOPED_TRACE(k);
        const TitlePoint p = TitleEntryScreenPoint(k);
        // HoverTitle returns true only when the highlighted entry changes.
        EXPECT_TRUE(list.HoverTitle(p.x + 5, p.y + 5, *screen));
        EXPECT_EQ(list.Highlighted(), k);
        EXPECT_TRUE(ShowsHighlight(k));
        // The dirty rectangle is inclusive, so its right edge is x + width - 1.
        EXPECT_EQ(screen->DirtyRects().back(),
                  (ui::DirtyRect{p.x, p.y, p.x + kTitleEntryWidth - 1, p.y + kTitleEntryHeight - 1}));
        EXPECT_FALSE(list.HoverTitle(p.x + 6, p.y + 6, *screen)) << "same entry: no change";
    }
    const TitlePoint first = TitleEntryScreenPoint(0);
    // Moving from entry 59 to entry 0 must put entry 59's background back.
    list.HoverTitle(first.x, first.y, *screen);
    EXPECT_TRUE(ShowsBackground(59));
    // (400, 20) lies outside every entry, so nothing is highlighted and entry 0 is restored. A
    // second miss at (400, 21) changes nothing and returns false.
    EXPECT_TRUE(list.HoverTitle(400, 20, *screen));
    EXPECT_EQ(list.Highlighted(), -1);
    EXPECT_TRUE(ShowsBackground(0));
    EXPECT_FALSE(list.HoverTitle(400, 21, *screen));

    list.FreeTitleHighlight();
    EXPECT_FALSE(list.HoverTitle(first.x, first.y, *screen));
}

// With no sheet file, hovering still reports a change and draws the entry black. Leaving the entry
// puts the page back.
TEST_F(TitleListTest, MissingSheetHighlightsBlankAndStillRestores) {
    list.LoadTitleHighlight(screen->ArtworkFile("no_such_sheet.bmp"));
    const TitlePoint p = TitleEntryScreenPoint(5);
    EXPECT_TRUE(list.HoverTitle(p.x, p.y, *screen));
    EXPECT_EQ(PagePixel(p.x + 3, p.y + 3), GfxRgb(0, 0, 0));
    EXPECT_TRUE(list.HoverTitle(0, 0, *screen));
    EXPECT_TRUE(ShowsBackground(5));
}

}  // namespace
}  // namespace quillon::app
