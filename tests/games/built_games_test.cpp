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

constexpr Rect kTable{0, 0, kTableWidth, kTableHeight};
// The in-game menu bar and the score panel lie over the top of the table.
constexpr Rect kMenuBar{54, 2, 54 + 752, 2 + 29};
constexpr Rect kScorePanel{620, 0, 620 + 130, 50};

bool Inside(const Rect& inner, const Rect& outer) { return Intersection(inner, outer) == inner; }

class BuiltGamesTest : public StoreGameFixture<TableGame>, public testing::WithParamInterface<int> {};

TEST_P(BuiltGamesTest, DealsItsPackOnTheTableAndKeepsItThroughASnapshot) {
    const int id = GetParam();
    StartWith(id, {}, {});
    EXPECT_EQ(game->GetName(), app::GameName(id));
    EXPECT_EQ(game->GameId(), id);

    // Whole packs: every card of the four suits once per pack.
    std::map<std::pair<int, int>, int> copies;
    for (const Card card : game->Cards().SortedCards()) ++copies[{card.suit, card.rank}];
    EXPECT_EQ(copies.size(), 52u);
    const int packs = game->Shoe().Packs();
    EXPECT_GE(packs, 1);
    for (const auto& [card, count] : copies) EXPECT_EQ(count, packs) << card.first << "," << card.second;

    // Every pile, with as many cards as the deal holds fanned out, stays on
    // the table and clear of the menu bar and the score panel.
    const int total = static_cast<int>(game->Cards().SortedCards().size());
    for (int pile = 0; pile < game->Cards().PileCount(); ++pile) {
        if (game->Layout().Shape(pile).look == PileLook::Hidden) continue;
        SCOPED_TRACE(game->Layout().Shape(pile).name);
        for (const int index : {0, total - 1}) {
            const Rect card = CardRect(game->Layout().CardPlace(game->Cards(), pile, index));
            EXPECT_TRUE(Inside(card, kTable)) << index;
            EXPECT_FALSE(Overlaps(card, kMenuBar)) << index;
            EXPECT_FALSE(Overlaps(card, kScorePanel)) << index;
        }
    }

    SnapshotWriter writer;
    game->Cards().Write(writer);
    SnapshotReader reader(writer.Bytes());
    Table read;
    ASSERT_TRUE(game->Cards().Read(reader, read));
    EXPECT_TRUE(reader.Complete());
    EXPECT_EQ(read, game->Cards());
}

// Rule settings that keep nothing: every value is its default, and the
// windows asked for are recorded.
class RecordingRuleSettings final : public RuleSettings {
public:
    std::vector<int> Values(const RuleOptionTable& table) override {
        ++reads;
        std::vector<int> values;
        for (const RuleOption& option : table.options) values.push_back(option.defaultValue);
        return values;
    }
    bool Edit(const RuleOptionTable&) override {
        ++edits;
        return false;
    }
    void ShowRules(const RuleOptionTable&, std::vector<std::string> lines) override { pages.push_back(std::move(lines)); }

    int reads = 0;
    int edits = 0;
    std::vector<std::vector<std::string>> pages;
};

// The games with rule options show their rules page; those that play with
// fixed values show those values and offer no settings dialog. The games
// without options have neither.
TEST(BuiltGameRules, EveryGameWithOptionsShowsTheValuesItPlaysBy) {
    struct Case {
        int id;
        bool editable;
        std::vector<std::string> firstLines;
    };
    const Case cases[] = {
        {31, true, {"Can move partial rows: No"}},
        {2, false, {"Can move partial rows: Yes"}},
        {11, true, {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 1"}},
        {49, false, {"Can move partial rows: No", "Fill from stock only: Yes", "Cards Dealt: 3"}},
        {58, false, {"Can move partial rows: Yes"}},
        {59, false, {"Can move partial rows: Yes"}},
        {25, true, {"Wrap around: No"}},
        {36, true, {"Rows: 5", "Only shift cards after all possible moves: Yes"}},
        {43, true, {"Number of Rows: Seven", "Extra row of cards: No"}},
        {44, false, {"Number of Rows: Seven", "Extra row of cards: Yes"}},
        {53, true, {"Suit must be assembled before discarding: Yes", "Flip face down cards when available: No",
                    "Rows Dealt Face Down: 5", "Starting Card: Ace"}},
        {54, false, {"Suit must be assembled before discarding: Yes", "Flip face down cards when available: No",
                     "Rows Dealt Face Down: 5", "Starting Card: Ace"}},
        {60, false, {"Suit must be assembled before discarding: Yes", "Flip face down cards when available: No",
                     "Rows Dealt Face Down: 5", "Starting Card: Ace"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        test::RecordingCanvas canvas;
        test::FakeServices services;
        RecordingRuleSettings settings;
        const auto game = CreateGame(c.id, canvas, services, settings);
        ASSERT_NE(game, nullptr);
        game->NewGame(0);
        EXPECT_TRUE(game->HasRulesPage());
        EXPECT_EQ(game->HasRuleOptions(), c.editable);
        EXPECT_EQ(settings.reads > 0, c.editable) << "fixed values are never read from the settings";

        game->SetPendingCommand(kCommandViewRules);
        EXPECT_EQ(game->ProcessInput(), 1);
        ASSERT_EQ(settings.pages.size(), 1u);
        const std::vector<std::string>& page = settings.pages.front();
        ASSERT_GE(page.size(), c.firstLines.size());
        EXPECT_TRUE(std::equal(c.firstLines.begin(), c.firstLines.end(), page.begin())) << page.front();
        EXPECT_FALSE(game->IsPaused()) << "the clock runs again once the page is closed";

        game->SetPendingCommand(kCommandRuleSettings);
        game->ProcessInput();
        EXPECT_EQ(settings.edits, c.editable ? 1 : 0);
    }
    for (const BuiltGame& built : BuiltGames()) {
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
        for (const int command : {kCommandViewRules, kCommandRuleSettings}) {
            game->SetPendingCommand(command);
            game->ProcessInput();
        }
        EXPECT_TRUE(settings.pages.empty());
        EXPECT_EQ(settings.edits, 0);
        EXPECT_FALSE(game->IsPaused());
    }
}

std::vector<int> BuiltIds() {
    std::vector<int> ids;
    for (const BuiltGame& built : BuiltGames()) ids.push_back(built.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BuiltGamesTest, testing::ValuesIn(BuiltIds()));

}  // namespace
}  // namespace quillon::test
