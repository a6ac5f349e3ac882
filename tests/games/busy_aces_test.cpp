// Busy Aces, Four Seasons, Rouge Et Noir and Simplicity: the deal and its
// start rank, the building rules of each game, full piles and foundations,
// the stock and its recycles, scores, undo and the end of a deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "games/busy_aces.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kBusyAces = 9, kFourSeasons = 23, kRougeEtNoir = 47, kSimplicity = 51;
constexpr int kTwo = 0, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kTen = 8, kQueen = 10;

using Game = BusyAcesGame;

class BusyAcesTest : public StoreGameFixture<BusyAcesGame> {
protected:
    void Start(int id, const std::vector<std::pair<BusyAcesOption, int>>& options = {}) {
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(id, BusyAcesRuleOptions(id), values);
    }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    Point NextOn(int pile) const { return game->Layout().NextCardPlace(game->Cards(), pile); }
    int TotalCards() const {
        int total = 0;
        for (const Pile& pile : game->Cards().Piles()) total += pile.Count();
        return total;
    }
    // Each card of the game's packs once per pack.
    void ExpectPacksWhole() const {
        std::map<std::pair<int, int>, int> copies;
        for (const Pile& pile : game->Cards().Piles()) {
            for (const TableCard& tc : pile.cards) ++copies[{tc.card.suit, tc.card.rank}];
        }
        EXPECT_EQ(copies.size(), 52u);
        for (const auto& [card, count] : copies) EXPECT_EQ(count, game->Variant().packs) << card.first << "/" << card.second;
    }
    // The table with these piles and the rest of the cards in the stock.
    void Arrange(const std::vector<std::pair<int, std::vector<TableCard>>>& piles, int lastTurn = 0) {
        Table table = StoreGameFixture::Arranged(piles, game->StockPile());
        table.Counters().lastTurn = lastTurn;
        SetTable(table);
    }
    // A foundation of `suit` from the start rank up to `top`.
    std::vector<TableCard> FoundationUpTo(int suit, int top) const {
        std::vector<Card> cards;
        for (int rank = game->StartRank(); rank != top; rank = (rank + 1) % 13) cards.push_back(C(suit, rank));
        cards.push_back(C(suit, top));
        return Up(cards);
    }
};

