// Card pictures: where each picture is taken from in its sheet, the look of
// stacks, fans and foundations, transparency, choices out of range and
// missing or damaged sheets.
//
// The tests write small sheets in which every picture cell has a colour of
// its own and the gaps and margins are white, then read the page back: a
// picture taken one pixel off shows a white column or row.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/card_images.h"
#include "tests/gfx/gfx_test_support.h"

namespace {

using namespace quillon;
namespace f = quillon::formats;

// White fills the gaps and margins. The key colour marks each cell's top-left pixel.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kKey = 0xFF00FF;
constexpr int kPageWidth = 320;
constexpr int kPageHeight = 240;

// Components are expected in 0..255. For example FaceCell(0, false, 12, 3) packs red 224, green
// 170 and blue 10.
std::uint32_t Packed(int r, int g, int b) {
    return static_cast<std::uint32_t>(r << 16 | g << 8 | b);
}

// Colours of the sheet cells, as 0xRRGGBB.
std::uint32_t FaceCell(int design, bool dark, int column, int row) {
    // Red follows the column (20 to 224) and green the row (20 to 170). Blue is design times 40
    // plus 20 when dark (10 to 150). Every face cell of the eight sheets therefore gets its own
    // colour.
    return Packed(20 + column * 17, 20 + row * 50, 10 + design * 40 + (dark ? 20 : 0));
}
std::uint32_t JokerCell(int i) { return Packed(200, 10 + i * 30, 30); }
std::uint32_t BackCell(int b) { return Packed(5 + b * 10, 230, 100); }
std::uint32_t PlaceholderCell(int fileNumber, int i) {
    return Packed(100 + fileNumber * 10, 60 + i * 40, 200);
}

// Top-left corner of one 52 x 82 picture and the colour that fills it.
struct Cell {
    int x, y;
    std::uint32_t colour;
};

class CardImagesTest : public gfx_test::GfxTest {
protected:
    // The callback collects every rectangle the images report into dirty_, which tests compare
    // after each draw.
    CardImagesTest() : images_(Path(""), [this](const Rect& r) { dirty_.push_back(r); }) {
        // Both key palette indices are set transparent before any sheet is drawn, so key-coloured
        // corners leave the page underneath visible.
        GfxSetTransparent(f::kKeyPaletteIndex, 1);
        GfxSetTransparent(f::kKeyPaletteIndex2, 1);
        std::filesystem::create_directories(Path("artwork"));
    }

    // A 24-bit sheet of white with 52 x 82 cells; the top-left pixel of every
    // cell is the key colour, as the rounded corners of real cards are.
    void WriteSheet(const std::string& name, int width, int height, const std::vector<Cell>& cells) {
        // The first cell containing a pixel decides its colour. A pixel in no cell is white.
        Write("artwork/" + name, gfx_test::MakeBmp(width, height, 24, false, [&](int x, int y) {
                  for (const Cell& c : cells) {
                      if (x == c.x && y == c.y) return kKey;
                      if (x >= c.x && x < c.x + 52 && y >= c.y && y < c.y + 82) return c.colour;
                  }
                  return kWhite;
              }));
    }

    // Cells sit at x = column * 54 + 1 and y = row * 84, leaving two white pixels between
    // pictures. The King cell of row 3 is at (649, 252). Each of the four stems gets a plain and a
    // dark sheet.
    void WriteFaceSheets() {
        const std::array<std::string, 4> stems{"deck1", "deck1_lg", "deck2", "deck2_lg"};
        for (int design = 0; design < 4; ++design) {
            for (const bool dark : {false, true}) {
                std::vector<Cell> cells;
                for (int row = 0; row < 4; ++row)
                    for (int column = 0; column < 13; ++column)
                        cells.push_back({column * 54 + 1, row * 84, FaceCell(design, dark, column, row)});
                WriteSheet(stems[design] + (dark ? "_dark.bmp" : ".bmp"), 702, 336, cells);
            }
        }
    }

