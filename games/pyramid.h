// Pyramid I and Pyramid II: remove the cards of a triangle in pairs whose
// values total 13 (Ace 1 .. King 13), Kings alone. Cards are clicked, never
// dragged: the first click selects a free card, the second pairs it with
// another. A stock turns one card at a time onto a waste top; earlier waste
// tops lie fanned in a waste column of which only the last card plays.
// Pyramid I reads its options from the settings store; Pyramid II plays with
// them fixed (seven rows, an extra row of cards, no recycles).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Pyramid options in dialog and rules-page order.
enum PyramidOption : int {
    kPyramidSevenRows,
    kPyramidExtraCards,
    kPyramidRecycles,
    kPyramidDontShowAgain,
    kPyramidOptionCount
};

const RuleOptionTable& PyramidRuleOptions();

struct PyramidVariant {
    int gameId;
    std::string_view name;
    bool readsOptions;
    std::array<int, kPyramidOptionCount> fixed;  // the option values of a variant without settings
};

// The row of a game id; nullptr for ids this class does not play.
const PyramidVariant* FindPyramidVariant(int gameId);

class PyramidGame : public RuledGame {
public:
    static constexpr int kMaxRows = 7;
    static constexpr int kPairTotal = 13;
    static constexpr int kPairPoints = 5;
    static constexpr int kKingPoints = 3;
    // A recycle costs this twice: once as the waste goes back, once more for
    // the recycle used.
    static constexpr int kRecycleStepPenalty = 5;
    static constexpr Point kStockPlace{100, 70};
    static constexpr Point kWasteTopPlace{180, 70};
    static constexpr Point kWastePilePlace{180, 170};
    static constexpr Point kWasteFan{0, 15};
    // Piles, in the order the dump lists them: the waste column, the waste
    // top, the pyramid cells row by row from the apex, the extra row, the
    // cards taken off the table, the stock.
    static constexpr int kWastePile = 0;
    static constexpr int kWasteTop = 1;

    // The rules a deal is played with, read from the options when it is dealt.
    struct DealRules {
        int rows = kMaxRows;
        bool extraRow = false;
        int recycles = 0;
    };

    // Plays the variant of `gameId` (Pyramid I for an id without a row);
    // `settings` must outlive the game.
    PyramidGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    // The option value this game plays with: read from the store (held to
    // its range) for Pyramid I, the variant's fixed value otherwise.
    int Option(PyramidOption option) const { return OptionValue(option); }
    const DealRules& Rules() const { return rules_; }
    int RecyclesLeft() const { return rules_.recycles - Cards().Counters().recyclesUsed; }

    int CellPile(int row, int column) const { return 2 + row * (row + 1) / 2 + column; }
    int ExtraPile(int column) const { return CellPile(rules_.rows, 0) + column; }
    int RemovedPile() const { return ExtraPile(rules_.extraRow ? rules_.rows : 0); }
    int StockPile() const { return RemovedPile() + 1; }
    // Whether the card of pyramid cell (row, column) may be played.
    bool IsFree(const Table& table, int row, int column) const;

    // Screen places as drawn and registered, for a deal with `rules`.
    static Point CellPlace(const DealRules& rules, int row, int column);
    static Point ExtraRowPlace(const DealRules& rules, int column);
    // Card `index` of a waste column of `count` cards: kept on the table
    // however many cards it holds.
    static Point WastePileCardPlace(int count, int index);

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    // The stock turns a card onto the waste top, or turns the waste over.
    void OnPileClick(int pile) override;
    // A press selects a free card, pairs it with the one selected, or takes
    // a King alone.
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;

private:
    DealRules ReadDealRules() const;
    bool IsCell(int pile) const { return pile >= CellPile(0, 0) && pile < CellPile(rules_.rows, 0); }
    // The piles whose top card a click may take, waste places first.
    std::vector<int> FreePiles(const Table& table) const;
    std::optional<Move> StockMove(const Table& table) const;
    void ClickCard(int pile);

    const PyramidVariant& variant_;
    DealRules rules_;
};

}  // namespace quillon
