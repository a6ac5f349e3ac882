// The Forty Thieves family: each variant's deal and layout, the building
// rules, runs, the foundations and what they score, Emperor's cards taken
// back, Octave's reserve and stock, turning cards up, the stock and its
// recycles, the options of Forty Thieves, undo, long columns, and the end of
// a deal.
#include <gtest/gtest.h>

#include "games/forty_thieves.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// Game ids of the ten variants, as passed to Start and matched against FortyThievesVariants in the
// last option test.
constexpr int kEmperor = 18, kForty = 21, kIndian = 27, kLimited = 32, kLucas = 33, kMaria = 34, kMidshipman = 35,
              kNumberTen = 38, kOctave = 39, kRankAndFile = 46;
// Rank codes count up from the Two at zero; Ace is the highest code, so foundation runs below wrap
// from the Ace to the Two.
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kTen = 8,
              kJack = 9, kQueen = 10;

// Cards of one suit from `high` down to `low` (rank codes, Ace high).
std::vector<Card> SuitRun(int suit, int high, int low) {
    std::vector<Card> cards;
    // Inclusive at both ends and walking downwards, so SuitRun(kHearts, kRankKing, kTwo) yields
    // twelve cards, King first; a `high` below `low` yields none.
    for (int rank = high; rank >= low; --rank) cards.push_back({suit, rank});
    return cards;
}
// Ace up to `high` of a suit, as a foundation holds them.
std::vector<TableCard> Built(int suit, int high) {
    // The Ace comes first and the loop then adds Two up to `high`, so Built(kHearts, kFive) is
    // five cards, Ace to Five, bottom to top.
    std::vector<Card> cards{{suit, kRankAce}};
    for (int rank = kTwo; rank <= high; ++rank) cards.push_back({suit, rank});
    return Up(cards);
}
std::vector<TableCard> Covered(const std::vector<Card>& cards, int faceDown) {
    std::vector<TableCard> column = Up(cards);
    // Turns the bottom `faceDown` cards face down and leaves the rest up; the count must not
    // exceed the number of cards, as the index is not checked.
    for (int i = 0; i < faceDown; ++i) column[static_cast<std::size_t>(i)].faceUp = false;
    return column;
}

class FortyThievesTest : public StoreGameFixture<FortyThievesGame> {
protected:
    void Start(int id, const std::vector<std::pair<int, int>>& options = {}) {
        // Deleting the stored key first keeps options from an earlier Start out of this deal, and
        // lets the last option test see whether the variant itself wrote the key back.
        store->DeleteKey(RuleOptionKey("Forty Thieves"));
        StartWith(id, FortyThievesRuleOptions(), options);
    }
    const Pile& Column(int c) const { return game->Cards().At(FortyThievesGame::ColumnPile(c)); }
    const Pile& Foundation(int f) const { return game->Cards().At(FortyThievesGame::FoundationPile(f)); }
    const Pile& Waste() const { return game->Cards().At(FortyThievesGame::kWastePile); }
    const Pile& Stock() const { return game->Cards().At(game->StockPile()); }
    Point CardAt(int c, int index) const {
        return game->Layout().CardPlace(game->Cards(), FortyThievesGame::ColumnPile(c), index);
    }
    Point ColumnTop(int c) const { return TopOf(FortyThievesGame::ColumnPile(c)); }
    Point NextOnColumn(int c) const {
        return game->Layout().NextCardPlace(game->Cards(), FortyThievesGame::ColumnPile(c));
    }
    Point WasteTop() const { return TopOf(FortyThievesGame::kWastePile); }

    // The listed piles; every other card of both packs on the stock (or on
    // `rest`), face down there.
    void Place(const std::vector<std::pair<int, std::vector<TableCard>>>& piles, int rest = -1) {
        // A negative `rest` means the stock, which is where Place puts every unlisted card by
        // default.
        Arrange(piles, rest < 0 ? game->StockPile() : rest);
    }
    std::pair<int, std::vector<TableCard>> ColumnOf(int c, std::vector<TableCard> cards) const {
        return {FortyThievesGame::ColumnPile(c), std::move(cards)};
    }

    void ExpectBothPacks() const {
        std::vector<Card> expected;
        for (int pack = 0; pack < 2; ++pack) {
            for (int suit = 0; suit < 4; ++suit) {
                // Ranks 0 through kRankAce are the thirteen ranks, so the two packs make 104
                // expected cards, two of each.
                for (int rank = 0; rank <= kRankAce; ++rank) expected.push_back({suit, rank});
            }
        }
        // The expected list is put in suit-then-rank order so it can be compared element by
        // element with the table's sorted cards.
        auto less = [](Card a, Card b) { return std::pair(a.suit, a.rank) < std::pair(b.suit, b.rank); };
        std::sort(expected.begin(), expected.end(), less);
        EXPECT_EQ(game->Cards().SortedCards(), expected);
    }
};

