// King Albert: one pack dealt face up into nine columns of one to nine cards
// and a reserve of seven single cards. The last card of a column and any
// reserve card move, one at a time, to a foundation (up in suit from the
// Ace) or onto the last card of a column, one rank lower and of the other
// colour; an empty column takes any card. No rule options, and a blocked
// deal never ends by itself: the player gives up.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/rule_options.h"

namespace quillon {

class KingAlbertGame : public TableGame {
public:
    static constexpr int kColumns = 9;
    static constexpr int kReserves = 7;
    static constexpr int kFoundations = 4;
    static constexpr Point kFan{0, 16};
    // A long column is squeezed to end above the status bar.
    static constexpr int kColumnBottom = 550;
    static constexpr Point kDealFrom{60, 60};
    static constexpr Point FoundationPlace(int f) { return {300 + 69 * f, 75}; }
    static constexpr Point ColumnPlace(int c) { return {40 + 69 * c, 162}; }
    // Four places down the right edge, three more beside them.
    static constexpr Point ReservePlace(int r) { return r < 4 ? Point{650, 100 + 100 * r} : Point{710, 100 * (r - 3)}; }

    // Piles, in the order the dump lists them: the foundations, the
    // columns, the reserve, the stock the deal comes from (never drawn).
    static constexpr int FoundationPile(int f) { return f; }
    static constexpr int ColumnPile(int c) { return kFoundations + c; }
    static constexpr int ReservePile(int r) { return kFoundations + kColumns + r; }
    static constexpr int kStockPile = kFoundations + kColumns + kReserves;

    // The game reads no settings.
    KingAlbertGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "King Albert"; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    // A blocked position does not end the deal: the player gives up.
    bool HasMoveLeft(const Table&) const override { return true; }
    bool GoalReached(const Table& table) const override;

    // Whether `card` may go onto the foundation or column `to` of `table`.
    static bool Fits(const Table& table, Card card, int to);

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    int Points(const Table& table, const Move& move) const override;

private:
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    static bool IsColumn(int pile) { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    static bool IsReserve(int pile) { return pile >= ReservePile(0) && pile < ReservePile(kReserves); }
};

}  // namespace quillon