    // Jokers sit at x 1, 55, 109 and 163 on row 1. Back b sits at x b * 54 + 1, so back 20 is at
    // 1081. The three placeholder cells sit at x 0, 54 and 107 in sheets numbered 1 to 6.
    void WriteOtherSheets() {
        std::vector<Cell> jokers, backs;
        for (int i = 0; i < 4; ++i) jokers.push_back({1 + i * 54, 1, JokerCell(i)});
        WriteSheet("jokers.bmp", 217, 85, jokers);
        for (int b = 0; b < 21; ++b) backs.push_back({b * 54 + 1, 0, BackCell(b)});
        WriteSheet("backs.bmp", 1135, 85, backs);
        for (int n = 1; n <= 6; ++n) {
            WriteSheet("placeholder" + std::to_string(n) + ".bmp", 161, 85,
                       {{0, 0, PlaceholderCell(n, 0)},
                        {54, 0, PlaceholderCell(n, 1)},
                        {107, 0, PlaceholderCell(n, 2)}});
        }
    }

    void WriteAllSheets() {
        WriteFaceSheets();
        WriteOtherSheets();
        // A one-glyph font, so CardFont has something to load.
        Write("beng8pt.FGF", gfx_test::MakeFont({{'A', 4, 6, 0, 0, 5, 255}}, 8, 6, 'A'));
    }

    // Design and background are set before the loads, since the loaded pictures depend on the
    // choices in force at that time.
    void LoadAll(int design = 0, int background = 0) {
        images_.SetCardFront(design);
        images_.SetBackground(background);
        images_.LoadCardImages();
        images_.LoadPlaceholder();
        images_.LoadFacePreview();
    }

    // The new page is filled with the table colour. dirty_ is emptied so only the drawing that
    // follows is recorded.
    int NewPage() {
        const int page = MakeBuffer(kPageWidth, kPageHeight, Table());
        dirty_.clear();
        return page;
    }
    static std::uint32_t Table() { return GfxRgb(0, 90, 0); }
    // Turns a packed 0xRRGGBB into the value GfxGetPixel returns, so it can be compared directly.
    static std::uint32_t Colour(std::uint32_t rgb) {
        return GfxRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                      static_cast<int>(rgb & 0xFF));
    }

