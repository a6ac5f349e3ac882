/*
 * Holds the click play shared by the pairing games, the five games built on it (Monte Carlo,
 * Simple Addition, Take Fourteen, Decade, Baroness) and Accordion, which is played by dragging. A
 * card press reaches ClickCard, which asks the game's CanJoin whether the card may be picked and
 * its TakeSet whether the picks now form a set. PlaySet then plays that set as one undo step,
 * followed by the moves FollowUps works out on the table as it now stands. ListMoves and
 * HasMoveLeft reach the same rules through ListSets. The helpers in the unnamed namespaces build
 * layouts and work out close-up and refill moves by applying them to a scratch table.
 */
#include "games/pairing.h"

#include <algorithm>
#include <cstdlib>

namespace quillon {
namespace {

// Pile numbers fit a byte here: the largest is 53, Decade's stock.
std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

// About one animation frame: a pause is made of frames presented.
constexpr int kFrameMilliseconds = 16;

// Applies `move` to `table` and records it.
void Record(Table& table, Move move, std::vector<Move>& moves) {
    // The move is applied before it is recorded, so the loops calling this read the table as each
    // earlier move left it.
    table.Apply(move);
    moves.push_back(move);
}

// Closes up the places `first` .. `first + count - 1` in order: every card
// moves to the first empty place before it.
void CloseUp(Table& table, int first, int count, std::vector<Move>& moves) {
    // `empty` trails `place` and is never past it, so a move always goes left onto a place already
    // looked at. For example, with places 0..4 where 1 and 3 are empty, card 2 moves to 1 and card
    // 4 moves to 2.
    int empty = first;
    for (int place = first; place < first + count; ++place) {
        if (table.At(place).Empty()) continue;
        if (place != empty) Record(table, {MoveKind::Move, PileByte(place), PileByte(empty), 1}, moves);
        ++empty;
    }
}

// Turns the stock's cards one by one onto the empty places among `first` ..
// `first + count - 1`, in order, while the stock has cards.
void Refill(Table& table, int stock, int first, int count, std::vector<Move>& moves) {
    // Stops as soon as the stock runs out, so places later in the range may stay empty.
    for (int place = first; place < first + count && !table.At(stock).Empty(); ++place) {
        if (table.At(place).Empty()) Record(table, {MoveKind::Turn, PileByte(stock), PileByte(place), 1}, moves);
    }
}

// The top cards of `piles` of `table`.
std::vector<Card> TopCards(const Table& table, std::span<const int> piles) {
    // An empty pile gives whatever Top() returns for it; the callers decide how to treat that.
    std::vector<Card> cards;
    for (const int pile : piles) cards.push_back(table.At(pile).Top());
    return cards;
}

// Adds `count` places, each showing its top card, named "place0" on.
void AddPlaces(TableLayout& layout, Table& table, int count, Point (*place)(int)) {
    // Pile numbers come from the order in which piles are added, so the places get 0 .. count-1
    // only when they are added first.
    for (int i = 0; i < count; ++i) {
        layout.Add(table, PileRole::Tableau, {"place" + std::to_string(i), place(i), {}, PileLook::TopOnly, false});
    }
}

// Shuffles one pack and lays it face up on the places from the first on, in
// drawing order.
void LayPackOnPlaces(CardShoe& shoe, Table& table) {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.Shuffle();
    // Draws until the shoe is empty, so the pack's size sets how many places are filled. One pack
    // fills 0..51, the 52 places Decade and Accordion lay out.
    for (int place = 0; shoe.Left() > 0; ++place) table.Push(place, shoe.Draw(), true);
}

// Whether `index` is the top card of a pile in play.
bool IsTopInPlay(const Table& table, int pile, int index) {
    // Only the top card of a Tableau pile counts. This excludes the stock and the removed pile.
    return table.At(pile).role == PileRole::Tableau && index == table.At(pile).Count() - 1;
}

// Adds the hidden pile of the cards taken off the table, then the stock.
void AddRemovedAndStock(TableLayout& layout, Table& table, Point stockPlace, PileLook stockLook) {
    // Added after the places, so the removed pile takes the number just after them and the stock
    // the one after that, as the headers' pile numbers require.
    layout.Add(table, PileRole::Discard, {"removed", {}, {}, PileLook::Hidden, false});
    layout.Add(table, PileRole::Stock, {"stock", stockPlace, {}, stockLook});
}

// A set of two: the first pick's card leaves with the second's.
Move RemovePair(int first, int second, int removed) {
    // `from2` carrying the second pile is what makes Points count this removal as a pair and not
    // as a single card.
    return {MoveKind::Remove, PileByte(first), PileByte(removed), 1, PileByte(second)};
}

}  // namespace

// ---- the click play ----

template <class Base>
std::vector<Move> PickingGame<Base>::FollowUps(const Table&) const {
    return {};
}

template <class Base>
Table PickingGame<Base>::AfterSet(const Table& table, std::span<const int> picks) const {
    // Works on a copy, so the caller's table is left unchanged.
    Table after = table;
    for (Move move : TakeSet(table, picks)) after.Apply(move);
    // FollowUps is asked about the table after the set has left, as PlaySet asks it during play.
    for (Move move : FollowUps(after)) after.Apply(move);
    return after;
}

template <class Base>
void PickingGame<Base>::ListMoves(const Table& table, std::vector<Move>& moves) const {
    std::vector<PickedSet> sets;
    ListSets(table, sets);
    // Only the first move of each set is listed, the one that becomes the undo step. A set of four
    // in Simple Addition is listed by its first pair.
    for (const PickedSet& set : sets) moves.push_back(TakeSet(table, set).front());
}

template <class Base>
bool PickingGame<Base>::HasMoveLeft(const Table& table) const {
    // Monte Carlo with ShiftAfterAllMoves returns close-up moves once no pair is left. Those count
    // here, so a grid that can still refill is not yet judged stuck.
    if (!FollowUps(table).empty()) return true;
    std::vector<Move> moves;
    ListMoves(table, moves);
    return !moves.empty();
}

template <class Base>
bool PickingGame<Base>::GoalReached(const Table& table) const {
    // Every pile other than the removed one must be empty, the stock included.
    return std::all_of(table.Piles().begin(), table.Piles().end(),
                       [](const Pile& pile) { return pile.role == PileRole::Discard || pile.Empty(); });
}

template <class Base>
bool PickingGame<Base>::CanPickUp(const Table& table, int pile, int index) const {
    return IsTopInPlay(table, pile, index);
}

template <class Base>
int PickingGame<Base>::Points(const Table&, const Move& move) const {
    if (move.kind != MoveKind::Remove) return 0;
    // A Move built without a second pile, such as a King in Baroness or the third card of a Decade
    // set, scores SinglePoints.
    return move.from2 != kNoPile ? PairPoints() : SinglePoints();
}

template <class Base>
void PickingGame<Base>::OnCardPress(int x, int y) {
    // A press away from any card does nothing.
    if (const CardGroup* group = this->FindCardGroupAt(x, y)) ClickCard(group->pile);
}

template <class Base>
bool PickingGame<Base>::PreDoubleClick(int x, int y) {
    // The second press of a double-click goes through the normal press handling, so it picks or
    // lets go like any other click.
    this->OnMouseDown(x, y);
    return true;
}

template <class Base>
std::string_view PickingGame<Base>::MoveSound(const Table&, const Move& move) const {
    // Removals and follow-ups return no sound here. PlaySet sounds the set once.
    return move.kind == MoveKind::DealRow ? "flip.wav" : "";
}

template <class Base>
void PickingGame<Base>::ClickCard(int pile) {
    PickedSet picks = this->Picks();
    const auto picked = std::find(picks.begin(), picks.end(), pile);
    // Clicking a picked card lets it go again. The other picks stay.
    if (picked != picks.end()) {
        picks.erase(picked);
        this->SetPicks(picks);
        return;
    }
    if (!CanJoin(this->Cards(), picks, pile)) {
        if (const std::string_view sound = RefusalSound(); !sound.empty()) this->services.PlaySfx(sound);
        return;
    }
    picks.push_back(pile);
    const std::vector<Move> set = TakeSet(this->Cards(), picks);
    // A completed set is shown picked only when the game gives it show time. Otherwise it leaves
    // without being drawn picked.
    if (set.empty() || ShowSetMilliseconds() > 0) this->SetPicks(picks);
    if (set.empty()) return;
    // Presents frames until the show time is used up: 200 ms gives 13 frames (0, 16, …, 192) and
    // 100 ms gives 7.
    for (int shown = 0; shown < ShowSetMilliseconds(); shown += kFrameMilliseconds) this->services.PaceFrame();
    // The picks are cleared before the set is played, so the picked marks do not stay on piles
    // whose cards have left.
    this->SetPicks({});
    PlaySet(set);
}

template <class Base>
void PickingGame<Base>::PlaySet(const std::vector<Move>& moves) {
    // Only the first move takes a snapshot, so the whole set and its follow-ups undo as one step.
    this->Play(moves.front());
    for (std::size_t i = 1; i < moves.size(); ++i) this->PlayWithoutSnapshot(moves[i]);
    this->services.PlaySfx("pair.wav");
    // The follow-ups are worked out from the table after the set has left, so close-up and refill
    // see the places it emptied.
    for (const Move& move : FollowUps(this->Cards())) this->PlayWithoutSnapshot(move);
}

// The template's members are defined in this file, so these two bases are the only ones that can
// be used with it.
template class PickingGame<TableGame>;
template class PickingGame<RuledGame>;

// ---- Monte Carlo ----

namespace {

// The entries must stay in the order of the MonteCarloOption enum, because OptionValue reads them
// by those indices. The Rows and ShiftAfterAllMoves values listed first match the DealRules
// defaults (5 rows, shifting after all moves).
constexpr RuleOption kMonteCarloOptions[kMonteCarloOptionCount] = {
    {"Rows", 5, 3, 5, OptionControl::NumberField, "&Rows:", "Rows", {100, 90, 20}},
    {"ShiftAfterAllMoves", 1, 0, 1, OptionControl::CheckBox, "&Only shift cards after all possible moves.",
     "Only shift cards after all possible moves", {30, 60}},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Monte Carlo Settings at start again", "",
     {30, 125}},
};

constexpr RuleOptionTable kMonteCarloTable{"Monte Carlo", "Monte Carlo", {190, 220}, {225, 150}, kMonteCarloOptions};

}  // namespace

