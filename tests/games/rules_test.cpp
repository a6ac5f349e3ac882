// The rank cycle and the placing predicates.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/clock.h"
#include "games/rules.h"

namespace quillon {
namespace {

// Ranks count from the Two at 0, so the Six is 4, the Seven 5 and the Queen 10; the tests below
// show the cycle running on from the King to the Ace and from the Ace to the Two.
constexpr int kTwo = 0, kSix = 4, kSeven = 5, kQueen = 10;
// A default Card means no card: the top of an empty foundation in the foundation cases, and a
// moving card that must be refused in the tableau cases.
constexpr Card kNone{};

// RankDistance counts steps forward round the thirteen-rank cycle from its first argument to its
// second: Ace to Two is one step, and Seven to Six goes all the way round, twelve steps.
TEST(RankCycle, WrapsAtAceAndKing) {
    EXPECT_EQ(NextRank(kRankKing), kRankAce);
    EXPECT_EQ(NextRank(kRankAce), kTwo);
    EXPECT_EQ(PreviousRank(kRankAce), kRankKing);
    EXPECT_EQ(PreviousRank(kTwo), kRankAce);
    EXPECT_EQ(RankDistance(kRankAce, kTwo), 1);
    EXPECT_EQ(RankDistance(kSeven, kSix), 12);
    EXPECT_EQ(RankDistance(kSeven, kSeven), 0);
}

// Each case carries the predicate under test as a function pointer, so one loop checks all five
// placing rules.
TEST(TableauPredicates, ColourAndSuitRulesOverTheCycle) {
    struct Case {
        bool (*rule)(Card, Card);
        const char* name;
        Card moving, target;
        bool expected;
    };
    // Suits 1 and 3 share a colour and suit 0 has the other, so suit 1 against suit 3 tests colour
    // and suit apart.
    const Card redSix{1, kSix}, blackSeven{0, kSeven}, redSeven{3, kSeven}, sameSuitSeven{1, kSeven};
    const Case cases[] = {
        {OneLowerOtherColour, "red six on black seven", redSix, blackSeven, true},
        {OneLowerOtherColour, "red six on red seven", redSix, redSeven, false},
        {OneLowerOtherColour, "black seven on red six (upwards)", blackSeven, redSix, false},
        {OneLowerOtherColour, "black king on red ace wraps", {0, kRankKing}, {1, kRankAce}, true},
        {OneLowerOtherColour, "red ace on black two wraps", {1, kRankAce}, {0, kTwo}, true},
        {OneLowerOtherColour, "no card", kNone, blackSeven, false},
        {OneLowerOtherColour, "joker", {4, kRankJoker}, {0, kRankAce}, false},
        {OneLowerSameColour, "red six on red seven", redSix, redSeven, true},
        {OneLowerSameColour, "red six on black seven", redSix, blackSeven, false},
        {OneLowerOtherSuit, "six on seven of another red suit", redSix, redSeven, true},
        {OneLowerOtherSuit, "six on seven of its own suit", redSix, sameSuitSeven, false},
        {OneLowerSameSuit, "six on seven of its own suit", redSix, sameSuitSeven, true},
        {OneLowerSameSuit, "six on seven of the other red suit", redSix, redSeven, false},
        {OneHigherSameSuit, "seven on six of its suit", sameSuitSeven, redSix, true},
        {OneHigherSameSuit, "two on ace wraps", {2, kTwo}, {2, kRankAce}, true},
        {OneHigherSameSuit, "queen on ten skips", {2, kQueen}, {2, kRankTen}, false},
    };
    // The case name is streamed only when the expectation fails.
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.moving, c.target), c.expected) << c.name;
}

// An empty foundation takes only the start rank; after that, the next rank up the cycle in the
// same suit, except that the start rank itself never goes on a pile. With start Seven and the Six
// on top, the next card would be a Seven, so the foundation is full.
TEST(FoundationRule, StartRankOnlyOnEmptyAndThenUpTheCycle) {
    struct Case {
        Card moving, top;
        int startRank;
        bool expected;
    };
    const Case cases[] = {
        {{0, kRankAce}, kNone, kRankAce, true},
        {{0, kTwo}, kNone, kRankAce, false},
        {{0, kRankAce}, {1, kRankKing}, kRankAce, false},  // the start rank never goes on a pile
        {{0, kSeven}, kNone, kSeven, true},
        {{0, kRankAce}, kNone, kSeven, false},
        {{0, kRankAce}, {0, kRankKing}, kSeven, true},
        {{0, kTwo}, {0, kRankAce}, kSeven, true},
        {{0, kSeven}, {0, kSix}, kSeven, false},  // a full foundation takes nothing more
        {{1, kTwo}, {0, kRankAce}, kSeven, false},
    };
    // The failure message prints both cards by their codes and the start rank.
    for (const Case& c : cases) {
        EXPECT_EQ(FitsFoundation(c.moving, c.top, c.startRank), c.expected)
            << CardCode(c.moving) << " on " << CardCode(c.top) << ", start " << c.startRank;
    }
}