TEST_F(FortyThievesTest, EachVariantDealsItsOwnColumnsFromOneTable) {
    struct Case {
        int id;
        int columns, rows, faceDown, stock, reserve, onFoundations;
        int firstX, step, top;
        const char* sound;
    };
    // Stock counts follow from 104 less the dealt cards: Forty Thieves 104 − 10·4 = 64, Lucas 104
    // − 13·3 − 8 Aces = 57, Octave 104 − 8·3 − 8 reserve = 72.
    const Case cases[] = {
        {kForty, 10, 4, 0, 64, 0, 0, 130, 60, 180, "deal.wav"},
        {kLimited, 12, 3, 0, 68, 0, 0, 40, 60, 180, "deal.wav"},
        {kLucas, 13, 3, 0, 57, 0, 8, 40, 55, 180, "deal.wav"},
        {kMaria, 9, 4, 0, 68, 0, 0, 160, 60, 180, "deal.wav"},
        {kNumberTen, 10, 4, 2, 64, 0, 0, 130, 60, 180, "flip.wav"},
        {kRankAndFile, 10, 4, 3, 64, 0, 0, 130, 60, 180, "flip.wav"},
        {kIndian, 10, 3, 1, 74, 0, 0, 130, 60, 180, "flip.wav"},
        {kEmperor, 10, 4, 3, 64, 0, 0, 130, 60, 180, "flip.wav"},
        {kMidshipman, 9, 4, 2, 68, 0, 0, 160, 60, 180, "flip.wav"},
        {kOctave, 8, 3, 2, 72, 8, 0, 40, 60, 176, "flip.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Cleared for each case, so the count below sees only this deal's sounds.
        services.sounds.clear();
        Start(c.id);
        EXPECT_EQ(game->Rules().columns, c.columns);
        // One stock, eight foundations, the columns, the reserve places and one waste: 20 piles
        // for Forty Thieves, 1 + 8 + 8 + 8 + 1 = 26 for Octave.
        EXPECT_EQ(game->Cards().PileCount(), 1 + 8 + c.columns + c.reserve + 1);
        EXPECT_EQ(Stock().Count(), c.stock);
        EXPECT_TRUE(Waste().Empty());
        for (int k = 0; k < c.columns; ++k) {
            EXPECT_EQ(Column(k).Count(), c.rows) << k;
            // FirstFaceUpOnTop gives the index of the lowest face-up card, which equals the number
            // of face-down cards beneath it.
            EXPECT_EQ(Column(k).FirstFaceUpOnTop(), c.faceDown) << k;
            // Columns sit `step` apart from `firstX`; Lucas's last column, k = 12, lies at 40 +
            // 55·12 = 700.
            EXPECT_EQ(game->Layout().Shape(FortyThievesGame::ColumnPile(k)).place, (Point{c.firstX + c.step * k, c.top}));
        }
        int onFoundations = 0;
        for (int f = 0; f < 8; ++f) onFoundations += Foundation(f).Count();
        EXPECT_EQ(onFoundations, c.onFoundations);
        for (int r = 0; r < c.reserve; ++r) {
            const Pile& place = game->Cards().At(game->ReservePile(r));
            EXPECT_EQ(place.Count(), 1);
            EXPECT_TRUE(place.TopFaceUp());
        }
        // Variants with face-down rows deal to "flip.wav", the others to "deal.wav"; one sound per
        // column or reserve card, so Octave counts 8·3 + 8 = 32, and Lucas's eight Aces add none.
        const long dealt = std::count(services.sounds.begin(), services.sounds.end(), c.sound);
        EXPECT_EQ(dealt, c.columns * c.rows + (c.reserve > 0 ? c.reserve : 0));
        EXPECT_FALSE(game->IsFinished());
        ExpectBothPacks();
    }
}

TEST_F(FortyThievesTest, LucasStartsWithTheEightAcesHome) {
    Start(kLucas);
    for (int f = 0; f < 8; ++f) {
        ASSERT_EQ(Foundation(f).Count(), 1) << f;
        // Foundations 0–3 and 4–7 both take suits in order, hence `f % 4`.
        EXPECT_EQ(Foundation(f).Top(), C(f % 4, kRankAce));
    }
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.9 * 1.1);
}

TEST_F(FortyThievesTest, CardsBuildDownByTheVariantsRule) {
    struct Case {
        int id;
        Card moving, target;
        bool accepted;
    };
    const Case cases[] = {
        {kForty, C(kHearts, kFive), C(kHearts, kSix), true},
        {kForty, C(kDiamonds, kFive), C(kHearts, kSix), false},
        {kForty, C(kHearts, kFive), C(kHearts, kSeven), false},
        {kForty, C(kClubs, kRankKing), C(kClubs, kRankAce), true},  // the ranks wrap: a King goes on an Ace
        {kForty, C(kClubs, kRankAce), C(kClubs, kTwo), false},      // nothing of the start rank goes on a column
        {kMaria, C(kHearts, kFive), C(kSpades, kSix), true},
        {kMaria, C(kHearts, kFive), C(kDiamonds, kSix), false},
        {kNumberTen, C(kClubs, kNine), C(kDiamonds, kTen), true},
        {kIndian, C(kDiamonds, kFive), C(kHearts, kSix), true},
        {kIndian, C(kSpades, kFive), C(kClubs, kSix), true},
        {kIndian, C(kHearts, kFive), C(kHearts, kSix), false},
        {kOctave, C(kSpades, kJack), C(kHearts, kQueen), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << CardCode(c.moving) << " on " << CardCode(c.target));
        Start(c.id);
        // Column 0 holds only the target; the moving card lies on a King in column 1, so dragging
        // the top of column 1 moves that one card.
        Place({ColumnOf(0, Up({c.target})), ColumnOf(1, Up({C(kDiamonds, kRankKing), c.moving}))});
        const int score = game->Score();
        Drag(ColumnTop(1), NextOnColumn(0));
        // Two cards in column 0 mean the drop was taken; one means it was refused and the card
        // went back.
        EXPECT_EQ(Column(0).Count(), c.accepted ? 2 : 1);
        // Checked whether or not the drop was accepted, so refused and accepted column moves both
        // leave the score alone.
        EXPECT_EQ(game->Score(), score) << "a column move scores nothing";
        ExpectBothPacks();
    }
}

