// A game of the table model kept in the test process beside the driver: it
// reads each dump into its own table, so a test can search that table with
// the game's own rules (ListMoves, Table::Apply) and turn the move it
// chooses into the mouse commands that carry it out on the driver's table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "driver_process.h"
#include "engine/table_game.h"
#include "fakes.h"
#include "games/rule_options.h"
#include "play_support.h"

namespace quillon::play_test {

class TableReplay {
public:
    explicit TableReplay(int gameId);
    ~TableReplay();
    TableReplay(const TableReplay&) = delete;
    TableReplay& operator=(const TableReplay&) = delete;

    // Takes the driver's table as this game's; false when it has other piles
    // or cards.
    bool Read(const TableDump& dump);
    const TableGame& Game() const { return *game_; }
    const Table& Cards() const { return game_->Cards(); }

    // The commands that make `move` on `table` by mouse: a drag of the moved
    // cards onto the target pile, or a click on the pile a turn starts from
    // or a recycle fills.
    std::vector<std::string> Mouse(const Table& table, const Move& move) const;

private:
    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    // Every option at its default value, as a fresh settings store holds it.
    FixedRuleSettings settings_;
    std::unique_ptr<TableGame> game_;
};

}  // namespace quillon::play_test