const RuleOptionTable& MonteCarloRuleOptions() { return kMonteCarloTable; }

// The rules are read once at construction and again whenever ReadRules is called. The grid's size
// and the pile numbers all follow rules_.
MonteCarloGame::MonteCarloGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : PickingGame(canvas, services, gameId, settings, kMonteCarloTable, {}), rules_(ReadDealRules()) {}

MonteCarloGame::DealRules MonteCarloGame::ReadDealRules() const {
    return {OptionValue(kMonteCarloRows), OptionValue(kMonteCarloShiftAfterAllMoves) != 0};
}

void MonteCarloGame::ReadRules() { rules_ = ReadDealRules(); }

// Fewer rows and waiting for the last pair before closing up are harder.
double MonteCarloGame::GetRuleFactor() const {
    // With 3 rows and shifting after all moves the factor is 1.5 × 1.35 = 2.025. With 5 rows and
    // shifting after every pair it is 1.0.
    const double rows = rules_.rows == 3 ? 1.5 : rules_.rows == 4 ? 1.2 : 1.0;
    return rules_.shiftAfterAllMoves ? rows * 1.35 : rows;
}

void MonteCarloGame::LayOut(TableLayout& layout, Table& table) {
    // The cells are added row by row, so a cell's pile number is row × 5 + column, as CellPile
    // gives.
    for (int row = 0; row < rules_.rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            layout.Add(table, PileRole::Tableau,
                       {"cell" + std::to_string(row) + "." + std::to_string(column), CellPlace(row, column), {},
                        PileLook::TopOnly, false});
        }
    }
    AddRemovedAndStock(layout, table, kStockPlace, PileLook::Stack);
}

