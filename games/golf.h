// Golf: clear the columns by playing their exposed cards, one at a time, onto
// a single foundation, each one rank above or below its top card (Ace low,
// King high; with wrap-around an Ace and a King follow each other). A click
// on the stock turns its next card onto the foundation when play is stuck.
// Cards are clicked, never dragged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Golf options in dialog and rules-page order.
enum GolfOption : int { kGolfWrapAround, kGolfFlipFirst, kGolfSevenByFive, kGolfDontShowAgain, kGolfOptionCount };

const RuleOptionTable& GolfRuleOptions();

// Whether `moving` may go onto a foundation whose top card is `top` (the
// no-card value when the foundation is empty, which takes any card).
bool GolfPlays(Card moving, Card top, bool wrapAround);

class GolfGame : public RuledGame {
public:
    static constexpr int kGameId = 25;
    static constexpr int kMaxColumns = 7;
    static constexpr int kMovePoints = 5;
    // A card played onto a King, or a King onto an Ace, earns less.
    static constexpr int kKingMovePoints = 2;
    static constexpr Point kStockPlace{95, 370};
    static constexpr Point kFoundationPlace{150, 370};
    static constexpr Point kFan{0, 15};
    static constexpr Point kFoundationFan{10, 0};
    static constexpr Point ColumnPlace(int column) { return {160 + 80 * column, 140}; }
    // Piles: the foundation, then the columns, then the stock.
    static constexpr int kFoundation = 0;
    static constexpr int ColumnPile(int column) { return 1 + column; }

    // The rules a deal is played with, read from the options when it is dealt.
    struct DealRules {
        int columns = kMaxColumns;
        int cardsPerColumn = 5;
        bool wrapAround = false;
        bool flipFirst = false;
    };

    // `settings` must outlive the game; Golf has one catalogue number.
    GolfGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Golf"; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

    // The option value read from the store, held to its range.
    int Option(GolfOption option) const { return OptionValue(option); }
    const DealRules& Rules() const { return rules_; }
    int StockPile() const { return ColumnPile(rules_.columns); }

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    // A click on the empty stock only sounds.
    void OnPileClick(int pile) override;
    // A press plays the exposed card to the foundation when the rule lets it
    // go there; nothing is dragged.
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;

private:
    DealRules ReadDealRules() const;
    std::optional<Move> PlayFrom(const Table& table, int column) const;

    DealRules rules_;
};

}  // namespace quillon
