// Spider, Spiderette and Will o' the Wisp: the deal, building and runs, the
// foundations, the stock, turning cards up, undo, the start card and the end
// of a deal.
#include <gtest/gtest.h>

#include "games/spider.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

constexpr int kSpider = 53, kSpiderette = 54, kWisp = 60;
// Rank codes count from zero at the Two. Raw numbers below use the same codes, so 2 is a Four, 7 a
// Nine, 8 a Ten and 9 a Jack.
constexpr int kTwo = 0, kThree = 1, kFive = 3, kSix = 4, kSeven = 5, kEight = 6, kQueen = 10;

// The cards of one suit from `high` down to `low` (rank codes, Ace high).
std::vector<Card> SuitRun(int suit, int high, int low) {
    std::vector<Card> cards;
    // Ranks are pushed from high down to low, so the list holds high - low + 1 cards, highest
    // first; King down to Two gives 12.
    for (int rank = high; rank >= low; --rank) cards.push_back({suit, rank});
    return cards;
}
// King down to Ace of a suit.
std::vector<Card> WholeSuit(int suit) {
    std::vector<Card> cards = SuitRun(suit, kRankKing, kTwo);
    // The Ace is coded above the King, so the descending run cannot reach it and it is appended
    // last, on top.
    cards.push_back({suit, kRankAce});
    return cards;
}
// Face-up cards over `faceDown` face-down ones.
std::vector<TableCard> Covered(const std::vector<Card>& cards, int faceDown) {
    std::vector<TableCard> column = Up(cards);
    // The first faceDown entries, the bottom of the column, are turned down; faceDown must not
    // exceed the card count.
    for (int i = 0; i < faceDown; ++i) column[static_cast<std::size_t>(i)].faceUp = false;
    return column;
}

class SpiderTest : public StoreGameFixture<SpiderGame> {
protected:
    void Start(int id, const std::vector<std::pair<int, int>>& options = {}) {
        // Tests that start Spider again with other options first delete the stored Spider key.
        StartWith(id, SpiderRuleOptions(), options);
    }
    const Pile& Column(int c) const { return game->Cards().At(game->ColumnPile(c)); }
    const Pile& Foundation(int f) const { return game->Cards().At(game->FoundationPile(f)); }
    // FirstFaceUpOnTop is read as the number of face-down cards under the face-up ones, as the
    // deal test's faceDown lists use it.
    int FaceDown(int c) const { return Column(c).FirstFaceUpOnTop(); }
    Point CardAt(int c, int index) const { return game->Layout().CardPlace(game->Cards(), game->ColumnPile(c), index); }
    Point ColumnTop(int c) const { return TopOf(game->ColumnPile(c)); }
    Point NextOnColumn(int c) const { return game->Layout().NextCardPlace(game->Cards(), game->ColumnPile(c)); }

    // The columns as listed, the rest of the packs in the stock (or, with
    // `rest` given, on that pile).
    void ArrangeColumns(const std::vector<std::vector<TableCard>>& columns, int rest = -1) {
        std::vector<std::pair<int, std::vector<TableCard>>> piles;
        for (std::size_t c = 0; c < columns.size(); ++c) piles.push_back({game->ColumnPile(static_cast<int>(c)), columns[c]});
        // A negative rest, the default, sends the leftover cards to the stock.
        Arrange(piles, rest < 0 ? game->StockPile() : rest);
    }


    // Every card of the variant's packs lies on the table as often as the
    // packs hold it.
    void ExpectWholePacks() const {
        std::vector<Card> expected;
        // One card of each suit and rank code per pack. The 104 that the long-column test asserts
        // for Spider is two packs.
        for (int pack = 0; pack < game->Variant().packs; ++pack) {
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 0; rank <= kRankAce; ++rank) expected.push_back({suit, rank});
            }
        }
        std::vector<Card> cards = game->Cards().SortedCards();
        // Both lists are compared in (suit, rank) order, so any missing, extra or duplicated card
        // fails the check.
        auto less = [](Card a, Card b) { return std::pair(a.suit, a.rank) < std::pair(b.suit, b.rank); };
        std::sort(expected.begin(), expected.end(), less);
        EXPECT_EQ(cards, expected);
    }
};