void MonteCarloGame::Deal() {
    // Fills every cell: 25 cards for five rows, 15 for three.
    for (int cell = 0; cell < CellCount(); ++cell) DealCard(cell, true, "deal.wav");
}

bool MonteCarloGame::Touch(int cellA, int cellB) {
    // The row and column differences are each at most 1. Cell 4 (row 0, column 4) and cell 5 (row
    // 1, column 0) follow each other in number, but their columns differ by 4, so they do not
    // touch.
    return cellA != cellB && std::abs(cellA / kColumns - cellB / kColumns) <= 1 &&
           std::abs(cellA % kColumns - cellB % kColumns) <= 1;
}

bool MonteCarloGame::IsPair(const Table& table, int cellA, int cellB) const {
    const Pile& a = table.At(cellA);
    const Pile& b = table.At(cellB);
    // Touch is checked first, so a cell never pairs with itself.
    return Touch(cellA, cellB) && !a.Empty() && !b.Empty() && a.Top().rank == b.Top().rank;
}

// The second card must make a pair with the first.
bool MonteCarloGame::CanJoin(const Table& table, std::span<const int> picks, int pile) const {
    // The first pick may be any card.
    return picks.empty() || (picks.size() == 1 && IsPair(table, picks.front(), pile));
}

std::vector<Move> MonteCarloGame::TakeSet(const Table& table, std::span<const int> picks) const {
    // Two cards that touch and share a rank, in either pick order. Anything else is no set.
    if (picks.size() != 2 || !IsPair(table, picks[0], picks[1])) return {};
    return {RemovePair(picks[0], picks[1], RemovedPile())};
}

