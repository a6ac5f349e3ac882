// Golf: the deal and its options, the play rule and its scores, the stock,
// undo, and the end of a deal.
#include <gtest/gtest.h>

#include "games/golf.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kGolf = 25;
constexpr int kTwo = 0, kThree = 1, kSix = 4, kSeven = 5, kQueen = 10;
constexpr int K = kRankKing, A = kRankAce;

class GolfTest : public StoreGameFixture<GolfGame> {
protected:
    void Start(const std::vector<std::pair<GolfOption, int>>& options = {}) {
        StartWith(kGolf, GolfRuleOptions(), {options.begin(), options.end()});
    }

    // Columns holding the listed cards, the foundation `foundation`, and a
    // stock that keeps the deal open. The cards placed nowhere else lie under
    // the foundation, or under the stock when the foundation is to be empty.
    void ArrangeGolf(std::vector<std::vector<Card>> columns, std::vector<Card> foundation,
                     std::vector<Card> stock = {C(kClubs, kSix)}) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        // Each column's cards are laid face up, in the order listed, so the last card of a column
        // is the one ClickColumn reaches.
        for (std::size_t c = 0; c < columns.size(); ++c) piles.push_back({GolfGame::ColumnPile(static_cast<int>(c)), Up(columns[c])});
        piles.push_back({GolfGame::kFoundation, Up(foundation)});
        // The stock lists its cards in drawing order; its top card is drawn first.
        piles.push_back({game->StockPile(), Down({stock.rbegin(), stock.rend()})});
        Arrange(piles, foundation.empty() ? game->StockPile() : GolfGame::kFoundation);
    }

    std::vector<Card> Foundation() const { return CardsOf(GolfGame::kFoundation); }
    std::vector<Card> Column(int column) const { return CardsOf(GolfGame::ColumnPile(column)); }
    void ClickColumn(int column) { Click(TopOf(GolfGame::ColumnPile(column))); }
};

TEST_F(GolfTest, DealFollowsTheLayoutAndFirstCardOptions) {
    struct Case {
        std::vector<std::pair<GolfOption, int>> options;
        int columns, perColumn, stock, foundation;
        double factor;
    };
    // Every layout accounts for all 52 cards: 7 columns of 5 take 35 and leave 17 in the stock, 6
    // of 6 take 36 and leave 16, and turning the first card moves one of the 17 onto the
    // foundation (35 + 16 + 1).
    const Case cases[] = {
        {{}, 7, 5, 17, 0, 0.95},
        {{{kGolfSevenByFive, 0}}, 6, 6, 16, 0, 1.0},
        {{{kGolfFlipFirst, 1}}, 7, 5, 16, 1, 0.95},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Clearing the stored options makes each case start from the defaults plus its own list,
        // not from what the previous case saved.
        store->DeleteKey(RuleOptionKey("Golf"));
        Start(c.options);
        EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), c.stock);
        EXPECT_EQ(static_cast<int>(Foundation().size()), c.foundation);
        // Columns past the layout's count read as 0 on both sides, so only the dealt columns are
        // really checked.
        for (int column = 0; column < GolfGame::kMaxColumns; ++column) {
            const int dealt = column < c.columns ? static_cast<int>(Column(column).size()) : 0;
            EXPECT_EQ(dealt, column < c.columns ? c.perColumn : 0);
        }
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), c.factor);
        EXPECT_EQ(game->UndoCount(), 0) << "the first turn belongs to the deal";
        EXPECT_FALSE(game->IsFinished());
        ExpectEveryCardOnce();
    }
    // The last case dealt seven columns, so column 6 exists here; its top card is expected at
    // 640,200 and drawn there on the canvas.
    EXPECT_EQ(TopOf(GolfGame::ColumnPile(6)), (Point{640, 200}));
    EXPECT_FALSE(canvas.Lines("card 640,200 ").empty());
}

TEST_F(GolfTest, TheDealItselfNeverEndsTheGame) {
    // The columns are empty until they are dealt, and the first card turned
    // during the deal redraws the table.
    Start({{kGolfFlipFirst, 1}});
    EXPECT_FALSE(game->IsFinished());
    EXPECT_EQ(game->FinalScore(), kNoFinalScore);
    EXPECT_TRUE(services.endScreens.empty());
    EXPECT_TRUE(services.highScores.empty());
}