TEST_F(SpiderTest, EachVariantDealsItsOwnColumns) {
    struct Case {
        int id;
        std::vector<std::pair<int, int>> options;
        int stock;
        std::vector<int> sizes, faceDown;
        const char* sound;
    };
    // Spider deals 54 of its 104 cards, four columns of six and six of five, leaving 50 in the
    // stock. By default each column shows one card face up, while the rows option gives every
    // column the same face-down count. Spiderette deals 1 to 7 cards, 28 of one pack, and Will o'
    // the Wisp deals three rows of seven.
    const Case cases[] = {
        {kSpider, {}, 50, {6, 6, 6, 6, 5, 5, 5, 5, 5, 5}, {5, 5, 5, 5, 4, 4, 4, 4, 4, 4}, "deal.wav"},
        {kSpider, {{kSpiderRowsFaceDown, 4}}, 50, {6, 6, 6, 6, 5, 5, 5, 5, 5, 5}, {4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, "deal.wav"},
        {kSpider, {{kSpiderRowsFaceDown, 2}}, 50, {6, 6, 6, 6, 5, 5, 5, 5, 5, 5}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, "deal.wav"},
        {kSpider, {{kSpiderRowsFaceDown, 0}}, 50, {6, 6, 6, 6, 5, 5, 5, 5, 5, 5}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "deal.wav"},
        {kSpiderette, {}, 24, {1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6}, "flip.wav"},
        {kWisp, {}, 31, {3, 3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 2, 2}, "flip.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.options.size());
        // The stored options and the sound list are cleared so each case starts from its own
        // options and counts only its own deal sounds.
        store->DeleteKey(RuleOptionKey("Spider"));
        services.sounds.clear();
        Start(c.id, c.options);
        EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), c.stock);
        ASSERT_EQ(static_cast<int>(c.sizes.size()), game->Variant().columns);
        for (int k = 0; k < game->Variant().columns; ++k) {
            EXPECT_EQ(Column(k).Count(), c.sizes[static_cast<std::size_t>(k)]) << k;
            EXPECT_EQ(FaceDown(k), c.faceDown[static_cast<std::size_t>(k)]) << k;
        }
        // There is one deal sound per dealt card: for Spider, 2 × 52 − 50 = 54.
        EXPECT_EQ(std::count(services.sounds.begin(), services.sounds.end(), c.sound),
                  game->Variant().packs * 52 - c.stock);
        EXPECT_FALSE(game->IsFinished());
        ExpectWholePacks();
    }
}

TEST_F(SpiderTest, CardsBuildDownRegardlessOfSuitButNeverOnTheStartRank) {
    struct Case {
        std::vector<std::pair<int, int>> options;
        Card moving, target;
        bool accepted;
    };
    // Without a start card, a card goes on the next higher one of any suit and the Ace counts
    // below the Two, so no King goes on it. With the Seven as start card, nothing goes on a Seven,
    // and the ranks wrap so an Ace takes a King.
    const Case cases[] = {
        {{}, C(kHearts, kFive), C(kSpades, kSix), true},
        {{}, C(kHearts, kFive), C(kHearts, kSix), true},
        {{}, C(kHearts, kFive), C(kSpades, kSeven), false},
        {{}, C(kClubs, kRankAce), C(kClubs, kTwo), true},
        {{}, C(kClubs, kRankKing), C(kClubs, kRankAce), false},  // no run wraps past the Ace
        {{}, C(kClubs, kRankKing), C(kClubs, kQueen), false},
        {{{kSpiderStartCard, kSeven}}, C(kClubs, kSix), C(kClubs, kSeven), false},
        {{{kSpiderStartCard, kSeven}}, C(kClubs, kSeven), C(kClubs, kEight), true},
        {{{kSpiderStartCard, kSeven}}, C(kClubs, kRankAce), C(kClubs, kTwo), true},  // the ranks wrap below the Two
        {{{kSpiderStartCard, kSeven}}, C(kClubs, kRankKing), C(kClubs, kRankAce), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << CardCode(c.moving) << " on " << CardCode(c.target));
        store->DeleteKey(RuleOptionKey("Spider"));
        Start(kSpider, c.options);
        // The moving card lies on a King of Diamonds, so column 1 keeps a card either way and the
        // counts tell the cases apart.
        ArrangeColumns({Up({c.target}), Up({C(kDiamonds, kRankKing), c.moving})});
        const int score = game->Score();
        Drag(ColumnTop(1), NextOnColumn(0));
        EXPECT_EQ(Column(0).Count(), c.accepted ? 2 : 1);
        EXPECT_EQ(Column(1).Count(), c.accepted ? 1 : 2);
        EXPECT_EQ(game->Score(), score) << "a column move scores nothing";
        ExpectWholePacks();
    }
}