// A clock that always reports second 7, so every case builds its shoe against the same reading.
class SecondsClock final : public CalendarClock {
public:
    std::int64_t NowSeconds() const override { return 7; }
};

// A start card from the deck is the shoe's next card: drawn onto the first
// foundation, or with the foundations filled in only looked at.
TEST(StartCards, TheDeckDecidesTheRankAndFilledInLaysFourCards) {
    // laid is 1 only when the rank comes from the deck without filling in; a given rank laid
    // without filling in puts nothing down.
    struct Case {
        int startCard;
        bool filledIn;
        int laid;  // cards on the foundations
    };
    const Case cases[] = {{kStartCardFromDeck, false, 1}, {kStartCardFromDeck, true, 4}, {kSeven, false, 0}, {kSeven, true, 4}};
    for (const Case& c : cases) {
        // The trace key packs both fields into one number: a Seven with the foundations filled in
        // gives 5 * 10 + 1 = 51.
        SCOPED_TRACE(c.startCard * 10 + c.filledIn);
        const SecondsClock clock;
        CardShoe shoe(clock);
        shoe.IncludeAll();
        shoe.Shuffle();
        // The next card is read before laying, since drawing it onto a foundation takes it out of
        // the shoe.
        const Card next = shoe.Peek(0);
        Table table;
        for (int f = 0; f < 4; ++f) table.AddPile(PileRole::Foundation);
        // The four foundations are the table's piles 0 to 3, added in that order, so
        // table.At(suit) below reads the foundation that suit's card should land on.
        const int rank = LayStartCards(shoe, table, 0, c.startCard, c.filledIn);
        EXPECT_EQ(rank, c.startCard == kStartCardFromDeck ? next.rank : c.startCard);
        EXPECT_EQ(static_cast<int>(table.SortedCards().size()), c.laid);
        EXPECT_EQ(shoe.Left() + c.laid, 52) << "no card is both laid and left in the shoe";
        // The fill-in flag sits in the loop condition, so the loop body runs only for filled-in
        // cases.
        for (int suit = 0; c.filledIn && suit < 4; ++suit) {
            EXPECT_EQ(table.At(suit).Top(), (Card{suit, rank}));
            EXPECT_FALSE(shoe.IsIncluded(suit, rank));
        }
        // With one card laid, that card is the shoe's next card, drawn onto the first foundation.
        if (c.laid == 1) {
            EXPECT_EQ(table.At(0).Top(), next);
        }
    }
}

// Three at a time, the stock offers every third card, then its last; a turn
// back starts the next pass with the former top of the waste.
TEST(StockCandidates, EveryCardATurnLeavesOnTopOfTheWaste) {
    Table table;
    const int stock = table.AddPile(PileRole::Stock);
    const int waste = table.AddPile(PileRole::Waste);
    // Stock top last: the Two is turned first.
    for (int rank = 6; rank >= 0; --rank) table.Push(stock, Card{0, rank}, false);
    table.Push(waste, Card{1, kQueen}, true);
    // The waste's Queen is the only suit 1 card, so mapping it to -1 keeps it apart from the
    // stock's suit 0 ranks.
    auto ranks = [](const std::vector<Card>& cards) {
        std::vector<int> out;
        for (const Card card : cards) out.push_back(card.suit == 1 ? -1 : card.rank);
        return out;
    };
    // The result starts with the waste's current top, the card already in play before any turn;
    // then the top of each turn of three: 0 1 [2], 3 4 [5], and the short last turn [6].
    EXPECT_EQ(ranks(CardsTheStockBrings(table, stock, waste, 3, 0, 5)), (std::vector<int>{-1, 2, 5, 6}));
    EXPECT_EQ(ranks(CardsTheStockBrings(table, stock, waste, 1, 0, 5)), (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6}));
    // After a turn back the last card turned comes first: 8 7 6 | 5 4 3 | 2 Q.
    EXPECT_EQ(ranks(CardsTheStockBrings(table, stock, waste, 3, 1, 1)), (std::vector<int>{-1, 2, 5, 6, 4, 1, -1}));
    // The extra passes are capped by both of the last two arguments: a turn back allowed with 0 as
    // the last argument adds no pass, so the result equals the single pass above.
    EXPECT_EQ(CardsTheStockBrings(table, stock, waste, 3, 1, 0).size(), 4u) << "no pass beyond the limit";
    // Because the stock is never changed, every call above reads the same seven cards.
    EXPECT_EQ(table.At(stock).Count(), 7) << "the table itself is left as it is";
}

