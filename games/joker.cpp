#include "games/joker.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "games/rules.h"

namespace quillon {
namespace {

constexpr Card kJoker{kJokerSuit, kRankJoker};
// The order in which empty foundations are offered a suit.
constexpr std::array<int, 4> kSuitOrder = {3, 1, 2, 0};
constexpr std::string_view kSuitNames[] = {"Clubs", "Diamonds", "Spades", "Hearts"};
constexpr std::string_view kChooserTitle = "The Joker stands for";

Move MoveOf(int from, int to) {
    return {MoveKind::Move, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), 1};
}

// A game's options under the name of its joker game: the same values and
// controls, the dialog's own "don't show" caption, and any changes `adjust`
// makes.
template <std::size_t N, class Adjust>
std::array<RuleOption, N> JokerRows(const RuleOptionTable& base, int dontShowAgain, std::string_view caption,
                                    Adjust adjust) {
    std::array<RuleOption, N> rows{};
    std::copy_n(base.options.begin(), N, rows.begin());
    rows[static_cast<std::size_t>(dontShowAgain)].caption = caption;
    adjust(rows);
    return rows;
}

// One pack and the joker, shuffled.
void FillJokerShoe(CardShoe& shoe) {
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.IncludeRank(kRankJoker);
    shoe.Shuffle();
}

// The rank of the shoe's next card that is not the joker.
int FirstRealRank(const CardShoe& shoe) {
    for (int i = 0; i < shoe.Left(); ++i) {
        if (!shoe.Peek(i).IsJoker()) return shoe.Peek(i).rank;
    }
    return kRankAce;
}

}  // namespace

const RuleOptionTable& JokerKlondikeRuleOptions() {
    // The start card is the deck's next card by default, and a stored
    // recycle count without its button plays as the nearest one.
    static const std::array<RuleOption, kKlondikeOptionCount> rows = JokerRows<kKlondikeOptionCount>(
        KlondikeRuleOptions(), kDontShowAgain, "&Don't show Joker Klondike Settings at start again", [](auto& rows) {
            rows[kStartCard].defaultValue = kStartCardFromDeck;
            rows[kRecycles].nearestChoice = true;
        });
    static const RuleOptionTable table{"Joker Klondike", "Joker Klondike", KlondikeRuleOptions().dialog,
                                       KlondikeRuleOptions().rulesPage, rows};
    return table;
}

const RuleOptionTable& JokerCanfieldRuleOptions() {
    static const std::array<RuleOption, kCanfieldOptionCount> rows = JokerRows<kCanfieldOptionCount>(
        CanfieldRuleOptions(), kCanfieldDontShowAgain, "&Don't show Joker Canfield Settings at start again",
        [](auto&) {});
    static const RuleOptionTable table{"Joker Canfield", "Joker Canfield", CanfieldRuleOptions().dialog,
                                       CanfieldRuleOptions().rulesPage, rows};
    return table;
}

// ---- the joker's rules ----

template <class Base>
int JokerGame<Base>::JokerFoundation(const Table& table) const {
    for (int f = 0; f < Base::kFoundations; ++f) {
        const Pile& pile = table.At(this->FoundationPile(f));
        if (std::any_of(pile.cards.begin(), pile.cards.end(), [](const TableCard& tc) { return tc.card.IsJoker(); })) {
            return this->FoundationPile(f);
        }
    }
    return -1;
}

template <class Base>
int JokerGame<Base>::FreeJokerFoundation(const Table& table) const {
    const int pile = JokerFoundation(table);
    return pile >= 0 && standIn_.IsNone() && table.At(pile).Top().IsJoker() ? pile : -1;
}

template <class Base>
Card JokerGame<Base>::EffectiveTop(const Table& table, int pile) const {
    const Card top = table.At(pile).Top();
    return top.IsJoker() ? standIn_ : top;
}

template <class Base>
std::size_t JokerGame<Base>::PilesHash(const Table& table) {
    Table piles = table;
    piles.Counters() = {};
    return piles.Hash();
}

template <class Base>
bool JokerGame<Base>::SuitInUse(const Table& table, int suit) const {
    for (int f = 0; f < Base::kFoundations; ++f) {
        const Pile& pile = table.At(this->FoundationPile(f));
        if (pile.Empty()) continue;
        const Card bottom = pile.cards.front().card;
        if ((bottom.IsJoker() ? standIn_.suit : bottom.suit) == suit) return true;
    }
    return false;
}