TEST_F(FortyThievesTest, OnlyRunsOfTheBuildingRuleMoveAndOnlyWhereRunsMayMove) {
    // Emperor moves runs in alternating colours; a card out of sequence
    // stops the run. Maria moves single cards only.
    Start(kEmperor);
    Place({ColumnOf(0, Up({C(kClubs, kNine), C(kHearts, kEight), C(kSpades, kSeven), C(kDiamonds, kSix)})),
           ColumnOf(1, Up({C(kHearts, kNine)})), ColumnOf(2, Up({C(kSpades, kNine), C(kClubs, kFive)}))});
    // Counts the hotspot groups that belong to column `c`; each group is a place a drag may start,
    // so a run of four grabbable cards gives four.
    auto groupsOf = [&](int c) {
        int groups = 0;
        for (const CardGroup& group : game->Hotspots().Groups()) groups += group.pile == FortyThievesGame::ColumnPile(c);
        return groups;
    };
    // Nine, Eight, Seven, Six alternate colour and fall by one, so a drag may start at any of the
    // four cards.
    EXPECT_EQ(groupsOf(0), 4);
    EXPECT_EQ(groupsOf(2), 1) << "the Five does not build on the Nine";
    // The drag starts at index 1, the Eight of Hearts, which takes the Seven and Six along; a red
    // Nine refuses it.
    Drag(CardAt(0, 1), NextOnColumn(1));
    EXPECT_EQ(Column(0).Count(), 4) << "the Eight of Hearts goes on no red Nine";
    Drag(CardAt(0, 1), NextOnColumn(2));
    EXPECT_EQ(Column(0).Count(), 4) << "nor on the Five";
    // Place rebuilds the whole table, so column 2 is empty again and column 1 now holds a black
    // Nine, which takes the three-card run.
    Place({ColumnOf(0, Up({C(kClubs, kNine), C(kHearts, kEight), C(kSpades, kSeven), C(kDiamonds, kSix)})),
           ColumnOf(1, Up({C(kSpades, kNine)}))});
    Drag(CardAt(0, 1), NextOnColumn(1));
    EXPECT_EQ(Column(0).Count(), 1);
    EXPECT_EQ(Column(1).Count(), 4);

    Start(kMaria);
    Place({ColumnOf(0, Up({C(kClubs, kNine), C(kHearts, kEight), C(kSpades, kSeven)})), ColumnOf(1, Up({C(kSpades, kNine)}))});
    // Maria lets only the top card be grabbed, so the drag from index 1 finds nothing to lift.
    EXPECT_EQ(groupsOf(0), 1);
    Drag(CardAt(0, 1), NextOnColumn(1));
    EXPECT_EQ(Column(1).Count(), 1);

    // Forty Thieves moves runs of one suit with the option on.
    Start(kForty, {{kThievesMovePartial, 1}});
    Place({ColumnOf(0, Up({C(kClubs, kNine), C(kHearts, kEight), C(kHearts, kSeven)})), ColumnOf(1, Up({C(kHearts, kNine)}))});
    Drag(CardAt(0, 1), NextOnColumn(1));
    // The Eight and Seven of Hearts move together onto the Nine of Hearts, giving three cards.
    EXPECT_EQ(Column(1).Count(), 3);
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.95 * 1.15);
}

TEST_F(FortyThievesTest, TheFoundationsAndWhatTheyScore) {
    Start(kForty);
    Place({{FortyThievesGame::kWastePile, Up({C(kHearts, kRankAce)})},
           ColumnOf(0, Up({C(kSpades, kRankAce)})), ColumnOf(1, Up({C(kHearts, kTwo)}))});
    services.sounds.clear();
    int score = game->Score();
    // The waste Ace goes to the first empty foundation, 10 points.
    DoubleClick(WasteTop());
    EXPECT_EQ(Foundation(0).Top(), C(kHearts, kRankAce));
    EXPECT_EQ(game->Score(), score + 10) << "from the waste";
    EXPECT_EQ(services.sounds.back(), "foundation.wav");
    score = game->Score();
    // The Two of Hearts builds on its Ace from a column, which scores 5, half the waste's 10.
    Drag(ColumnTop(1), FortyThievesGame::FoundationPlace(0));
    EXPECT_EQ(Foundation(0).Count(), 2);
    EXPECT_EQ(game->Score(), score + 5) << "from a column";
    DoubleClick(ColumnTop(0));
    // Foundation 0 is taken by Hearts, so the Spades Ace goes to foundation 1.
    EXPECT_EQ(Foundation(1).Top(), C(kSpades, kRankAce)) << "the next empty foundation";
    // A Two of another suit and a second Ace's Two find no place.
    Place({ColumnOf(0, Up({C(kClubs, kTwo)})), {FortyThievesGame::FoundationPile(0), Up({C(kHearts, kRankAce)})}});
    Drag(ColumnTop(0), FortyThievesGame::FoundationPlace(0));
    EXPECT_EQ(Column(0).Count(), 1);
    // Waste to a column: 5 points, "tableau.wav".
    Place({{FortyThievesGame::kWastePile, Up({C(kClubs, kFive)})}, ColumnOf(0, Up({C(kClubs, kSix)}))});
    score = game->Score();
    Drag(WasteTop(), NextOnColumn(0));
    EXPECT_EQ(Column(0).Count(), 2);
    EXPECT_EQ(game->Score(), score + 5);
    EXPECT_EQ(services.sounds.back(), "tableau.wav");
}

