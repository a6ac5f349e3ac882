/*
 * Keeps a game in the test process that reads each driver dump into its own table, so a test can
 * choose a move by the game's rules and get the mouse commands that make it on the driver.
 */
#include "table_replay.h"

#include "games/game_factory.h"
#include "play_support.h"

namespace quillon::play_test {
TableReplay::TableReplay(int gameId) {
    auto made = CreateGame(gameId, canvas_, services_, settings_);
    game_.reset(static_cast<TableGame*>(made.release()));
    game_->NewGame(0);
}

// Any drag the game still has under way is cancelled before the game is destroyed.
TableReplay::~TableReplay() { game_->CancelDrag(); }

bool TableReplay::Read(const TableDump& dump) {
    Table table = TableFromDump(*game_, dump);
    // Unlike TableModel::Load, every counter, start rank included, comes from the replay's own
    // deal.
    table.Counters() = game_->Cards().Counters();
    return game_->SetCards(table);
}

std::vector<std::string> TableReplay::Mouse(const Table& table, const Move& move) const {
    const TableLayout& layout = game_->Layout();
    if (move.kind != MoveKind::Move) {
        // A recycle is a click on the stock it fills.
        const int clicked = move.kind == MoveKind::Recycle ? move.to : move.from;
        return {Command("click", Centre(layout.Area(table, clicked)))};
    }
    // Every card move is a drag held at the card centre; no double-click is ever sent.
    const Point from = layout.CardPlace(table, move.from, table.At(move.from).Count() - move.count);
    return {Drag(Offset(from, kCardCentre), Offset(layout.NextCardPlace(table, move.to), kCardCentre))};
}

}  // namespace quillon::play_test
