// Gate: one pack, two gate posts of five face-up cards on either side of
// the table, eight columns of one card each built down in alternating
// colours, four foundations built up by suit from a start rank (ranks wrap
// round), and a stock turned one card at a time onto a waste. Only the gate
// posts fill an empty column, unless the settings let the waste and the
// columns fill it too.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The Gate options in rules-page order.
enum GateOption : int {
    kGateMovePartial,
    kGateFilledIn,
    kGateFillFromWaste,
    kGateStartCard,
    kGateRecycles,
    kGateDontShowAgain,
    kGateOptionCount
};

const RuleOptionTable& GateRuleOptions();

class GateGame : public RuledGame {
public:
    static constexpr int kColumns = 8;
    static constexpr int kFoundations = 4;
    static constexpr int kPosts = 2;
    static constexpr int kPostCards = 5;
    static constexpr Point kStockPlace{60, 60};
    static constexpr Point kWastePlace{60, 180};
    static constexpr Point kFan{0, 20};
    static constexpr Point kWasteFan{10, 0};
    // The cards of a post lie one below the other, clear of each other.
    static constexpr Point kPostFan{0, 90};
    // Long columns squeeze their fan to stay above the status bar.
    static constexpr int kColumnBottom = 550;

    static constexpr Point FoundationPlace(int f) { return {320 + 65 * f, 80}; }
    static constexpr Point PostPlace(int post) { return {post == 0 ? 120 : 705, 60}; }
    static constexpr Point ColumnPlace(int c) { return {185 + 65 * c, 200}; }

    // Piles, in the order the dump lists them.
    static constexpr int kWastePile = 0;
    static constexpr int FoundationPile(int f) { return 1 + f; }
    static constexpr int PostPile(int post) { return 1 + kFoundations + post; }
    static constexpr int ColumnPile(int c) { return 1 + kFoundations + kPosts + c; }
    static constexpr int kStockPile = 1 + kFoundations + kPosts + kColumns;

    // The option values a deal is played with, read when it is dealt.
    struct DealRules {
        bool movePartial = false;
        bool filledIn = false;
        bool fillFromWaste = false;
        int startCard = kStartCardFromDeck;
        int recycles = 0;
    };

    GateGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return "Gate"; }
    double GetRuleFactor() const override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table& table) const override;
    bool GoalReached(const Table& table) const override;

    int Option(GateOption option) const { return OptionValue(option); }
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
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    bool CanRecycle(const Table& table) const override;

private:
    DealRules ReadDealRules() const;
    static bool IsColumn(int pile) { return pile >= ColumnPile(0) && pile < ColumnPile(kColumns); }
    static bool IsFoundation(int pile) { return pile >= FoundationPile(0) && pile < FoundationPile(kFoundations); }
    static bool IsPost(int pile) { return pile == PostPile(0) || pile == PostPile(1); }
    // The waste and the posts feed the table: their cards score when played.
    static bool IsFeed(int pile) { return pile == kWastePile || IsPost(pile); }
    bool RecyclesLeft(const Table& table) const { return table.Counters().recyclesUsed < rules_.recycles; }

    DealRules rules_;
};

}  // namespace quillon
