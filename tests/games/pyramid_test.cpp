// Pyramid I and Pyramid II: the deal and its options, free cards, Kings and
// pairs, the stock and its recycles, undo, and the end of a deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "games/pyramid.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kPyramidI = 43, kPyramidII = 44;
// Rank indices that count from the Two at 0, so each index is the pip value less two (a Five is
// 3). The pair sums in the tests use the cards' values, not these indices: a Six (4) and a Seven
// (5) make thirteen.
constexpr int kTwo = 0, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kJack = 9, kQueen = 10;
// Short aliases for kRankKing and kRankAce that keep the cell tables below narrow.
constexpr int K = kRankKing, A = kRankAce;

// One pyramid card by place: row 0 is the apex, and the column runs from 0 to the row number.
struct Cell {
    int row, column;
    Card card;
};

// A Pyramid table by its parts; a no-card value leaves its place empty.
struct PyramidTable {
    // The {} initialisers fill every slot with the default Card, which CellCard and UpIfAny treat
    // as no card. Only columns up to the row number are ever read.
    std::array<std::array<Card, PyramidGame::kMaxRows>, PyramidGame::kMaxRows> cells{};  // [row][column], row 0 the apex
    std::array<Card, PyramidGame::kMaxRows> extraRow{};
    // The single card on the waste top pile; leaving it default leaves that pile empty.
    Card wasteTop;
    std::vector<Card> waste;  // earlier waste tops, bottom first
};

// A position with the listed pyramid cells filled.
PyramidTable Cells(std::initializer_list<Cell> cells) {
    PyramidTable p;
    // Row and column index the arrays directly, so both must stay below kMaxRows. Cells in rows
    // the deal lacks are skipped later by ArrangeWithStock.
    for (const Cell& c : cells) p.cells[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)] = c.card;
    return p;
}

// A pyramid that is not cleared by the moves of a test: a Nine of diamonds
// at the apex under a free Five of clubs, with the listed cells added.
PyramidTable Anchored(std::initializer_list<Cell> cells = {}) {
    // The listed cells go in first, so a listed card at (0,0) or (1,0) is overwritten by the
    // anchor. The Nine keeps (1,1) empty and stays covered while the Five lies at (1,0). Nine and
    // Five make fourteen, so the two never pair with each other.
    PyramidTable p = Cells(cells);
    p.cells[0][0] = C(kDiamonds, kNine);
    p.cells[1][0] = C(kClubs, kFive);
    return p;
}

// An empty place becomes an empty pile rather than a pile holding a face-up default card.
std::vector<TableCard> UpIfAny(Card card) { return card.IsNone() ? std::vector<TableCard>{} : Up({card}); }

class PyramidTest : public StoreGameFixture<PyramidGame> {
protected:
    void Start(int id, const std::vector<std::pair<PyramidOption, int>>& options = {}) {
        // The Pyramid option defaults come first; the listed pairs override them for this start
        // only.
        StartWith(id, PyramidRuleOptions(), {options.begin(), options.end()});
    }