// The card the joker stands for goes only where the joker lies; a start
// card only starts a suit no foundation holds or stands for.
template <class Base>
bool JokerGame<Base>::FoundationTakes(const Table& table, int pile, Card card) const {
    if (card.IsJoker()) return true;
    if (!IsSuitCard(card)) return false;
    if (card == standIn_) return pile == JokerFoundation(table);
    if (card.rank == StartRankOf(table)) return table.At(pile).Empty() && !SuitInUse(table, card.suit);
    return OneHigherSameSuit(card, EffectiveTop(table, pile));
}

template <class Base>
auto JokerGame<Base>::Candidates(const Table& table) const -> std::vector<Candidate> {
    const int start = StartRankOf(table);
    std::array<bool, 4> used{};
    // The real cards of each foundation: a joker just laid on top does not count.
    auto realCards = [&](int pile) {
        const Pile& cards = table.At(pile);
        return cards.Top().IsJoker() ? cards.Count() - 1 : cards.Count();
    };
    for (int f = 0; f < Base::kFoundations; ++f) {
        const int pile = this->FoundationPile(f);
        const Card bottom = table.At(pile).Empty() ? kNoCard : table.At(pile).cards.front().card;
        if (realCards(pile) > 0 && IsSuitCard(bottom)) used[static_cast<std::size_t>(bottom.suit)] = true;
    }
    std::vector<Candidate> candidates;
    for (int f = 0; f < Base::kFoundations; ++f) {
        const int pile = this->FoundationPile(f);
        const int real = realCards(pile);
        if (real > 0) {
            const Card top = table.At(pile).cards[static_cast<std::size_t>(real - 1)].card;
            if (IsSuitCard(top) && NextRank(top.rank) != start) candidates.push_back({{top.suit, NextRank(top.rank)}, pile});
            continue;
        }
        const auto suit = std::find_if(kSuitOrder.begin(), kSuitOrder.end(),
                                       [&](int s) { return !used[static_cast<std::size_t>(s)]; });
        if (suit == kSuitOrder.end()) continue;
        used[static_cast<std::size_t>(*suit)] = true;
        candidates.push_back({{*suit, start}, pile});
    }
    return candidates;
}

// A joker in the stock, on the waste or on a column, or on top of the
// reserve, counts as playable to a foundation; on a foundation it still
// plays while it waits for a card to stand for, or for its real card to take
// its place.
template <class Base>
bool JokerGame<Base>::HasMoveLeft(const Table& table) const {
    const int pile = JokerFoundation(table);
    if (pile < 0 ? JokerPlayable(table)
                 : standIn_.IsNone() ? !Candidates(table).empty() : table.At(pile).Top() == standIn_) {
        return true;
    }
    return Base::HasMoveLeft(table);
}

template <class Base>
bool JokerGame<Base>::JokerPlayable(const Table& table) const {
    if (table.At(WaitingPile()).Top().IsJoker()) return true;
    for (const Pile& pile : table.Piles()) {
        const bool reaches = pile.role == PileRole::Stock || pile.role == PileRole::Waste || pile.role == PileRole::Tableau;
        const bool holds = std::any_of(pile.cards.begin(), pile.cards.end(), [](const TableCard& tc) { return tc.card.IsJoker(); });
        if (reaches && holds) return true;
    }
    return false;
}

template <class Base>
bool JokerGame<Base>::GoalReached(const Table& table) const {
    return standIn_.IsNone() && Base::GoalReached(table);
}

template <class Base>
int JokerGame<Base>::Points(const Table& table, const Move& move) const {
    if (move.kind == MoveKind::Move && table.CanApply(move)) {
        const Pile& from = table.At(move.from);
        if (from.cards[static_cast<std::size_t>(from.Count() - move.count)].card.IsJoker()) return 0;
    }
    return Base::Points(table, move);
}

template <class Base>
void JokerGame<Base>::RestoreExtraCards(std::span<const Card> cards) {
    standIn_ = IsSuitCard(cards.front()) ? cards.front() : kNoCard;
    declinedAt_.reset();
    ShowStandIn();
}