void MonteCarloGame::ListSets(const Table& table, std::vector<PickedSet>& sets) const {
    for (int a = 0; a < CellCount(); ++a) {
        // b starts after a, so each pair is listed once, lower cell first.
        for (int b = a + 1; b < CellCount(); ++b) {
            if (IsPair(table, a, b)) sets.push_back({a, b});
        }
    }
}

// The grid closes up and fills from the stock after every pair, or with
// ShiftAfterAllMoves only once no pair is left in it.
std::vector<Move> MonteCarloGame::FollowUps(const Table& table) const {
    std::vector<PickedSet> pairs;
    // Without ShiftAfterAllMoves `pairs` stays empty, so the grid closes up after every pair.
    if (rules_.shiftAfterAllMoves) ListSets(table, pairs);
    if (!pairs.empty()) return {};
    Table after = table;
    std::vector<Move> moves;
    // The close-up runs on the copy first, so Refill finds the empty cells gathered at the end of
    // the grid.
    CloseUp(after, 0, CellCount(), moves);
    Refill(after, StockPile(), 0, CellCount(), moves);
    return moves;
}

// ---- Simple Addition ----

namespace {

// Tens and picture cards: they leave as a set of one suit, never in a pair.
bool IsHigh(Card card) { return card.PipValue() >= 10; }

}  // namespace

SimpleAdditionGame::SimpleAdditionGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : PickingGame(canvas, services, gameId) {}

void SimpleAdditionGame::LayOut(TableLayout& layout, Table& table) {
    AddPlaces(layout, table, kPlaces, Place);
    AddRemovedAndStock(layout, table, kStockPlace, PileLook::Stack);
}

void SimpleAdditionGame::Deal() {
    for (int place = 0; place < kPlaces; ++place) DealCard(place, true, "flip.wav");
}

// The card being added is compared with the top cards of the piles already picked.
bool SimpleAdditionGame::CanJoin(const Table& table, std::span<const int> picks, int pile) const {
    const Card card = table.At(pile).Top();
    const std::vector<Card> picked = TopCards(table, picks);
    if (picked.empty()) return true;
    // A card below Ten may only be the second of a pair, and only after a first card also below
    // Ten.
    if (!IsHigh(card)) return picked.size() == 1 && !IsHigh(picked.front());
    // A Ten or picture card joins at most three other high cards, all of its suit. The fourth
    // completes the set.
    return picked.size() < 4 &&
           std::all_of(picked.begin(), picked.end(), [&](Card c) { return IsHigh(c) && c.suit == card.suit; });
}