    // The table `p`, the stock drawn in the order given, `recyclesLeft`;
    // every card on neither lies with the cards taken off the table.
    void ArrangeWithStock(const PyramidTable& p, const std::vector<Card>& stock, int recyclesLeft) {
        const PyramidGame::DealRules& rules = game->Rules();
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        // Only the cells this deal has are visited: rules.rows rows, each with row+1 columns. A
        // six-row deal therefore ignores row 6 of `p`.
        for (int row = 0; row < rules.rows; ++row) {
            for (int column = 0; column <= row; ++column) {
                piles.push_back({game->CellPile(row, column),
                                 UpIfAny(p.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])});
            }
        }
        // The extra row has as many places as the pyramid has rows, and only when the deal uses
        // it.
        for (int column = 0; rules.extraRow && column < rules.rows; ++column) {
            piles.push_back({game->ExtraPile(column), UpIfAny(p.extraRow[static_cast<std::size_t>(column)])});
        }
        piles.push_back({PyramidGame::kWasteTop, UpIfAny(p.wasteTop)});
        piles.push_back({PyramidGame::kWastePile, Up(p.waste)});
        // The stock is given in drawing order, but a pile is listed bottom first. Reversing puts
        // stock[0] on top, so it is drawn first.
        piles.push_back({game->StockPile(), Down({stock.rbegin(), stock.rend()})});
        // Every card named nowhere goes onto the removed pile, which keeps each of the 52 cards
        // present exactly once for ExpectEveryCardOnce.
        Table table = Arranged(piles, game->RemovedPile());
        // The number of recycles left is kept as the number used. For example, recycles 1 with
        // recyclesLeft 0 stores 1 used, and any recyclesLeft equal to the rule stores 0.
        table.Counters().recyclesUsed = rules.recycles - recyclesLeft;
        SetTable(table);
    }
    // Keeps the deal open: a stock with cards and no recycle used.
    void Arrange(const PyramidTable& p, const std::vector<Card>& stock = {C(kClubs, kTwo)}) {
        // The default one-card stock keeps the deal open, because a card is still waiting to be
        // drawn.
        ArrangeWithStock(p, stock, game->Rules().recycles);
    }

    void ClickCell(int row, int column) { Click(CellAt(row, column)); }
    void ClickWasteTop() { Click(PyramidGame::kWasteTopPlace); }
    void ClickWastePile() { Click(TopOf(PyramidGame::kWastePile)); }

    Point CellAt(int row, int column) const { return PyramidGame::CellPlace(game->Rules(), row, column); }
    // The card of a pyramid cell; none for an empty cell or a row this deal has not.
    Card CellCard(int row, int column) const {
        // Rows beyond this deal have no cell pile, so they report no card instead of reading one.
        return row < game->Rules().rows ? game->Cards().At(game->CellPile(row, column)).Top() : Card{};
    }
    const Pile& Stock() const { return game->Cards().At(game->StockPile()); }
    Card WasteTop() const { return game->Cards().At(PyramidGame::kWasteTop).Top(); }
    std::vector<Card> Waste() const { return CardsOf(PyramidGame::kWastePile); }
};

// The stock is 52 less the dealt cards. Seven rows hold 28 cards, leaving 24; six rows hold 21,
// leaving 31; adding the extra row of 7 or 6 leaves 17 or 25. Cells step 30 left and 50 down per
// row from x 450, and the apex rises when the extra row is dealt.
TEST_F(PyramidTest, DealFollowsTheOptionsAndPyramidTwoFixesThem) {
    struct Case {
        int id;
        std::vector<std::pair<PyramidOption, int>> options;
        int rows;
        bool extraRow;
        int stock;
        int apexY;
        double factor;
    };
    const Case cases[] = {
        {kPyramidI, {}, 7, false, 24, 110, 1.5},
        {kPyramidI, {{kPyramidSevenRows, 0}}, 6, false, 31, 150, 1.0},
        {kPyramidI, {{kPyramidExtraCards, 1}}, 7, true, 17, 70, 1.125},
        {kPyramidI, {{kPyramidSevenRows, 0}, {kPyramidExtraCards, 1}}, 6, true, 25, 110, 0.75},
        // Pyramid II ignores whatever the store says.
        {kPyramidII, {{kPyramidSevenRows, 0}, {kPyramidExtraCards, 0}, {kPyramidRecycles, 3}}, 7, true, 17, 70, 1.125},
    };
    for (const Case& c : cases) {
        // The case index comes from the pointer difference within `cases`, so a failure names its
        // row.
        SCOPED_TRACE(testing::Message() << c.id << " case " << (&c - cases));
        // Removes the stored Pyramid options so that options written by an earlier case do not
        // leak into this one.
        store->DeleteKey(RuleOptionKey("Pyramid"));
        Start(c.id, c.options);
        EXPECT_EQ(game->Rules().rows, c.rows);
        EXPECT_EQ(game->Rules().extraRow, c.extraRow);
        EXPECT_EQ(Stock().Count(), c.stock);
        EXPECT_EQ(TopOf(game->CellPile(0, 0)), (Point{450, c.apexY}));
        EXPECT_EQ(TopOf(game->CellPile(c.rows - 1, 0)), (Point{450 - 30 * (c.rows - 1), c.apexY + 50 * (c.rows - 1)}));
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), c.factor);
        // Every cell in a row beyond the deal's count must read as none, and every cell inside the
        // deal must hold a card.
        for (int row = 0; row < PyramidGame::kMaxRows; ++row) {
            for (int column = 0; column <= row; ++column) EXPECT_EQ(CellCard(row, column).IsNone(), row >= c.rows);
        }
        EXPECT_FALSE(game->IsFinished());
        ExpectEveryCardOnce();
    }
    // The pyramid is empty until it is dealt; that is no win.
    EXPECT_EQ(game->FinalScore(), kNoFinalScore);
    EXPECT_TRUE(services.endScreens.empty());
    EXPECT_EQ(game->RecyclesLeft(), 0);
    // For Pyramid II the extra row sits below the seventh row: apex y 70, plus six row steps of 50
    // (300), plus one card height and a gap of 10.
    EXPECT_EQ(TopOf(game->ExtraPile(3)), (Point{450, 70 + 300 + kCardHeight + 10}));
    EXPECT_EQ(CreateGame(kPyramidI, canvas, services, settings)->GetName(), "Pyramid I");
    EXPECT_EQ(game->GetName(), "Pyramid II");
}

