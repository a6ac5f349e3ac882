// Klondike, Aces Up, Thumb and Pouch and Whitehead: deal, rules, stock,
// recycles, undo and the end of a deal.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "klondike_fixture.h"

namespace quillon::test {
namespace {

// Game ids passed to Start and CreateGame.
constexpr int kAcesUp = 2, kKlondike = 31, kThumbAndPouch = 58, kWhitehead = 59;
// Rank indexes counted from Two at 0, matching J, Q and K below. Aces and Kings use kRankAce and
// kRankKing.
constexpr int kTwo = 0, kThree = 1, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kTen = 8, kJack = 9, kQueen = 10;

using KlondikeTest = KlondikeFixture;

// Each case pairs a variant and its stored options with the expected stock size. It also gives,
// per column, the card count and face-down count right after the deal.
TEST_F(KlondikeTest, EachVariantDealsItsOwnTableau) {
    struct Case {
        int id;
        std::vector<std::pair<KlondikeOption, int>> options;
        int stock;
        std::array<int, 7> sizes, faceDown;
        bool acesOnFoundations;
    };
    const Case cases[] = {
        {kKlondike, {}, 24, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, false},
        {kKlondike, {{kFilledIn, 1}}, 20, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, true},
        {kAcesUp, {}, 31, {3, 3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 2, 2}, false},
        {kThumbAndPouch, {}, 24, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, false},
        {kWhitehead, {}, 24, {1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 0, 0}, false},
    };
    // Start rebuilds the game for each case. Klondike deals 28 cards and keeps 24; kFilledIn also
    // places the four Aces, so 20 remain. Aces Up deals three cards per column, 21 in all, leaving
    // 31.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start(c.id, c.options);
        EXPECT_EQ(StockLeft(), c.stock);
        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(Column(k).Count(), c.sizes[static_cast<std::size_t>(k)]);
            EXPECT_EQ(FaceDown(k), c.faceDown[static_cast<std::size_t>(k)]);
        }
        for (int suit = 0; suit < 4; ++suit) {
            // Card{} is the top of an empty foundation.
            EXPECT_EQ(game->Cards().At(game->FoundationPile(suit)).Top(), c.acesOnFoundations ? C(suit, kRankAce) : Card{});
        }
        EXPECT_FALSE(game->IsFinished());
        ExpectEveryCardOnce();
    }
}

// The start rank comes from the deck, so its exact value is not known in advance. Only its
// agreement across the foundations is checked.
TEST_F(KlondikeTest, StartCardFromTheDeck) {
    for (int filledIn : {0, 1}) {
        SCOPED_TRACE(filledIn);
        Start(kKlondike, {{kStartCard, kStartCardFromDeck}, {kFilledIn, filledIn}});
        const int start = game->StartRank();
        ASSERT_GE(start, 0);
        for (int f = 0; f < 4; ++f) {
            const Card top = game->Cards().At(game->FoundationPile(f)).Top();
            // With kFilledIn, all four foundations begin at the start rank. Without it, only
            // foundation 0 holds the drawn card.
            if (filledIn == 1 || f == 0) {
                EXPECT_EQ(top.rank, start) << f;
            } else {
                EXPECT_TRUE(top.IsNone()) << f;
            }
        }
        // The drawn start card is not dealt again when the others join it.
        ExpectEveryCardOnce();
        // The seventh rules line names the start-card option.
        EXPECT_EQ(game->RulesLines()[6], "Starting Card: Next Card from Deck");
        // Deleting the stored Klondike options keeps this case's settings from reaching the next
        // Start.
        store->DeleteKey(RuleOptionKey("Klondike"));
    }
}

