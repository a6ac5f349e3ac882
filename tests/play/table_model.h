// A game of the table model run beside the driver as its model: the same
// rules and layout, its table loaded from a dump. It plans a deal with a
// depth-first search over the game's legal moves, turns each move into the
// mouse commands a player would give at the places the layout shows, and
// checks the driver's table against its own after every step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/table_game.h"
#include "fakes.h"
#include "games/rule_options.h"
#include "play_support.h"

namespace quillon::play_test {

class TableModel {
public:
    // What the game does by itself after a move on a table, if anything.
    using AutomaticMove = std::function<std::optional<Move>(const TableGame&, const Table&)>;

    TableModel(int id, std::vector<std::pair<int, int>> options, AutomaticMove automatic = {});

    const TableGame& Game() const { return *game_; }
    // Takes the driver's deal; false when the dump does not hold it.
    bool Load(const TableDump& dump);

    // `move` on `table`, with what the game then does by itself.
    Table After(const Table& table, Move move) const;
    // A plan that reaches the goal from `table`, moves home and moves that
    // bring new cards into play tried first; none when the search gives up
    // after `nodeLimit` positions.
    std::optional<std::vector<Move>> Solve(const Table& table, int nodeLimit);
    // The mouse commands of `move` on `table`: a click on a stock or a
    // face-down card, a click on each card a removal takes, a double-click for a card the first foundation that
    // takes it gets, a drag otherwise.
    std::vector<std::string> MouseFor(const Table& table, const Move& move) const;
    // The move a plain player makes on `table`: the first by the search's
    // order (a card home first, the stock last); none when there is none.
    std::optional<Move> GreedyMove(const Table& table) const;

private:
    bool Search(const Table& table, std::vector<Move>& plan);
    int Priority(const Table& table, const Move& move) const;
    int FirstFoundationTaking(const Table& table, int from) const;

    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    FixedRuleSettings settings_;
    std::unique_ptr<TableGame> game_;
    AutomaticMove automatic_;
    std::unordered_set<std::size_t> seen_;
    int nodeLimit_ = 0;
};

// Driver tests that win a deal by mouse alone: the model plans it from the
// driver's first dump, and every move of the plan is made by mouse and
// checked against the model.
class ModelDriverTest : public DriverTest {
protected:
    // The mouse commands of `move` on `table`, for a game played by other
    // gestures than the ones TableModel::MouseFor gives.
    using MouseCommands = std::function<std::vector<std::string>(const TableGame&, const Table&, const Move&)>;

    // Deals game `id` with `seed` and `options` (stored for the driver too),
    // plans a win within `nodeLimit` positions and plays it; screenshots of
    // the deal and the middle of the game are kept. Each move is made by the
    // commands `mouse` gives, or without it by the model's own.
    void WinByMouse(int id, int seed, const std::vector<std::pair<int, int>>& options, const RuleOptionTable& table,
                    TableModel::AutomaticMove automatic, int nodeLimit, const MouseCommands& mouse = {});
    // Deals game `id` with `seed` and `options` and plays it by mouse, each
    // time the move GreedyMove picks, until the deal ends by itself as
    // blocked; then the model too must find no move left.
    void PlayToBlockedEnd(int id, int seed, const std::vector<std::pair<int, int>>& options,
                          const RuleOptionTable& table);

private:
    // Sends the commands of `move`, checks the driver's table against the
    // model's, and moves both on.
    void PlayModelMove(const TableModel& model, Table& position, std::optional<TableDump>& dump, const Move& move);
};

}  // namespace quillon::play_test
