// Every built game of the catalogue, dealt: its name, its cards, where its
// piles lie, and its snapshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/game_names.h"
#include "engine/snapshot.h"
#include "games/game_factory.h"
#include "store_game_fixture.h"

namespace quillon::test {
namespace {

// The whole table as a rectangle; every card place a pile can have must fall inside it.
constexpr Rect kTable{0, 0, kTableWidth, kTableHeight};
// The in-game menu bar and the score panel lie over the top of the table.
constexpr Rect kMenuBar{54, 2, 54 + 752, 2 + 29};
// The score panel is tested separately from the menu bar, so a card place must clear both
// rectangles.
constexpr Rect kScorePanel{620, 0, 620 + 130, 50};

// Clipping inner to outer changes nothing only when inner lies wholly within outer, so a card that
// sticks out past any edge fails the check.
bool Inside(const Rect& inner, const Rect& outer) { return Intersection(inner, outer) == inner; }

// Each instance receives one catalogue game id as its parameter. The fixture supplies the game and
// StartWith.
class BuiltGamesTest : public StoreGameFixture<TableGame>, public testing::WithParamInterface<int> {};

TEST_P(BuiltGamesTest, DealsItsPackOnTheTableAndKeepsItThroughASnapshot) {
    // The id comes from BuiltIds through INSTANTIATE_TEST_SUITE_P at the end of this file.
    const int id = GetParam();
    // No option table and no values are passed, so every game deals with its own defaults.
    StartWith(id, {}, {});
    // The displayed name must match the catalogue's name for the same id, and the game must report
    // the id it was built with.
    EXPECT_EQ(game->GetName(), app::GameName(id));
    EXPECT_EQ(game->GameId(), id);

    // Whole packs: every card of the four suits once per pack, and the
    // joker games' one joker.
    std::map<std::pair<int, int>, int> copies;
    // Jokers are counted apart, so the map below holds only the suit and rank pairs.
    int jokers = 0;
    // Every card the table holds is counted, whatever pile it lies on.
    for (const Card card : game->Cards().SortedCards()) {
        if (card.IsJoker()) {
            ++jokers;
        } else {
            ++copies[{card.suit, card.rank}];
        }
    }
    // Only ids 28 and 29 are expected to hold a joker, and exactly one. Every other built game
    // must have none.
    EXPECT_EQ(jokers, id == 28 || id == 29 ? 1 : 0);
    // Exactly 52 distinct suit and rank pairs, so no card is missing from the pack and none is
    // invented.
    EXPECT_EQ(copies.size(), 52u);
    // The shoe reports the number of packs, which sets how many copies of each card are expected.
    const int packs = game->Shoe().Packs();
    EXPECT_GE(packs, 1);
    // Each pair must appear once per pack; a two-pack game, for example, needs each card exactly
    // twice. The suit and rank are printed when a count is off.
    for (const auto& [card, count] : copies) EXPECT_EQ(count, packs) << card.first << "," << card.second;

    // Every pile, with as many cards as the deal holds fanned out, stays on
    // the table and clear of the menu bar and the score panel.
    const int total = static_cast<int>(game->Cards().SortedCards().size());
    // Every pile index the table reports is checked, tableau, stock and foundations alike.
    for (int pile = 0; pile < game->Cards().PileCount(); ++pile) {
        // Hidden piles are not drawn, so where they lie is not checked.
        if (game->Layout().Shape(pile).look == PileLook::Hidden) continue;
        // Failures are labelled with the pile's layout name.
        SCOPED_TRACE(game->Layout().Shape(pile).name);
        // Index 0 is the pile's first place, and total - 1 is the place the last card would take
        // if every card of the deal were fanned on this one pile. A 104-card deal, for example,
        // checks places 0 and 103. This is the largest spread any pile can reach.
        for (const int index : {0, total - 1}) {
            // The place is asked for by index, whatever the pile holds now, and is turned into the
            // card's rectangle.
            const Rect card = CardRect(game->Layout().CardPlace(game->Cards(), pile, index));
            // The index is streamed so a failure shows whether the first or the farthest place
            // went astray.
            EXPECT_TRUE(Inside(card, kTable)) << index;
            EXPECT_FALSE(Overlaps(card, kMenuBar)) << index;
            EXPECT_FALSE(Overlaps(card, kScorePanel)) << index;
        }
    }

    // Snapshot round trip: the dealt table is written to bytes, then read back into a fresh Table.
    SnapshotWriter writer;
    game->Cards().Write(writer);
    SnapshotReader reader(writer.Bytes());
    Table read;
    // ASSERT stops the test here if the read fails, so the checks below never compare a half-read
    // table.
    ASSERT_TRUE(game->Cards().Read(reader, read));
    // The reader must have used every byte, so the writer emits nothing that Read skips.
    EXPECT_TRUE(reader.Complete());
    // The table read back must equal the live one.
    EXPECT_EQ(read, game->Cards());
}

// Rule settings that keep nothing: every value is its default, and the
// windows asked for are recorded.
class RecordingRuleSettings final : public RuleSettings {
public:
    // Returns each option's default in the table's own order and counts the call. A nonzero count
    // shows that the game asked the settings for its values.
    std::vector<int> Values(const RuleOptionTable& table) override {
        ++reads;
        std::vector<int> values;
        for (const RuleOption& option : table.options) values.push_back(option.defaultValue);
        return values;
    }
    // Counts every request for the settings dialog and always returns false.
    bool Edit(const RuleOptionTable&) override {
        ++edits;
        return false;
    }
    // Keeps each rules page's lines so the test can read back what would have been shown.
    void ShowRules(const RuleOptionTable&, std::vector<std::string> lines) override { pages.push_back(std::move(lines)); }