// Ids 0 and 61 lie outside the range 1 to 60. Every id in range that IsBuilt rejects must also
// give no game.
TEST_F(KlondikeTest, FactoryMakesOnlyTheGamesItKnows) {
    for (int id : {0, 61}) EXPECT_EQ(CreateGame(id, canvas, services, settings), nullptr) << id;
    for (int id = 1; id <= 60; ++id) {
        if (!IsBuilt(id)) {
            EXPECT_EQ(CreateGame(id, canvas, services, settings), nullptr) << id;
        }
    }
    // Each of the four variants here must come back reporting its own id.
    for (int id : {kAcesUp, kKlondike, kThumbAndPouch, kWhitehead}) {
        const auto made = CreateGame(id, canvas, services, settings);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GameId(), id);
    }
    EXPECT_EQ(CreateGame(kThumbAndPouch, canvas, services, settings)->GetName(), "Thumb and Pouch");
}

// Only the canvas log is checked: the face of column 6's top card at 650,260, and card backs at
// 650,170 and 100,80.
TEST_F(KlondikeTest, DealIsDrawnOnTheCanvas) {
    Start(kKlondike);
    const Card top = Column(6).Top();
    EXPECT_FALSE(canvas.Lines("card 650,260 " + CardCode(top)).empty());
    EXPECT_FALSE(canvas.Lines("back 650,170").empty());
    EXPECT_FALSE(canvas.Lines("back 100,80").empty());
}

TEST_F(KlondikeTest, OnlyKlondikeReadsAndWritesTheSettingsKey) {
    const std::string key = RuleOptionKey("Klondike");
    for (int id : {kAcesUp, kThumbAndPouch, kWhitehead}) {
        Start(id);
        // GetRuleFactor is called before the key check, so reading the factor must not create the
        // key for these variants.
        game->GetRuleFactor();
        EXPECT_FALSE(store->KeyExists(key)) << id;
        // These variants report a factor of 1.425 without any stored options.
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.425);
    }
    // Starting Klondike writes its defaults: an Ace start card and three cards dealt, as the rules
    // text shows, with a factor of 1.5.
    Start(kKlondike);
    EXPECT_EQ(store->QueryDword(key, "StartCard").value, static_cast<std::uint32_t>(kRankAce));
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.5);
    EXPECT_EQ(game->RulesLines()[4], "Cards Dealt: 3");
}

// Each case drags the one card in column 1 onto the one card in column 0; a refused drag leaves
// both counts at 1. Klondike and Aces Up take the other colour one rank down, Thumb and Pouch any
// other suit, and Whitehead the same colour.
TEST_F(KlondikeTest, BuildingRuleOfEachVariant) {
    struct Case {
        int id;
        Card moving, target;
        bool accepted;
    };
    const Case cases[] = {
        {kKlondike, C(kHearts, kSix), C(kSpades, kSeven), true},
        {kKlondike, C(kHearts, kSix), C(kDiamonds, kSeven), false},
        {kKlondike, C(kClubs, kRankKing), C(kHearts, kRankAce), true},  // the cycle wraps above the start rank
        {kKlondike, C(kHearts, kRankAce), C(kClubs, 0), false},         // the start rank never goes on the tableau
        {kAcesUp, C(kClubs, kNine), C(kDiamonds, kTen), true},
        {kAcesUp, C(kClubs, kNine), C(kSpades, kTen), false},
        {kThumbAndPouch, C(kDiamonds, kNine), C(kHearts, kTen), true},
        {kThumbAndPouch, C(kDiamonds, kNine), C(kClubs, kTen), true},
        {kThumbAndPouch, C(kDiamonds, kNine), C(kDiamonds, kTen), false},
        {kWhitehead, C(kDiamonds, kNine), C(kHearts, kTen), true},
        {kWhitehead, C(kDiamonds, kNine), C(kSpades, kTen), false},
        {kWhitehead, C(kDiamonds, kNine), C(kDiamonds, kEight), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << CardCode(c.moving) << " on " << CardCode(c.target));
        Start(c.id);
        KlondikeTable p;
        p.columns[0] = Col({c.target});
        p.columns[1] = Col({c.moving});
        p.columns[2] = Col({C(kSpades, kRankKing)});
        Arrange(p);
        Drag(ColumnTop(1), NextOnColumn(0));
        EXPECT_EQ(Column(0).Count(), c.accepted ? 2 : 1);
        EXPECT_EQ(Column(1).Count(), c.accepted ? 0 : 1);
        ExpectEveryCardOnce();
    }
}

