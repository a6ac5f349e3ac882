#include "games/calculation.h"

#include <algorithm>

#include "engine/random.h"
#include "games/rules.h"

namespace quillon {
namespace {

// The list texts of the starting cards, row k starting with m, 2m, 3m, 4m
// (m = k + 2) counted round the thirteen ranks.
constexpr OptionChoice kStartingCardTexts[kStartingCardRows] = {
    {0, "2, 4, 6, 8", 0, 0, "2, 4, 6, 8"},       {1, "3, 6, 9, Q", 0, 0, "3, 6, 9, Q"},
    {2, "4, 8, Q, 3", 0, 0, "4, 8, Q, 3"},       {3, "5, 10, 2, 7", 0, 0, "5, 10, 2, 7"},
    {4, "6, Q, 5, J", 0, 0, "6, Q, 5, J"},       {5, "7, A, 8, 2", 0, 0, "7, A, 8, 2"},
    {6, "8, 3, J, 6", 0, 0, "8, 3, J, 6"},       {7, "9, 5, A, 10", 0, 0, "9, 5, A, 10"},
    {8, "10, 7, 4, A", 0, 0, "10, 7, 4, A"},     {9, "J, 9, 7, 5", 0, 0, "J, 9, 7, 5"},
    {10, "Q, J, 10, 9", 0, 0, "Q, J, 10, 9"},    {11, "K, K, K, K", 0, 0, "K, K, K, K"},
    {12, "A, 2, 3, 4", 0, 0, "A, 2, 3, 4"},
};

constexpr RuleOption kCalculationOptions[kCalculationOptionCount] = {
    {"StartingCard", 12, 0, kStartingCardRows - 1, OptionControl::List, "Starting cards", "Starting Cards",
     {160, 60, 190}, kStartingCardTexts},
    {"DontShowAgain", 0, 0, 1, OptionControl::DontShowAgain, "&Don't show Calculation Settings at start again", "",
     {30, 100}},
};

constexpr RuleOptionTable kCalculationTable{"Calculation", "Calculation", {225, 190}, {235, 130},
                                            kCalculationOptions, 140};

constexpr int kTwo = 0;
constexpr int kThree = 1;
constexpr int kFour = 2;
constexpr int kSix = 4;
constexpr int kEight = 6;

constexpr CalculationVariant kVariants[] = {
    {.gameId = CalculationGame::kCalculationId, .name = "Calculation", .currentCard = true, .redeals = 0,
     .fixedStart = false, .startRanks = {}, .endRanks = {}, .markers = false, .readsOptions = true,
     .fixed = {12, 0}},
    {.gameId = CalculationGame::kFourKingsId, .name = "Four Kings", .currentCard = false, .redeals = 2,
     .fixedStart = true, .startRanks = {kTwo, kFour, kSix, kEight}, .endRanks = {kRankAce, kTwo, kThree, kFour},
     .markers = true, .readsOptions = false, .fixed = {0, 0}},
};

// The Kings of the row "K, K, K, K" are one of each suit.
constexpr int kAllKingsRow = 11;

// Ranks as counted here: Ace 1 .. King 13.
int RankCode(int pip) { return pip == 1 ? kRankAce : pip - 2; }
int CountRound(int pip) { return (pip % kRanksPerSuit + kRanksPerSuit - 1) % kRanksPerSuit + 1; }

std::string ShortRankName(int rank) {
    switch (rank) {
        case kRankAce: return "A";
        case kRankJack: return "J";
        case kRankJack + 1: return "Q";
        case kRankKing: return "K";
        default: return std::to_string(PipValue(rank));
    }
}

// A card of `rank` in a random suit the shoe still holds, taken out of it.
Card TakeRandomSuit(CardShoe& shoe, int rank) {
    int suit = NextRandom() % 4;
    while (!shoe.IsIncluded(suit, rank)) suit = (suit + 1) % 4;
    shoe.ExcludeCard(suit, rank);
    return Card{suit, rank};
}

std::uint8_t PileByte(int pile) { return static_cast<std::uint8_t>(pile); }

}  // namespace

const RuleOptionTable& CalculationRuleOptions() { return kCalculationTable; }

std::array<int, kCalculationFoundations> StartingRanks(int row) {
    const int m = row + 2;
    std::array<int, kCalculationFoundations> ranks{};
    for (int i = 0; i < kCalculationFoundations; ++i) ranks[static_cast<std::size_t>(i)] = RankCode(CountRound(m * (i + 1)));
    return ranks;
}

int RankDue(int top, int step) { return RankCode(CountRound(PipValue(top) + step)); }

CalculationGame::CalculationGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : RuledGame(canvas, services, gameId, settings, kCalculationTable,
                FixedValues(VariantRow<CalculationVariant>(kVariants, gameId))),
      variant_(VariantRow<CalculationVariant>(kVariants, gameId)) {
    ReadRules();
}

// ---- the deal ----

void CalculationGame::ReadRules() {
    if (variant_.fixedStart) {
        startRanks_ = variant_.startRanks;
        endRanks_ = variant_.endRanks;
    } else {
        // Each foundation takes thirteen cards: its own starting rank ends it.
        startRanks_ = StartingRanks(OptionValue(kCalculationStartingCards));
        endRanks_ = startRanks_;
    }
}

void CalculationGame::LayOut(TableLayout& layout, Table& table) {
    constexpr int kClearOfStatusBar = 545;
    SetLayout(kWasteFan, {}, {{150, 550}, {50, 500, 350, 600}});
    if (variant_.currentCard) {
        layout.Add(table, PileRole::Waste, {"current", kCurrentPlace, {}, PileLook::TopOnly});
    } else {
        layout.Add(table, PileRole::Waste,
                   {"waste", kCurrentPlace, kSingleWasteFan, PileLook::Fan, true, kClearOfStatusBar});
    }
    const int foundationY = variant_.markers ? 230 : 80;
    for (int i = 0; i < kCalculationFoundations; ++i) {
        layout.Add(table, PileRole::Foundation,
                   {"foundation" + std::to_string(i), {ColumnX(i), foundationY}, {}, PileLook::Stack});
    }
    for (int i = 0; i < kCalculationFoundations; ++i) {
        if (variant_.markers) {
            layout.Add(table, PileRole::Reserve, {"marker" + std::to_string(i), {ColumnX(i), 80}, {}, PileLook::TopOnly});
        } else {
            layout.Add(table, PileRole::Tableau,
                       {"waste" + std::to_string(i), {ColumnX(i), 170}, kWasteFan, PileLook::Fan, true,
                        kClearOfStatusBar});
        }
    }
    layout.Add(table, PileRole::Stock, {"stock", kStockPlace, {}, PileLook::Stack});
}

// The starting cards, and Four Kings' markers, are taken out of the deck and
// laid on the table; the other cards make the stock.
void CalculationGame::PrepareShoe(CardShoe& shoe, Table& table) {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    const bool allKings = !variant_.fixedStart && OptionValue(kCalculationStartingCards) == kAllKingsRow;
    for (int i = 0; i < kCalculationFoundations; ++i) {
        const int rank = startRanks_[static_cast<std::size_t>(i)];
        Card card{i, rank};
        if (allKings) {
            shoe.ExcludeCard(i, rank);
        } else {
            card = TakeRandomSuit(shoe, rank);
        }
        table.Push(FoundationPile(i), card, true);
    }
    if (variant_.markers) {
        for (int i = 0; i < kCalculationFoundations; ++i) {
            table.Push(MarkerPile(i), TakeRandomSuit(shoe, endRanks_[static_cast<std::size_t>(i)]), true);
        }
    }
    shoe.Shuffle();
}

// Nothing is dealt: play starts with the full stock. The status bar names
// the card each foundation ends with.
void CalculationGame::Deal() {
    std::string text = "Foundations end with";
    for (int i = 0; i < kCalculationFoundations; ++i) {
        text += (i == 0 ? " " : ", ") + ShortRankName(RankDue(endRanks_[static_cast<std::size_t>(i)], -(i + 1)));
    }
    if (text != StatusLeft()) SetStatusLeft(text);
}

// ---- rules ----

bool CalculationGame::FitsFoundation(const Table& table, Card card, int f) const {
    if (!IsSuitCard(card)) return false;
    const int due = RankDue(table.At(FoundationPile(f)).Top().rank, f + 1);
    return card.rank == due && due != endRanks_[static_cast<std::size_t>(f)];
}

std::vector<int> CalculationGame::Sources() const {
    std::vector<int> sources{kTurned};
    if (variant_.currentCard) {
        for (int i = 0; i < kCalculationFoundations; ++i) sources.push_back(WastePile(i));
    }
    return sources;
}

bool CalculationGame::CanPickUp(const Table& table, int pile, int index) const {
    const std::vector<int> sources = Sources();
    return std::find(sources.begin(), sources.end(), pile) != sources.end() && index == table.At(pile).Count() - 1;
}

bool CalculationGame::TakesDrops(const Table&, int pile) const { return IsFoundation(pile) || IsWaste(pile); }

// A waste pile takes only the turned card; waste cards go to the foundations.
bool CalculationGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    if (cards.size() != 1) return false;
    if (IsWaste(to)) return from == kTurned;
    return IsFoundation(to) && FitsFoundation(table, cards.front().card, to - FoundationPile(0));
}

