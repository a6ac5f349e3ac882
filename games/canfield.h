// Canfield and Selective Canfield. One pack: a reserve of thirteen cards,
// four tableau columns built down in alternating colours, four foundations
// built up by suit from the rank of the base card, a stock turned onto a
// waste. Ranks wrap round (King, Ace, Two ...). In Canfield the base card is
// the first card dealt to the foundations; in Selective Canfield the player
// picks it from five cards dealt face up, and the other four start the
// columns. Canfield alone reads its options from the settings store.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Canfield options in dialog and rules-page order.
enum CanfieldOption : int {
    kCanfieldMovePartial,
    kCanfieldFillFromStock,
    kCanfieldCardsDealt,
    kCanfieldRecycles,
    kCanfieldDontShowAgain,
    kCanfieldOptionCount
};

const RuleOptionTable& CanfieldRuleOptions();

struct CanfieldVariant {
    int gameId;
    std::string_view name;
    bool readsOptions;
    bool choosesBaseCard;  // Selective Canfield: the base card is picked from five
    std::array<int, kCanfieldOptionCount> fixed;  // the option values of a variant without settings
};

// The row of a game id; nullptr for ids this class does not play.
const CanfieldVariant* FindCanfieldVariant(int gameId);

class CanfieldGame : public RuledGame {
public:
    static constexpr int kColumns = 4;
    static constexpr int kFoundations = 4;
    static constexpr int kReserveSize = 13;
    static constexpr int kChoices = 5;
    static constexpr Point kStockPlace{100, 80};
    static constexpr Point kWastePlace{170, 80};
    static constexpr Point kReservePlace{100, 170};
    static constexpr Point kFan{0, 15};
    static constexpr Point kWasteFan{10, 0};

    static constexpr Point FoundationPlace(int f) { return {330 + 70 * f, 80}; }
    static constexpr Point ColumnPlace(int c) { return {330 + 70 * c, 170}; }
    static constexpr Point ChoicePlace(int i) { return {350 + 70 * i, 390}; }

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool movePartial = false;
        bool fillFromStock = true;
        int cardsDealt = 1;
        int recycles = 0;
    };

    // Plays the variant of `gameId` (Canfield for an id without a row);
    // `settings` must outlive the game.
    CanfieldGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);
    // Canfield's rules with the options of `options` (which must outlive the game).
    CanfieldGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId,
                 const RuleOptionTable& options);

    std::string_view GetName() const override { return variant_.name; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;
    // The move the game makes by itself after a player's move on `table`:
    // turning up the reserve's new top card, laying the four cards left of
    // the choice onto the columns, filling an empty column from the reserve.
    std::optional<Move> AutomaticMove(const Table& table) const;

    int Option(CanfieldOption option) const { return OptionValue(option); }
    const DealRules& Rules() const { return rules_; }
    // The rank every foundation starts with: the base card's, the bottom card
    // of the first foundation; -1 before the base card is chosen. A joker
    // as the base card stands for a card of the table's start rank.
    static int BaseRank(const Table& table);
    // Whether the five cards of Selective Canfield still wait for the choice.
    bool ChoosingBaseCard(const Table& table) const;

    // Piles, in the order the dump lists them: the waste, the reserve, the
    // foundations, the columns, the five choice places (Selective Canfield
    // only), the stock.
    static constexpr int kWastePile = 0;
    static constexpr int kReservePile = 1;
    static constexpr int FoundationPile(int f) { return 2 + f; }
    static constexpr int ColumnPile(int c) { return FoundationPile(kFoundations) + c; }
    static constexpr int ChoicePile(int i) { return ColumnPile(kColumns) + i; }
    int StockPile() const { return ChoicePile(variant_.choosesBaseCard ? kChoices : 0); }

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    // In Selective Canfield's choice, a press on one of the five cards makes
    // it the base card; otherwise a press starts a drag.
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;
    void AfterPlayerMove() override;
    // Whether the foundation `pile` takes `card` by the rules.
    virtual bool FoundationTakes(const Table& table, int pile, Card card) const;
    // Whether `moving` may go onto the column card `target`.
    virtual bool BuildsOnColumn(const Table& table, Card moving, Card target) const;
    void PlayAutomaticMoves();
    static bool IsColumn(int pile) { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }

private:
    DealRules ReadDealRules() const;
    bool IsChoice(int pile) const { return pile >= ChoicePile(0) && pile < StockPile(); }
    bool EmptyColumnTakes(const Table& table, int from) const;
    bool FitsAnyFoundation(const Table& table, Card card) const;
    // Onto the top card of a column other than `except`.
    bool FitsAnyColumnTop(const Table& table, Card card, int except = -1) const;
    bool CanMove(const Table& table, Card card) const { return FitsAnyFoundation(table, card) || FitsAnyColumnTop(table, card); }
    bool RecyclesLeft(const Table& table) const { return table.Counters().recyclesUsed < rules_.recycles; }
    bool TableauMoveFreesCard(const Table& table) const;
    void ChooseBaseCard(int choice);

    const CanfieldVariant& variant_;
    DealRules rules_;
};

}  // namespace quillon