// By default, an empty column takes only a King in Klondike and Aces Up. kTableauStart 0 lets a
// Queen in. A start card of Seven makes the Six, one rank below it, the card an empty column
// takes. Thumb and Pouch and Whitehead take any card.
TEST_F(KlondikeTest, WhatAnEmptyColumnTakes) {
    struct Case {
        int id;
        std::vector<std::pair<KlondikeOption, int>> options;
        Card moving;
        bool accepted;
    };
    const Case cases[] = {
        {kKlondike, {}, C(kClubs, kRankKing), true},
        {kKlondike, {}, C(kClubs, kQueen), false},
        {kKlondike, {{kTableauStart, 0}}, C(kClubs, kQueen), true},
        {kKlondike, {{kStartCard, kSeven}}, C(kClubs, kSix), true},
        {kKlondike, {{kStartCard, kSeven}}, C(kClubs, kRankKing), false},
        {kAcesUp, {}, C(kClubs, kQueen), false},
        {kAcesUp, {}, C(kClubs, kRankKing), true},
        {kThumbAndPouch, {}, C(kClubs, kQueen), true},
        {kWhitehead, {}, C(kClubs, kQueen), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << CardCode(c.moving));
        Start(c.id, c.options);
        KlondikeTable p;
        // The moving card lies on a hearts Ten in column 1, so it is dragged from a column into
        // empty column 0.
        p.columns[1] = Col({C(kHearts, kTen), c.moving});
        Arrange(p);
        Drag(ColumnTop(1), KlondikeGame::ColumnPlace(0));
        EXPECT_EQ(Column(0).Count(), c.accepted ? 1 : 0);
        // Reset the store for the next case.
        store->DeleteKey(RuleOptionKey("Klondike"));
    }
}

// With a start card of Seven, an empty foundation takes only a Seven, and the ranks wrap past King
// to Ace, just as FoundationRun's (rank + 1) % 13 does. Each accepted move scores 5.
TEST_F(KlondikeTest, FoundationsBuildUpFromTheStartRank) {
    struct Case {
        Card top;
        Card moving;
        bool accepted;
    };
    const Case cases[] = {
        {Card{}, C(kSpades, kSeven), true},
        {Card{}, C(kSpades, kEight), false},
        {Card{}, C(kSpades, kRankAce), false},
        {C(kSpades, kRankKing), C(kSpades, kRankAce), true},
        {C(kSpades, kRankKing), C(kHearts, kRankAce), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CardCode(c.moving));
        Start(kKlondike, {{kStartCard, kSeven}});
        KlondikeTable p;
        p.foundations[0] = c.top;
        p.columns[1] = Col({c.moving});
        Arrange(p);
        const int before = game->Score();
        Drag(ColumnTop(1), KlondikeGame::FoundationPlace(0));
        // A refused card leaves the earlier top, which is Card{} for an empty foundation.
        EXPECT_EQ(game->Cards().At(game->FoundationPile(0)).Top(), c.accepted ? c.moving : c.top);
        EXPECT_EQ(game->Score() - before, c.accepted ? 5 : 0);
        store->DeleteKey(RuleOptionKey("Klondike"));
    }
}

