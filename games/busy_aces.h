// Busy Aces, Four Seasons, Rouge Et Noir and Simplicity: one table with a
// stock turned onto a waste, face-up piles of at most thirteen cards that
// take single cards only, and foundations built up by suit from a start rank
// with the Ace after the King. The games differ in the rows of a table (packs,
// pile and foundation places, how a pile is built down, the deal's sound);
// each reads its options from its own settings key.
#pragma once

#include <span>
#include <string_view>

#include "games/rule_options.h"
#include "games/ruled_game.h"

namespace quillon {

// The options of every game of the group in dialog and rules-page order;
// indexes into each game's option table.
enum BusyAcesOption : int {
    kBusyFilledIn,
    kBusyCardsDealt,
    kBusyRecycles,
    kBusyStartCard,
    kBusyDontShowAgain,
    kBusyOptionCount
};

// How a card goes onto a pile: one lower in the rank cycle and ...
enum class PileBuilding { SameSuit, AnySuit, OtherColour };

struct BusyAcesVariant {
    int gameId;
    std::string_view name;
    const RuleOptionTable* options;  // the game's own settings key
    int packs;
    PileBuilding building;
    std::span<const Point> piles;
    std::span<const Point> foundations;
    Point stock;
    Point waste;
    std::string_view dealSound;
};

// The row of a game id; nullptr for ids this class does not play.
const BusyAcesVariant* FindBusyAcesVariant(int gameId);
// The option table of a game of the group (Busy Aces' for another id).
const RuleOptionTable& BusyAcesRuleOptions(int gameId);

class BusyAcesGame : public RuledGame {
public:
    static constexpr int kMaxPileCards = 13;
    static constexpr Point kFan{0, 12};
    static constexpr Point kWasteFan{10, 0};

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool filledIn = false;
        int cardsDealt = 1;
        int recycles = 0;
        int startCard = kRankAce;
    };

    // Plays the game of `gameId` (Busy Aces for an id without a row);
    // `settings` must outlive the game.
    BusyAcesGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    const BusyAcesVariant& Variant() const { return variant_; }
    const DealRules& Rules() const { return rules_; }
    int StartRank() const { return Cards().Counters().startRank; }

    // Piles, in the order the dump lists them: the waste, the foundations,
    // the piles, the stock.
    static constexpr int kWastePile = 0;
    int FoundationCount() const { return static_cast<int>(variant_.foundations.size()); }
    int TableauCount() const { return static_cast<int>(variant_.piles.size()); }
    static constexpr int FoundationPile(int f) { return kWastePile + 1 + f; }
    int TableauPile(int k) const { return FoundationPile(FoundationCount()) + k; }
    int StockPile() const { return TableauPile(TableauCount()); }
    bool IsFoundation(int pile) const { return pile >= FoundationPile(0) && pile < TableauPile(0); }
    bool IsTableau(int pile) const { return pile >= TableauPile(0) && pile < StockPile(); }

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
    DealRules ReadDealRules() const;
    // The start card comes from the deal: the card dealt onto foundation 0
    // after the piles.
    bool DealsStartCard() const { return rules_.startCard == kStartCardFromDeck && !rules_.filledIn; }
    // The lowest y a pile's fan may reach: above the nearest place below it.
    int FanBottom(Point place) const;
    bool Builds(Card moving, Card target) const;
    bool PileTakes(const Table& table, int pile, Card card) const;
    bool FitsAnyFoundation(const Table& table, Card card) const;
    bool StockCandidateFits(const Table& table) const;
    bool UsefulPileMoveExists(const Table& table) const;

    const BusyAcesVariant& variant_;
    DealRules rules_;
};

}  // namespace quillon