TEST_F(PyramidTest, OnlyPyramidOneUsesTheSettingsKey) {
    const std::string key = RuleOptionKey("Pyramid");
    Start(kPyramidII);
    // Even after this command is processed, Pyramid II must not have created the options key.
    game->SetPendingCommand(1114);
    game->ProcessInput();
    EXPECT_FALSE(store->KeyExists(key));
    Start(kPyramidI);
    EXPECT_EQ(store->QueryDword(key, "SevenRows").value, 1u);
    EXPECT_EQ(game->RulesLines(),
              (std::vector<std::string>{"Number of Rows: Seven", "Extra row of cards: No", "Number of recycles: 0"}));
    Start(kPyramidI, {{kPyramidSevenRows, 0}, {kPyramidExtraCards, 1}, {kPyramidRecycles, kInfiniteRecycles}});
    EXPECT_EQ(game->RulesLines(),
              (std::vector<std::string>{"Number of Rows: Six", "Extra row of cards: Yes", "Number of recycles: Infinite"}));
    EXPECT_EQ(game->RecyclesLeft(), kInfiniteRecycles);
}

TEST_F(PyramidTest, ACardIsFreedOnlyWhenBothCardsBelowAreGone) {
    Start(kPyramidI);
    // The Eight at (5,0) lies under the Queen at (6,0) and the King at (6,1). The Queen pairs with
    // the waste-top Ace (12 + 1 = 13), and the King leaves on its own.
    PyramidTable p = Cells({{5, 0, C(kClubs, kEight)}, {6, 0, C(kClubs, kQueen)}, {6, 1, C(kHearts, K)}});
    p.wasteTop = C(kDiamonds, A);
    Arrange(p);
    EXPECT_FALSE(game->IsFree(game->Cards(), 5, 0));
    ClickCell(6, 0);
    ClickWasteTop();
    EXPECT_TRUE(CellCard(6, 0).IsNone());
    EXPECT_FALSE(game->IsFree(game->Cards(), 5, 0)) << "the right card still covers it";
    // Takes a snapshot of the piles so the click on the still-covered Eight can be shown to change
    // nothing and select nothing.
    const std::string piles = Piles();
    ClickCell(5, 0);  // not clickable yet
    EXPECT_EQ(Piles(), piles);
    EXPECT_FALSE(game->Selection());
    ClickCell(6, 1);
    EXPECT_TRUE(game->IsFree(game->Cards(), 5, 0));
    ClickCell(5, 0);
    EXPECT_EQ(game->Selection(), game->CellPile(5, 0));
    ExpectEveryCardOnce();
}

