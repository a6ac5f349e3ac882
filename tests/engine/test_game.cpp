/*
 * Provides a small solitaire for tests. Cards from the shoe are dealt round by round onto kColumns
 * fanned columns, and they move by drag and drop onto the columns or onto four suit foundations.
 * Each column's cards are registered as overlapping card groups so the base class can hit-test
 * pickups. Each pickup or stock deal first saves an undo snapshot of columns, foundations, score
 * and clock. The position changes only through PickUp, DropCards, ReturnCards, DealRound, Undo and
 * Arrange, and each of these registers the card groups again afterwards.
 */
#include "test_game.h"

#include <algorithm>
#include <limits>

#include "engine/fan.h"

namespace quillon::test {
namespace {

constexpr int kPileCapacity = 52;
constexpr int kFoundationPoints = 10;

// An empty foundation takes only kRankAce. After that the next rank follows the top card, and % 13
// wraps rank 12 round to 0.
bool FitsFoundation(const std::vector<Card>& foundation, int suit, Card card) {
    if (card.suit != suit) return false;
    if (foundation.empty()) return card.rank == kRankAce;
    return card.rank == (foundation.back().rank + 1) % 13;
}

// An empty column takes any card. Otherwise the card needs a pip value one lower than the top card
// and the other colour.
bool FitsColumn(const std::vector<Card>& column, Card card) {
    if (column.empty()) return true;
    const Card top = column.back();
    return card.PipValue() == top.PipValue() - 1 && card.IsRed() != top.IsRed();
}

// Each pile is read with a limit of 52 cards, the size of one pack.
void ReadPiles(SnapshotReader& reader, std::span<std::vector<Card>> piles) {
    for (auto& pile : piles) reader.ReadCardList(pile, kPileCapacity);
}

}  // namespace

// Passing max(count, i + 1) as the fan length lets an index just past the end still get its place.
// With 3 cards and i = 3, the card is placed as the 4th of a 4-card fan, which is where DealRound
// animates a new card to.
Point TestGame::ColumnCardAt(int k, int i) const {
    const int count = static_cast<int>(position_.columns[static_cast<std::size_t>(k)].size());
    return FanPosition(ColumnOrigin(k), kFan, std::max(count, i + 1), i);
}

// Order matters: the state is cleared and the drop zones are added before the first Redraw. The
// three deal rounds then animate onto an empty, drawn table, and the clock starts last.
void TestGame::NewGame(int) {
    ResetForNewDeal();
    SetLayout(kFan, {10, 0}, {{150, 550}, {50, 500, 350, 600}});
    position_ = {};
    held_.clear();
    blocked_ = false;
    shoe.IncludeAll();
    for (int suit = 0; suit < 4; ++suit) {
        const Point at = FoundationPlace(suit);
        // Foundation zones are one card high. Column zones below run down to the table's bottom
        // edge, so a drop anywhere under a long fan still hits.
        AddDropZone(at.x, at.y, {at.x, at.y, at.x + kCardWidth, at.y + kCardHeight}, kFoundationZone);
    }
    for (int k = 0; k < kColumns; ++k) {
        const Point at = ColumnOrigin(k);
        AddDropZone(at.x, at.y, {at.x, at.y, at.x + kCardWidth, kTableHeight}, 2);
    }
    Redraw(true);
    for (int round = 0; round < 3; ++round) DealRound();
    StartClock(0);
}

void TestGame::DealRound() {
    for (int k = 0; k < kColumns; ++k) {
        const Card card = shoe.Draw();
        // Once the shoe runs out, the round stops, and the columns after it get no card.
        if (card.IsNone()) break;
        auto& column = position_.columns[static_cast<std::size_t>(k)];
        column.push_back(card);
        AnimateCard(kStock, ColumnCardAt(k, static_cast<int>(column.size()) - 1), card, true, true);
    }
    RegisterCardGroups();
}

void TestGame::OnMouseDown(int x, int y) {
    const Rect stock{kStock.x, kStock.y, kStock.x + kCardWidth, kStock.y + kCardHeight};
    if (!stock.Contains(x, y)) {
        SolitaireGame::OnMouseDown(x, y);
        return;
    }
    // A click on the stock is consumed even when it does nothing, so an empty stock never passes
    // the click on to the base class.
    if (!AcceptsInput() || shoe.Left() == 0) return;
    // The snapshot is taken before the deal, so Undo restores the columns as they were before this
    // round.
    SaveUndo();
    DealRound();
    Redraw(false);
}

void TestGame::RegisterCardGroups() {
    ClearCardGroups();
    for (int k = 0; k < kColumns; ++k) {
        const auto& column = position_.columns[static_cast<std::size_t>(k)];
        // Top card first: where cards overlap, the one lying on top wins.
        for (int i = static_cast<int>(column.size()) - 1; i >= 0; --i) {
            const Point at = ColumnCardAt(k, i);
            // Each group is the card at index i together with every card above it, so picking up
            // any card carries the run on top of it.
            AddCardGroup(at.x, at.y, std::span(column).subspan(static_cast<std::size_t>(i)));
        }
    }
}

// A zone is matched to a column by its origin point alone. Both lookups return -1 when no origin
// matches.
int TestGame::ColumnAt(const DropZone& zone) const {
    for (int k = 0; k < kColumns; ++k) {
        if (ColumnOrigin(k) == Point{zone.x, zone.y}) return k;
    }
    return -1;
}

int TestGame::FoundationAt(const DropZone& zone) const {
    for (int suit = 0; suit < 4; ++suit) {
        if (FoundationPlace(suit) == Point{zone.x, zone.y}) return suit;
    }
    return -1;
}

void TestGame::PickUp(const CardGroup& group) {
    if (!AcceptsInput()) return;
    for (int k = 0; k < kColumns; ++k) {
        auto& column = position_.columns[static_cast<std::size_t>(k)];
        // A column matches only if its last group.count cards start where the group lies. If the
        // column is shorter than the group, first is negative and the column is skipped.
        const int first = static_cast<int>(column.size()) - group.count;
        if (first < 0 || ColumnCardAt(k, first) != Point{group.x, group.y}) continue;
        // The snapshot is saved before the cards leave the column. ReturnCards drops it again,
        // while a drop keeps it, so Undo returns to before the pickup.
        SaveUndo();
        ++pickUps;
        held_.assign(column.begin() + first, column.end());
        column.resize(static_cast<std::size_t>(first));
        heldFrom_ = k;
        RegisterCardGroups();
        Redraw(false);
        return;
    }
}

void TestGame::ReturnCards() {
    // Nothing changed, so the snapshot that PickUp saved is thrown away.
    DropNewestSnapshot();
    if (heldFrom_ >= 0) {
        auto& column = position_.columns[static_cast<std::size_t>(heldFrom_)];
        column.insert(column.end(), held_.begin(), held_.end());
    }
    held_.clear();
    heldFrom_ = -1;
    RegisterCardGroups();
    CheckGameOver();
}

bool TestGame::CanDrop(const CardGroup& group, const DropZone& zone) {
    const Card moving = group.cards[0];
    // Only single cards go to a foundation. For a column, only the lowest card of the group is
    // checked against the column's top.
    if (const int suit = FoundationAt(zone); suit >= 0) {
        return group.count == 1 && FitsFoundation(position_.foundations[static_cast<std::size_t>(suit)], suit, moving);
    }
    const int k = ColumnAt(zone);
    return k >= 0 && FitsColumn(position_.columns[static_cast<std::size_t>(k)], moving);
}

void TestGame::DropCards(const CardGroup& group, const DropZone& zone) {
    const auto cards = group.Cards();
    if (const int suit = FoundationAt(zone); suit >= 0) {
        auto& foundation = position_.foundations[static_cast<std::size_t>(suit)];
        foundation.insert(foundation.end(), cards.begin(), cards.end());
        // Each drop onto a foundation scores kFoundationPoints, which is 10.
        score += kFoundationPoints;
    } else {
        // Relies on CanDrop having accepted this zone as a column, because ColumnAt gives -1
        // otherwise.
        auto& column = position_.columns[static_cast<std::size_t>(ColumnAt(zone))];
        column.insert(column.end(), cards.begin(), cards.end());
    }
    held_.clear();
    heldFrom_ = -1;
    RegisterCardGroups();
    Redraw(false);
}

void TestGame::CheckGameOver() {
    const bool won = std::all_of(position_.foundations.begin(), position_.foundations.end(),
                                 [](const std::vector<Card>& f) { return f.size() == 13; });
    // A deal counts as finished when it is won or given up, or when it is blocked and the services
    // allow an automatic end.
    if (won || gaveUp || (blocked_ && services.AutoGameOver())) finished = true;
}

// Giving up also sets finished, so a win also needs all four foundations to hold 13 cards.
bool TestGame::IsWon() const {
    return finished && std::all_of(position_.foundations.begin(), position_.foundations.end(),
                                   [](const std::vector<Card>& f) { return f.size() == 13; });
}

void TestGame::SaveUndo() {
    // Writes the columns, then the foundations, then the score and clock. Undo reads them back in
    // this same order.
    WriteSnapshot([this](SnapshotWriter& writer) {
        for (const auto& column : position_.columns) writer.WriteCardList(column);
        for (const auto& foundation : position_.foundations) writer.WriteCardList(foundation);
        WriteScoreAndClock(writer);
    });
}

void TestGame::Undo() {
    Position restored;
    SavedScore saved;
    // The result is read into temporaries and applied only if the whole snapshot restores. A
    // failed restore leaves the position, score and clock unchanged.
    const bool ok = RestoreSnapshot([&](SnapshotReader& reader) {
        ReadPiles(reader, restored.columns);
        ReadPiles(reader, restored.foundations);
        saved = ReadScoreAndClock(reader);
    });
    if (!ok) return;
    position_ = restored;
    RestoreScoreAndClock(saved);
    RegisterCardGroups();
    FinishUndo();
}

void TestGame::Redraw(bool present) {
    // The stock's back is drawn only while cards remain. A foundation shows only its top card, and
    // columns are drawn bottom to top so later cards overlap earlier ones.
    if (shoe.Left() > 0) canvas.DrawCardBack(kStock, 0);
    for (int suit = 0; suit < 4; ++suit) {
        const auto& foundation = position_.foundations[static_cast<std::size_t>(suit)];
        if (!foundation.empty()) canvas.DrawCard(FoundationPlace(suit), foundation.back());
    }
    for (int k = 0; k < kColumns; ++k) {
        const auto& column = position_.columns[static_cast<std::size_t>(k)];
        for (std::size_t i = 0; i < column.size(); ++i) canvas.DrawCard(ColumnCardAt(k, static_cast<int>(i)), column[i]);
    }
    DrawScorePanel();
    DrawStatusBar(false);
    if (present) {
        // Presenting marks the whole table dirty first, so the full frame is sent.
        canvas.MarkDirty({0, 0, kTableWidth, kTableHeight});
        canvas.Present();
    }
    CheckGameOver();
}

void TestGame::DescribePiles(std::vector<PileView>& piles) const {
    auto describe = [&piles](std::string name, const std::vector<Card>& cards) {
        PileView view{std::move(name), {}};
        // Every card is reported face up and not dark. The held pile is listed only while a drag
        // is carrying cards.
        for (Card card : cards) view.cards.push_back({card, true, false});
        piles.push_back(std::move(view));
    };
    for (int k = 0; k < kColumns; ++k) describe("column" + std::to_string(k), position_.columns[static_cast<std::size_t>(k)]);
    for (int suit = 0; suit < 4; ++suit) {
        describe("foundation" + std::to_string(suit), position_.foundations[static_cast<std::size_t>(suit)]);
    }
    if (!held_.empty()) describe("held", held_);
}

void TestGame::Arrange(const std::array<std::vector<Card>, kColumns>& columns,
                       const std::array<std::vector<Card>, 4>& foundations) {
    while (shoe.Left() > 0) shoe.Draw();
    position_.columns = columns;
    position_.foundations = foundations;
    auto placed = [&](Card card) {
        auto in = [card](const std::vector<Card>& pile) { return std::find(pile.begin(), pile.end(), card) != pile.end(); };
        return std::any_of(columns.begin(), columns.end(), in) || std::any_of(foundations.begin(), foundations.end(), in);
    };
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank <= kRankAce; ++rank) {
            if (!placed(Card{suit, rank})) shoe.PutBack(Card{suit, rank});
        }
    }
    RegisterCardGroups();
    Redraw(false);
}

}  // namespace quillon::test
