/*
 * Scores poker and cribbage hands and runs two solitaires that are won on the score of those
 * hands. The free functions classify and count a hand from its present cards. SquaresGame turns
 * stock cards one at a time onto a current pile. The player places each card in a grid cell or a
 * reserve pile, and the cribbage variant then turns a starter. The move that completes the goal
 * earns the sum of the row and column scores from LineScores. CribbageSolitaireGame deals rounds,
 * and once the player fills the crib it flips the crib, turns the starter, reports the round, and
 * clears and redeals through its own moves. The constant tables below pick each variant's option
 * dialog and layout by game id.
 */
#include "games/poker_cribbage.h"

#include <algorithm>
#include <numeric>

#include "games/rules.h"

namespace quillon {
namespace {

// ---- options ----

constexpr OptionChoice kScoringChoices[] = {{0, "&American", 10, 15, "American"}, {1, "&English", 150, 15, "English"}};

// The entries follow the order of SquaresOption (reserve piles, cards per pile, scoring), the
// indexes later passed to OptionValue. Reserve piles range from 0 to kMaxReservePiles, and each
// pile holds 1 to 5 cards.
constexpr RuleOption kPokerOptions[] = {
    {"ReservePiles", 0, 0, SquaresGame::kMaxReservePiles, OptionControl::NumberField, "&Reserve Piles:",
     "Reserve Piles", {180, 60, 30}},
    {"CardsPerPile", 1, 1, 5, OptionControl::NumberField, "&Cards per Reserve Pile:", "Cards per Reserve Pile",
     {180, 95, 30}},
    {"Scoring", 0, 0, 1, OptionControl::Choice, "Scoring Method", "Scoring Method", {30, 130, 340, 40},
     kScoringChoices},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Poker Solitaire Settings at start again",
     "", {30, 190}},
};

constexpr RuleOptionTable kPokerTable{
    "Poker Solitaire", "Poker Solitaire", {140, 290}, {215, 170}, kPokerOptions, 0, "Poker Squares"};

// There is no scoring entry here; LineScore reads kPokerScoring only for the poker variant.
constexpr RuleOption kCribbageSquaresOptions[] = {
    {"ReservePiles", 0, 0, SquaresGame::kMaxReservePiles, OptionControl::NumberField, "&Reserve Piles:",
     "Reserve Piles", {180, 60, 30}},
    {"CardsPerPile", 1, 1, 5, OptionControl::NumberField, "&Cards per Reserve Pile:", "Cards per Reserve Pile",
     {180, 95, 30}},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain,
     "&Don't show Cribbage Solitaire Settings at start again", "", {30, 135}},
};

constexpr RuleOptionTable kCribbageSquaresTable{"Cribbage Solitaire", "Cribbage Solitaire II", {170, 230}, {225, 150},
                                                kCribbageSquaresOptions, 0, "Cribbage Squares"};

// Poker uses a 5 x 5 grid and cribbage a 4 x 4 grid with a starter place; the poker row leaves
// starterPlace empty because LayOut adds no starter pile for it.
constexpr SquaresVariant kSquaresVariants[] = {
    {.gameId = SquaresGame::kPokerId, .name = "Poker Solitaire", .cribbage = false, .side = 5, .stock = {100, 80},
     .current = {170, 80}, .gridOrigin = {330, 120}, .gridStep = {70, 82}, .reserveOrigin = {100, 240},
     .starterPlace = {}, .options = &kPokerTable},
    {.gameId = SquaresGame::kCribbageId, .name = "Cribbage Solitaire II", .cribbage = true, .side = 4, .stock = {130, 110},
     .current = {200, 110}, .gridOrigin = {400, 110}, .gridStep = {70, 100}, .reserveOrigin = {130, 310},
     .starterPlace = {130, 210}, .options = &kCribbageSquaresTable},
};

// Rows are indexed by PokerHand value from Nothing to RoyalFlush, column 0 is American and column
// 1 English; for example FullHouse is row 6, giving 25 or 10.
constexpr int kPokerPoints[][2] = {
    {0, 0}, {2, 1}, {5, 3}, {10, 6}, {15, 12}, {20, 5}, {25, 10}, {50, 16}, {75, 30}, {100, 30},
};

// Narrows a pile index to the byte fields of Move; pile counts here stay small, at most 30 for
// poker (current, 25 cells, 3 reserves, stock).
std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