// Both waste cards are from the last turn. The clubs Ace on top goes home for 10, and the fan
// shrinks from 2 to 1. The hearts Six then goes onto the spades Seven for 5 more, 15 in all.
TEST_F(KlondikeTest, ScoresOfMovesFromTheWaste) {
    Start(kKlondike);
    KlondikeTable p;
    p.waste = {C(kHearts, kSix), C(kClubs, kRankAce)};
    p.lastTurn = 2;
    p.columns[0] = Col({C(kSpades, kSeven)});
    Arrange(p);
    Drag(WasteTop(), KlondikeGame::FoundationPlace(2));
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(LastTurn(), 1);
    Drag(WasteTop(), NextOnColumn(0));
    EXPECT_EQ(game->Score(), 15);
    EXPECT_TRUE(Waste().Empty());
    EXPECT_EQ(services.sounds.back(), "tableau.wav");
}

// Filled-in Klondike leaves 20 stock cards. Six turns of three take 18, leaving 2, and the seventh
// turn takes only those 2. So the waste reaches 20 and the fan counts 2.
TEST_F(KlondikeTest, StockTurnsCardsDealtAndTheLastTurnFans) {
    services.autoGameOver = false;
    Start(kKlondike, {{kFilledIn, 1}, {kCardsDealt, 3}});
    for (int i = 0; i < 6; ++i) ClickStock();
    EXPECT_EQ(StockLeft(), 2);
    ClickStock();
    EXPECT_EQ(Waste().Count(), 20);
    EXPECT_EQ(LastTurn(), 2);
    // The top of the two fanned cards lies at 190,80.
    EXPECT_EQ(WasteTop(), (Point{190, 80}));
    EXPECT_EQ(StockLeft(), 0);
}

// Drawing one card at a time, 24 clicks empty the stock. The 25th click turns the waste back,
// which uses the only recycle and costs 5 points.
TEST_F(KlondikeTest, RecycleLimitHoldsAndUndoDoesNotGiveARecycleBack) {
    services.autoGameOver = false;
    Start(kKlondike, {{kCardsDealt, 1}, {kRecycles, 1}});
    for (int i = 0; i < 24; ++i) ClickStock();
    const Card wasteTop = Waste().Top();
    const int score = game->Score();
    ClickStock();
    EXPECT_EQ(game->RecyclesUsed(), 1);
    EXPECT_TRUE(Waste().Empty());
    EXPECT_EQ(game->Cards().At(game->StockPile()).Top(), wasteTop);  // the old waste top comes first
    EXPECT_EQ(game->Score(), score - 5);

    // Undo restores the waste but keeps the recycle spent. The next click therefore has no recycle
    // left and must change neither the piles nor the undo count.
    game->Undo();
    EXPECT_EQ(Waste().Count(), 24);
    EXPECT_EQ(game->RecyclesUsed(), 1);
    const std::string piles = Piles();
    const int undos = game->UndoCount();
    ClickStock();  // no recycle left
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(game->UndoCount(), undos);
}

// The stock click turns three cards onto a one-card waste, so the fan counts 3. Undo must give
// back the earlier count of 1, never more than the waste holds.
TEST_F(KlondikeTest, LastTurnCountNeverExceedsTheWaste) {
    Start(kKlondike, {{kCardsDealt, 3}});
    KlondikeTable p;
    p.waste = {C(kHearts, kSix)};
    p.lastTurn = 1;
    p.columns[0] = Col({C(kSpades, kRankKing)});
    Arrange(p);
    ClickStock();
    EXPECT_EQ(LastTurn(), 3);
    game->Undo();
    EXPECT_EQ(Waste().Count(), 1);
    EXPECT_EQ(LastTurn(), 1);
    // With one fanned card, the top lies at the waste's own place.
    EXPECT_EQ(WasteTop(), KlondikeGame::kWastePlace);

    // No pile takes a drop at 600,500, so the card returns to the waste and the fan count holds.
    Drag(WasteTop(), {600, 500});  // refused: back onto the waste
    EXPECT_EQ(Waste().Count(), 1);
    EXPECT_EQ(LastTurn(), 1);
}

