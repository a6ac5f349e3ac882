// Auld Lang Syne: the deal under its options, what a foundation takes, the
// click that sends a card home, the stock, undo, and the end of a deal.
#include <gtest/gtest.h>

#include "games/auld_lang_syne.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

using G = AuldLangSyneGame;
// Ranks count from the Two at 0, so a rank here is its face value less two: the Six is 4 and the
// Seven 5. The King and the Ace use the library's own constants.
constexpr int kTwo = 0, kSix = 4, kSeven = 5, K = kRankKing, A = kRankAce;

class AuldLangSyneTest : public StoreGameFixture<AuldLangSyneGame> {
protected:
    // Deleting the stored rule options first makes each start use the defaults plus only the
    // options passed, so one case's options cannot carry into the next start.
    void Start(const std::vector<std::pair<AuldLangSyneOption, int>>& options = {}) {
        store->DeleteKey(RuleOptionKey("Auld Lang Syne"));
        StartWith(G::kGameId, AuldLangSyneRuleOptions(), {options.begin(), options.end()});
    }

    // Piles holding the listed cards, foundations `foundations` and a stock
    // of `stock` (drawing order); the other cards lie under the last
    // foundation, or face down under the stock when `restInStock`.
    void ArrangeAuld(std::vector<std::vector<Card>> piles, std::vector<std::vector<Card>> foundations,
                     std::vector<Card> stock, bool restInStock = false) {
        std::vector<std::pair<int, std::vector<TableCard>>> arranged;
        for (std::size_t k = 0; k < piles.size(); ++k) arranged.push_back({G::TableauPile(static_cast<int>(k)), Up(piles[k])});
        for (std::size_t f = 0; f < foundations.size(); ++f) {
            arranged.push_back({G::FoundationPile(static_cast<int>(f)), Up(foundations[f])});
        }
        // The stock is listed in drawing order, so it is reversed before being laid face down: the
        // first listed card ends last in the pile, on top, and is drawn first.
        arranged.push_back({G::kStock, Down({stock.rbegin(), stock.rend()})});
        Arrange(arranged, restInStock ? G::kStock : G::FoundationPile(3));
    }

    std::vector<Card> Pile(int k) const { return CardsOf(G::TableauPile(k)); }
    std::vector<Card> Foundation(int f) const { return CardsOf(G::FoundationPile(f)); }
    void ClickPile(int k) { Click(TopOf(G::TableauPile(k))); }
};

TEST_F(AuldLangSyneTest, DealFollowsTheOptions) {
    struct Case {
        std::vector<std::pair<AuldLangSyneOption, int>> options;
        int stock;
        std::vector<int> foundationCards;
        double factor;
    };
    // Four piles take one card each, so the default stock holds 48 of the 52. Filling in puts one
    // card on each foundation (44 left), and drawing the start card from the deck puts one on the
    // first foundation only (47). The factor falls to 0.75 whenever the foundations come filled
    // in.
    const Case cases[] = {
        {{}, 48, {0, 0, 0, 0}, 1.0},
        {{{kAuldFilledIn, 1}}, 44, {1, 1, 1, 1}, 0.75},
        {{{kAuldStartCard, kStartCardFromDeck}}, 47, {1, 0, 0, 0}, 1.0},
        {{{kAuldStartCard, kStartCardFromDeck}, {kAuldFilledIn, 1}}, 44, {1, 1, 1, 1}, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        Start(c.options);
        EXPECT_EQ(game->Cards().At(G::kStock).Count(), c.stock);
        for (int k = 0; k < G::kPiles; ++k) {
            EXPECT_EQ(Pile(k).size(), 1u);
            EXPECT_EQ(static_cast<int>(Foundation(k).size()), c.foundationCards[static_cast<std::size_t>(k)]);
        }
        const int start = game->Cards().Counters().startRank;
        for (int k = 0; k < G::kPiles; ++k) {
            if (!Foundation(k).empty()) {
                EXPECT_EQ(Foundation(k).front().rank, start);
            }
        }
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), c.factor);
        EXPECT_EQ(game->UndoCount(), 0);
        ExpectEveryCardOnce();
    }
    // The last start in the loop used both options, so the rule lines show them. The plain Start()
    // below shows that the defaults return once the stored options are deleted.
    EXPECT_EQ(game->RulesLines(),
              (std::vector<std::string>{"Foundation already filled in: Yes", "Starting Card: Next Card from Deck"}));
    Start();
    EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Foundation already filled in: No", "Starting Card: Ace"}));
}

