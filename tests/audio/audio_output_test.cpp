// Sound effects and music through a real audio device: SDL's disk driver
// writes the mixed output to a file, and the tests look in that capture for
// what sounded, and when. The fixture's music folder holds short pieces, one
// note each on a pitch of its own, so that every piece can be told apart.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <sstream>
#include <thread>

#include "audio/audio_system.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace quillon::audio_test {
namespace {

using namespace std::chrono_literals;
using audio::AudioSystem;

// Frames converts seconds at this rate, so 0.1 s becomes 2205 frames. The sample-for-sample check
// in the effect test relies on this rate being the device's rate.
constexpr std::size_t kRate = 22050;
// Each piece holds its note for kNoteSeconds and then rests until kPieceSeconds. A piece that
// repeats therefore starts again every 11025 frames, which is the spacing the song-three test
// expects.
constexpr double kPieceSeconds = 0.5;
constexpr double kNoteSeconds = 0.25;
constexpr int kFlute = 73;
// Correlation at which a capture passage is taken to be a given piece.
constexpr double kSameSound = 0.9;

// The index decides each piece's note in SetUp: MAIN.MID gets note 60, SONG1.MID gets 61, and so
// on up to 68 for LOSE.MID. PiecesIn renders exactly these names.
const std::vector<std::string> kPieces = {"MAIN.MID",  "SONG1.MID", "SONG2.MID", "SONG3.MID", "SONG4.MID",
                                          "SONG5.MID", "SONG6.MID", "WIN.MID",   "LOSE.MID"};

std::size_t Frames(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// The first frame from `from` on that begins 10 ms of complete silence.
std::size_t SilenceAfter(const std::vector<float>& capture, std::size_t from) {
    // Counts a run of samples that are exactly zero. This is stricter than FirstSound's
    // near-silence level, so a quiet tail still counts as sound.
    std::size_t quiet = 0;
    for (std::size_t f = from; f < capture.size(); ++f) {
        quiet = capture[f] == 0 ? quiet + 1 : 0;
        // Frames(0.01) truncates 220.5 to 220. The return value is the first frame of that run,
        // not its end.
        if (quiet == Frames(0.01)) return f + 1 - quiet;
    }
    return capture.size();
}

// SetUp writes the sound files and routes SDL to the disk driver. Each test starts audio, acts,
// then calls Captured, which destroys the AudioSystem before it reads the capture file.
class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto sfx = dir_.path() / "SFX";
        const auto music = dir_.path() / "music";
        std::filesystem::create_directories(sfx);
        std::filesystem::create_directories(music);
        // A 0.1 s mono 16-bit chirp. MarkReference rebuilds the same samples so that the mark can
        // be located in the capture.
        WriteFile(sfx / "mark.wav", PcmWave(1, 22050, 16, Chirp(1, static_cast<int>(Frames(0.1)))));
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            WriteFile(music / kPieces[i], MidiNote(60 + static_cast<int>(i), kFlute, kNoteSeconds, kPieceSeconds));
        }
        capture_ = dir_.path() / "capture.raw";
        // Both variables must be set before AudioSystem::Start, which is called later in
        // StartAudio. If they were not, SDL could open a real device and the capture file would
        // stay empty.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
    }

    void StartAudio() {
        audio_ = AudioSystem::Start(dir_.path(), err_);
        ASSERT_NE(audio_, nullptr) << err_.str();
        // Without this check, a test could pass against another driver while reading a stale or
        // empty capture.
        ASSERT_EQ(audio_->DriverName(), "disk");
    }
    void StartMusic() {
        ASSERT_NO_FATAL_FAILURE(StartAudio());
        // Polls every 10 ms for up to 30 s. MusicReady can become true some time after Start
        // returns.
        const auto limit = std::chrono::steady_clock::now() + 30s;
        while (!audio_->MusicReady() && std::chrono::steady_clock::now() < limit) std::this_thread::sleep_for(10ms);
        ASSERT_TRUE(audio_->MusicReady()) << err_.str();
    }
    // Closes the device and reads what it played.
    std::vector<float> Captured() {
        // Releasing audio_ is what closes the device, so this must come before the file is read.
        audio_.reset();
        return Mono(ReadCapture(capture_));
    }
    static Reference MarkReference() {
        std::vector<float> mono;
        // Dividing by 32768 matches Mono. A mono effect played on both sides gives (s + s) /
        // 65536, which is s / 32768, so the reference and the capture share one scale.
        for (std::int16_t s : Chirp(1, static_cast<int>(Frames(0.1)))) mono.push_back(s / 32768.0f);
        return {"mark", mono};
    }
    // Where each piece sounds in the capture.
    std::map<std::string, std::vector<std::size_t>> PiecesIn(const std::vector<float>& capture) const {
        std::map<std::string, std::vector<std::size_t>> found;
        // The search is sized for references of up to 22050 samples. The default 0.25 s references
        // are about 5512 samples, so they fit.
        const CaptureSearch search(capture, Frames(1));
        for (const Reference& piece : RenderReferences(dir_.path() / "music", kPieces)) {
            const auto places = search.Find(piece, kSameSound);
            // Pieces that are never found get no entry. The map's size is therefore the number of
            // distinct pieces that were heard.
            if (!places.empty()) found[piece.name] = places;
        }
        return found;
    }

    platform::TempDir dir_;
    std::filesystem::path capture_;
    std::ostringstream err_;
    std::unique_ptr<AudioSystem> audio_;
};