// ---- the deal ----

template <class Base>
void JokerGame<Base>::LayOut(TableLayout& layout, Table& table) {
    standIn_ = kNoCard;
    declinedAt_.reset();
    pressedPile_ = -1;
    Base::LayOut(layout, table);
}

// A joker dealt as the first foundation's card stands for a card of a rank
// the player picks, which every foundation then starts with; declined, the
// rank is that of the stock's next card.
template <class Base>
void JokerGame<Base>::Deal() {
    Base::Deal();
    const Pile& first = this->Cards().At(this->FoundationPile(0));
    if (!first.Empty() && first.cards.front().card.IsJoker()) ChooseStartRank();
    ShowStandIn();
}

template <class Base>
void JokerGame<Base>::ChooseStartRank() {
    std::vector<Card> cards;
    for (int rank = 0; rank < kRanksPerSuit; ++rank) cards.push_back({kSuitOrder.front(), rank});
    const Pile& stock = this->Cards().At(this->StockPile());
    const std::optional<int> choice = Offer(cards);
    const int rank = choice ? *choice : stock.Empty() ? kRankAce : stock.Top().rank;
    Rewrite([rank](Table& table) { table.Counters().startRank = rank; });
    standIn_ = {kSuitOrder.front(), rank};
}

// ---- play ----

template <class Base>
void JokerGame<Base>::OnCardPress(int x, int y) {
    const CardGroup* group = this->FindCardGroupAt(x, y);
    pressedPile_ = group != nullptr ? group->pile : -1;
    Base::OnCardPress(x, y);
}

template <class Base>
bool JokerGame<Base>::PreDoubleClick(int x, int y) {
    const CardGroup* group = this->FindCardGroupAt(x, y);
    pressedPile_ = group != nullptr ? group->pile : -1;
    return Base::PreDoubleClick(x, y);
}

// Everything here belongs to the player's move: no snapshot of its own.
template <class Base>
void JokerGame<Base>::AfterPlayerMove() {
    const int source = std::exchange(pressedPile_, -1);
    if (const int pile = FreeJokerFoundation(this->Cards()); pile >= 0) SettleDroppedJoker(pile, source);
    const int joker = JokerFoundation(this->Cards());
    if (joker >= 0 && !standIn_.IsNone() && this->Cards().At(joker).Top() == standIn_) ReleaseJoker();
    Base::AfterPlayerMove();
    OfferWaitingJoker();
    Base::AfterPlayerMove();
    ShowStandIn();
}

// The joker the player laid on a foundation. With every other card home it
// stays there standing for no card. Declined, it goes back where it came
// from, and the move, which changed nothing, leaves no undo step.
template <class Base>
void JokerGame<Base>::SettleDroppedJoker(int foundation, int source) {
    if (Candidates(this->Cards()).empty() || PlaceJoker(foundation)) return;
    const bool known = source >= 0 && source != foundation;
    this->PlayWithoutSnapshot(MoveOf(foundation, known ? source : WaitingPile()));
    if (known) this->DropNewestSnapshot();
    declinedAt_ = PilesHash(this->Cards());
}

// The real card lies on top of the joker's foundation: it takes the joker's
// place there, and the joker goes to the waiting pile to be placed again.
template <class Base>
void JokerGame<Base>::ReleaseJoker() {
    const int foundation = JokerFoundation(this->Cards());
    const Pile& pile = this->Cards().At(foundation);
    const auto joker = std::find_if(pile.cards.begin(), pile.cards.end(),
                                    [](const TableCard& tc) { return tc.card.IsJoker(); });
    const int lifted = static_cast<int>(pile.cards.end() - joker);
    const int waiting = WaitingPile();
    Rewrite([&](Table& table) {
        const std::vector<TableCard> above = table.Lift(foundation, lifted);
        table.Push(foundation, above.back().card, true);
        table.PutBack(foundation, std::span(above).subspan(1, above.size() - 2));
        table.Push(waiting, kJoker, true);
    });
    standIn_ = kNoCard;
}