TEST_F(FortyThievesTest, ADoubleClickThatSendsNothingHomeLeavesNoUndoStep) {
    Start(kForty);
    Place({{FortyThievesGame::kWastePile, Up({C(kHearts, kFive)})}, ColumnOf(0, Up({C(kClubs, kSix)}))});
    const int undo = game->UndoCount();
    // No Ace or foundation card is showing, so neither double-click finds a home and nothing is
    // recorded.
    DoubleClick(WasteTop());
    DoubleClick(ColumnTop(0));
    EXPECT_EQ(game->UndoCount(), undo);
    EXPECT_EQ(Waste().Count(), 1);
    // One that does is one undo step.
    Place({ColumnOf(0, Up({C(kClubs, kSix), C(kClubs, kRankAce)}))});
    // Piles() captures the table as text, so the undo below can be compared against it exactly.
    const std::string before = Piles();
    DoubleClick(ColumnTop(0));
    EXPECT_EQ(Foundation(0).Count(), 1);
    EXPECT_EQ(game->UndoCount(), undo + 1);
    game->Undo();
    EXPECT_EQ(Piles(), before);
}

TEST_F(FortyThievesTest, EmperorTakesFoundationCardsBackForFivePointsAndTheyBringNothingTwice) {
    Start(kEmperor);
    // Foundation 0 holds Hearts Ace to Five and foundation 4 Ace to Four, so the Five can go back
    // to a column, on to foundation 4, and then over to foundation 0.
    Place({{FortyThievesGame::FoundationPile(0), Built(kHearts, kFive)},
           {FortyThievesGame::FoundationPile(4), Built(kHearts, kFour)}, ColumnOf(0, Up({C(kSpades, kSix)}))});
    int score = game->Score();
    Drag(FortyThievesGame::FoundationPlace(0), NextOnColumn(0));
    EXPECT_EQ(Column(0).Top(), C(kHearts, kFive));
    // Taking a card back from a foundation costs 5, the same as a column card home brings, so the
    // round trip below nets zero.
    EXPECT_EQ(game->Score(), score - 5);
    score = game->Score();
    Drag(ColumnTop(0), FortyThievesGame::FoundationPlace(4));
    EXPECT_EQ(Foundation(4).Count(), 5);
    EXPECT_EQ(game->Score(), score + 5) << "from a column, as ever";
    score = game->Score();
    // Foundation 4 now holds Ace to Five and foundation 0 Ace to Four, so the Five can return to
    // foundation 0.
    Drag(FortyThievesGame::FoundationPlace(4), FortyThievesGame::FoundationPlace(0));
    EXPECT_EQ(Foundation(0).Count(), 5);
    EXPECT_EQ(game->Score(), score) << "foundation to foundation scores nothing";
    // A double-click on a foundation card does nothing.
    const int undo = game->UndoCount();
    DoubleClick(FortyThievesGame::FoundationPlace(0));
    EXPECT_EQ(Foundation(0).Count(), 5);
    EXPECT_EQ(game->UndoCount(), undo);
    // Forty Thieves keeps its foundation cards.
    Start(kForty);
    Place({{FortyThievesGame::FoundationPile(0), Built(kHearts, kFive)}, ColumnOf(0, Up({C(kSpades, kSix)}))});
    // The same drag in Forty Thieves is refused, so the Five stays and the foundation keeps its
    // five cards.
    Drag(FortyThievesGame::FoundationPlace(0), NextOnColumn(0));
    EXPECT_EQ(Foundation(0).Count(), 5);
}

