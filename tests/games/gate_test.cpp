// Gate: the deal onto the gate posts, what fills an empty column, scores,
// the free and silent recycle, runs, undo and the end of a deal.
#include <gtest/gtest.h>

#include <algorithm>

#include "games/gate.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kGate = 24;
constexpr int kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kQueen = 10;

using Game = GateGame;

class GateTest : public StoreGameFixture<GateGame> {
protected:
    void Start(const std::vector<std::pair<GateOption, int>>& options = {}) {
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(kGate, GateRuleOptions(), values);
    }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }
    // A table with start rank Seven: the listed piles as given, the other
    // cards in the stock, or with `emptyStock` face up in column 7.
    void ArrangeSevens(const std::vector<std::pair<int, std::vector<TableCard>>>& piles, bool emptyStock = false) {
        Table table = Arranged(piles, emptyStock ? Game::ColumnPile(7) : Game::kStockPile);
        table.Counters().startRank = kSeven;
        SetTable(table);
    }
};

TEST_F(GateTest, DealsTwoPostsOfFiveAndOneCardPerColumn) {
    for (const int filledIn : {0, 1}) {
        SCOPED_TRACE(filledIn);
        Start({{kGateFilledIn, filledIn}});
        for (int post = 0; post < Game::kPosts; ++post) {
            EXPECT_EQ(At(Game::PostPile(post)).Count(), Game::kPostCards);
            EXPECT_EQ(At(Game::PostPile(post)).FirstFaceUpOnTop(), 0) << "every post card lies face up";
        }
        for (int c = 0; c < Game::kColumns; ++c) EXPECT_EQ(At(Game::ColumnPile(c)).Count(), 1);
        EXPECT_EQ(At(Game::kStockPile).Count(), filledIn ? 30 : 33);
        EXPECT_TRUE(At(Game::kWastePile).Empty());
        EXPECT_EQ(At(Game::FoundationPile(0)).Top().rank, game->StartRank());
        EXPECT_EQ(services.sounds.back(), "flip.wav");
        ExpectEveryCardOnce();
    }
}

// An empty column takes a gate post's card; the waste's and the columns'
// cards only when the settings let the waste fill it. A refused drop leaves
// no undo step behind, an accepted one exactly one.
TEST_F(GateTest, WhatFillsAnEmptyColumn) {
    struct Case {
        const char* name;
        bool fillFromWaste;
        int from;
        bool accepted;
    };
    const Case cases[] = {
        {"a left post card", false, Game::PostPile(0), true},
        {"a right post card", false, Game::PostPile(1), true},
        {"a waste card waits for a post", false, Game::kWastePile, false},
        {"a column card waits for a post", false, Game::ColumnPile(1), false},
        {"with the waste filling: a waste card", true, Game::kWastePile, true},
        {"with the waste filling: a column card", true, Game::ColumnPile(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start({{kGateFillFromWaste, c.fillFromWaste ? 1 : 0}});
        ArrangeSevens({{c.from, Up({C(kHearts, kNine)})}, {Game::ColumnPile(2), Up({C(kClubs, kQueen)})}});
        Drag(TopOf(c.from), Game::ColumnPlace(0));
        EXPECT_EQ(At(Game::ColumnPile(0)).Top() == C(kHearts, kNine), c.accepted);
        EXPECT_EQ(game->UndoCount(), c.accepted ? 1 : 0);
        ExpectEveryCardOnce();
    }
}

TEST_F(GateTest, CardsFromTheWasteAndThePostsScoreWhereverTheyGo) {
    struct Case {
        const char* name;
        int from;
        bool toFoundation;
        int points;
    };
    const Case cases[] = {
        {"waste to foundation", Game::kWastePile, true, 10},
        {"post to foundation", Game::PostPile(1), true, 10},
        {"column to foundation", Game::ColumnPile(3), true, 5},
        {"waste to column", Game::kWastePile, false, 5},
        {"post to column", Game::PostPile(0), false, 5},
        {"column to column", Game::ColumnPile(3), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // The Eight of Hearts goes on the black Nine or on the Seven of its suit.
        ArrangeSevens({{c.from, Up({C(kHearts, kEight)})},
                       {Game::FoundationPile(2), Up({C(kHearts, kSeven)})},
                       {Game::ColumnPile(5), Up({C(kSpades, kNine)})}});
        const int to = c.toFoundation ? Game::FoundationPile(2) : Game::ColumnPile(5);
        Drag(TopOf(c.from), NextOn(to));
        EXPECT_EQ(At(to).Top(), C(kHearts, kEight));
        EXPECT_EQ(game->Score(), c.points);
        EXPECT_EQ(services.sounds.back(), c.toFoundation ? "foundation.wav" : "tableau.wav");
    }
}

// Turning the waste back costs nothing and makes no sound; the recycles
// allowed are counted, and an undone recycle stays used.
TEST_F(GateTest, RecyclesAreFreeSilentAndCounted) {
    services.autoGameOver = false;  // the position below offers nothing else
    Start({{kGateRecycles, 1}});
    ArrangeSevens({{Game::kStockPile, Down({C(kClubs, kFive), C(kHearts, kFive)})}}, true);
    ClickStock();
    ClickStock();
    EXPECT_EQ(CardsOf(Game::kWastePile), (std::vector<Card>{C(kHearts, kFive), C(kClubs, kFive)}));
    const std::size_t sounds = services.sounds.size();
    ClickStock();
    EXPECT_EQ(CardsOf(Game::kStockPile), (std::vector<Card>{C(kHearts, kFive), C(kClubs, kFive)}));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.size(), sounds) << "no sound for the recycle";
    game->Undo();
    EXPECT_EQ(At(Game::kWastePile).Count(), 2);
    ClickStock();
    EXPECT_EQ(At(Game::kWastePile).Count(), 2) << "the one recycle allowed is used";
    EXPECT_EQ(At(Game::kStockPile).Count(), 0);
}

TEST_F(GateTest, ColumnsMoveWholeOrFromAnyDepthWithPartialMoves) {
    for (const int partial : {0, 1}) {
        SCOPED_TRACE(partial);
        Start({{kGateMovePartial, partial}});
        ArrangeSevens({{Game::ColumnPile(0), Up({C(kClubs, kRankKing), C(kHearts, kQueen), C(kSpades, kRankJack)})},
                       {Game::ColumnPile(1), Up({C(kSpades, kRankKing)})}});
        Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(0), 1), NextOn(Game::ColumnPile(1)));
        EXPECT_EQ(At(Game::ColumnPile(1)).Count(), partial ? 3 : 1);
        EXPECT_EQ(At(Game::ColumnPile(0)).Count(), partial ? 1 : 3);
        ExpectEveryCardOnce();
    }
}

