// Canfield and Selective Canfield: deal, options, building rules, the reserve
// and its automatic fill, the choice of the base card, undo and the end of a
// deal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "games/canfield.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// Game ids passed to StartWith. The tests tell the two variants apart only by comparing an id with
// kSelective.
constexpr int kCanfield = 11, kSelective = 49;
// Rank indices count up from the Two at 0, one per rank, to the Queen at 10. King and Ace come
// from kRankKing and kRankAce, and FoundationRun wraps rank arithmetic modulo 13.
constexpr int kTwo = 0, kThree = 1, kFour = 2, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kNine = 7, kTen = 8,
              kJack = 9, kQueen = 10;

using Game = CanfieldGame;

// A Canfield table by its parts. Foundation 0 holds the base card at least;
// each foundation is given by its top card, the cards of its suit from the
// base rank up lying under it. The cards on none of the parts lie face down
// in the stock.
struct CanfieldTable {
    // Gives the rank that every foundation run starts from. The card itself is laid only on
    // foundation 0, and only when that foundation has no top.
    Card base;
    // For example, a base Two of Clubs and a top Four of Spades lay the Two, Three and Four of
    // Spades, bottom first.
    std::array<Card, Game::kFoundations> foundations{};  // foundation 0: none means the base card alone
    std::vector<Card> waste;                              // bottom first
    std::vector<Card> reserve;                            // bottom first; only the top lies face up
    std::array<std::vector<Card>, Game::kColumns> columns;
    // Copied into the table's counters. The stock tests read it as the number of cards the last
    // stock turn dealt.
    int lastTurn = 0;
};

// Starts a deal, swaps its table for one laid out from a CanfieldTable, and drives the game with
// mouse events at the points its layout gives.
class CanfieldTest : public StoreGameFixture<CanfieldGame> {
protected:
    // Options left out keep the values StartWith reads otherwise. Each listed option goes in as an
    // integer id and value, alongside Canfield's option table.
    void Start(int id, const std::vector<std::pair<CanfieldOption, int>>& options = {}) {
        // Copies the pairs, converting each option id to an int.
        std::vector<std::pair<int, int>> values(options.begin(), options.end());
        StartWith(id, CanfieldRuleOptions(), values);
    }

    // Returns the cards of top's suit from rank base up to top, bottom first, or nothing when top
    // is none. With base 9 and top rank 1 the ranks run 9, 10, 11, 12, 0, 1; a top of the base
    // rank gives that one card.
    static std::vector<Card> FoundationRun(int base, Card top) {
        std::vector<Card> run;
        if (top.IsNone()) return run;
        // The modulo step wraps from 12 back to 0, so a top below the base rank is reached by
        // going round. Any top rank from 0 to 12 ends the loop within 13 steps.
        for (int rank = base; rank != top.rank; rank = (rank + 1) % 13) run.push_back({top.suit, rank});
        run.push_back(top);
        return run;
    }

    // Lays out foundations, reserve, columns and waste in that order and lets Arranged put the
    // remaining cards in the stock. It then sets lastTurn on the result before SetTable hands the
    // table to the game.
    void Arrange(const CanfieldTable& parts) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (int f = 0; f < Game::kFoundations; ++f) {
            const Card top = parts.foundations[static_cast<std::size_t>(f)];
            // Foundation 0 keeps the base card even when its top is none, so a table from Arrange
            // always has a base rank. Other foundations given none stay empty.
            const std::vector<Card> run = f == 0 && top.IsNone() ? std::vector<Card>{parts.base}
                                                                 : FoundationRun(parts.base.rank, top);
            piles.push_back({Game::FoundationPile(f), Up(run)});
        }
        // The reserve is laid face down and only its last card, the top, is turned up. An empty
        // reserve stays empty.
        std::vector<TableCard> reserve = Down(parts.reserve);
        if (!reserve.empty()) reserve.back().faceUp = true;
        piles.push_back({Game::kReservePile, reserve});
        for (int c = 0; c < Game::kColumns; ++c) piles.push_back({Game::ColumnPile(c), Up(parts.columns[static_cast<std::size_t>(c)])});
        piles.push_back({Game::kWastePile, Up(parts.waste)});
        Table table = StoreGameFixture::Arranged(piles, game->StockPile());
        // Set on the arranged table before SetTable, so the game starts from the given count.
        table.Counters().lastTurn = parts.lastTurn;
        SetTable(table);
    }

    // Press, move and release each land five pixels inside the given point, so a point at a card's
    // corner still hits that card.
    void Drag(Point from, Point to) {
        game->OnMouseDown(from.x + 5, from.y + 5);
        game->OnMouseMove(to.x + 5, to.y + 5);
        game->OnMouseUp(to.x + 5, to.y + 5);
    }

    const Pile& At(int pile) const { return game->Cards().At(pile); }
    const Pile& Column(int c) const { return At(Game::ColumnPile(c)); }
    Point ColumnTop(int c) const { return TopOf(Game::ColumnPile(c)); }
    // The place a further card on column c would take, used as the drop point for building on it.
    Point NextOnColumn(int c) const { return game->Layout().NextCardPlace(game->Cards(), Game::ColumnPile(c)); }
    // Counts the face-down cards of the pile, used to check how the reserve is dealt.
    int FaceDown(int pile) const {
        const auto& cards = At(pile).cards;
        return static_cast<int>(std::count_if(cards.begin(), cards.end(), [](const TableCard& tc) { return !tc.faceUp; }));
    }
};

