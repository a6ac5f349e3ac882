// The choice of the next in-game song.
#include <gtest/gtest.h>

#include <set>

#include "audio/music_player.h"

namespace quillon::audio_test {
namespace {

using audio::PickSong;
using audio::SongSwitches;

// Hands out the given values in turn, then the last one for ever.
struct Draws {
    std::vector<int> values;
    std::size_t next = 0;
    // The index is clamped with min while next keeps counting, so a list {3, 9, 5} yields 3, 9, 5,
    // 5, 5, and so on.
    int operator()() { return values[std::min(next++, values.size() - 1)]; }
};

// In "the last song is drawn again" the last song is 3: the draw 3 is refused, 9 is refused
// because 9 mod 6 is 3, and 5 is taken. "stuck source" only draws 1, which is the last song, and
// expects song 4, the next enabled one.
TEST(SongChoiceTest, DrawsUntilAnEnabledSongOtherThanTheLast) {
    const SongSwitches all{true, true, true, true, true, true};
    const SongSwitches onlyThird{false, false, true, false, false, false};
    const SongSwitches secondAndFifth{false, true, false, false, true, false};
    const struct {
        const char* name;
        SongSwitches enabled;
        int last;
        std::vector<int> draws;
        std::optional<int> song;
    } cases[] = {
        {"first draw taken", all, -1, {3}, 3},
        {"reduced modulo six", all, -1, {6 * 1000 + 4}, 4},
        {"the last song is drawn again", all, 3, {3, 9, 5}, 5},
        {"disabled songs are drawn again", secondAndFifth, -1, {0, 2, 4}, 4},
        {"a single song follows itself", onlyThird, 2, {2}, 2},
        {"no song enabled", {}, 1, {0}, std::nullopt},
        // A source that keeps giving an unusable number ends with the next
        // usable song in order.
        {"stuck source", secondAndFifth, 1, {1}, 4},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh Draws starting at its first value. std::ref hands PickSong a
        // reference, so the counter advances across its calls.
        Draws draws{c.draws};
        EXPECT_EQ(PickSong(c.enabled, c.last, std::ref(draws)), c.song) << c.name;
    }
}

TEST(SongChoiceTest, NeverRepeatsAndReachesEveryEnabledSong) {
    const SongSwitches enabled{true, false, true, true, false, true};
    std::uint32_t state = 12345;
    // A fixed-seed linear congruential generator, so every run sees the same 200 draws. Each
    // result is bits 16 to 30 of the state, a value from 0 to 32767.
    const auto random = [&state] {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    };
    std::set<int> heard;
    int last = -1;
    // Each pick must be enabled and differ from the one before it. Over 200 rounds the set heard
    // must come out as exactly the four enabled songs.
    for (int round = 0; round < 200; ++round) {
        const std::optional<int> song = PickSong(enabled, last, random);
        ASSERT_TRUE(song);
        ASSERT_TRUE(enabled[static_cast<std::size_t>(*song)]);
        ASSERT_NE(*song, last);
        heard.insert(*song);
        last = *song;
    }
    EXPECT_EQ(heard, (std::set<int>{0, 2, 3, 5}));
}

}  // namespace
}  // namespace quillon::audio_test
