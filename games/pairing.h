// The pairing and adding games: cards leave the table in pairs, triples or
// sets chosen by rank or by adding their values.
//
// Most of them are played by clicks (PickingGame): a click on a card picks it
// out or lets it go again; once the picked cards form a set the game takes,
// they leave the table together as one undo step, and the game then closes
// up its places or refills them from the stock by itself, in the same step.
// A quick second click, which arrives as a double-click, is a click too.
// Picks are not part of a snapshot: an undo lets go of them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/table_game.h"
#include "games/game_options.h"
#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// The piles of a set, in the order they were picked.
using PickedSet = std::vector<int>;

// The click play shared by the pairing games, over a table game (`Base` is
// TableGame, or RuledGame for a game with rule options).
template <class Base>
class PickingGame : public Base {
public:
    using Base::Base;

    // Every set of `table` a player may take, in the order a player would pick it.
    virtual void ListSets(const Table& table, std::vector<PickedSet>& sets) const = 0;
    // The moves that take `picks` off the table when they form a set the
    // game takes (the first one makes the undo step); none when they do not.
    virtual std::vector<Move> TakeSet(const Table& table, std::span<const int> picks) const = 0;
    // The moves the game makes by itself once a set has left `table`
    // (closing up, refilling), in order; none when nothing is due.
    virtual std::vector<Move> FollowUps(const Table& table) const;
    // `table` after the set `picks` left it, with what the game then does by itself.
    Table AfterSet(const Table& table, std::span<const int> picks) const;

    // The first move of every set, and any other move a player has.
    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    // A close-up or refill still due counts as a move left: the table is
    // only looked at once it is settled.
    bool HasMoveLeft(const Table& table) const override;
    // By default the goal is every card taken off the table.
    bool GoalReached(const Table& table) const override;

protected:
    // Whether the top card of `pile` may join the cards picked so far.
    virtual bool CanJoin(const Table& table, std::span<const int> picks, int pile) const = 0;
    // What a card that may not join sounds like; none for a silent refusal.
    virtual std::string_view RefusalSound() const { return "nomatch1.wav"; }
    // How long a completed set stays on show, picked, before it leaves.
    virtual int ShowSetMilliseconds() const { return 0; }
    // The points of a removal of two cards (a set may leave as several),
    // and of one card.
    virtual int PairPoints() const = 0;
    virtual int SinglePoints() const { return 0; }

    // The top card of every pile in play may be clicked.
    bool CanPickUp(const Table& table, int pile, int index) const override;
    int Points(const Table& table, const Move& move) const override;

    // A press on a card picks it out, lets it go, or completes a set.
    void OnCardPress(int x, int y) override;
    // A quick second click is the click it is.
    bool PreDoubleClick(int x, int y) override;
    // Removals and follow-ups are silent (the set sounds once as it
    // leaves); a dealt row turns its cards up.
    std::string_view MoveSound(const Table& table, const Move& move) const override;

    void ClickCard(int pile);
    // Takes the moves of a set (one undo step) and then the follow-ups.
    void PlaySet(const std::vector<Move>& moves);
};

// ---- Monte Carlo ----

// The Monte Carlo options in rules-page order (the dialog places them).
enum MonteCarloOption : int { kMonteCarloRows, kMonteCarloShiftAfterAllMoves, kMonteCarloDontShowAgain, kMonteCarloOptionCount };

const RuleOptionTable& MonteCarloRuleOptions();

// Monte Carlo: a grid five cards wide; two cards of one rank that touch (side
// or corner) leave together. The grid then closes up in reading order and
// its last cells are filled from the stock: after every pair, or (the
// default) only once no touching pair is left.
class MonteCarloGame : public PickingGame<RuledGame> {
public:
    static constexpr int kGameId = 36;
    static constexpr int kColumns = 5;
    static constexpr int kMaxRows = 5;
    static constexpr int kPairPoints = 5;
    static constexpr Point kStockPlace{100, 80};
    static constexpr Point CellPlace(int row, int column) { return {180 + 60 * column, 80 + 90 * row}; }

    struct DealRules {
        int rows = kMaxRows;
        bool shiftAfterAllMoves = true;
    };