TEST_F(SpiderTest, OnlyRunsOfOneSuitArePickedUpAndAnEmptyColumnTakesAny) {
    Start(kSpider);
    // Column 0: a Nine under a run of three Spades, on top a Heart that breaks
    // it; column 1: Two, Ace, King of Clubs, which no run may wrap across.
    ArrangeColumns({Up({C(kClubs, 7), C(kSpades, 7), C(kSpades, kEight), C(kSpades, kSeven), C(kHearts, kSix)}),
                    Up({C(kClubs, kTwo), C(kClubs, kRankAce), C(kClubs, kRankKing)}), {}});
    // Counts the drag groups the hotspots hold for column c, one for each card a run can be lifted
    // from.
    auto groupsOf = [&](int c) {
        int groups = 0;
        for (const CardGroup& group : game->Hotspots().Groups()) groups += group.pile == game->ColumnPile(c) ? 1 : 0;
        return groups;
    };
    // The Heart breaks the Spade run, and the King is no run with the Ace under it, so each column
    // offers only its top card.
    EXPECT_EQ(groupsOf(0), 1) << "the Heart alone";
    EXPECT_EQ(groupsOf(1), 1) << "the King alone";
    Drag(ColumnTop(0), game->Layout().CardPlace(game->Cards(), game->ColumnPile(2), 0));
    EXPECT_EQ(Column(2).Count(), 1);
    EXPECT_EQ(groupsOf(0), 3) << "the Seven, the Eight and Seven, the Nine down to the Seven of Spades";
    // The whole Spade run moves by its lowest card, the Nine: not onto the
    // King, onto a Ten.
    Drag(CardAt(0, 1), NextOnColumn(1));
    EXPECT_EQ(Column(0).Count(), 4);
    // With a Ten of Hearts to build on, the same three-card run moves and leaves the Nine of Clubs
    // alone.
    ArrangeColumns({Up({C(kClubs, 7), C(kSpades, 7), C(kSpades, kEight), C(kSpades, kSeven)}), Up({C(kHearts, 8)}), {}});
    Drag(CardAt(0, 1), NextOnColumn(1));
    EXPECT_EQ(Column(1).Count(), 4);
    EXPECT_EQ(Column(0).Count(), 1);
    ExpectWholePacks();
}

TEST_F(SpiderTest, AWholeSuitGoesToAnEmptyFoundationForItsThirteenCards) {
    Start(kSpider);
    std::vector<Card> twelve = WholeSuit(kSpades);
    // Without its King the run goes from Queen to Ace, twelve cards, which the foundation refuses.
    twelve.erase(twelve.begin());
    ArrangeColumns({Up(WholeSuit(kSpades)), Up(twelve), Up({C(kHearts, kRankKing)})});
    services.sounds.clear();
    const int score = game->Score();
    // Twelve cards are refused.
    Drag(CardAt(1, 0), SpiderGame::FoundationPlace(0));
    EXPECT_EQ(Column(1).Count(), 12);
    Drag(CardAt(0, 0), SpiderGame::FoundationPlace(0));
    EXPECT_EQ(Foundation(0).Count(), 13);
    // The King goes down first, so the Ace ends on top.
    EXPECT_EQ(Foundation(0).Top(), C(kSpades, kRankAce));
    EXPECT_EQ(game->Score() - score, 65);
    EXPECT_EQ(services.sounds.back(), "foundation.wav");
    // The twelve grow to thirteen; the full foundation refuses them, an empty
    // one takes them by double-click on the King.
    Arrange({{game->FoundationPile(0), Up(WholeSuit(kSpades))},
             {game->ColumnPile(0), Up(WholeSuit(kSpades))},
             {game->ColumnPile(1), Up({C(kHearts, kRankKing)})}},
            game->StockPile());
    Drag(CardAt(0, 0), SpiderGame::FoundationPlace(0));
    EXPECT_EQ(Column(0).Count(), 13) << "a foundation holding a suit takes no other";
    // The double-click sends the run to the next empty foundation, number 1.
    DoubleClick(CardAt(0, 0));
    EXPECT_EQ(Column(0).Count(), 0);
    EXPECT_EQ(Foundation(1).Count(), 13);
    ExpectWholePacks();
}