    // The whole 52 x 82 picture at (x, y) is `rgb`, except its transparent
    // corner when the sheet had one, and the ring of pixels around it is
    // still the table.
    static void ExpectPicture(int x, int y, std::uint32_t rgb, bool keyCorner = true) {
        // Scans the 54 x 84 block from (x - 1, y - 1) to (x + 52, y + 82). Only the first wrong
        // pixel is described, and the total count is checked at the end.
        int wrong = 0;
        for (int py = y - 1; py <= y + 82; ++py) {
            for (int px = x - 1; px <= x + 52; ++px) {
                const bool inside = px >= x && px < x + 52 && py >= y && py < y + 82;
                const bool corner = keyCorner && px == x && py == y;
                const std::uint32_t want = inside && !corner ? Colour(rgb) : Table();
                if (GfxGetPixel(px, py) != want && wrong++ == 0) {
                    ADD_FAILURE() << "pixel (" << px << ", " << py << ") is " << std::hex
                                  << GfxGetPixel(px, py) << ", want " << want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }

    CardImages images_;
    std::vector<Rect> dirty_;
};

// Rank 0 is a Two and sits in column 1, and the Ace sits in column 0. Suit 2 maps to row 0, 3 to
// row 1, 0 to row 2, and both 1 and 4 to row 3. The joker cell is 0 small, 1 large, 2 small dark
// and 3 large dark, with designs 1 and 3 counting as large. Background b reads placeholder sheet b
// + 1.
TEST_F(CardImagesTest, EachPictureIsTakenFromItsCellOfTheSheet) {
    struct Case {
        const char* what;
        int design, background;
        std::function<void(CardImages&, int page)> draw;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"Ace of suit 2 from (1, 0)", 0, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 2, kRankAce, p, false); }, FaceCell(0, false, 0, 0)},
        {"King of suit 1 from (649, 252)", 0, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 1, kRankKing, p, false); }, FaceCell(0, false, 12, 3)},
        {"Two of suit 3 from (55, 84)", 2, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 3, 0, p, false); }, FaceCell(2, false, 1, 1)},
        {"Ten of suit 0 from (487, 168)", 1, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 0, kRankTen, p, false); }, FaceCell(1, false, 9, 2)},
        {"suit 4 shares the last row", 0, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 4, 5, p, false); }, FaceCell(0, false, 6, 3)},
        {"dark Queen of suit 0", 3, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 0, 10, p, true); }, FaceCell(3, true, 11, 2)},
        {"small joker", 0, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 4, kRankJoker, p, false); }, JokerCell(0)},
        {"large joker", 1, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 4, kRankJoker, p, false); }, JokerCell(1)},
        {"small dark joker", 2, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 4, kRankJoker, p, true); }, JokerCell(2)},
        {"large dark joker from (163, 1)", 3, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 4, kRankJoker, p, true); }, JokerCell(3)},
        {"back 0", 0, 0, [](CardImages& im, int p) { im.DrawBack(40, 30, 0, p); }, BackCell(0)},
        {"back 20 from x 1081", 0, 0, [](CardImages& im, int p) { im.DrawBack(40, 30, 20, p); }, BackCell(20)},
        {"empty pile", 0, 2, [](CardImages& im, int p) { im.DrawPlaceholder(40, 30, p); }, PlaceholderCell(3, 0)},
        {"empty stock", 0, 2, [](CardImages& im, int p) { im.DrawEmptyStock(40, 30, p, false); },
         PlaceholderCell(3, 1)},
        {"empty stock, alternate", 0, 5, [](CardImages& im, int p) { im.DrawEmptyStock(40, 30, p, true); },
         PlaceholderCell(6, 2)},
        {"face preview of design 2 is its Ace", 0, 0,
         [](CardImages& im, int p) { im.DrawFacePreview(40, 30, 2, p); }, FaceCell(2, false, 0, 0)},
        // Out-of-range choices are clamped.
        {"design 7 reads as 3", 7, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 4, kRankJoker, p, false); }, JokerCell(1)},
        {"design -2 reads as 0", -2, 0,
         [](CardImages& im, int p) { im.DrawCard(40, 30, 2, 3, p, false); }, FaceCell(0, false, 4, 0)},
        {"back 21 reads as 20", 0, 0, [](CardImages& im, int p) { im.DrawBack(40, 30, 21, p); }, BackCell(20)},
        {"back -5 reads as 0", 0, 0, [](CardImages& im, int p) { im.DrawBack(40, 30, -5, p); }, BackCell(0)},
        {"background 9 reads as 5", 0, 9, [](CardImages& im, int p) { im.DrawPlaceholder(40, 30, p); },
         PlaceholderCell(6, 0)},
        {"background -1 reads as 0", 0, -1, [](CardImages& im, int p) { im.DrawPlaceholder(40, 30, p); },
         PlaceholderCell(1, 0)},
        {"preview design 4 reads as 3", 0, 0, [](CardImages& im, int p) { im.DrawFacePreview(40, 30, 4, p); },
         FaceCell(3, false, 0, 0)},
    };
    WriteAllSheets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadAll(c.design, c.background);
        const int page = NewPage();
        c.draw(images_, page);
        ExpectPicture(40, 30, c.expected);
        // Rect holds left, top, right and bottom: one picture at (40, 30) covers {40, 30, 40 + 52,
        // 30 + 82}.
        EXPECT_EQ(dirty_, (std::vector<Rect>{{40, 30, 92, 112}}));
        GfxFreeBuffer(page);
    }
}

