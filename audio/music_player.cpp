/*
 * Runs a thread that turns posted requests into MIDI pieces rendered into the mixer's music queue.
 * Public calls only store atomics and wake the thread. Each pass of Run calls Serve, which keeps,
 * stops or starts a piece, and then RenderAhead, which fills the queue chunk by chunk. The thread
 * then sleeps until woken, or for 20 ms while playing and 100 ms otherwise. A request whose piece
 * failed is not retried until the request count changes.
 */
#include "audio/music_player.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <vector>

#include "engine/random.h"
#include "platform/memory.h"

namespace quillon::audio {
namespace {

// How much the thread renders at a time, and how often it tops up the music
// queue while a piece plays.
constexpr int kChunkFrames = 512;
constexpr std::chrono::milliseconds kRefillInterval{20};
// A random source stuck on songs that are not eligible gives way to a plain
// walk through the songs after this many draws.
constexpr int kMaxDraws = 1000;

bool IsJingle(MusicRequest request) { return request == MusicRequest::Won || request == MusicRequest::Lost; }

}  // namespace

std::optional<int> PickSong(const SongSwitches& enabled, int last, const std::function<int()>& random) {
    const auto count = std::count(enabled.begin(), enabled.end(), true);
    if (count == 0) return std::nullopt;
    // A song is eligible when it is switched on and, unless it is the only one on, is not the last
    // one played.
    const auto eligible = [&](int song) { return enabled[static_cast<std::size_t>(song)] && (count == 1 || song != last); };
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const int song = random() % kSongCount;
        if (eligible(song)) return song;
    }
    // Reached only when every random draw missed. The walk starts after last, so with last -1 it
    // tries song 1 first and song 0 last.
    for (int step = 1; step <= kSongCount; ++step) {
        const int song = (std::max(last, 0) + step) % kSongCount;
        if (eligible(song)) return song;
    }
    return std::nullopt;
}

std::string MusicFileName(MusicRequest request, int song) {
    switch (request) {
        case MusicRequest::Title: return "MAIN.MID";
        // Songs count from 0 but files from 1, so song 2 plays SONG3.MID.
        case MusicRequest::GameSongs: return "SONG" + std::to_string(song + 1) + ".MID";
        case MusicRequest::Won: return "WIN.MID";
        case MusicRequest::Lost: return "LOSE.MID";
    }
    return {};
}

MusicPlayer::MusicPlayer(Mixer& mixer, int rate, std::filesystem::path musicFolder, std::filesystem::path soundFont,
                         std::ostream& err)
    : mixer_(mixer), rate_(rate), musicFolder_(std::move(musicFolder)), soundFont_(std::move(soundFont)) {
    // Started in the body, after every member is set up. err is held by reference by the thread.
    thread_ = std::thread([this, &err] { Run(err); });
}

MusicPlayer::~MusicPlayer() {
    // Waking lets the thread see exit at once instead of after its sleep.
    exit_.store(true);
    Wake();
    thread_.join();
}

void MusicPlayer::RequestTitleMusic() { Request(MusicRequest::Title, Preference() == kAllMusic); }

void MusicPlayer::RequestGameMusic() { Request(MusicRequest::GameSongs, Preference() == kAllMusic); }

void MusicPlayer::RequestEndMusic(bool won) {
    const int preference = Preference();
    // Whether the piece is wanted is fixed from the preference at request time. MayStart checks
    // the preference again before starting.
    Request(won ? MusicRequest::Won : MusicRequest::Lost, preference == kAllMusic || preference == kJinglesOnly);
}

void MusicPlayer::Request(MusicRequest request, bool wanted) {
    request_.store(static_cast<int>(request));
    wanted_.store(wanted);
    // A new count no longer equals failedRequest_, so a piece that failed is tried again.
    requestCount_.fetch_add(1);
    Wake();
}

void MusicPlayer::SetSongEnabled(int index, bool enabled) {
    if (index < 0 || index >= kSongCount) return;
    songs_[static_cast<std::size_t>(index)].store(enabled);
    Wake();
}

void MusicPlayer::SetApplicationActive(bool active) {
    active_.store(active);
    Wake();
}

void MusicPlayer::Wake() {
    {
        std::lock_guard lock(wakeMutex_);
        // The flag is set under the mutex, so a wake that arrives while the thread is busy is not
        // lost before it waits.
        woken_ = true;
    }
    wakeUp_.notify_one();
}

