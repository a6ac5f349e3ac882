// Block Solitaire: the short pack and its deal, selecting and removing pairs
// that total eleven, the refill, undo, and the end of a deal.
#include <gtest/gtest.h>

#include "games/block_solitaire.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

using B = BlockSolitaireGame;
// Ranks count from the Two at 0. The Ace uses the library constant and pairs with the Ten, so it
// counts as one toward eleven.
constexpr int kTwo = 0, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kNine = 7, A = kRankAce;

class BlockSolitaireTest : public StoreGameFixture<BlockSolitaireGame> {
protected:
    void SetUp() override { StartWith(B::kGameId, {}, {}); }

    // The block holding `block` (no-card values leave a place empty) and a
    // stock of `stock` in drawing order; the other cards of the short pack
    // are out of play with the court cards.
    void ArrangeBlock(const std::vector<Card>& block, const std::vector<Card>& stock) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        // Place indices double as pile numbers: entry p goes to pile p, and a no-card entry is
        // skipped so that place starts empty.
        for (std::size_t p = 0; p < block.size(); ++p) {
            if (!block[p].IsNone()) piles.push_back({static_cast<int>(p), Up({block[p]})});
        }
        // The stock is reversed so that the first listed card lies on top and is drawn first.
        piles.push_back({B::kStock, Down({stock.rbegin(), stock.rend()})});
        Arrange(piles, B::kDiscard);
    }
    Card At(int place) const { return game->Cards().At(place).Top(); }
    void ClickPlace(int place) { Click(B::Place(place)); }
};

TEST_F(BlockSolitaireTest, TheShortPackFillsTheBlockAndTheStockHoldsTheRest) {
    // The short pack keeps the Aces to Tens, 40 cards. With 28 waiting in the stock, 12 fill the
    // block, and the 12 court cards sit in the discard.
    EXPECT_EQ(game->Cards().At(B::kStock).Count(), 28);
    for (int p = 0; p < B::kPlaces; ++p) EXPECT_FALSE(game->Cards().At(p).Empty());
    for (const Pile& pile : game->Cards().Piles()) {
        if (pile.role == PileRole::Discard) continue;
        for (const TableCard& tc : pile.cards) {
            EXPECT_TRUE(tc.card.rank < kRankJack || tc.card.rank == A) << CardCode(tc.card);
        }
    }
    EXPECT_EQ(game->Cards().At(B::kDiscard).Count(), 12);
    EXPECT_EQ(B::Place(11), (Point{398, 350}));
    EXPECT_EQ(game->UndoCount(), 0);
    ExpectEveryCardOnce();
}

TEST_F(BlockSolitaireTest, APairTotallingElevenLeavesAndTheGapsFillLowestFirst) {
    struct Case {
        Card first, second;
        bool removed;
    };
    // Four and Seven, and Ace (one) and Ten, make eleven. Five and Five (10) and Two and Six (8)
    // do not.
    const Case cases[] = {
        {C(kClubs, kFour), C(kHearts, kSeven), true},
        {C(kClubs, A), C(kHearts, kRankTen), true},
        {C(kClubs, kFive), C(kHearts, kFive), false},
        {C(kClubs, kTwo), C(kHearts, kSix), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // Calling SetUp again starts a fresh deal for each case.
        SetUp();
        // The Nine and the Two keep the deal open.
        ArrangeBlock({C(kSpades, kNine), c.second, {}, C(kDiamonds, kNine), c.first, C(kDiamonds, kTwo)},
                     {C(kSpades, kTwo), C(kSpades, kSix), C(kDiamonds, kSix)});
        ClickPlace(4);
        EXPECT_EQ(game->Selection(), 4);
        ClickPlace(1);
        if (c.removed) {
            EXPECT_EQ(game->Score(), 10);
            EXPECT_EQ(At(1), C(kSpades, kTwo)) << "the lowest gap first";
            EXPECT_EQ(At(2), C(kSpades, kSix));
            EXPECT_EQ(At(4), C(kDiamonds, kSix));
            EXPECT_FALSE(game->Selection().has_value());
            EXPECT_EQ(game->UndoCount(), 1);
        } else {
            EXPECT_EQ(game->Selection(), 4) << "only the first stays selected";
            EXPECT_EQ(game->Score(), 0);
            EXPECT_EQ(game->UndoCount(), 0) << "a failed pair takes no undo step";
        }
        ExpectEveryCardOnce();
    }
}

TEST_F(BlockSolitaireTest, AClickOnTheSelectedCardDeselectsIt) {
    ArrangeBlock({C(kSpades, kNine), C(kDiamonds, kNine), C(kClubs, kTwo)}, {C(kSpades, kTwo)});
    ClickPlace(0);
    ClickPlace(0);
    EXPECT_FALSE(game->Selection().has_value());
    ClickPlace(0);
    ClickPlace(1);
    EXPECT_EQ(game->Selection(), 0) << "a second card that makes no pair is not selected";
}

TEST_F(BlockSolitaireTest, UndoTakesBackThePairAndSoundsEvenWithNothingToUndo) {
    ArrangeBlock({C(kClubs, kFour), C(kHearts, kSeven), C(kClubs, kTwo), C(kClubs, kNine)}, {C(kSpades, kSix)});
    const std::string before = Piles();
    services.sounds.clear();
    // Undo with nothing to undo still plays its sound and leaves every pile as it was.
    game->SetPendingCommand(kCommandUndo);
    game->ProcessInput();
    EXPECT_EQ(services.sounds, std::vector<std::string>{"undo.wav"});
    EXPECT_EQ(Piles(), before);

    ClickPlace(0);
    ClickPlace(1);
    // Removing the pair is one undo step. The click on the Two only selects it, and the undo
    // clears that selection too.
    ClickPlace(2);
    game->SetPendingCommand(kCommandUndo);
    game->ProcessInput();
    EXPECT_EQ(Piles(), before);
    // The pair's 10 points go with it, and five more come off.
    EXPECT_EQ(game->Score(), -5);
    EXPECT_FALSE(game->Selection().has_value()) << "a selection does not survive an undo";
}

TEST_F(BlockSolitaireTest, TheDealIsBlockedWithoutAPairEvenWithCardsInTheStock) {
    // No two block cards total eleven, so the deal ends at once although the stock still holds a
    // Nine.
    ArrangeBlock({C(kClubs, kTwo), C(kHearts, kTwo), C(kClubs, kFour)}, {C(kSpades, kNine)});
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());

    SetUp();
    // The Two and the Nine are the only block cards and the stock is empty, so removing them
    // clears the block and wins.
    ArrangeBlock({C(kClubs, kTwo), C(kHearts, kNine)}, {});
    ClickPlace(0);
    ClickPlace(1);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
