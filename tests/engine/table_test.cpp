// The table model: every kind of move applied and taken back, the moves the
// table refuses, the waste's last turn, and the snapshot bytes read back.
#include <gtest/gtest.h>

#include "engine/snapshot.h"
#include "engine/table.h"
#include "engine/table_layout.h"

namespace quillon {
namespace {

// A stock of six cards, a waste, two foundations, three columns and a discard.
enum : std::uint8_t { kStock, kWaste, kFoundation0, kFoundation1, kColumn0, kColumn1, kColumn2, kDiscard };

Table SmallTable() {
    Table table;
    for (PileRole role : {PileRole::Stock, PileRole::Waste, PileRole::Foundation, PileRole::Foundation,
                          PileRole::Tableau, PileRole::Tableau, PileRole::Tableau, PileRole::Discard}) {
        table.AddPile(role);
    }
    for (int rank = 0; rank < 6; ++rank) table.Push(kStock, {0, rank}, false);
    table.Push(kWaste, {1, 3}, true);
    table.Push(kColumn0, {2, 7}, false);
    table.Push(kColumn0, {2, 6}, true);
    table.Push(kColumn0, {3, 5}, true);
    table.Push(kColumn1, {1, 9}, true);
    table.Push(kColumn2, {3, 0}, false);
    return table;
}

TEST(TableModel, EveryKindOfMoveIsTakenBackExactly) {
    struct Case {
        const char* name;
        Move move;
    };
    const Case cases[] = {
        {"a run between columns", {MoveKind::Move, kColumn0, kColumn1, 2}},
        {"a waste card to a foundation", {MoveKind::Move, kWaste, kFoundation0, 1}},
        {"three cards turned", {MoveKind::Turn, kStock, kWaste, 3}},
        {"more turned than the stock holds", {MoveKind::Turn, kStock, kWaste, 9}},
        {"a face-down card turned up", {MoveKind::Flip, kColumn2, kColumn2}},
        {"the waste back to the stock", {MoveKind::Recycle, kWaste, kStock}},
        {"a row dealt onto the columns", {MoveKind::DealRow, kStock, kColumn0, 3}},
        {"a pair taken off", {MoveKind::Remove, kWaste, kDiscard, 1, kColumn1}},
        {"a single card taken off", {MoveKind::Remove, kColumn0, kDiscard}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table = SmallTable();
        table.Counters().lastTurn = 1;
        const Table before = table;
        Move move = c.move;
        ASSERT_TRUE(table.CanApply(move));
        table.Apply(move);
        EXPECT_NE(table, before);
        EXPECT_EQ(table.SortedCards(), before.SortedCards()) << "no card is lost or copied";
        table.Undo(move);
        EXPECT_EQ(table, before);
        EXPECT_EQ(table.Hash(), before.Hash());
    }
}

TEST(TableModel, TurnsAndRecyclesKeepTheStockOrder) {
    Table table = SmallTable();
    Move turn{MoveKind::Turn, kStock, kWaste, 3};
    table.Apply(turn);
    // The stock's top card (rank 5) is turned first and ends lowest.
    EXPECT_EQ(table.At(kWaste).Top(), (Card{0, 3}));
    EXPECT_EQ(table.At(kWaste).cards[1].card, (Card{0, 5}));
    EXPECT_EQ(table.Counters().lastTurn, 3);
    Move recycle{MoveKind::Recycle, kWaste, kStock};
    table.Apply(recycle);
    // The top of the waste is turned first in the next pass.
    EXPECT_EQ(table.At(kStock).Top(), (Card{0, 3}));
    EXPECT_FALSE(table.At(kStock).cards.back().faceUp);
    EXPECT_EQ(table.Counters().recyclesUsed, 1);
    EXPECT_EQ(table.Counters().lastTurn, 0);
}

TEST(TableModel, RefusesMovesTheTableCannotCarryOut) {
    const Table table = SmallTable();
    const Move refused[] = {
        {MoveKind::Move, kColumn1, kColumn0, 2},     // more cards than the pile holds
        {MoveKind::Move, kColumn0, kColumn0, 1},     // onto itself
        {MoveKind::Move, kColumn0, 99, 1},           // no such pile
        {MoveKind::Flip, kColumn1, kColumn1},        // already face up
        {MoveKind::Turn, kFoundation0, kWaste, 1},   // nothing to turn
        {MoveKind::DealRow, kStock, kColumn2, 3},    // a row reaching past the last pile
        {MoveKind::Remove, kWaste, kDiscard, 1, kWaste},  // the same card twice
    };
    for (const Move& move : refused) EXPECT_FALSE(table.CanApply(move)) << static_cast<int>(move.kind);
}

TEST(TableModel, LiftingFromTheWasteShortensTheLastTurn) {
    Table table = SmallTable();
    Move turn{MoveKind::Turn, kStock, kWaste, 3};
    table.Apply(turn);
    const std::vector<TableCard> held = table.Lift(kWaste, 1);
    EXPECT_EQ(table.Counters().lastTurn, 2);
    table.PutBack(kWaste, held);
    EXPECT_EQ(table.Counters().lastTurn, 3);
    EXPECT_EQ(table.At(kWaste).Count(), 4);
}

TEST(TableSnapshot, ReadsBackWhatWasWrittenAndRefusesDamage) {
    Table table = SmallTable();
    Move turn{MoveKind::Turn, kStock, kWaste, 2};
    table.Apply(turn);
    SnapshotWriter writer;
    table.Write(writer);
    const std::vector<std::uint8_t> bytes = writer.Bytes();

    Table read;
    SnapshotReader whole(bytes);
    ASSERT_TRUE(SmallTable().Read(whole, read)) << "a table of the same cards in another position";
    EXPECT_TRUE(whole.Complete());
    EXPECT_EQ(read, table);

    struct Damage {
        const char* name;
        std::size_t offset;
        std::int32_t value;
    };
    // Offsets: three counters, then the stock's count and its cards (8 bytes
    // each plus a 4-byte face), then the waste's count ...
    const std::size_t stockCards = 12 + 4;
    const Damage damages[] = {
        {"a start rank outside the ranks", 0, 13},
        {"a negative count", 12, -1},
        {"a count above every card", 12, 1000},
        {"a card outside the pack", stockCards, 9},
        {"a card copied from another", stockCards + 4, 1},
        {"a face neither up nor down", stockCards + 8, 2},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        std::vector<std::uint8_t> damaged = bytes;
        for (int i = 0; i < 4; ++i) damaged[d.offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d.value >> (8 * i));
        SnapshotReader reader(damaged);
        const bool ok = table.Read(reader, read);
        EXPECT_FALSE(ok && reader.Complete());
    }
    std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 4);
    SnapshotReader shortReader(cut);
    EXPECT_FALSE(table.Read(shortReader, read));
}

TEST(TableLayoutPlaces, StackFanAndLastTurn) {
    Table table = SmallTable();
    TableLayout layout;
    Table shaped;
    layout.Add(shaped, PileRole::Stock, {"stock", {100, 80}, {}, PileLook::Stack});
    layout.Add(shaped, PileRole::Waste, {"waste", {180, 80}, {10, 0}, PileLook::RecentFan});
    // Six cards make two layers: the top one lies 2 px left and 1 px up.
    EXPECT_EQ(layout.CardPlace(table, kStock, 5), (Point{98, 79}));
    const Rect stock = layout.Area(table, kStock);
    EXPECT_EQ(stock, (Rect{98, 79, 152, 162})) << "every layer of the stack is hit";
    Move turn{MoveKind::Turn, kStock, kWaste, 3};
    table.Apply(turn);
    // The waste holds its old card and the three just turned, fanned.
    EXPECT_EQ(layout.CardPlace(table, kWaste, 0), (Point{180, 80}));
    EXPECT_EQ(layout.CardPlace(table, kWaste, 1), (Point{180, 80}));
    EXPECT_EQ(layout.CardPlace(table, kWaste, 3), (Point{200, 80}));
    EXPECT_EQ(layout.NextCardPlace(table, kWaste), (Point{210, 80}));
}

// A column that must keep clear of the status bar squeezes its fan above it,
// while a short one keeps its step and a pile without a limit still uses the
// whole table.
TEST(TableLayoutPlaces, FanStaysAboveItsBottomLimit) {
    Table table;
    TableLayout layout;
    const int limited = layout.Add(table, PileRole::Tableau, {"limited", {100, 170}, {0, 12}, PileLook::Fan, true, 550});
    const int open = layout.Add(table, PileRole::Tableau, {"open", {160, 170}, {0, 12}, PileLook::Fan});
    for (int i = 0; i < 104; ++i) {
        table.Push(limited, Card{i % 4, i / 4 % 13}, true);
        table.Push(open, Card{i % 4, i / 4 % 13}, true);
    }
    EXPECT_EQ(CardRect(layout.CardPlace(table, limited, 103)).bottom, 550);
    EXPECT_EQ(CardRect(layout.CardPlace(table, open, 103)).bottom, kTableHeight);
    for (int i = 1; i < 104; ++i) {
        EXPECT_GE(layout.CardPlace(table, limited, i).y - layout.CardPlace(table, limited, i - 1).y, 2)
            << "card " << i - 1 << " keeps a visible strip";
    }
    Table shortTable;
    TableLayout shortLayout;
    const int column = shortLayout.Add(shortTable, PileRole::Tableau, {"c", {100, 170}, {0, 12}, PileLook::Fan, true, 550});
    for (int i = 0; i < 20; ++i) shortTable.Push(column, Card{0, i % 13}, true);
    EXPECT_EQ(shortLayout.CardPlace(shortTable, column, 19), (Point{100, 170 + 19 * 12}));
}

}  // namespace
}  // namespace quillon
