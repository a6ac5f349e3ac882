// Everything else a game reaches outside the engine: time, sound and music,
// the cursor, message boxes and end screens, high scores, preferences,
// strings, and the private folder for undo snapshots.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/card.h"
#include "engine/clock.h"

namespace quillon {

// Result of the high-score window when the player asks to play again.
inline constexpr int kPlayAgain = 2002;
// Message box with one OK button.
inline constexpr int kMessageBoxOk = 16;

class GameServices : public CalendarClock {
public:
    // Plays one effect of the SFX folder to its end ("invalid.wav").
    virtual void PlaySfx(std::string_view name) = 0;

    // Keeps the pointer inside `area` (page coordinates, right and bottom
    // exclusive) until released.
    virtual void ConfineCursor(const Rect& area) = 0;
    virtual void ReleaseCursor() = 0;
    // Called once per animation frame, after the frame was presented, so that
    // a slide takes a visible time; nothing in tests and in the driver.
    virtual void PaceFrame() = 0;

    // Shows string `stringId` in a modal message box of `style`; the result
    // is the button chosen.
    virtual int ShowMessageBox(int stringId, int style) = 0;
    // A modal window titled `title` that shows `cards` and lets the player
    // pick one: the index of the card picked, or none when the player
    // declines. Declines when there is no window to show.
    virtual std::optional<int> ChooseCard(std::string_view /*title*/, std::span<const Card> /*cards*/) {
        return std::nullopt;
    }
    virtual void RequestEndMusic(bool won) = 0;
    virtual void ShowEndScreen(bool won) = 0;
    virtual void AddHighScore(std::string_view gameName, std::string_view player, int score) = 0;
    // The high-score window of a game; kPlayAgain when the player asked for
    // another deal.
    virtual int ShowHighScores(std::string_view gameName, bool endOfGame) = 0;
    // The tenth-best final score of a game, which a score must beat to enter
    // its table; 0 while the table has fewer than ten entries.
    virtual int TenthHighScore(std::string_view /*gameName*/) const { return 0; }

    // Both are posted and carried out by the main loop after the current
    // handler has returned, since either may destroy the game.
    virtual void PostEscape() = 0;
    virtual void PostQuit() = 0;

    virtual bool AutoGameOver() const = 0;
    virtual std::string PlayerName() const = 0;
    // A numbered user-visible text; empty when missing.
    virtual std::string LocalString(int id) const = 0;
    // A folder that holds nothing but this program's undo snapshots.
    virtual std::filesystem::path UndoFolder() const = 0;
};

// The in-game menu bar, as far as the game needs it.
class GameMenu {
public:
    virtual ~GameMenu() = default;
    // True while one of its drop-down menus is open.
    virtual bool IsOpen() const = 0;
    // Rebuilds the first menu so that the pause item shows the other text.
    virtual void ShowPaused(bool paused) = 0;
};

}  // namespace quillon
