// The wave reader on well-formed and damaged files, and the conversion of
// what it reads into device frames.
#include <gtest/gtest.h>

#include "audio/effect_decoder.h"
#include "audio/wave_reader.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace quillon::audio_test {
namespace {

using audio::DecodeEffect;
using audio::WaveReader;

// Tag 1, one channel, 22050 per second, block alignment 2 and 16 bits, as the first test reads
// back. kFourSamples holds eight bytes, the little-endian 16-bit samples 1, 2, 3 and 4.
const Bytes kPcmFormat = FormatBody(1, 1, 22050, 2, 16);
const Bytes kFourSamples = {1, 0, 2, 0, 3, 0, 4, 0};

// Takes the format body by value and appends the tail bytes to that copy.
Bytes WithExtra(Bytes format, std::initializer_list<std::uint8_t> tail) {
    format.insert(format.end(), tail);
    return format;
}

// Read returns the number of bytes it copied: 3 for the first request, then only 5 of the 8 asked
// for, then 0 at the end. Reset rewinds BytesLeft to the full 8.
TEST(WaveReaderTest, ReadsTheFormatAndTheDataInPieces) {
    platform::TempDir dir;
    WriteFile(dir.path() / "sound.wav", RiffWave({{"fmt ", kPcmFormat}, {"data", kFourSamples}}));
    std::optional<WaveReader> wave = WaveReader::Open(dir.path() / "sound.wav");
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Format().tag, 1);
    EXPECT_EQ(wave->Format().channels, 1);
    EXPECT_EQ(wave->Format().samplesPerSecond, 22050u);
    EXPECT_EQ(wave->Format().blockAlign, 2);
    EXPECT_EQ(wave->Format().bitsPerSample, 16);
    EXPECT_TRUE(wave->Format().extra.empty());
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(wave->Read(3, buffer), 3u);
    EXPECT_EQ(wave->Read(8, buffer + 3), 5u);
    EXPECT_EQ(Bytes(buffer, buffer + 8), kFourSamples);
    EXPECT_EQ(wave->Read(8, buffer), 0u);
    wave->Reset();
    EXPECT_EQ(wave->BytesLeft(), 8u);
}

TEST(WaveReaderTest, AcceptsOtherFormatsWithTheirExtraBytesAndChunksInAnyOrder) {
    // An ADPCM-style header: size 2 of extra bytes, then the bytes; an
    // odd-sized chunk (padded) and the data come before the format.
    const Bytes adpcm = WithExtra(FormatBody(2, 1, 22050, 256, 4), {2, 0, 0xF4, 0x01});
    // The three-byte LIST chunk is padded to four bytes, so data is found only if the pad byte is
    // skipped. Format().extra holds the two bytes after the size field, without the field itself.
    std::optional<WaveReader> wave = WaveReader::FromBytes(
        RiffWave({{"LIST", {'a', 'b', 'c'}}, {"data", kFourSamples}, {"fmt ", adpcm}}));
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->Format().tag, 2);
    EXPECT_EQ(wave->Format().extra, (Bytes{0xF4, 0x01}));
    EXPECT_EQ(wave->DataBytes(), 8u);
    // Bytes after the RIFF form are not part of it.
    Bytes trailing = RiffWave({{"fmt ", kPcmFormat}, {"data", kFourSamples}});
    trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
    // The four trailing bytes lie beyond the size the RIFF header declares, so the reader still
    // accepts the file.
    EXPECT_TRUE(WaveReader::FromBytes(trailing));
}

