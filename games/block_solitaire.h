// Block Solitaire: a short pack of forty cards (Ace to Ten) is dealt into a
// block of twelve places; the player removes two cards whose values total
// eleven by clicking one and then the other, and the gaps are filled again
// from the stock. The deal is won when the block and the stock are empty.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/rule_options.h"

namespace quillon {

class BlockSolitaireGame : public TableGame {
public:
    static constexpr int kGameId = 8;
    static constexpr int kRows = 3;
    static constexpr int kColumns = 4;
    static constexpr int kPlaces = kRows * kColumns;
    // Two cards leave the block when their values add up to this.
    static constexpr int kPairTotal = 11;
    static constexpr int kPairPoints = 10;
    static constexpr Point kStockPlace{60, 60};
    static constexpr Point Place(int p) { return {200 + 66 * (p % kColumns), 130 + 110 * (p / kColumns)}; }
    // Piles: the twelve places, the cards out of play (the court cards from
    // the start, then every pair removed), the stock.
    static constexpr int kDiscard = kPlaces;
    static constexpr int kStock = kPlaces + 1;

    BlockSolitaireGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Block Solitaire"; }
    // An undo sounds even when there is nothing left to undo.
    int ProcessInput() override;

    static bool IsPair(Card a, Card b);
    // The stock's next card goes into the lowest empty place: none when the
    // stock or the block has no room for it.
    static std::optional<Move> RefillMove(const Table& table);

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    // A press selects or deselects a place, or with another place selected
    // removes the two when they make a pair.
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;

private:
    int PlaceAt(int x, int y) const;
    void RemovePair(int first, int second);
};

}  // namespace quillon