TEST_F(GolfTest, PlayRule) {
    struct Case {
        Card moving, top;
        bool wrap, plays;
    };
    // Cards play one rank up or down, whatever the suit, and never on the same rank. Without
    // wrap-around nothing plays on a King and Ace and King do not join either way; with it Queen,
    // Ace and King join across the King, but Two on King still fails.
    const Case cases[] = {
        {C(kClubs, kQueen), Card{}, false, true},  // an empty foundation takes anything
        {C(kClubs, kSix), C(kHearts, kSeven), false, true},
        {C(kClubs, kSeven), C(kHearts, kSix), false, true},
        {C(kClubs, kSeven), C(kHearts, kSeven), false, false},
        {C(kClubs, kTwo), C(kHearts, A), false, true},
        {C(kClubs, K), C(kHearts, kQueen), false, true},
        {C(kClubs, kQueen), C(kHearts, K), false, false},
        {C(kClubs, A), C(kHearts, K), false, false},
        {C(kClubs, K), C(kHearts, A), false, false},
        {C(kClubs, kQueen), C(kHearts, K), true, true},
        {C(kClubs, A), C(kHearts, K), true, true},
        {C(kClubs, K), C(kHearts, A), true, true},
        {C(kClubs, kTwo), C(kHearts, K), true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GolfPlays(c.moving, c.top, c.wrap), c.plays)
            << CardCode(c.moving) << " on " << CardCode(c.top) << " wrap " << c.wrap;
    }
}

TEST_F(GolfTest, ACardPlayedByClickScoresAndIsOneUndoStep) {
    struct Case {
        Card moving, top;
        int points;
    };
    // Under wrap-around a play that needs the wrap scores 2, and any other play, including one
    // onto an empty foundation, scores 5.
    const Case cases[] = {
        {C(kClubs, kQueen), C(kHearts, K), 2},
        {C(kClubs, A), C(kHearts, K), 2},
        {C(kClubs, K), C(kHearts, A), 2},
        {C(kClubs, kTwo), C(kHearts, A), 5},
        {C(kClubs, K), C(kHearts, kQueen), 5},
        {C(kClubs, kSeven), Card{}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CardCode(c.moving) + " on " + CardCode(c.top));
        // Wrap-around is switched on for every case so that the 2-point plays are legal at all.
        Start({{kGolfWrapAround, 1}});
        std::vector<Card> foundation;
        if (!c.top.IsNone()) foundation.push_back(c.top);
        // The Three of Diamonds stays under the moving card so the column is not cleared, which
        // would end the deal as won.
        ArrangeGolf({{C(kDiamonds, kThree), c.moving}}, foundation);
        // The piles before the click are kept to prove that Undo restores them exactly.
        const std::string before = Piles();
        ClickColumn(0);
        EXPECT_EQ(Foundation().back(), c.moving);
        EXPECT_EQ(Column(0), std::vector<Card>{C(kDiamonds, kThree)});
        EXPECT_EQ(game->Score(), c.points);
        EXPECT_EQ(services.sounds.back(), "foundation.wav");
        EXPECT_EQ(game->UndoCount(), 1);
        ExpectEveryCardOnce();
        game->Undo();
        EXPECT_EQ(Piles(), before);
        // Undo takes the play's points back and costs 5 more, so the score is -5 whatever the play
        // had earned.
        EXPECT_EQ(game->Score(), -5);
        // The stored options are cleared so the next case starts from its own Start call only.
        store->DeleteKey(RuleOptionKey("Golf"));
    }
}

TEST_F(GolfTest, KingOnTheFoundationBlocksUntilTheNextStockCard) {
    Start();
    // Without wrap-around neither the Queen nor the Ace may go on the King; the stock holds two
    // cards so one draw leaves the deal open.
    ArrangeGolf({{C(kDiamonds, kQueen)}, {C(kSpades, A)}}, {C(kHearts, K)}, {C(kClubs, kSix), C(kClubs, kSeven)});
    const std::string piles = Piles();
    ClickColumn(0);
    ClickColumn(1);
    // A double-click on the blocked Queen is refused just like the clicks.
    game->OnDoubleClick(TopOf(GolfGame::ColumnPile(0)).x + 5, TopOf(GolfGame::ColumnPile(0)).y + 5);
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(game->Score(), 0);

    // The Six of Clubs, listed first, is the stock's top card and is the one turned onto the
    // foundation.
    ClickStock();
    EXPECT_EQ(Foundation().back(), C(kClubs, kSix));
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(game->Score(), 0) << "turning costs and earns nothing";
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ExpectEveryCardOnce();
}

