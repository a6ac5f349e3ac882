// Busy Aces, Four Seasons, Rouge Et Noir and Simplicity played through the
// test driver process by mouse input alone. Every pile of the deal lies face
// up in the first dump and the stock is listed in order, so a search over the
// table model plans a win; each move is then made by a click on the stock, a
// double-click that sends a card home, or a drag, at the places the layout
// gives, and after every step each card must lie in exactly one pile, where
// the model puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/rule_settings.h"
#include "fakes.h"
#include "games/busy_aces.h"
#include "games/rules.h"
#include "platform/store.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kSearchNodeLimit = 400'000;

// The game beside the driver, reading the options the driver plays with
// from the driver's own settings store, its table set from a dump.
class Model {
public:
    Model(int id, const std::filesystem::path& storeFile)
        : settings_(storeFile) {
        game_ = std::make_unique<BusyAcesGame>(canvas_, services_, settings_, id);
        game_->NewGame(0);
    }

    const BusyAcesGame& Game() const { return *game_; }

    // The dumped table; the start rank is that of the first card of
    // foundation 0, or the game's own when no foundation has started.
    bool Load(const TableDump& dump) {
        Table table = TableFromDump(*game_, dump);
        const Pile& first = table.At(BusyAcesGame::FoundationPile(0));
        table.Counters().startRank = first.Empty() ? game_->StartRank() : first.cards.front().card.rank;
        return game_->SetCards(table);
    }

    // A plan that wins from `table`; none when the search gives up.
    std::optional<std::vector<Move>> Solve(const Table& table) const {
        return SearchPlan(
            table, [&](const Table& t) { return game_->GoalReached(t); },
            [&](const Table& t) { return Candidates(t); }, kSearchNodeLimit);
    }

    // The foundation a double-click on `card` sends it to.
    int DoubleClickTarget(const Table& table, Card card) const {
        for (int f = 0; f < game_->FoundationCount(); ++f) {
            const int pile = BusyAcesGame::FoundationPile(f);
            if (FitsFoundation(card, table.At(pile).Top(), table.Counters().startRank)) return pile;
        }
        return -1;
    }

private:
    // Moves worth trying, best first: home, from the waste, the stock,
    // between piles. Of equal foundations or empty piles only the first
    // counts; a lone card moved into an empty pile changes nothing, and
    // neither does a card moved off a copy of the card it goes onto.
    std::vector<Move> Candidates(const Table& table) const {
        std::vector<Move> moves;
        game_->ListMoves(table, moves);
        const int firstEmpty = FirstEmptyPile(table);
        std::erase_if(moves, [&](const Move& move) {
            if (move.kind != MoveKind::Move) return false;
            if (game_->IsFoundation(move.to)) return move.to != DoubleClickTarget(table, table.At(move.from).Top());
            const Pile& from = table.At(move.from);
            if (!table.At(move.to).Empty()) {
                return game_->IsTableau(move.from) && from.Count() > 1 &&
                       from.cards[from.cards.size() - 2].card == table.At(move.to).Top();
            }
            return move.to != firstEmpty || (game_->IsTableau(move.from) && table.At(move.from).Count() == 1);
        });
        auto rank = [&](const Move& move) {
            if (move.kind != MoveKind::Move) return 2;
            if (game_->IsFoundation(move.to)) return 0;
            return move.from == BusyAcesGame::kWastePile ? 1 : 3;
        };
        std::stable_sort(moves.begin(), moves.end(), [&](const Move& a, const Move& b) { return rank(a) < rank(b); });
        return moves;
    }

    int FirstEmptyPile(const Table& table) const {
        for (int k = 0; k < game_->TableauCount(); ++k) {
            if (table.At(game_->TableauPile(k)).Empty()) return game_->TableauPile(k);
        }
        return -1;
    }

    StoredRuleSettings settings_;
    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    std::unique_ptr<BusyAcesGame> game_;
};

// The mouse commands of one move on `table`.
std::vector<std::string> MouseFor(const Model& model, const Table& table, const Move& move) {
    const BusyAcesGame& game = model.Game();
    const TableLayout& layout = game.Layout();
    if (move.kind != MoveKind::Move) {
        const Rect stock = layout.Area(table, game.StockPile());
        return {Command("click", Offset({stock.left, stock.top}, kCardCentre))};
    }
    const Pile& from = table.At(move.from);
    const Point card = layout.CardPlace(table, move.from, from.Count() - 1);
    if (move.to == model.DoubleClickTarget(table, from.Top())) return {Command("dblclick", Offset(card, kCardCentre))};
    return {Drag(Offset(card, kCardCentre), Offset(layout.NextCardPlace(table, move.to), kCardCentre))};
}

struct Deal {
    int id;
    int seed;  // a deal the search wins
};

constexpr Deal kDeals[] = {
    {9, 2}, {23, 14}, {47, 3}, {51, 1}};

class BusyAcesDriverTest : public DriverTest, public testing::WithParamInterface<int> {};

TEST_P(BusyAcesDriverTest, ADealIsWonByMouseAlone) {
    const Deal deal = *std::find_if(std::begin(kDeals), std::end(kDeals), [](const Deal& d) { return d.id == GetParam(); });
    packs_ = FindBusyAcesVariant(deal.id)->packs;
    std::optional<TableDump> dump = StartDeal(deal.id, deal.seed);
    ASSERT_TRUE(dump);
    Model model(deal.id, StorePath());
    ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
    const std::optional<std::vector<Move>> plan = model.Solve(model.Game().Cards());
    ASSERT_TRUE(plan) << "seed " << deal.seed << " is not a deal the search wins";

    driver_->Send(Screenshot("deal"));
    ASSERT_TRUE(PlayPlan(
        model.Game().Layout(), model.Game().Cards(), *plan, dump,
        [&](const Table& table, const Move& move) { return MouseFor(model, table, move); }, Applied));
    EXPECT_TRUE(dump->Won()) << dump->status;
    for (int f = 0; f < model.Game().FoundationCount(); ++f) {
        EXPECT_EQ(dump->Pile("foundation" + std::to_string(f)).size(), 13U);
    }
    driver_->Send("advance 6");
    ExpectCleanExit();
}

INSTANTIATE_TEST_SUITE_P(EachGame, BusyAcesDriverTest, testing::Values(9, 23, 47, 51));

}  // namespace
}  // namespace quillon::play_test
