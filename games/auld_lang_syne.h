// Auld Lang Syne: every stock click deals one card onto each of four piles,
// and a click on a pile's top card sends it to the first foundation that
// takes it. The foundations are built up regardless of suit from a start
// rank round to the rank below it. Cards are clicked, never dragged.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Auld Lang Syne options in dialog and rules-page order.
enum AuldLangSyneOption : int { kAuldFilledIn, kAuldStartCard, kAuldDontShowAgain, kAuldOptionCount };

const RuleOptionTable& AuldLangSyneRuleOptions();

class AuldLangSyneGame : public RuledGame {
public:
    static constexpr int kGameId = 4;
    static constexpr int kPiles = 4;
    static constexpr Point kStockPlace{130, 110};
    static constexpr Point kFan{0, 20};
    static constexpr Point FoundationPlace(int k) { return {330 + 70 * k, 80}; }
    static constexpr Point PilePlace(int k) { return {330 + 70 * k, 180}; }
    // Piles: the foundations, the tableau piles, the stock.
    static constexpr int FoundationPile(int k) { return k; }
    static constexpr int TableauPile(int k) { return kPiles + k; }
    static constexpr int kStock = 2 * kPiles;

    struct DealRules {
        bool filledIn = false;
        int startCard = kRankAce;
    };

    AuldLangSyneGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Auld Lang Syne"; }
    double GetRuleFactor() const override;

    // Whether a foundation whose top is `top` (the no-card value when empty)
    // takes `card`: an empty one only the start rank, else the next rank up,
    // any suit, until the foundation reaches the rank below its start.
    static bool Fits(Card card, Card top, int startRank);

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;
    const DealRules& Rules() const { return rules_; }

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    // A press on a pile's top card sends it home when it fits.
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;

private:
    DealRules ReadDealRules() const;
    // The move of pile `k`'s top card to the first foundation it fits.
    static std::optional<Move> HomeMove(const Table& table, int k);

    DealRules rules_;
};

}  // namespace quillon
