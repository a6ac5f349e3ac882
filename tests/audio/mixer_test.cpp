// The mixer on its own, pulled the way the device thread pulls it.
#include <gtest/gtest.h>

#include <thread>

#include "audio/mixer.h"

namespace quillon::audio_test {
namespace {

using audio::Mixer;
using Samples = std::vector<std::int16_t>;

Samples Pull(Mixer& mixer, int frames) {
    // Filling with 999 shows any sample that Mix leaves untouched, because Mix must write every
    // sample.
    Samples out(static_cast<std::size_t>(frames) * 2, 999);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(MixerTest, PlaysAnEffectOnceThenSilence) {
    Mixer mixer(8);
    EXPECT_EQ(Pull(mixer, 2), (Samples{0, 0, 0, 0}));
    mixer.StartEffect({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Pull(mixer, 2), (Samples{1, 2, 3, 4}));
    EXPECT_EQ(Pull(mixer, 2), (Samples{5, 6, 0, 0}));
    EXPECT_EQ(Pull(mixer, 1), (Samples{0, 0}));
    // Silent frames count too: 2 + 2 + 2 + 1 makes 7.
    EXPECT_EQ(mixer.FramesMixed(), 7u);
    // A new effect cuts the one sounding.
    mixer.StartEffect({1, 1, 1, 1});
    Pull(mixer, 1);
    mixer.StartEffect({7, 7});
    EXPECT_EQ(Pull(mixer, 2), (Samples{7, 7, 0, 0}));
}

TEST(MixerTest, AddsMusicToTheEffectAndClipsAtTheLimits) {
    Mixer mixer(8);
    mixer.StartEffect({30000, -30000, 100, -100});
    const Samples music = {10000, -10000, 5, 5, 7, 7};
    mixer.QueueMusic(music.data(), 3);
    // 30000 + 10000 clips to 32767 and -30000 - 10000 clips to -32768. The music outlasts the
    // effect by one frame; the last frame is silent.
    EXPECT_EQ(Pull(mixer, 4), (Samples{32767, -32768, 105, -95, 7, 7, 0, 0}));
}

TEST(MixerTest, QueuesMusicUpToItsRoomAndDropsItWhenCleared) {
    Mixer mixer(3);
    const Samples music = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    // The queue holds three frames, so it keeps frames 1 to 3 and drops 4 and 5.
    mixer.QueueMusic(music.data(), 5);
    EXPECT_EQ(mixer.MusicSpace(), 0);
    EXPECT_EQ(Pull(mixer, 2), (Samples{1, 1, 2, 2}));
    // The queue runs round its end.
    mixer.QueueMusic(music.data() + 6, 2);
    EXPECT_EQ(Pull(mixer, 4), (Samples{3, 3, 4, 4, 5, 5, 0, 0}));
    mixer.QueueMusic(music.data(), 3);
    mixer.ClearMusic();
    // Clearing gives back the whole room of three frames and discards the three queued ones.
    EXPECT_EQ(mixer.MusicSpace(), 3);
    EXPECT_EQ(Pull(mixer, 1), (Samples{0, 0}));
}

TEST(MixerTest, WaitingForAnEffectEndsWhenItHasBeenTakenOrGivesUpAndStopsIt) {
    Mixer mixer(8);
    mixer.StartEffect(Samples(400, 1));
    std::thread device([&] {
        // Four pulls of 50 frames take all 400 samples, which is 200 stereo frames.
        for (int i = 0; i < 4; ++i) Pull(mixer, 50);
    });
    EXPECT_TRUE(mixer.WaitForEffect(std::chrono::seconds(30)));
    device.join();
    // Nothing takes the frames: the wait gives up and the effect is dropped.
    mixer.StartEffect(Samples(400, 1));
    // With no pulls, the 20 ms wait fails, and the next Pull shows the effect was removed.
    EXPECT_FALSE(mixer.WaitForEffect(std::chrono::milliseconds(20)));
    EXPECT_EQ(Pull(mixer, 1), (Samples{0, 0}));
}

}  // namespace
}  // namespace quillon::audio_test
