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

#include "engine/solitaire_game.h"
#include "games/game_options.h"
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

class PyramidGame : public SolitaireGame {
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

    enum class Place { WasteTop, WastePile, Pyramid, ExtraRow };
    // Where a card lies: a pyramid cell by row and column, an extra-row cell
    // by column; the waste places need no number.
    struct Spot {
        Place place = Place::WasteTop;
        int row = 0;
        int column = 0;
        friend bool operator==(const Spot&, const Spot&) = default;
    };

    struct Position {
        std::array<std::array<Card, kMaxRows>, kMaxRows> cells{};  // [row][column], row 0 the apex
        std::array<Card, kMaxRows> extraRow{};
        Card wasteTop;
        std::vector<Card> waste;    // earlier waste tops, bottom first
        std::vector<Card> removed;  // cards taken off the table, in order
    };

    // The rules a deal is played with, read from the options when it is dealt.
    struct DealRules {
        int rows = kMaxRows;
        bool extraRow = false;
        int recycles = 0;
    };

    // `variant` comes from FindPyramidVariant; `store` must outlive the game.
    PyramidGame(CardCanvas& canvas, GameServices& services, const PyramidVariant& variant, platform::Store& store);

    void NewGame(int again) override;
    void Redraw(bool present) override;
    // Cards are never dragged here: a drop cannot happen.
    void DropCards(const CardGroup&, const DropZone&) override {}
    // Takes the group's card off the table, wherever it lies.
    void PickUp(const CardGroup& group) override;
    void ReturnCards() override {}
    bool CanDrop(const CardGroup&, const DropZone&) override { return true; }
    void CheckGameOver() override;
    void SaveUndo() override;
    std::string_view GetName() const override { return variant_.name; }
    void OnMouseDown(int x, int y) override;
    void Undo() override;
    double GetRuleFactor() const override;
    bool IsWon() const override;
    // Pyramid I adds the rule-settings dialog (1114) and the rules page (1210).
    int ProcessInput() override;
    bool HasRuleOptions() const override { return options_.ReadsSettings(); }
    void DescribePiles(std::vector<PileView>& piles) const override;
    // The piles of `position` as the dump lists them (without a held card).
    void DescribePosition(const Position& position, std::vector<PileView>& piles) const;

    // The option value this game plays with: read from the store (held to
    // its range) for Pyramid I, the variant's fixed value otherwise.
    int Option(PyramidOption option) const;
    std::vector<std::string> RulesLines() const;

    const Position& Table() const { return position_; }
    const DealRules& Rules() const { return rules_; }
    int RecyclesLeft() const { return recyclesLeft_; }
    const std::optional<Spot>& Selection() const { return selection_; }
    bool IsFree(int row, int column) const;

    // Screen places as drawn and registered, for a deal with `rules`.
    static Point CellPlace(const DealRules& rules, int row, int column);
    static Point ExtraRowPlace(const DealRules& rules, int column);
    // Card `index` of a waste column of `count` cards: kept on the table
    // however many cards it holds.
    static Point WastePileCardPlace(int count, int index);
    // The same for the deal on the table.
    Point CellPlace(int row, int column) const { return CellPlace(rules_, row, column); }
    Point ExtraRowPlace(int column) const { return ExtraRowPlace(rules_, column); }
    Point WastePileCardPlace(int index) const;
    Rect StockRect() const;

    // Replaces the table and the stock (drawn in the order given); every card
    // on neither goes to the removed cards. For tests that need a position.
    void Arrange(const Position& position, const std::vector<Card>& stock, int recyclesLeft);

private:
    DealRules ReadDealRules() const;
    std::vector<Spot> FreeSpots() const;
    Point PlaceOf(const Spot& spot) const;
    Card CardAt(const Spot& spot) const;
    std::optional<Spot> SpotAt(Point at) const;
    bool PyramidCleared() const;

    void DealCard(Card& cell, Point to);
    void ClickStock();
    void Recycle();
    void ClickCard(const Spot& spot);
    void Remove(const Spot& spot);
    bool HasMoveLeft() const;

    void RegisterHotspots();
    void DrawCardAt(const Spot& spot, Card card);
    void DrawStock();
    void DrawWaste();
    void DrawLayout();

    const PyramidVariant& variant_;
    GameOptions options_;
    DealRules rules_;
    Position position_;
    int recyclesLeft_ = 0;
    std::optional<Spot> selection_;
};

}  // namespace quillon
