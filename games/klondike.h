// Klondike and the three games played with its table: Aces Up, Thumb and
// Pouch and Whitehead. One pack, seven tableau columns built down, four
// foundations built up by suit from the start rank. The variants differ only
// in the rows of a table (deal, stock, building and run rules, fixed option
// values); Klondike alone reads its options from the settings store.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/solitaire_game.h"
#include "games/game_options.h"
#include "games/rule_options.h"

namespace quillon {

// The Klondike options in dialog and rules-page order; indexes into the
// option table and into a variant's fixed values.
enum KlondikeOption : int {
    kMovePartial,
    kAutoFlip,
    kFilledIn,
    kTableauStart,
    kCardsDealt,
    kRecycles,
    kStartCard,
    kDontShowAgain,
    kKlondikeOptionCount
};

const RuleOptionTable& KlondikeRuleOptions();

enum class TableauRule { OtherColour, OtherSuit, SameColour };
enum class RunRule { AnyFaceUp, AlternatingColour, OneSuit };

struct KlondikeVariant {
    int gameId;
    std::string_view name;
    bool readsOptions;
    bool dealsStockToColumns;  // Aces Up: no waste, a click deals a row
    bool dealsFaceUp;          // Whitehead
    bool emptyColumnTakesAny;
    TableauRule building;
    RunRule runs;
    bool searchesColumnMoves;  // the no-moves test looks at column-to-column moves
    bool simulatesRuns;        // ... or plays runs out on copies of the columns
    std::array<int, kKlondikeOptionCount> fixed;  // the option values of a variant without settings
};

// The row of a game id; nullptr for ids this class does not play.
const KlondikeVariant* FindKlondikeVariant(int gameId);

class KlondikeGame : public SolitaireGame {
public:
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kPileCapacity = 52;
    static constexpr Point kStockPlace{100, 80};
    static constexpr Point kWastePlace{180, 80};
    static constexpr Point kFan{0, 15};
    static constexpr Point kWasteFan{10, 0};
    static constexpr int kNothingHeld = -3;
    static constexpr int kHeldFromWaste = -1;
    // Sweeps of the run simulation per column before it gives up.
    static constexpr int kMaxSimulationSweeps = 64;

    static constexpr Point FoundationPlace(int f) { return {330 + 70 * f, 80}; }
    static constexpr Point ColumnPlace(int c) { return {230 + 70 * c, 170}; }

    struct Column {
        std::vector<Card> cards;  // bottom first
        int faceDown = 0;         // the lowest cards that lie face down
        bool HasFaceUp() const { return static_cast<int>(cards.size()) > faceDown; }
        bool AllFaceDown() const { return !cards.empty() && faceDown == static_cast<int>(cards.size()); }
    };

    struct Position {
        std::array<Card, kFoundations> foundations{};  // top cards
        std::vector<Card> waste;                        // bottom first
        std::array<Column, kColumns> columns;
        int lastTurn = 0;  // cards of the latest stock turn still fanned on the waste
    };

    // `variant` comes from FindKlondikeVariant; `store` must outlive the game.
    KlondikeGame(CardCanvas& canvas, GameServices& services, const KlondikeVariant& variant,
                 platform::Store& store);

    void NewGame(int again) override;
    void Redraw(bool present) override;
    void DropCards(const CardGroup& group, const DropZone& zone) override;
    void AfterMove() override;
    void PickUp(const CardGroup& group) override;
    void ReturnCards() override;
    bool CanDrop(const CardGroup& group, const DropZone& zone) override;
    void CheckGameOver() override;
    void SaveUndo() override;
    std::string_view GetName() const override { return variant_.name; }
    void OnMouseDown(int x, int y) override;
    void Undo() override;
    double GetRuleFactor() const override;
    bool IsWon() const override;
    // Klondike adds the rule-settings dialog (1114) and the rules page (1210).
    int ProcessInput() override;
    bool HasRuleOptions() const override { return variant_.readsOptions; }
    void DescribePiles(std::vector<PileView>& piles) const override;
    // The piles of `position` as the dump lists them (without a held group).
    void DescribePosition(const Position& position, std::vector<PileView>& piles) const;

    // The option value this game plays with: read from the store for
    // Klondike (held to its range), the variant's fixed value otherwise.
    int Option(KlondikeOption option) const;
    // The rules-page lines for the values in force.
    std::vector<std::string> RulesLines() const;

    const Position& Table() const { return position_; }
    int StartRank() const { return startRank_; }
    int RecyclesUsed() const { return recyclesUsed_; }
    const std::vector<Card>& Held() const { return held_; }
    int HeldFrom() const { return heldFrom_; }

    // Screen places as drawn and registered.
    Point ColumnCardPlace(int column, int index) const;
    Point NextCardPlace(int column) const;
    Point WasteCardPlace(int index) const;
    Rect StockRect() const;

    // Replaces the table (the cards not on it stay in the shoe, or the shoe
    // is refilled with them in suit and rank order when `refillShoe`): for
    // tests and benchmarks that need a given position.
    void Arrange(const Position& position, bool refillShoe);

private:
    struct Rules;

    Rules CurrentRules() const;
    bool Builds(Card moving, Card target) const;
    bool EmptyColumnTakes(const Rules& rules, Card card) const;
    bool IsValidRun(std::span<const Card> run) const;
    bool FitsAnyFoundation(Card card) const;

    void SetUpShoe();
    void DealTableau();
    void DealAcesUp();
    void DealCard(int column, bool faceUp, std::string_view sound);
    void TurnStock(const Rules& rules);
    void DealRowFromStock();
    void Recycle();
    bool FlipExposedCard(int column);

    bool HasMoveLeft() const;
    std::vector<Card> StockCandidates(const Rules& rules) const;
    bool CandidateMoveExists(const Rules& rules, const std::vector<Card>& candidates) const;
    bool ColumnMoveExists(const Rules& rules, const std::vector<Card>& candidates) const;
    bool FoundationMoveExists(const Rules& rules, const std::vector<Card>& candidates) const;
    bool EmptyColumnFreesCard(const Rules& rules) const;
    bool SimulatedRunsFree() const;
    bool SimulationFreesFrom(int fixedColumn) const;

    void RegisterHotspots();
    void RegisterColumnGroups(const Rules& rules, int column);
    int FoundationAt(const DropZone& zone) const;
    int ColumnAt(const DropZone& zone) const;

    void DrawStock();
    void DrawWaste();
    void DrawFoundations();
    void DrawColumn(int column);

    const KlondikeVariant& variant_;
    GameOptions options_;
    Position position_;
    std::vector<Card> held_;
    int heldFrom_ = kNothingHeld;
    int startRank_ = kRankAce;
    int recyclesUsed_ = 0;
};

}  // namespace quillon
