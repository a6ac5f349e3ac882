// The pairing and adding games played through the test driver process by
// mouse alone. The first dump lists every card (the stock in order), so a
// search over the table model plans a win; each step of the plan is then
// made by clicks (or a drag) at the places the game's layout gives, and after
// every step each card must lie in exactly one pile, as the model predicts.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <unordered_set>

#include "app/rule_settings.h"
#include "fakes.h"
#include "games/pairing.h"
#include "platform/store.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kSearchNodeLimit = 200'000;

// One step of a player: cards picked out one after another, or a move made
// by a click on the stock or a drag.
struct Step {
    PickedSet picks;
    Move move;
};

// The game as a model beside the driver, reading the options stored for the
// driver: its rules and layout, its table set from a dump, and a depth-first
// search for a win.
template <class Game>
class Model {
    // Whether the game is played by picking cards out.
    static constexpr bool kPicks = requires(const Game& game, const Table& table, std::vector<PickedSet>& sets) {
        game.ListSets(table, sets);
    };

public:
    Model(int id, const std::filesystem::path& store)
        : settings_(store), game_(canvas_, services_, settings_, id) {
        game_.NewGame(0);
    }

    bool Load(const TableDump& dump) { return game_.SetCards(TableFromDump(game_, dump)); }

    const Game& Rules() const { return game_; }

    // The steps of `table`: every set, then the other moves.
    std::vector<Step> Steps(const Table& table) const {
        std::vector<Step> steps;
        if constexpr (kPicks) {
            std::vector<PickedSet> sets;
            game_.ListSets(table, sets);
            for (const PickedSet& set : sets) steps.push_back({set, {}});
        }
        std::vector<Move> moves;
        game_.ListMoves(table, moves);
        for (const Move& move : moves) {
            if (move.kind != MoveKind::Remove) steps.push_back({{}, move});
        }
        return steps;
    }

    Table After(const Table& table, const Step& step) const {
        if constexpr (kPicks) {
            if (!step.picks.empty()) return game_.AfterSet(table, step.picks);
        }
        Table next = table;
        Move move = step.move;
        next.Apply(move);
        return next;
    }

    std::optional<std::vector<Step>> Solve(const Table& table) {
        std::vector<Step> plan;
        seen_.clear();
        if (Search(table, plan)) return plan;
        return std::nullopt;
    }

    // The mouse commands of a step on `table`.
    std::vector<std::string> Mouse(const Table& table, const Step& step) const {
        const TableLayout& layout = game_.Layout();
        std::vector<std::string> commands;
        for (const int pile : step.picks) commands.push_back(ClickCard(Top(table, pile)));
        if (!step.picks.empty()) return commands;
        if (step.move.kind == MoveKind::Move) {
            return {Drag(Offset(Top(table, step.move.from), kCardCentre), Offset(Top(table, step.move.to), kCardCentre))};
        }
        const Rect stock = layout.Area(table, step.move.from);
        return {Command("click", Offset({stock.left, stock.top}, kCardCentre))};
    }

private:
    Point Top(const Table& table, int pile) const {
        return game_.Layout().CardPlace(table, pile, table.At(pile).Count() - 1);
    }

    bool Search(const Table& table, std::vector<Step>& plan) {
        if (game_.GoalReached(table)) return true;
        if (static_cast<int>(seen_.size()) >= kSearchNodeLimit || !seen_.insert(table.Hash()).second) return false;
        for (const Step& step : Steps(table)) {
            plan.push_back(step);
            if (Search(After(table, step), plan)) return true;
            plan.pop_back();
        }
        return false;
    }

    StoredRuleSettings settings_;
    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    Game game_;
    std::unordered_set<std::size_t> seen_;
};

class PairingDriverTest : public DriverTest {
protected:
    // Deals game `id` with `seed`, takes a screenshot of the deal, and plays
    // the model's plan by mouse to the win screen.
    template <class Game>
    void PlaysToAWin(int id, int seed) {
        std::optional<TableDump> dump = StartDeal(id, seed);
        ASSERT_TRUE(dump);
        Model<Game> model(id, StorePath());
        ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
        const std::optional<std::vector<Step>> plan = model.Solve(model.Rules().Cards());
        ASSERT_TRUE(plan) << "seed " << seed << " is not a deal the search wins";

        driver_->Send(Screenshot("deal"));
        ASSERT_TRUE(PlayPlan(
            model.Rules().Layout(), model.Rules().Cards(), *plan, dump,
            [&](const Table& table, const Step& step) { return model.Mouse(table, step); },
            [&](const Table& table, const Step& step) { return model.After(table, step); }));
        EXPECT_TRUE(dump->Won()) << dump->status;
        ExpectCleanExit();
    }

    // Deals game `id` with `seed` and plays the model's first step each time
    // until the deal ends blocked.
    template <class Game>
    void PlaysToTheBlockedEnd(int id, int seed) {
        std::optional<TableDump> dump = StartDeal(id, seed);
        ASSERT_TRUE(dump);
        Model<Game> model(id, StorePath());
        ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
        Table table = model.Rules().Cards();
        driver_->Send(Screenshot("deal"));
        while (!dump->Finished()) {
            const std::vector<Step> steps = model.Steps(table);
            ASSERT_FALSE(steps.empty()) << "no step left, yet the deal goes on: " << dump->status;
            const std::vector<std::string> mouse = model.Mouse(table, steps.front());
            dump = PlayMove(mouse, *dump);
            if (!dump || HasFailure()) return;
            table = model.After(table, steps.front());
            ExpectPilesMatch(model.Rules().Layout(), table, *dump, mouse.front());
        }
        driver_->Send(Screenshot("end"));
        EXPECT_TRUE(model.Steps(table).empty());
        EXPECT_FALSE(dump->Won()) << dump->status;
        ExpectCleanExit();
    }
};

// Decade is very rarely won: the search finds a win for none of the first 120
// seeds, so a deal is played to its end instead.
TEST_F(PairingDriverTest, DecadeIsPlayedByClicksToItsBlockedEnd) {
    PlaysToTheBlockedEnd<DecadeGame>(DecadeGame::kGameId, 1);
}

TEST_F(PairingDriverTest, AccordionIsWonByDrags) {
    PlaysToAWin<AccordionGame>(AccordionGame::kGameId, 1);
}

TEST_F(PairingDriverTest, BaronessIsWonByClicks) {
    PlaysToAWin<BaronessGame>(BaronessGame::kGameId, 5);
}

TEST_F(PairingDriverTest, TakeFourteenIsWonByClicks) {
    PlaysToAWin<TakeFourteenGame>(TakeFourteenGame::kGameId, 1);
}

TEST_F(PairingDriverTest, SimpleAdditionIsWonByClicks) {
    PlaysToAWin<SimpleAdditionGame>(SimpleAdditionGame::kGameId, 11);
}

TEST_F(PairingDriverTest, MonteCarloIsWonByClicks) {
    PlaysToAWin<MonteCarloGame>(MonteCarloGame::kGameId, 3);
}

}  // namespace
}  // namespace quillon::play_test