// Card {0, 0} is the Two of suit 0, in column 1 of row 2. Only its top-left key pixel shows what
// was under it.
TEST_F(CardImagesTest, KeyColourLeavesTheTableVisibleAndEveryOtherPixelIsCopied) {
    WriteAllSheets();
    LoadAll();
    NewPage();
    GfxSetColour(GfxRgb(1, 2, 3));
    GfxPoint(10, 20);  // something already on the table under the corner
    images_.DrawCard(10, 20, 0, 0, GfxActiveBuffer(), false);
    EXPECT_EQ(GfxGetPixel(10, 20), GfxRgb(1, 2, 3));
    EXPECT_EQ(GfxGetPixel(11, 20), Colour(FaceCell(0, false, 1, 2)));
}

// Each listed card falls outside suits 0..4 or ranks 0..13, or is kNoCard. None may change a pixel
// or report a rectangle, nor may a fan of two empty cards.
TEST_F(CardImagesTest, NoCardAndValuesOutsideTheMatrixDrawNothing) {
    WriteAllSheets();
    LoadAll();
    const int page = NewPage();
    const std::vector<std::uint32_t> before = Snapshot();
    for (const Card card : {kNoCard, Card{-1, 3}, Card{2, -1}, Card{5, 3}, Card{0, 14}}) {
        images_.DrawCard(40, 30, card.suit, card.rank, page, false);
        images_.DrawCard(40, 30, card.suit, card.rank, page, true);
    }
    const Card holes[] = {kNoCard, kNoCard};
    images_.DrawFan(40, 30, holes, page, 2, 10, 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(dirty_.empty());
}

TEST_F(CardImagesTest, MissingOrDamagedSheetsLeaveBlankPictures) {
    // Design 0 loads fully first, so a blank result below cannot be a
    // leftover of an earlier load.
    WriteAllSheets();
    LoadAll(0);
    EXPECT_NE(images_.CardFont(), 0);
    // Removing deck1_lg and corrupting its dark sheet breaks both faces of design 1. Removing
    // placeholder4 breaks background 3, and the font goes too.
    std::filesystem::remove(Path("artwork/deck1_lg.bmp"));
    Write("artwork/deck1_lg_dark.bmp", {'B', 'M', 1, 2, 3});
    std::filesystem::remove(Path("artwork/placeholder4.bmp"));
    std::filesystem::remove(Path("beng8pt.FGF"));
    LoadAll(1, 3);

    const int page = NewPage();
    const std::uint32_t blank = 0;  // a new image is black, without key corners
    images_.DrawCard(40, 30, 2, kRankAce, page, false);
    ExpectPicture(40, 30, blank, false);
    images_.DrawCard(40, 30, 2, kRankAce, page, true);
    ExpectPicture(40, 30, blank, false);
    images_.DrawPlaceholder(40, 30, page);
    ExpectPicture(40, 30, blank, false);
    images_.DrawBack(150, 100, 3, page);  // its sheet is still there
    ExpectPicture(150, 100, BackCell(3));
    EXPECT_EQ(images_.CardFont(), 0);
}

// Drawing happens before anything was loaded, and again after a load that found no files and a
// free. The page must stay as it was.
TEST_F(CardImagesTest, NothingLoadedOrEverythingFreedDrawsNothing) {
    const int page = NewPage();
    const std::vector<std::uint32_t> before = Snapshot();
    images_.DrawCard(40, 30, 2, 2, page, false);
    LoadAll();  // the data folder holds no files at all
    images_.FreeCardImages();
    images_.DrawCard(40, 30, 2, 2, page, false);
    images_.DrawBack(40, 30, 2, page);
    images_.DrawPlaceholder(40, 30, page);
    images_.DrawFacePreview(40, 30, 0, page);
    EXPECT_EQ(Snapshot(), before);
}

// Setters clamp at once: the front to 0..3, the background to 0..5 and the back to 0..20.
TEST_F(CardImagesTest, ChoicesAreClampedWhenSet) {
    images_.SetCardFront(4);
    images_.SetBackground(-3);
    images_.SetBackChoice(99);
    EXPECT_EQ(images_.CardFront(), 3);
    EXPECT_EQ(images_.Background(), 0);
    EXPECT_EQ(images_.BackChoice(), 20);
}

TEST_F(CardImagesTest, ThemeColours) {
    // Theme 3 and theme -1 both give the colour of theme 0.
    const std::pair<int, std::uint32_t> cases[] = {
        {0, Packed(160, 255, 160)}, {1, Packed(255, 160, 160)}, {2, Packed(160, 160, 255)},
        {3, Packed(160, 255, 160)}, {-1, Packed(160, 255, 160)}};
    for (const auto& [theme, rgb] : cases) {
        images_.SetColourTheme(theme);
        EXPECT_EQ(images_.ThemeColour(), Colour(rgb)) << theme;
    }
}

// ---------------------------------------------------------------------------
// Piles
// ---------------------------------------------------------------------------

// Cards of suit 0 with ranks 0..12 in order, each showing its own cell.
std::vector<Card> SuitZeroRun(int n) {
    std::vector<Card> cards;
    for (int i = 0; i < n; ++i) cards.push_back({0, i});
    return cards;
}
// Card i is rank i of suit 0, which sits in row 2, column i + 1.
std::uint32_t RunCell(int i) { return FaceCell(0, false, i + 1, 2); }

// Stack layer j lies at (x - 2j, y - j): its bottom-right pixel is the one
// the later layers leave visible. Left of the top layer is the table, so no
// extra layer was drawn.
void ExpectLayers(int x, int y, const std::vector<std::uint32_t>& rgbs,
                  const std::function<std::uint32_t(std::uint32_t)>& colour, std::uint32_t table) {
    const int layers = static_cast<int>(rgbs.size());
    for (int j = 0; j < layers; ++j) {
        EXPECT_EQ(GfxGetPixel(x - 2 * j + 51, y - j + 81), colour(rgbs[j])) << "layer " << j;
    }
    // The last layer is the top. With three layers it starts at (x - 4, y - 2).
    const int topX = x - 2 * (layers - 1), topY = y - (layers - 1);
    if (layers > 0) {
        EXPECT_EQ(GfxGetPixel(topX + 1, topY + 1), colour(rgbs.back()));
    }
    // The probe is one pixel left of the top layer.
    EXPECT_EQ(GfxGetPixel(topX - 1, topY + 1), table) << "a layer too many";
}

TEST(StackLayersTest, OneMoreLayerForEveryFiveCards) {
    // The expected counts are n / 5 + 1 for positive n and 0 otherwise. For example 52 cards give
    // 10 + 1 = 11 layers.
    const std::pair<int, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {52, 11}, {104, 21}};
    for (const auto& [n, layers] : cases) EXPECT_EQ(StackLayers(n), layers) << n;
}

