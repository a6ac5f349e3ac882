// Joker Klondike and Joker Canfield played through the test driver process
// by mouse alone. A model of the game beside the driver receives the same
// mouse input (and answers the joker chooser as the driver's player does:
// the first card offered, by Enter), chooses each move by a simple policy
// from its legal moves, and after every step the driver's dump must list
// exactly the model's piles, the 52 cards and the joker each once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <unordered_set>

#include "fakes.h"
#include "games/joker.h"
#include "play_support.h"

namespace quillon::play_test {
namespace {

constexpr int kJokerCanfield = 28, kJokerKlondike = 29;


Card JokerOrCard(const DumpCard& card) {
    return card.name == "X4" ? Card{kJokerSuit, kRankJoker} : CardOf(card);
}

// One mouse action, sent alike to the model and to the driver.
struct Mouse {
    enum Kind { Click, Drag } kind = Click;
    Point from;
    Point to;
};

template <class Game>
class Model {
public:
    Model(int id, const std::vector<std::pair<int, int>>& options) : settings_(options) {
        services_.cardChoice = 0;
        game_ = std::make_unique<Game>(canvas_, services_, settings_, id);
        // A deal of the model's own whose joker stands for nothing yet.
        do {
            ++services_.now;
            game_->NewGame(0);
        } while (!game_->StandIn().IsNone());
    }
    ~Model() { game_->CancelDrag(); }

    bool Load(const TableDump& dump) {
        Table table = TableFromDump(*game_, dump, JokerOrCard);
        table.Counters() = game_->Cards().Counters();
        return game_->SetCards(table);
    }

    Game& Live() { return *game_; }
    int Choosers() const { return static_cast<int>(services_.cardChoosers.size()); }

    void Play(const Mouse& mouse) {
        game_->OnMouseDown(mouse.from.x, mouse.from.y);
        if (mouse.kind == Mouse::Drag) game_->OnMouseMove(mouse.to.x, mouse.to.y);
        game_->OnMouseUp(mouse.kind == Mouse::Drag ? mouse.to.x : mouse.from.x,
                         mouse.kind == Mouse::Drag ? mouse.to.y : mouse.from.y);
    }

    // A winning line of mouse actions from the table as it lies, found depth
    // first on this model (each move taken back by Undo), cards home first;
    // none when the search gives up. The model is used up by the search.
    std::optional<std::vector<Mouse>> Solve() {
        std::vector<Mouse> plan;
        services_.autoGameOver = false;  // so that a blocked position can be undone
        if (Search(plan)) return plan;
        return std::nullopt;
    }

    Mouse MouseFor(const Move& move) const {
        const Table& table = game_->Cards();
        const TableLayout& layout = game_->Layout();
        if (move.kind != MoveKind::Move) {
            const Rect area = layout.Area(table, move.kind == MoveKind::Flip ? move.from : game_->StockPile());
            return {Mouse::Click, {area.left + kCardWidth / 2, area.top + kCardHeight / 2}, {}};
        }
        const Pile& from = table.At(move.from);
        const Point card = layout.CardPlace(table, move.from, from.Count() - move.count);
        const Point grip{kCardWidth / 2, move.count > 1 ? 7 : kCardHeight / 2};
        return {Mouse::Drag, Offset(card, grip), Offset(layout.NextCardPlace(table, move.to), grip)};
    }

private:
    static constexpr int kLastPriority = 4;
    static constexpr int kNodeLimit = 40'000;

    std::size_t Key() const {
        Table plain = game_->Cards();
        plain.Counters().recyclesUsed = 0;
        plain.Counters().lastTurn = 0;
        const Card standIn = game_->StandIn();
        return plain.Hash() ^ static_cast<std::size_t>(standIn.suit * 31 + standIn.rank + 7) * 0x9E3779B97F4A7C15ULL;
    }

    bool Search(std::vector<Mouse>& plan) {
        if (game_->IsFinished()) return game_->IsWon();
        if (static_cast<int>(seen_.size()) >= kNodeLimit || !seen_.insert(Key()).second) return false;
        canvas_.log.clear();
        const Table& table = game_->Cards();
        std::vector<Move> moves;
        game_->ListMoves(table, moves);
        std::stable_sort(moves.begin(), moves.end(),
                         [&](const Move& a, const Move& b) { return Priority(table, a) < Priority(table, b); });
        std::vector<Mouse> tries;
        for (const Move& move : moves) {
            if (Priority(table, move) <= kLastPriority) tries.push_back(MouseFor(move));
        }
        for (const Mouse& mouse : tries) {
            const int undoSteps = game_->UndoCount();
            Play(mouse);
            if (game_->UndoCount() == undoSteps) continue;
            plan.push_back(mouse);
            if (Search(plan)) return true;
            plan.pop_back();
            game_->Undo();
        }
        return false;
    }