TEST_F(CanfieldTest, DealsReserveBaseCardAndColumnsOrFiveCardsToChooseFrom) {
    for (const int id : {kCanfield, kSelective}) {
        SCOPED_TRACE(id);
        Start(id);
        // The reserve gets 13 cards, all face down but the top.
        EXPECT_EQ(At(Game::kReservePile).Count(), 13);
        EXPECT_EQ(FaceDown(Game::kReservePile), 12);
        EXPECT_TRUE(At(Game::kReservePile).TopFaceUp());
        // 52 cards less 13 in the reserve, 1 base card and 4 column cards leaves 34. In Selective
        // the 5 cards to choose from stand in for those 5.
        EXPECT_EQ(At(game->StockPile()).Count(), 34);
        EXPECT_TRUE(At(Game::kWastePile).Empty());
        const bool selective = id == kSelective;
        EXPECT_EQ(At(Game::FoundationPile(0)).Count(), selective ? 0 : 1);
        // Before a base card is chosen, BaseRank gives -1.
        EXPECT_EQ(Game::BaseRank(game->Cards()), selective ? -1 : At(Game::FoundationPile(0)).Top().rank);
        for (int c = 0; c < Game::kColumns; ++c) EXPECT_EQ(Column(c).Count(), selective ? 0 : 1) << c;
        EXPECT_EQ(game->ChoosingBaseCard(game->Cards()), selective);
        // The 11 piles are 4 foundations, the reserve, 4 columns, the waste and the stock;
        // Selective adds its 5 choice piles for 16.
        EXPECT_EQ(game->Cards().PileCount(), selective ? 16 : 11);
        EXPECT_FALSE(game->IsFinished());
        ExpectEveryCardOnce();
    }
}

TEST_F(CanfieldTest, OnlyCanfieldReadsItsOptionsAndFactorsFollowThem) {
    // Selective is started first, so the absent key shows that starting it writes none of the
    // Canfield options.
    const std::string key = RuleOptionKey("Canfield");
    Start(kSelective);
    EXPECT_FALSE(store->KeyExists(key));
    // Selective's factor and rules lines are fixed: three cards dealt and no limit on recycles.
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.08);
    EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Can move partial rows: No", "Fill from stock only: Yes",
                                                             "Cards Dealt: 3", "Number of recycles: Infinite"}));
    EXPECT_FALSE(game->HasRuleOptions());

    Start(kCanfield);
    // Starting Canfield with no options leaves its defaults in the store, with FillFromStock
    // stored as 1.
    EXPECT_EQ(store->QueryDword(key, "FillFromStock").value, 1u);
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.9);
    EXPECT_EQ(game->RulesLines(), (std::vector<std::string>{"Can move partial rows: No", "Fill from stock only: Yes",
                                                             "Cards Dealt: 1", "Number of recycles: 0"}));
    Start(kCanfield, {{kCanfieldMovePartial, 1}, {kCanfieldFillFromStock, 0}, {kCanfieldCardsDealt, 2}});
    // MovePartial on, FillFromStock off and CardsDealt set to 2 give a product of two multipliers
    // in place of the default 0.9.
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 0.95 * 1.1);
}

