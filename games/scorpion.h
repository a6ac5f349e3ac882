// Scorpion: one pack dealt into seven columns of seven, the first three
// cards of the four left-hand columns face down; three cards stay in the
// stock. Inside the columns cards build down in suit, and any face-up card
// moves together with every card lying on it, whatever their order. Only a
// King fills an empty column and nothing goes onto an Ace. There are no
// foundations: the deal is won when four columns each hold a whole suit
// from King down to Ace. No rule options.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

class ScorpionGame : public TableGame {
public:
    static constexpr int kColumns = 7;
    static constexpr int kDealtRows = 7;
    // The rows whose cards lie face down in the face-down columns.
    static constexpr int kFaceDownRows = 3;
    static constexpr int kFaceDownColumns = 4;
    // The stock's cards go to the first columns, one each.
    static constexpr int kStockCards = 3;
    // Columns that must each hold a whole suit for the win.
    static constexpr int kWholeSuits = 4;
    static constexpr int kColumnBottom = 550;
    static constexpr Point kStockPlace{40, 85};
    static constexpr Point kFan{0, 15};
    static constexpr Point ColumnPlace(int k) { return {180 + 70 * k, 70}; }

    // Piles, in the order the dump lists them: the columns, then the stock.
    static constexpr int ColumnPile(int k) { return k; }
    static constexpr int kStockPile = kColumns;

    ScorpionGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Scorpion"; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;

private:
    static bool IsColumn(int pile) { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    // Whether a column holds one whole suit, King at the bottom to Ace on top.
    static bool HoldsWholeSuit(const Pile& column);
    // Whether `move` on `table` reaches the goal.
    bool Wins(const Table& table, Move move) const;
};

}  // namespace quillon
