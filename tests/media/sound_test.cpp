// Sound effects and music of the generated data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "media_readers.h"

namespace quillon::media_test {
namespace {

struct EffectCase {
    const char* file;
    double maxSeconds;  // the game waits for every effect to play out
};
void PrintTo(const EffectCase& c, std::ostream* os) { *os << c.file; }


// Samples within this distance of zero count as silence (about -50 dB).
constexpr int kNearSilence = 100;

class EffectTest : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectTest, IsShort22kHz16BitPcmStartingAndEndingSilent) {
    Wave wave;
    ASSERT_NO_THROW(wave = ParseWave(ReadBytes(DataDir() / "SFX" / GetParam().file)));
    EXPECT_EQ(wave.rate, 22050);
    EXPECT_EQ(wave.bits, 16);
    EXPECT_TRUE(wave.channels == 1 || wave.channels == 2);
    EXPECT_GT(wave.Seconds(), 0.02);
    EXPECT_LE(wave.Seconds(), GetParam().maxSeconds);
    ASSERT_GE(wave.samples.size(), 8u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_LE(std::abs(wave.samples[i]), kNearSilence) << "start, sample " << i;
        EXPECT_LE(std::abs(wave.samples[wave.samples.size() - 1 - i]), kNearSilence) << "end, sample " << i;
    }
    const auto loudest = std::max_element(wave.samples.begin(), wave.samples.end(),
                                          [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    EXPECT_GT(std::abs(*loudest), 8000) << "audible";
    EXPECT_LT(std::abs(*loudest), 32000) << "not clipped";
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, EffectTest,
    testing::Values(EffectCase{"deal.wav", 0.06}, EffectCase{"flip.wav", 0.06}, EffectCase{"button.wav", 0.4},
                    EffectCase{"foundation.wav", 0.4}, EffectCase{"tableau.wav", 0.4},
                    EffectCase{"reserve.wav", 0.4}, EffectCase{"pair.wav", 0.4}, EffectCase{"nomatch1.wav", 0.4},
                    EffectCase{"invalid.wav", 0.4}, EffectCase{"shuffle.wav", 0.4}, EffectCase{"undo.wav", 0.4}),
    [](const auto& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

struct MusicCase {
    const char* file;
    double minSeconds, maxSeconds;
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.file; }


class MusicTest : public testing::TestWithParam<MusicCase> {};

TEST_P(MusicTest, IsAStandardMidiFileOfItsLengthWithMelodyHarmonyAndBass) {
    Midi midi;
    ASSERT_NO_THROW(midi = ParseMidi(ReadBytes(DataDir() / "music" / GetParam().file)));
    EXPECT_GE(midi.seconds, GetParam().minSeconds);
    EXPECT_LE(midi.seconds, GetParam().maxSeconds);
    int voicedChannels = 0;
    for (const auto& [channel, notes] : midi.notesPerChannel) voicedChannels += notes > 0;
    EXPECT_GE(voicedChannels, 3) << "melody, harmony and bass play on channels of their own";
}

INSTANTIATE_TEST_SUITE_P(DataFolder, MusicTest,
                         testing::Values(MusicCase{"MAIN.MID", 30, 180}, MusicCase{"SONG1.MID", 60, 180},
                                         MusicCase{"SONG2.MID", 60, 180}, MusicCase{"SONG3.MID", 60, 180},
                                         MusicCase{"SONG4.MID", 60, 180}, MusicCase{"SONG5.MID", 60, 180},
                                         MusicCase{"SONG6.MID", 60, 180}, MusicCase{"WIN.MID", 2, 8},
                                         MusicCase{"LOSE.MID", 2, 8}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The reader itself must refuse damaged files rather than report a length.
TEST(MidiReader, RefusesTruncatedAndUnterminatedTracks) {
    Bytes good = ReadBytes(DataDir() / "music" / "WIN.MID");
    Bytes truncated(good.begin(), good.end() - 10);
    EXPECT_THROW(ParseMidi(truncated), std::runtime_error);
    Bytes unterminated = good;
    unterminated[unterminated.size() - 2] = 0x01;  // end-of-track becomes a text event
    EXPECT_THROW(ParseMidi(unterminated), std::runtime_error);
}

}  // namespace
}  // namespace quillon::media_test