    // `settings` must outlive the game.
    MonteCarloGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Monte Carlo"; }
    double GetRuleFactor() const override;
    void ListSets(const Table& table, std::vector<PickedSet>& sets) const override;
    std::vector<Move> TakeSet(const Table& table, std::span<const int> picks) const override;
    std::vector<Move> FollowUps(const Table& table) const override;

    const DealRules& Rules() const { return rules_; }
    int CellCount() const { return rules_.rows * kColumns; }
    // Piles: the grid cells in reading order, the cards taken off, the stock.
    static constexpr int CellPile(int row, int column) { return row * kColumns + column; }
    int RemovedPile() const { return CellCount(); }
    int StockPile() const { return CellCount() + 1; }
    // Whether the cards of two cells lie side by side or corner to corner.
    static bool Touch(int cellA, int cellB);

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanJoin(const Table& table, std::span<const int> picks, int pile) const override;
    int PairPoints() const override { return kPairPoints; }

private:
    DealRules ReadDealRules() const;
    bool IsCell(int pile) const { return pile >= 0 && pile < CellCount(); }
    bool IsPair(const Table& table, int cellA, int cellB) const;

    DealRules rules_;
};

// ---- Simple Addition ----

// Simple Addition: thirteen places in a row, refilled from the stock. Two
// cards below Ten whose values total 10 leave together (Ace 1), and so do
// the Ten, Jack, Queen and King of one suit.
class SimpleAdditionGame : public PickingGame<TableGame> {
public:
    static constexpr int kGameId = 50;
    static constexpr int kPlaces = 13;
    static constexpr int kPairTotal = 10;
    static constexpr int kPairPoints = 10;  // a set of four leaves as two pairs: 20
    static constexpr Point kStockPlace{60, 60};
    static constexpr Point Place(int place) { return {45 + 55 * place, 180}; }
    // Piles: the places, the cards taken off, the stock.
    static constexpr int kRemovedPile = kPlaces;
    static constexpr int kStockPile = kPlaces + 1;

    SimpleAdditionGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Simple Addition"; }
    void ListSets(const Table& table, std::vector<PickedSet>& sets) const override;
    std::vector<Move> TakeSet(const Table& table, std::span<const int> picks) const override;
    std::vector<Move> FollowUps(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    // A card below Ten joins one other card below Ten; a Ten or picture
    // card joins cards of Ten and above of its suit.
    bool CanJoin(const Table& table, std::span<const int> picks, int pile) const override;
    std::string_view RefusalSound() const override { return {}; }
    int ShowSetMilliseconds() const override { return 200; }
    int PairPoints() const override { return kPairPoints; }
};

// ---- Take Fourteen ----

// Take Fourteen: the pack dealt into twelve columns; the last cards of two
// columns whose values total 14 (Ace 1 .. King 13) leave together.
class TakeFourteenGame : public PickingGame<TableGame> {
public:
    static constexpr int kGameId = 57;
    static constexpr int kColumns = 12;
    static constexpr int kPairTotal = 14;
    static constexpr int kPairPoints = 10;
    static constexpr Point kStockPlace{60, 60};
    static constexpr Point kFan{0, 25};
    static constexpr Point ColumnPlace(int column) { return {45 + 60 * column, 180}; }
    // Piles: the columns, the cards taken off, the stock the deal comes from
    // (not drawn).
    static constexpr int kRemovedPile = kColumns;
    static constexpr int kStockPile = kColumns + 1;

    TakeFourteenGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Take Fourteen"; }
    void ListSets(const Table& table, std::vector<PickedSet>& sets) const override;
    std::vector<Move> TakeSet(const Table& table, std::span<const int> picks) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    // The second card must make 14 with the first.
    bool CanJoin(const Table& table, std::span<const int> picks, int pile) const override;
    std::string_view RefusalSound() const override { return {}; }
    int PairPoints() const override { return kPairPoints; }
};

// ---- Decade ----

// Decade: the pack laid out as one row of 52 cards (wrapped onto four lines);
// three cards side by side whose values total 10, 20 or 30 (picture cards
// 10) leave, and the row closes up behind them.
class DecadeGame : public PickingGame<TableGame> {
public:
    static constexpr int kGameId = 17;
    static constexpr int kPlaces = 52;
    static constexpr int kPlacesPerLine = 13;
    static constexpr int kSetSize = 3;
    static constexpr int kSetPoints = 10;
    static constexpr Point Place(int place) {
        return {41 + 55 * (place % kPlacesPerLine), 80 + 110 * (place / kPlacesPerLine)};
    }
    // Piles: the places in row order, the cards taken off, the stock the
    // pack comes from (not drawn).
    static constexpr int kRemovedPile = kPlaces;
    static constexpr int kStockPile = kPlaces + 1;

    DecadeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Decade"; }
    // One card left, at the head of the row.
    bool GoalReached(const Table& table) const override;
    void ListSets(const Table& table, std::vector<PickedSet>& sets) const override;
    // Three picked cards that lie side by side and total a multiple of ten;
    // three that do not stay picked.
    std::vector<Move> TakeSet(const Table& table, std::span<const int> picks) const override;
    std::vector<Move> FollowUps(const Table& table) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    // The pack goes straight onto the places, without a slide.
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override {}
    bool CanJoin(const Table& table, std::span<const int> picks, int pile) const override;
    // The set's points come with the two cards that start it.
    int PairPoints() const override { return kSetPoints; }
};

// ---- Baroness ----

// Baroness: a stock dealt a row at a time onto five piles (its last two
// cards start two more); the top cards of two piles totalling 13 (Ace 1 ..
// Queen 12) leave together, a King alone.
class BaronessGame : public PickingGame<TableGame> {
public:
    static constexpr int kGameId = 5;
    static constexpr int kPiles = 7;
    static constexpr int kRowPiles = 5;
    static constexpr int kPairTotal = 13;
    static constexpr int kPairPoints = 5;
    static constexpr int kKingPoints = 3;
    static constexpr Point kStockPlace{60, 60};
    static constexpr Point kFan{0, 15};
    static constexpr Point PilePlace(int pile) { return {150 + 75 * pile, 180}; }
    // Piles: the seven piles, the cards taken off, the stock.
    static constexpr int kRemovedPile = kPiles;
    static constexpr int kStockPile = kPiles + 1;

    BaronessGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Baroness"; }
    void ListSets(const Table& table, std::vector<PickedSet>& sets) const override;
    std::vector<Move> TakeSet(const Table& table, std::span<const int> picks) const override;
    // The sets, and a deal from the stock while it has cards.
    void ListMoves(const Table& table, std::vector<Move>& moves) const override;

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    // A King leaves as soon as it is picked, so it never joins another card.
    bool CanJoin(const Table& table, std::span<const int> picks, int pile) const override;
    int ShowSetMilliseconds() const override { return 100; }
    int PairPoints() const override { return kPairPoints; }
    int SinglePoints() const override { return kKingPoints; }
    // A row onto the first five piles; the last two cards onto the other two.
    std::optional<Move> ClickMove(const Table& table, int pile) const override;
    // A stock click lets go of the picks first.
    void OnPileClick(int pile) override;
};

// ---- Accordion ----

// Accordion: the pack laid out as one row of 52 places (eleven to a line).
// A card is dragged onto the first or the third card to its left (counting
// only places that hold one) when they share rank or suit; it covers that
// card and its own place stays empty. The goal: one pile left.
class AccordionGame : public TableGame {
public:
    static constexpr int kGameId = 1;
    static constexpr int kPlaces = 52;
    static constexpr int kPlacesPerLine = 11;
    static constexpr int kMovePoints = 5;
    static constexpr Point Place(int place) {
        return {100 + 55 * (place % kPlacesPerLine), 80 + 90 * (place / kPlacesPerLine)};
    }
    // Piles: the places in row order, the stock the pack comes from (not drawn).
    static constexpr int kStockPile = kPlaces;

    AccordionGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Accordion"; }
    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool GoalReached(const Table& table) const override;

    // The places a card on `from` may go to: the first and the third
    // occupied places to its left (-1 where there is none).
    static std::array<int, 2> Targets(const Table& table, int from);

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void PrepareShoe(CardShoe& shoe, Table& table) override;
    void Deal() override {}
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    int Points(const Table& table, const Move& move) const override;
};

}  // namespace quillon
