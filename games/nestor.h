// Nestor: forty-eight cards dealt face up into eight columns of six so that
// no column holds two cards of one rank; the other four come one at a time
// from the stock onto a reserve pile. Two top cards of equal rank, chosen by
// clicking one pile and then the other, leave the table together. The deal
// is won when the eight columns are empty, whatever the reserve still holds.
// No rule options and no dragging.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

// How the deal lays the shuffled cards: a card that would join a column
// already holding its rank goes back under the stock and the slot is dealt
// again. Once every card then in the stock has been tried for one slot, the
// next card goes there anyway, so a deal always ends (its column then holds
// a rank twice).
struct NestorDealPlan {
    // The cards in the order they leave the stock: the 48 that stay in the
    // columns, slot by slot, then the stock's four.
    std::vector<Card> order;
    // Each card tried for a slot and sent back: the slot's place in the
    // deal (row × 8 + column) and the card.
    std::vector<std::pair<int, Card>> sentBack;
};

class NestorGame : public TableGame {
public:
    static constexpr int kColumns = 8;
    static constexpr int kRows = 6;
    static constexpr Point kStockPlace{60, 60};
    static constexpr Point kReservePlace{160, 60};
    static constexpr Point kFan{0, 25};
    static constexpr Point ColumnPlace(int c) { return {125 + 70 * c, 180}; }

    // Piles, in the order the dump lists them: the columns, the reserve, the
    // pairs taken off (never drawn), the stock.
    static constexpr int ColumnPile(int c) { return c; }
    static constexpr int kReservePile = kColumns;
    static constexpr int kRemovedPile = kColumns + 1;
    static constexpr int kStockPile = kColumns + 2;

    NestorGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Nestor"; }

    // The deal of `shuffled` (drawn from the front).
    static NestorDealPlan PlanDeal(const std::vector<Card>& shuffled);

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    void OnPileClick(int pile) override;
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;

private:
    // The columns and the reserve: the piles whose top cards pair.
    static bool IsPairingPile(int pile) { return pile >= ColumnPile(0) && pile <= kReservePile; }
    // A click on the top card of `pile`: selects it, lets it go, or takes
    // it off with the selected card of equal rank.
    void ClickTop(int pile);
    // Shows a card that was tried for slot `slot` sliding there and back.
    void ShowSentBack(int slot, Card card);

    std::vector<std::pair<int, Card>> sentBack_;
};

}  // namespace quillon