// Cards let go over the pile they came from go back: that is no move, so it
// neither scores nor takes an undo step.
TEST_F(KlondikeTest, ReleaseOverTheSourcePileIsNoMove) {
    Start(kKlondike);
    KlondikeTable p;
    p.waste = {C(kHearts, kSix), C(kClubs, kNine)};
    p.lastTurn = 2;
    // The King lies face down, so index 1 is the Queen at the head of the face-up run.
    p.columns[0] = Col({C(kDiamonds, kRankKing), C(kClubs, kQueen), C(kHearts, kJack)}, 1);
    Arrange(p);
    struct Case {
        const char* name;
        Point from, to;
    };
    const Case cases[] = {
        {"a column's top card clicked", ColumnTop(0), ColumnTop(0)},
        {"a run dropped lower on its column", ColumnCard(0, 1), NextOnColumn(0)},
        {"the waste card clicked", WasteTop(), WasteTop()},
    };
    // One snapshot is taken before all the cases, since each case must leave the table exactly as
    // it was.
    const std::string before = Piles();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(c.from, c.to);
        EXPECT_EQ(Piles(), before);
        EXPECT_EQ(game->Score(), 0);
        EXPECT_EQ(game->UndoCount(), 0);
    }
}

// The first click of the double-click lets the Two go over the Three it lies
// on, which would take it: still no move of its own.
TEST_F(KlondikeTest, DoubleClickToAFoundationIsOneUndoStep) {
    Start(kKlondike);
    KlondikeTable p;
    p.foundations[0] = C(kHearts, kRankAce);
    p.columns[0] = Col({C(kClubs, kThree), C(kHearts, kTwo)});
    Arrange(p);
    const std::string before = Piles();
    DoubleClick(ColumnTop(0));
    EXPECT_EQ(game->Cards().At(game->FoundationPile(0)).Top(), C(kHearts, kTwo));
    EXPECT_EQ(game->Score(), 5);
    // The whole double-click counts as one undo step, and one undo returns to the exact starting
    // piles.
    EXPECT_EQ(game->UndoCount(), 1);
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->UndoCount(), 0);
}

// The last card off the table is still in hand: the deal stays open until it
// is dropped, whether the automatic end is on or not.
TEST_F(KlondikeTest, HeldCardsKeepTheDealOpen) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        services.autoGameOver = automatic;
        Start(kKlondike);
        KlondikeTable p;
        // Every card is home except the hearts King in column 0.
        p.foundations = {C(kClubs, kRankKing), C(kDiamonds, kRankKing), C(kSpades, kRankKing), C(kHearts, kQueen)};
        p.columns[0] = Col({C(kHearts, kRankKing)});
        Arrange(p);
        const Point king = ColumnTop(0);
        game->OnMouseDown(king.x + 5, king.y + 5);
        // The King is picked up and held away from any pile while CheckGameOver runs.
        game->OnMouseMove(600, 500);
        game->CheckGameOver();
        EXPECT_FALSE(game->IsFinished()) << "a card in hand";
        ExpectEveryCardOnce();
        // Letting go at 600,500, over no pile, returns the King to column 0.
        game->OnMouseUp(600, 500);
        EXPECT_FALSE(game->IsFinished()) << "the card went back";
        EXPECT_EQ(Column(0).Count(), 1);

        Drag(king, KlondikeGame::FoundationPlace(3));
        EXPECT_TRUE(game->IsFinished());
        EXPECT_TRUE(game->IsWon());
    }
}

// Aces Up keeps 31 cards in its stock, and each click deals one card to each of the seven columns.
// Four clicks deal 28 and leave 3. The fifth deals those 3 to the first three columns, which reach
// 8 cards while the rest stay at 7.
TEST_F(KlondikeTest, AcesUpStockDealsARowUntilItRunsOut) {
    Start(kAcesUp);
    for (int i = 0; i < 4; ++i) ClickStock();
    EXPECT_EQ(StockLeft(), 3);
    ClickStock();
    for (int k = 0; k < 7; ++k) EXPECT_EQ(Column(k).Count(), k < 3 ? 8 : 7) << k;
    const int undos = game->UndoCount();
    // A click on the empty stock adds no undo step.
    ClickStock();
    EXPECT_EQ(game->UndoCount(), undos);
    ExpectEveryCardOnce();
}