// A stored recycle count that no radio button offers plays, and shows, as
// the nearest one that does.
TEST_F(CanfieldTest, StoredRecyclesOutsideTheChoicesPlayAsTheNearestChoice) {
    // Each pair is a stored value and the recycle count it plays as. The cases cover a negative
    // value, an odd small one, an offered one and two large ones that land on different choices.
    const std::pair<int, int> cases[] = {{7, 4}, {-3, 0}, {50000, 4}, {60000, kInfiniteRecycles}, {2, 2}};
    for (const auto& [stored, played] : cases) {
        SCOPED_TRACE(stored);
        Start(kCanfield, {{kCanfieldRecycles, stored}});
        EXPECT_EQ(game->Rules().recycles, played);
        // The fourth rules line shows the value played, not the one stored.
        EXPECT_EQ(game->RulesLines()[3],
                  "Number of recycles: " + (played == kInfiniteRecycles ? "Infinite" : std::to_string(played)));
    }
}

TEST_F(CanfieldTest, FoundationsAndColumnsWrapRoundTheBaseRank) {
    Start(kCanfield);
    struct Case {
        const char* name;
        Card moving, target;  // target none: the pile is empty
        bool toFoundation;
        bool accepted;
    };
    // The base is the Jack of Diamonds throughout. Columns build down in alternating colours and
    // wrap from King to Ace to Two; a foundation starts only at the base rank and follows its suit
    // round from King to Ace.
    const Case cases[] = {
        {"base-rank Jack onto a red Queen", C(kClubs, kJack), C(kHearts, kQueen), false, true},
        {"King onto a red Ace", C(kSpades, kRankKing), C(kDiamonds, kRankAce), false, true},
        {"Ace onto a black Two", C(kHearts, kRankAce), C(kClubs, kTwo), false, true},
        {"same colour", C(kSpades, kTen), C(kClubs, kJack), false, false},
        {"equal rank", C(kHearts, kTen), C(kClubs, kTen), false, false},
        {"base rank onto an empty foundation", C(kHearts, kJack), Card{}, true, true},
        {"other rank onto an empty foundation", C(kHearts, kQueen), Card{}, true, false},
        {"Ace onto the King of its suit", C(kClubs, kRankAce), C(kClubs, kRankKing), true, true},
        {"other suit", C(kHearts, kRankAce), C(kClubs, kRankKing), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CanfieldTable p;
        p.base = C(kDiamonds, kJack);
        // Column 0 holds only the moving card, so an accepted move empties it and the reserve card
        // refills it. ExpectEveryCardOnce then checks that no card is lost or doubled.
        p.columns[0] = {c.moving};
        p.reserve = {C(kDiamonds, kNine)};
        if (c.toFoundation) {
            // Foundation 0 holds the base card, so the foundation cases use foundation 1.
            p.foundations[1] = c.target;
        } else {
            p.columns[1] = {c.target};
        }
        Arrange(p);
        // An empty foundation is hit at its fixed place; a column is hit where its next card would
        // lie.
        const Point to = c.toFoundation ? Game::FoundationPlace(1) : NextOnColumn(1);
        Drag(ColumnTop(0), to);
        const Pile& target = c.toFoundation ? At(Game::FoundationPile(1)) : Column(1);
        // The move counts as accepted only if the moving card is now the target's top.
        EXPECT_EQ(target.Top() == c.moving, c.accepted);
        ExpectEveryCardOnce();
    }
}

TEST_F(CanfieldTest, WhatAnEmptyColumnTakes) {
    struct Case {
        const char* name;
        bool fillFromStock;
        bool reserveEmpty;
        int from;  // the waste, or column 1
        bool accepted;
    };
    // With fill from stock on and cards in the reserve, an empty column waits for the reserve.
    // Once the reserve is empty, or with the option off, it takes a waste or column card.
    const Case cases[] = {
        {"fill from stock: a waste card waits for the reserve", true, false, Game::kWastePile, false},
        {"fill from stock: a column card waits too", true, false, Game::ColumnPile(1), false},
        {"fill from stock, reserve empty: any card", true, true, Game::kWastePile, true},
        {"fill from anywhere: a waste card", false, false, Game::kWastePile, true},
        {"fill from anywhere: a column card", false, false, Game::ColumnPile(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(kCanfield, {{kCanfieldFillFromStock, c.fillFromStock ? 1 : 0}});
        CanfieldTable p;
        p.base = C(kClubs, kTwo);
        p.waste = {C(kHearts, kNine)};
        // Column 1 keeps its Seven when the Six leaves, so that move never empties a column and
        // sets off a fill. With columns 2 and 3 holding cards, column 0 is the only empty one.
        p.columns[1] = {C(kSpades, kSeven), C(kHearts, kSix)};
        p.columns[2] = {C(kClubs, kQueen)};
        p.columns[3] = {C(kClubs, kFour)};
        if (!c.reserveEmpty) p.reserve = {C(kDiamonds, kFive)};
        Arrange(p);
        const Card moving = At(c.from).Top();
        // The drop goes to the column's own place, since it holds no card.
        Drag(TopOf(c.from), Game::ColumnPlace(0));
        EXPECT_EQ(Column(0).Top() == moving, c.accepted);
        ExpectEveryCardOnce();
    }
}

// Emptying a column while the reserve holds cards fills it at once: +5 for
// the move from the reserve and +5 for the fill, taken back with the move
// that emptied the column by one Undo.
TEST_F(CanfieldTest, EmptiedColumnIsFilledFromTheReserveInTheSameMove) {
    Start(kCanfield);
    CanfieldTable p;
    p.base = C(kClubs, kTwo);
    // Foundation 2 runs Two, Three, Four of Spades, so the Five of Spades in column 1 goes home
    // and empties its column.
    p.foundations[2] = C(kSpades, kFour);
    p.reserve = {C(kHearts, kNine), C(kDiamonds, kEight)};
    p.columns[0] = {C(kClubs, kQueen)};
    p.columns[1] = {C(kSpades, kFive)};
    p.columns[2] = {C(kClubs, kSeven)};
    p.columns[3] = {C(kClubs, kTen)};
    Arrange(p);
    const std::string before = Piles();
    Drag(ColumnTop(1), Game::FoundationPlace(2));
    EXPECT_EQ(At(Game::FoundationPile(2)).Top(), C(kSpades, kFive));
    // The reserve's top, the Eight of Diamonds, fills the column, leaving the Nine of Hearts as
    // the reserve's top.
    EXPECT_EQ(CardsOf(Game::ColumnPile(1)), (std::vector<Card>{C(kDiamonds, kEight)}));
    EXPECT_EQ(At(Game::kReservePile).Count(), 1);
    EXPECT_TRUE(At(Game::kReservePile).TopFaceUp()) << "the reserve's new top card is turned up";
    // 5 for the Five sent home from a column and 10 for the automatic fill.
    EXPECT_EQ(game->Score(), 5 + 10);
    // The move home and the fill form a single undo step.
    EXPECT_EQ(game->UndoCount(), 1);
    game->Undo();
    EXPECT_EQ(Piles(), before);

    Start(kCanfield, {{kCanfieldFillFromStock, 0}});
    Arrange(p);
    Drag(ColumnTop(1), Game::FoundationPlace(2));
    EXPECT_TRUE(Column(1).Empty()) << "without fill from stock the player fills the column";
    // Only the 5 for the move home; the column stays empty.
    EXPECT_EQ(game->Score(), 5);
    Drag(TopOf(Game::kReservePile), Game::ColumnPlace(1));
    EXPECT_EQ(Column(1).Top(), C(kDiamonds, kEight));
    // Filling by hand from the reserve adds 5, so this deal reaches 10 where the automatic fill
    // gave 15.
    EXPECT_EQ(game->Score(), 10);
}

TEST_F(CanfieldTest, ReserveAndWasteCardsScoreAndTheReserveTurnsUpItsNextCard) {
    Start(kCanfield);
    CanfieldTable p;
    p.base = C(kClubs, kTwo);
    p.waste = {C(kHearts, kSix), C(kClubs, kThree)};
    p.lastTurn = 1;
    p.reserve = {C(kSpades, kRankKing), C(kHearts, kNine)};
    p.columns[0] = {C(kSpades, kTen)};
    p.columns[1] = {C(kSpades, kSeven)};
    p.columns[2] = {C(kClubs, kQueen)};
    p.columns[3] = {C(kClubs, kSeven)};
    Arrange(p);
    // The Three of Clubs on the Two base scores 10 from the waste.
    Drag(TopOf(Game::kWastePile), Game::FoundationPlace(0));
    EXPECT_EQ(game->Score(), 10);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");
    // The Six of Hearts, now the waste's top, goes on the Seven of Spades for 5.
    Drag(TopOf(Game::kWastePile), NextOnColumn(1));
    EXPECT_EQ(game->Score(), 15);
    EXPECT_EQ(services.sounds.back(), "tableau.wav");
    // The Nine of Hearts goes from the reserve onto the Ten of Spades for 5, uncovering the King
    // of Spades.
    Drag(TopOf(Game::kReservePile), NextOnColumn(0));
    EXPECT_EQ(game->Score(), 20);
    EXPECT_EQ(At(Game::kReservePile).Top(), C(kSpades, kRankKing));
    EXPECT_TRUE(At(Game::kReservePile).TopFaceUp());
    // The Six of Hearts moves on to the Seven of Clubs.
    Drag(ColumnTop(1), NextOnColumn(3));
    EXPECT_EQ(Column(3).Top(), C(kHearts, kSix));
    EXPECT_EQ(game->Score(), 20) << "column to column scores nothing";
    // Each of the four moves is its own undo step.
    EXPECT_EQ(game->UndoCount(), 4);
}

// Without MovePartial the top card or the whole column moves; a column that
// has wrapped round past the base rank is longer than a suit and still moves
// whole.
TEST_F(CanfieldTest, WholeColumnsOrTopCardsMoveAndLongColumnsWrapRound) {
    Start(kCanfield);
    CanfieldTable p;
    p.base = C(kClubs, kFive);
    p.reserve = {C(kClubs, kSix)};
    // From the Four of Spades down round the cycle to the Two, then on to
    // the King, the Queen and the Jack: fourteen cards.
    std::vector<Card> run;
    // Adding 12 modulo 13 steps one rank down with wrap, so the run counts down from the Four
    // through 0 and on round.
    int rank = kFour;
    for (int i = 0; i < 14; ++i) {
        // Even positions are black (Spades at every fourth from the first, else Clubs) and odd
        // ones red, which keeps the column in alternating colours.
        const int suit = i % 2 == 0 ? (i % 4 == 0 ? kSpades : kClubs) : (i % 4 == 1 ? kHearts : kDiamonds);
        run.push_back(C(suit, rank));
        rank = (rank + 12) % 13;
    }
    p.columns[0] = run;
    // The red Five in column 1 can take the whole run, whose bottom card is the black Four of
    // Spades.
    p.columns[1] = {C(kHearts, kFive)};
    p.columns[2] = {C(kDiamonds, kQueen)};
    p.columns[3] = {C(kHearts, kSix)};
    Arrange(p);
    // Fourteen cards, one more than a suit holds.
    ASSERT_EQ(Column(0).Count(), 14);
    // A card in the middle is no group: the drag takes nothing.
    Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(0), 8), NextOnColumn(1));
    EXPECT_EQ(Column(0).Count(), 14);
    // Pressing the bottom card drags the whole column, so column 1 holds 1 + 14 = 15 cards.
    Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(0), 0), NextOnColumn(1));
    EXPECT_EQ(Column(1).Count(), 15);
    EXPECT_EQ(CardsOf(Game::ColumnPile(0)), (std::vector<Card>{C(kClubs, kSix)})) << "refilled from the reserve";
    ExpectEveryCardOnce();
    // One undo takes back the move and the refill together.
    game->Undo();
    EXPECT_EQ(Column(0).Count(), 14);

    Start(kCanfield, {{kCanfieldMovePartial, 1}});
    Arrange(p);
    // The Five of Spades and the Four on it go onto the Six of Hearts.
    Drag(game->Layout().CardPlace(game->Cards(), Game::ColumnPile(0), 12), NextOnColumn(3));
    EXPECT_EQ(CardsOf(Game::ColumnPile(3)), (std::vector<Card>{C(kHearts, kSix), run[12], run[13]}));
    // 14 less the two moved cards; the column is not emptied, so nothing refills it.
    EXPECT_EQ(Column(0).Count(), 12);
}

