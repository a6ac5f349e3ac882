// The table-game base: the hook that runs after every check of the end of
// the deal sees the table as it stands after a move, an undo and a new deal;
// a drop that scores leaves no dragged image behind; cards a family keeps
// beside its piles go into each undo snapshot and come back with Undo; cards
// picked out together are drawn and dumped as picked until an undo lets go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/table_game.h"
#include "fakes.h"

namespace quillon::test {
namespace {

// One pile of two dealt cards whose top card may go to a foundation; the
// hook records how many cards the foundation held each time it ran.
class TwoCardGame final : public TableGame {
public:
    TwoCardGame(CardCanvas& canvas, GameServices& services) : TableGame(canvas, services, 1) {}

    std::string_view GetName() const override { return "Two Cards"; }
    void ListMoves(const Table&, std::vector<Move>&) const override {}
    bool HasMoveLeft(const Table&) const override { return true; }
    bool GoalReached(const Table&) const override { return false; }

    std::vector<int> seen;

protected:
    void LayOut(TableLayout& layout, Table& table) override {
        layout.Add(table, PileRole::Foundation, {"foundation", {400, 100}, {}, PileLook::TopOnly});
        layout.Add(table, PileRole::Tableau, {"row", {100, 100}, {11, 0}});
        layout.Add(table, PileRole::Stock, {"stock", {320, 100}, {}, PileLook::Hidden, false});
    }
    void Deal() override {
        DealCard(1, true, "flip.wav");
        DealCard(1, true, "flip.wav");
    }
    bool CanPickUp(const Table& table, int pile, int index) const override {
        return pile == 1 && index == table.At(pile).Count() - 1;
    }
    bool TakesDrops(const Table&, int pile) const override { return pile == 0; }
    bool CanPlace(const Table&, int, std::span<const TableCard>, int) const override { return true; }
    int Points(const Table&, const Move& move) const override { return move.to == 0 ? kFoundationPoints : 0; }
    void AfterGameOverCheck() override { seen.push_back(Cards().At(0).Count()); }
};

TEST(TableGameHooks, TheCheckHookSeesEveryMoveUndoAndDeal) {
    RecordingCanvas canvas;
    FakeServices services;
    TwoCardGame game(canvas, services);
    game.NewGame(0);
    ASSERT_FALSE(game.seen.empty());
    EXPECT_EQ(game.seen.back(), 0);

    const Point top = game.Layout().CardPlace(game.Cards(), 1, 1);
    game.OnMouseDown(top.x + 5, top.y + 5);
    game.OnMouseMove(405, 105);
    game.OnMouseUp(405, 105);
    ASSERT_EQ(game.Cards().At(0).Count(), 1);
    EXPECT_EQ(game.seen.back(), 1) << "after the move";

    game.Undo();
    ASSERT_EQ(game.Cards().At(0).Count(), 0);
    EXPECT_EQ(game.seen.back(), 0) << "after the undo";
    game.CancelDrag();
}

// The score panel is drawn again while the drop is carried out; the card
// let go of off its place must not be drawn there again with it.
TEST(TableGameDrops, AScoringDropLeavesNoDraggedImageBehind) {
    RecordingCanvas canvas;
    FakeServices services;
    TwoCardGame game(canvas, services);
    game.NewGame(0);
    const Point top = game.Layout().CardPlace(game.Cards(), 1, 1);
    game.OnMouseDown(top.x + 5, top.y + 5);
    game.OnMouseMove(405, 113);
    const std::size_t before = canvas.log.size();
    game.OnMouseUp(405, 113);
    ASSERT_EQ(game.Cards().At(0).Count(), 1);
    ASSERT_EQ(game.Score(), kFoundationPoints);
    for (std::size_t i = before; i < canvas.log.size(); ++i) {
        EXPECT_NE(canvas.log[i].rfind("card 400,108", 0), 0U) << canvas.log[i];
    }
}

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