    static int Priority(const Table& table, const Move& move) {
        if (move.kind == MoveKind::Flip) return 0;
        if (move.kind != MoveKind::Move) return 4;
        const Pile& from = table.At(move.from);
        const Pile& to = table.At(move.to);
        if (to.role == PileRole::Foundation) return 1;
        if (from.role != PileRole::Tableau) return 2;
        // A column move that uncovers a face-down card.
        const int first = from.Count() - move.count;
        return first > 0 && !from.cards[static_cast<std::size_t>(first - 1)].faceUp ? 3 : 5;
    }

    test::RecordingCanvas canvas_;
    test::FakeServices services_;
    FixedRuleSettings settings_;
    std::unique_ptr<Game> game_;
    std::unordered_set<std::size_t> seen_;
};

std::string MouseCommand(const Mouse& mouse) {
    return mouse.kind == Mouse::Drag ? Drag(mouse.from, mouse.to) : Command("click", mouse.from);
}

void ExpectSameTable(const TableGame& game, const TableDump& dump, const std::string& step) {
    ExpectPilesMatch(game.Layout(), game.Cards(), dump, step);
    std::multiset<std::string> cards;
    for (int pile = 0; pile < game.Cards().PileCount(); ++pile) {
        for (const DumpCard& card : dump.Pile(game.Layout().Shape(pile).name)) cards.insert(card.name);
    }
    EXPECT_EQ(cards.size(), 53u) << "after " << step;
    EXPECT_EQ(std::set<std::string>(cards.begin(), cards.end()).size(), 53u) << "after " << step;
    EXPECT_EQ(dump.Pile("held").size(), 0u) << "after " << step;
}

struct Case {
    int id;
    int seed;
    const RuleOptionTable& (*options)();
    std::vector<std::pair<int, int>> values;
};

class JokerDriverTest : public DriverTest {
protected:
    template <class Game>
    void PlayDeal(const Case& c) {
        StoreOptions(c.options(), c.values);
        driver_ = StartDriver(c.seed);
        driver_->Send("player Tester");
        driver_->Send("start " + std::to_string(c.id));
        std::optional<TableDump> dump = driver_->Dump();
        ASSERT_TRUE(dump) << Errors();
        Model<Game> solver(c.id, c.values);
        ASSERT_TRUE(solver.Load(*dump)) << "the dump holds the whole deal";
        ASSERT_TRUE(solver.Live().StandIn().IsNone()) << "a seed whose start card is no joker";
        const std::optional<std::vector<Mouse>> plan = solver.Solve();
        ASSERT_TRUE(plan) << "the search wins no line of this deal";
        Model<Game> model(c.id, c.values);
        ASSERT_TRUE(model.Load(*dump));

        driver_->Send(Screenshot("deal"));
        std::size_t step = 0;
        for (; step < plan->size(); ++step) {
            const Mouse& mouse = (*plan)[step];
            const int choosers = model.Choosers();
            model.Play(mouse);
            driver_->Send(MouseCommand(mouse));
            // Each chooser the move opened takes the first card offered.
            for (int i = choosers; i < model.Choosers(); ++i) {
                if (i == 0) driver_->Send(Screenshot("chooser"));
                driver_->Send("key ENTER");
            }
            dump = driver_->Dump();
            ASSERT_TRUE(dump) << Errors();
            ExpectSameTable(model.Live(), *dump, MouseCommand(mouse));
            if (HasFailure()) return;
            if (step == plan->size() / 2) driver_->Send(Screenshot("played"));
        }
        EXPECT_TRUE(dump->Won()) << "step " << step << ": " << dump->status;
        EXPECT_GE(model.Choosers(), 2) << "the joker was placed through its chooser, and placed again";
        driver_->Send("advance 6");
        driver_->Send(Screenshot("won"));
        ExpectCleanExit();
    }
};

TEST_F(JokerDriverTest, JokerKlondikeIsWonByMouseAlone) {
    PlayDeal<JokerKlondikeGame>({kJokerKlondike, 7, JokerKlondikeRuleOptions,
                                 {{kStartCard, kRankAce}, {kCardsDealt, 1}, {kRecycles, kInfiniteRecycles}, {kFilledIn, 1},
                                  {kMovePartial, 1}, {kTableauStart, 0}}});
}

TEST_F(JokerDriverTest, JokerCanfieldIsWonByMouseAlone) {
    PlayDeal<JokerCanfieldGame>({kJokerCanfield, 1, JokerCanfieldRuleOptions,
                                 {{kCanfieldCardsDealt, 1}, {kCanfieldRecycles, kInfiniteRecycles}}});
}

}  // namespace
}  // namespace quillon::play_test
