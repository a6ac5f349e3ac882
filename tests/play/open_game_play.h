// Driver play of games whose cards all lie face up from the deal on and move
// one at a time: the first dump gives the whole position, a bounded
// depth-first search over the game's own table model plans a win, and each
// move is made by a double-click (a card the first foundation that takes
// it) or a drag onto the place the card would take. After every step each
// card must lie in exactly one pile, and every pile as the model predicts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/table_game.h"
#include "fakes.h"
#include "play_support.h"

namespace quillon::play_test {

// Whether a move needs no search: it can never spoil a win.
using SafeMoveTest = bool (*)(const Table& table, const Move& move);

// Sending a card home is never a mistake in the games built down in
// alternating colours from Aces up, once both cards of the other colour one
// rank lower are home (nothing could go onto it), and Aces and Twos always
// go.
inline bool HomeMoveNeedsNoSearch(const Table& table, const Move& move) {
    if (table.At(move.to).role != PileRole::Foundation) return false;
    const Card card = table.At(move.from).Top();
    if (card.PipValue() <= 2) return true;
    int lowerOnesHome = 0;
    for (const Pile& pile : table.Piles()) {
        const Card top = pile.Top();
        if (pile.role == PileRole::Foundation && !top.IsNone() && top.IsRed() != card.IsRed() &&
            top.PipValue() >= card.PipValue() - 1) {
            ++lowerOnesHome;
        }
    }
    return lowerOnesHome == 2;
}

// The game as a model beside the driver: its rules and layout, its table
// set from a dump, and the search for a win.
template <class Game>
class OpenGameModel {
public:
    // A plan longer than this is not followed further (and the recursion
    // stays shallow).
    static constexpr std::size_t kPlanLimit = 1000;

    OpenGameModel(int id, SafeMoveTest safe, int nodeLimit)
        : game_(canvas_, services_, settings_, id), safe_(safe), nodeLimit_(nodeLimit) {
        game_.NewGame(0);
    }

    bool Load(const TableDump& dump) { return game_.SetCards(TableFromDump(game_, dump)); }

    const Game& Rules() const { return game_; }

    std::optional<std::vector<Move>> Solve(const Table& table) {
        std::vector<Move> plan;
        seen_.clear();
        if (Search(table, plan)) return plan;
        return std::nullopt;
    }

    // The commands of `move` on `table`: a double-click where the base sends
    // the card (the first foundation that takes it), else a drag.
    std::vector<std::string> MouseFor(const Table& table, const Move& move) const {
        const TableLayout& layout = game_.Layout();
        const Point card = layout.CardPlace(table, move.from, table.At(move.from).Count() - 1);
        std::vector<Move> moves;
        game_.ListMoves(table, moves);
        const auto home = std::find_if(moves.begin(), moves.end(), [&](const Move& m) {
            return m.from == move.from && table.At(m.to).role == PileRole::Foundation;
        });
        if (home != moves.end() && home->to == move.to) return {Command("dblclick", Offset(card, kCardCentre))};
        return {Drag(Offset(card, kCardCentre), Offset(layout.NextCardPlace(table, move.to), kCardCentre))};
    }

private:
    // Piles of one role are interchangeable: positions that differ only in
    // the order of such piles are one position.
    static std::size_t Key(const Table& table) {
        std::map<PileRole, std::vector<std::vector<std::pair<int, int>>>> groups;
        for (const Pile& pile : table.Piles()) {
            std::vector<std::pair<int, int>> cards;
            for (const TableCard& tc : pile.cards) cards.emplace_back(tc.card.suit, tc.card.rank);
            groups[pile.role].push_back(std::move(cards));
        }
        Table key;
        for (auto& [role, piles] : groups) {
            std::sort(piles.begin(), piles.end());
            for (const auto& cards : piles) {
                const int pile = key.AddPile(role);
                for (const auto& [suit, rank] : cards) key.Push(pile, Card{suit, rank}, true);
            }
        }
        return key.Hash();
    }