// The cards of a grid or a hand, without the empty places.
std::vector<Card> Present(std::span<const Card> cards) {
    std::vector<Card> present;
    // IsSuitCard drops the empty places, so a partly filled line is judged on fewer cards.
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(present), IsSuitCard);
    return present;
}

// The hands decide: a deal given up is lost; a finished one is won when its
// final score reaches the tenth high score (any score while the table is
// short). Until the end sequence has fixed the final score, it is the one
// the deal would end with now.
bool ReachesTenthHighScore(const SolitaireGame& game, const GameServices& services) {
    // The end sequence fixes FinalScore; before that, the score the deal would end with now is
    // used.
    const int final = game.FinalScore() != kNoFinalScore ? game.FinalScore() : game.ComputeScore();
    return !game.GaveUp() && final >= services.TenthHighScore(game.GetName());
}

// How many cards of each rank code (Two .. Ace).
std::array<int, kRanksPerSuit> CountRanks(std::span<const Card> cards) {
    std::array<int, kRanksPerSuit> counts{};
    // Counts are indexed by rank code, so every card passed here must be a present card.
    for (const Card card : cards) ++counts[static_cast<std::size_t>(card.rank)];
    return counts;
}

bool SameSuit(std::span<const Card> cards) {
    return std::all_of(cards.begin(), cards.end(), [&](Card c) { return c.suit == cards.front().suit; });
}

int Fifteens(std::span<const Card> cards) {
    const std::size_t n = cards.size();
    int fifteens = 0;
    // Each bitmask from 1 to 2^n - 1 is one nonempty subset of the cards (31 for five cards);
    // every subset counting exactly 15 scores 2. For example, cards counting 5, 5 and 10 give two
    // such subsets, so 4 points.
    for (std::size_t subset = 1; subset < (std::size_t{1} << n); ++subset) {
        int total = 0;
        for (std::size_t i = 0; i < n; ++i) {
            if ((subset >> i) & 1) total += CountValue(cards[i].rank);
        }
        if (total == 15) ++fifteens;
    }
    return 2 * fifteens;
}

int Pairs(const std::array<int, kRanksPerSuit>& counts) {
    int pairs = 0;
    // A rank held count times makes count*(count-1)/2 pairs: three of a kind gives 3 pairs, so 6
    // points, and four gives 6 pairs, so 12.
    for (const int count : counts) pairs += count * (count - 1) / 2;
    return 2 * pairs;
}

// Runs with the Ace low: each run of three or more ranks counts its length
// once for every way of picking one card of each rank.
int Runs(std::span<const Card> cards) {
    // Pips are read from 1 to kRanksPerSuit, so the Ace sits low and index 0 stays unused.
    std::array<int, kRanksPerSuit + 1> byPip{};
    for (const Card card : cards) ++byPip[static_cast<std::size_t>(PipValue(card.rank))];
    int points = 0;
    int length = 0;
    int ways = 1;
    // The extra pass past the top pip reads a count of 0, which closes a run that ends at the
    // highest rank. For example, pips 3, 4, 4, 5 give length 3 with 2 ways, so 6 points.
    for (int pip = 1; pip <= kRanksPerSuit + 1; ++pip) {
        const int count = pip <= kRanksPerSuit ? byPip[static_cast<std::size_t>(pip)] : 0;
        if (count > 0) {
            ++length;
            ways *= count;
            continue;
        }
        if (length >= 3) points += length * ways;
        length = 0;
        ways = 1;
    }
    return points;
}

}  // namespace

// ---- hand scoring ----

PokerHand ClassifyPokerHand(std::span<const Card> hand) {
    const std::vector<Card> cards = Present(hand);
    if (cards.empty()) return PokerHand::Nothing;
    // A flush needs five present cards, so a line with an empty place is never a flush.
    const bool flush = cards.size() == 5 && SameSuit(cards);
    const std::array<int, kRanksPerSuit> counts = CountRanks(cards);
    int run = 0;
    bool straight = false;
    int pairs = 0;
    bool three = false;
    bool four = false;
    for (const int count : counts) {
        // A run counts adjacent rank codes from Two to Ace, so a straight is five consecutive
        // codes with one card each; the Ace only ends a run, never starts one.
        run = count > 0 ? run + 1 : 0;
        straight = straight || run == 5;
        pairs += count == 2 ? 1 : 0;
        three = three || count == 3;
        four = four || count == 4;
    }
    // Because the Ace is the top code, a straight flush holding an Ace is the one ending at the
    // Ace.
    if (flush && straight) return counts[kRankAce] > 0 ? PokerHand::RoyalFlush : PokerHand::StraightFlush;
    if (four) return PokerHand::FourOfAKind;
    // Four of a kind is tested before the full house so that it is never scored as the lower hand.
    if (three && pairs > 0) return PokerHand::FullHouse;
    if (flush) return PokerHand::Flush;
    if (straight) return PokerHand::Straight;
    if (three) return PokerHand::ThreeOfAKind;
    // pairs counts the ranks held exactly twice; a rank held three times sets three instead.
    if (pairs == 2) return PokerHand::TwoPairs;
    return pairs == 1 ? PokerHand::OnePair : PokerHand::Nothing;
}

