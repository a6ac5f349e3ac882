// The table game base: cards picked out together are drawn and dumped as
// picked, and every undo and new table lets go of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/table_game.h"
#include "fakes.h"

namespace quillon::test {
namespace {

// Three face-up cards in three piles, each of which a click removes to a
// hidden discard.
class ThreePiles final : public TableGame {
public:
    ThreePiles(CardCanvas& canvas, GameServices& services) : TableGame(canvas, services, 1) {}

    std::string_view GetName() const override { return "Three piles"; }
    void ListMoves(const Table&, std::vector<Move>&) const override {}
    bool GoalReached(const Table&) const override { return false; }

    void Pick(std::vector<int> piles) { SetPicks(std::move(piles)); }
    void RemoveFirst() { Play({MoveKind::Remove, 0, 3}); }

protected:
    void LayOut(TableLayout& layout, Table& table) override {
        for (int pile = 0; pile < 3; ++pile) {
            layout.Add(table, PileRole::Tableau, {"p" + std::to_string(pile), {100 + 100 * pile, 100}, {}, PileLook::TopOnly});
        }
        layout.Add(table, PileRole::Discard, {"gone", {}, {}, PileLook::Hidden, false});
        layout.Add(table, PileRole::Stock, {"stock", {100, 300}, {}, PileLook::Hidden});
    }
    void Deal() override {
        for (int pile = 0; pile < 3; ++pile) DealCard(pile, true, "deal.wav");
    }
    bool CanPickUp(const Table&, int, int) const override { return false; }
};

TEST(TableGamePicks, PickedCardsAreDrawnDarkAndDumpedUntilAnUndoLetsGo) {
    RecordingCanvas canvas;
    FakeServices services;
    services.autoGameOver = false;
    ThreePiles game(canvas, services);
    game.NewGame(0);
    const Card first = game.Cards().At(0).Top();
    const Card third = game.Cards().At(2).Top();

    canvas.log.clear();
    game.Pick({0, 2});
    EXPECT_EQ(game.Picks(), (std::vector<int>{0, 2}));
    EXPECT_EQ(canvas.Lines("dark ").size(), 2u);
    EXPECT_EQ(canvas.Lines("dark 100,100 " + std::string(CardCode(first))).size(), 1u);
    const std::string dump = game.Dump();
    EXPECT_NE(dump.find(std::string(CardCode(first)) + "*"), std::string::npos) << dump;
    EXPECT_NE(dump.find(std::string(CardCode(third)) + "*"), std::string::npos) << dump;

    // Letting go of one redraws it in its plain look.
    canvas.log.clear();
    game.Pick({2});
    EXPECT_EQ(canvas.Lines("card 100,100 " + std::string(CardCode(first))).size(), 1u);
    EXPECT_TRUE(canvas.Lines("dark 100,100").empty());

    game.RemoveFirst();
    game.Pick({1, 2});
    game.Undo();
    EXPECT_TRUE(game.Picks().empty());
    EXPECT_EQ(game.Dump().find('*'), std::string::npos) << game.Dump();

    game.Pick({1});
    ASSERT_TRUE(game.SetCards(game.Cards()));
    EXPECT_TRUE(game.Picks().empty());
    game.Pick({1});
    game.NewGame(1);
    EXPECT_TRUE(game.Picks().empty());
}

}  // namespace
}  // namespace quillon::test
