// Nestor: the deal that keeps ranks apart in each column and its bound,
// choosing pairs by clicks, the reserve, the stock, undo and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "games/nestor.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kNestor = 37;
constexpr int kFive = 3, kSeven = 5, kEight = 6;

using Game = NestorGame;

std::vector<Card> Pack() {
    std::vector<Card> pack;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank <= kRankAce; ++rank) pack.push_back(C(suit, rank));
    }
    return pack;
}

// Whether each column of a planned deal holds six different ranks.
bool ColumnsKeepRanksApart(const NestorDealPlan& plan) {
    for (int c = 0; c < Game::kColumns; ++c) {
        std::set<int> ranks;
        for (int r = 0; r < Game::kRows; ++r) {
            ranks.insert(plan.order[static_cast<std::size_t>(r * Game::kColumns + c)].rank);
        }
        if (ranks.size() != Game::kRows) return false;
    }
    return true;
}

class NestorTest : public StoreGameFixture<NestorGame> {
protected:
    void SetUp() override { StartWith(kNestor, {}, {}); }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    void ClickTop(int pile) { Click(TopOf(pile)); }
};

TEST(NestorDeal, KeepsRanksApartInEveryColumnAndLosesNoCard) {
    std::mt19937 random(7);
    for (int deal = 0; deal < 200; ++deal) {
        std::vector<Card> pack = Pack();
        std::shuffle(pack.begin(), pack.end(), random);
        const NestorDealPlan plan = Game::PlanDeal(pack);
        ASSERT_TRUE(ColumnsKeepRanksApart(plan)) << deal;
        ASSERT_TRUE(std::is_permutation(plan.order.begin(), plan.order.end(), pack.begin(), pack.end())) << deal;
    }
}

// The last slot of the last column meets a stock of five cards whose ranks
// that column already holds: each is tried once, then the first of them is
// dealt there anyway and the deal ends with four cards in the stock.
TEST(NestorDeal, ASlotNoStockCardFitsTakesTheStockCardAfterOneRound) {
    std::vector<Card> lowSpades, lowHearts, rest;
    for (const Card card : Pack()) {
        const bool low = card.rank <= kSeven - 1;  // Two to Six
        if (low && card.suit == kSpades) {
            lowSpades.push_back(card);
        } else if (low && card.suit == kHearts) {
            lowHearts.push_back(card);
        } else {
            rest.push_back(card);
        }
    }
    std::sort(rest.begin(), rest.end(), [](Card a, Card b) { return a.rank < b.rank; });
    // Columns 0 to 6 take every seventh card of the rank-sorted rest (six
    // different ranks each); column 7 takes the low Spades; the low Hearts
    // wait at the bottom of the stock.
    std::vector<Card> shuffled;
    for (int r = 0; r < Game::kRows; ++r) {
        for (int c = 0; c < Game::kColumns - 1; ++c) shuffled.push_back(rest[static_cast<std::size_t>(c + 7 * r)]);
        if (r < Game::kRows - 1) shuffled.push_back(lowSpades[static_cast<std::size_t>(r)]);
    }
    shuffled.insert(shuffled.end(), lowHearts.begin(), lowHearts.end());

    const NestorDealPlan plan = Game::PlanDeal(shuffled);
    const int lastSlot = Game::kColumns * Game::kRows - 1;
    ASSERT_EQ(plan.sentBack.size(), lowHearts.size());
    for (const auto& [slot, card] : plan.sentBack) EXPECT_EQ(slot, lastSlot);
    EXPECT_EQ(plan.order[static_cast<std::size_t>(lastSlot)], lowHearts.front());
    EXPECT_EQ(std::vector<Card>(plan.order.begin() + lastSlot + 1, plan.order.end()),
              std::vector<Card>(lowHearts.begin() + 1, lowHearts.end()));
}

TEST_F(NestorTest, DealsEightColumnsOfSixAndKeepsFourCardsInTheStock) {
    for (int c = 0; c < Game::kColumns; ++c) {
        std::set<int> ranks;
        for (const Card card : CardsOf(Game::ColumnPile(c))) ranks.insert(card.rank);
        EXPECT_EQ(ranks.size(), static_cast<std::size_t>(Game::kRows)) << c;
    }
    EXPECT_TRUE(At(Game::kReservePile).Empty());
    EXPECT_EQ(At(Game::kStockPile).Count(), 4);
    EXPECT_EQ(game->UndoCount(), 0);
    ExpectEveryCardOnce();
}