TEST_F(CardImagesTest, FaceAndBackStacksDrawTheirTopLayers) {
    struct Case {
        int n;
        std::vector<int> shownCards;  // bottom layer first
    };
    // The shown layers are the last cards. Twelve cards make three layers, showing cards 9, 10 and
    // 11.
    const Case cases[] = {{1, {0}}, {4, {3}}, {5, {3, 4}}, {7, {5, 6}}, {12, {9, 10, 11}}, {0, {}}};
    WriteAllSheets();
    LoadAll();
    const std::vector<Card> cards = SuitZeroRun(13);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const int layers = static_cast<int>(c.shownCards.size());
        // For three layers the covered rectangle is {96, 48, 152, 132}. An empty stack reports
        // none.
        const std::vector<Rect> covered =
            layers == 0 ? std::vector<Rect>{}
                        : std::vector<Rect>{{100 - 2 * (layers - 1), 50 - (layers - 1), 152, 132}};

        std::vector<std::uint32_t> faces, backs;
        for (const int i : c.shownCards) {
            faces.push_back(RunCell(i));
            backs.push_back(BackCell(7));
        }
        int page = NewPage();
        // A shown count of -1 and zero offsets draw a plain stack with nothing fanned.
        images_.DrawFaceStack(100, 50, cards, c.n, page, -1, 0, 0);
        ExpectLayers(100, 50, faces, Colour, Table());
        EXPECT_EQ(dirty_, covered);
        GfxFreeBuffer(page);

        page = NewPage();
        images_.DrawBackStack(100, 50, 7, c.n, page, -1, 0, 0);
        ExpectLayers(100, 50, backs, Colour, Table());
        EXPECT_EQ(dirty_, covered);
        GfxFreeBuffer(page);
    }
}

