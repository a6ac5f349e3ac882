// Prince Albert: a gentler relative of King Albert. One pack dealt face up
// into nine columns of five cards and a reserve of seven single cards. The
// last card of a column and any reserve card move to a foundation (up in
// suit from the Ace), onto the last card of a column one rank lower and of
// the other colour, or into an empty column. Unlike King Albert's, a
// reserve place once emptied takes any single card back, so the reserve
// becomes a row of free cells as it is played out; and a run built down in
// alternating colours moves as a unit when the empty places could carry it
// card by card. No rule options.
// The deal ends by itself when no card can move: with an empty place left,
// a card can always move (the lowest card left of a suit goes home once
// every pile holds one card).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/rule_options.h"

namespace quillon {

class PrinceAlbertGame : public TableGame {
public:
    static constexpr int kColumns = 9;
    static constexpr int kColumnCards = 5;
    static constexpr int kReserves = 7;
    static constexpr int kFoundations = 4;
    static constexpr Point kFan{0, 18};
    // A long column is squeezed to end above the status bar.
    static constexpr int kColumnBottom = 545;
    static constexpr Point kDealFrom{40, 80};
    static constexpr Point ReservePlace(int r) { return {20 + 60 * r, 80}; }
    static constexpr Point FoundationPlace(int f) { return {500 + 68 * f, 80}; }
    static constexpr Point ColumnPlace(int c) { return {40 + 80 * c, 185}; }

    // Piles, in the order the dump lists them: the foundations, the
    // columns, the reserve, the stock the deal comes from (never drawn).
    static constexpr int FoundationPile(int f) { return f; }
    static constexpr int ColumnPile(int c) { return kFoundations + c; }
    static constexpr int ReservePile(int r) { return kFoundations + kColumns + r; }
    static constexpr int kStockPile = kFoundations + kColumns + kReserves;

    // The game reads no settings.
    PrinceAlbertGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Prince Albert"; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

    // Whether `card` may go onto the foundation, column or reserve place `to`.
    static bool Fits(const Table& table, Card card, int to);
    // How many cards a run from `from` may hold to move onto `to`: one more
    // than the empty reserve places, doubled for each empty column other
    // than those two (what moving the cards one at a time through those
    // places allows). `from` may lie empty while its cards are held.
    static int RunRoom(const Table& table, int from, int to);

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
    // Built down in alternating colours, ranks not going round.
    static bool Builds(Card moving, Card target);
    static bool IsRun(std::span<const TableCard> cards);
};

}  // namespace quillon
