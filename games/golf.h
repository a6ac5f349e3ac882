// Golf: clear the columns by playing their exposed cards, one at a time, onto
// a single foundation, each one rank above or below its top card (Ace low,
// King high; with wrap-around an Ace and a King follow each other). A click
// on the stock turns its next card onto the foundation when play is stuck.
// Cards are clicked, never dragged.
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

// The Golf options in dialog and rules-page order.
enum GolfOption : int { kGolfWrapAround, kGolfFlipFirst, kGolfSevenByFive, kGolfDontShowAgain, kGolfOptionCount };

const RuleOptionTable& GolfRuleOptions();

// Whether `moving` may go onto a foundation whose top card is `top` (the
// no-card value when the foundation is empty, which takes any card).
bool GolfPlays(Card moving, Card top, bool wrapAround);

class GolfGame : public SolitaireGame {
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

    struct Position {
        std::array<std::vector<Card>, kMaxColumns> columns;  // first dealt first; the last is exposed
        std::vector<Card> foundation;                        // bottom first
    };

    // The rules a deal is played with, read from the options when it is dealt.
    struct DealRules {
        int columns = kMaxColumns;
        int cardsPerColumn = 5;
        bool wrapAround = false;
        bool flipFirst = false;
    };

    // `store` must outlive the game.
    GolfGame(CardCanvas& canvas, GameServices& services, platform::Store& store);

    void NewGame(int again) override;
    void Redraw(bool present) override;
    void DropCards(const CardGroup& group, const DropZone& zone) override;
    void PickUp(const CardGroup& group) override;
    void ReturnCards() override;
    bool CanDrop(const CardGroup& group, const DropZone& zone) override;
    void CheckGameOver() override;
    void SaveUndo() override;
    std::string_view GetName() const override { return "Golf"; }
    void OnMouseDown(int x, int y) override;
    void Undo() override;
    double GetRuleFactor() const override;
    bool IsWon() const override;
    // Adds the rule-settings dialog (1114) and the rules page (1210).
    int ProcessInput() override;
    bool HasRuleOptions() const override { return options_.ReadsSettings(); }
    void DescribePiles(std::vector<PileView>& piles) const override;
    // The piles of `position` as the dump lists them (without a held card).
    void DescribePosition(const Position& position, std::vector<PileView>& piles) const;

    // The option value read from the store, held to its range.
    int Option(GolfOption option) const;
    std::vector<std::string> RulesLines() const;

    const Position& Table() const { return position_; }
    const DealRules& Rules() const { return rules_; }

    // Screen places as drawn and registered.
    Point ColumnCardPlace(int column, int index) const;
    Point FoundationCardPlace(int index) const;
    Rect StockRect() const;

    // Replaces the table and the stock (drawn in the order given). The cards
    // on neither go under the foundation's cards, or below the stock when the
    // foundation is empty. For tests that need a position.
    void Arrange(const Position& position, const std::vector<Card>& stock);

private:
    // A column card between PickUp and DropCards.
    struct Held {
        Card card;
        int column;
    };

    DealRules ReadDealRules() const;
    Card FoundationTop() const;
    bool ColumnsCleared() const;
    bool HasMoveLeft() const;
    void TurnStockCard();
    void RegisterHotspots();
    void DrawColumn(int column);
    void DrawFoundation();

    GameOptions options_;
    DealRules rules_;
    Position position_;
    std::optional<Held> held_;
};

}  // namespace quillon
