// What a game reaches outside the engine, as this program provides it: the
// clock, the cursor, frame pacing, sound effects and music, the player and
// texts, message boxes and the win and lose screens drawn by the toolkit, the
// high-score tables and their window, posting Escape and quit to the main
// loop, and the undo folder.
#pragma once

#include <filesystem>
#include <string>

#include "app/preferences.h"
#include "audio/audio_system.h"
#include "engine/card_images.h"
#include "engine/services.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/message_queue.h"
#include "platform/store.h"

namespace quillon::app {

class AppServices final : public GameServices {
public:
    // `display` is nullptr when running headless (the test driver): then the
    // cursor and frame pacing are left alone. The end screens come from the
    // artwork of `dataFolder`. Without a `store` no score is kept and the
    // high-score window shows an empty table. `audio` is nullptr when the
    // program runs silent.
    AppServices(platform::MessageQueue& queue, const platform::Clock& clock, platform::Display* display,
                std::filesystem::path undoFolder, std::filesystem::path dataFolder, platform::Store* store,
                audio::AudioSystem* audio);

    std::int64_t NowSeconds() const override { return clock_.CalendarSeconds(); }

    void PlaySfx(std::string_view name) override;
    void ConfineCursor(const Rect& area) override;
    void ReleaseCursor() override;
    void PaceFrame() override;

    // Both run on the toolkit and need it started; without it the box
    // answers as its first button would and the screen is skipped.
    int ShowMessageBox(int stringId, int style) override;
    // Shows the cards with the pictures set by SetCardImages; declines
    // without them or without the toolkit.
    std::optional<int> ChooseCard(std::string_view title, std::span<const Card> cards) override;
    void SetCardImages(CardImages* cards) { cardImages_ = cards; }
    void RequestEndMusic(bool won) override;
    // The table comes back when the screen ends.
    void ShowEndScreen(bool won) override;
    void AddHighScore(std::string_view gameName, std::string_view player, int score) override;
    int ShowHighScores(std::string_view gameName, bool endOfGame) override;
    int TenthHighScore(std::string_view gameName) const override;

    void PostEscape() override;
    void PostQuit() override;

    bool AutoGameOver() const override;
    std::string PlayerName() const override { return prefs_.playerName; }
    std::string LocalString(int id) const override;
    std::filesystem::path UndoFolder() const override { return undoFolder_; }

    // The current player's preferences, kept for the whole run.
    Preferences& Prefs() { return prefs_; }
    // nullptr when the program runs silent.
    audio::AudioSystem* Audio() const { return audio_; }
    const Preferences& Prefs() const { return prefs_; }

    // The player's sound and music switches to the audio.
    void ApplySoundPreferences();
    // The music of the title screen and of a game, and whether the program
    // is the active application (music stops while it is not).
    void RequestTitleMusic();
    void RequestGameMusic();
    void SetApplicationActive(bool active);

private:
    platform::MessageQueue& queue_;
    const platform::Clock& clock_;
    platform::Display* display_;
    std::filesystem::path undoFolder_;
    std::filesystem::path dataFolder_;
    platform::Store* store_;
    audio::AudioSystem* audio_;
    CardImages* cardImages_ = nullptr;
    Preferences prefs_;
};

}  // namespace quillon::app