TEST(WaveReaderTest, RefusesDamagedFiles) {
    const Bytes good = RiffWave({{"fmt ", kPcmFormat}, {"data", kFourSamples}});
    Bytes notRiff = good;
    // Byte 3 is the last letter of the RIFF tag, and byte 8 is the first letter of the WAVE form
    // type.
    notRiff[3] = 'X';
    Bytes notWave = good;
    notWave[8] = 'A';
    // Dropping three bytes leaves the declared form size larger than the bytes that remain.
    const Bytes truncated(good.begin(), good.end() - 3);
    // The data chunk comes last: its eight sample bytes end the file, and its four-byte
    // little-endian size lies just before them.
    Bytes hugeData = good;
    hugeData[hugeData.size() - 9] = 0xFF;  // the data chunk's size, high byte
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"only the RIFF tag", {'R', 'I', 'F', 'F'}},
        {"not RIFF", notRiff},
        {"RIFF but not WAVE", notWave},
        {"form larger than the file", truncated},
        {"data chunk past the form", hugeData},
        {"no format chunk", RiffWave({{"data", kFourSamples}})},
        {"no data chunk", RiffWave({{"fmt ", kPcmFormat}})},
        {"format chunk of 14 bytes", RiffWave({{"fmt ", Bytes(kPcmFormat.begin(), kPcmFormat.end() - 2)},
                                               {"data", kFourSamples}})},
        {"no channels", RiffWave({{"fmt ", FormatBody(1, 0, 22050, 2, 16)}, {"data", kFourSamples}})},
        {"rate zero", RiffWave({{"fmt ", FormatBody(1, 1, 0, 2, 16)}, {"data", kFourSamples}})},
        {"block alignment zero", RiffWave({{"fmt ", FormatBody(1, 1, 22050, 0, 16)}, {"data", kFourSamples}})},
        {"other format without its extra size",
         RiffWave({{"fmt ", FormatBody(2, 1, 22050, 256, 4)}, {"data", kFourSamples}})},
        {"extra bytes past the format chunk",
         RiffWave({{"fmt ", WithExtra(FormatBody(2, 1, 22050, 256, 4), {9, 0, 1, 2})}, {"data", kFourSamples}})},
    };
    // A PCM format body has 16 bytes, so 14 is too short. A non-PCM tag needs its extra-size
    // field. An extra size of 9 claims more bytes than the chunk holds.
    for (const auto& c : cases) {
        EXPECT_FALSE(WaveReader::FromBytes(c.bytes)) << c.name;
    }
    // A path that cannot be opened gives an empty optional, as damaged bytes do.
    EXPECT_FALSE(WaveReader::Open("/nonexistent/sound.wav"));
}

TEST(EffectDecoderTest, MakesStereoFramesAtTheDeviceRate) {
    // 8-bit mono at half the rate: every frame on both sides, with a frame
    // between each pair of source frames.
    std::optional<WaveReader> low = WaveReader::FromBytes(
        RiffWave({{"fmt ", FormatBody(1, 1, 11025, 1, 8)}, {"data", {0x80, 0xC0, 0x40}}}));
    ASSERT_TRUE(low);
    // 8-bit samples are unsigned around 0x80, scaled by 256: 0x80 gives 0, 0xC0 gives 16384 and
    // 0x40 gives -16384. Doubling 11025 to 22050 inserts midpoints 8192 and 0. The last frame is
    // repeated, giving six stereo frames, 12 values.
    EXPECT_EQ(DecodeEffect(*low, 22050),
              (std::vector<std::int16_t>{0, 0, 8192, 8192, 16384, 16384, 0, 0, -16384, -16384, -16384, -16384}));
    // 16-bit stereo keeps its sides.
    std::optional<WaveReader> stereo = WaveReader::FromBytes(PcmWave(2, 22050, 16, {100, -200, 300, -400}));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(DecodeEffect(*stereo, 22050), (std::vector<std::int16_t>{100, -200, 300, -400}));
}

TEST(EffectDecoderTest, RefusesWhatCannotBePlayed) {
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"not PCM", RiffWave({{"fmt ", WithExtra(FormatBody(2, 1, 22050, 256, 4), {0, 0})}, {"data", kFourSamples}})},
        {"24-bit", RiffWave({{"fmt ", FormatBody(1, 1, 22050, 3, 24)}, {"data", {1, 2, 3}}})},
        {"block alignment unlike the sample size",
         RiffWave({{"fmt ", FormatBody(1, 2, 22050, 2, 16)}, {"data", kFourSamples}})},
        // 2000 frames at 2 Hz would play for over a quarter of an hour.
        {"hours long", RiffWave({{"fmt ", FormatBody(1, 1, 2, 2, 16)}, {"data", Bytes(4000, 0)}})},
    };
    // Every case must still open as a wave, so the refusal comes from DecodeEffect and not from
    // the reader. Two 16-bit channels need a block alignment of 4, not 2. Likewise 2000 frames at
    // 2 Hz last 1000 seconds.
    for (const auto& c : cases) {
        std::optional<WaveReader> wave = WaveReader::FromBytes(c.bytes);
        ASSERT_TRUE(wave) << c.name;
        EXPECT_FALSE(DecodeEffect(*wave, 22050)) << c.name;
    }
}

}  // namespace
}  // namespace quillon::audio_test