    // Foundation moves first, then moves onto cards, then into empty piles.
    static int Priority(const Table& table, const Move& move) {
        if (table.At(move.to).role == PileRole::Foundation) return 0;
        return table.At(move.to).Empty() ? 2 : 1;
    }

    // Moving a pile's only card into an empty pile of the same role changes
    // nothing.
    static bool Idle(const Table& table, const Move& move) {
        return table.At(move.to).Empty() && table.At(move.from).Count() == 1 &&
               table.At(move.to).role == table.At(move.from).role;
    }

    bool Search(const Table& table, std::vector<Move>& plan) {
        if (game_.GoalReached(table)) return true;
        if (plan.size() >= kPlanLimit || static_cast<int>(seen_.size()) >= nodeLimit_ ||
            !seen_.insert(Key(table)).second) {
            return false;
        }
        std::vector<Move> moves;
        game_.ListMoves(table, moves);
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const Move& a, const Move& b) { return Priority(table, a) < Priority(table, b); });
        const auto safe = std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return safe_(table, m); });
        if (safe != moves.end()) moves = {*safe};
        for (Move move : moves) {
            if (Idle(table, move)) continue;
            Table next = table;
            next.Apply(move);
            plan.push_back(move);
            if (Search(next, plan)) return true;
            plan.pop_back();
        }
        return false;
    }

    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    FixedRuleSettings settings_;
    Game game_;
    SafeMoveTest safe_;
    int nodeLimit_;
    std::unordered_set<std::size_t> seen_;
};

class OpenGameDriverTest : public DriverTest {
protected:
    // Deals game `id` in `driver_` with the seeds from `firstSeed` on (at
    // most `seedsToTry` of them), loads each deal into `model` and asks
    // `plan` for a line of play, until one comes back; `dump` is then that
    // deal's. None when no deal gets a plan.
    template <class Model, class Planner>
    std::optional<std::vector<Move>> PlanFirstDeal(int id, int firstSeed, int seedsToTry, Model& model,
                                                   const Planner& plan, std::optional<TableDump>& dump) {
        for (int seed = firstSeed; seed < firstSeed + seedsToTry; ++seed) {
            if (driver_) {
                EXPECT_EQ(driver_->Finish(), 0);
            }
            dump = StartDeal(id, seed);
            if (!dump || !model.Load(*dump)) {
                ADD_FAILURE() << "the dump of seed " << seed << " does not hold the whole deal";
                return std::nullopt;
            }
            if (std::optional<std::vector<Move>> line = plan(model.Rules().Cards())) return line;
        }
        return std::nullopt;
    }

    // Deals game `id` with the seeds from `firstSeed` on until the search
    // wins one (at most `seedsToTry` of them), then plays that deal by mouse
    // to the win screen; screenshots are kept of the deal, the middle of the
    // play and the win.
    template <class Game>
    void WinADeal(int id, SafeMoveTest safe, int firstSeed, int seedsToTry, int nodeLimit) {
        OpenGameModel<Game> model(id, safe, nodeLimit);
        std::optional<TableDump> dump;
        const std::optional<std::vector<Move>> plan = PlanFirstDeal(
            id, firstSeed, seedsToTry, model, [&](const Table& table) { return model.Solve(table); }, dump);
        ASSERT_TRUE(plan) << "none of " << seedsToTry << " deals from seed " << firstSeed << " is won by the search";

        driver_->Send(Screenshot("deal"));
        ASSERT_TRUE(PlayPlan(
            model.Rules().Layout(), model.Rules().Cards(), *plan, dump,
            [&](const Table& table, const Move& move) { return model.MouseFor(table, move); }, Applied));
        EXPECT_TRUE(dump->Won()) << dump->status;
        driver_->Send("advance 6");
        driver_->Send(Screenshot("won"));
        ExpectCleanExit();
    }
};

}  // namespace quillon::play_test
