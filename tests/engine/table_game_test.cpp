// The table game base: cards a family keeps beside its piles go into each
// undo snapshot and come back with Undo.
#include <gtest/gtest.h>

#include "engine/table_game.h"
#include "fakes.h"

namespace quillon::test {
namespace {

// A stock turned one card at a time onto a waste; the family remembers a
// card of its own (the last card turned) beside the piles.
class RememberingGame final : public TableGame {
public:
    RememberingGame(CardCanvas& canvas, GameServices& services) : TableGame(canvas, services, 61) {}

    std::string_view GetName() const override { return "Remembering"; }
    void ListMoves(const Table&, std::vector<Move>&) const override {}
    bool GoalReached(const Table&) const override { return false; }
    void Turn() {
        Play({MoveKind::Turn, 1, 0, 1});
        remembered = Cards().At(0).Top();
    }

    Card remembered;
    std::vector<Card> restoredWith;

protected:
    void LayOut(TableLayout& layout, Table& table) override {
        layout.Add(table, PileRole::Waste, {"waste", {180, 80}, {}, PileLook::TopOnly});
        layout.Add(table, PileRole::Stock, {"stock", {100, 80}, {}, PileLook::Stack});
    }
    void Deal() override {}
    bool CanPickUp(const Table&, int, int) const override { return false; }
    std::vector<Card> ExtraCards() const override { return {remembered}; }
    void RestoreExtraCards(std::span<const Card> cards) override {
        restoredWith.assign(cards.begin(), cards.end());
        remembered = cards.front();
    }
};

TEST(TableGameTest, ExtraCardsComeBackWithUndo) {
    FakeServices services;
    services.autoGameOver = false;  // the game lists no moves
    RecordingCanvas canvas;
    RememberingGame game(canvas, services);
    game.NewGame(0);
    game.Turn();
    const Card first = game.remembered;
    game.Turn();
    ASSERT_NE(game.remembered, first);

    game.Undo();
    EXPECT_EQ(game.remembered, first);
    EXPECT_EQ(game.restoredWith, std::vector<Card>{first});
    game.Undo();
    EXPECT_EQ(game.remembered, kNoCard) << "the value before the first turn";
    game.CancelDrag();
}

}  // namespace
}  // namespace quillon::test
