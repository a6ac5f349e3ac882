/*
 * Checks the table geometry helpers against fixed numbers. These are the card group and drop zone
 * registry, fan layout along a pile, and the frame plan for sliding a card. Each case gives one
 * input and the exact expected output.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/fan.h"
#include "engine/hotspots.h"
#include "engine/slide.h"

namespace quillon {
namespace {

// A card at (100,200) answers to x 100 to 149 and y 200 to 280, both ends included, which makes 50
// × 81 points.
TEST(HotspotRegistry, PickUpAreaIsFiftyByEightyOne) {
    HotspotRegistry registry;
    const Card card{2, 4};
    ASSERT_TRUE(registry.AddCardGroup(100, 200, std::span(&card, 1)));
    struct Probe {
        int x, y;
        bool hit;
    };
    const Probe probes[] = {
        {100, 200, true}, {149, 280, true},  {150, 200, false},
        {100, 281, false}, {99, 200, false}, {100, 199, false},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(registry.FindCardGroupAt(p.x, p.y) != nullptr, p.hit) << p.x << "," << p.y;
    }
}

// The point (20,30) lies in both groups, and the group registered first is returned. Removal
// compares record addresses, so an identical copy removes nothing.
TEST(HotspotRegistry, FirstRegisteredWinsAndRemovalIsExact) {
    HotspotRegistry registry;
    const Card cards[3] = {{0, 1}, {0, 2}, {0, 3}};
    registry.AddCardGroup(10, 20, std::span(cards).subspan(2));
    registry.AddCardGroup(10, 0, std::span(cards));
    const CardGroup* top = registry.FindCardGroupAt(20, 30);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->y, 20);
    EXPECT_EQ(top->count, 1);

    const CardGroup* under = registry.FindCardGroupAt(20, 10);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->count, 3);
    // Slots after `count` are filled with kNoCard.
    for (int i = 3; i < kMaxGroupCards; ++i) EXPECT_EQ(under->cards[static_cast<std::size_t>(i)], kNoCard);

    const CardGroup copy = *top;
    registry.RemoveCardGroup(&copy);  // not the registered record
    EXPECT_EQ(registry.Groups().size(), 2u);
    registry.RemoveCardGroup(top);
    EXPECT_EQ(registry.FindCardGroupAt(20, 30)->y, 0);
}

TEST(HotspotRegistry, GroupsHoldAtMostFiftyTwoCards) {
    HotspotRegistry registry;
    std::vector<Card> many(60, Card{1, 1});
    // An empty span is refused. A span longer than the limit is accepted but clipped to
    // kMaxGroupCards.
    EXPECT_FALSE(registry.AddCardGroup(0, 0, {}));
    ASSERT_TRUE(registry.AddCardGroup(0, 0, many));
    EXPECT_EQ(registry.Groups().front().count, kMaxGroupCards);
}

TEST(HotspotRegistry, DropZonesByPointKindAndAnchor) {
    HotspotRegistry registry;
    registry.AddDropZone(0, 0, {0, 0, 100, 100}, 2);
    registry.AddDropZone(5, 5, {0, 0, 100, 100}, kFoundationZone);
    registry.AddDropZone(7, 7, {200, 0, 300, 100}, 4);
    // Zone rectangles exclude their right edge: x 99 hits and x 100 does not. Of the two zones
    // that overlap, the first registered is found.
    EXPECT_EQ(registry.FindDropZoneAt(99, 99)->x, 0);
    EXPECT_EQ(registry.FindDropZoneAt(100, 50), nullptr);

    std::vector<int> asked;
    auto acceptAll = [&](const DropZone& z) {
        asked.push_back(z.x);
        return true;
    };
    // A specific kind consults only zones of that kind, so the predicate is asked just once.
    EXPECT_EQ(registry.FindAcceptingZone(kFoundationZone, acceptAll)->x, 5);
    EXPECT_EQ(asked, std::vector<int>{5});
    asked.clear();
    auto acceptKind4 = [&](const DropZone& z) {
        asked.push_back(z.x);
        return z.kind == 4;
    };
    // kAnyZone asks zones in registration order and stops at the first one that accepts.
    EXPECT_EQ(registry.FindAcceptingZone(kAnyZone, acceptKind4)->x, 7);
    EXPECT_EQ(asked, (std::vector<int>{0, 5, 7}));

    // Zones are removed by their anchor point; an anchor that matches nothing is ignored.
    registry.RemoveDropZone(1, 1);
    EXPECT_EQ(registry.Zones().size(), 3u);
    registry.RemoveDropZone(5, 5);
    EXPECT_EQ(registry.Zones().size(), 2u);
    EXPECT_EQ(registry.FindAcceptingZone(kFoundationZone, acceptAll), nullptr);
}

TEST(HotspotRegistry, CountRankLooksAtTheFirstNCards) {
    const Card cards[] = {{0, 5}, {1, 5}, {2, 7}, {3, 5}};
    // The count is limited to the range 0 to the array size, so 0 and -3 count nothing and 99
    // counts all four cards.
    EXPECT_EQ(CountRank(cards, 5, 4), 3);
    EXPECT_EQ(CountRank(cards, 5, 2), 2);
    EXPECT_EQ(CountRank(cards, 5, 0), 0);
    EXPECT_EQ(CountRank(cards, 5, -3), 0);
    EXPECT_EQ(CountRank(cards, 5, 99), 3);
}

TEST(FanLayout, KeepsTheStepUntilTheLastCardWouldLeaveTheTable) {
    struct Case {
        const char* what;
        Point origin, step;
        int count;
        Point last;
    };
    // Each last position is origin + (count − 1) × step, unless that would put the card off the
    // 800 × 600 table. In that case the last card is pulled back to the edge. For example, 70 + 28
    // × 16 = 518 fits exactly, while 70 + 39 × 15 = 655 is squeezed to 518 (600 − 82).
    const Case cases[] = {
        {"fits", {180, 70}, {0, 15}, 20, {180, 355}},
        {"last card exactly at the bottom", {180, 70}, {0, 16}, 29, {180, 518}},
        {"squeezed to the bottom edge", {180, 70}, {0, 15}, 40, {180, 518}},
        {"leftward row squeezed to x 0", {640, 200}, {-20, 0}, 52, {0, 200}},
        {"rightward row squeezed", {600, 10}, {10, 0}, 30, {748, 10}},
        {"single card", {790, 590}, {0, 15}, 1, {790, 590}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Point> positions = FanPositions(c.origin, c.step, c.count);
        ASSERT_EQ(positions.size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(positions.front(), c.origin);
        EXPECT_EQ(positions.back(), c.last);
        for (std::size_t i = 1; i < positions.size(); ++i) {
            // Never wider than the step, never out of order.
            EXPECT_LE(std::abs(positions[i].y - positions[i - 1].y), std::abs(c.step.y));
            EXPECT_LE(std::abs(positions[i].x - positions[i - 1].x), std::abs(c.step.x));
            EXPECT_GE((positions[i].y - positions[i - 1].y) * c.step.y, 0);
        }
    }
    EXPECT_EQ(FanPosition({180, 70}, {0, 15}, 20, 7), (Point{180, 175}));
}

TEST(FanLayout, GroupShapeFollowsThePileItCameFrom) {
    // The span is (count − 1) steps, here 4 × 20 = 80. From y 400 it is cut to 118, so the group's
    // bottom, 400 + 118 + 82, lands on the table height.
    EXPECT_EQ(FanSpan({0, 0}, {0, 20}, 5), (Point{0, 80}));
    EXPECT_EQ(FanSpan({0, 400}, {0, 20}, 10), (Point{0, 118}));
    EXPECT_EQ(GroupRect({0, 400}, FanSpan({0, 400}, {0, 20}, 10)).bottom, kTableHeight);
    // Card index 9 of 10 sits at the full span.
    EXPECT_EQ(GroupOffset({0, 118}, 10, 9), (Point{0, 118}));
    EXPECT_EQ(GroupRect({10, 20}, {0, 80}), (Rect{10, 20, 62, 182}));
    // A negative span extends the rectangle to the left: 100 − 40 = 60, and 100 + 52 = 152.
    EXPECT_EQ(GroupRect({100, 20}, {-40, 0}), (Rect{60, 20, 152, 102}));
}

TEST(SlidePlan, FrameArithmetic) {
    struct Case {
        const char* what;
        Point from, to;
        int step;
        std::vector<Point> frames;
    };
    // Every plan ends exactly on the target. A move no longer than one step gives only the target
    // frame; longer moves start with a frame on the start point.
    const Case cases[] = {
        {"5 down, fast: one frame on the target", {0, 0}, {0, 5}, 10, {{0, 5}}},
        {"25 right, fast: start then target", {0, 0}, {25, 0}, 10, {{0, 0}, {25, 0}}},
        {"no movement", {40, 40}, {40, 40}, 3, {{40, 40}}},
        {"32 up, fast: rest spread", {0, 32}, {0, 0}, 10, {{0, 32}, {0, 21}, {0, 0}}},
        {"x major with y quotient", {0, 0}, {30, 7}, 10, {{0, 0}, {10, 3}, {30, 7}}},
        {"y major leftward",
         {50, 0},
         {0, 80},
         10,
         {{50, 0}, {43, 10}, {36, 20}, {30, 30}, {24, 40}, {18, 50}, {12, 60}, {0, 80}}},
        {"short diagonal", {0, 0}, {4, 3}, 10, {{4, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlanSlide(c.from, c.to, c.step), c.frames);
    }
    // A 300-pixel move at the slow step gives 100 frames.
    EXPECT_EQ(PlanSlide({0, 0}, {300, 0}, kSlowSlideStep).size(), 100u);
}

}  // namespace
}  // namespace quillon