TEST_F(FortyThievesTest, OctavesReserveTakesAnyCardAndItsStockWaitsForAnEmptyWaste) {
    Start(kOctave);
    const Point reserve = FortyThievesGame::ReservePlace(0);
    // Only reserve 1 and column 0 are listed, so reserve 0 is empty and ready for the Nine.
    Place({{game->ReservePile(1), Up({C(kHearts, kRankAce)})}, ColumnOf(0, Up({C(kClubs, kNine)}))});
    services.sounds.clear();
    int score = game->Score();
    Drag(ColumnTop(0), reserve);
    EXPECT_EQ(game->Cards().At(game->ReservePile(0)).Top(), C(kClubs, kNine));
    EXPECT_EQ(services.sounds.back(), "reserve.wav");
    EXPECT_EQ(game->Score(), score);
    // A reserve card sent home scores 5, as a column card does.
    DoubleClick(FortyThievesGame::ReservePlace(1));
    EXPECT_EQ(Foundation(0).Top(), C(kHearts, kRankAce));
    EXPECT_EQ(game->Score(), score + 5);

    ClickStock();
    ASSERT_EQ(Waste().Count(), 1);
    const int undo = game->UndoCount();
    services.sounds.clear();
    // Octave's stock turns only onto an empty waste; the refusal plays "invalid.wav" and records
    // no undo step.
    ClickStock();
    EXPECT_EQ(Waste().Count(), 1) << "the waste card must be played first";
    EXPECT_EQ(services.sounds, std::vector<std::string>{"invalid.wav"});
    EXPECT_EQ(game->UndoCount(), undo);
    // Reserve 1 was emptied by its Ace, so it takes the waste card, and the stock may then turn
    // again.
    Drag(WasteTop(), FortyThievesGame::ReservePlace(1));
    ClickStock();
    EXPECT_EQ(Waste().Count(), 1);
}

TEST_F(FortyThievesTest, AColumnTurnedUpByAClickAndNothingDroppedOnAFaceDownCard) {
    Start(kForty);
    // Column 0 is two face-down cards, column 2 is empty.
    Place({ColumnOf(0, Down({C(kHearts, kSix), C(kHearts, kSeven)})), ColumnOf(1, Up({C(kHearts, kSix)})), ColumnOf(2, {})});
    Drag(ColumnTop(1), NextOnColumn(0));
    EXPECT_EQ(Column(0).Count(), 2) << "the face-down Seven takes nothing";
    // The deal is not over, because a click can still turn column 0's top.
    EXPECT_FALSE(game->IsFinished()) << "a column waits to be turned up";
    const int score = game->Score();
    Click(TopOf(FortyThievesGame::ColumnPile(2)));
    EXPECT_EQ(game->Score(), score) << "an empty column has nothing to turn";
    // The click turns the Seven of Hearts up, which scores 5; after that it takes the Six of
    // Hearts.
    Click(ColumnTop(0));
    EXPECT_TRUE(Column(0).TopFaceUp());
    EXPECT_EQ(game->Score(), score + 5);
    Drag(ColumnTop(1), NextOnColumn(0));
    EXPECT_EQ(Column(0).Count(), 3);
}

TEST_F(FortyThievesTest, AutoFlipTurnsUpWithTheMoveInOneUndoStep) {
    Start(kForty, {{kThievesAutoFlip, 1}});
    // Covered leaves the Nine face down under the Six, so moving the Six bares a face-down card
    // for AutoFlip.
    Place({ColumnOf(0, Covered({C(kHearts, kNine), C(kClubs, kSix)}, 1)), ColumnOf(1, Up({C(kClubs, kSeven)}))});
    const std::string placed = Piles();
    const int score = game->Score();
    // The move is worth nothing and the automatic turn 5, giving score + 5.
    Drag(ColumnTop(0), NextOnColumn(1));
    EXPECT_TRUE(Column(0).TopFaceUp());
    EXPECT_EQ(game->Score(), score + 5);
    game->Undo();
    // A single Undo restores both the move and the turn, so they form one step.
    EXPECT_EQ(Piles(), placed);
    EXPECT_EQ(game->Score(), score - 5);
}

TEST_F(FortyThievesTest, TheOptionsOfFortyThievesShapeTheDeal) {
    Start(kForty, {{kThievesColumns, 6}, {kThievesRows, 2}, {kThievesRowsFaceDown, 1}});
    EXPECT_EQ(game->Rules().columns, 6);
    // Six columns of two rows deal 12 cards, leaving 92 in the stock.
    EXPECT_EQ(Stock().Count(), 104 - 12);
    EXPECT_EQ(Column(0).FirstFaceUpOnTop(), 1);
    EXPECT_EQ(game->Layout().Shape(FortyThievesGame::ColumnPile(0)).place, (Point{250, 180}));
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.05 * 1.05 * 0.8);
    // As many face-down rows as rows: every card face down, each column
    // turned up by a click; with AutoFlip the deal turns them up itself.
    Start(kForty, {{kThievesRows, 2}, {kThievesRowsFaceDown, 3}});
    // Three face-down rows over two rows leave both cards face down: FirstFaceUpOnTop is 2, the
    // count of the column.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(Column(c).FirstFaceUpOnTop(), 2) << c;
    EXPECT_FALSE(game->IsFinished());
    Click(ColumnTop(3));
    EXPECT_TRUE(Column(3).TopFaceUp());
    Start(kForty, {{kThievesRows, 2}, {kThievesRowsFaceDown, 3}, {kThievesAutoFlip, 1}});
    // With AutoFlip each column's top is turned up at the deal, leaving one card face down below
    // it.
    for (int c = 0; c < 10; ++c) EXPECT_EQ(Column(c).FirstFaceUpOnTop(), 1) << c;
    // Stored numbers out of range play as the nearest in range.
    Start(kForty, {{kThievesColumns, 40}, {kThievesRows, -3}});
    EXPECT_EQ(game->Rules().columns, 10);
    EXPECT_EQ(game->Rules().rows, 1);
    ExpectBothPacks();
}

