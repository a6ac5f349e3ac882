// Klondike and the three games played with its table: Aces Up, Thumb and
// Pouch and Whitehead. One pack, seven tableau columns built down, four
// foundations built up by suit from the start rank. The variants differ only
// in the rows of a table (deal, stock, building and run rules, fixed option
// values); Klondike alone reads its options from the settings store.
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

class KlondikeGame : public RuledGame {
public:
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr Point kStockPlace{100, 80};
    static constexpr Point kWastePlace{180, 80};
    static constexpr Point kFan{0, 15};
    static constexpr Point kWasteFan{10, 0};
    // Sweeps of the run simulation per column before it gives up.
    static constexpr int kMaxSimulationSweeps = 64;

    static constexpr Point FoundationPlace(int f) { return {330 + 70 * f, 80}; }
    static constexpr Point ColumnPlace(int c) { return {230 + 70 * c, 170}; }

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool movePartial = false;
        bool autoFlip = false;
        bool filledIn = false;
        bool tableauStart = true;
        int cardsDealt = 3;
        int recycles = 3;
        int startCard = kRankAce;
    };

    // Plays the variant of `gameId` (Klondike for an id without a row);
    // `settings` must outlive the game.
    KlondikeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);
    // Klondike's rules with the options of `options` (which must outlive the game).
    KlondikeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId,
                 const RuleOptionTable& options);

    std::string_view GetName() const override { return variant_.name; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    // The option value this game plays with: read from the store for
    // Klondike (held to its range), the variant's fixed value otherwise.
    int Option(KlondikeOption option) const { return OptionValue(option); }
    const DealRules& Rules() const { return rules_; }
    int StartRank() const { return Cards().Counters().startRank; }
    int RecyclesUsed() const { return Cards().Counters().recyclesUsed; }

    // Piles, in the order the dump lists them: the waste (not in Aces Up),
    // the foundations, the columns, the stock.
    int WastePile() const { return variant_.dealsStockToColumns ? -1 : 0; }
    int FoundationPile(int f) const { return WastePile() + 1 + f; }
    int ColumnPile(int c) const { return FoundationPile(kFoundations) + c; }
    int StockPile() const { return ColumnPile(kColumns); }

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
    // Turns up the card a move exposed, when the rules say so.
    void AfterPlayerMove() override;
    // Fills and shuffles the shoe: one pack.
    virtual void FillShoe(CardShoe& shoe, Table& table);
    // For a start card taken from the deck: draws it onto the first
    // foundation and returns its rank.
    virtual int StartRankFromDeck(CardShoe& shoe, Table& table);
    // Whether the foundation `pile` takes `card` by the rules.
    virtual bool FoundationTakes(const Table& table, int pile, Card card) const;
    bool IsColumn(int pile) const { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    bool IsFoundation(int pile) const { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }

private:
    // A column as the analysis sees it: its cards and how many lie face down.
    struct Column {
        std::span<const TableCard> cards;
        int faceDown = 0;
        bool Empty() const { return cards.empty(); }
        bool HasFaceUp() const { return static_cast<int>(cards.size()) > faceDown; }
        bool AllFaceDown() const { return !cards.empty() && !HasFaceUp(); }
        Card At(int index) const { return cards[static_cast<std::size_t>(index)].card; }
        Card Top() const { return cards.back().card; }
    };
    using Columns = std::array<Column, kColumns>;

    DealRules ReadDealRules() const;
    Columns ColumnsOf(const Table& table) const;
    bool Builds(int startRank, Card moving, Card target) const;
    bool EmptyColumnTakes(int startRank, Card card) const;
    bool IsValidRun(std::span<const TableCard> run) const;
    bool FitsAnyFoundation(const Table& table, Card card) const;

    std::vector<Card> StockCandidates(const Table& table) const;
    bool CandidateMoveExists(const Table& table, const Columns& columns, const std::vector<Card>& candidates) const;
    bool ColumnMoveExists(int startRank, const Columns& columns, const std::vector<Card>& candidates) const;
    bool FoundationMoveExists(const Table& table, const Columns& columns, const std::vector<Card>& candidates) const;
    bool EmptyColumnFreesCard(int startRank, const Columns& columns) const;
    bool SimulatedRunsFree(const Table& table, const Columns& columns) const;
    bool SimulationFreesFrom(const Table& table, const Columns& columns, int fixedColumn) const;

    const KlondikeVariant& variant_;
    DealRules rules_;
};

}  // namespace quillon
