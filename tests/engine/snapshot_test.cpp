/*
 * Checks that SnapshotWriter and SnapshotReader round-trip an int32, a card list and a bool in
 * little-endian form, and that the reader rejects data that is short, long, out of range or has a
 * count the data cannot hold.
 */
#include <gtest/gtest.h>

#include "engine/snapshot.h"

namespace quillon {
namespace {

// Layout: int32 (4), list count (4), two cards of 8 bytes each (16), bool (4).
std::vector<std::uint8_t> Sample() {
    SnapshotWriter writer;
    writer.WriteInt32(-2);
    writer.WriteCardList({{1, 2}, {4, 13}});
    writer.WriteBool(true);
    return writer.Bytes();
}

TEST(Snapshot, RoundTripsLittleEndianFields) {
    const auto bytes = Sample();
    ASSERT_EQ(bytes.size(), 4u + 4u + 16u + 4u);
    // −2 as a little-endian int32 is FE FF FF FF.
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[3], 0xFF);
    SnapshotReader reader(bytes);
    EXPECT_EQ(reader.ReadInt32(), -2);
    // Filled in advance so the test shows that ReadCardList replaces the contents rather than
    // appending.
    std::vector<Card> list{{0, 0}, {0, 1}, {0, 2}};
    reader.ReadCardList(list, 10);
    EXPECT_EQ(list, (std::vector<Card>{{1, 2}, {4, 13}}));
    EXPECT_TRUE(reader.ReadBool());
    EXPECT_TRUE(reader.Complete());
}

TEST(Snapshot, RejectsShortLongAndOutOfRangeData) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        int listCapacity;
    };
    auto truncated = Sample();
    truncated.pop_back();
    auto longer = Sample();
    longer.push_back(0);
    auto badCard = Sample();
    badCard[8] = 5;  // suit of the first listed card
    auto hugeCount = Sample();
    // Raises the high byte of the list count to 0x7F, far more cards than the bytes hold.
    hugeCount[7] = 0x7F;
    const Case cases[] = {
        {"truncated", truncated, 10},
        {"trailing byte", longer, 10},
        {"card outside the matrix", badCard, 10},
        {"count above capacity", Sample(), 1},
        {"count larger than the file", hugeCount, 1 << 30},
    };
    // All three fields are read even after a failure, and Complete must still report false.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SnapshotReader reader(c.bytes);
        reader.ReadInt32();
        std::vector<Card> list;
        reader.ReadCardList(list, c.listCapacity);
        reader.ReadBool();
        EXPECT_FALSE(reader.Complete());
    }
}

}  // namespace
}  // namespace quillon