int PokerPoints(PokerHand hand, PokerScoring scoring) {
    // The enum value is the row of kPokerPoints.
    return kPokerPoints[static_cast<int>(hand)][scoring == PokerScoring::American ? 0 : 1];
}

int CribbageScore(std::span<const Card> hand, Card starter) {
    const std::vector<Card> held = Present(hand);
    std::vector<Card> all = held;
    // An empty starter (Card{}) adds nothing, so the hand is counted alone.
    if (IsSuitCard(starter)) all.push_back(starter);
    int points = Fifteens(all) + Pairs(CountRanks(all)) + Runs(all);
    // The flush needs every place filled with four cards of one suit. It scores 5 when the starter
    // shares that suit, otherwise 4.
    if (held.size() == hand.size() && held.size() == 4 && SameSuit(held)) {
        points += IsSuitCard(starter) && starter.suit == held.front().suit ? 5 : 4;
    }
    // Nobs is a Jack in the hand, not the starter, of the starter's suit, worth 1.
    const bool nobs = IsSuitCard(starter) && std::any_of(held.begin(), held.end(), [&](Card c) {
                          return c.rank == kRankJack && c.suit == starter.suit;
                      });
    return points + (nobs ? 1 : 0);
}

const RuleOptionTable& PokerRuleOptions() { return kPokerTable; }
const RuleOptionTable& CribbageSquaresRuleOptions() { return kCribbageSquaresTable; }

// ---- the squares ----

SquaresGame::SquaresGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, *VariantRow<SquaresVariant>(kSquaresVariants, gameId).options, {}),
      variant_(VariantRow<SquaresVariant>(kSquaresVariants, gameId)) {
    // The reserve count must be read before LayOut, because ReservePile and StockPile number the
    // piles from reservePiles_.
    ReadRules();
}

void SquaresGame::ReadRules() {
    reservePiles_ = OptionValue(kSquaresReservePiles);
    cardsPerPile_ = OptionValue(kSquaresCardsPerPile);
}

void SquaresGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout(kReserveFan, {}, {{150, 550}, {50, 500, 350, 600}});
    // The order of the Add calls fixes the pile indexes: current 0, then the cells, the starter
    // (cribbage only), the reserves and the stock. Cell, StarterPile, ReservePile and StockPile
    // rely on this order.
    layout.Add(table, PileRole::Waste, {"current", variant_.current, {}, PileLook::TopOnly});
    for (int i = 0; i < Cells(); ++i) {
        // Cell i sits in column i % side and row i / side; for poker, i = 7 lands at (330 + 140,
        // 120 + 82) = (470, 202).
        const Point at{variant_.gridOrigin.x + variant_.gridStep.x * (i % variant_.side),
                       variant_.gridOrigin.y + variant_.gridStep.y * (i / variant_.side)};
        layout.Add(table, PileRole::Tableau, {"cell" + std::to_string(i), at, {}, PileLook::TopOnly});
    }
    if (variant_.cribbage) layout.Add(table, PileRole::Reserve, {"starter", variant_.starterPlace, {}, PileLook::TopOnly});
    for (int k = 0; k < reservePiles_; ++k) {
        layout.Add(table, PileRole::Reserve,
                   {"reserve" + std::to_string(k), {variant_.reserveOrigin.x + 70 * k, variant_.reserveOrigin.y},
                    kReserveFan});
    }
    layout.Add(table, PileRole::Stock, {"stock", variant_.stock, {}, PileLook::Stack});
}

// A deal starts by turning one face-up card onto the current pile; NextTurn turns the rest.
void SquaresGame::Deal() { DealCard(kCurrent, true, "flip.wav"); }