TEST_F(SpiderTest, WithoutSuitAssembledSingleCardsBuildUpAndAFullFoundationIsClosed) {
    Start(kSpider, {{kSpiderSuitAssembled, 0}});
    // Column 0 has the Two of Hearts under the Ace; column 1 has the Three of Spades under the
    // Two.
    ArrangeColumns({Up({C(kHearts, kTwo), C(kHearts, kRankAce)}), Up({C(kSpades, kThree), C(kSpades, kTwo)})});
    DoubleClick(ColumnTop(0));
    EXPECT_EQ(Foundation(0).Top(), C(kHearts, kRankAce));
    Drag(ColumnTop(1), SpiderGame::FoundationPlace(0));
    EXPECT_EQ(Column(1).Count(), 2) << "another suit";
    DoubleClick(ColumnTop(0));
    EXPECT_EQ(Foundation(0).Count(), 2);
    // A runs of two is not a single card.
    ArrangeColumns({Up({C(kClubs, kTwo), C(kClubs, kRankAce)})});
    // Grabbing index 0 lifts the Two and the Ace together, and that pair is refused.
    Drag(CardAt(0, 0), SpiderGame::FoundationPlace(0));
    EXPECT_EQ(Column(0).Count(), 2);
    // Ace to King built singly fills a foundation: no second Ace on top.
    std::vector<Card> upward = WholeSuit(kHearts);
    // Reversed, the suit runs from Ace up to King, as a foundation built singly lies.
    std::reverse(upward.begin(), upward.end());
    Arrange({{game->FoundationPile(0), Up(upward)}, {game->ColumnPile(0), Up({C(kHearts, kRankAce)})}},
            game->StockPile());
    Drag(ColumnTop(0), SpiderGame::FoundationPlace(0));
    EXPECT_EQ(Foundation(0).Count(), 13);
    EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.25);
}

TEST_F(SpiderTest, TheStockDealsOneCardOntoEveryColumnEvenAnEmptyOne) {
    Start(kSpider);
    ArrangeColumns({{}, Up({C(kHearts, kFive)})});
    const int left = game->Cards().At(game->StockPile()).Count();
    ClickStock();
    // One card goes to each of the ten columns, including the empty column 0.
    EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), left - 10);
    for (int c = 0; c < 10; ++c) EXPECT_TRUE(Column(c).TopFaceUp()) << c;
    EXPECT_EQ(Column(0).Count(), 1);
    game->Undo();
    EXPECT_EQ(Column(0).Count(), 0);
    EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), left);

    // The last cards reach as many columns as they can; then the empty stock
    // does nothing and takes no undo step.
    services.autoGameOver = false;
    Start(kWisp);
    // Will o' the Wisp's 31 stock cards make four full rows of seven with three left over for
    // columns 0 to 2. Column 2 ends with 3 + 5 = 8 cards and column 3 with 3 + 4 = 7.
    for (int row = 0; row < 5; ++row) ClickStock();
    EXPECT_EQ(game->Cards().At(game->StockPile()).Count(), 0);
    EXPECT_EQ(Column(2).Count(), 8);
    EXPECT_EQ(Column(3).Count(), 7);
    const std::string piles = Piles();
    ClickStock();
    // The empty-stock click added no step, so this undo takes back the last row and the piles
    // change.
    game->Undo();
    EXPECT_NE(Piles(), piles) << "the one undo step takes back the last row, not a click that did nothing";
}