TEST_F(FortyThievesTest, NextCardFromTheDeckAndFilledInFoundations) {
    Start(kForty, {{kThievesStartCard, kStartCardFromDeck}});
    ASSERT_EQ(Foundation(0).Count(), 1);
    EXPECT_EQ(game->StartRank(), Foundation(0).Top().rank);
    // 40 column cards and the one start card leave 63 in the stock.
    EXPECT_EQ(Stock().Count(), 63);
    ExpectBothPacks();
    Start(kForty, {{kThievesStartCard, kSeven}, {kThievesFilledIn, 1}});
    for (int f = 0; f < 8; ++f) EXPECT_EQ(Foundation(f).Top(), C(f % 4, kSeven)) << f;
    // Eight Sevens home and forty cards dealt leave 104 − 48 = 56 in the stock.
    EXPECT_EQ(Stock().Count(), 104 - 8 - 40);
    ExpectBothPacks();
    // A Seven, the start rank, builds on no column; the ranks wrap below
    // the Two, so an Ace goes on a Two.
    Place({ColumnOf(0, Up({C(kHearts, kEight)})), ColumnOf(1, Up({C(kHearts, kSeven)})),
           ColumnOf(2, Up({C(kHearts, kTwo)})), ColumnOf(3, Up({C(kHearts, kRankAce)}))},
          FortyThievesGame::FoundationPile(7));
    // The Seven on the Eight is refused because the start rank never builds on a column.
    Drag(ColumnTop(1), NextOnColumn(0));
    EXPECT_EQ(Column(0).Count(), 1) << "a Seven is the start rank";
    // The Ace goes onto the Two, since the ranks wrap below the Two.
    Drag(ColumnTop(3), NextOnColumn(2));
    EXPECT_EQ(Column(2).Count(), 2);
}

TEST_F(FortyThievesTest, TheStockTurnsOneCardAndRecyclesOnlyAsTheOptionAllows) {
    Start(kForty);
    services.sounds.clear();
    ClickStock();
    EXPECT_EQ(Waste().Count(), 1);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    game->Undo();
    EXPECT_EQ(Waste().Count(), 0);
    // The unlisted cards go to foundation 7, so the stock is empty and the next click can only be
    // a recycle.
    Place({{FortyThievesGame::kWastePile, Up({C(kHearts, kFive), C(kHearts, kSix)})}}, FortyThievesGame::FoundationPile(7));
    const int undo = game->UndoCount();
    // Without the recycle option a click on the empty stock changes nothing and records no step.
    ClickStock();
    EXPECT_EQ(Waste().Count(), 2) << "no recycle by default";
    EXPECT_EQ(game->UndoCount(), undo);

    Start(kForty, {{kThievesRecycle, 1}});
    Place({{FortyThievesGame::kWastePile, Up({C(kHearts, kFive), C(kHearts, kSix)})}}, FortyThievesGame::FoundationPile(7));
    const int score = game->Score();
    services.sounds.clear();
    ClickStock();
    EXPECT_EQ(Stock().Count(), 2);
    // Turning the waste back reverses it, so the Six, last on the waste, is the stock's top and
    // comes out first.
    EXPECT_EQ(Stock().Top(), C(kHearts, kSix)) << "the top of the waste is turned first again";
    // A recycle costs 5 points and plays "shuffle.wav".
    EXPECT_EQ(game->Score(), score - 5);
    EXPECT_EQ(services.sounds.back(), "shuffle.wav");
    game->Undo();
    EXPECT_EQ(Waste().Count(), 2);
    // The undo puts the cards back on the waste, but the recycle count stays spent, so the click
    // does nothing.
    ClickStock();
    EXPECT_EQ(Waste().Count(), 2) << "the recycle stays used";
}

TEST_F(FortyThievesTest, ALongColumnShowsEveryCardAboveTheStatusBar) {
    // The longest column play can build: five dealt cards under a start
    // card and the twelve cards built on it.
    Start(kForty, {{kThievesRows, 5}});
    // Four Clubs and the Hearts Ace, then King to Two of Hearts from SuitRun: 5 + 12 = 17 cards.
    std::vector<Card> column = {C(kClubs, kTwo), C(kClubs, kThree), C(kClubs, kFour), C(kClubs, kFive), C(kHearts, kRankAce)};
    for (const Card card : SuitRun(kHearts, kRankKing, kTwo)) column.push_back(card);
    Place({ColumnOf(0, Up(column))});
    ASSERT_EQ(Column(0).Count(), 17);
    for (int i = 0; i < 17; ++i) {
        // At full spacing each card sits 15 below the last, so the 17th lies at 180 + 15·16 = 420.
        EXPECT_EQ(CardAt(0, i).y, 180 + 15 * i) << "the full fan fits";
        const Point at = CardAt(0, i);
        // The probe point lies a few pixels inside the card's top strip; only the top card's
        // group, index 16, is checked.
        const CardGroup* group = game->Hotspots().FindCardGroupAt(at.x + 5, at.y + 2);
        if (i == 16) {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->index, 16);
        }
    }
    EXPECT_LE(CardRect(CardAt(0, 16)).bottom, FortyThievesGame::kColumnBottom);
    // A column longer than play can build is squeezed, every card still
    // showing a strip to grab.
    Place({}, FortyThievesGame::ColumnPile(3));
    const int count = Column(3).Count();
    // Squeezed cards keep at least 2 pixels of each card showing between neighbours.
    for (int i = 1; i < count; ++i) EXPECT_GE(CardAt(3, i).y - CardAt(3, i - 1).y, 2) << i;
    EXPECT_LE(CardRect(CardAt(3, count - 1)).bottom, FortyThievesGame::kColumnBottom);
}