bool SquaresGame::GridFull(const Table& table) const {
    for (int i = 0; i < Cells(); ++i) {
        if (table.At(Cell(i)).Empty()) return false;
    }
    return true;
}

bool SquaresGame::GoalReached(const Table& table) const {
    // The cribbage goal is a turned starter, which NextTurn turns only once the grid is full; the
    // poker goal is the full grid itself.
    return variant_.cribbage ? !table.At(StarterPile()).Empty() : GridFull(table);
}

bool SquaresGame::WonWhenFinished() const { return ReachesTenthHighScore(*this, services); }

bool SquaresGame::CanPickUp(const Table& table, int pile, int index) const {
    // Only the top card of the current pile or of a reserve can be taken.
    return (pile == kCurrent || IsReserve(pile)) && index == table.At(pile).Count() - 1;
}

bool SquaresGame::TakesDrops(const Table& table, int pile) const {
    // A cell takes a card only while empty; a reserve takes cards up to cardsPerPile_.
    return (IsCell(pile) && table.At(pile).Empty()) || (IsReserve(pile) && table.At(pile).Count() < cardsPerPile_);
}

bool SquaresGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    // Single cards move, and only from the current pile or a reserve, so placed grid cards stay
    // put.
    return cards.size() == 1 && (from == kCurrent || IsReserve(from)) && TakesDrops(table, to);
}

void SquaresGame::OnCardPress(int x, int y) {
    for (int i = 0; i < Cells(); ++i) {
        const int cell = Cell(i);
        // A press over an occupied cell, or while no card is current, is consumed without a move.
        if (!Layout().Area(Cards(), cell).Contains(x, y)) continue;
        if (!TakesDrops(Cards(), cell) || Cards().At(kCurrent).Empty()) return;
        Play({MoveKind::Move, kCurrent, PileByte(cell), 1});
        // After placing the card, the next card or the starter is turned.
        if (AcceptsInput()) AfterPlayerMove();
        DrawStatusBar(false);
        return;
    }
    // Presses outside the cells go to the base class, which handles drags.
    RuledGame::OnCardPress(x, y);
}

void SquaresGame::OnMouseUp(int x, int y) {
    RuledGame::OnMouseUp(x, y);
    DrawStatusBar(false);
}

// A card kept on a reserve pile costs its points; the move that completes
// the hands brings their score, in the same step that ends the deal.
int SquaresGame::Points(const Table& table, const Move& move) const {
    // Every move onto a reserve costs the penalty, including one from another reserve.
    if (move.kind == MoveKind::Move && IsReserve(move.to)) return -kReservePenalty;
    // The move is tried on a copy, so only the move that reaches the goal is credited with all the
    // line scores: the placement that fills the grid for poker, or the starter turn for cribbage.
    Table after = table;
    Move made = move;
    after.Apply(made);
    if (!GoalReached(after)) return 0;
    const std::vector<int> scores = LineScores(after);
    return std::accumulate(scores.begin(), scores.end(), 0);
}

std::string_view SquaresGame::MoveSound(const Table& table, const Move& move) const {
    if (move.kind == MoveKind::Move && IsReserve(move.to)) return "reserve.wav";
    return RuledGame::MoveSound(table, move);
}

std::optional<Move> SquaresGame::NextTurn(const Table& table) const {
    const int stock = StockPile();
    // No further card is turned once the stock is empty or the goal is reached.
    if (table.At(stock).Empty() || GoalReached(table)) return std::nullopt;
    // Poker's goal is a full grid, so only the cribbage variant gets here and turns its starter.
    if (GridFull(table)) return Move{MoveKind::Turn, PileByte(stock), PileByte(StarterPile()), 1};
    // Otherwise a card is turned only when the current pile has been emptied.
    if (table.At(kCurrent).Empty()) return Move{MoveKind::Turn, PileByte(stock), kCurrent, 1};
    return std::nullopt;
}

void SquaresGame::AfterPlayerMove() {
    if (const std::optional<Move> turn = NextTurn(Cards())) PlayWithoutSnapshot(*turn);
}

void SquaresGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    // Every pile below the stock is tried as a source and a target; CanPickUp keeps only the
    // current pile and reserves as sources, and TakesDrops keeps only cells and reserves as
    // targets.
    for (int from = 0; from < StockPile(); ++from) {
        if (table.At(from).Empty() || !CanPickUp(table, from, table.At(from).Count() - 1)) continue;
        for (int to = 0; to < StockPile(); ++to) {
            if (to != from && TakesDrops(table, to)) moves.push_back({MoveKind::Move, PileByte(from), PileByte(to), 1});
        }
    }
    if (const std::optional<Move> turn = NextTurn(table)) moves.push_back(*turn);
}

