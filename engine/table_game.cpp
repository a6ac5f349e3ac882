/*
 * Runs the shared play of every table-based game over one Table and its TableLayout. NewGame reads
 * the options, has the family lay out its piles, fills the shoe, turns it into the stock and calls
 * Deal. Every move, whether clicked, dropped or dealt, goes through Perform, which applies it to
 * the table, adds its points, redraws only the area it changed and plays its sound. Cards being
 * dragged are lifted off the table into held_, and the undo snapshot taken at pick-up is dropped
 * again if they go back. Each redraw ends in CheckGameOver, which rebuilds the card groups and
 * drop zones from the current piles.
 */
#include "engine/table_game.h"

#include <algorithm>
#include <utility>

#include "engine/fan.h"

namespace quillon {
namespace {

// Drop zone kinds: a foundation is the target of double-click moves.
constexpr int kTableauZone = 2;
// ZoneKind gives this kind to every pile role other than foundation and tableau.
constexpr int kOtherZone = 4;
// RedrawArea widens any area that touches this rectangle to the whole bar, because its texts are
// drawn whole over a restored bar.
constexpr Rect kStatusBar{20, 550, 780, 580};

}  // namespace

TableGame::TableGame(CardCanvas& canvas, GameServices& services, int gameId)
    : SolitaireGame(canvas, services, gameId) {}

// Scans in pile order, so when two piles share a role the one with the lower index is returned.
int TableGame::FindPile(PileRole role) const {
    for (int pile = 0; pile < table_.PileCount(); ++pile) {
        if (table_.At(pile).role == role) return pile;
    }
    return -1;
}

// ---- the deal ----

void TableGame::PrepareShoe(CardShoe& shoe, Table&) {
    // The default is one full pack, shuffled; a family that uses more packs or lays cards outside
    // the deal overrides it.
    shoe.SetPacks(1);
    shoe.IncludeAll();
    shoe.Shuffle();
}

// The order matters: options are read before LayOut adds piles to the fresh table, and the shoe is
// filled after the piles exist. The table is drawn before Deal so the deal's slides run over it.
// The clock starts only after the deal, so CheckGameOver cannot end the deal while it is being
// dealt.
void TableGame::NewGame(int) {
    ResetForNewDeal();
    held_.reset();
    selection_.reset();
    picks_.clear();
    StartDeal();
    table_ = Table();
    layout_ = TableLayout();
    LayOut(layout_, table_);
    PrepareShoe(shoe, table_);
    MoveShoeToStock();
    Redraw(true);
    Deal();
    StartClock(0);
    Redraw(true);
}

// The stock's top card is the shoe's next card.
void TableGame::MoveShoeToStock() {
    const int stock = FindPile(PileRole::Stock);
    if (stock < 0) return;
    // Pushes from the deepest shoe index down to 0, so Peek(0) lands on top; with 3 cards left,
    // Peek(2) goes first and Peek(0) last. The loop after it then empties the shoe.
    for (int i = shoe.Left() - 1; i >= 0; --i) table_.Push(stock, shoe.Peek(i), false);
    while (shoe.Left() > 0) shoe.Draw();
}

void TableGame::DealCard(int pile, bool faceUp, std::string_view sound) {
    const int stock = FindPile(PileRole::Stock);
    // With no stock, or an empty one, nothing is dealt, so a Deal that asks for more cards than
    // the stock holds simply deals fewer.
    if (stock < 0 || table_.At(stock).Empty()) return;
    const Card card = table_.Lift(stock, 1).front().card;
    table_.Push(pile, card, faceUp);
    // The card is already on the target pile, so its place is that of the pile's new top index.
    const Point to = layout_.CardPlace(table_, pile, table_.At(pile).Count() - 1);
    AnimateCard(layout_.Shape(stock).place, to, card, true, true, faceUp ? -1 : canvas.ChosenBack());
    services.PlaySfx(sound);
}

bool TableGame::SetCards(const Table& table) {
    // Comparing sorted cards proves the new table holds exactly the deal's cards, none lost or
    // copied; the roles are then checked pile by pile.
    if (table.PileCount() != table_.PileCount() || table.SortedCards() != table_.SortedCards()) return false;
    for (int pile = 0; pile < table.PileCount(); ++pile) {
        if (table.At(pile).role != table_.At(pile).role) return false;
    }
    // A drag or held cards belong to the old table, so both are dropped before it is replaced.
    CancelDrag();
    held_.reset();
    selection_.reset();
    picks_.clear();
    table_ = table;
    Redraw(false);
    return true;
}

// ---- rules a family may leave as they are ----

bool TableGame::HasMoveLeft(const Table& table) const {
    // Builds the full list only to test whether it is empty.
    std::vector<Move> moves;
    ListMoves(table, moves);
    return !moves.empty();
}

bool TableGame::TakesDrops(const Table&, int) const { return false; }

bool TableGame::CanPlace(const Table&, int, std::span<const TableCard>, int) const { return false; }

std::optional<Move> TableGame::ClickMove(const Table&, int) const { return std::nullopt; }

int TableGame::Points(const Table&, const Move&) const { return 0; }

bool TableGame::CanRecycle(const Table&) const { return false; }

// A Flip has no sound, and the empty view makes Perform play nothing.
std::string_view TableGame::MoveSound(const Table& table, const Move& move) const {
    switch (move.kind) {
        case MoveKind::Move:
            return table.At(move.to).role == PileRole::Foundation ? "foundation.wav" : "tableau.wav";
        case MoveKind::Turn: return "flip.wav";
        case MoveKind::Recycle: return "shuffle.wav";
        case MoveKind::DealRow: return "deal.wav";
        case MoveKind::Remove: return "pair.wav";
        case MoveKind::Flip: break;
    }
    return {};
}

// ---- moves ----

void TableGame::Play(Move move) {
    // Checked before SaveUndo, so a move that is refused leaves no undo step.
    if (!AcceptsInput() || !table_.CanApply(move)) return;
    SaveUndo();
    Perform(move, true);
}

void TableGame::PlayWithoutSnapshot(Move move) {
    if (!table_.CanApply(move)) return;
    Perform(move, false);
}

void TableGame::Perform(Move move, bool slide) {
    // Points and sound are taken before Apply because they judge the table as it lies before the
    // move.
    const int points = Points(table_, move);
    const std::string_view sound = MoveSound(table_, move);
    // Only a card move slides, and only when asked; a drop passes false because the cards were
    // already dragged there.
    if (slide && move.kind == MoveKind::Move) {
        const Pile& from = table_.At(move.from);
        // With 7 cards and a count of 3, first is 4 and the cards at 4, 5 and 6 slide.
        const int first = from.Count() - move.count;
        std::vector<Card> cards;
        for (const TableCard& tc : from.From(first)) cards.push_back(tc.card);
        AnimateGroup(layout_.CardPlace(table_, move.from, first), layout_.NextCardPlace(table_, move.to), cards, true,
                     false);
    }
    const std::vector<int> touched = TouchedPiles(move);
    // The extent before the move is united with the one after, so the area the cards left is
    // cleared too.
    const Rect before = ExtentOf(touched);
    table_.Apply(move);
    score += points;
    RedrawPiles(touched, before);
    canvas.Present();
    if (!sound.empty()) services.PlaySfx(sound);
}

void TableGame::Select(std::optional<int> pile) {
    // Setting the same selection draws nothing. Otherwise the old and the new pile are both
    // redrawn so the darkening moves.
    if (pile == selection_) return;
    std::vector<int> changed;
    if (selection_) changed.push_back(*selection_);
    if (pile) changed.push_back(*pile);
    selection_ = pile;
    RedrawPiles(changed);
    canvas.Present();
}

void TableGame::SetPicks(std::vector<int> piles) {
    if (piles == picks_) return;
    // The old and new picks are redrawn together; a pile in both only widens the same area.
    std::vector<int> changed = picks_;
    changed.insert(changed.end(), piles.begin(), piles.end());
    picks_ = std::move(piles);
    RedrawPiles(changed);
    canvas.Present();
}

bool TableGame::IsPicked(int pile) const { return std::find(picks_.begin(), picks_.end(), pile) != picks_.end(); }

std::vector<int> TableGame::TouchedPiles(const Move& move) {
    // A row deal touches consecutive pile indices: with to 3 and count 4 it touches 3, 4, 5 and 6.
    std::vector<int> piles{move.from, move.to};
    if (move.from2 != kNoPile) piles.push_back(move.from2);
    if (move.kind == MoveKind::DealRow) {
        for (int i = 1; i < move.count; ++i) piles.push_back(move.to + i);
    }
    return piles;
}

Rect TableGame::PileExtent(int pile) const {
    const PileShape& shape = layout_.Shape(pile);
    const Pile& cards = table_.At(pile);
    // A hidden pile covers nothing. An empty pile covers its card place only when a stock or
    // placeholder is drawn there; a stack covers the layout's area, and a fan the union of its
    // cards.
    if (shape.look == PileLook::Hidden) return {};
    if (cards.Empty()) {
        const bool drawn = cards.role == PileRole::Stock || shape.placeholder;
        return drawn ? CardRect(shape.place) : Rect{};
    }
    if (shape.look == PileLook::Stack) return layout_.Area(table_, pile);
    Rect extent;
    for (int i = 0; i < cards.Count(); ++i) extent = Unite(extent, CardRect(layout_.CardPlace(table_, pile, i)));
    return extent;
}

Rect TableGame::ExtentOf(std::span<const int> piles) const {
    Rect extent;
    for (const int pile : piles) extent = Unite(extent, PileExtent(pile));
    return extent;
}

void TableGame::RedrawPiles(std::span<const int> piles, Rect before) { RedrawArea(Unite(before, ExtentOf(piles))); }

// Every pile that reaches into the area is drawn again whole, so the area
// grows by what those piles cover until no other pile reaches into it: a pile
// lying over one drawn again is drawn again too, in table order. The status
// bar's texts are drawn whole over a restored bar, never over themselves.
void TableGame::RedrawArea(Rect area) {
    std::vector<bool> redrawn(static_cast<std::size_t>(table_.PileCount()), false);
    bool statusBar = false;
    // Repeats until a pass adds nothing. If pile A touches the area and A's extent reaches pile B,
    // the next pass adds B. The redrawn flags add each pile at most once, so the loop ends.
    for (bool grew = true; grew;) {
        grew = false;
        if (!statusBar && Overlaps(area, kStatusBar)) {
            area = Unite(area, kStatusBar);
            statusBar = grew = true;
        }
        for (int pile = 0; pile < table_.PileCount(); ++pile) {
            const Rect extent = PileExtent(pile);
            if (redrawn[static_cast<std::size_t>(pile)] || !Overlaps(extent, area)) continue;
            redrawn[static_cast<std::size_t>(pile)] = true;
            area = Unite(area, extent);
            grew = true;
        }
    }
    // The background is restored once over the whole grown area, then the piles are drawn in table
    // order so later piles lie on top.
    if (!area.Empty()) canvas.RestoreBackground(area);
    for (int pile = 0; pile < table_.PileCount(); ++pile) {
        if (redrawn[static_cast<std::size_t>(pile)]) DrawPile(pile);
    }
    DrawScorePanel();
    if (statusBar) DrawStatusBar(false);
    CheckGameOver();
}

int TableGame::ClickedPileAt(int x, int y) const {
    // The piles drawn last lie on top.
    for (int pile = table_.PileCount() - 1; pile >= 0; --pile) {
        const Pile& cards = table_.At(pile);
        // Only a stock or a pile with a face-down top card is clicked here; a press on a face-up
        // card goes to OnCardPress.
        const bool clickable = cards.role == PileRole::Stock || (!cards.Empty() && !cards.TopFaceUp());
        if (clickable && layout_.Shape(pile).look != PileLook::Hidden && layout_.Area(table_, pile).Contains(x, y)) {
            return pile;
        }
    }
    return -1;
}

void TableGame::OnMouseDown(int x, int y) {
    if (!AcceptsInput()) return;
    const int pile = ClickedPileAt(x, y);
    if (pile >= 0) {
        OnPileClick(pile);
    } else {
        OnCardPress(x, y);
    }
    // A click may have moved cards, so the end of the deal is checked again.
    CheckGameOver();
}

void TableGame::OnPileClick(int pile) {
    if (const std::optional<Move> move = ClickMove(table_, pile)) Play(*move);
}

void TableGame::OnCardPress(int x, int y) { SolitaireGame::OnMouseDown(x, y); }

void TableGame::PickUp(const CardGroup& group) {
    // A second pick-up while cards are held is ignored.
    if (!AcceptsInput() || held_ || group.pile < 0 || group.pile >= table_.PileCount()) return;
    // Only a group that reaches the pile's top can be lifted.
    if (group.index + group.count != table_.At(group.pile).Count()) return;
    // The snapshot comes before the lift so the table it records still holds the cards;
    // ReturnCards drops it if no move follows.
    SaveUndo();
    // Taken while the cards still lie there, so the area they leave is redrawn.
    const Rect before = PileExtent(group.pile);
    held_ = Held{group.pile, table_.Lift(group.pile, group.count)};
    RedrawPiles(std::span(&group.pile, 1), before);
}

void TableGame::ReturnCards() {
    if (!held_) return;
    DropNewestSnapshot();
    const int pile = held_->pile;
    table_.PutBack(pile, held_->cards);
    held_.reset();
    RedrawPiles(std::span(&pile, 1));
}

bool TableGame::CanDrop(const CardGroup& group, const DropZone& zone) {
    // A release over the pile the cards came from puts them back: it is
    // never a move, so it can neither score nor take an undo step.
    if (zone.pile < 0 || zone.pile >= table_.PileCount() || zone.pile == group.pile) return false;
    // While cards are held they are off the table, so the held cards are judged, not the pile.
    if (held_) return CanPlace(table_, held_->pile, held_->cards, zone.pile);
    if (group.pile < 0 || group.pile >= table_.PileCount()) return false;
    const Pile& from = table_.At(group.pile);
    // Without held cards the group must still reach the pile's top.
    if (group.index < 0 || group.index + group.count != from.Count()) return false;
    return CanPlace(table_, group.pile, from.From(group.index), zone.pile);
}

void TableGame::DropCards(const CardGroup&, const DropZone& zone) {
    if (!held_) return;
    // The cards go back for a moment so that the move is one the table can
    // apply and take back like any other.
    const Held held = *std::exchange(held_, std::nullopt);
    table_.PutBack(held.pile, held.cards);
    Perform({MoveKind::Move, static_cast<std::uint8_t>(held.pile), static_cast<std::uint8_t>(zone.pile),
             static_cast<std::uint8_t>(held.cards.size())},
            false);
}

void TableGame::AfterMove() {
    // Moves made while paused or finished do not trigger the family's follow-up.
    if (AcceptsInput()) AfterPlayerMove();
}

// ---- the end of a deal ----

bool TableGame::IsWon() const { return finished && WonWhenFinished(); }

// A deal with cards in hand is never over: the cards must still be dropped or
// put back. A blocked deal ends by itself only with automatic game over, else
// it waits for the player to give up. While the cards are being dealt (before
// the clock starts) it is never over either.
void TableGame::CheckGameOver() {
    // For example, a blocked deal without automatic game over stays open until gaveUp is set.
    finished = !held_ && IsClockStarted() &&
               (gaveUp || GoalReached(table_) || (services.AutoGameOver() && !HasMoveLeft(table_)));
    RegisterHotspots();
    AfterGameOverCheck();
}

void TableGame::RegisterHotspots() {
    // Groups and zones are rebuilt from scratch each time, so they always match the piles as they
    // lie now.
    ClearCardGroups();
    ClearDropZones();
    for (int pile = 0; pile < table_.PileCount(); ++pile) {
        const Pile& cards = table_.At(pile);
        // Walks from the top card down and adds a group for each index the family allows.
        for (int index = cards.Count() - 1; index >= 0; --index) {
            if (!CanPickUp(table_, pile, index)) continue;
            const Point at = layout_.CardPlace(table_, pile, index);
            std::vector<Card> group;
            for (const TableCard& tc : cards.From(index)) group.push_back(tc.card);
            AddCardGroup(at.x, at.y, group, pile, index);
        }
    }
    for (int pile = 0; pile < table_.PileCount(); ++pile) {
        if (!TakesDrops(table_, pile)) continue;
        const Point at = layout_.NextCardPlace(table_, pile);
        AddDropZone(at.x, at.y, CardRect(at), ZoneKind(pile), pile);
    }
}

int TableGame::ZoneKind(int pile) const {
    switch (table_.At(pile).role) {
        case PileRole::Foundation: return kFoundationZone;
        case PileRole::Tableau: return kTableauZone;
        default: return kOtherZone;
    }
}

// ---- undo ----

void TableGame::SaveUndo() {
    // Writes the table, then the extra cards, then score and clock; Undo reads them back in the
    // same order.
    WriteSnapshot([this](SnapshotWriter& writer) {
        table_.Write(writer);
        for (const Card card : ExtraCards()) writer.WriteCard(card);
        WriteScoreAndClock(writer);
    });
}

// A recycle once used stays used: the count is not taken back.
void TableGame::Undo() {
    Table restored;
    // Sized by the current extra cards, so the same number is read back.
    std::vector<Card> extra = ExtraCards();
    SavedScore saved;
    const bool ok = RestoreSnapshot([&](SnapshotReader& reader) {
        // The reader is told the read fails when the bytes do not form a table of this shape
        // holding the same cards.
        reader.Require(table_.Read(reader, restored));
        for (Card& card : extra) card = reader.ReadCard();
        saved = ReadScoreAndClock(reader);
    });
    // When the snapshot cannot be restored, nothing changes.
    if (!ok) return;
    // The current recycle count replaces the restored one.
    restored.Counters().recyclesUsed = table_.Counters().recyclesUsed;
    table_ = std::move(restored);
    RestoreExtraCards(extra);
    selection_.reset();
    picks_.clear();
    RestoreScoreAndClock(saved);
    FinishUndo();
}

// ---- drawing and the dump ----

void TableGame::DrawFace(Point at, int pile, int index) {
    const TableCard& tc = table_.At(pile).cards[static_cast<std::size_t>(index)];
    if (!tc.faceUp) {
        canvas.DrawCardBack(at, canvas.ChosenBack());
    } else if ((selection_ == pile || IsPicked(pile)) && index == table_.At(pile).Count() - 1) {
        canvas.DrawDarkCard(at, tc.card);
    } else {
        canvas.DrawCard(at, tc.card);
    }
}

void TableGame::DrawPile(int pile) {
    const PileShape& shape = layout_.Shape(pile);
    const Pile& cards = table_.At(pile);
    const int count = cards.Count();
    if (shape.look == PileLook::Hidden) return;
    if (count == 0) {
        if (cards.role == PileRole::Stock) {
            canvas.DrawEmptyStock(shape.place, CanRecycle(table_));
        } else if (shape.placeholder) {
            canvas.DrawPlaceholder(shape.place);
        }
        return;
    }
    switch (shape.look) {
        case PileLook::Stack: {
            const int layers = StackLayers(count);
            // Draws the top layers, each step 2 left and 1 up; with 3 layers the index count-3
            // sits at the place and the top card at (x-4, y-2).
            for (int k = 0; k < layers; ++k) DrawFace({shape.place.x - 2 * k, shape.place.y - k}, pile, count - layers + k);
            return;
        }
        case PileLook::TopOnly:
            DrawFace(shape.place, pile, count - 1);
            return;
        case PileLook::RecentFan: {
            // Draws the last turn plus the card beneath it, at least two cards. With 10 cards and
            // lastTurn 3, first is 6 and cards 6 to 9 are drawn; with lastTurn 0, cards 8 and 9.
            const int first = std::max(count - std::max(table_.Counters().lastTurn, 1) - 1, 0);
            for (int i = first; i < count; ++i) DrawFace(layout_.CardPlace(table_, pile, i), pile, i);
            return;
        }
        case PileLook::Fan:
        case PileLook::Hidden:
            break;
    }
    // A fan draws every card at its own place.
    for (int i = 0; i < count; ++i) DrawFace(layout_.CardPlace(table_, pile, i), pile, i);
}

void TableGame::Redraw(bool present) {
    canvas.DrawTableBackground();
    for (int pile = 0; pile < table_.PileCount(); ++pile) DrawPile(pile);
    DrawScorePanel();
    DrawStatusBar(false);
    if (present) {
        // The whole table is marked dirty because everything was drawn again.
        canvas.MarkDirty({0, 0, kTableWidth, kTableHeight});
        canvas.Present();
    }
    CheckGameOver();
}

PileView TableGame::HeldView() const {
    PileView view{"held", {}};
    // Reads held_ directly, so it is called only while cards are held.
    for (const TableCard& tc : held_->cards) view.cards.push_back({tc.card, true, false});
    return view;
}

// The held cards are listed just before the stock, or last.
void TableGame::DescribePiles(std::vector<PileView>& piles) const {
    std::vector<PileView> views = layout_.Describe(table_);
    // The selected pile's top card is marked in the dump as it is drawn.
    if (selection_ && !views[static_cast<std::size_t>(*selection_)].cards.empty()) {
        views[static_cast<std::size_t>(*selection_)].cards.back().selected = true;
    }
    for (const int pile : picks_) {
        if (!views[static_cast<std::size_t>(pile)].cards.empty()) views[static_cast<std::size_t>(pile)].cards.back().selected = true;
    }
    const int stock = FindPile(PileRole::Stock);
    for (int pile = 0; pile < static_cast<int>(views.size()); ++pile) {
        // The held cards are listed just before the stock.
        if (pile == stock && held_) piles.push_back(HeldView());
        piles.push_back(std::move(views[static_cast<std::size_t>(pile)]));
    }
    // With no stock, the held cards come last.
    if (stock < 0 && held_) piles.push_back(HeldView());
}

}  // namespace quillon
