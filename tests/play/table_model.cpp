/*
 * Runs a game beside the driver as its model and uses it to plan and play deals by mouse.
 * TableModel loads a driver dump into its own game, expands each move with the game's automatic
 * follow-ups through After, and orders the game's legal moves by Priority for both the depth-first
 * Solve and the one-step GreedyMove. MouseFor turns a chosen move into clicks, double-clicks or
 * drags at the layout's places. ModelDriverTest chains these: store the options, deal on the
 * driver, load the model, then alternately send a move's commands and advance the model's position
 * with After, comparing piles after each step.
 */
#include "table_model.h"

#include <algorithm>

#include "games/game_factory.h"

namespace quillon::play_test {

TableModel::TableModel(int id, std::vector<std::pair<int, int>> options, AutomaticMove automatic)
    : settings_(std::move(options)), automatic_(std::move(automatic)) {
    // The game is dealt once here so that Load has a dealt table's counters to copy; its cards are
    // then replaced by the dump's.
    auto made = CreateGame(id, canvas_, services_, settings_);
    game_.reset(static_cast<TableGame*>(made.release()));
    game_->NewGame(0);
}

bool TableModel::Load(const TableDump& dump) {
    Table table = TableFromDump(*game_, dump);
    // The start rank is the deal's, which the dump does not list: the model
    // dealt its own, so take it from the foundations the driver shows when
    // they hold cards.
    table.Counters() = game_->Cards().Counters();
    // The counters were copied whole first, so every other counter keeps the model's own deal, and
    // with every foundation empty the model's start rank stands.
    for (const Pile& pile : table.Piles()) {
        if (pile.role == PileRole::Foundation && !pile.Empty()) {
            table.Counters().startRank = pile.cards.front().card.rank;
            break;
        }
    }
    // SetCards decides whether the table fits the game; a false result ends the calling test at
    // its ASSERT.
    return game_->SetCards(table);
}

Table TableModel::After(const Table& table, Move move) const {
    Table next = table;
    next.Apply(move);
    // Each automatic move is applied to the table it produced and the callback is asked again, so
    // a chain of follow-ups is followed to its end; without a callback the move stands alone.
    while (automatic_) {
        std::optional<Move> follow = automatic_(*game_, next);
        if (!follow) break;
        next.Apply(*follow);
    }
    return next;
}

std::optional<std::vector<Move>> TableModel::Solve(const Table& table, int nodeLimit) {
    std::vector<Move> plan;
    // The seen set and the limit are reset per call, so a second Solve starts with no position
    // marked.
    seen_.clear();
    nodeLimit_ = nodeLimit;
    if (Search(table, plan)) return plan;
    return std::nullopt;
}

int TableModel::Priority(const Table& table, const Move& move) const {
    // Lower sorts first: a move onto a foundation 0, a flip 1, a move out of a non-tableau pile 2,
    // a tableau-to-tableau move 3, any other kind such as a deal or recycle 4. A tableau card
    // going home ranks 0, since the foundation test comes before the source test.
    if (move.kind == MoveKind::Flip) return 1;
    if (move.kind != MoveKind::Move) return 4;
    if (table.At(move.to).role == PileRole::Foundation) return 0;
    return table.At(move.from).role == PileRole::Tableau ? 3 : 2;
}

bool TableModel::Search(const Table& table, std::vector<Move>& plan) {
    if (game_->GoalReached(table)) return true;
    // The fanned last turn changes nothing of what can be played.
    Table plain = table;
    plain.Counters().lastTurn = 0;
    // Only distinct positions are stored in seen_; once nodeLimit_ of them are held every further
    // call fails, so the whole search unwinds without a plan.
    if (static_cast<int>(seen_.size()) >= nodeLimit_ || !seen_.insert(plain.Hash()).second) return false;
    std::vector<Move> moves;
    game_->ListMoves(table, moves);
    // The stable sort keeps the game's own listing order among moves of equal priority, so one
    // deal always gives the same plan.
    std::stable_sort(moves.begin(), moves.end(),
                     [&](const Move& a, const Move& b) { return Priority(table, a) < Priority(table, b); });
    for (const Move& move : moves) {
        // A whole column into an empty one changes nothing.
        const bool wholeColumnMoves = move.kind == MoveKind::Move && table.At(move.from).role == PileRole::Tableau &&
                                      table.At(move.to).Empty() && move.count == table.At(move.from).Count();
        // A whole column moved into an empty one leaves the same position with the piles swapped,
        // so it is never searched.
        if (wholeColumnMoves) continue;
        plan.push_back(move);
        // The child is searched on After's table, so automatic follow-ups belong to each position
        // while only the chosen move enters the plan; whoever replays the plan must advance with
        // After too.
        if (Search(After(table, move), plan)) return true;
        plan.pop_back();
    }
    return false;
}

std::optional<Move> TableModel::GreedyMove(const Table& table) const {
    std::vector<Move> moves;
    game_->ListMoves(table, moves);
    // min_element returns the first of the lowest-priority moves, the same move the search would
    // try first after its stable sort.
    const auto best = std::min_element(moves.begin(), moves.end(), [&](const Move& a, const Move& b) {
        return Priority(table, a) < Priority(table, b);
    });
    if (best == moves.end()) return std::nullopt;
    return *best;
}

// The lowest-numbered foundation among single-card moves out of `from`, or -1 when no foundation
// takes that card.
int TableModel::FirstFoundationTaking(const Table& table, int from) const {
    std::vector<Move> moves;
    game_->ListMoves(table, moves);
    int first = -1;
    for (const Move& move : moves) {
        if (move.kind == MoveKind::Move && move.from == from && move.count == 1 &&
            table.At(move.to).role == PileRole::Foundation && (first < 0 || move.to < first)) {
            first = move.to;
        }
    }
    return first;
}

std::vector<std::string> TableModel::MouseFor(const Table& table, const Move& move) const {
    const TableLayout& layout = game_->Layout();
    if (move.kind == MoveKind::Remove) {
        // A pair is chosen by a click on each of its two top cards.
        std::vector<std::string> clicks{Command("click", Centre(layout.Area(table, move.from)))};
        if (move.from2 != kNoPile) clicks.push_back(Command("click", Centre(layout.Area(table, move.from2))));
        return clicks;
    }
    if (move.kind != MoveKind::Move) {
        // A flip, a deal or any other non-move is one click; a move whose target is a stock, such
        // as a recycle, is clicked on that stock rather than on the pile it empties.
        const int clicked = table.At(move.to).role == PileRole::Stock ? move.to : move.from;
        return {Command("click", Centre(layout.Area(table, clicked)))};
    }
    const Point card = layout.CardPlace(table, move.from, table.At(move.from).Count() - move.count);
    // A double-click is used only when the planned foundation is the lowest-numbered one taking
    // the card; a single card bound for another foundation is dragged there.
    if (move.count == 1 && move.to == FirstFoundationTaking(table, move.from)) {
        return {Command("dblclick", Offset(card, kCardCentre))};
    }
    // The same grip offset is used at the grab and the drop: kRunGrip for runs, the card centre
    // for one card.
    const Point grip = move.count > 1 ? kRunGrip : kCardCentre;
    return {Drag(Offset(card, grip), Offset(layout.NextCardPlace(table, move.to), grip))};
}

void ModelDriverTest::WinByMouse(int id, int seed, const std::vector<std::pair<int, int>>& options,
                                 const RuleOptionTable& table, TableModel::AutomaticMove automatic,
                                 int nodeLimit, const MouseCommands& mouse) {
    // Options are stored before the deal so the driver deals under them, and the model gets the
    // same options so both apply the same rules.
    StoreOptions(table, options);
    std::optional<TableDump> dump = StartDeal(id, seed);
    ASSERT_TRUE(dump);
    TableModel model(id, options, std::move(automatic));
    ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
    Table position = model.Game().Cards();
    const std::optional<std::vector<Move>> plan = model.Solve(position, nodeLimit);
    ASSERT_TRUE(plan) << "seed " << seed << " is not a deal the search wins";

    driver_->Send(Screenshot("deal"));
    // Each step's commands come from `mouse` when given, and the position advances through After
    // so automatic follow-ups match what the driver did by itself.
    ASSERT_TRUE(PlayPlan(
        model.Game().Layout(), position, *plan, dump,
        [&](const Table& cards, const Move& move) {
            return mouse ? mouse(model.Game(), cards, move) : model.MouseFor(cards, move);
        },
        [&](const Table& cards, const Move& move) { return model.After(cards, move); }));
    EXPECT_TRUE(dump->Won()) << dump->status;
    driver_->Send("advance 6");
    ExpectCleanExit();
}

void ModelDriverTest::PlayModelMove(const TableModel& model, Table& position, std::optional<TableDump>& dump,
                                    const Move& move) {
    // Commands come from the position before the move, since card places depend on the pile counts
    // at that moment.
    const std::vector<std::string> commands = model.MouseFor(position, move);
    dump = PlayMove(commands, *dump);
    ASSERT_TRUE(dump);
    position = model.After(position, move);
    ExpectPilesMatch(model.Game().Layout(), position, *dump, commands.front());
}

void ModelDriverTest::PlayToBlockedEnd(int id, int seed, const std::vector<std::pair<int, int>>& options,
                                       const RuleOptionTable& table) {
    // Far more moves than any deal of one pack needs.
    constexpr int kStepLimit = 2000;
    StoreOptions(table, options);
    std::optional<TableDump> dump = StartDeal(id, seed);
    ASSERT_TRUE(dump);
    TableModel model(id, options);
    ASSERT_TRUE(model.Load(*dump)) << "the dump holds the whole deal";
    Table position = model.Game().Cards();
    // The loop stops at the step limit or when the driver reports the deal finished; reaching the
    // limit unfinished fails the Finished check below.
    for (int step = 0; step < kStepLimit && !dump->Finished(); ++step) {
        const std::optional<Move> move = model.GreedyMove(position);
        ASSERT_TRUE(move) << "the deal offers no move but has not ended: " << dump->status;
        PlayModelMove(model, position, dump, *move);
        if (HasFailure()) return;
    }
    EXPECT_TRUE(dump->Finished()) << dump->status;
    EXPECT_FALSE(dump->Won()) << dump->status;
    // The model must agree the deal is blocked: a deal the driver ended while the model still sees
    // a move fails here.
    EXPECT_FALSE(model.Game().HasMoveLeft(position)) << "the deal ended with a move left";
    driver_->Send(Screenshot("blocked"));
    driver_->Send("advance 6");
    ExpectCleanExit();
}

}  // namespace quillon::play_test