std::vector<Move> SimpleAdditionGame::TakeSet(const Table& table, std::span<const int> picks) const {
    const std::vector<Card> cards = TopCards(table, picks);
    // Only the first card is checked as below Ten. If it is worth at least 1, a total of 10 leaves
    // the second worth at most 9.
    if (cards.size() == 2 && !IsHigh(cards[0]) && cards[0].PipValue() + cards[1].PipValue() == kPairTotal) {
        return {RemovePair(picks[0], picks[1], kRemovedPile)};
    }
    // One pack holds exactly four cards of Ten and above in each suit, so this set is the Ten,
    // Jack, Queen and King of one suit.
    if (cards.size() == 4 && std::all_of(cards.begin(), cards.end(), [&](Card c) { return IsHigh(c) && c.suit == cards[0].suit; })) {
        return {RemovePair(picks[0], picks[1], kRemovedPile), RemovePair(picks[2], picks[3], kRemovedPile)};
    }
    return {};
}

void SimpleAdditionGame::ListSets(const Table& table, std::vector<PickedSet>& sets) const {
    // One list per suit; the suit's value is used as the index, so suits must number 0..3.
    std::vector<PickedSet> highOfSuit(4);
    for (int a = 0; a < kPlaces; ++a) {
        const Card card = table.At(a).Top();
        if (card.IsNone()) continue;
        if (IsHigh(card)) highOfSuit[static_cast<std::size_t>(card.suit)].push_back(a);
        for (int b = a + 1; b < kPlaces; ++b) {
            const PickedSet pair{a, b};
            if (!table.At(b).Empty() && !TakeSet(table, pair).empty()) sets.push_back(pair);
        }
    }
    // A suit's set is listed only when all four of its high cards are on top of places.
    for (const PickedSet& set : highOfSuit) {
        if (set.size() == 4) sets.push_back(set);
    }
}

std::vector<Move> SimpleAdditionGame::FollowUps(const Table& table) const {
    Table after = table;
    std::vector<Move> moves;
    // Simple Addition only refills the places a set emptied, so the cards left in play do not
    // move.
    Refill(after, kStockPile, 0, kPlaces, moves);
    return moves;
}

// ---- Take Fourteen ----

TakeFourteenGame::TakeFourteenGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : PickingGame(canvas, services, gameId) {}

void TakeFourteenGame::LayOut(TableLayout& layout, Table& table) {
    for (int column = 0; column < kColumns; ++column) {
        layout.Add(table, PileRole::Tableau, {"column" + std::to_string(column), ColumnPlace(column), kFan});
    }
    AddRemovedAndStock(layout, table, kStockPlace, PileLook::Hidden);
}

// Four rounds to every column, then one more card to each of the first four.
void TakeFourteenGame::Deal() {
    // 4 rounds × 12 columns = 48 cards, and the last 4 go to columns 0..3, which uses up the pack.
    constexpr int kRounds = 4;
    constexpr int kLongColumns = 4;
    for (int round = 0; round < kRounds; ++round) {
        for (int column = 0; column < kColumns; ++column) DealCard(column, true, "flip.wav");
    }
    for (int column = 0; column < kLongColumns; ++column) DealCard(column, true, "flip.wav");
}

bool TakeFourteenGame::CanJoin(const Table& table, std::span<const int> picks, int pile) const {
    // The -1 is never used: when `picks` is empty the check below stops before TakeSet is called.
    const PickedSet pair{picks.empty() ? -1 : picks.front(), pile};
    return picks.empty() || (picks.size() == 1 && !TakeSet(table, pair).empty());
}

std::vector<Move> TakeFourteenGame::TakeSet(const Table& table, std::span<const int> picks) const {
    // Two picks of the same pile are refused, so one card never counts twice.
    if (picks.size() != 2 || picks[0] == picks[1]) return {};
    const std::vector<Card> cards = TopCards(table, picks);
    // For example, Six and Eight, or Ace and King.
    if (cards[0].PipValue() + cards[1].PipValue() != kPairTotal) return {};
    return {RemovePair(picks[0], picks[1], kRemovedPile)};
}

void TakeFourteenGame::ListSets(const Table& table, std::vector<PickedSet>& sets) const {
    for (int a = 0; a < kColumns; ++a) {
        for (int b = a + 1; b < kColumns; ++b) {
            const PickedSet pair{a, b};
            if (!TakeSet(table, pair).empty()) sets.push_back(pair);
        }
    }
}

// ---- Decade ----