// Two tops of one rank leave together for 5 points in one undo step; a top
// of another rank is refused and the first stays chosen; a second click on
// the chosen card lets it go.
TEST_F(NestorTest, TwoTopsOfOneRankLeaveTogether) {
    Arrange({{Game::ColumnPile(0), Up({C(kClubs, kFive), C(kHearts, kSeven)})},
             {Game::ColumnPile(3), Up({C(kSpades, kEight)})},
             {Game::kReservePile, Up({C(kDiamonds, kSeven)})},
             {Game::ColumnPile(5), Up({C(kSpades, kSeven)})}},
            Game::kStockPile);
    ClickTop(Game::ColumnPile(0));
    EXPECT_EQ(game->Selection(), Game::ColumnPile(0));
    ClickTop(Game::ColumnPile(3));
    EXPECT_EQ(services.sounds.back(), "nomatch1.wav");
    EXPECT_EQ(game->Selection(), Game::ColumnPile(0));
    ClickTop(Game::ColumnPile(0));
    EXPECT_EQ(game->Selection(), std::nullopt);
    EXPECT_EQ(game->UndoCount(), 0) << "choosing cards changes no card";

    ClickTop(Game::ColumnPile(0));
    ClickTop(Game::kReservePile);
    EXPECT_EQ(At(Game::ColumnPile(0)).Top(), C(kClubs, kFive));
    EXPECT_TRUE(At(Game::kReservePile).Empty());
    EXPECT_EQ(game->Score(), 5);
    EXPECT_EQ(game->UndoCount(), 1);
    EXPECT_EQ(services.sounds.back(), "pair.wav");
    EXPECT_EQ(game->Selection(), std::nullopt);
    ExpectEveryCardOnce();

    game->Undo();
    EXPECT_EQ(At(Game::ColumnPile(0)).Top(), C(kHearts, kSeven));
    EXPECT_EQ(At(Game::kReservePile).Top(), C(kDiamonds, kSeven));
    EXPECT_EQ(game->Score(), -kUndoPenalty) << "the snapshot's score less the undo's cost";
}

// The stock turns one card at a time onto the reserve, whose cards below
// its top wait until the top has paired; a turn lets a chosen reserve card
// go, and an empty stock does nothing.
TEST_F(NestorTest, TheStockFeedsTheReserveOneCardAtATime) {
    Arrange({{Game::kStockPile, Down({C(kSpades, kEight), C(kClubs, kSeven)})},
             {Game::kReservePile, Up({C(kHearts, kFive)})},
             {Game::ColumnPile(2), Up({C(kDiamonds, kSeven)})},
             {Game::ColumnPile(4), Up({C(kClubs, kFive), C(kHearts, kEight)})}},
            Game::ColumnPile(7));
    ClickTop(Game::kReservePile);
    ClickStock();
    EXPECT_EQ(At(Game::kReservePile).Top(), C(kClubs, kSeven));
    EXPECT_EQ(game->Selection(), std::nullopt);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ClickTop(Game::kReservePile);
    ClickTop(Game::ColumnPile(2));
    EXPECT_EQ(At(Game::kReservePile).Top(), C(kHearts, kFive));
    ClickStock();
    ClickStock();
    EXPECT_TRUE(At(Game::kStockPile).Empty());
    EXPECT_EQ(game->UndoCount(), 3) << "two turns and a pair; the empty stock took no step";
    ExpectEveryCardOnce();
}

// With the stock empty and no two tops of one rank the deal is over; it is
// won once the columns are empty, with cards left on the reserve.
TEST_F(NestorTest, EndsBlockedOrWonWithTheColumnsEmpty) {
    services.autoGameOver = true;
    Arrange({{Game::ColumnPile(0), Up({C(kClubs, kFive)})}, {Game::kReservePile, Up({C(kHearts, kSeven)})}},
            Game::kRemovedPile);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());

    StartWith(kNestor, {}, {});
    Arrange({{Game::ColumnPile(0), Up({C(kClubs, kFive)})},
             {Game::ColumnPile(6), Up({C(kHearts, kFive)})},
             {Game::kReservePile, Up({C(kHearts, kSeven), C(kClubs, kEight)})}},
            Game::kRemovedPile);
    ClickTop(Game::ColumnPile(6));
    ClickTop(Game::ColumnPile(0));
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
