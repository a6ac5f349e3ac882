// The intro video: the AVI reader and the paced, skippable playback.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string_view>

#include "app/avi_reader.h"
#include "app/intro.h"
#include "app_test_support.h"
#include "platform/messages.h"

namespace quillon::app {
namespace {

using app_test::Bytes;
using namespace platform;

// Writes RIFF chunks with their sizes filled in when they end.
class Riff {
public:
    // The tag's characters are appended raw, with no terminator.
    void Tag(std::string_view tag) { bytes.insert(bytes.end(), tag.begin(), tag.end()); }
    // The lowest byte is written first (little-endian), as RIFF requires.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The offset of the zero size placeholder is pushed, so that the matching End can fill it in.
    // Chunks nest like a stack.
    void Begin(std::string_view id) {
        Tag(id);
        open_.push_back(bytes.size());
        U32(0);
    }
    void BeginList(std::string_view id, std::string_view type) {
        Begin(id);
        Tag(type);
    }
    void End() {
        const std::size_t at = open_.back();
        open_.pop_back();
        // The size counts everything after the four-byte size field. A list's type tag, written
        // after Begin, is therefore included.
        const auto size = static_cast<std::uint32_t>(bytes.size() - at - 4);
        std::memcpy(&bytes[at], &size, 4);
        // A chunk of odd length gets one pad byte that is not counted in its size, keeping the
        // next chunk on an even offset.
        if (size & 1) bytes.push_back(0);
    }
    Bytes bytes;

private:
    std::vector<std::size_t> open_;
};

struct AviOptions {
    std::uint32_t frameMicroseconds = 100'000;
    bool withIndex = true;
};

// The movi list starts with a chunk from another stream, which the reader must skip, followed by
// one 00dc chunk per frame. The idx1 chunk is written only when withIndex is set.
Bytes MakeAvi(const std::vector<Bytes>& frames, AviOptions options = {}) {
    Riff riff;
    riff.BeginList("RIFF", "AVI ");
    riff.BeginList("LIST", "hdrl");
    riff.Begin("avih");
    // The avih fields in order: frame time in microseconds; three unused fields; the total frame
    // count; three more; width and height; four reserved. That makes 14 fields, 56 bytes.
    riff.U32(options.frameMicroseconds);
    for (int i = 0; i < 3; ++i) riff.U32(0);
    riff.U32(static_cast<std::uint32_t>(frames.size()));
    for (int i = 0; i < 3; ++i) riff.U32(0);
    riff.U32(32);  // width
    riff.U32(16);  // height
    for (int i = 0; i < 4; ++i) riff.U32(0);
    riff.End();
    riff.End();
    riff.BeginList("LIST", "movi");
    // moviTag is the offset of the "movi" type tag. The index offsets below are measured from it,
    // so the skipped 01wb chunk sits at offset 4.
    const std::size_t moviTag = riff.bytes.size() - 4;
    std::vector<std::uint32_t> offsets;
    riff.Begin("01wb");  // another stream's chunk: not a frame
    riff.U32(0);
    riff.End();
    for (const Bytes& frame : frames) {
        // Each offset points at the frame's chunk id, not at its data.
        offsets.push_back(static_cast<std::uint32_t>(riff.bytes.size() - moviTag));
        riff.Begin("00dc");
        riff.bytes.insert(riff.bytes.end(), frame.begin(), frame.end());
        riff.End();
    }
    riff.End();
    if (options.withIndex) {
        riff.Begin("idx1");
        for (std::size_t i = 0; i < frames.size(); ++i) {
            riff.Tag("00dc");
            // 0x10 is the keyframe flag of an idx1 entry.
            riff.U32(0x10);
            riff.U32(offsets[i]);
            riff.U32(static_cast<std::uint32_t>(frames[i].size()));
        }
        riff.End();
    }
    riff.End();
    return riff.bytes;
}

std::vector<Bytes> ThreeFrames() {
    return {app_test::MakeJpeg(32, 16, 250, 0, 0), app_test::MakeJpeg(32, 16, 0, 250, 0),
            app_test::MakeJpeg(31, 16, 0, 0, 250)};  // odd size: padded chunk
}

// Reading through the index and walking the movi list must give the same frames, byte for byte.
// Asking for index 3, past the last frame, gives an empty span.
TEST(MjpegAvi, FindsTheFramesThroughTheIndexOrByWalkingTheList) {
    const std::vector<Bytes> frames = ThreeFrames();
    for (const bool withIndex : {true, false}) {
        SCOPED_TRACE(withIndex ? "indexed" : "no index");
        const auto avi = MjpegAvi::Parse(MakeAvi(frames, {.withIndex = withIndex}));
        ASSERT_TRUE(avi);
        EXPECT_EQ(avi->Width(), 32);
        EXPECT_EQ(avi->Height(), 16);
        EXPECT_EQ(avi->FrameTime(), std::chrono::microseconds(100'000));
        ASSERT_EQ(avi->FrameCount(), 3u);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto frame = avi->Frame(i);
            EXPECT_EQ(Bytes(frame.begin(), frame.end()), frames[i]) << i;
        }
        EXPECT_TRUE(avi->Frame(3).empty());
    }
}

TEST(MjpegAvi, RefusesDamagedFiles) {
    const Bytes good = MakeAvi(ThreeFrames());
    const auto damaged = [&](auto change) {
        Bytes b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // Bytes 4 to 7 hold the RIFF size. Setting byte 7 makes the file claim about 2 GB. Byte 8 is
    // the first letter of the "AVI " form type. Cutting the file to 100 bytes leaves only part of
    // the header list.
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", damaged([](Bytes& b) { b[0] = 'X'; })},
        {"not AVI", damaged([](Bytes& b) { b[8] = 'W'; })},
        {"RIFF size past the end", damaged([](Bytes& b) { b[7] = 0x7F; })},
        {"truncated to the header", Bytes(good.begin(), good.begin() + 100)},
        {"frame time zero", MakeAvi(ThreeFrames(), {.frameMicroseconds = 0})},
        {"no frames", MakeAvi({})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(MjpegAvi::Parse(c.bytes));
    }
}

TEST(MjpegAvi, IndexEntriesThatDoNotMatchTheirChunkEndTheClip) {
    Bytes bytes = MakeAvi(ThreeFrames());
    // rfind returns the last match, which is the idx1 chunk id written at the end of the file.
    const std::size_t index = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()).rfind("idx1");
    // The chunk header is 8 bytes and each index entry 16. Within an entry the offset is at byte
    // 8, so this changes the low byte of entry 1's offset. The clip keeps only the frames before
    // the first entry that does not match.
    bytes[index + 8 + 16 + 8] += 1;  // the second entry's offset is one byte off
    const auto avi = MjpegAvi::Parse(bytes);
    ASSERT_TRUE(avi);
    EXPECT_EQ(avi->FrameCount(), 1u);
}

TEST(MjpegAvi, TheShippedIntroIsReadable) {
    const auto avi = MjpegAvi::Read(app_test::DataDir() / "quillonlik30.avi");
    ASSERT_TRUE(avi);
    EXPECT_EQ(avi->Width(), 800);
    EXPECT_EQ(avi->Height(), 600);
    EXPECT_GT(avi->FrameCount(), 10u);
}

class IntroTest : public app_test::GfxFixture {
protected:
    IntroTest() {
        GfxSetMode(800, 600, 32, 0);
        GfxOpenDisplay();
        // The screen's callback counts each frame put on show in `shown`.
        screen = std::make_unique<ui::Screen>(folder.Path(), [this] { ++shown; });
    }

    bool Play(const Bytes& avi) {
        const auto file = folder.Path() / "intro.avi";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(avi.data()),
                                                    static_cast<std::streamsize>(avi.size()));
        // The bytes are written to a file first, so playback goes through the path-reading route.
        return PlayVideo(file, *screen, queue, clock);
    }

    // The leftover messages, in order.
    std::vector<std::uint32_t> Remaining() {
        std::vector<std::uint32_t> out;
        Msg msg;
        while (queue.PeekMessage(msg) && msg.message != WM_QUIT) out.push_back(msg.message);
        return out;
    }

    app_test::TempFolder folder;
    // The clock starts at 0, and the timed source hands out each message once the clock reaches
    // that message's time.
    ScriptedClock clock{0};
    app_test::TimedSource source{clock};
    MessageQueue queue{source, clock};
    std::unique_ptr<ui::Screen> screen;
    int shown = 0;
};

// Three frames at 100 ms each end at exactly 300 ms. No wait longer than 10 ms and no unlimited
// waits means the player waits in short, bounded steps. The mouse move at 50 ms and the key
// release at 60 ms are used up without stopping playback.
TEST_F(IntroTest, PlaysEveryFrameAtItsPaceWithoutSpinning) {
    source.At(50, {WM_MOUSEMOVE, 0, MakePointParam(5, 5)});  // other input neither stops nor stays
    source.At(60, {WM_KEYUP, VK_SPACE, 0});
    ASSERT_TRUE(Play(MakeAvi(ThreeFrames())));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(clock.Milliseconds(), 300u);
    EXPECT_LE(source.longestWaitMs, 10);
    EXPECT_EQ(source.unlimitedWaits, 0);
    // The low byte is read as blue and bits 16 to 23 as red, so blue must be high and red low, as
    // in the third frame.
    EXPECT_GT(display.Pixel(5, 5) & 0xFF, 200u) << "the last frame (blue) is on show";
    EXPECT_LT((display.Pixel(5, 5) >> 16) & 0xFF, 50u);
    EXPECT_TRUE(Remaining().empty());
}

TEST_F(IntroTest, AKeyOrALeftClickStopsItAndEarlierKeysDoNot) {
    struct Case {
        const char* name;
        Msg stop;
    };
    const Case cases[] = {
        {"key", {WM_KEYDOWN, VK_SPACE, 0}},
        {"system key", {WM_SYSKEYDOWN, VK_MENU, 0}},
        {"left click", {WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(3, 3)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown = 0;
        // This key is already queued before playback starts. It is discarded, not taken as a skip.
        queue.PostMessage({WM_KEYDOWN, VK_RETURN, 0});  // pressed before the clip: dropped
        // The clock keeps running from case to case, so the stop time is relative. At 150 ms,
        // frames 1 and 2 (shown at 0 and 100 ms) are on screen and frame 3 (due at 200 ms) is not,
        // hence shown == 2. The stop message itself is used up.
        source.At(clock.Milliseconds() + 150, c.stop);
        ASSERT_TRUE(Play(MakeAvi(ThreeFrames())));
        EXPECT_EQ(shown, 2);
        EXPECT_TRUE(Remaining().empty());
    }
}

// A close at 20 ms ends playback after the first frame. Unlike a key, WM_CLOSE is left in the
// queue.
TEST_F(IntroTest, CloseRequestsStopItAndReachTheMainLoop) {
    source.At(20, {WM_CLOSE, 0, 0});
    ASSERT_TRUE(Play(MakeAvi(ThreeFrames())));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Remaining(), std::vector<std::uint32_t>{WM_CLOSE});
}

TEST_F(IntroTest, MissingOrDamagedVideoIsSkippedSilently) {
    EXPECT_FALSE(PlayVideo(folder.Path() / "none.avi", *screen, queue, clock));
    // A missing file and 100 bytes of 7 both return false with no frame shown and no time used.
    EXPECT_FALSE(Play(Bytes(100, 7)));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(clock.Milliseconds(), 0u);

    std::vector<Bytes> frames = ThreeFrames();
    // The index still carries the shortened size, so the clip parses. Decoding frame 1 fails after
    // frame 0 is shown, and PlayVideo still returns true.
    frames[1].resize(frames[1].size() / 2);  // a damaged frame ends the clip
    EXPECT_TRUE(Play(MakeAvi(frames)));
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace quillon::app