TEST_F(AudioOutputTest, WithoutASoundDeviceThereIsNoAudioAndOneLineSaysSo) {
    // An unknown driver name makes the device fail to open. The report must contain "without
    // sound" and exactly one newline.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(AudioSystem::Start(dir_.path(), err_), nullptr);
    const std::string said = err_.str();
    EXPECT_NE(said.find("without sound"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(AudioOutputTest, AnEffectSoundsToItsEndBeforePlaySfxReturns) {
    struct Case {
        const char* name;
        int channels, rate, bits;
        std::size_t sourceFrames, playedFrames;
    };
    // sourceFrames is what the file holds; playedFrames is what the device plays. For low8.wav,
    // 1654 frames at 11025 Hz become 3308 frames at 22050 Hz.
    const Case cases[] = {
        {"mono.wav", 1, 22050, 16, Frames(0.1), Frames(0.1)},
        {"stereo.wav", 2, 22050, 16, Frames(0.2), Frames(0.2)},
        {"low8.wav", 1, 11025, 8, 1654, 3308},  // half the rate: twice the frames
    };
    for (const Case& c : cases) {
        std::vector<std::int16_t> samples = Chirp(c.channels, static_cast<int>(c.sourceFrames));
        if (c.bits == 8) {
            // Scales the 16-bit chirp into the -128..127 range that PcmWave expects for 8-bit
            // samples; a peak of 12000 becomes 46.
            for (std::int16_t& s : samples) s = static_cast<std::int16_t>(s / 256);
        }
        WriteFile(dir_.path() / "SFX" / c.name, PcmWave(c.channels, c.rate, c.bits, samples));
    }
    ASSERT_NO_FATAL_FAILURE(StartAudio());
    std::vector<std::uint64_t> before, after;
    for (const Case& c : cases) {
        // FramesPlayed is read on both sides of PlaySfx. The difference shows how much the device
        // consumed while the call blocked.
        before.push_back(audio_->FramesPlayed());
        audio_->PlaySfx(c.name);
        after.push_back(audio_->FramesPlayed());
        // 100 ms is 2205 frames of silence, far more than the 220 zero frames SilenceAfter needs.
        // Each effect's end can therefore be found before the next effect starts.
        std::this_thread::sleep_for(100ms);  // silence between the effects
    }
    audio_.reset();
    const std::vector<std::int16_t> stereo = ReadCapture(capture_);
    const std::vector<float> capture = Mono(stereo);
    std::size_t from = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The device has taken the whole effect before the call returns.
        EXPECT_GE(after[i] - before[i], c.playedFrames);
        // It sounds without a break for its length, then stops.
        const std::size_t start = FirstSound(capture, from);
        ASSERT_LT(start + c.playedFrames, capture.size());
        const std::size_t end = SilenceAfter(capture, start);
        // The tolerance is 0.005 × 22050, about 110 frames.
        EXPECT_NEAR(static_cast<double>(end - start), static_cast<double>(c.playedFrames), 0.005 * kRate);
        from = end;
    }
    // 16-bit effects at the device rate arrive sample for sample; a mono
    // effect sounds the same on both sides.
    const std::vector<std::int16_t> mono = Chirp(1, static_cast<int>(Frames(0.1)));
    // FirstSound skips samples below its near-silence level. Stepping back while the left sample
    // is non-zero reaches the true first frame of mono.wav, which is played first and is the same
    // chirp as `mono`.
    std::size_t start = FirstSound(capture);
    while (start > 0 && stereo[2 * (start - 1)] != 0) --start;
    for (std::size_t f = 0; f < mono.size(); ++f) {
        // The left and right samples must both equal the source sample, so a mono effect is copied
        // unchanged to both sides.
        ASSERT_EQ(stereo[2 * (start + f)], mono[f]) << "frame " << f;
        ASSERT_EQ(stereo[2 * (start + f) + 1], mono[f]) << "frame " << f;
    }
}

TEST_F(AudioOutputTest, EffectsThatCannotPlayLeaveTheOutputSilent) {
    // A RIFF header whose size field claims far more data than follows.
    WriteFile(dir_.path() / "SFX" / "damaged.wav", {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0x7F, 'W', 'A', 'V', 'E'});
    Bytes adpcmFormat = FormatBody(2, 1, 22050, 256, 4);
    // Appends extra bytes after the 16-byte plain format body, as a non-PCM format chunk carries.
    adpcmFormat.insert(adpcmFormat.end(), {2, 0, 0xF4, 0x01});
    WriteFile(dir_.path() / "SFX" / "adpcm.wav", RiffWave({{"fmt ", adpcmFormat}, {"data", Bytes(4096, 0x55)}}));
    ASSERT_NO_FATAL_FAILURE(StartAudio());
    // A missing file, a damaged file, a non-PCM file and an empty name must each return without
    // sounding.
    for (const char* name : {"missing.wav", "damaged.wav", "adpcm.wav", ""}) audio_->PlaySfx(name);
    audio_->SetSoundEnabled(false);
    // With sound disabled, even a playable effect must stay silent.
    audio_->PlaySfx("mark.wav");
    std::this_thread::sleep_for(200ms);
    const std::vector<float> capture = Captured();
    // Proves that the device ran for more than 0.1 s, so the silence check below means something.
    EXPECT_GT(capture.size(), Frames(0.1));
    // FirstSound returns the size when no sample rises above near-silence.
    EXPECT_EQ(FirstSound(capture), capture.size());
}

TEST_F(AudioOutputTest, TheTitleThemeSoundsWithin200MsOfItsRequest) {
    ASSERT_NO_FATAL_FAILURE(StartMusic());
    // The mark shows in the capture where the request was made.
    audio_->PlaySfx("mark.wav");
    audio_->RequestTitleMusic();
    std::this_thread::sleep_for(700ms);
    const std::vector<float> capture = Captured();
    // PlaySfx returns only after the mark has been taken, so the title request happens about 2205
    // frames after the mark's first sound.
    const std::size_t requested = FirstSound(capture) + Frames(0.1);
    const auto pieces = PiecesIn(capture);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_TRUE(pieces.contains("MAIN.MID"));
    EXPECT_GE(pieces.at("MAIN.MID").front(), requested);
    // The theme must begin within 4410 frames, which is 0.2 s after the request.
    EXPECT_LT(pieces.at("MAIN.MID").front(), requested + Frames(0.2));
}

TEST_F(AudioOutputTest, AChangeOfRequestStopsOnePieceAndStartsTheOther) {
    ASSERT_NO_FATAL_FAILURE(StartMusic());
    audio_->RequestTitleMusic();
    // 900 ms is almost two 0.5 s rounds, so the title is heard starting at least twice before the
    // game request.
    std::this_thread::sleep_for(900ms);
    audio_->RequestGameMusic();
    std::this_thread::sleep_for(900ms);
    const auto pieces = PiecesIn(Captured());
    ASSERT_TRUE(pieces.contains("MAIN.MID"));
    EXPECT_GE(pieces.at("MAIN.MID").size(), 2u) << "the title theme starts again when it ends";
    std::size_t firstSong = SIZE_MAX;
    for (const auto& [piece, places] : pieces) {
        // Takes the earliest start among all SONG pieces, whichever song the game request chose.
        if (piece.starts_with("SONG")) firstSong = std::min(firstSong, places.front());
    }
    ASSERT_NE(firstSong, SIZE_MAX) << "no song after the title";
    EXPECT_LT(pieces.at("MAIN.MID").back(), firstSong);
    // The title was cut off: the song starts before the title's next round.
    EXPECT_LT(firstSong, pieces.at("MAIN.MID").back() + Frames(kPieceSeconds + 0.2));
}

TEST_F(AudioOutputTest, WithOnlyTheJinglesOnlyWinAndLoseSound) {
    ASSERT_NO_FATAL_FAILURE(StartMusic());
    // With jingles only, the title request and the game request must stay silent.
    audio_->SetMusicPreference(audio::kJinglesOnly);
    audio_->RequestTitleMusic();
    std::this_thread::sleep_for(400ms);
    audio_->RequestGameMusic();
    std::this_thread::sleep_for(400ms);
    audio_->RequestEndMusic(true);
    // 1.2 s lets the 0.5 s win jingle repeat at least twice before the lose request.
    std::this_thread::sleep_for(1200ms);
    audio_->RequestEndMusic(false);
    std::this_thread::sleep_for(700ms);
    const auto pieces = PiecesIn(Captured());
    ASSERT_EQ(pieces.size(), 2u);
    ASSERT_TRUE(pieces.contains("WIN.MID"));
    ASSERT_TRUE(pieces.contains("LOSE.MID"));
    EXPECT_GE(pieces.at("WIN.MID").size(), 2u) << "the jingle starts again until the next request";
    EXPECT_LT(pieces.at("WIN.MID").back(), pieces.at("LOSE.MID").front());
}

TEST_F(AudioOutputTest, WithOnlySongThreeOnSongThreeFollowsItself) {
    ASSERT_NO_FATAL_FAILURE(StartMusic());
    // Only the third entry is non-zero, so only SONG3.MID may be chosen.
    const int songs[audio::kSongCount] = {0, 0, 1, 0, 0, 0};
    audio_->ApplySettings(audio::kAllMusic, 1, songs);
    audio_->RequestGameMusic();
    std::this_thread::sleep_for(1800ms);
    const auto pieces = PiecesIn(Captured());
    ASSERT_EQ(pieces.size(), 1u);
    const std::vector<std::size_t>& places = pieces.at("SONG3.MID");
    ASSERT_GE(places.size(), 3u);
    // Each round starts as the one before ends.
    for (std::size_t i = 1; i < places.size(); ++i) {
        // Consecutive starts must be 11025 frames apart, within 0.05 × 22050, about 1102 frames.
        EXPECT_NEAR(static_cast<double>(places[i] - places[i - 1]), static_cast<double>(Frames(kPieceSeconds)),
                    0.05 * kRate);
    }
}

TEST_F(AudioOutputTest, MusicStopsWhileTheProgramIsInactiveAndStartsAgainAfter) {
    ASSERT_NO_FATAL_FAILURE(StartMusic());
    audio_->RequestTitleMusic();
    std::this_thread::sleep_for(700ms);
    // The marks show in the capture where the program lost and regained
    // the focus.
    audio_->PlaySfx("mark.wav");
    audio_->SetApplicationActive(false);
    std::this_thread::sleep_for(700ms);
    audio_->PlaySfx("mark.wav");
    audio_->SetApplicationActive(true);
    std::this_thread::sleep_for(700ms);
    const std::vector<float> capture = Captured();
    const std::vector<std::size_t> marks = FindOccurrences(capture, MarkReference(), kSameSound);
    ASSERT_EQ(marks.size(), 2u);
    // Each mark is 0.1 s long, so left and returned are the moments each mark ended.
    const std::size_t left = marks[0] + Frames(0.1), returned = marks[1] + Frames(0.1);
    // Silent from the next poll after leaving until the mark of the return.
    EXPECT_EQ(FirstSound(capture, left + Frames(0.2)), marks[1]);
    const auto pieces = PiecesIn(capture);
    ASSERT_EQ(pieces.size(), 1u);
    const std::vector<std::size_t>& title = pieces.at("MAIN.MID");
    const auto after = std::find_if(title.begin(), title.end(), [&](std::size_t at) { return at >= returned; });
    ASSERT_NE(after, title.end()) << "the title did not start again";
    // The title must start again within 4410 frames of the return.
    EXPECT_LT(*after, returned + Frames(0.2));
    EXPECT_LT(title.front(), left) << "the title played before";
}

TEST_F(AudioOutputTest, APieceThatCannotBeReadLeavesTheMusicIdleUntilTheNextRequest) {
    // With every song removed, the game request has nothing it can play.
    for (int song = 1; song <= audio::kSongCount; ++song) {
        std::filesystem::remove(dir_.path() / "music" / ("SONG" + std::to_string(song) + ".MID"));
    }
    // An MThd header that says six bytes follow but gives only one, so WIN.MID cannot be read.
    WriteFile(dir_.path() / "music" / "WIN.MID", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0xFF});
    ASSERT_NO_FATAL_FAILURE(StartMusic());
    audio_->RequestGameMusic();
    std::this_thread::sleep_for(400ms);
    audio_->RequestEndMusic(true);
    std::this_thread::sleep_for(400ms);
    audio_->RequestTitleMusic();
    std::this_thread::sleep_for(700ms);
    const std::vector<float> capture = Captured();
    const auto pieces = PiecesIn(capture);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_TRUE(pieces.contains("MAIN.MID"));
    // The first sound in the capture must lie within about 220 frames of the title's first match.
    // That shows neither failed request produced any sound.
    EXPECT_NEAR(static_cast<double>(FirstSound(capture)), static_cast<double>(pieces.at("MAIN.MID").front()),
                0.01 * kRate)
        << "nothing sounded before the title";
}

}  // namespace
}  // namespace quillon::audio_test
