// Quadrille: one pack and no tableau. The four Queens gather in the middle
// of the table; around them four foundations build down by suit from the
// Fives (Five, Four, Three, Two, Ace, King) and four build up by suit from
// the Sixes (Six to Jack). Every card comes from a stock turned onto a
// waste, whose top card alone may be played.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Quadrille options in dialog and rules-page order.
enum QuadrilleOption : int {
    kQuadrilleFilledIn,
    kQuadrilleCardsDealt,
    kQuadrilleRecycles,
    kQuadrilleDontShowAgain,
    kQuadrilleOptionCount
};

const RuleOptionTable& QuadrilleRuleOptions();

class QuadrilleGame : public RuledGame {
public:
    static constexpr int kFoundations = 4;  // of each direction
    static constexpr int kQueen = 10;
    static constexpr int kFive = 3;
    static constexpr int kSix = 4;
    static constexpr int kJack = 9;
    // The suit of the foundations at each place, in both rings.
    static constexpr std::array<int, kFoundations> kSuits = {3, 2, 0, 1};
    static constexpr Point kStockPlace{70, 60};
    static constexpr Point kWastePlace{145, 60};
    static constexpr Point kQueensPlace{370, 240};
    static constexpr Point kQueensFan{14, 16};
    static constexpr Point kWasteFan{10, 0};
    static constexpr std::array<Point, kFoundations> kDownPlaces = {{{370, 80}, {510, 240}, {370, 400}, {230, 240}}};
    static constexpr std::array<Point, kFoundations> kUpPlaces = {{{280, 120}, {460, 120}, {460, 360}, {280, 360}}};

    // Piles, in the order the dump lists them. The Queens lie under the
    // foundations, so that a foundation's corner stays in view where the
    // last Queen reaches it.
    static constexpr int kWastePile = 0;
    static constexpr int kQueensPile = 1;
    static constexpr int DownPile(int i) { return 2 + i; }
    static constexpr int UpPile(int i) { return 2 + kFoundations + i; }
    static constexpr int kStockPile = 2 + 2 * kFoundations;

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool filledIn = false;
        int cardsDealt = 1;
        int recycles = 2;
    };

    QuadrilleGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Quadrille"; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    int Option(QuadrilleOption option) const { return OptionValue(option); }
    const DealRules& Rules() const { return rules_; }

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    // Nothing is dealt: every card waits in the stock.
    void Deal() override {}
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    int Points(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;

private:
    DealRules ReadDealRules() const;
    static bool IsDown(int pile) { return pile >= DownPile(0) && pile < DownPile(kFoundations); }
    static bool IsUp(int pile) { return pile >= UpPile(0) && pile < UpPile(kFoundations); }
    // Whether the pile `to` takes `card`.
    static bool Takes(const Table& table, int to, Card card);
    bool RecyclesLeft(const Table& table) const { return table.Counters().recyclesUsed < rules_.recycles; }

    DealRules rules_;
};

}  // namespace quillon
