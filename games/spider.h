// Spider and the two one-pack games played on its table: Spiderette and
// Will o' the Wisp. There is no waste: a click on the stock deals one card
// onto every column. Cards build down in the columns regardless of suit, a
// run of one suit moves as a whole, and a complete suit from the rank below
// the start rank down to the start rank leaves for an empty foundation.
// The variants differ in the rows of a table (packs, columns, deal); Spider
// alone reads its options from the settings store.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Spider options in dialog and rules-page order; indexes into the option
// table and into a variant's fixed values.
enum SpiderOption : int {
    kSpiderSuitAssembled,
    kSpiderAutoFlip,
    kSpiderRowsFaceDown,
    kSpiderStartCard,
    kSpiderDontShowAgain,
    kSpiderOptionCount
};

const RuleOptionTable& SpiderRuleOptions();

enum class SpiderDeal {
    TwoPackRows,      // Spider: rows over ten columns, the first four columns one card longer
    KlondikeTriangle, // Spiderette: column c gets c face-down cards under a face-up one
    ThreeRows,        // Will o' the Wisp: two rows face down, one face up
};

struct SpiderVariant {
    int gameId;
    std::string_view name;
    bool readsOptions;
    int packs;
    int columns;
    int foundations;
    SpiderDeal deal;
    std::string_view dealSound;
    std::array<int, kSpiderOptionCount> fixed;  // the option values of a variant without settings
};

// The row of a game id; nullptr for ids this class does not play.
const SpiderVariant* FindSpiderVariant(int gameId);

class SpiderGame : public RuledGame {
public:
    static constexpr int kSuitLength = 13;
    static constexpr Point kStockPlace{130, 80};
    static constexpr Point kFan{0, 12};
    // The status bar starts here: a long column is squeezed to end above it.
    static constexpr int kColumnBottom = 550;
    // The no-move analysis gives up on a column once the runs it has moved
    // add up to this many cards.
    static constexpr int kSimulationCardLimit = 31;

    static constexpr Point FoundationPlace(int f) { return {220 + 60 * f, 80}; }
    static constexpr Point ColumnPlace(int c) { return {100 + 60 * c, 170}; }

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool suitAssembled = true;
        bool autoFlip = false;
        int rowsFaceDown = 5;
        int startCard = kRankAce;  // or kStartCardFromDeck
    };

    // Plays the variant of `gameId` (Spider for an id without a row);
    // `settings` must outlive the game.
    SpiderGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    const SpiderVariant& Variant() const { return variant_; }
    const DealRules& Rules() const { return rules_; }
    int StartRank() const { return Cards().Counters().startRank; }

    // Piles, in the order the dump lists them: the foundations, the columns,
    // the stock.
    int FoundationPile(int f) const { return f; }
    int ColumnPile(int c) const { return variant_.foundations + c; }
    int StockPile() const { return ColumnPile(variant_.columns); }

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
    // Turns up the card a move exposed, when the rules say so.
    void AfterPlayerMove() override;

private:
    DealRules ReadDealRules() const;
    bool IsColumn(int pile) const { return pile >= ColumnPile(0) && pile < ColumnPile(variant_.columns); }
    bool IsFoundation(int pile) const { return pile >= 0 && pile < variant_.foundations; }
    void ShowStartRank(int startRank);

    bool FoundationTakes(const Table& table, std::span<const TableCard> cards, int to) const;
    bool AnyFoundationTakes(const Table& table, std::span<const TableCard> cards) const;
    bool EmptyColumnFreesCard(const Table& table) const;
    bool RunCanJoinItsSuit(const Table& table) const;
    bool SimulationFreesFrom(const Table& table, int fixedColumn) const;

    const SpiderVariant& variant_;
    DealRules rules_;
};

// Rank rules of the Spider columns, for a deal with start rank `startRank`.
// `moving` goes on `target`: one lower, any suit, and nothing on a card of
// the start rank (so a run never wraps past it).
bool SpiderBuilds(int startRank, Card moving, Card target);
// Face-up cards each one lower than the card below them, all of one suit.
bool IsSpiderRun(int startRank, std::span<const TableCard> cards);
// The thirteen cards of one suit from the rank below the start rank down to it.
bool IsCompleteSuit(int startRank, std::span<const TableCard> cards);
// Where the longest run on top of `cards` starts.
std::size_t RunStart(int startRank, std::span<const TableCard> cards);

}  // namespace quillon