TEST_F(KlondikeTest, ClicksOnTheTableau) {
    Start(kKlondike);
    KlondikeTable p;
    // Both of column 1's cards are face down; column 0 is empty.
    p.columns[1] = Col({C(kHearts, kSix), C(kSpades, kNine)}, 2);
    p.columns[2] = Col({C(kHearts, kTen)});
    Arrange(p);
    const std::string piles = Piles();
    Click(KlondikeGame::ColumnPlace(0));  // an empty column
    EXPECT_EQ(Piles(), piles);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(game->UndoCount(), 0);

    Click(ColumnTop(1));  // a face-down card left on top turns up
    EXPECT_EQ(FaceDown(1), 1);
    // Turning up a card scores 5.
    EXPECT_EQ(game->Score(), 5);
}

// With kAutoFlip, the clubs Ten turns up as soon as the hearts Six leaves it, and the move and
// flip together score 5. One undo takes back both.
TEST_F(KlondikeTest, AutoFlipBelongsToTheMoveThatExposedTheCard) {
    Start(kKlondike, {{kAutoFlip, 1}});
    KlondikeTable p;
    p.columns[0] = Col({C(kClubs, kTen), C(kHearts, kSix)}, 1);
    p.columns[1] = Col({C(kSpades, kSeven)});
    Arrange(p);
    const std::string before = Piles();
    Drag(ColumnTop(0), NextOnColumn(1));
    EXPECT_EQ(FaceDown(0), 0);
    EXPECT_EQ(game->Score(), 5);
    game->Undo();
    EXPECT_EQ(Piles(), before);
    EXPECT_EQ(game->Score(), -5);  // the score before the move, less the undo penalty
}

// depths lists, in hotspot group order, the index in column 0 of each card that starts a pick-up
// group. Thumb and Pouch lets any card of the alternating run start one. In Aces Up the clubs Ten
// cannot, because the clubs Nine on it breaks the colours. Whitehead lifts only runs of one suit.
TEST_F(KlondikeTest, PartialRunsThatMayBePickedUp) {
    struct Case {
        int id;
        std::vector<Card> column;
        std::vector<int> depths;  // depths with a pick-up group, top first
    };
    const Case cases[] = {
        // Klondike without partial moves: the top card and the whole run.
        {kKlondike, {C(kClubs, kTen), C(kHearts, kNine), C(kSpades, kEight)}, {2, 0}},
        {kThumbAndPouch, {C(kClubs, kTen), C(kHearts, kNine), C(kSpades, kEight)}, {2, 1, 0}},
        {kAcesUp, {C(kClubs, kTen), C(kClubs, kNine), C(kHearts, kEight)}, {2, 1}},
        {kWhitehead, {C(kHearts, kTen), C(kHearts, kNine), C(kDiamonds, kEight)}, {2}},
        {kWhitehead, {C(kDiamonds, kTen), C(kHearts, kNine), C(kHearts, kEight)}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Start(c.id);
        KlondikeTable p;
        p.columns[0] = Col(c.column);
        Arrange(p);
        std::vector<int> depths;
        for (const CardGroup& group : game->Hotspots().Groups()) {
            // Only the three card places of column 0 are compared, so groups elsewhere add
            // nothing.
            for (int d = 0; d < 3; ++d) {
                if (ColumnCard(0, d) == Point{group.x, group.y}) depths.push_back(d);
            }
        }
        EXPECT_EQ(depths, c.depths);
    }
}

// Positions with the stock and waste empty and no column empty: the
// foundations hold Ace..Ten of every suit, the columns the court cards.
KlondikeTable CourtPosition(std::array<std::vector<TableCard>, 7> columns) {
    KlondikeTable p;
    // Each foundation tops at the Ten, so a Jack is the next card home in every suit.
    for (int suit = 0; suit < 4; ++suit) p.foundations[static_cast<std::size_t>(suit)] = C(suit, kTen);
    p.columns = std::move(columns);
    return p;
}

// Rank indexes of Jack, Queen and King, matching kJack and kQueen above.
constexpr int J = 9, Q = 10, K = 11;

// The Jacks lie under the Kings; the Queens can move but free nothing.
KlondikeTable QueensMoveInVain(int faceDownInLastColumn) {
    return CourtPosition({Col({C(0, J), C(0, K)}), Col({C(1, J), C(1, K)}), Col({C(2, J), C(2, K)}),
                          Col({C(3, J), C(3, K)}), Col({C(0, Q)}), Col({C(1, Q)}),
                          Col({C(2, Q), C(3, Q)}, faceDownInLastColumn)});
}

// The deal ends only when the automatic end is on, and it is never won.
TEST_F(KlondikeTest, BlockedDealEndsOnlyWithAutomaticGameOver) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        services.autoGameOver = automatic;
        Start(kAcesUp);
        Arrange(QueensMoveInVain(0));
        EXPECT_EQ(game->IsFinished(), automatic);
        EXPECT_FALSE(game->IsWon());
    }
}

