// Sir Tommy and Puss In Corner: each card turned from the stock waits until
// the player drags it onto one of four waste piles. The tops of the waste
// piles go to four foundations, built up from Ace to King, only before the
// first turn and after every fourth placed card. In Puss In Corner the
// foundations start with the Aces and take only their own colour, and the
// waste piles may be gathered back into the stock once.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/rule_options.h"

namespace quillon {

class SirTommyGame : public TableGame {
public:
    static constexpr int kSirTommy = 52;
    static constexpr int kPussInCorner = 42;
    static constexpr int kPiles = 4;
    // Foundation play opens again after this many placed cards.
    static constexpr int kBatch = 4;

    struct Variant {
        int gameId = kSirTommy;
        std::string_view name;
        // The foundations start with the four Aces, suit s on foundation s.
        bool acesStart = false;
        // A foundation takes only cards of its own colour.
        bool sameColour = false;
        // The waste piles may be gathered back into the stock once.
        bool redeal = false;
    };

    static constexpr Point kStockPlace{130, 210};
    static constexpr Point kWaitingPlace{215, 210};
    static constexpr Point kFan{0, 15};
    static constexpr Point FoundationPlace(int k) { return {330 + 70 * k, 90}; }
    static constexpr Point WastePlace(int k) { return {330 + 70 * k, 210}; }
    // Piles: the foundations, the waste piles, the waiting place, the stock.
    static constexpr int FoundationPile(int k) { return k; }
    static constexpr int WastePile(int k) { return kPiles + k; }
    static constexpr int kWaiting = 2 * kPiles;
    static constexpr int kStock = kWaiting + 1;

    SirTommyGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    const Variant& Rules() const { return variant_; }

    // Whether `card` may go onto a foundation whose top is `top` (the
    // no-card value when empty): an Ace on an empty one, else one pip more,
    // of the same colour when the variant asks it.
    bool Fits(Card card, Card top) const;
    // Foundation play is open while no card waits and the cards placed since
    // it last opened make a whole batch. Batches are counted back from the
    // end of the stock, so that the last card of a pass always completes one.
    static bool FoundationPlayOpen(const Table& table);
    // The next step of the gathering of the waste piles into the stock: the
    // lowest-numbered pile that still holds cards; none when all are empty.
    static std::optional<Move> RedealStep(const Table& table);

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    // The redeal gathers every waste pile in one action.
    void OnPileClick(int pile) override;
    // A press on a waste pile's top card plays it to the first foundation it
    // fits while foundation play is open; any other press drags.
    void OnCardPress(int x, int y) override;
    // The press already played the card: the double-click adds nothing.
    bool PreDoubleClick(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;

private:
    // The foundation move of the top card of waste pile `k`, if it fits one.
    std::optional<Move> FoundationMove(const Table& table, int k) const;
    // The waste pile whose top card (or empty place) lies under (x, y); -1 if none.
    int WastePileAt(int x, int y) const;
    bool RedealAllowed(const Table& table) const;
    static void ListPlacings(const Table& table, std::vector<Move>& moves);

    const Variant& variant_;
};

}  // namespace quillon