TEST_F(GateTest, OptionsAndTheirScoreFactor) {
    Start();
    const std::string key = RuleOptionKey("Gate");
    EXPECT_EQ(store->QueryDword(key, "StartCard").value, static_cast<std::uint32_t>(-1));
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.0);
    Start({{kGateMovePartial, 1}, {kGateFilledIn, 1}, {kGateFillFromWaste, 1}, {kGateStartCard, kSeven},
           {kGateRecycles, kInfiniteRecycles}});
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.95 * 0.9 * 0.75);
    EXPECT_EQ(game->RulesLines(),
              (std::vector<std::string>{"Can move partial rows: Yes", "Foundation already filled in: Yes",
                                        "Use waste pile to fill in blank tableau: Yes", "Starting Card: Seven",
                                        "Number of recycles: Infinite"}));
}

// With both posts used up and the stock turned through, an empty column
// stays empty and a deal with nothing to play ends.
TEST_F(GateTest, TheDealEndsWhenNothingIsLeftToPlay) {
    Start();
    ArrangeSevens({{Game::ColumnPile(0), Up({C(kHearts, kFive)})}});
    EXPECT_FALSE(game->IsFinished()) << "the stock has not been turned through";
    // Everything else in column 7, in suit order: its top, the Ace of
    // Hearts, goes nowhere; the other columns are empty and no post is left.
    ArrangeSevens({{Game::ColumnPile(0), Up({C(kHearts, kFive)})}}, true);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
}

// With a start rank of Seven the deal is won when the foundations show the
// four Sixes.
TEST_F(GateTest, WonWhenEveryFoundationReachesTheRankBelowTheStart) {
    Start({{kGateStartCard, kSeven}});
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    for (int suit = 0; suit < 4; ++suit) {
        std::vector<Card> run;
        for (int step = 0; step < (suit == kHearts ? 12 : 13); ++step) run.push_back(C(suit, (kSeven + step) % 13));
        piles.push_back({Game::FoundationPile(suit), Up(run)});
    }
    piles.push_back({Game::PostPile(1), Up({C(kHearts, kSix)})});
    Arrange(piles, Game::kStockPile);
    EXPECT_FALSE(game->IsFinished());
    DoubleClick(TopOf(Game::PostPile(1)));
    EXPECT_EQ(At(Game::FoundationPile(kHearts)).Top(), C(kHearts, kSix));
    EXPECT_TRUE(game->IsWon());
    EXPECT_EQ(game->Score(), 10);
}

}  // namespace
}  // namespace quillon::test