void MusicPlayer::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock lock(wakeMutex_);
    wakeUp_.wait_for(lock, timeout, [this] { return woken_; });
    woken_ = false;
}

void MusicPlayer::Run(std::ostream& err) {
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    std::string error = "no SoundFont is installed";
    std::unique_ptr<MidiRenderer> renderer;
    if (!soundFont_.empty()) renderer = MidiRenderer::Create(soundFont_, rate_, error);
    if (!renderer) err << "No music: " << error << ".\n";
    // Reading the SoundFont leaves megabytes of passing buffers behind.
    platform::ReturnFreedMemory();
    ready_.store(renderer != nullptr);
    while (!exit_.load()) {
        if (renderer) {
            Serve(*renderer);
            RenderAhead(*renderer);
        }
        WaitForWork(playing_ ? kRefillInterval : kPollInterval);
    }
    // playing_ is only ever set with a renderer, so one exists here.
    if (playing_) StopPiece(*renderer);
}

void MusicPlayer::Serve(MidiRenderer& renderer) {
    const auto request = static_cast<MusicRequest>(request_.load());
    if (!wanted_.load()) {
        if (playing_) StopPiece(renderer);
        return;
    }
    if (playing_ && KeepsPlaying(request)) return;
    // Also reached when the piece has ended, so an ended piece is stopped and started again: a
    // jingle repeats, and in-game music draws a new song.
    if (playing_) StopPiece(renderer);
    // Set even when nothing starts, so KeepsPlaying compares against the latest request.
    served_ = request;
    if (failedRequest_ == requestCount_.load() || !MayStart(request)) return;
    StartPiece(renderer, request);
}

bool MusicPlayer::KeepsPlaying(MusicRequest request) const {
    // False once the piece ended, the request changed, the program went inactive, or the playing
    // in-game song was switched off.
    return !ended_ && request == served_ && active_.load() &&
           (request != MusicRequest::GameSongs || SongEnabled(lastSong_));
}

bool MusicPlayer::MayStart(MusicRequest request) const {
    const int preference = Preference();
    return active_.load() && (preference == kAllMusic || (IsJingle(request) && preference == kJinglesOnly));
}

void MusicPlayer::StartPiece(MidiRenderer& renderer, MusicRequest request) {
    // Other requests keep the last song number; their file name does not use it.
    int song = lastSong_;
    if (request == MusicRequest::GameSongs) {
        SongSwitches enabled{};
        for (int i = 0; i < kSongCount; ++i) enabled[static_cast<std::size_t>(i)] = SongEnabled(i);
        const std::optional<int> pick = PickSong(enabled, lastSong_, NextRandom);
        // With no song switched on nothing plays, and the next Serve tries again.
        if (!pick) return;
        song = lastSong_ = *pick;
    }
    if (!renderer.Start(musicFolder_ / MusicFileName(request, song))) {
        failedRequest_ = requestCount_.load();
        return;
    }
    playing_ = true;
    ended_ = false;
}

// A piece that ended has already handed all of itself to the mixer; any
// other is cut off, with what it had queued.
void MusicPlayer::StopPiece(MidiRenderer& renderer) {
    renderer.Stop();
    if (!ended_) mixer_.ClearMusic();
    playing_ = false;
}

void MusicPlayer::RenderAhead(MidiRenderer& renderer) {
    std::vector<std::int16_t> chunk(static_cast<std::size_t>(kChunkFrames) * kOutputChannels);
    // Fills in whole chunks only: with 4096 frames free, eight chunks are queued; with 1000 free,
    // one is queued and 488 stay free.
    while (playing_ && !ended_ && mixer_.MusicSpace() >= kChunkFrames) {
        renderer.Render(chunk.data(), kChunkFrames);
        mixer_.QueueMusic(chunk.data(), kChunkFrames);
        // The chunk that reaches the end is queued whole, and its later frames are what still
        // rings.
        if (!renderer.Ended()) continue;
        ended_ = true;
        // A file with nothing to play would otherwise start again at once,
        // over and over: it waits for the next request instead.
        if (!renderer.Sounded()) failedRequest_ = requestCount_.load();
    }
}

}  // namespace quillon::audio
