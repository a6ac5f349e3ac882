// The Forty Thieves family: ten two-pack games played on one table. Eight
// foundations built up by suit from the start rank, a row of columns built
// down (by suit, in alternating colours or in any other suit), a stock turned
// one card at a time onto a waste. The variants differ in the rows of a
// table: how many columns, how many cards each and how many of those face
// down, the building rule, whether runs move, the Aces of Lucas dealt to the
// foundations first, Octave's eight reserve places, the foundation cards
// Emperor and Midshipman may take back. Forty Thieves alone reads its
// options from the settings store.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Forty Thieves options in dialog and rules-page order; indexes into the
// option table and into a variant's fixed values.
enum FortyThievesOption : int {
    kThievesMovePartial,
    kThievesAutoFlip,
    kThievesFilledIn,
    kThievesRowsFaceDown,
    kThievesRows,
    kThievesColumns,
    kThievesRecycle,
    kThievesStartCard,
    kThievesDontShowAgain,
    kThievesOptionCount
};

const RuleOptionTable& FortyThievesRuleOptions();

// What a card must be to go onto the top card of a column: one rank lower
// and of the same suit, of the other colour, or of any suit but the target's.
enum class ThievesBuilding { SameSuit, OtherColour, OtherSuit };

struct FortyThievesVariant {
    int gameId;
    std::string_view name;
    bool readsOptions;
    int columns;
    int rows;          // cards dealt to each column
    int rowsFaceDown;  // of those, the first rows lie face down
    ThievesBuilding building;
    bool movesRuns;            // a built run moves as a whole
    bool acesOnFoundations;    // Lucas: the eight Aces start on the foundations
    int reservePlaces;         // Octave: places that take any single card
    bool turnsOntoEmptyWaste;  // Octave: the stock turns only while the waste is empty
    bool takesFoundationBack;  // Emperor, Midshipman: a foundation's top card may go back to a column
    int recycles;
    std::string_view dealSound;
    // Left edge of the first column and the step to the next; a left edge of
    // kCentredColumns centres the row (x = 430 - 30 * columns).
    int columnLeft;
    int columnStep;
    int columnTop;
    int wasteLeft;
    // The option values the variant plays with (filled in from the fields
    // above for the variants that do not read the settings).
    std::array<int, kThievesOptionCount> fixed{};
};

inline constexpr int kCentredColumns = -1;

// The row of a game id; nullptr for ids this class does not play.
const FortyThievesVariant* FindFortyThievesVariant(int gameId);
// Every row, Forty Thieves first.
std::span<const FortyThievesVariant> FortyThievesVariants();

class FortyThievesGame : public RuledGame {
public:
    static constexpr int kFoundations = 8;
    static constexpr int kMaxColumns = 13;
    static constexpr Point kStockPlace{80, 80};
    static constexpr Point kFan{0, 15};
    // The status bar starts here: a long column is squeezed to end above it.
    static constexpr int kColumnBottom = 550;
    // The no-move analysis looks at no more than this many positions reached
    // by moves between the columns (and reserve places, and foundation cards
    // taken back); a deal whose answer lies beyond them goes on.
    static constexpr int kSearchPositions = 600;

    static constexpr Point FoundationPlace(int f) { return {250 + 60 * f, 80}; }
    static constexpr Point ReservePlace(int r) { return {580 + 60 * (r / 3), 176 + 104 * (r % 3)}; }

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool movePartial = false;
        bool autoFlip = false;
        bool filledIn = false;
        int rowsFaceDown = 0;
        int rows = 4;
        int columns = 10;
        int recycles = 0;
        int startCard = kRankAce;  // or kStartCardFromDeck
    };

    // Plays the variant of `gameId` (Forty Thieves for an id without a row);
    // `settings` must outlive the game.
    FortyThievesGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    const FortyThievesVariant& Variant() const { return variant_; }
    const DealRules& Rules() const { return rules_; }
    int StartRank() const { return Cards().Counters().startRank; }
    Point ColumnPlace(int c) const;

    // Whether `moving` may go onto the column card `target` in a deal whose
    // start rank is `startRank`.
    bool Builds(int startRank, Card moving, Card target) const;

    // Piles, in the order the dump lists them: the waste, the foundations,
    // the columns, the reserve places (Octave), the stock.
    static constexpr int kWastePile = 0;
    static constexpr int FoundationPile(int f) { return 1 + f; }
    static constexpr int ColumnPile(int c) { return FoundationPile(kFoundations) + c; }
    int ReservePile(int r) const { return ColumnPile(rules_.columns) + r; }
    int StockPile() const { return ReservePile(variant_.reservePlaces); }

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    // Octave answers a refused stock click with a sound.
    void OnPileClick(int pile) override;
    // A double-click on a foundation card taken back does nothing.
    bool PreDoubleClick(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;
    // Turns up the cards a move exposed, when the rules say so.
    void AfterPlayerMove() override;

private:
    class Search;

    DealRules ReadDealRules() const;
    bool IsColumn(int pile) const { return pile >= ColumnPile(0) && pile < ColumnPile(rules_.columns); }
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    bool IsReserve(int pile) const { return pile >= ReservePile(0) && pile < StockPile(); }
    bool IsRun(int startRank, std::span<const TableCard> cards) const;
    bool StockTurnsNow(const Table& table) const;
    void FlipExposedCards();

    const FortyThievesVariant& variant_;
    DealRules rules_;
};

}  // namespace quillon