// Columns by their cards (face-down ones in brackets) and the cards that can
// still come into play: does the position offer a move?
TEST(AlternateColourAnalysis, FindsMovesThatLeadSomewhere) {
    // Only the first foundation is started, with the Ace of suit 1, so the Two of suit 1 can go
    // home and any other suit goes home only from an Ace.
    const Card redFive{1, 3}, blackSix{0, kSix}, redSix{3, kSix}, blackKing{2, kRankKing}, redTwo{1, kTwo},
        blackNine{0, 7};
    struct Case {
        const char* name;
        std::vector<std::vector<TableCard>> columns;
        std::vector<PlayableCard> candidates;
        bool movePartial = false;
        bool takesAny = false;
        bool expected;
    };
    // A card laid face down under a column's open cards, to show whether a move uncovers it.
    const TableCard down{blackNine, false};
    const Case cases[] = {
        {"nothing fits", {{{redFive, true}}, {{redSix, true}}}, {}, false, false, false},
        {"a candidate builds on a column", {{{blackSix, true}}}, {{redFive}}, false, false, true},
        {"a candidate fills an empty column", {{}}, {{blackKing, true}}, false, false, true},
        {"a candidate an empty column refuses", {{}}, {{redFive, false}}, false, false, false},
        {"a candidate goes home", {{{redFive, true}}}, {{Card{0, kRankAce}}}, false, false, true},
        {"a run uncovers a face-down card", {{down, {redFive, true}}, {{blackSix, true}}}, {}, false, false, true},
        {"a run would only empty its column", {{{redFive, true}}, {{blackSix, true}}}, {}, false, false, false},
        {"... which any card may then fill", {{{redFive, true}}, {{blackSix, true}}}, {}, false, true, true},
        {"a King may leave its face-down cards for an empty column", {{down, {blackKing, true}}, {}}, {}, false, false,
         true},
        {"a part of a run moves and frees a card for home",
         {{{Card{2, kRankAce}, true}, {redFive, true}}, {{blackSix, true}}}, {}, true, false, true},
        {"... but only with partial moves", {{{Card{2, kRankAce}, true}, {redFive, true}}, {{blackSix, true}}}, {},
         false, false, false},
        {"a column top goes home", {{{redTwo, true}}}, {}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlternateColourPosition position;
        std::vector<Pile> piles;
        for (const auto& cards : c.columns) piles.push_back({PileRole::Tableau, cards});
        for (const Pile& pile : piles) position.columns.push_back(OpenColumnOf(pile));
        // With start rank Ace, the other three foundations take only an Ace, so an Ace candidate
        // or an Ace freed under a run counts as a move home.
        position.foundationTops = {Card{1, kRankAce}, Card{}, Card{}, Card{}};
        position.candidates = c.candidates;
        position.startRank = kRankAce;
        position.movePartial = c.movePartial;
        position.emptyColumnTakesAny = c.takesAny;
        // Unless any card may fill an empty column, only a King does, which is why the King with
        // face-down cards under it may move to the empty column.
        position.emptyColumnRank = kRankKing;
        EXPECT_EQ(AlternateColourMoveLeft(position), c.expected);
    }
}

// Ranks alone, suits dropped, since every card in the next test is suit 0.
std::vector<int> Ranks(const std::vector<Card>& cards) {
    std::vector<int> ranks;
    for (const Card card : cards) ranks.push_back(card.rank);
    return ranks;
}

// Turning the waste back puts its top card on top of the stock, so each pass
// draws the cards in the opposite order of the one before.
TEST(StockCandidates, TurnTopsOfThisPassAndOfEachPassAfterATurnBack) {
    // Stock 1..5 with 5 on top, waste 6 and 7 with 7 on top.
    Table table;
    const int stock = table.AddPile(PileRole::Stock);
    const int waste = table.AddPile(PileRole::Waste);
    for (const int rank : {1, 2, 3, 4, 5}) table.Push(stock, Card{0, rank}, false);
    for (const int rank : {6, 7}) table.Push(waste, Card{0, rank}, true);
    struct Case {
        int cardsDealt, recycles;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // Turns of three from the top: 5 4 [3], then 2 [1] (the last, short turn).
        {3, 0, {7, 3, 1}},
        // Laid out after this pass: 6 7 5 4 3 2 1; the next pass draws 1 2 [3] 4 5 [7] [6].
        {3, 1, {7, 3, 1, 3, 7, 6}},
        // The pass after that draws 6 7 [5] 4 3 [2] [1].
        {3, 2, {7, 3, 1, 3, 7, 6, 5, 2, 1}},
        {1, 0, {7, 5, 4, 3, 2, 1}},
        {3, 99999, {7, 3, 1, 3, 7, 6, 5, 2, 1}},
    };
    // The last argument stays at 2, so allowing 99999 turns back gives the same two extra passes
    // as allowing 2.
    for (const Case& c : cases) {
        EXPECT_EQ(Ranks(CardsTheStockBrings(table, stock, waste, c.cardsDealt, c.recycles, 2)), c.expected)
            << c.cardsDealt << " dealt, " << c.recycles << " turns back";
    }
    Table empty;
    empty.AddPile(PileRole::Stock);
    empty.AddPile(PileRole::Waste);
    // An empty stock and waste bring nothing, not even a leading waste top, whatever the turns
    // back allowed.
    EXPECT_TRUE(CardsTheStockBrings(empty, 0, 1, 1, 5, 2).empty());
}

}  // namespace
}  // namespace quillon