// The stock turns a card while none waits (Calculation); an empty stock is
// dealt again from the waste while redeals remain, else the click does
// nothing.
std::optional<Move> CalculationGame::ClickMove(const Table& table, int pile) const {
    if (pile != kStock) return std::nullopt;
    if (!table.At(kStock).Empty()) {
        if (variant_.currentCard && !table.At(kTurned).Empty()) return std::nullopt;
        return Move{MoveKind::Turn, kStock, kTurned, 1};
    }
    if (CanRecycle(table) && !table.At(kTurned).Empty()) return Move{MoveKind::Recycle, kTurned, kStock};
    return std::nullopt;
}

bool CalculationGame::CanRecycle(const Table& table) const { return table.Counters().recyclesUsed < variant_.redeals; }

int CalculationGame::Points(const Table&, const Move& move) const {
    return move.kind == MoveKind::Move && IsFoundation(move.to) ? kFoundationPoints : 0;
}

void CalculationGame::ListMoves(const Table& table, std::vector<Move>& moves) const {
    for (const int from : Sources()) {
        if (table.At(from).Empty()) continue;
        for (int f = 0; f < kCalculationFoundations; ++f) {
            if (FitsFoundation(table, table.At(from).Top(), f)) {
                moves.push_back({MoveKind::Move, PileByte(from), PileByte(FoundationPile(f)), 1});
            }
        }
        if (from != kTurned || !variant_.currentCard) continue;
        for (int i = 0; i < kCalculationFoundations; ++i) moves.push_back({MoveKind::Move, kTurned, PileByte(WastePile(i)), 1});
    }
    if (const std::optional<Move> click = ClickMove(table, kStock)) moves.push_back(*click);
}

// The deal goes on while the stock has cards or a redeal is due; after that
// only a card that goes onto a foundation keeps it going.
bool CalculationGame::HasMoveLeft(const Table& table) const {
    if (!table.At(kStock).Empty() || ClickMove(table, kStock)) return true;
    std::vector<Move> moves;
    ListMoves(table, moves);
    return std::any_of(moves.begin(), moves.end(), [this](const Move& move) { return IsFoundation(move.to); });
}

// Every card but the markers is on the foundations.
bool CalculationGame::GoalReached(const Table& table) const {
    if (!table.At(kStock).Empty() || !table.At(kTurned).Empty()) return false;
    if (variant_.markers) return true;
    for (int i = 0; i < kCalculationFoundations; ++i) {
        if (!table.At(WastePile(i)).Empty()) return false;
    }
    return true;
}

}  // namespace quillon