std::vector<int> SquaresGame::LineScores(const Table& table) const {
    const int side = variant_.side;
    // Poker passes an empty Card{}, which its LineScore branch never reads.
    const Card starter = variant_.cribbage ? table.At(StarterPile()).Top() : Card{};
    std::vector<int> scores;
    for (const bool rows : {true, false}) {
        for (int line = 0; line < side; ++line) {
            std::vector<Card> cards;
            // Rows read cells line*side + k, and columns read k*side + line; on a 4 x 4 grid,
            // column 1 is grid places 1, 5, 9 and 13.
            for (int k = 0; k < side; ++k) cards.push_back(table.At(Cell(rows ? line * side + k : k * side + line)).Top());
            scores.push_back(LineScore(cards, starter));
        }
    }
    return scores;
}

// Once the hands are scored, the status bar lists them: rows top to bottom,
// then columns left to right.
std::string SquaresGame::HandScoresText() const {
    // Hand scores are shown only when the deal ended by reaching its goal, not when it was given
    // up.
    if (!IsFinished() || GaveUp() || !GoalReached(Cards())) return {};
    const std::vector<int> scores = LineScores(Cards());
    const auto list = [&](std::size_t first) {
        std::string text;
        for (std::size_t i = first; i < first + static_cast<std::size_t>(variant_.side); ++i) {
            text += (i == first ? "" : ", ") + std::to_string(scores[i]);
        }
        return text;
    };
    // The first side entries of scores are the rows and the next side entries the columns.
    return "Rows: " + list(0) + "   Columns: " + list(static_cast<std::size_t>(variant_.side)) +
           "   Hands: " + std::to_string(std::accumulate(scores.begin(), scores.end(), 0));
}

void SquaresGame::DrawStatusBar(bool clear) {
    const std::string text = HandScoresText();
    // SetStatusLeft is called only when the text changes; otherwise the base class redraws.
    if (text != StatusLeft()) {
        SetStatusLeft(text);  // draws the bar with the new text
        return;
    }
    RuledGame::DrawStatusBar(clear);
}

int SquaresGame::LineScore(std::span<const Card> line, Card starter) const {
    if (variant_.cribbage) return CribbageScore(line, starter);
    // Option value 0 selects American scoring, and any other value English.
    const PokerScoring scoring = OptionValue(kPokerScoring) == 0 ? PokerScoring::American : PokerScoring::English;
    return PokerPoints(ClassifyPokerHand(line), scoring);
}

// ---- Cribbage Solitaire I ----

CribbageSolitaireGame::CribbageSolitaireGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

void CribbageSolitaireGame::LayOut(TableLayout& layout, Table& table) {
    SetLayout({}, {}, {{150, 550}, {50, 500, 350, 600}});
    for (int k = 0; k < kHandCards; ++k) {
        layout.Add(table, PileRole::Tableau, {"hand" + std::to_string(k), HandPlace(k), {}, PileLook::TopOnly});
    }
    for (int k = 0; k < kCribCards; ++k) {
        layout.Add(table, PileRole::Cell, {"crib" + std::to_string(k), CribPlace(k), {}, PileLook::TopOnly});
    }
    layout.Add(table, PileRole::Reserve, {"starter", kStarterPlace, {}, PileLook::TopOnly});
    layout.Add(table, PileRole::Discard, {"discard", kDiscardPlace, {}, PileLook::Stack, false});
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

void CribbageSolitaireGame::Deal() {
    // Clears the previous deal's round report.
    if (!StatusLeft().empty()) SetStatusLeft({});
    DealRound();
}

// Rounds are dealt only while the stock holds a whole one, so every hand
// and crib is scored with four cards and a starter.
void CribbageSolitaireGame::DealRound() {
    // Nine cards are needed for a round: six hand cards, two crib cards and a starter.
    if (Cards().At(kStock).Count() < kRoundCards) return;
    for (int k = 0; k < kHandCards; ++k) DealCard(HandPile(k), true, "deal.wav");
    // The crib cards land face down in crib places 0 and 1, leaving places 2 and 3 for the
    // player's two cards.
    for (int k = 0; k < kDealtToCrib; ++k) DealCard(CribPile(k), false, "deal.wav");
}

bool CribbageSolitaireGame::CribFull(const Table& table) {
    for (int k = 0; k < kCribCards; ++k) {
        if (table.At(CribPile(k)).Empty()) return false;
    }
    return true;
}

bool CribbageSolitaireGame::CanPickUp(const Table& table, int pile, int index) const {
    return pile < kHandCards && index == table.At(pile).Count() - 1;
}

bool CribbageSolitaireGame::TakesDrops(const Table& table, int pile) const {
    // Only empty crib places take cards, so each crib place holds one card.
    return pile >= CribPile(0) && pile < CribPile(kCribCards) && table.At(pile).Empty();
}

bool CribbageSolitaireGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    return from < kHandCards && cards.size() == 1 && TakesDrops(table, to);
}