template <class Base>
void JokerGame<Base>::OfferWaitingJoker() {
    const int waiting = WaitingPile();
    const Table& table = this->Cards();
    if (!table.At(waiting).Top().IsJoker() || !table.At(waiting).TopFaceUp() || declinedAt_ == PilesHash(table)) return;
    if (Candidates(table).empty()) {
        this->PlayWithoutSnapshot(MoveOf(waiting, this->FoundationPile(0)));
        return;
    }
    if (!PlaceJoker(waiting)) declinedAt_ = PilesHash(this->Cards());
}

// The chooser over the cards the joker may stand for; true when the player
// picked one: the joker then lies on that card's foundation as that card.
template <class Base>
bool JokerGame<Base>::PlaceJoker(int from) {
    const std::vector<Candidate> candidates = Candidates(this->Cards());
    std::vector<Card> cards;
    for (const Candidate& candidate : candidates) cards.push_back(candidate.card);
    const std::optional<int> choice = Offer(cards);
    if (!choice) return false;
    const Candidate& chosen = candidates[static_cast<std::size_t>(*choice)];
    if (chosen.pile != from) this->PlayWithoutSnapshot(MoveOf(from, chosen.pile));
    standIn_ = chosen.card;
    return true;
}

// The clock stands still while the chooser is open (during the deal it has
// not started yet).
template <class Base>
std::optional<int> JokerGame<Base>::Offer(std::span<const Card> cards) {
    if (cards.empty()) return std::nullopt;
    const bool pausedHere = this->IsClockStarted() && !this->IsPaused();
    if (pausedHere) this->PauseClock();
    std::optional<int> choice = this->services.ChooseCard(kChooserTitle, cards);
    if (pausedHere) this->ResumeClock();
    if (choice && (*choice < 0 || *choice >= static_cast<int>(cards.size()))) choice.reset();
    return choice;
}

// Changes the table in a way no move expresses (a card taking the joker's
// place inside a foundation, the start rank a joker stands for).
template <class Base>
template <class Change>
void JokerGame<Base>::Rewrite(Change change) {
    Table table = this->Cards();
    change(table);
    this->SetCards(table);
    this->canvas.MarkDirty({0, 0, kTableWidth, kTableHeight});
    this->canvas.Present();
}

// The status bar names the card the joker stands for.
template <class Base>
void JokerGame<Base>::ShowStandIn() {
    std::string text;
    if (!standIn_.IsNone()) {
        text = "Joker: " + std::string(standIn_.RankName()) + " of " +
               std::string(kSuitNames[static_cast<std::size_t>(standIn_.suit)]);
    }
    if (text != this->StatusLeft()) this->SetStatusLeft(text);
}

template class JokerGame<KlondikeGame>;
template class JokerGame<CanfieldGame>;

// ---- Joker Klondike ----

JokerKlondikeGame::JokerKlondikeGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : JokerGame<KlondikeGame>(canvas, services, settings, gameId, JokerKlondikeRuleOptions()) {}

void JokerKlondikeGame::FillShoe(CardShoe& shoe, Table&) { FillJokerShoe(shoe); }

int JokerKlondikeGame::StartRankFromDeck(CardShoe& shoe, Table& table) {
    if (Rules().filledIn) return FirstRealRank(shoe);
    const Card first = shoe.Draw();
    table.Push(FoundationPile(0), first, true);
    return first.IsJoker() ? FirstRealRank(shoe) : first.rank;
}

// ---- Joker Canfield ----

JokerCanfieldGame::JokerCanfieldGame(CardCanvas& canvas, GameServices& services, RuleSettings& settings, int gameId)
    : JokerGame<CanfieldGame>(canvas, services, settings, gameId, JokerCanfieldRuleOptions()) {}

void JokerCanfieldGame::PrepareShoe(CardShoe& shoe, Table&) { FillJokerShoe(shoe); }

bool JokerCanfieldGame::CanPlace(const Table& table, int from, std::span<const TableCard> cards, int to) const {
    if (IsColumn(to) && !cards.empty() && (cards.front().card.IsJoker() || cards.front().card.rank == BaseRank(table))) {
        return false;
    }
    return JokerGame<CanfieldGame>::CanPlace(table, from, cards, to);
}

bool JokerCanfieldGame::BuildsOnColumn(const Table& table, Card moving, Card target) const {
    return moving.rank != BaseRank(table) && CanfieldGame::BuildsOnColumn(table, moving, target);
}

}  // namespace quillon