    // The three records start empty for each new game. The test creates a new settings object per
    // game.
    int reads = 0;
    int edits = 0;
    std::vector<std::vector<std::string>> pages;
};

// The games with rule options show their rules page; those that play with
// fixed values show those values and offer no settings dialog. The games
// without options have neither.
TEST(BuiltGameRules, EveryGameWithOptionsShowsTheValuesItPlaysBy) {
    // One row per game that has a rules page.
    struct Case {
        int id;
        // Editable games offer the settings dialog and read their values from the settings.
        bool editable;
        // Only the opening lines of the page are compared, so a page may carry more lines after
        // them.
        std::vector<std::string> firstLines;
    };
    // Games listed here must have a rules page. Any built game left out must have neither a rules
    // page nor options, which the second loop checks.
    const Case cases[] = {
        {31, true, {"Can move partial rows: No"}},
        {2, false, {"Can move partial rows: Yes"}},
        {11, true, {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 1"}},
        {49, false, {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 3"}},
        {28, true, {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 1", "Number of recycles: 0"}},
        {29, true, {"Can move partial rows: No", "Flip face down cards when available: No",
                    "Foundation already filled in: No", "Only King may fill in blank tableau: Yes", "Cards Dealt: 3",
                    "Number of recycles: 3", "Starting Card: Next Card from Deck"}},
        {58, false, {"Can move partial rows: Yes"}},
        {59, false, {"Can move partial rows: Yes"}},
        {25, true, {"Wrap around: No"}},
        {10, true, {"Starting Cards: A, 2, 3, 4"}},
        {22, false, {"Starting Cards: 2, 4, 6, 8"}},
        {40, true, {"Reserve Piles: 0", "Cards per Reserve Pile: 1", "Scoring Method: American"}},
        {16, true, {"Reserve Piles: 0", "Cards per Reserve Pile: 1"}},
        {36, true, {"Rows: 5", "Only shift cards after all possible moves: Yes"}},
        {43, true, {"Number of Rows: Seven", "Extra row of cards: No"}},
        {44, false, {"Number of Rows: Seven", "Extra row of cards: Yes"}},
        {53, true, {"Suit must be assembled before discarding: Yes", "Flip face down cards when available: No",
                    "Rows Dealt Face Down: 5", "Starting Card: Ace"}},
        {54, false, {"Suit must be assembled before discarding: Yes", "Flip face down cards when available: No",
                     "Rows Dealt Face Down: 5", "Starting Card: Ace"}},
        {60, false, {"Suit must be assembled before discarding: Yes", "Flip face down cards when available: No",
                     "Rows Dealt Face Down: 5", "Starting Card: Ace"}},
        {3, true, {"Can move partial rows: Yes", "Flip face down cards when available: No",
                   "Foundation already filled in: No", "Only King may fill in blank tableau: Yes",
                   "Starting Card: Next Card from Deck"}},
        {24, true, {"Can move partial rows: No", "Foundation already filled in: No",
                    "Use waste pile to fill in blank tableau: No", "Starting Card: Next Card from Deck",
                    "Number of recycles: 0"}},
        {45, true, {"Foundation already filled in: No", "Cards Dealt: 1", "Number of recycles: 2"}},
        {21, true, {"Can move partial rows: No", "Flip face down cards when available: No",
                    "Foundation already filled in: No", "Rows Dealt Face Down: 0", "Rows: 4", "Columns: 10",
                    "Number of recycles: 0", "Starting Card: Ace"}},
        {32, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 0", "Rows: 3", "Columns: 12"}},
        {33, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: Yes", "Rows Dealt Face Down: 0", "Rows: 3", "Columns: 13"}},
        {34, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 0", "Rows: 4", "Columns: 9"}},
        {38, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 2", "Rows: 4", "Columns: 10"}},
        {46, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 3", "Rows: 4", "Columns: 10"}},
        {27, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 1", "Rows: 3", "Columns: 10"}},
        {18, false, {"Can move partial rows: Yes", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 3", "Rows: 4", "Columns: 10"}},
        {35, false, {"Can move partial rows: Yes", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 2", "Rows: 4", "Columns: 9"}},
        {39, false, {"Can move partial rows: No", "Flip face down cards when available: No",
                     "Foundation already filled in: No", "Rows Dealt Face Down: 2", "Rows: 3", "Columns: 8",
                     "Number of recycles: 0", "Starting Card: Ace"}},
        {9, true, {"Foundation already filled in: No", "Cards Dealt: 1", "Number of recycles: 0", "Starting Card: Ace"}},
        {23, true, {"Foundation already filled in: No", "Cards Dealt: 1", "Number of recycles: 0",
                    "Starting Card: Next Card from Deck"}},
        {47, true, {"Foundation already filled in: Yes", "Cards Dealt: 1", "Number of recycles: 1", "Starting Card: Ace"}},
        {51, true, {"Foundation already filled in: No", "Cards Dealt: 1", "Number of recycles: 0",
                    "Starting Card: Next Card from Deck"}},
        {4, true, {"Foundation already filled in: No", "Starting Card: Ace"}},
    };
    // Each case gets its own canvas, services and settings, so the counters start at zero for
    // every game.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        test::RecordingCanvas canvas;
        test::FakeServices services;
        RecordingRuleSettings settings;
        // The game is built with the recording settings, so every read and edit request lands in
        // its counters.
        const auto game = CreateGame(c.id, canvas, services, settings);
        // ASSERT ends the case if the id builds no game, before it is dereferenced.
        ASSERT_NE(game, nullptr);
        // Dealing a new game is the point where an editable game reads its rule values.
        game->NewGame(0);
        EXPECT_TRUE(game->HasRulesPage());
        EXPECT_EQ(game->HasRuleOptions(), c.editable);
        // A fixed-value game must never call Values, and an editable one must call it at least
        // once.
        EXPECT_EQ(settings.reads > 0, c.editable) << "fixed values are never read from the settings";

        // The pending command is carried out by the next ProcessInput, which is expected to return
        // 1 here.
        game->SetPendingCommand(kCommandViewRules);
        EXPECT_EQ(game->ProcessInput(), 1);
        // Exactly one page is shown, no more.
        ASSERT_EQ(settings.pages.size(), 1u);
        const std::vector<std::string>& page = settings.pages.front();
        // Guards the std::equal below, which would otherwise read past the end of a short page.
        ASSERT_GE(page.size(), c.firstLines.size());
        // The expected lines must match the page's first lines in order. On a failure the page's
        // first line is printed.
        EXPECT_TRUE(std::equal(c.firstLines.begin(), c.firstLines.end(), page.begin())) << page.front();
        // Showing the rules must not leave the game paused once the page has been shown.
        EXPECT_FALSE(game->IsPaused()) << "the clock runs again once the page is closed";

        // Asking for the rule settings reaches Edit only for editable games, and then exactly
        // once.
        game->SetPendingCommand(kCommandRuleSettings);
        game->ProcessInput();
        EXPECT_EQ(settings.edits, c.editable ? 1 : 0);
    }
    // Every catalogue game not listed above is checked for having no rules at all.
    for (const BuiltGame& built : BuiltGames()) {
        // Ids already listed in cases are skipped.
        if (std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.id == built.id; })) continue;
        SCOPED_TRACE(built.id);
        test::RecordingCanvas canvas;
        test::FakeServices services;
        RecordingRuleSettings settings;
        const auto game = CreateGame(built.id, canvas, services, settings);
        game->NewGame(0);
        EXPECT_FALSE(game->HasRulesPage());
        EXPECT_FALSE(game->HasRuleOptions());
        EXPECT_EQ(settings.reads, 0);
        // Both commands are sent. Neither may show a page or open the settings.
        for (const int command : {kCommandViewRules, kCommandRuleSettings}) {
            game->SetPendingCommand(command);
            game->ProcessInput();
        }
        EXPECT_TRUE(settings.pages.empty());
        EXPECT_EQ(settings.edits, 0);
        // Ignoring the commands must not pause the game.
        EXPECT_FALSE(game->IsPaused());
    }
}

// Collects the catalogue's ids in catalogue order, one test instance per built game.
std::vector<int> BuiltIds() {
    std::vector<int> ids;
    for (const BuiltGame& built : BuiltGames()) ids.push_back(built.id);
    return ids;
}

// Runs BuiltGamesTest once for each id BuiltIds returns.
INSTANTIATE_TEST_SUITE_P(Catalogue, BuiltGamesTest, testing::ValuesIn(BuiltIds()));

}  // namespace
}  // namespace quillon::test