DecadeGame::DecadeGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : PickingGame(canvas, services, gameId) {}

void DecadeGame::LayOut(TableLayout& layout, Table& table) {
    AddPlaces(layout, table, kPlaces, Place);
    AddRemovedAndStock(layout, table, {}, PileLook::Hidden);
}

void DecadeGame::PrepareShoe(CardShoe& shoe, Table& table) { LayPackOnPlaces(shoe, table); }

// Any card may be picked until there are three. Whether they form a set is decided only by
// TakeSet.
bool DecadeGame::CanJoin(const Table&, std::span<const int> picks, int) const { return picks.size() < kSetSize; }

std::vector<Move> DecadeGame::TakeSet(const Table& table, std::span<const int> picks) const {
    if (picks.size() != kSetSize) return {};
    // The three picks must be the consecutive places starting at the lowest one, in any order. {7,
    // 5, 6} passes, {5, 6, 8} does not.
    const int first = *std::min_element(picks.begin(), picks.end());
    int total = 0;
    for (int place = first; place < first + kSetSize; ++place) {
        if (std::find(picks.begin(), picks.end(), place) == picks.end()) return {};
        // For example, King (10), Three and Seven total 20 and leave.
        total += table.At(place).Top().CountValue();
    }
    if (total % 10 != 0) return {};
    // The first two cards leave as a scoring pair. The third leaves alone and scores SinglePoints.
    return {RemovePair(first, first + 1, kRemovedPile), Move{MoveKind::Remove, PileByte(first + 2), kRemovedPile}};
}

void DecadeGame::ListSets(const Table& table, std::vector<PickedSet>& sets) const {
    // The loop stops at the first window whose last place is empty. After a close-up every empty
    // place lies at the end of the row.
    for (int first = 0; first + kSetSize <= kPlaces && !table.At(first + kSetSize - 1).Empty(); ++first) {
        const PickedSet set{first, first + 1, first + 2};
        if (!TakeSet(table, set).empty()) sets.push_back(set);
    }
}

std::vector<Move> DecadeGame::FollowUps(const Table& table) const {
    Table after = table;
    std::vector<Move> moves;
    CloseUp(after, 0, kPlaces, moves);
    return moves;
}

bool DecadeGame::GoalReached(const Table& table) const {
    for (int place = 1; place < kPlaces; ++place) {
        if (!table.At(place).Empty()) return false;
    }
    // Place 0 must still hold a card. An empty row does not count as won.
    return !table.At(0).Empty();
}

// ---- Baroness ----

BaronessGame::BaronessGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : PickingGame(canvas, services, gameId) {}

void BaronessGame::LayOut(TableLayout& layout, Table& table) {
    for (int pile = 0; pile < kPiles; ++pile) {
        layout.Add(table, PileRole::Tableau, {"pile" + std::to_string(pile), PilePlace(pile), kFan});
    }
    AddRemovedAndStock(layout, table, kStockPlace, PileLook::Stack);
}

void BaronessGame::Deal() {
    // Only the first row is dealt at the start. The stock deals the rest on clicks.
    for (int pile = 0; pile < kRowPiles; ++pile) DealCard(pile, true, "flip.wav");
}

bool BaronessGame::CanJoin(const Table& table, std::span<const int> picks, int pile) const {
    // A King as the first pick leaves at once through TakeSet, so it is never waiting for a second
    // card.
    return picks.empty() || (picks.size() == 1 && table.At(pile).Top().rank != kRankKing);
}

std::vector<Move> BaronessGame::TakeSet(const Table& table, std::span<const int> picks) const {
    const std::vector<Card> cards = TopCards(table, picks);
    if (cards.size() == 1 && cards[0].rank == kRankKing) return {Move{MoveKind::Remove, PileByte(picks[0]), kRemovedPile}};
    // For example, Six and Seven, or Ace and Queen.
    if (cards.size() == 2 && picks[0] != picks[1] && cards[0].PipValue() + cards[1].PipValue() == kPairTotal) {
        return {RemovePair(picks[0], picks[1], kRemovedPile)};
    }
    return {};
}

