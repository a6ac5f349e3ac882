// Fortress and Chessboard: one pack dealt face up into ten rows, four
// foundations built up in suit. Only the last card of a row moves, one card
// at a time, to a foundation or onto the last card of another row of its
// suit, one rank below it or one above (an empty row takes any card).
// Fortress builds the foundations from the Ace to the King; in Chessboard
// the first card the player sends to a foundation sets the rank every
// foundation starts with, and each is built round the corner from there.
// No rule options; a blocked deal ends with automatic game over.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"

namespace quillon {

struct FortressVariant {
    int gameId;
    std::string_view name;
    // The foundations start with the rank of the first card the player sends
    // there; otherwise with the Ace.
    bool playerSetsBase;
};

// The row of a game id; nullptr for ids this class does not play.
const FortressVariant* FindFortressVariant(int gameId);

class FortressGame : public TableGame {
public:
    static constexpr int kRows = 10;
    static constexpr int kRowsPerSide = 5;
    static constexpr int kFoundations = 4;
    static constexpr int kNoBase = -1;
    static constexpr Point kFan{11, 0};
    static constexpr Point kDealFrom{320, 100};
    // Rows 95 pixels apart keep the lowest ones clear of the status bar.
    static constexpr Point RowPlace(int r) { return {r < kRowsPerSide ? 40 : 480, 70 + 95 * (r % kRowsPerSide)}; }
    static constexpr Point FoundationPlace(int f) { return {400, 100 + 100 * f}; }

    // Piles, in the order the dump lists them: the foundations, the rows,
    // the stock the deal comes from (never drawn).
    static constexpr int FoundationPile(int f) { return f; }
    static constexpr int RowPile(int r) { return kFoundations + r; }
    static constexpr int kStockPile = kFoundations + kRows;

    // Plays the variant of `gameId` (Fortress for an id without a row); the
    // games read no settings.
    FortressGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

    // The rank every foundation starts with; kNoBase while Chessboard's
    // foundations are all empty.
    int BaseRank(const Table& table) const;
    // Whether `card` may go onto the foundation or row `to` of `table`.
    bool Fits(const Table& table, Card card, int to) const;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    int Points(const Table& table, const Move& move) const override;
    // Chessboard names its base in the status bar: once the first
    // foundation is covered, no card on the table shows it.
    void AfterGameOverCheck() override;

private:
    static bool IsRow(int pile) { return pile >= RowPile(0) && pile < RowPile(kRows); }
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    bool FitsRow(Card card, Card last, int base) const;

    const FortressVariant& variant_;
};

}  // namespace quillon
