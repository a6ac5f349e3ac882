#include <gtest/gtest.h>

#include "ui/dirty_rects.h"

namespace quillon {
namespace {

TEST(DirtyRectsTest, MergesIntoTheLastRectangleOnlyWhenTheyMeet) {
    DirtyRectList list;
    list.Add({10, 20, 10, 20});
    list.Add({15, 30, 18, 25});   // meets the last: union replaces it
    list.Add({100, 110, 0, 5});   // apart: appended
    list.Add({12, 14, 12, 14});   // meets the first but not the last: appended
    list.Add({5, 4, 0, 10});      // empty: ignored
    const std::vector<UiRect> expected = {{10, 30, 10, 25}, {100, 110, 0, 5}, {12, 14, 12, 14}};
    EXPECT_EQ(list.Rects(), expected);
}

TEST(DirtyRectsTest, TouchingEdgesCountAsMeeting) {
    DirtyRectList list;
    list.Add({0, 9, 0, 9});
    list.Add({9, 19, 9, 19});
    ASSERT_EQ(list.Rects().size(), 1u);
    EXPECT_EQ(list.Rects()[0], (UiRect{0, 19, 0, 19}));
}

TEST(DirtyRectsTest, FlushClipsToThePageAndForgets) {
    DirtyRectList list;
    list.Add({-20, 50, 590, 640});
    list.Add({900, 950, 0, 10});  // wholly off the page
    std::vector<UiRect> presented;
    list.Flush([&](const UiRect& r) { presented.push_back(r); });
    const std::vector<UiRect> expected = {{0, 50, 590, 599}};
    EXPECT_EQ(presented, expected);
    EXPECT_TRUE(list.Rects().empty());
}

}  // namespace
}  // namespace quillon