TEST_F(BusyAcesTest, EachGameDealsItsPilesAndFoundationsFromItsOwnDefaults) {
    struct Case {
        int id;
        int packs, piles, foundations;
        int foundationCards;  // on the foundations after the deal
        bool startFromDeal;   // the start rank is that of the card dealt onto foundation 0
        std::string_view dealSound;
    };
    const Case cases[] = {
        {kBusyAces, 2, 12, 8, 0, false, "deal.wav"},
        {kFourSeasons, 1, 5, 4, 1, true, "flip.wav"},
        {kRougeEtNoir, 2, 8, 8, 8, false, "deal.wav"},
        {kSimplicity, 1, 12, 4, 1, true, "flip.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        EXPECT_EQ(game->Variant().packs, c.packs);
        EXPECT_EQ(game->TableauCount(), c.piles);
        EXPECT_EQ(game->FoundationCount(), c.foundations);
        EXPECT_EQ(TotalCards(), 52 * c.packs);
        ExpectPacksWhole();
        int onFoundations = 0;
        for (int f = 0; f < c.foundations; ++f) onFoundations += At(Game::FoundationPile(f)).Count();
        EXPECT_EQ(onFoundations, c.foundationCards);
        for (int k = 0; k < c.piles; ++k) EXPECT_EQ(At(game->TableauPile(k)).Count(), 1);
        EXPECT_EQ(game->StartRank(), c.startFromDeal ? At(Game::FoundationPile(0)).Top().rank : kRankAce);
        EXPECT_EQ(services.sounds.back(), c.dealSound);
        EXPECT_TRUE(game->HasRuleOptions());
    }
    // Rouge Et Noir's foundations are filled in with the Aces, suits in order.
    Start(kRougeEtNoir);
    for (int f = 0; f < 8; ++f) EXPECT_EQ(At(Game::FoundationPile(f)).Top(), C(f % 4, kRankAce));
    EXPECT_EQ(game->Rules().recycles, 1);
}

// A start card from the deck with the foundations filled in takes the rank
// of a real card, and those cards leave the stock.
TEST_F(BusyAcesTest, StartCardFromTheDeckWorksWithEveryFilledInChoice) {
    for (const int id : {kBusyAces, kFourSeasons, kRougeEtNoir, kSimplicity}) {
        SCOPED_TRACE(id);
        Start(id, {{kBusyFilledIn, 1}, {kBusyStartCard, kStartCardFromDeck}});
        const int start = game->StartRank();
        ASSERT_GE(start, 0);
        ASSERT_LE(start, kRankAce);
        for (int f = 0; f < game->FoundationCount(); ++f) EXPECT_EQ(At(Game::FoundationPile(f)).Top(), C(f % 4, start));
        ExpectPacksWhole();

        Start(id, {{kBusyFilledIn, 0}, {kBusyStartCard, kStartCardFromDeck}});
        ASSERT_EQ(At(Game::FoundationPile(0)).Count(), 1) << "the deal starts foundation 0";
        EXPECT_EQ(game->StartRank(), At(Game::FoundationPile(0)).Top().rank);
        ExpectPacksWhole();
    }
}

TEST_F(BusyAcesTest, PilesBuildDownByEachGamesRuleAndWrapFromAceToKing) {
    struct Case {
        int id;
        Card moving, target;
        bool expected;
    };
    const Case cases[] = {
        {kBusyAces, C(kSpades, kSix), C(kSpades, kSeven), true},
        {kBusyAces, C(kClubs, kSix), C(kSpades, kSeven), false},
        {kBusyAces, C(kSpades, kRankKing), C(kSpades, kRankAce), true},
        {kBusyAces, C(kSpades, kSeven), C(kSpades, kSix), false},
        {kFourSeasons, C(kHearts, kSix), C(kDiamonds, kSeven), true},
        {kFourSeasons, C(kHearts, kRankAce), C(kClubs, kTwo), true},
        {kFourSeasons, C(kHearts, kFive), C(kClubs, kSeven), false},
        {kRougeEtNoir, C(kHearts, kSix), C(kSpades, kSeven), true},
        {kRougeEtNoir, C(kHearts, kSix), C(kDiamonds, kSeven), false},
        {kSimplicity, C(kClubs, kRankKing), C(kHearts, kRankAce), true},
        {kSimplicity, C(kClubs, kQueen), C(kSpades, kRankKing), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << ": " << CardCode(c.moving) << " on " << CardCode(c.target));
        Start(c.id, {{kBusyFilledIn, 0}, {kBusyStartCard, kRankAce}});
        const int waste = Game::kWastePile, pile = game->TableauPile(0);
        Arrange({{pile, Up({c.target})}, {waste, Up({c.moving})}}, 1);
        Drag(TopOf(waste), NextOn(pile));
        EXPECT_EQ(At(pile).Count(), c.expected ? 2 : 1);
        EXPECT_EQ(game->Score(), c.expected ? 5 : 0);
        ExpectPacksWhole();
    }
}

TEST_F(BusyAcesTest, AFullPileTakesNothingAndAnEmptyOneTakesAnyCard) {
    Start(kFourSeasons, {{kBusyStartCard, kSeven}});
    // Thirteen cards from the King down to the Ace, suits mixed.
    std::vector<Card> run;
    for (int i = 0; i < 13; ++i) run.push_back(C(i % 4, (kRankKing + 13 - i) % 13));
    const int full = game->TableauPile(0), empty = game->TableauPile(1);
    const Card king = C(kHearts, kRankKing);
    Arrange({{full, Up(run)}, {Game::kWastePile, Up({C(kClubs, kQueen), king})}}, 1);
    // The King would wrap onto the Ace on top, but the pile holds thirteen.
    Drag(TopOf(Game::kWastePile), NextOn(full));
    EXPECT_EQ(At(full).Count(), Game::kMaxPileCards);
    EXPECT_EQ(At(Game::kWastePile).Top(), king);
    Drag(TopOf(Game::kWastePile), NextOn(empty));
    EXPECT_EQ(At(empty).Top(), king) << "an empty pile takes a card of any rank";
    Drag(TopOf(Game::kWastePile), NextOn(empty));
    EXPECT_EQ(At(empty).Top(), C(kClubs, kQueen));
    EXPECT_EQ(game->Score(), 10);
    ExpectPacksWhole();
}

TEST_F(BusyAcesTest, FoundationsGrowFromTheStartRankAndACompleteOneTakesNoSecondCopy) {
    Start(kBusyAces);
    const int f0 = Game::FoundationPile(0), f1 = Game::FoundationPile(1), pile = game->TableauPile(0);
    // Spades complete on foundation 0; the second Ace of Spades lies on a pile.
    Arrange({{f0, FoundationUpTo(kSpades, kRankKing)},
             {pile, Up({C(kSpades, kRankAce)})},
             {Game::kWastePile, Up({C(kHearts, kTwo), C(kHearts, kRankAce)})}},
            1);
    Drag(TopOf(pile), TopOf(f0));
    EXPECT_EQ(At(f0).Count(), 13) << "a complete foundation takes nothing more";
    Drag(TopOf(pile), NextOn(f1));
    EXPECT_EQ(At(f1).Top(), C(kSpades, kRankAce));
    EXPECT_EQ(game->Score(), 5);
    DoubleClick(TopOf(Game::kWastePile));
    EXPECT_EQ(At(Game::FoundationPile(2)).Top(), C(kHearts, kRankAce));
    EXPECT_EQ(game->Score(), 15);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");
    Drag(TopOf(Game::kWastePile), TopOf(f1));
    EXPECT_EQ(At(f1).Count(), 1) << "a Two of another suit stays off";
}

TEST_F(BusyAcesTest, StockTurnsAndRecyclesAsTheOptionsSay) {
    services.autoGameOver = false;
    Start(kBusyAces);
    const int stockCards = At(game->StockPile()).Count();
    for (int i = 0; i < stockCards; ++i) ClickStock();
    EXPECT_EQ(At(Game::kWastePile).Count(), stockCards);
    const int undos = game->UndoCount();
    ClickStock();
    EXPECT_EQ(game->UndoCount(), undos) << "no recycle by default";

    Start(kRougeEtNoir, {{kBusyCardsDealt, 3}});
    const int dealt = At(game->StockPile()).Count();
    while (!At(game->StockPile()).Empty()) ClickStock();
    EXPECT_EQ(game->Cards().Counters().lastTurn, dealt % 3 == 0 ? 3 : dealt % 3);
    const Card wasteTop = At(Game::kWastePile).Top();
    ClickStock();
    EXPECT_EQ(game->Cards().Counters().recyclesUsed, 1);
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(At(game->StockPile()).Top(), wasteTop) << "the waste's top card comes up first again";
    EXPECT_EQ(services.sounds.back(), "shuffle.wav");
    game->Undo();
    EXPECT_TRUE(At(game->StockPile()).Empty());
    EXPECT_EQ(game->Cards().Counters().recyclesUsed, 1) << "a recycle once used stays used";
    ClickStock();
    EXPECT_TRUE(At(game->StockPile()).Empty()) << "Rouge Et Noir allows one recycle";
}

TEST_F(BusyAcesTest, UndoOfATurnOntoAShortWasteClampsTheFan) {
    services.autoGameOver = false;
    Start(kSimplicity, {{kBusyCardsDealt, 3}});
    Arrange({{Game::kWastePile, Up({C(kHearts, kFive)})}}, 1);
    ClickStock();
    EXPECT_EQ(game->Cards().Counters().lastTurn, 3);
    game->Undo();
    EXPECT_EQ(At(Game::kWastePile).Count(), 1);
    EXPECT_EQ(game->Cards().Counters().lastTurn, 1);
    EXPECT_EQ(game->Score(), -5) << "an undo costs five points";
    EXPECT_EQ(services.sounds.back(), "undo.wav");
}

TEST_F(BusyAcesTest, ABlockedDealEndsUnlessARecycleCanHelpAndAClearedOneIsWon) {
    Start(kFourSeasons, {{kBusyStartCard, kRankAce}});
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    for (int suit = 0; suit < 3; ++suit) piles.push_back({Game::FoundationPile(suit), FoundationUpTo(suit, kRankKing)});
    piles.push_back({Game::FoundationPile(3), FoundationUpTo(kHearts, kQueen)});
    piles.push_back({game->TableauPile(0), Up({C(kHearts, kRankKing)})});
    SetTable(StoreGameFixture::Arranged(piles, game->TableauPile(1)));
    EXPECT_FALSE(game->IsFinished());
    DoubleClick(TopOf(game->TableauPile(0)));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());

    // The stock spent, the foundations empty, a Queen on the waste and no
    // two pile tops one apart: nothing moves. The cards under the waste's
    // top count only while the waste may still be turned back.
    for (const int recycles : {0, 1}) {
        SCOPED_TRACE(recycles);
        Start(kFourSeasons, {{kBusyStartCard, kRankAce}, {kBusyRecycles, recycles}});
        std::vector<std::pair<int, std::vector<TableCard>>> blocked = {{Game::kWastePile, Up({C(kClubs, kQueen)})}};
        const int tops[] = {kTwo, kFour, kSix, kEight, kTen};
        for (int k = 0; k < 5; ++k) blocked.push_back({game->TableauPile(k), Up({C(kSpades, tops[k])})});
        SetTable(StoreGameFixture::Arranged(blocked, Game::kWastePile));
        EXPECT_EQ(game->IsFinished(), recycles == 0);
        EXPECT_FALSE(game->IsWon());
    }

    // Two packs: the Four of Spades could go from one Five of Spades onto
    // the other and back for ever, which plays nothing.
    Start(kBusyAces);
    std::vector<std::pair<int, std::vector<TableCard>>> shuttle = {
        {Game::kWastePile, Up({C(kHearts, kQueen)})},
        {game->TableauPile(0), Up({C(kSpades, kFive), C(kSpades, kFour)})},
        {game->TableauPile(1), Up({C(kSpades, kFive)})}};
    const Card others[] = {C(kClubs, kTwo),    C(kClubs, kFour),    C(kClubs, kSix),    C(kClubs, kEight),
                           C(kClubs, kTen),    C(kClubs, kQueen),   C(kDiamonds, kTwo), C(kDiamonds, kFour),
                           C(kDiamonds, kSix), C(kDiamonds, kEight)};
    for (int k = 2; k < 12; ++k) shuttle.push_back({game->TableauPile(k), Up({others[k - 2]})});
    SetTable(StoreGameFixture::Arranged(shuttle, Game::kWastePile));
    EXPECT_TRUE(game->IsFinished());
}

}  // namespace
}  // namespace quillon::test