TEST_F(PyramidTest, AKingGoesAtOneClickWhereverItIsFree) {
    enum class Place { Pyramid, ExtraRow, WasteTop, WastePile };
    struct Case {
        const char* name;
        Place place;
    };
    const Case cases[] = {
        {"pyramid", Place::Pyramid},
        {"extra row", Place::ExtraRow},
        {"waste top", Place::WasteTop},
        {"last waste card", Place::WastePile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(kPyramidII);
        PyramidTable p = Anchored();
        const Card king = C(kSpades, K);
        switch (c.place) {
            case Place::Pyramid: p.cells[6][2] = king; break;
            case Place::ExtraRow: p.extraRow[4] = king; break;
            case Place::WasteTop: p.wasteTop = king; break;
            case Place::WastePile: p.waste = {C(kHearts, kSix), king}; break;
        }
        Arrange(p);
        const int undos = game->UndoCount();
        // The click lands wherever the case put the King: the second of the two waste cards, the
        // waste top, extra place 4 or cell (6,2). Each is a free place for it.
        Click(c.place == Place::WastePile ? PyramidGame::WastePileCardPlace(2, 1)
              : c.place == Place::WasteTop ? PyramidGame::kWasteTopPlace
              : c.place == Place::ExtraRow ? PyramidGame::ExtraRowPlace(game->Rules(), 4)
                                           : CellAt(6, 2));
        // A King on its own scores 3 and takes one undo step, with no earlier selection needed.
        EXPECT_EQ(game->Score(), 3);
        EXPECT_EQ(game->Cards().At(game->RemovedPile()).Top(), king);
        EXPECT_EQ(game->UndoCount(), undos + 1);
        EXPECT_EQ(services.sounds.back(), "pair.wav");
        EXPECT_FALSE(game->Selection());
        ExpectEveryCardOnce();
    }
}

TEST_F(PyramidTest, PairsTotallingThirteenAreRemovedAndOthersKeepTheSelection) {
    Start(kPyramidI);
    PyramidTable p =
        Anchored({{6, 0, C(kHearts, kSix)}, {6, 3, C(kSpades, kNine)}, {6, 5, C(kDiamonds, kSeven)}});
    p.waste = {C(kHearts, kTwo), C(kClubs, kJack)};
    Arrange(p);

    // The first click only selects the card. The pile listing and the canvas both show the
    // selected look.
    ClickCell(6, 0);
    EXPECT_EQ(game->Selection(), game->CellPile(6, 0));
    EXPECT_FALSE(canvas.Lines("dark " + [&] {
                     const Point at = CellAt(6, 0);
                     return std::to_string(at.x) + "," + std::to_string(at.y) + " 63";
                 }()).empty())
        << "the selected card is drawn in the dark look";
    EXPECT_NE(Piles().find("pile pyramid6.0: 63*"), std::string::npos) << Piles();

    // Six and Nine make fifteen, so nothing is removed. The no-match sound plays, the Six stays
    // selected and no undo step is taken.
    ClickCell(6, 3);  // 6 + 9: no pair
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->Selection(), game->CellPile(6, 0));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCount(), 0);

    ClickCell(6, 0);  // the selected card again lets it go
    EXPECT_FALSE(game->Selection());

    // This selects the Jack, the last waste card. The apex click does nothing because the apex is
    // covered, and the Jack stays selected through the Seven mismatch (11 + 7 = 18).
    ClickWastePile();  // Jack + Two
    ClickCell(0, 0);
    EXPECT_FALSE(CellCard(0, 0).IsNone()) << "the apex is not free";
    ClickCell(6, 5);  // Jack + Seven: no pair
    EXPECT_EQ(game->Selection(), PyramidGame::kWastePile);
    // The drawn Two lands on the empty waste top, so the Jack is neither moved nor covered and
    // keeps its selection.
    ClickStock();  // the Jack stays the last waste card, and selected
    EXPECT_EQ(game->Selection(), PyramidGame::kWastePile);
    EXPECT_EQ(Waste().size(), 2u);
    ClickWastePile();
    EXPECT_FALSE(game->Selection());

    ClickCell(6, 0);
    // Six and Seven make thirteen, so both leave and the pair scores 5.
    ClickCell(6, 5);  // Six + Seven
    EXPECT_TRUE(CellCard(6, 0).IsNone());
    EXPECT_TRUE(CellCard(6, 5).IsNone());
    EXPECT_EQ(game->Score(), 5);
    EXPECT_EQ(services.sounds.back(), "pair.wav");
    ExpectEveryCardOnce();
}

