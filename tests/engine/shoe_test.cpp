/*
 * Exercises CardShoe through its public calls: the shuffled order for a seed taken from the clock,
 * how packs, excluded ranks and single cards change the size, the 140-card limit, drawing, peeking
 * and putting cards back, random insertion, growth up to kCapacity, and the snapshot round trip.
 * Every test builds its shoe on a FixedClock, so each shuffle is repeatable. Order and Tally read
 * the live cards only through Left and Peek, so they see what Draw would return next.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/card_shoe.h"
#include "engine/random.h"
#include "engine/snapshot.h"

namespace quillon {
namespace {

// Clock whose time never moves; the shoe takes its seed from it, so a given value always gives the
// same shuffle.
class FixedClock : public CalendarClock {
public:
    explicit FixedClock(std::int64_t seconds) : seconds_(seconds) {}
    std::int64_t NowSeconds() const override { return seconds_; }

private:
    std::int64_t seconds_;
};

// Joins the codes of the live cards, next card first, with single spaces and no trailing space; an
// empty shoe gives "".
std::string Order(const CardShoe& shoe) {
    std::string text;
    for (int i = 0; i < shoe.Left(); ++i) text += (i ? " " : "") + CardCode(shoe.Peek(i));
    return text;
}

// Counts copies per card code across the live cards, so a missing card is simply absent from the
// map.
std::map<std::string, int> Tally(const CardShoe& shoe) {
    std::map<std::string, int> tally;
    for (int i = 0; i < shoe.Left(); ++i) ++tally[CardCode(shoe.Peek(i))];
    return tally;
}

// Orders worked out once, outside this code, from the generator
// (s = s * 214013 + 2531011, value (s >> 16) & 0x7FFF) and the rejection
// sampling (suit = rand % 5, then rank = rand % 14) for seed 12345.
TEST(CardShoeShuffle, MatchesKnownOrdersForAFixedSeed) {
    // The seconds value 12345 is the seed named in the comment above.
    const FixedClock clock(12345);
    struct Case {
        const char* name;
        void (*configure)(CardShoe&);
        const char* order;
    };
    // Each order is checked right after its configure call alone, so SetPacks and IncludeRank
    // leave a freshly shuffled shoe just as Shuffle does.
    const Case cases[] = {
        {"one pack", [](CardShoe& s) { s.Shuffle(); },
         "70 K3 J2 Q2 63 Q1 30 J3 Q3 61 73 A3 80 T2 A2 43 33 41 42 81 40 92 Q0 50 J0 83 22 T3 93 K2 53 72 "
         "A0 T1 51 23 71 82 K0 62 J1 91 A1 60 32 K1 90 31 21 T0 52 20"},
        {"two packs", [](CardShoe& s) { s.SetPacks(2); },
         "70 K3 J2 Q2 63 Q1 30 J3 Q3 61 73 A3 61 80 Q2 63 T2 J3 A2 70 43 33 41 A2 J2 42 81 40 92 Q0 41 80 "
         "50 A3 J0 Q0 83 22 T3 K3 73 J0 93 40 K2 92 43 53 T3 50 Q1 42 33 72 K2 A0 T1 93 83 51 23 81 51 30 "
         "22 71 82 82 A0 K0 53 62 J1 T2 72 91 23 A1 T1 Q3 60 32 K1 90 91 J1 31 32 62 21 60 31 K1 90 A1 T0 "
         "52 K0 52 20 71 T0 21 20"},
        {"one joker", [](CardShoe& s) { s.IncludeRank(kRankJoker); },
         "70 K3 J2 Q2 63 Q1 30 J3 Q3 61 73 A3 80 T2 A2 43 33 41 42 81 40 92 Q0 50 J0 83 22 T3 93 K2 53 72 "
         "A0 T1 51 23 71 82 K0 62 J1 X4 91 A1 60 32 K1 90 31 21 T0 52 20"},
    };
    // A new shoe per case keeps one case from using up random values that another case's expected
    // order relies on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardShoe shoe(clock);
        c.configure(shoe);
        EXPECT_EQ(Order(shoe), c.order);
    }
}

TEST(CardShoeShuffle, EveryIncludedCardOccursPacksTimes) {
    const FixedClock clock(99);
    CardShoe shoe(clock);
    // IncludeAll leaves out the joker: 52 distinct codes and no "X4".
    ASSERT_TRUE(shoe.IncludeAll());
    EXPECT_EQ(shoe.Left(), 52);
    auto tally = Tally(shoe);
    EXPECT_EQ(tally.size(), 52u);
    EXPECT_EQ(tally.count("X4"), 0u);

    ASSERT_TRUE(shoe.SetPacks(2));
    EXPECT_EQ(shoe.Left(), 104);
    for (const auto& [code, copies] : Tally(shoe)) EXPECT_EQ(copies, 2) << code;

    ASSERT_TRUE(shoe.SetPacks(1));
    // The joker is added at one pack, so the later SetPacks(2) doubles 53 to 106.
    ASSERT_TRUE(shoe.IncludeRank(kRankJoker));
    EXPECT_EQ(shoe.FullSize(), 53);
    ASSERT_TRUE(shoe.SetPacks(2));
    EXPECT_EQ(shoe.Left(), 106);
    EXPECT_EQ(Tally(shoe)["X4"], 2);
    EXPECT_EQ(shoe.DealtCount(kJokerSuit, kRankJoker), 2);
}

TEST(CardShoeShuffle, MatrixChangesAreCountedOnceAndBounded) {
    const FixedClock clock(7);
    CardShoe shoe(clock);
    // Excluding a rank or card a second time changes nothing: 52 - 4 = 48, then 48 - 1 = 47.
    shoe.ExcludeRank(3);
    shoe.ExcludeRank(3);
    EXPECT_EQ(shoe.FullSize(), 48);
    shoe.ExcludeCard(0, 0);
    shoe.ExcludeCard(0, 0);
    EXPECT_EQ(shoe.FullSize(), 47);
    EXPECT_FALSE(shoe.IsIncluded(0, 0));

    // More than 140 cards is refused and leaves the shoe as it was.
    ASSERT_TRUE(shoe.IncludeAll());
    // Two packs of 52 make 104 cards, within 140; three would make 156 and are refused.
    ASSERT_TRUE(shoe.SetPacks(2));
    EXPECT_FALSE(shoe.SetPacks(3));
    EXPECT_EQ(shoe.Packs(), 2);
    // With two ranks excluded, 44 cards × 3 packs = 132, which fits; IncludeAll would raise that
    // to 156, so it fails and rank 0 stays excluded.
    ASSERT_TRUE(shoe.ExcludeRank(0));
    ASSERT_TRUE(shoe.ExcludeRank(1));
    ASSERT_TRUE(shoe.SetPacks(3));
    EXPECT_EQ(shoe.Left(), 132);
    EXPECT_FALSE(shoe.IncludeAll());
    EXPECT_FALSE(shoe.IsIncluded(0, 0));
    EXPECT_EQ(shoe.Left(), 132);

    // No cards at all still ends.
    ASSERT_TRUE(shoe.SetPacks(0));
    EXPECT_EQ(shoe.Left(), 0);
    // With zero packs the shoe is empty and Draw returns kNoCard instead of failing.
    EXPECT_EQ(shoe.Draw(), kNoCard);
}

TEST(CardShoeDealing, DrawPeekAndPutBackKeepToTheLiveCards) {
    const FixedClock clock(5);
    CardShoe shoe(clock);
    shoe.Shuffle();
    const Card first = shoe.Peek(0);
    EXPECT_EQ(shoe.Draw(), first);
    EXPECT_EQ(shoe.DealtCount(first.suit, first.rank), 0);
    while (shoe.Left() > 1) shoe.Draw();
    const Card last = shoe.Peek(0);
    // Peek counts from the next card to draw; any index below 0 or at or past Left gives kNoCard.
    EXPECT_EQ(shoe.Peek(1), kNoCard);
    EXPECT_EQ(shoe.Peek(-1), kNoCard);
    EXPECT_EQ(shoe.Draw(), last);
    EXPECT_EQ(shoe.Draw(), kNoCard);
    EXPECT_EQ(shoe.Left(), 0);

    // A recycle refills from the front; cards dealt long ago behind the live
    // ones are not visible.
    ASSERT_TRUE(shoe.PutBack(first));
    // PutBack places each card after the live ones, so first is at index 0 and last at index 1.
    ASSERT_TRUE(shoe.PutBack(last));
    EXPECT_EQ(shoe.Left(), 2);
    EXPECT_EQ(shoe.Peek(0), first);
    EXPECT_EQ(shoe.Peek(1), last);
    EXPECT_EQ(shoe.Peek(2), kNoCard);
    EXPECT_EQ(shoe.DealtCount(first.suit, first.rank), 1);
    // kNoCard cannot be put back.
    EXPECT_FALSE(shoe.PutBack(kNoCard));
}

TEST(CardShoeDealing, InsertRandomNeverLandsInTheNextFive) {
    const FixedClock clock(11);
    CardShoe shoe(clock);
    shoe.Shuffle();
    while (shoe.Left() > 6) shoe.Draw();
    const Card joker{kJokerSuit, kRankJoker};
    for (int round = 0; round < 40; ++round) {
        // Each insert adds one live card, so 40 rounds take the shoe from 6 to 46 cards.
        ASSERT_TRUE(shoe.InsertRandom(joker));
        for (int i = 0; i < 5; ++i) EXPECT_NE(shoe.Peek(i), joker) << "round " << round;
    }
    EXPECT_EQ(shoe.DealtCount(kJokerSuit, kRankJoker), 40);

    CardShoe empty(clock);
    empty.SetPacks(0);
    // In an empty shoe the only place left is the front, so the rule about the next five cannot
    // hold and the card becomes Peek(0).
    ASSERT_TRUE(empty.InsertRandom(joker));
    EXPECT_EQ(empty.Peek(0), joker);
}

TEST(CardShoeDealing, GrowthBeyondCapacityIsRefused) {
    const FixedClock clock(3);
    CardShoe shoe(clock);
    shoe.SetPacks(2);
    const Card card{0, 0};
    while (shoe.Left() < CardShoe::kCapacity) ASSERT_TRUE(shoe.PutBack(card));
    // Once the shoe is at kCapacity, both ways of adding a card are refused and the count stays as
    // it was.
    EXPECT_FALSE(shoe.PutBack(card));
    EXPECT_FALSE(shoe.InsertRandom(card));
    EXPECT_EQ(shoe.Left(), CardShoe::kCapacity);
}

TEST(CardShoeSnapshot, RoundTripsTheWholeShoeAndRefusesDamage) {
    const FixedClock clock(21);
    CardShoe shoe(clock);
    shoe.IncludeRank(kRankJoker);
    shoe.SetPacks(2);
    shoe.Draw();
    shoe.Draw();
    SnapshotWriter writer;
    shoe.Save(writer);
    // The snapshot has a fixed size whatever the shoe holds.
    ASSERT_EQ(writer.Bytes().size(), static_cast<std::size_t>(CardShoe::kSnapshotBytes));

    CardShoe loaded(clock);
    SnapshotReader reader(writer.Bytes());
    ASSERT_TRUE(loaded.Load(reader));
    EXPECT_TRUE(reader.Complete());
    EXPECT_EQ(Order(loaded), Order(shoe));
    EXPECT_EQ(loaded.FullSize(), 106);
    EXPECT_EQ(loaded.DealtCount(kJokerSuit, kRankJoker), shoe.DealtCount(kJokerSuit, kRankJoker));

    struct Damage {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // The offsets take the snapshot to start with 2 × 70 bytes, then 140 card slots of 8 bytes,
    // then a 4-byte next index and a 4-byte left count.
    const std::size_t counters = 2 * 70 + 140 * 8;
    // Writing 0xFF into byte 3 of the little-endian left count sets its sign bit and makes the
    // count negative.
    const Damage damages[] = {
        {"inclusion flag 7", 3, 7},
        {"suit of a card", 140 + 8 * 10, 9},
        {"next beyond capacity", counters, 200},
        {"left negative", counters + 4 + 3, 0xFF},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::vector<std::uint8_t> bytes = writer.Bytes();
        bytes[d.offset] = d.value;
        CardShoe target(clock);
        const std::string before = Order(target);
        SnapshotReader damaged(bytes);
        EXPECT_FALSE(target.Load(damaged));
        // A refused Load must leave the target's cards and order untouched.
        EXPECT_EQ(Order(target), before);
    }
}

}  // namespace
}  // namespace quillon