TEST_F(AuldLangSyneTest, WhatAFoundationTakes) {
    struct Case {
        Card top, card;
        int start;
        bool fits;
    };
    // A foundation builds upward from the start rank in any suit and wraps past the King. With
    // start Seven, a King takes an Ace and a Five takes a Six, but a Six refuses the Seven, which
    // would bring the run back to its start. With start Ace, an Ace does not go on a King. An
    // empty top takes only the start rank.
    const Case cases[] = {
        {{}, C(kHearts, A), A, true},           {{}, C(kHearts, kTwo), A, false},
        {C(kClubs, A), C(kHearts, kTwo), A, true}, {C(kClubs, K), C(kHearts, A), A, false},
        {C(kClubs, K), C(kHearts, A), kSeven, true}, {C(kClubs, kTwo), C(kHearts, 1), kSeven, true},
        {C(kClubs, kSix - 1), C(kHearts, kSix), kSeven, true}, {C(kClubs, kSix), C(kHearts, kSeven), kSeven, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(G::Fits(c.card, c.top, c.start), c.fits);
    }
}

TEST_F(AuldLangSyneTest, AClickSendsAPileTopToTheFirstFoundationThatTakesIt) {
    Start();
    ArrangeAuld({{C(kClubs, kSix), C(kHearts, A)}, {C(kSpades, kTwo)}, {C(kDiamonds, K)}}, {{C(kClubs, A)}}, {C(kClubs, kSeven)});
    // The Ace of Hearts passes over foundation 0, whose Ace takes only a Two, and lands on the
    // empty foundation 1 for 5 points.
    ClickPile(0);
    EXPECT_EQ(Foundation(1), std::vector<Card>{C(kHearts, A)});
    EXPECT_EQ(game->Score(), 5);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");
    ClickPile(1);
    EXPECT_EQ(Foundation(0).back(), C(kSpades, kTwo)) << "any suit on the Ace";
    const std::string before = Piles();
    ClickPile(2);
    ClickPile(0);
    EXPECT_EQ(Piles(), before) << "tops that fit nowhere stay";
    EXPECT_EQ(game->UndoCount(), 2);
    game->Undo();
    EXPECT_EQ(Pile(1), std::vector<Card>{C(kSpades, kTwo)});
    // Two moves reached 10 points. Undo brings back the 5 held before the second move and takes
    // five off, giving 0.
    EXPECT_EQ(game->Score(), 0) << "the score before the move, less five";
    ExpectEveryCardOnce();
}

TEST_F(AuldLangSyneTest, TheStockDealsARoundAndAnEmptyStockDoesNothing) {
    Start();
    ArrangeAuld({{C(kClubs, K)}, {C(kClubs, K - 1)}, {C(kClubs, K - 2)}, {C(kClubs, K - 3)}}, {},
                {C(kHearts, kSix), C(kHearts, kSeven)});
    ClickStock();
    EXPECT_EQ(Pile(0).back(), C(kHearts, kSix));
    EXPECT_EQ(Pile(1).back(), C(kHearts, kSeven));
    // The stock deals one card per pile from pile 0 on. With two cards in the stock, the third and
    // fourth piles get nothing.
    EXPECT_EQ(Pile(2).size(), 1u) << "the round stops with the stock";
    EXPECT_EQ(services.sounds.back(), "deal.wav");
    const int steps = game->UndoCount();
    ClickStock();
    EXPECT_EQ(game->UndoCount(), steps) << "an empty stock takes no undo step";
}

TEST_F(AuldLangSyneTest, TheDealEndsWhenNothingFitsAndIsWonOnlyWithEveryCardHome) {
    Start();
    ArrangeAuld({{C(kClubs, K)}}, {}, {});
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());

    // Giving up with the piles cleared but cards in the stock is no win.
    Start();
    // No pile or foundation is listed, so every card lies face down in the stock. A click could
    // still deal, which keeps the deal open until the give-up command.
    ArrangeAuld({}, {}, {}, /*restInStock=*/true);
    EXPECT_FALSE(game->IsFinished());
    game->SetPendingCommand(kCommandGiveUp);
    game->ProcessInput();
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
    const std::string over = Piles();
    ClickStock();
    EXPECT_EQ(Piles(), over) << "nothing is dealt once the deal is over";
}

}  // namespace
}  // namespace quillon::test