TEST_F(SpiderTest, TurningUpCardsByClickOrByThemselves) {
    Start(kSpider);
    // Column 0 is two face-down cards, column 1 is empty and column 2 holds one face-up card.
    ArrangeColumns({Down({C(kHearts, kFive), C(kClubs, kSix)}), {}, Up({C(kHearts, kEight)})});
    const int score = game->Score();
    Click(TopOf(game->ColumnPile(1)));
    EXPECT_EQ(game->Score(), score) << "an empty column is no card to turn";
    Click(ColumnTop(0));
    EXPECT_TRUE(Column(0).TopFaceUp());
    EXPECT_EQ(game->Score(), score + 5);

    store->DeleteKey(RuleOptionKey("Spider"));
    Start(kSpider, {{kSpiderAutoFlip, 1}});
    ArrangeColumns({Covered({C(kHearts, kFive), C(kClubs, kSeven)}, 1)});
    const std::string arranged = Piles();
    const int start = game->Score();
    // Moving the Seven into the empty column 1 uncovers the Five, which the auto-flip option turns
    // with the move.
    Drag(ColumnTop(0), game->Layout().CardPlace(game->Cards(), game->ColumnPile(1), 0));
    EXPECT_EQ(Column(1).Count(), 1);
    EXPECT_TRUE(Column(0).TopFaceUp()) << "turned up with the move";
    EXPECT_EQ(game->Score(), start + 5);
    game->Undo();
    EXPECT_EQ(Piles(), arranged) << "one undo step takes back the move and the turn";
    EXPECT_EQ(game->Score(), start - 5);
}

TEST_F(SpiderTest, NextCardFromTheDeckGivesTheStartRankAndShowsIt) {
    Start(kSpider, {{kSpiderStartCard, kStartCardFromDeck}});
    // The deck's next card is the first one dealt.
    EXPECT_EQ(game->StartRank(), Column(0).cards.front().card.rank);
    EXPECT_EQ(game->StatusLeft(), "Starting card: " + std::string(RankName(game->StartRank())));
    ExpectWholePacks();
    store->DeleteKey(RuleOptionKey("Spider"));
    Start(kSpider, {{kSpiderStartCard, kSeven}});
    // A fixed start card sets the rank directly and leaves the left status text empty.
    EXPECT_EQ(game->StartRank(), kSeven);
    EXPECT_EQ(game->StatusLeft(), "");
}

TEST_F(SpiderTest, OnlySpiderReadsItsKeyAndTheFactorFollowsTheRules) {
    const std::string key = RuleOptionKey("Spider");
    // Neither Spiderette nor Will o' the Wisp writes the Spider key, and both use the 1.875
    // factor.
    for (int id : {kSpiderette, kWisp}) {
        Start(id);
        EXPECT_FALSE(store->KeyExists(key)) << id;
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), 1.875);
    }
    struct Case {
        int suitAssembled, rows;
        double factor;
    };
    for (const Case& c : {Case{1, 5, 1.875}, Case{1, 0, 1.5}, Case{0, 2, 1.1}, Case{0, 0, 1.0}}) {
        Start(kSpider, {{kSpiderSuitAssembled, c.suitAssembled}, {kSpiderRowsFaceDown, c.rows}});
        EXPECT_DOUBLE_EQ(game->GetRuleFactor(), c.factor);
    }
}

TEST_F(SpiderTest, ALongColumnStaysAboveTheStatusBarAndEveryRunCanBeGrabbed) {
    Start(kSpider);
    // All 104 cards in one column, a whole suit face up on top: longer than
    // any column play can build, and still every card shows a strip.
    std::vector<TableCard> column;
    // All 104 cards start face down, in SortedCards order.
    for (const Card card : game->Cards().SortedCards()) column.push_back({card, false});
    std::vector<TableCard> run = Up(WholeSuit(kSpades));
    // One face-down copy of each Spade is removed, then the whole suit goes face up on top at
    // indices 91 to 103.
    for (const TableCard& tc : run) column.erase(std::find(column.begin(), column.end(), TableCard{tc.card, false}));
    column.insert(column.end(), run.begin(), run.end());
    Arrange({{game->ColumnPile(0), column}}, game->StockPile());
    ASSERT_EQ(Column(0).Count(), 104);
    for (int i = 0; i < 104; ++i) {
        const Rect card = CardRect(CardAt(0, i));
        EXPECT_LE(card.bottom, SpiderGame::kColumnBottom) << i;
        if (i > 0) {
            // Each card's top lies at least 2 below the previous card's place, so every card keeps
            // a strip to press.
            EXPECT_GE(card.top - CardAt(0, i - 1).y, 2) << i;
        }
    }
    // A press on the visible strip of each run card picks up the run from it.
    for (int i = 91; i < 104; ++i) {
        const Point at = CardAt(0, i);
        // The press point, 5 right and 1 below the card's place, falls inside that strip.
        const CardGroup* group = game->Hotspots().FindCardGroupAt(at.x + 5, at.y + 1);
        ASSERT_NE(group, nullptr) << i;
        EXPECT_EQ(group->index, i);
    }
    const Point king = CardAt(0, 91);
    // A press, release, double-click and release on the King sends the 13-card run to foundation
    // 0, leaving the 91 face-down cards.
    game->OnMouseDown(king.x + 5, king.y + 1);
    game->OnMouseUp(king.x + 5, king.y + 1);
    game->OnDoubleClick(king.x + 5, king.y + 1);
    game->OnMouseUp(king.x + 5, king.y + 1);
    EXPECT_EQ(Foundation(0).Count(), 13);
    EXPECT_EQ(Column(0).Count(), 91);
}

