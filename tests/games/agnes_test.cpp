// Agnes: the deal and its start rank, the reserve rows dealt by stock clicks,
// building and filling columns, flips, scores, undo and the end of a deal.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/agnes.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kAgnes = 3;
constexpr int kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kQueen = 10;

using Game = AgnesGame;

class AgnesTest : public StoreGameFixture<AgnesGame> {
protected:
    void Start(const std::vector<std::pair<AgnesOption, int>>& options = {}) {
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(kAgnes, AgnesRuleOptions(), values);
    }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    int FaceDown(int pile) const {
        const auto& cards = At(pile).cards;
        return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const TableCard& tc) { return !tc.faceUp; }));
    }
    std::vector<int> ReserveSizes() const {
        std::vector<int> sizes;
        for (int k = 0; k < Game::kReservePiles; ++k) sizes.push_back(At(Game::ReservePile(k)).Count());
        return sizes;
    }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }
    // A table with start rank Seven: the listed piles as given, the other
    // cards in the stock (or, with `emptyStock`, face up in reserve pile 8).
    void ArrangeSevens(const std::vector<std::pair<int, std::vector<TableCard>>>& piles, bool emptyStock = false) {
        Table table = Arranged(piles, emptyStock ? Game::ReservePile(8) : Game::kStockPile);
        table.Counters().startRank = kSeven;
        SetTable(table);
    }
};

TEST_F(AgnesTest, DealsKlondikeColumnsAndSettlesTheStartRank) {
    struct Case {
        const char* name;
        int startCard;
        bool filledIn;
        int stock;
        int onFoundations;
    };
    const Case cases[] = {
        {"the deck decides", kStartCardFromDeck, false, 23, 1},
        {"the deck decides, filled in", kStartCardFromDeck, true, 20, 4},
        {"Sevens", kSeven, false, 24, 0},
        {"Sevens, filled in", kSeven, true, 20, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{kAgnesStartCard, c.startCard}, {kAgnesFilledIn, c.filledIn ? 1 : 0}});
        for (int col = 0; col < Game::kColumns; ++col) {
            EXPECT_EQ(At(Game::ColumnPile(col)).Count(), col + 1);
            EXPECT_EQ(FaceDown(Game::ColumnPile(col)), col);
        }
        EXPECT_EQ(At(Game::kStockPile).Count(), c.stock);
        int laid = 0;
        for (int f = 0; f < Game::kFoundations; ++f) {
            const Pile& foundation = At(Game::FoundationPile(f));
            laid += foundation.Count();
            EXPECT_TRUE(foundation.Empty() || foundation.Top().rank == game->StartRank());
            EXPECT_TRUE(!c.filledIn || foundation.Top().suit == f);
        }
        EXPECT_EQ(laid, c.onFoundations);
        EXPECT_TRUE(c.startCard == kStartCardFromDeck || game->StartRank() == c.startCard);
        EXPECT_EQ(ReserveSizes(), std::vector<int>(Game::kReservePiles, 0));
        ExpectEveryCardOnce();
    }
}

