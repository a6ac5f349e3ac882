// Idiot's Delight: each stock click deals one card onto each of four
// columns. Of two column tops of one suit, chosen by clicking one column
// and then the other, the lower leaves the table (Aces rank high); a top
// card may move into an empty column, by choosing its column and then the
// empty one, or by a double-click. The deal is won when the four Aces lie
// alone in the four columns and the stock is empty. No rule options and no
// dragging.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

class IdiotsDelightGame : public TableGame {
public:
    static constexpr int kColumns = 4;
    static constexpr Point kStockPlace{40, 60};
    static constexpr Point kFan{0, 18};
    static constexpr Point ColumnPlace(int k) { return {200 + 80 * k, 120}; }

    // Piles, in the order the dump lists them: the columns, the cards taken
    // off (never drawn), the stock.
    static constexpr int ColumnPile(int k) { return k; }
    static constexpr int kDiscardPile = kColumns;
    static constexpr int kStockPile = kColumns + 1;

    IdiotsDelightGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Idiot's Delight"; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    void OnPileClick(int pile) override;
    void OnCardPress(int x, int y) override;
    bool PreDoubleClick(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;

private:
    static bool IsColumn(int pile) { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    // The column whose top card, or whose empty place, lies under (x, y);
    // -1 when none does.
    int ColumnAt(int x, int y) const;
    // A click on a column: chooses it, lets it go, or makes the move it
    // forms with the column chosen before.
    void ClickColumn(int column);
    // The move two chosen columns make: the lower of two tops of one suit
    // leaves, or a top card goes into an empty column; none otherwise.
    static std::optional<Move> PairMove(const Table& table, int first, int second);
    static int FirstEmptyColumn(const Table& table);
};

}  // namespace quillon