TEST_F(CanfieldTest, StockTurnsAndRecyclesAsTheOptionsSay) {
    // Automatic game over is off so the deal is not ended while the test keeps clicking the
    // emptied stock.
    services.autoGameOver = false;
    Start(kCanfield);
    // One card per click, so 34 clicks turn the whole stock.
    for (int i = 0; i < 34; ++i) ClickStock();
    EXPECT_TRUE(At(game->StockPile()).Empty());
    EXPECT_EQ(At(Game::kWastePile).Count(), 34);
    const int undos = game->UndoCount();
    ClickStock();
    EXPECT_EQ(At(Game::kWastePile).Count(), 34) << "no recycle by default";
    // The refused recycle adds no undo step.
    EXPECT_EQ(game->UndoCount(), undos);

    // Three cards per turn and one recycle allowed.
    Start(kCanfield, {{kCanfieldCardsDealt, 3}, {kCanfieldRecycles, 1}});
    for (int i = 0; i < 12; ++i) ClickStock();
    // Eleven turns of three take 33 cards and the twelfth turns the last one, so lastTurn is 1.
    EXPECT_EQ(game->Cards().Counters().lastTurn, 1);
    ClickStock();
    EXPECT_EQ(game->Cards().Counters().recyclesUsed, 1);
    // The recycle costs 5 from a score of 0.
    EXPECT_EQ(game->Score(), -5);
    EXPECT_EQ(services.sounds.back(), "shuffle.wav");
    game->Undo();
    // Undo puts the cards back but does not return the spent recycle.
    EXPECT_EQ(game->Cards().Counters().recyclesUsed, 1) << "a recycle once used stays used";
}