// A turn back lays the waste's top card on top of the stock, so the next
// pass turns the Queen, Jack and Ten of clubs in that order and leaves the
// Ten, which goes home: the deal is not over.
TEST_F(KlondikeTest, TheNextPassAfterATurnBackIsReckonedInTheOrderItDraws) {
    services.autoGameOver = true;
    Start(kKlondike, {{kCardsDealt, 3}, {kRecycles, 3}, {kStartCard, kRankAce}});
    KlondikeTable p;
    // Only the clubs Ten, Jack, Queen and King are off the foundations.
    p.foundations = {C(kClubs, kNine), C(kDiamonds, kRankKing), C(kSpades, kRankKing), C(kHearts, kRankKing)};
    p.waste = {C(kClubs, kTen), C(kClubs, kJack), C(kClubs, kQueen)};
    p.columns[0] = Col({C(kClubs, kRankKing)});
    Arrange(p);
    // The stock is empty, so the first click is the turn back.
    ASSERT_EQ(StockLeft(), 0);
    EXPECT_FALSE(game->IsFinished());
    ClickStock();  // the turn back
    ClickStock();
    EXPECT_EQ(Waste().Top(), C(kClubs, kTen));
}

// over is whether IsFinished holds right after Arrange, with no move made.
TEST_F(KlondikeTest, RunSimulationFindsMovesThatFreeCards) {
    struct Case {
        int id;
        KlondikeTable position;
        bool over;
    };
    KlondikeTable withEmptyColumn = QueensMoveInVain(0);
    // Column 2's Jack and King join column 6 between its Queens. This leaves column 2 empty for
    // the King that now lies on the Jack.
    withEmptyColumn.columns[6] = Col({C(3, Q), C(2, J), C(2, K), C(2, Q)});
    withEmptyColumn.columns[2] = Col({});
    const Case cases[] = {
        {kAcesUp, QueensMoveInVain(0), true},
        {kWhitehead, QueensMoveInVain(0), true},
        // The Queen of hearts leaves the last column and bares a face-down card.
        {kAcesUp, QueensMoveInVain(1), false},
        {kWhitehead, QueensMoveInVain(1), false},
        // The Queen of diamonds goes onto the King of diamonds and bares the
        // Jack of clubs for its foundation.
        {kWhitehead,
         CourtPosition({Col({C(0, Q), C(0, J), C(1, Q)}), Col({C(1, J), C(1, K)}), Col({C(2, J), C(2, K)}),
                        Col({C(3, J), C(3, K)}), Col({C(2, Q)}), Col({C(3, Q)}), Col({C(0, K)})}),
         false},
        // An empty column takes the King lying on the Jack of spades.
        {kAcesUp, withEmptyColumn, false},
        {kWhitehead, withEmptyColumn, false},
    };
    for (const Case& c : cases) {
        // &c - cases gives the case's index for the trace.
        SCOPED_TRACE(testing::Message() << c.id << " case " << (&c - cases));
        Start(c.id);
        Arrange(c.position);
        ExpectEveryCardOnce();
        EXPECT_EQ(game->IsFinished(), c.over);
    }
}

