// Beleaguered Castle, Citadel and Streets and Alleys: one pack dealt face up
// into eight rows, four foundations built up in suit from Ace to King. Only
// the last card of a row moves, one card at a time, to a foundation or onto
// the last card of another row one rank higher, suit ignored (an empty row
// takes any card). The games differ only in their deal. No rule options, and
// a deal never ends by itself when blocked: the player gives up.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

struct BeleagueredCastleVariant {
    int gameId;
    std::string_view name;
    // The four Aces lie on the foundations before the deal.
    bool acesStartOnFoundations;
    // While dealing, a card that fits a foundation goes there instead of to
    // its row, using up the row's turn.
    bool dealsCardsHome;
    // The cards left after the full rounds go to the last rows rather than
    // the first.
    bool shortRoundOnLastRows;
};

// The row of a game id; nullptr for ids this class does not play.
const BeleagueredCastleVariant* FindBeleagueredCastleVariant(int gameId);

class BeleagueredCastleGame : public TableGame {
public:
    static constexpr int kRows = 8;
    static constexpr int kFoundations = 4;
    static constexpr Point kFan{11, 0};
    static constexpr Point kDealFrom{320, 100};
    static constexpr Point RowPlace(int r) { return {r < 4 ? 35 : 480, 100 + 100 * (r % 4)}; }
    static constexpr Point FoundationPlace(int f) { return {400, 100 + 100 * f}; }

    // Piles, in the order the dump lists them: the foundations, the rows,
    // the stock the deal comes from (never drawn).
    static constexpr int FoundationPile(int f) { return f; }
    static constexpr int RowPile(int r) { return kFoundations + r; }
    static constexpr int kStockPile = kFoundations + kRows;

    // Plays the variant of `gameId` (Beleaguered Castle for an id without a
    // row); the games read no settings.
    BeleagueredCastleGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    // A blocked position does not end the deal: the player gives up.
    bool HasMoveLeft(const Table&) const override { return true; }
    bool GoalReached(const Table& table) const override;

    // Whether `card` may go onto the foundation or row `to` of `table`.
    static bool Fits(const Table& table, Card card, int to);
    // The first foundation that takes `card`; -1 when none does.
    static int FoundationFor(const Table& table, Card card);

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    int Points(const Table& table, const Move& move) const override;

private:
    static bool IsRow(int pile) { return pile >= RowPile(0) && pile < RowPile(kRows); }
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    // Deals the stock's top card to `row`, or in Citadel to the foundation
    // it fits.
    void DealTurn(int row);

    const BeleagueredCastleVariant& variant_;
};

}  // namespace quillon
