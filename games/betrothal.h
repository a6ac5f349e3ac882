// Betrothal: the Queen of Hearts starts a single row at the right; each
// stock click lays the next card at the left end of the row. Whenever one
// or two cards lie between two cards of the same rank or suit, the cards
// between them leave the table and the row closes up card by card. The King
// of Hearts is always the stock's last card: the deal is won when it comes
// to lie beside the Queen. The stock click is the player's only action; no
// rule options.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

// Cards that leave the row: `count` (1 or 2) of them from `first`, where the
// row's slots count from the Queen (slot 0) leftwards.
struct BetrothalRemoval {
    int first = 0;
    int count = 0;
    friend bool operator==(const BetrothalRemoval&, const BetrothalRemoval&) = default;
};

class BetrothalGame : public TableGame {
public:
    static constexpr Card kQueen{3, 10};
    static constexpr Card kKing{3, kRankKing};
    static constexpr Point kStockPlace{60, 50};
    static constexpr Point kQueenPlace{700, 200};
    // The row left of the Queen: slot i (from 1) at x = 640 - 20 i while it
    // fits, squeezed so that the last card stays on the table.
    static constexpr Point kRowPlace{620, 200};
    static constexpr Point kRowFan{-20, 0};

    // Piles, in the order the dump lists them: the Queen, the row left of
    // her, the cards taken out, the cards lifted while the row closes up
    // (both never drawn), the stock.
    static constexpr int kQueenPile = 0;
    static constexpr int kRowPile = 1;
    static constexpr int kRemovedPile = 2;
    static constexpr int kLiftedPile = 3;
    static constexpr int kStockPile = 4;

    BetrothalGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Betrothal"; }

    // The first removal the row (slot 0 first) allows: scanning from the
    // Queen, a card whose second neighbour on the left matches it (same
    // rank, else same suit) takes out the one card between; else one whose
    // third neighbour matches takes out the two between.
    static std::optional<BetrothalRemoval> FindRemoval(std::span<const Card> row);

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    // A deal goes on while the stock holds cards or the row has cards to
    // take out.
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table&, int, int) const override { return false; }
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    void OnPileClick(int pile) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;

private:
    // The Queen and the row as one sequence, slot 0 first.
    static std::vector<Card> RowCards(const Table& table);
    // Takes out the cards of `removal` and closes the row up behind them.
    void TakeOut(const BetrothalRemoval& removal);
};

}  // namespace quillon
