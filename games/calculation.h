// Calculation and Four Kings: four foundations, each started with a given
// card and built regardless of suit in steps of one, two, three and four
// ranks, counting round from King to Ace. In Calculation the stock is turned
// one card at a time into a current card, which goes onto a foundation or one
// of four waste piles; only the waste piles' top cards go on to the
// foundations later. Four Kings turns the stock onto a single waste pile, may
// deal it again twice, and builds every foundation up to a King. Cards are
// dragged; the stock is clicked.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

enum CalculationOption : int { kCalculationStartingCards, kCalculationDontShowAgain, kCalculationOptionCount };

const RuleOptionTable& CalculationRuleOptions();

inline constexpr int kCalculationFoundations = 4;
inline constexpr int kStartingCardRows = 13;

// The starting ranks of row `row` (0..12) of the starting-cards list: m, 2m,
// 3m and 4m counted round the ranks with m = row + 2 (Ace 1, King 13).
std::array<int, kCalculationFoundations> StartingRanks(int row);
// The rank that goes onto a foundation built by `step` ranks whose top card
// has rank `top`.
int RankDue(int top, int step);

struct CalculationVariant {
    int gameId;
    std::string_view name;
    // One turned card waits as the current card for a foundation or one of
    // four waste piles; otherwise the stock turns onto one waste pile.
    bool currentCard;
    int redeals;
    // Foundations start with these ranks and end before these, whatever
    // the option says (fixedStart); otherwise the option's row decides and
    // each foundation ends before its own starting rank.
    bool fixedStart;
    std::array<int, kCalculationFoundations> startRanks;
    std::array<int, kCalculationFoundations> endRanks;
    // Cards shown above the foundations, taken out of the deck.
    bool markers;
    bool readsOptions;
    std::array<int, kCalculationOptionCount> fixed;
};

class CalculationGame : public RuledGame {
public:
    static constexpr int kCalculationId = 10;
    static constexpr int kFourKingsId = 22;
    static constexpr int kFoundationPoints = 5;
    static constexpr Point kStockPlace{100, 80};
    static constexpr Point kCurrentPlace{180, 80};
    static constexpr Point kWasteFan{0, 15};
    static constexpr Point kSingleWasteFan{0, 9};
    static constexpr int ColumnX(int i) { return 270 + 70 * i; }

    // Piles: the turned card's place (Calculation) or the single waste
    // (Four Kings), four foundations, four waste piles (Calculation) or four
    // markers (Four Kings), then the stock.
    static constexpr int kTurned = 0;
    static constexpr int FoundationPile(int i) { return 1 + i; }
    static constexpr int WastePile(int i) { return 5 + i; }
    static constexpr int MarkerPile(int i) { return 5 + i; }
    static constexpr int kStock = 9;

    CalculationGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    const CalculationVariant& Variant() const { return variant_; }
    // The ranks that may never go onto each foundation in this deal.
    const std::array<int, kCalculationFoundations>& EndRanks() const { return endRanks_; }
    // Whether `card` goes onto foundation `f` as it lies on `table`.
    bool FitsFoundation(const Table& table, Card card, int f) const;

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    int Points(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;

private:
    bool IsFoundation(int pile) const { return pile >= FoundationPile(0) && pile <= FoundationPile(3); }
    bool IsWaste(int pile) const { return variant_.currentCard && pile >= WastePile(0) && pile <= WastePile(3); }
    // Where cards wait for the foundations: the waste piles, and in
    // Calculation the current card too.
    std::vector<int> Sources() const;

    const CalculationVariant& variant_;
    std::array<int, kCalculationFoundations> startRanks_{};
    std::array<int, kCalculationFoundations> endRanks_{};
};

}  // namespace quillon