void BaronessGame::ListSets(const Table& table, std::vector<PickedSet>& sets) const {
    for (int a = 0; a < kPiles; ++a) {
        if (table.At(a).Empty()) continue;
        // The King is listed as a set of one, before the pairs that start at the same pile.
        if (table.At(a).Top().rank == kRankKing) sets.push_back({a});
        for (int b = a + 1; b < kPiles; ++b) {
            const PickedSet pair{a, b};
            if (!table.At(b).Empty() && !TakeSet(table, pair).empty()) sets.push_back(pair);
        }
    }
}

void BaronessGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    PickingGame::ListMoves(table, moves);
    // The deal uses the same stock move a click would make.
    if (const std::optional<Move> deal = ClickMove(table, kStockPile)) moves.push_back(*deal);
}

std::optional<Move> BaronessGame::ClickMove(const Table& table, int) const {
    const int left = table.At(kStockPile).Count();
    constexpr int kLastCards = kPiles - kRowPiles;
    if (left == 0) return std::nullopt;
    // After the first row 47 cards remain, which is nine rows of five plus 2. So exactly 2 are
    // left for piles 5 and 6.
    if (left == kLastCards) return Move{MoveKind::DealRow, kStockPile, kRowPiles, kLastCards};
    return Move{MoveKind::DealRow, kStockPile, 0, kRowPiles};
}

void BaronessGame::OnPileClick(int pile) {
    // Picks are cleared before the deal, because the row it deals may cover the cards that were
    // picked.
    SetPicks({});
    PickingGame::OnPileClick(pile);
}

// ---- Accordion ----

AccordionGame::AccordionGame(CardCanvas& canvas, GameServices& services, RuleSettings&, int gameId)
    : TableGame(canvas, services, gameId) {}

void AccordionGame::LayOut(TableLayout& layout, Table& table) {
    AddPlaces(layout, table, kPlaces, Place);
    layout.Add(table, PileRole::Stock, {"stock", {}, {}, PileLook::Hidden});
}

void AccordionGame::PrepareShoe(CardShoe& shoe, Table& table) { LayPackOnPlaces(shoe, table); }

bool AccordionGame::CanPickUp(const Table& table, int pile, int index) const {
    return IsTopInPlay(table, pile, index);
}

// Only places that hold a card take drops. The stock never does.
bool AccordionGame::TakesDrops(const Table& table, int pile) const { return pile < kPlaces && !table.At(pile).Empty(); }

std::array<int, 2> AccordionGame::Targets(const Table& table, int from) {
    std::array<int, 2> targets{-1, -1};
    int occupied = 0;
    // Walks left counting only places that hold a card, and stops after the third. From place 5,
    // with 4 empty and 3, 2 and 1 occupied, the targets are 3 and 1.
    for (int place = from - 1; place >= 0 && occupied < 3; --place) {
        if (table.At(place).Empty()) continue;
        ++occupied;
        if (occupied == 1) targets[0] = place;
        if (occupied == 3) targets[1] = place;
    }
    return targets;
}

bool AccordionGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    const std::array<int, 2> targets = Targets(table, from);
    // A lone card is required, and `to` must be one of the targets. The -1 of a missing target
    // fails the `to < 0` check.
    if (cards.size() != 1 || to < 0 || (to != targets[0] && to != targets[1])) return false;
    const Card moving = cards.front().card;
    const Card target = table.At(to).Top();
    return moving.rank == target.rank || moving.suit == target.suit;
}

void AccordionGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (int from = 0; from < kPlaces; ++from) {
        const Pile& pile = table.At(from);
        if (pile.Empty()) continue;
        for (const int to : Targets(table, from)) {
            // The card is checked by moving only the top card of `from`.
            if (to >= 0 && CanPlace(table, from, pile.From(pile.Count() - 1), to)) {
                moves.push_back({MoveKind::Move, PileByte(from), PileByte(to), 1});
            }
        }
    }
}

int AccordionGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Move ? kMovePoints : 0;
}

bool AccordionGame::GoalReached(const Table& table) const {
    int occupied = 0;
    for (int place = 0; place < kPlaces; ++place) occupied += table.At(place).Empty() ? 0 : 1;
    // Exactly one place may hold cards. An empty row does not count.
    return occupied == 1;
}

}  // namespace quillon