TEST_F(FortyThievesTest, OneUndoStepPerActionAndAPutBackCardTakesNone) {
    Start(kForty);
    const int undo = game->UndoCount();
    const Point top = ColumnTop(0);
    // A press and release at the same point lifts the top card and drops it where it was, which
    // counts as no move.
    game->OnMouseDown(top.x + 5, top.y + 5);
    game->OnMouseUp(top.x + 5, top.y + 5);
    EXPECT_EQ(game->UndoCount(), undo) << "picked up and put back";
    ExpectCutSnapshotRefused();
}

TEST_F(FortyThievesTest, OnlyFortyThievesReadsItsKey) {
    for (const FortyThievesVariant& variant : FortyThievesVariants()) {
        SCOPED_TRACE(variant.gameId);
        Start(variant.gameId);
        // The key exists after Start only for variants that read options, since Start deleted it
        // beforehand.
        EXPECT_EQ(store->KeyExists(RuleOptionKey("Forty Thieves")), variant.readsOptions);
        EXPECT_EQ(game->GetName(), variant.name);
        EXPECT_EQ(game->Rules().columns, variant.columns);
        EXPECT_EQ(game->Rules().rows, variant.rows);
        EXPECT_EQ(game->Rules().rowsFaceDown, variant.rowsFaceDown);
        EXPECT_EQ(game->Rules().movePartial, variant.movesRuns);
        EXPECT_EQ(game->Rules().filledIn, variant.acesOnFoundations);
        EXPECT_EQ(game->Rules().recycles, variant.recycles);
    }
}

// ---- the end of a deal ----

// Both packs on the foundations but the cards of `rest`, which lie in the
// columns of a five-column Forty Thieves as listed; nothing in the stock.
class FortyThievesEndTest : public FortyThievesTest {
protected:
    void FiveColumns(std::vector<std::vector<Card>> columns) {
        // Counters are copied from this deal below so the built table keeps the deal's start rank
        // and other counts.
        Start(kForty, {{kThievesColumns, 5}});
        Table table;
        for (const Pile& pile : game->Cards().Piles()) table.AddPile(pile.role);
        table.Counters() = game->Cards().Counters();
        std::vector<Card> away;
        for (const auto& column : columns) away.insert(away.end(), column.begin(), column.end());
        for (int f = 0; f < 8; ++f) {
            for (int step = 0; step < 13; ++step) {
                // Each foundation runs from the Ace upwards, wrapping to the Two; `f % 4` gives
                // foundations f and f + 4 the same suit.
                const Card card{f % 4, (kRankAce + step) % 13};
                // The first foundation of a suit stops where both copies
                // are away, the second where one is.
                const auto copies = std::count(away.begin(), away.end(), card);
                // For kBlockedHearts both Hearts Fives are in columns, so both Hearts foundations
                // stop at the Four; with only a King away, the first foundation takes all thirteen
                // and the second stops at the Queen.
                if (copies >= (f < 4 ? 2 : 1)) break;
                table.Push(FortyThievesGame::FoundationPile(f), card, true);
            }
        }
        for (std::size_t c = 0; c < columns.size(); ++c) {
            for (const Card card : columns[c]) table.Push(FortyThievesGame::ColumnPile(static_cast<int>(c)), card, true);
        }
        // The built table replaces the game's, so the end-of-deal checks run on it directly.
        SetTable(table);
    }
};

// The Hearts from the Five up in five columns: no top card builds on
// another or fits a foundation.
const std::vector<std::vector<Card>> kBlockedHearts = {
    {C(kHearts, kFive), C(kHearts, kSix), C(kHearts, kEight), C(kHearts, kRankKing)},
    {C(kHearts, kFive), C(kHearts, kSix), C(kHearts, kEight), C(kHearts, kRankKing)},
    {C(kHearts, kSeven), C(kHearts, kTen), C(kHearts, kQueen), C(kHearts, kJack)},
    {C(kHearts, kSeven), C(kHearts, kTen), C(kHearts, kQueen), C(kHearts, kJack)},
    {C(kHearts, kNine), C(kHearts, kNine)},
};

TEST_F(FortyThievesEndTest, ADealWithNothingToDoIsOverAndLost) {
    FiveColumns(kBlockedHearts);
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());
    services.autoGameOver = false;
    // Rebuilt with autoGameOver off, the same position is not declared over.
    FiveColumns(kBlockedHearts);
    EXPECT_FALSE(game->IsFinished()) << "without automatic game over the player gives up";
}