// All foundations reach the Queen; three Kings lie on the waste and the hearts King in column 0.
TEST_F(KlondikeTest, WonWhenEveryCardIsOnTheFoundations) {
    Start(kKlondike);
    KlondikeTable p;
    for (int suit = 0; suit < 4; ++suit) p.foundations[static_cast<std::size_t>(suit)] = C(suit, kQueen);
    p.columns[0] = Col({C(kHearts, kRankKing)});
    for (int suit : {kClubs, kDiamonds, kSpades}) p.waste.push_back(C(suit, kRankKing));
    p.lastTurn = 1;
    services.autoGameOver = false;
    Arrange(p);
    EXPECT_FALSE(game->IsFinished());
    // Each waste King goes home for 10 points, 30 in all. The deal stays open while the column
    // King remains.
    for (int i = 0; i < 3; ++i) game->OnDoubleClick(WasteTop().x + 5, WasteTop().y + 5);
    EXPECT_FALSE(game->IsFinished());
    game->OnDoubleClick(ColumnTop(0).x + 5, ColumnTop(0).y + 5);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
    // Adding 5 for the last King, which comes from a column, gives 35. A win finishes the deal
    // even with the automatic end off.
    EXPECT_EQ(game->Score(), 35);
}

TEST_F(KlondikeTest, DamagedSnapshotChangesNothing) {
    Start(kKlondike);
    ExpectCutSnapshotRefused();
}

// A snapshot that reads cleanly but whose piles would copy one card and lose
// another is refused: the table stays as it is.
TEST_F(KlondikeTest, UndoRefusesASnapshotThatWouldLoseACard) {
    // The drag makes one undo step, and the test then alters that step's snapshot file.
    Start(kKlondike);
    KlondikeTable p;
    p.columns[0] = Col({C(kClubs, kTen), C(kHearts, kSix)}, 1);
    p.columns[1] = Col({C(kSpades, kSeven)});
    Arrange(p);
    Drag(ColumnTop(0), NextOnColumn(1));
    const std::string before = Piles();

    // The ten of clubs, written once with column 0, becomes a second seven
    // of spades.
    const auto file = services.folder / ("UNDO" + std::to_string(game->UndoCount()) + ".DAT");
    // Reads the whole snapshot file into memory.
    std::vector<char> bytes((std::istreambuf_iterator<char>(std::ifstream(file, std::ios::binary).rdbuf())), {});
    // Builds a card's record as the test expects it: 8 bytes, with the suit in byte 0, the rank in
    // byte 4 and the rest zero.
    const auto card = [](int suit, int rank) {
        std::string code(8, '\0');
        code[0] = static_cast<char>(suit);
        code[4] = static_cast<char>(rank);
        return code;
    };
    std::string text(bytes.begin(), bytes.end());
    // rfind takes the last match in the file.
    const std::size_t at = text.rfind(card(kClubs, kTen));
    ASSERT_NE(at, std::string::npos);
    // Overwriting in place keeps the file's length. It still reads, but now holds two spades
    // Sevens and no clubs Ten.
    text.replace(at, 8, card(kSpades, kSeven));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    // Undo must refuse it: the piles stay as they were after the drag, and every card is still
    // present once.
    game->Undo();
    EXPECT_EQ(Piles(), before);
    ExpectEveryCardOnce();
}

}  // namespace
}  // namespace quillon::test
