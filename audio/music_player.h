// Background music on a thread of its own. The program posts one of four
// requests (title theme, in-game songs, win jingle, lose jingle) and sets the
// music preference, the six song switches and whether the program is the
// active application; the thread notices within 100 ms, stops what is
// playing and starts the piece asked for. Every piece starts again when it
// ends; in-game songs follow each other in random order, never the same one
// twice in a row while more than one is switched on.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "audio/midi_renderer.h"
#include "audio/mixer.h"

namespace quillon::audio {

enum class MusicRequest { Title = 0, GameSongs = 1, Won = 2, Lost = 3 };

// The music preference: every piece, only the win and lose jingles, or
// (any other value) none.
inline constexpr int kAllMusic = 1;
inline constexpr int kJinglesOnly = 2;
inline constexpr int kNoMusic = 0;

inline constexpr int kSongCount = 6;
using SongSwitches = std::array<bool, kSongCount>;

// The song (0..5, file "SONG<n+1>.MID") to play after `last` (-1 for none):
// drawn with `random` among the switched-on songs, and other than `last`
// when more than one is on. nullopt when no song is on.
std::optional<int> PickSong(const SongSwitches& enabled, int last, const std::function<int()>& random);

// The file of a request, in the music folder; for in-game songs that of `song`.
std::string MusicFileName(MusicRequest request, int song);

class MusicPlayer {
public:
    // The longest the thread sleeps before it looks at the requests again.
    static constexpr std::chrono::milliseconds kPollInterval{100};

    // Starts the thread, which loads `soundFont` and then renders into
    // `mixer`'s music stream at `rate`. Without a synthesiser it says why on
    // `err` (once) and stays silent.
    MusicPlayer(Mixer& mixer, int rate, std::filesystem::path musicFolder, std::filesystem::path soundFont,
                std::ostream& err);
    // Asks the thread to end and waits for it.
    ~MusicPlayer();
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    void RequestTitleMusic();
    void RequestGameMusic();
    void RequestEndMusic(bool won);

    void SetPreference(int preference) { preference_.store(preference); }
    int Preference() const { return preference_.load(); }
    void SetSongEnabled(int index, bool enabled);
    void SetApplicationActive(bool active);
    // The synthesiser is loaded and the thread serves requests.
    bool Ready() const { return ready_.load(); }

private:
    void Request(MusicRequest request, bool wanted);
    void Wake();
    void Run(std::ostream& err);
    void WaitForWork(std::chrono::milliseconds timeout);
    void Serve(MidiRenderer& renderer);
    bool KeepsPlaying(MusicRequest request) const;
    bool MayStart(MusicRequest request) const;
    void StartPiece(MidiRenderer& renderer, MusicRequest request);
    void StopPiece(MidiRenderer& renderer);
    void RenderAhead(MidiRenderer& renderer);
    bool SongEnabled(int index) const {
        return index >= 0 && index < kSongCount && songs_[static_cast<std::size_t>(index)].load();
    }

    Mixer& mixer_;
    const int rate_;
    const std::filesystem::path musicFolder_;
    const std::filesystem::path soundFont_;

    // Written by the program, read by the thread.
    std::atomic<int> request_{static_cast<int>(MusicRequest::Title)};
    std::atomic<bool> wanted_{false};
    std::atomic<bool> exit_{false};
    std::atomic<int> preference_{kAllMusic};
    std::array<std::atomic<bool>, kSongCount> songs_{true, true, true, true, true, true};
    std::atomic<bool> active_{true};
    // Counts the requests, so that a piece that cannot be played is tried
    // again only when asked for again.
    std::atomic<unsigned> requestCount_{0};
    std::atomic<bool> ready_{false};

    std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;

    // The thread's own state.
    bool playing_ = false;
    bool ended_ = false;
    MusicRequest served_ = MusicRequest::Title;
    int lastSong_ = -1;
    std::optional<unsigned> failedRequest_;

    std::thread thread_;
};

}  // namespace quillon::audio