TEST_F(CardImagesTest, FaceStackNeverReadsPastItsCards) {
    WriteAllSheets();
    LoadAll();
    const int page = NewPage();
    const std::vector<Card> cards = SuitZeroRun(3);
    // Asking for 40 cards of a 3-card list must use only those 3. The last fan place at x 100 + 2
    // * 12 must show card 2, whose right column is probed at 175.
    images_.DrawFaceStack(100, 50, cards, 40, page, -1, 0, 0);
    images_.DrawFaceStack(100, 50, cards, 40, page, 5, 12, 0);
    images_.DrawFan(100, 50, cards, page, 40, 12, 0);
    EXPECT_EQ(GfxGetPixel(100 + 24 + 51, 50 + 40), Colour(RunCell(2)));
}

TEST_F(CardImagesTest, FannedTopOfAPileKeepsTheTopCardInTheLastPlace) {
    struct Case {
        int n, shown, dx, dy;
        std::vector<int> slots;  // card at fan place 0, 1, ...; -1 for none
    };
    // Each place is probed three pixels in from its corner, off the key pixel. With fewer cards
    // than places, the leading places stay table.
    const Case cases[] = {
        {5, 3, 15, 0, {2, 3, 4}},  // the card below the fan is covered by place 0
        {2, 3, 15, 0, {-1, 0, 1}},
        {1, 3, 0, 12, {-1, -1, 0}},
        {3, 0, 15, 0, {2}},  // nothing fanned: only the top card, at (x, y)
        {0, 3, 15, 0, {-1, -1, -1}},
    };
    WriteAllSheets();
    LoadAll();
    const std::vector<Card> cards = SuitZeroRun(13);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " cards, " << c.shown << " shown");
        for (const bool faces : {true, false}) {
            const int page = NewPage();
            if (faces) {
                images_.DrawFaceStack(60, 40, cards, c.n, page, c.shown, c.dx, c.dy);
            } else {
                images_.DrawBackStack(60, 40, 9, c.n, page, c.shown, c.dx, c.dy);
            }
            for (int i = 0; i < static_cast<int>(c.slots.size()); ++i) {
                const int card = c.slots[static_cast<std::size_t>(i)];
                const std::uint32_t want =
                    card < 0 ? Table() : Colour(faces ? RunCell(card) : BackCell(9));
                EXPECT_EQ(GfxGetPixel(60 + i * c.dx + 3, 40 + i * c.dy + 3), want) << "place " << i;
            }
            GfxFreeBuffer(page);
        }
    }
}

TEST_F(CardImagesTest, FanDrawsLaterCardsOverEarlierOnesAndMarksOneRectangle) {
    WriteAllSheets();
    LoadAll();
    const int page = NewPage();
    const std::vector<Card> cards = SuitZeroRun(4);
    // Three of the four cards are fanned 10 across and 5 down. Each probe lands in a strip that no
    // later card covers.
    images_.DrawFan(20, 30, cards, page, 3, 10, 5);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(GfxGetPixel(20 + i * 10 + 5, 30 + i * 5 + 40), Colour(RunCell(i))) << i;
    }
    EXPECT_EQ(GfxGetPixel(20 + 30 + 5, 30 + 15 + 40), Colour(RunCell(2)));  // the fourth is not drawn
    // The rectangle runs from the first card's corner to the last card's far edge: 20 + 2 * 10 +
    // 52 = 92 and 30 + 2 * 5 + 82 = 122.
    EXPECT_EQ(dirty_, (std::vector<Rect>{{20, 30, 20 + 20 + 52, 30 + 10 + 82}}));
}