TEST_F(SpiderTest, TheDealEndsWhenNothingCanMoveAndIsWonWhenAllSuitsAreOut) {
    Start(kWisp);
    // The stock's cards lie on a foundation; single cards that build on none.
    const std::vector<TableCard> fill = Up({C(kClubs, kFive), C(kDiamonds, kFive), C(kClubs, kQueen), C(kHearts, kQueen)});
    auto withFill = [&](std::vector<std::vector<TableCard>> columns) {
        // Pads the columns up to seven with one fill card each. Fill has four cards, so at most
        // four columns can be added.
        for (std::size_t i = 0; columns.size() < 7; ++i) columns.push_back({fill[i]});
        return columns;
    };
    // A Five of Hearts, a Five of Spades and a Nine of Hearts build on nothing. The rest lies on
    // foundation 3 and the stock is empty, so the deal is over and lost.
    ArrangeColumns(withFill({Up({C(kHearts, kFive)}), Up({C(kSpades, kFive)}), Up({C(kHearts, 7)})}),
                   game->FoundationPile(3));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_FALSE(game->IsWon());

    struct Case {
        const char* name;
        std::vector<std::vector<TableCard>> columns;
    };
    const Case open[] = {
        {"a face-down card", withFill({Covered({C(kHearts, kFive)}, 1), Up({C(kSpades, kFive)}), Up({C(kHearts, 7)})})},
        {"an empty column for a card that covers another",
         {Up({C(kHearts, kFive), C(kDiamonds, kQueen)}), {}, Up({C(kSpades, kFive)})}},
        {"a card that moves off a face-down card",
         withFill({Covered({C(kHearts, kFive), C(kClubs, 9)}, 1), Up({C(kDiamonds, kQueen)}), Up({C(kHearts, 7)})})},
        {"a card that can join its own suit", withFill({Up({C(kHearts, 7), C(kHearts, 2)}), Up({C(kHearts, kFive)}), Up({C(kSpades, kFive)})})},
        {"runs that move to complete a suit",
         withFill({Up(SuitRun(kSpades, kRankKing, kSeven)), Up({C(kHearts, kFive), C(kSpades, kSix), C(kSpades, kFive),
                                                                C(kSpades, 2), C(kSpades, kThree), C(kSpades, kTwo)}),
                   Up({C(kHearts, 7), C(kSpades, kRankAce)})})},
    };
    // Each layout keeps a useful move. In the last one, the Six and Five of Spades go on the
    // Seven, the Four to Two go on the Five and the Ace goes on the Two, completing the Spades.
    for (const Case& c : open) {
        SCOPED_TRACE(c.name);
        ArrangeColumns(c.columns, game->FoundationPile(3));
        EXPECT_FALSE(game->IsFinished());
    }

    // The last suit leaves: won.
    std::vector<std::pair<int, std::vector<TableCard>>> piles;
    // Suit codes 0 to 3 are used directly: three suits fill foundations 0 to 2 and the fourth lies
    // whole in column 4.
    for (int f = 0; f < 3; ++f) piles.push_back({game->FoundationPile(f), Up(WholeSuit(f))});
    piles.push_back({game->ColumnPile(4), Up(WholeSuit(3))});
    Arrange(piles, game->StockPile());
    ASSERT_EQ(game->Cards().At(game->StockPile()).Count(), 0);
    // A double-click on the King at index 0 moves the last suit home.
    DoubleClick(CardAt(4, 0));
    EXPECT_TRUE(game->IsFinished());
    EXPECT_TRUE(game->IsWon());
}

}  // namespace
}  // namespace quillon::test