TEST_F(FortyThievesEndTest, MovesBetweenColumnsThatFreeACardKeepTheDealGoing) {
    // The Nine of Hearts can go onto a Ten, and the Five under it home.
    std::vector<std::vector<Card>> columns = kBlockedHearts;
    // Only one Five is in the columns, so the first Hearts foundation reaches the Five and the
    // second stops at the Four, ready for this Five.
    columns[4] = {C(kHearts, kFive), C(kHearts, kNine)};
    columns[0] = {C(kHearts, kNine), C(kHearts, kSix), C(kHearts, kEight), C(kHearts, kRankKing), C(kHearts, kTen)};
    columns[2] = {C(kHearts, kSeven), C(kHearts, kTen), C(kHearts, kQueen), C(kHearts, kJack)};
    columns[3] = {C(kHearts, kSeven), C(kHearts, kQueen), C(kHearts, kJack)};
    columns[1] = {C(kHearts, kSix), C(kHearts, kEight), C(kHearts, kRankKing)};
    // The Nine on column 4 can go onto column 0's Ten, baring the Five, which can then go to the
    // second Hearts foundation.
    FiveColumns(columns);
    EXPECT_FALSE(game->IsFinished());
    std::vector<Move> moves;
    game->ListMoves(game->Cards(), moves);
    EXPECT_FALSE(moves.empty());
}

TEST_F(FortyThievesEndTest, ACardMovingBackAndForthOrTakenBackAndReturnedIsNoMoveLeft) {
    // Forty Thieves: a Nine that can go from one Ten to the other, over a
    // King nothing goes on, and nothing else.
    Start(kForty);
    // Only the pile roles are copied here, not the counters; the table is handed straight to
    // ListMoves and HasMoveLeft.
    Table hop;
    for (const Pile& pile : game->Cards().Piles()) hop.AddPile(pile.role);
    hop.Push(FortyThievesGame::ColumnPile(0), C(kHearts, kRankKing), true);
    hop.Push(FortyThievesGame::ColumnPile(0), C(kHearts, kNine), true);
    hop.Push(FortyThievesGame::ColumnPile(1), C(kHearts, kTen), true);
    hop.Push(FortyThievesGame::ColumnPile(2), C(kHearts, kTen), true);
    std::vector<Move> moves;
    game->ListMoves(hop, moves);
    // ListMoves still finds the Nine's hop between the two Tens, but HasMoveLeft does not count it
    // as progress.
    EXPECT_FALSE(moves.empty());
    EXPECT_FALSE(game->HasMoveLeft(hop));
    // Under the King an Ace: a free column lets the King go, and the Ace home.
    Table ace = hop;
    // The King and Nine come off, and the Ace goes in beneath them; once the Nine hops away and
    // the King goes to an empty column, the Ace can go home.
    ace.Lift(FortyThievesGame::ColumnPile(0), 2);
    ace.Push(FortyThievesGame::ColumnPile(0), C(kHearts, kRankAce), true);
    ace.Push(FortyThievesGame::ColumnPile(0), C(kHearts, kRankKing), true);
    ace.Push(FortyThievesGame::ColumnPile(0), C(kHearts, kNine), true);
    EXPECT_TRUE(game->HasMoveLeft(ace));

    // Emperor: the Four of Hearts may go back onto the black Five and home
    // again, which brings nothing.
    Start(kEmperor);
    Table back;
    for (const Pile& pile : game->Cards().Piles()) back.AddPile(pile.role);
    for (const TableCard& tc : Built(kHearts, kFour)) back.Push(FortyThievesGame::FoundationPile(3), tc.card, true);
    back.Push(FortyThievesGame::ColumnPile(0), C(kSpades, kFive), true);
    moves.clear();
    // Moving the Four back onto the Five is a listed move, though it leads nowhere.
    game->ListMoves(back, moves);
    EXPECT_FALSE(moves.empty());
    EXPECT_FALSE(game->HasMoveLeft(back));
    // A card the stock can still bring after a recycle, or the first pass
    // through the stock, keeps it going.
    Table stock = back;
    // One face-down card in the stock is enough to keep the deal going.
    stock.Push(game->StockPile(), C(kSpades, kRankAce), false);
    EXPECT_TRUE(game->HasMoveLeft(stock));
}

TEST_F(FortyThievesEndTest, TheDealIsWonWithEveryCardHome) {
    FiveColumns({{C(kHearts, kRankKing)}});
    EXPECT_FALSE(game->IsFinished());
    // The King goes home to the second Hearts foundation, which completes all eight, so the deal
    // is won.
    DoubleClick(ColumnTop(0));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());

    // Octave is not won while its reserve holds a card.
    Start(kOctave);
    Table table;
    for (const Pile& pile : game->Cards().Piles()) table.AddPile(pile.role);
    for (int f = 0; f < 8; ++f) {
        // All eight foundations filled from Ace to King, the finished position.
        for (int step = 0; step < 13; ++step) table.Push(FortyThievesGame::FoundationPile(f), Card{f % 4, (kRankAce + step) % 13}, true);
    }
    EXPECT_TRUE(game->GoalReached(table));
    // The top of a full foundation is the King, so lifting one card and pushing it to a reserve
    // place leaves exactly one card off the foundations.
    const Card king = table.Lift(FortyThievesGame::FoundationPile(7), 1).front().card;
    table.Push(game->ReservePile(4), king, true);
    EXPECT_FALSE(game->GoalReached(table));
}

}  // namespace
}  // namespace quillon::test