TEST_F(CardImagesTest, FoundationCountsItsBaseCardAndWrapsTheRankCycle) {
    struct Case {
        const char* what;
        int baseRank, rank, n, layers;
    };
    // The case names count cards as (rank - baseRank) mod 13 + 1. Base King and top Four give (2 -
    // 11 + 13) + 1 = 5 cards, which make 2 layers.
    const Case cases[] = {
        {"only the base card", kRankAce, kRankAce, -1, 1},
        {"base Ace, top Two: 2 cards", kRankAce, 0, -1, 1},
        {"base Ace, top Five: 5 cards", kRankAce, 3, -1, 2},
        {"base Two, top Six: 5 cards", 0, 4, -1, 2},
        {"base Two, top Ace: 13 cards", 0, kRankAce, -1, 3},
        {"base King, top Four wraps: 5 cards", kRankKing, 2, -1, 2},
        {"base Three, top Two wraps: 13 cards", 1, 0, -1, 3},
        {"a given count wins", kRankAce, 0, 10, 3},
        {"a given empty count draws nothing", kRankAce, 0, 0, 0},
    };
    WriteAllSheets();
    LoadAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int page = NewPage();
        images_.DrawFoundationStack(100, 50, 3, c.rank, page, c.baseRank, c.n);
        // Suit 3 is row 1, and rank r sits in column (r + 1) mod 13, so the Ace is column 0.
        const std::uint32_t top = FaceCell(0, false, (c.rank + 1) % 13, 1);
        ExpectLayers(100, 50, std::vector<std::uint32_t>(static_cast<std::size_t>(c.layers), top),
                     Colour, Table());
        EXPECT_EQ(dirty_.size(), c.layers == 0 ? 0u : 1u);
        GfxFreeBuffer(page);
    }
}

// A clock that always reports the same second, given to every shoe below.
class FixedClock : public CalendarClock {
public:
    std::int64_t NowSeconds() const override { return 1234; }
};

TEST_F(CardImagesTest, ShoeStackShrinksWithTheShoeAndEndsAsAnEmptyStock) {
    struct Case {
        int drawn, layers;
        bool alternate;
    };
    // 52 cards left make 11 layers, 10 make 3 and 1 makes 1. An empty shoe draws the empty-stock
    // placeholder of background 1, from sheet 2.
    const Case cases[] = {{0, 11, false}, {42, 3, false}, {51, 1, false}, {52, 0, false}, {52, 0, true}};
    WriteAllSheets();
    LoadAll(0, 1);
    const FixedClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        CardShoe shoe(clock);
        shoe.Shuffle();
        for (int i = 0; i < c.drawn; ++i) shoe.Draw();
        const int page = NewPage();
        const Rect covered = images_.DrawShoeStack(100, 50, 4, shoe, page, c.alternate);
        // An empty shoe still covers one picture's rectangle at (100, 50). ShoeTopPoint must agree
        // with where the top layer was drawn.
        const int offset = std::max(c.layers - 1, 0);
        EXPECT_EQ(covered, (Rect{100 - 2 * offset, 50 - offset, 152, 132}));
        EXPECT_EQ(dirty_, std::vector<Rect>{covered});
        EXPECT_EQ(ShoeTopPoint(100, 50, shoe), (Point{100 - 2 * offset, 50 - offset}));
        if (c.layers == 0) {
            ExpectPicture(100, 50, PlaceholderCell(2, c.alternate ? 2 : 1));
        } else {
            ExpectLayers(100, 50, std::vector<std::uint32_t>(static_cast<std::size_t>(c.layers), BackCell(4)),
                         Colour, Table());
        }
        GfxFreeBuffer(page);
    }
}

}  // namespace