TEST_F(CanfieldTest, LastTurnCountFollowsTheWasteThroughUndo) {
    Start(kCanfield, {{kCanfieldCardsDealt, 3}});
    CanfieldTable p;
    p.base = C(kClubs, kTwo);
    p.waste = {C(kHearts, kSix)};
    p.lastTurn = 1;
    p.reserve = {C(kDiamonds, kNine)};
    // No column is empty.
    p.columns = {{{C(kSpades, kTen)}, {C(kClubs, kJack)}, {C(kClubs, kTen)}, {C(kHearts, kJack)}}};
    Arrange(p);
    // The turn deals three cards from the stock.
    ClickStock();
    EXPECT_EQ(game->Cards().Counters().lastTurn, 3);
    game->Undo();
    EXPECT_EQ(game->Cards().Counters().lastTurn, 1);
    // After undo the waste's top lies at the waste's own place, as after a one-card turn.
    EXPECT_EQ(TopOf(Game::kWastePile), Game::kWastePlace);
}

TEST_F(CanfieldTest, SelectiveCanfieldBaseCardIsChosenFromTheFive) {
    Start(kSelective);
    const std::vector<Card> five = {At(Game::ChoicePile(0)).Top(), At(Game::ChoicePile(1)).Top(),
                                    At(Game::ChoicePile(2)).Top(), At(Game::ChoicePile(3)).Top(),
                                    At(Game::ChoicePile(4)).Top()};
    const std::string dealt = Piles();
    // While the base is unchosen, the stock click turns no card, and clicks beside or just below a
    // choice card pick nothing.
    ClickStock();
    Click({Game::ChoicePlace(0).x - 20, Game::ChoicePlace(0).y});  // beside the first card
    Click({Game::ChoicePlace(2).x, Game::ChoicePlace(2).y + kCardHeight});  // below the third
    EXPECT_EQ(Piles(), dealt) << "no stock turn and no choice";
    // A click on a choice card is refused while the clock is paused.
    game->PauseClock();
    Click(Game::ChoicePlace(2));
    EXPECT_EQ(Piles(), dealt) << "refused while paused";
    game->ResumeClock();

    Click(Game::ChoicePlace(2));
    // The chosen card alone starts foundation 0 and sets the base rank. The other four go to
    // columns 0 to 3 in the order they were offered.
    EXPECT_EQ(CardsOf(Game::FoundationPile(0)), (std::vector<Card>{five[2]}));
    EXPECT_EQ(Game::BaseRank(game->Cards()), five[2].rank);
    const std::vector<Card> rest = {five[0], five[1], five[3], five[4]};
    for (int c = 0; c < Game::kColumns; ++c) EXPECT_EQ(CardsOf(Game::ColumnPile(c)), (std::vector<Card>{rest[static_cast<std::size_t>(c)]}));
    EXPECT_FALSE(game->ChoosingBaseCard(game->Cards()));
    EXPECT_EQ(game->Score(), 0);
    EXPECT_EQ(services.sounds.back(), "flip.wav");
    ExpectEveryCardOnce();
    ClickStock();
    // Selective turns three cards at a time.
    EXPECT_EQ(At(Game::kWastePile).Count(), 3);
    // Undo takes the turn back first, then the choice.
    EXPECT_EQ(game->UndoCount(), 2) << "the choice and the turn";
    game->Undo();
    game->Undo();
    EXPECT_EQ(Piles(), dealt) << "the five wait to be chosen again";
}