TEST_F(GolfTest, DoubleClickPlaysLikeAClick) {
    Start();
    // The Six of Spades plays on the Seven of Hearts; the Seven of Diamonds beneath keeps the
    // column from being cleared.
    ArrangeGolf({{C(kDiamonds, kSeven), C(kSpades, kSix)}}, {C(kHearts, kSeven)});
    const Point top = TopOf(GolfGame::ColumnPile(0));
    game->OnDoubleClick(top.x + 5, top.y + 5);
    EXPECT_EQ(Foundation().back(), C(kSpades, kSix));
    EXPECT_EQ(game->UndoCount(), 1);
}

TEST_F(GolfTest, EmptyStockClickOnlySounds) {
    // Automatic game over is off because an empty stock and a Queen that cannot go on a Two would
    // otherwise end the deal before the click is tested.
    services.autoGameOver = false;
    Start();
    ArrangeGolf({{C(kDiamonds, kQueen)}}, {C(kHearts, kTwo)}, {});
    const std::string piles = Piles();
    ClickStock();
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(game->UndoCount(), 0);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
}

// Every case uses the Two of Hearts as the foundation top: a Three plays on it, a Queen does not.
TEST_F(GolfTest, EndOfTheDeal) {
    struct Case {
        const char* name;
        std::vector<std::vector<Card>> columns;
        std::vector<Card> stock;
        bool over, won;
    };
    const Case cases[] = {
        {"stock left, nothing plays", {{C(kDiamonds, kQueen)}}, {C(kClubs, kSix)}, false, false},
        {"stock empty, a card plays", {{C(kDiamonds, kThree)}}, {}, false, false},
        {"stock empty, nothing plays", {{C(kDiamonds, kQueen)}}, {}, true, false},
        {"columns cleared with stock left", {}, {C(kClubs, kSix)}, true, true},
    };
    // Each case runs with the automatic end both on and off.
    for (bool automatic : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (automatic ? "" : " without automatic end"));
            services.autoGameOver = automatic;
            Start();
            ArrangeGolf(c.columns, {C(kHearts, kTwo)}, c.stock);
            // A blocked deal is finished only when the automatic end is on, while clearing the
            // columns finishes it either way.
            EXPECT_EQ(game->IsFinished(), c.won || (c.over && automatic));
            EXPECT_EQ(game->IsWon(), c.won);
            ExpectEveryCardOnce();
        }
    }
}

// Cards are played by click, but the drag path of the base still works: the
// last column card, once picked up, is not yet played, and the deal ends only
// when it lands on the foundation.
TEST_F(GolfTest, TheLastCardInHandDoesNotEndTheDeal) {
    Start();
    ArrangeGolf({{C(kDiamonds, kSeven)}}, {C(kHearts, kSix)});
    // The only draggable group is the Seven of Diamonds and the only drop zone the foundation
    // under the Six of Hearts.
    ASSERT_EQ(game->Hotspots().Groups().size(), 1u);
    ASSERT_EQ(game->Hotspots().Zones().size(), 1u);
    const CardGroup group = game->Hotspots().Groups().front();
    const DropZone foundation = game->Hotspots().Zones().front();
    game->PickUp(group);
    // With the card in hand the column is already empty, yet the deal must not count as cleared.
    EXPECT_TRUE(Column(0).empty());
    EXPECT_FALSE(game->IsFinished());
    ExpectEveryCardOnce();
    game->DropCards(group, foundation);
    // The game-over check is called by hand after the drop; once the Seven lands the columns are
    // empty and the deal is won for 5 points.
    game->CheckGameOver();
    EXPECT_EQ(Foundation().back(), C(kDiamonds, kSeven));
    EXPECT_TRUE(game->IsWon());
    EXPECT_EQ(game->Score(), 5);
}

TEST_F(GolfTest, RulesPageAndKey) {
    Start();
    const std::string key = RuleOptionKey("Golf");
    // The default layout is stored under the game's key as SevenByFive = 1, the value that gives
    // the 7 X 5 line below.
    EXPECT_EQ(store->QueryDword(key, "SevenByFive").value, 1u);
    EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Wrap around: No", "Flip first card: No", "Layout: 7 X 5"}));
    Start({{kGolfWrapAround, 1}, {kGolfFlipFirst, 1}, {kGolfSevenByFive, 0}});
    EXPECT_EQ(game->RulesLines(),
              (std::vector<std::string>{"Wrap around: Yes", "Flip first card: Yes", "Layout: 6 X 6 "}));
    EXPECT_EQ(game->GetName(), "Golf");
}

TEST_F(GolfTest, DamagedSnapshotChangesNothing) {
    Start();
    ExpectCutSnapshotRefused();
}

}  // namespace
}  // namespace quillon::test
