// Agnes: one pack, seven columns dealt as in Klondike and built down in
// alternating colours, four foundations built up by suit from a start rank
// (ranks wrap round). There is no waste: each click on the stock deals a row
// of seven cards onto a reserve of nine piles along the top, whose top cards
// may be played; the last two cards of the stock go onto the two piles left.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Agnes options in dialog and rules-page order.
enum AgnesOption : int {
    kAgnesMovePartial,
    kAgnesAutoFlip,
    kAgnesFilledIn,
    kAgnesTableauStart,
    kAgnesStartCard,
    kAgnesDontShowAgain,
    kAgnesOptionCount
};

const RuleOptionTable& AgnesRuleOptions();

class AgnesGame : public RuledGame {
public:
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kReservePiles = 9;
    // A stock click deals onto this many reserve piles, the last two cards
    // onto the piles after them.
    static constexpr int kRowLength = 7;
    static constexpr int kLastCards = 2;
    static constexpr Point kStockPlace{130, 70};
    static constexpr Point kFan{0, 15};
    static constexpr Point kWasteFan{10, 0};
    // Long columns squeeze their fan to stay above the status bar.
    static constexpr int kColumnBottom = 550;

    static constexpr Point FoundationPlace(int f) { return {45, 70 + 105 * f}; }
    static constexpr Point ReservePlace(int k) { return {200 + 63 * k, 70}; }
    static constexpr Point ColumnPlace(int c) { return {275 + 70 * c, 215}; }

    // Piles, in the order the dump lists them.
    static constexpr int FoundationPile(int f) { return f; }
    static constexpr int ReservePile(int k) { return kFoundations + k; }
    static constexpr int ColumnPile(int c) { return ReservePile(kReservePiles) + c; }
    static constexpr int kStockPile = kFoundations + kReservePiles + kColumns;

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool movePartial = true;
        bool autoFlip = false;
        bool filledIn = false;
        bool tableauStart = true;
        int startCard = kStartCardFromDeck;
    };

    AgnesGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Agnes"; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;
    // What the game does by itself after a move on `table`: the last two
    // cards of the stock go out with the click that left them, and with
    // automatic flips a face-down column top turns up.
    std::optional<Move> AutomaticMove(const Table& table) const;

    int Option(AgnesOption option) const { return OptionValue(option); }
    const DealRules& Rules() const { return rules_; }
    int StartRank() const { return Cards().Counters().startRank; }

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    void OnPileClick(int pile) override;
    int Points(const Table& table, const Move& move) const override;
    void AfterPlayerMove() override;

private:
    DealRules ReadDealRules() const;
    static bool IsColumn(int pile) { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    static bool IsReserve(int pile) { return pile >= ReservePile(0) && pile < ReservePile(kReservePiles); }
    bool EmptyColumnTakes(int startRank, Card card) const;
    void PlayAutomaticMoves();

    DealRules rules_;
};

}  // namespace quillon