// Each click deals a row of seven; the click that leaves two cards deals
// them onto the last two piles at once, and one Undo takes back the whole
// click. A stock of 24 (a fixed start rank) leaves three cards for a
// fourth row: the first three piles then hold four cards.
TEST_F(AgnesTest, StockClicksDealRowsOntoTheReserve) {
    struct Case {
        const char* name;
        std::vector<std::pair<AgnesOption, int>> options;
        std::vector<std::vector<int>> sizes;  // after each click
    };
    const Case cases[] = {
        {"23 cards", {}, {{1, 1, 1, 1, 1, 1, 1, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 0, 0}, {3, 3, 3, 3, 3, 3, 3, 1, 1}}},
        {"20 cards", {{kAgnesFilledIn, 1}}, {{1, 1, 1, 1, 1, 1, 1, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 0, 0}, {3, 3, 3, 3, 3, 3, 2, 0, 0}}},
        {"24 cards",
         {{kAgnesStartCard, kSeven}, {kAgnesFilledIn, 0}},
         {{1, 1, 1, 1, 1, 1, 1, 0, 0}, {2, 2, 2, 2, 2, 2, 2, 0, 0}, {3, 3, 3, 3, 3, 3, 3, 0, 0}, {4, 4, 4, 3, 3, 3, 3, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.options);
        std::vector<std::string> before;
        for (const std::vector<int>& sizes : c.sizes) {
            before.push_back(Piles());
            ClickStock();
            EXPECT_EQ(ReserveSizes(), sizes);
            for (int k = 0; k < Game::kReservePiles; ++k) EXPECT_EQ(FaceDown(Game::ReservePile(k)), 0);
        }
        EXPECT_TRUE(At(Game::kStockPile).Empty());
        EXPECT_EQ(game->Score(), 0);
        const std::string dealt = Piles();
        ClickStock();
        EXPECT_EQ(Piles(), dealt) << "an empty stock does nothing and takes no undo step";
        for (auto it = before.rbegin(); it != before.rend(); ++it) {
            game->Undo();
            EXPECT_EQ(Piles(), *it);
        }
        ExpectEveryCardOnce();
    }
}

TEST_F(AgnesTest, BuildingAndFillingColumnsAroundTheStartRank) {
    struct Case {
        const char* name;
        bool tableauStart;
        Card moving;
        Card target;  // none: the pile is empty
        bool toFoundation;
        bool accepted;
    };
    const Case cases[] = {
        {"red Six on a black Seven", true, C(kHearts, kSix), C(kClubs, kSeven), false, true},
        {"black Six on a black Seven", true, C(kSpades, kSix), C(kClubs, kSeven), false, false},
        {"a start-rank Seven never goes on the tableau", true, C(kHearts, kSeven), C(kClubs, kEight), false, false},
        {"a black King on a red Ace wraps", true, C(kClubs, kRankKing), C(kHearts, kRankAce), false, true},
        {"an empty column takes the Six below the start rank", true, C(kHearts, kSix), Card{}, false, true},
        {"... but no other card", true, C(kHearts, kRankKing), Card{}, false, false},
        {"without that rule any card", false, C(kHearts, kRankKing), Card{}, false, true},
        {"a Seven starts an empty foundation", true, C(kHearts, kSeven), Card{}, true, true},
        {"an Ace goes on the King of its suit", true, C(kHearts, kRankAce), C(kHearts, kRankKing), true, true},
        {"not on another suit's King", true, C(kHearts, kRankAce), C(kDiamonds, kRankKing), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{kAgnesTableauStart, c.tableauStart ? 1 : 0}, {kAgnesStartCard, kSeven}});
        const int target = c.toFoundation ? Game::FoundationPile(1) : Game::ColumnPile(1);
        std::vector<std::pair<int, std::vector<TableCard>>> piles = {{Game::ReservePile(0), Up({c.moving})}};
        if (!c.target.IsNone()) piles.push_back({target, Up({c.target})});
        ArrangeSevens(piles);
        Drag(TopOf(Game::ReservePile(0)), NextOn(target));
        EXPECT_EQ(At(target).Top() == c.moving, c.accepted);
        EXPECT_EQ(game->Score(), c.accepted && c.toFoundation ? 5 : 0) << "only cards laid on a foundation score";
        ExpectEveryCardOnce();
    }
}

TEST_F(AgnesTest, RunsMoveWholeOrFromAnyDepthWithPartialMoves) {
    for (const int partial : {0, 1}) {
        SCOPED_TRACE(partial);
        Start({{kAgnesMovePartial, partial}, {kAgnesStartCard, kSeven}});
        const std::vector<TableCard> run = Up({C(kClubs, kRankKing), C(kHearts, kQueen), C(kSpades, kRankJack)});
        ArrangeSevens({{Game::ColumnPile(0), run}, {Game::ColumnPile(1), Up({C(kSpades, kRankKing)})}});
        // The red Queen and the Jack on her onto the black King: a part of the run.
        Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(0), 1), NextOn(Game::ColumnPile(1)));
        EXPECT_EQ(At(Game::ColumnPile(1)).Count(), partial ? 3 : 1);
        EXPECT_EQ(At(Game::ColumnPile(0)).Count(), partial ? 1 : 3);
        ExpectEveryCardOnce();
    }
}