// With stock, waste and reserve gone, a card moved into an empty column
// that uncovers a card for a foundation keeps the deal going. Only black
// cards are left, so no card builds on another.
TEST_F(CanfieldTest, BlockedTestLooksAtTableauMovesThatFreeACard) {
    struct Case {
        const char* name;
        std::array<std::vector<Card>, Game::kColumns> columns;
        bool over;
    };
    // In the first case column 3 is empty, so the King of Clubs can move there and uncover the
    // Queen of Spades for the Spades foundation at the Jack. In the second every column holds
    // cards and no top fits a foundation.
    const Case cases[] = {
        {"the King of Clubs moved to the empty column frees the Queen of Spades",
         {{{C(kSpades, kQueen), C(kClubs, kRankKing)}, {C(kClubs, kQueen), C(kSpades, kRankKing)},
           {C(kSpades, kRankAce), C(kClubs, kRankAce)}, {}}},
         false},
        {"no column is free",
         {{{C(kSpades, kQueen), C(kClubs, kRankKing)}, {C(kClubs, kQueen), C(kSpades, kRankKing)},
           {C(kSpades, kRankAce)}, {C(kClubs, kRankAce)}}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(kCanfield);
        CanfieldTable p;
        p.base = C(kClubs, kTwo);
        // Clubs and Spades stand at the Jack, Diamonds and Hearts at the Ace. The ASSERT below
        // confirms that these and the columns take every card.
        p.foundations = {C(kClubs, kJack), C(kDiamonds, kRankAce), C(kSpades, kJack), C(kHearts, kRankAce)};
        p.columns = c.columns;
        Arrange(p);
        ASSERT_TRUE(At(game->StockPile()).Empty());
        game->CheckGameOver();
        EXPECT_EQ(game->IsFinished(), c.over);
        // Neither case is a win, since cards remain in the columns.
        EXPECT_FALSE(game->IsWon());
    }
}

TEST_F(CanfieldTest, DealIsNotOverBeforeTheStockHasBeenTurnedOnce) {
    Start(kCanfield);
    CanfieldTable p;
    p.base = C(kClubs, kTwo);
    // The stock still holds the rest of the pack and has never been turned.
    p.reserve = {C(kDiamonds, kTwo)};
    p.columns = {{{C(kSpades, kSix)}, {C(kHearts, kSix)}, {C(kClubs, kSix)}, {C(kDiamonds, kSix)}}};
    Arrange(p);
    game->CheckGameOver();
    EXPECT_FALSE(game->IsFinished());
    // The unturned stock counts as a move left even though no Six builds on another.
    EXPECT_TRUE(game->HasMoveLeft(game->Cards()));
}

TEST_F(CanfieldTest, WonWhenEveryCardIsOnTheFoundations) {
    Start(kCanfield);
    CanfieldTable p;
    p.base = C(kClubs, kTwo);
    // Hearts stand at the King, and the Ace of Hearts in column 0 is the one card not home.
    p.foundations = {C(kClubs, kRankAce), C(kDiamonds, kRankAce), C(kSpades, kRankAce), C(kHearts, kRankKing)};
    p.columns[0] = {C(kHearts, kRankAce)};
    Arrange(p);
    EXPECT_FALSE(game->IsFinished());
    // Sending that last card home ends the deal as a win.
    Drag(ColumnTop(0), Game::FoundationPlace(3));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
