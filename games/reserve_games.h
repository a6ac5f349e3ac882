// Chameleon, Fortune's Favor and Storehouse: one pack, a stock turned one
// card at a time onto a waste, four foundations built up by suit, a row of
// columns built down, and (in Chameleon and Storehouse) a reserve whose top
// card is in play and which fills the columns that empty. Ranks wrap round
// (King, Ace, Two ...) on the foundations and the columns alike.
//
// - Chameleon: a reserve of 12, three columns built down regardless of suit;
//   the first foundation card, dealt from the pack, sets the rank every
//   foundation starts with. No redeal.
// - Fortune's Favor: the four Aces start the foundations; twelve columns
//   built down by suit one card at a time; an emptied column is filled at
//   once from the waste, or from the stock when the waste is empty. No
//   redeal.
// - Storehouse: the four Twos start the foundations, which go up to the Ace;
//   a reserve of 13, four columns built down by suit; two redeals.
//
// Where there is a reserve, an emptied column is filled from it at once;
// once it is used up, the player fills a column with any card or run.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/rule_options.h"

namespace quillon {

struct ReserveGameVariant {
    int gameId;
    std::string_view name;
    int reserveSize;         // 0: no reserve
    int columns;
    // The rank of the foundations' first cards; kStartCardFromDeck: the
    // first foundation card comes from the pack and the others follow it.
    int startCard;
    bool buildsInSuit;       // columns built down by suit, else regardless of suit
    bool movesRuns;          // a built run moves as a unit, else one card at a time
    int recycles;            // how often the waste may be turned back into the stock
    Point firstColumn;       // where the first column lies
    int columnStep;          // how far apart the columns lie
};

// The row of a game id; nullptr for ids this class does not play.
const ReserveGameVariant* FindReserveGameVariant(int gameId);

class ReserveGame : public TableGame {
public:
    static constexpr int kFoundations = 4;
    static constexpr Point kStockPlace{40, 80};
    static constexpr Point kWastePlace{110, 80};
    static constexpr Point kReservePlace{40, 190};
    static constexpr Point kFan{0, 15};
    // A long column is squeezed to end above the status text.
    static constexpr int kColumnBottom = 495;
    static constexpr Point FoundationPlace(int f) { return {330 + 70 * f, 80}; }

    // Plays the variant of `gameId` (the first row for an id without one).
    // These games read no settings.
    ReserveGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    const ReserveGameVariant& Variant() const { return variant_; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;
    // The move the game makes by itself after a move on `table`: filling an
    // empty column from the reserve, or in a game without one from the
    // waste or the stock.
    std::optional<Move> AutomaticMove(const Table& table) const;

    // Piles, in the order the dump lists them: the waste, the reserve (when
    // the game has one), the foundations, the columns, the stock.
    static constexpr int kWastePile = 0;
    int ReservePile() const { return HasReserve() ? 1 : -1; }
    int FoundationPile(int f) const { return (HasReserve() ? 2 : 1) + f; }
    int ColumnPile(int c) const { return FoundationPile(kFoundations) + c; }
    int StockPile() const { return ColumnPile(variant_.columns); }

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    int Points(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;
    void AfterPlayerMove() override;

private:
    bool HasReserve() const { return variant_.reserveSize > 0; }
    bool IsFoundation(int pile) const { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    bool IsColumn(int pile) const { return pile >= ColumnPile(0) && pile < StockPile(); }
    bool Builds(Card moving, Card target) const;
    bool IsRun(std::span<const TableCard> cards) const;
    bool EmptyColumnTakes(const Table& table, int from) const;
    bool RecyclesLeft(const Table& table) const { return table.Counters().recyclesUsed < variant_.recycles; }
    // A move that can lead somewhere: anything but a shift between columns,
    // or a shift after which such a move exists.
    bool LeadsSomewhere(const Table& table, const Move& move) const;
    bool IsShift(const Move& move) const { return move.kind == MoveKind::Move && IsColumn(move.from) && IsColumn(move.to); }

    const ReserveGameVariant& variant_;
};

}  // namespace quillon