TEST_F(PyramidTest, StockTurnsOntoTheWasteTopAndUndoKeepsTheFormerTopOnTheWaste) {
    Start(kPyramidI);
    const std::vector<Card> stock = CardsOf(game->StockPile());
    // The last card of the listing is the stock top, so it is the first card drawn.
    const Card first = stock.rbegin()[0];
    const Card second = stock.rbegin()[1];
    ClickStock();
    EXPECT_EQ(WasteTop(), first);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    // Drawing a second card moves the first from the waste top onto the waste pile.
    ClickStock();
    EXPECT_EQ(WasteTop(), second);
    EXPECT_EQ(Waste(), std::vector<Card>{first});
    EXPECT_EQ(game->UndoCount(), 2);

    // Undo returns only the second card to the stock. The first card stays on the waste pile,
    // leaving the waste top empty, and the score ends at -5.
    game->Undo();
    EXPECT_TRUE(WasteTop().IsNone());
    EXPECT_EQ(Waste(), std::vector<Card>{first});
    EXPECT_EQ(Stock().Top(), second);
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(services.sounds.back(), "undo.wav");
    ExpectEveryCardOnce();
}

// A stock click lets go of a selected waste card only when the click moves
// it or covers it.
TEST_F(PyramidTest, StockClickKeepsASelectedWasteCardThatStaysUncovered) {
    services.autoGameOver = false;
    struct Case {
        const char* name;
        Card wasteTop;
        std::vector<Card> stock;
        int recycles;
        int selected;
        bool kept;
    };
    const Card eight = C(kHearts, kEight), two = C(kClubs, kTwo);
    // A stock click keeps the selection only when it leaves the waste pile's last card uncovered
    // and in place. Laying the waste top onto the pile covers it, a recycle takes it away, and a
    // selected waste top is itself moved onto the pile.
    const Case cases[] = {
        {"a card turned onto the empty waste top", {}, {two}, 0, PyramidGame::kWastePile, true},
        {"the waste top laid onto the selected card", eight, {two}, 0, PyramidGame::kWastePile, false},
        {"the waste turned back into the stock", {}, {}, 1, PyramidGame::kWastePile, false},
        {"the selected waste top laid onto the waste", eight, {two}, 0, PyramidGame::kWasteTop, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteKey(RuleOptionKey("Pyramid"));
        Start(kPyramidI, {{kPyramidRecycles, c.recycles}});
        PyramidTable p = Anchored();
        p.waste = {C(kHearts, kSix), C(kClubs, kJack)};
        p.wasteTop = c.wasteTop;
        ArrangeWithStock(p, c.stock, c.recycles);
        Click(TopOf(c.selected));
        ASSERT_EQ(game->Selection(), c.selected);
        ClickStock();
        EXPECT_EQ(game->Selection(), c.kept ? std::optional<int>(PyramidGame::kWastePile) : std::nullopt);
        // Each of these stock clicks is one undo step, whatever it does to the selection.
        EXPECT_EQ(game->UndoCount(), 1);
    }
}

TEST_F(PyramidTest, RecyclesCostTenAndTurnTheLastLaidCardFirst) {
    services.autoGameOver = false;
    Start(kPyramidI, {{kPyramidRecycles, 1}});
    PyramidTable p = Anchored();
    p.waste = {C(kHearts, kTwo), C(kHearts, kFive)};
    p.wasteTop = C(kHearts, kEight);
    // With the stock empty and one recycle left, the next click recycles instead of drawing.
    ArrangeWithStock(p, {}, 1);
    ClickStock();
    // A recycle costs 10 and uses up the single recycle.
    EXPECT_EQ(game->Score(), -10);
    EXPECT_EQ(game->RecyclesLeft(), 0);
    // The Eight is drawn first, the Two last.
    EXPECT_EQ(CardsOf(game->StockPile()), (std::vector<Card>{C(kHearts, kTwo), C(kHearts, kFive), C(kHearts, kEight)}));
    EXPECT_EQ(services.sounds.back(), "shuffle.wav");

    // Undo puts the waste back but not the recycle.
    game->Undo();
    EXPECT_EQ(Waste().size(), 3u);
    EXPECT_EQ(game->RecyclesLeft(), 0);
    const std::string piles = Piles();
    const int undos = game->UndoCount();
    ClickStock();
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(game->UndoCount(), undos);
}

TEST_F(PyramidTest, UnlimitedRecyclesCountDownAndAnEmptyWasteIsNotRecycled) {
    services.autoGameOver = false;
    Start(kPyramidI, {{kPyramidRecycles, kInfiniteRecycles}});
    PyramidTable p = Anchored();
    p.wasteTop = C(kHearts, kEight);
    // The waste holds only the Eight on its top and the stock is empty, so the first click
    // recycles it.
    ArrangeWithStock(p, {}, kInfiniteRecycles);
    ClickStock();
    EXPECT_EQ(game->RecyclesLeft(), kInfiniteRecycles - 1);
    // The second click draws the Eight straight back onto the waste top.
    ClickStock();
    EXPECT_EQ(WasteTop(), C(kHearts, kEight));
    ClickWasteTop();
    ClickCell(1, 0);  // Eight + Five
    // The recycle cost 10 and the Eight and Five pair scored 5, so the score is 10 less than 5,
    // which gives -5.
    EXPECT_EQ(game->Score(), -5);
    const int undos = game->UndoCount();
    // The stock and both waste piles are now empty, so nothing is recycled: no recycle is spent,
    // the score is unchanged and no undo step is added.
    ClickStock();  // nothing left to turn over
    EXPECT_EQ(game->RecyclesLeft(), kInfiniteRecycles - 1);
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(game->UndoCount(), undos);
}

TEST_F(PyramidTest, WasteStaysOnTheTableWithSixRowsAndTheWholeStockTurned) {
    Start(kPyramidI, {{kPyramidSevenRows, 0}});
    ASSERT_EQ(Stock().Count(), 31);
    // Drawing all 31 cards leaves 30 fanned on the waste pile and the last on the waste top. With
    // no recycles, the 32nd click does nothing.
    for (int i = 0; i < 31; ++i) ClickStock();
    ClickStock();  // no recycle: the last card stays on the waste top
    ASSERT_EQ(Waste().size(), 30u);
    const Point last = TopOf(PyramidGame::kWastePile);
    EXPECT_LE(last.y + kCardHeight, kTableHeight);
    EXPECT_EQ(last.x, PyramidGame::kWastePilePlace.x);
    EXPECT_EQ(game->Layout().CardPlace(game->Cards(), PyramidGame::kWastePile, 0), PyramidGame::kWastePilePlace);
    const auto& groups = game->Hotspots().Groups();
    // The last waste card must also be a clickable card group at the place where it is drawn.
    EXPECT_TRUE(std::any_of(groups.begin(), groups.end(), [&](const CardGroup& g) {
        return Point{g.x, g.y} == last && g.cards[0] == Waste().back();
    }));
    ExpectEveryCardOnce();
}

// The free pyramid cards are a Two and a Five; the stock, once a recycle is
// used, no longer keeps the deal open by itself.
TEST_F(PyramidTest, DealIsOverWhenNoKingOrPairCanBeReached) {
    struct Case {
        const char* name;
        int recycles, recyclesLeft;
        std::vector<Card> waste;
        Card wasteTop;
        std::vector<Card> stock;
        bool over;
    };
    const Card two = C(kClubs, kTwo), jack = C(kHearts, kJack), six = C(kHearts, kSix), seven = C(kSpades, kSeven);
    const Card five = C(kSpades, kFive);
    const Case cases[] = {
        {"nothing pairs", 0, 0, {two, six}, five, {}, true},
        {"a buried waste card no longer counts", 0, 0, {jack, six}, five, {}, true},
        {"the last waste card and the top", 0, 0, {two, six}, seven, {}, false},
        {"the waste with the table", 0, 0, {C(kDiamonds, kEight)}, {}, {}, false},
        {"a buried waste card comes back with a recycle left", 1, 1, {jack, six}, five, {}, false},
        {"neighbours in the stock", 1, 0, {}, {}, {six, seven}, false},
        {"stock cards apart from each other", 1, 0, {}, {}, {six, five, seven}, true},
        {"a King in the stock", 1, 0, {}, {}, {C(kClubs, K)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(kPyramidI, {{kPyramidRecycles, c.recycles}});
        // Only the Two and the Five are free: the Two pairs with a Jack, the Five with an Eight,
        // and a Six with a Seven. Only the last waste card, the waste top and the stock can be
        // reached, with a buried waste card returning only through a recycle. Six, Five, Seven
        // ends over because the Six is buried by the time the Seven shows, and Five plus Seven is
        // twelve.
        PyramidTable p = Cells({{0, 0, C(kDiamonds, kNine)}, {1, 0, C(kDiamonds, kTwo)}, {1, 1, C(kDiamonds, kFive)}});
        p.waste = c.waste;
        p.wasteTop = c.wasteTop;
        ArrangeWithStock(p, c.stock, c.recyclesLeft);
        EXPECT_EQ(game->IsFinished(), c.over);
        EXPECT_FALSE(game->IsWon());
        ExpectEveryCardOnce();
        // Clears the stored options so the next case starts only from its own recycle setting.
        store->DeleteKey(RuleOptionKey("Pyramid"));
    }
}

TEST_F(PyramidTest, DealIsNeverOverWhileTheFirstPassIsNotTurned) {
    Start(kPyramidI);
    // The one stock card keeps the deal open. Once it is drawn, the waste-top Five cannot pair
    // with the table Five (ten), and with no recycles the deal ends.
    Arrange(Anchored(), {C(kHearts, kFive)});
    EXPECT_FALSE(game->IsFinished());
    ClickStock();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
    // After the deal is over, a click on the free table Five selects nothing.
    ClickCell(1, 0);
    EXPECT_FALSE(game->Selection()) << "a finished deal takes no more clicks";
}

TEST_F(PyramidTest, EmptyPyramidWinsAtOnceAndABlockedDealWaitsWithoutAutomaticEnd) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        services.autoGameOver = automatic;
        Start(kPyramidI);
        PyramidTable p = Cells({{6, 3, C(kClubs, kSix)}, {6, 4, C(kClubs, kSeven)}});
        Arrange(p, {C(kHearts, kSix), C(kHearts, kSeven)});
        ClickCell(6, 3);
        // Clearing the last two cells wins at once with 5 points, even though two cards are still
        // in the stock.
        ClickCell(6, 4);
        EXPECT_TRUE(game->IsFinished()) << "cards left in the stock do not matter";
        EXPECT_TRUE(game->IsWon());
        EXPECT_EQ(game->Score(), 5);

        Start(kPyramidI);
        Arrange(Anchored(), {});
        // With an empty stock and no pair, the deal ends by itself only when autoGameOver is set.
        // Otherwise it waits until the give-up command ends it without a win.
        EXPECT_EQ(game->IsFinished(), automatic);
        game->SetPendingCommand(kCommandGiveUp);
        game->ProcessInput();
        EXPECT_TRUE(game->IsFinished());
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(PyramidTest, EachActionIsOneUndoStepAndUndoClearsTheSelection) {
    Start(kPyramidI);
    Arrange(Anchored({{6, 0, C(kHearts, kSix)}, {6, 5, C(kDiamonds, kSeven)}, {6, 6, C(kClubs, K)}}));
    const std::string before = Piles();
    ClickCell(6, 6);
    ClickCell(6, 0);
    ClickCell(6, 5);
    // The King scores 3 and the pair scores 5, giving 8. That is two undo steps, because selecting
    // the Six takes none.
    EXPECT_EQ(game->Score(), 8);
    EXPECT_EQ(game->UndoCount(), 2);
    ClickCell(6, 0);  // gone: nothing to select
    game->Undo();
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->Score(), -5);
    ClickCell(6, 0);
    // With nothing left to undo, this Undo does nothing, so the Six selected by the click just
    // before stays selected.
    game->Undo();  // nothing left: no sound, no change
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(game->Selection(), game->CellPile(6, 0));
}

TEST_F(PyramidTest, DamagedSnapshotChangesNothing) {
    Start(kPyramidI);
    // A cut snapshot must be refused and must change nothing in the game.
    ExpectCutSnapshotRefused();
}

}  // namespace
}  // namespace quillon::test
