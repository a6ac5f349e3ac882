// Canfield and Selective Canfield played through the test driver process by
// mouse input alone. The first dump lists every card (the stock and the
// reserve in order), so a search over the table model plans a win; each
// move of the plan is then made by a drag, a click or a double-click at the
// places the game's layout gives, and after every step each of the 52 cards
// must lie in exactly one pile, as the model predicts.
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/fan.h"
#include "fakes.h"
#include "games/canfield.h"
#include "games/rules.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kCanfield = 11, kSelective = 49;
// A seed whose deal the search wins in both games.
constexpr int kWinningSeed = 1;
constexpr int kSearchNodeLimit = 300'000;

// Draw one and unlimited recycles for Canfield; the other options as they
// come. Selective Canfield plays with its fixed values.
const std::vector<std::pair<int, int>> kCanfieldOptions = {{kCanfieldCardsDealt, 1},
                                                           {kCanfieldRecycles, kInfiniteRecycles}};


// The game as a model beside the driver: the same rules and layout, its
// table set from a dump.
class Model {
public:
    Model(int id, const std::vector<std::pair<int, int>>& options) : settings_(options) {
        auto made = std::make_unique<CanfieldGame>(canvas_, services_, settings_, id);
        game_ = std::move(made);
        game_->NewGame(0);
    }

    bool Load(const TableDump& dump) { return game_->SetCards(TableFromDump(*game_, dump)); }

    const CanfieldGame& Game() const { return *game_; }

    // The move with what the game then does by itself.
    Table After(const Table& table, Move move) const {
        Table next = table;
        next.Apply(move);
        while (const std::optional<Move> automatic = game_->AutomaticMove(next)) {
            Move follow = *automatic;
            next.Apply(follow);
        }
        return next;
    }

    // A plan that wins from `table`, found depth first, the moves that bring
    // cards home tried first; none when the search gives up.
    std::optional<std::vector<Move>> Solve(const Table& table) {
        std::vector<Move> plan;
        seen_.clear();
        if (Search(table, plan)) return plan;
        return std::nullopt;
    }

private:
    // Recycles used and the fanned last turn change nothing of what can be
    // played: positions that differ only there are one position.
    static std::size_t Key(const Table& table) {
        Table plain = table;
        plain.Counters().recyclesUsed = 0;
        plain.Counters().lastTurn = 0;
        return plain.Hash();
    }

    static int Priority(const Table& table, const Move& move) {
        if (move.kind != MoveKind::Move) return 4;
        if (table.At(move.to).role == PileRole::Foundation) return 0;
        if (move.from == CanfieldGame::kReservePile) return 1;
        if (move.from == CanfieldGame::kWastePile) return 2;
        return 3;
    }

    // A whole column into an empty one changes nothing.
    bool Pointless(const Table& table, const Move& move) const {
        return move.kind == MoveKind::Move && table.At(move.from).role == PileRole::Tableau &&
               table.At(move.to).role == PileRole::Tableau && table.At(move.to).Empty() &&
               move.count == table.At(move.from).Count();
    }

    bool Search(const Table& table, std::vector<Move>& plan) {
        if (game_->GoalReached(table)) return true;
        if (static_cast<int>(seen_.size()) >= kSearchNodeLimit || !seen_.insert(Key(table)).second) return false;
        std::vector<Move> moves;
        game_->ListMoves(table, moves);
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const Move& a, const Move& b) { return Priority(table, a) < Priority(table, b); });
        for (const Move& move : moves) {
            if (Pointless(table, move)) continue;
            plan.push_back(move);
            if (Search(After(table, move), plan)) return true;
            plan.pop_back();
        }
        return false;
    }

    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    FixedRuleSettings settings_;
    std::unique_ptr<CanfieldGame> game_;
    std::unordered_set<std::size_t> seen_;
};

int FirstFoundationFor(const Table& table, Card card) {
    for (int f = 0; f < CanfieldGame::kFoundations; ++f) {
        const int pile = CanfieldGame::FoundationPile(f);
        if (FitsFoundation(card, table.At(pile).Top(), CanfieldGame::BaseRank(table))) return pile;
    }
    return -1;
}

// The mouse commands of one move on `table`, at the places the layout gives.
std::vector<std::string> MouseFor(const CanfieldGame& game, const Table& table, const Move& move) {
    const TableLayout& layout = game.Layout();
    if (move.kind != MoveKind::Move) {
        const Rect stock = layout.Area(table, game.StockPile());
        return {Command("click", Offset({stock.left, stock.top}, kCardCentre))};
    }
    const Pile& from = table.At(move.from);
    const Point card = layout.CardPlace(table, move.from, from.Count() - move.count);
    if (from.role == PileRole::Cell) return {ClickCard(card)};
    const Point grip = move.count > 1 ? kRunGrip : kCardCentre;
    if (move.to == FirstFoundationFor(table, from.Top())) {
        // A double-click sends a card to the first foundation that takes it.
        return {Command("dblclick", Offset(card, kCardCentre))};
    }
    return {Drag(Offset(card, grip), Offset(layout.NextCardPlace(table, move.to), grip))};
}

class CanfieldDriverTest : public DriverTest, public testing::WithParamInterface<int> {};

TEST_P(CanfieldDriverTest, ADealIsWonByMouseAlone) {
    const int id = GetParam();
    const bool selective = id == kSelective;
    const int seed = kWinningSeed;
    const std::vector<std::pair<int, int>> options = selective ? std::vector<std::pair<int, int>>{} : kCanfieldOptions;
    if (!selective) StoreOptions(CanfieldRuleOptions(), options);
    std::optional<TableDump> dump = StartDeal(id, seed);
    ASSERT_TRUE(dump);
    Model model(id, options);
    ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
    const std::optional<std::vector<Move>> plan = model.Solve(model.Game().Cards());
    ASSERT_TRUE(plan) << "seed " << seed << " is not a deal the search wins";

    driver_->Send(Screenshot("deal"));
    ASSERT_TRUE(PlayPlan(
        model.Game().Layout(), model.Game().Cards(), *plan, dump,
        [&](const Table& table, const Move& move) { return MouseFor(model.Game(), table, move); },
        [&](const Table& table, const Move& move) { return model.After(table, move); }));
    EXPECT_TRUE(dump->Won()) << dump->status;
    for (int f = 0; f < CanfieldGame::kFoundations; ++f) {
        EXPECT_EQ(dump->Pile("foundation" + std::to_string(f)).size(), 13U);
    }
    driver_->Send("advance 6");
    driver_->Send(Screenshot("won"));
    ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(BothGames, CanfieldDriverTest, testing::Values(kCanfield, kSelective));

}  // namespace
}  // namespace quillon::play_test
