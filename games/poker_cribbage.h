// The games scored by their hands instead of won by clearing the table.
//
// Poker Solitaire and Cribbage Solitaire II (squares): cards turned one at a
// time from the stock are placed, by a click on an empty cell or by a drag,
// in a 5 x 5 or 4 x 4 grid, or kept on a few reserve piles for 3 points
// each. When the grid is full its rows and columns are scored as poker
// hands, or, with a starter card turned from the stock, as cribbage hands.
//
// Cribbage Solitaire I: rounds of six cards to a hand and two face down to a
// crib; the player drags two hand cards into the crib, a starter is turned,
// and the four cards left in the hand and the crib are scored with it.
//
// All three end with the score of their hands; a deal counts as won when
// its final score reaches the tenth of the game's high-score table.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "games/ruled_game.h"
#include "games/rule_options.h"

namespace quillon {

// ---- hand scoring ----

enum class PokerHand {
    Nothing,
    OnePair,
    TwoPairs,
    ThreeOfAKind,
    Straight,
    Flush,
    FullHouse,
    FourOfAKind,
    StraightFlush,
    RoyalFlush,
};

enum class PokerScoring { American, English };

// The class of a five-card hand. A straight runs up to the Ace at most
// (A-2-3-4-5 is none); a place without a card makes nothing.
PokerHand ClassifyPokerHand(std::span<const Card> hand);
int PokerPoints(PokerHand hand, PokerScoring scoring);

// The cribbage count of four hand cards with a starter: fifteens, pairs,
// runs (Ace low only), a flush of the four (five with the starter) and his
// nobs. A place without a card makes nothing.
int CribbageScore(std::span<const Card> hand, Card starter);

// ---- the squares ----

enum SquaresOption : int { kSquaresReservePiles, kSquaresCardsPerPile, kPokerScoring };

const RuleOptionTable& PokerRuleOptions();
const RuleOptionTable& CribbageSquaresRuleOptions();

struct SquaresVariant {
    int gameId;
    std::string_view name;
    // Lines are scored as poker hands, or as cribbage hands with a starter
    // card turned when the grid is full.
    bool cribbage;
    int side;  // cells per row and column
    Point stock;
    Point current;
    Point gridOrigin;
    Point gridStep;
    Point reserveOrigin;
    Point starterPlace;
    const RuleOptionTable* options;
};

// Poker Solitaire and Cribbage Solitaire II: one class, its variant row
// chosen by the catalogue number.
class SquaresGame : public RuledGame {
public:
    static constexpr int kPokerId = 40;
    static constexpr int kCribbageId = 16;
    static constexpr int kMaxReservePiles = 3;
    static constexpr int kReservePenalty = 3;
    static constexpr Point kReserveFan{0, 15};
    static constexpr int kCurrent = 0;
    static constexpr int Cell(int i) { return 1 + i; }

    SquaresGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId);

    std::string_view GetName() const override { return variant_.name; }
    int TimePenalty(int) const override { return 0; }
    double GetWinFactor() const override { return 1.0; }
    // After a drop that ended the deal the status bar lists the hands.
    void OnMouseUp(int x, int y) override;
    void DrawStatusBar(bool clear) override;

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    // The grid games end only when their hands are complete.
    bool HasMoveLeft(const Table&) const override { return true; }
    bool GoalReached(const Table& table) const override;
    bool WonWhenFinished() const override;

    int Cells() const { return variant_.side * variant_.side; }
    int ReservePiles() const { return reservePiles_; }
    int CardsPerPile() const { return cardsPerPile_; }
    int ReservePile(int k) const { return Cell(Cells()) + (variant_.cribbage ? 1 : 0) + k; }
    int StarterPile() const { return Cell(Cells()); }
    int StockPile() const { return ReservePile(reservePiles_); }
    // The scores of the rows, then of the columns, of a full grid.
    std::vector<int> LineScores(const Table& table) const;

protected:
    void ReadRules() override;
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    // A press on an empty cell places the current card there.
    void OnCardPress(int x, int y) override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    // Turns the next card, or the starter once the grid is full.
    void AfterPlayerMove() override;

private:
    bool IsCell(int pile) const { return pile >= Cell(0) && pile < Cell(Cells()); }
    bool IsReserve(int pile) const { return pile >= ReservePile(0) && pile < StockPile(); }
    bool GridFull(const Table& table) const;
    std::optional<Move> NextTurn(const Table& table) const;
    std::string HandScoresText() const;
    int LineScore(std::span<const Card> line, Card starter) const;

    const SquaresVariant& variant_;
    int reservePiles_ = 0;
    int cardsPerPile_ = 1;
};

// The two squares games are one class; the names follow the catalogue.
using PokerSolitaireGame = SquaresGame;
using CribbageSquaresGame = SquaresGame;

// ---- Cribbage Solitaire I ----

class CribbageSolitaireGame : public TableGame {
public:
    static constexpr int kGameId = 15;
    static constexpr int kHandCards = 6;
    static constexpr int kCribCards = 4;
    static constexpr int kDealtToCrib = 2;
    // A round takes six hand cards, two crib cards and the starter.
    static constexpr int kRoundCards = kHandCards + kDealtToCrib + 1;
    static constexpr Point kStockPlace{130, 110};
    static constexpr Point kDiscardPlace{240, 110};
    static constexpr Point kStarterPlace{130, 300};
    static constexpr Point CribPlace(int k) { return {270 + 70 * k, 300}; }
    static constexpr Point HandPlace(int k) { return {130 + 70 * k, 420}; }
    // Piles: hand places, crib places, starter, discard, stock.
    static constexpr int HandPile(int k) { return k; }
    static constexpr int CribPile(int k) { return kHandCards + k; }
    static constexpr int kStarter = kHandCards + kCribCards;
    static constexpr int kDiscard = kStarter + 1;
    static constexpr int kStock = kDiscard + 1;

    CribbageSolitaireGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId = kGameId);

    std::string_view GetName() const override { return "Cribbage Solitaire I"; }
    int TimePenalty(int) const override { return 0; }
    double GetWinFactor() const override { return 1.0; }

    void ListMoves(const Table& table, std::vector<Move>& moves) const override;
    bool HasMoveLeft(const Table&) const override { return true; }
    bool GoalReached(const Table& table) const override;
    bool WonWhenFinished() const override;

    // The hand's and the crib's count of a round whose starter is turned.
    static std::array<int, 2> RoundScores(const Table& table);

protected:
    void LayOut(TableLayout& layout, Table& table) override;
    void Deal() override;
    bool CanPickUp(const Table& table, int pile, int index) const override;
    bool TakesDrops(const Table& table, int pile) const override;
    bool CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const override;
    int Points(const Table& table, const Move& move) const override;
    std::string_view MoveSound(const Table& table, const Move& move) const override;
    // A full crib is scored with a turned starter, and the next round dealt.
    void AfterPlayerMove() override;

private:
    static bool CribFull(const Table& table);
    void DealRound();
    void ClearRound();
};

}  // namespace quillon
