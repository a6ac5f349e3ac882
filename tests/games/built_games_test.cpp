// Every built game of the catalogue, dealt: its name, its cards, where its
// piles lie, and its snapshot.
#include <gtest/gtest.h>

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

    // One pack: every card of the four suits exactly once.
    std::map<std::pair<int, int>, int> copies;
    for (const Card card : game->Cards().SortedCards()) ++copies[{card.suit, card.rank}];
    EXPECT_EQ(copies.size(), 52u);
    for (const auto& [card, count] : copies) EXPECT_EQ(count, 1) << card.first << "," << card.second;

    // Every pile, with as many cards as the deal holds fanned out, stays on
    // the table and clear of the menu bar and the score panel.
    const int total = static_cast<int>(game->Cards().SortedCards().size());
    for (int pile = 0; pile < game->Cards().PileCount(); ++pile) {
        if (game->Layout().Spec(pile).look == PileLook::Hidden) continue;
        SCOPED_TRACE(game->Layout().Spec(pile).name);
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

std::vector<int> BuiltIds() {
    std::vector<int> ids;
    for (const BuiltGame& built : BuiltGames()) ids.push_back(built.id);
    return ids;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, BuiltGamesTest, testing::ValuesIn(BuiltIds()));

}  // namespace
}  // namespace quillon::test