// A column left with face-down cards only turns its top up when clicked
// (5 points), or by itself with automatic flips, within the move that
// uncovered it.
TEST_F(AgnesTest, FaceDownColumnTopsTurnUpByClickOrByThemselves) {
    for (const int autoFlip : {0, 1}) {
        SCOPED_TRACE(autoFlip);
        Start({{kAgnesAutoFlip, autoFlip}, {kAgnesStartCard, kSeven}});
        std::vector<TableCard> column = Down({C(kClubs, kNine), C(kClubs, kFive)});
        column.push_back({C(kHearts, kSeven), true});
        ArrangeSevens({{Game::ColumnPile(0), column}});
        const std::string before = Piles();
        Drag(TopOf(Game::ColumnPile(0)), Game::FoundationPlace(0));
        ASSERT_EQ(At(Game::FoundationPile(0)).Top(), C(kHearts, kSeven));
        EXPECT_EQ(At(Game::ColumnPile(0)).TopFaceUp(), autoFlip == 1);
        if (autoFlip == 0) Click(TopOf(Game::ColumnPile(0)));
        EXPECT_TRUE(At(Game::ColumnPile(0)).TopFaceUp());
        EXPECT_EQ(FaceDown(Game::ColumnPile(0)), 1);
        EXPECT_EQ(game->Score(), 10);
        game->Undo();
        if (autoFlip == 0) game->Undo();
        EXPECT_EQ(Piles(), before);
    }
}

TEST_F(AgnesTest, OptionsAndTheirScoreFactor) {
    Start();
    const std::string key = RuleOptionKey("Agnes");
    EXPECT_EQ(store->QueryDword(key, "StartCard").value, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(store->QueryDword(key, "MovePartial").value, 1u);
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.1875);
    Start({{kAgnesMovePartial, 0}, {kAgnesTableauStart, 0}, {kAgnesFilledIn, 1}, {kAgnesStartCard, kRankAce}});
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.9);
    EXPECT_EQ(game->RulesLines(),
              (std::vector<std::string>{"Can move partial rows: No", "Flip face down cards when available: No",
                                        "Foundation already filled in: Yes", "Only King may fill in blank tableau: No",
                                        "Starting Card: Ace"}));
}

// Over once the stock is dealt, no column waits to be turned up, and no
// reserve or column card leads anywhere; won when every card is home.
TEST_F(AgnesTest, TheDealEndsWhenNothingIsLeftToPlay) {
    Start({{kAgnesStartCard, kSeven}});
    ArrangeSevens({{Game::ColumnPile(0), Up({C(kHearts, kFive)})}, {Game::ColumnPile(1), Up({C(kDiamonds, kSix)})}});
    game->CheckGameOver();
    EXPECT_FALSE(game->IsFinished()) << "the stock can still deal";

    // Everything but the two columns lies in reserve pile 8, in suit order:
    // its top card, the Ace of Hearts, fits nowhere.
    ArrangeSevens({{Game::ColumnPile(0), Up({C(kHearts, kFive)})}, {Game::ColumnPile(1), Up({C(kDiamonds, kSix)})}},
                  true);
    ASSERT_EQ(At(Game::ReservePile(8)).Top(), C(kHearts, kRankAce));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
}

TEST_F(AgnesTest, WonWhenTheLastCardGoesHome) {
    Start({{kAgnesStartCard, kRankAce}, {kAgnesFilledIn, 1}});
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    for (int suit = 0; suit < 4; ++suit) {
        // Ace, Two, ... King; the King of Hearts waits in the reserve.
        std::vector<Card> run = {C(suit, kRankAce)};
        for (int rank = 0; rank < (suit == kHearts ? kRankKing : kRankKing + 1); ++rank) run.push_back(C(suit, rank));
        piles.push_back({Game::FoundationPile(suit), Up(run)});
    }
    piles.push_back({Game::ReservePile(4), Up({C(kHearts, kRankKing)})});
    Arrange(piles, Game::kStockPile);
    EXPECT_FALSE(game->IsFinished());
    DoubleClick(TopOf(Game::ReservePile(4)));
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