std::array<int, 2> CribbageSolitaireGame::RoundScores(const Table& table) {
    std::vector<Card> hand;
    for (int k = 0; k < kHandCards; ++k) {
        // The two places emptied into the crib are skipped, so four hand cards are scored and the
        // flush test can hold.
        if (!table.At(HandPile(k)).Empty()) hand.push_back(table.At(HandPile(k)).Top());
    }
    std::vector<Card> crib;
    // All four crib places are full once the starter is turned, which the crib's flush test needs.
    for (int k = 0; k < kCribCards; ++k) crib.push_back(table.At(CribPile(k)).Top());
    const Card starter = table.At(kStarter).Top();
    return {CribbageScore(hand, starter), CribbageScore(crib, starter)};
}

// Turning the starter scores the round.
int CribbageSolitaireGame::Points(const Table& table, const Move& move) const {
    // Only the starter turn scores, using the table as it stands after the turn.
    if (move.kind != MoveKind::Turn || move.to != kStarter) return 0;
    Table after = table;
    Move made = move;
    after.Apply(made);
    const std::array<int, 2> scores = RoundScores(after);
    return scores[0] + scores[1];
}

// Clearing a scored round away is silent; its deal has its own sound.
std::string_view CribbageSolitaireGame::MoveSound(const Table& table, const Move& move) const {
    if (move.kind == MoveKind::Move && move.to == kDiscard) return {};
    return TableGame::MoveSound(table, move);
}

// The last round stays on the table with its starter when the deal ends.
void CribbageSolitaireGame::AfterPlayerMove() {
    // The crib is full after the player's second drop.
    if (!CribFull(Cards())) return;
    // The two dealt crib cards are turned face up before scoring.
    for (int k = 0; k < kDealtToCrib; ++k) PlayWithoutSnapshot({MoveKind::Flip, PileByte(CribPile(k)), PileByte(CribPile(k))});
    PlayWithoutSnapshot({MoveKind::Turn, kStock, kStarter, 1});
    const std::array<int, 2> scores = RoundScores(Cards());
    SetStatusLeft("Last round: hand " + std::to_string(scores[0]) + ", crib " + std::to_string(scores[1]));
    // When GoalReached holds after the turn, the round stays on the table and no new round is
    // dealt.
    if (IsFinished()) return;
    ClearRound();
    DealRound();
    // The new hand's cards can be picked up at once.
    CheckGameOver();
}

void CribbageSolitaireGame::ClearRound() {
    // Piles 0 through kStarter are the hand, crib and starter places; each of their cards goes to
    // the discard pile.
    for (int pile = 0; pile <= kStarter; ++pile) {
        if (!Cards().At(pile).Empty()) PlayWithoutSnapshot({MoveKind::Move, PileByte(pile), kDiscard, 1});
    }
}

void CribbageSolitaireGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int from = 0; from < kHandCards; ++from) {
        if (table.At(from).Empty()) continue;
        for (int k = 0; k < kCribCards; ++k) {
            if (TakesDrops(table, CribPile(k))) moves.push_back({MoveKind::Move, PileByte(from), PileByte(CribPile(k)), 1});
        }
    }
}

// The deal ends when the round just scored leaves too few cards for another.
bool CribbageSolitaireGame::GoalReached(const Table& table) const {
    // The turned starter marks a scored round; fewer than nine cards left in the stock means no
    // next round can be dealt.
    return !table.At(kStarter).Empty() && table.At(kStock).Count() < kRoundCards;
}

bool CribbageSolitaireGame::WonWhenFinished() const { return ReachesTenthHighScore(*this, services); }

}  // namespace quillon
