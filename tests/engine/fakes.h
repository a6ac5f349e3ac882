// Recording stand-ins for the canvas and the services, for engine tests.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/services.h"

namespace quillon::test {

// Logs every call as a short line ("card 10,20 K3", "save 0,0,52,82", ...).
class RecordingCanvas : public CardCanvas {
public:
    // A saved-pixels record that holds only the area and whether SavePixels ever filled it; no
    // real pixels are stored.
    struct Pixels : SavedPixels {
        Rect area;
        bool saved = false;
    };

    std::unique_ptr<SavedPixels> NewSavedPixels() override;
    void SavePixels(const Rect& area, SavedPixels& into) override;
    void RestorePixels(const SavedPixels& from) override;
    void DrawCard(Point at, Card card) override;
    void DrawDarkCard(Point at, Card card) override;
    void DrawCardBack(Point at, int back) override;
    void MarkDirty(const Rect& area) override;
    void Present() override { log.push_back("present"); }
    void DrawScorePanel(std::string_view firstLine, std::string_view secondLine) override;
    void DrawStatusBar(std::string_view left, std::string_view right, bool clear) override;

    // Lines of the log that start with `prefix`.
    std::vector<std::string> Lines(std::string_view prefix) const;

    // One line per call, in call order. Tests compare it whole or clear it to start a fresh check.
    std::vector<std::string> log;
    // Set when a restore put back pixels that were never saved.
    bool restoredUnsaved = false;
};

// Scripted services. Every query returns a public field that a test can set beforehand, and every
// action is appended to a public vector or counter for later checks.
class FakeServices : public GameServices {
public:
    FakeServices();
    ~FakeServices() override;
    // Copying is deleted because each instance owns `folder` and removes it in its destructor; a
    // copy would delete the same folder twice.
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    std::int64_t NowSeconds() const override { return now; }
    void PlaySfx(std::string_view name) override { sounds.emplace_back(name); }
    void ConfineCursor(const Rect& area) override {
        confinements.push_back(area);
        cursorConfined = true;
    }
    void ReleaseCursor() override { cursorConfined = false; }
    void PaceFrame() override { ++paced; }
    int ShowMessageBox(int stringId, int style) override {
        messageBoxes.push_back({stringId, style});
        // Always answers 1, whatever the box. The tests compare that answer with kMessageBoxOk.
        return 1;
    }
    std::optional<int> ChooseCard(std::string_view title, std::span<const Card> cards) override {
        cardChoosers.push_back({std::string(title), std::vector<Card>(cards.begin(), cards.end())});
        // The same preset answer for every chooser; it stays nullopt until a test sets
        // `cardChoice`.
        return cardChoice;
    }
    void RequestEndMusic(bool won) override { endMusic.push_back(won); }
    void ShowEndScreen(bool won) override { endScreens.push_back(won); }
    void AddHighScore(std::string_view gameName, std::string_view player, int score) override {
        highScores.push_back(std::string(gameName) + "/" + std::string(player) + "/" + std::to_string(score));
    }
    int ShowHighScores(std::string_view gameName, bool endOfGame) override {
        highScoreWindows.push_back(std::string(gameName) + (endOfGame ? " end" : " menu"));
        // Defaults to 2000. Setting it to kPlayAgain makes the end-of-deal path start a new deal.
        return highScoreResult;
    }
    // The game name is ignored, so a single threshold applies to every game.
    int TenthHighScore(std::string_view) const override { return tenthHighScore; }
    void PostEscape() override { ++escapes; }
    void PostQuit() override { ++quits; }
    bool AutoGameOver() const override { return autoGameOver; }
    std::string PlayerName() const override { return "Tester"; }
    std::string LocalString(int id) const override;
    // Tests may point this at an unusable path, but they must restore it before the destructor
    // runs so the real temp folder is still removed.
    std::filesystem::path UndoFolder() const override { return folder; }

    // Fake clock in whole seconds. Tests move time forward with `services.now += n`.
    std::int64_t now = 1'700'000'000;
    std::vector<std::string> sounds;
    std::vector<Rect> confinements;
    bool cursorConfined = false;
    int paced = 0;
    // (string id, style) of each message box, in the order they were shown.
    std::vector<std::pair<int, int>> messageBoxes;
    // Every card chooser shown (title, cards), and the answer each one gives.
    std::vector<std::pair<std::string, std::vector<Card>>> cardChoosers;
    std::optional<int> cardChoice;
    std::vector<bool> endMusic;
    std::vector<bool> endScreens;
    std::vector<std::string> highScores;
    std::vector<std::string> highScoreWindows;
    int highScoreResult = 2000;
    int tenthHighScore = 0;
    int escapes = 0;
    int quits = 0;
    // True by default, so a blocked deal ends by itself.
    bool autoGameOver = true;
    // Filled by the constructor. Ids 24 and 44 to 49 are the texts the panel and end-of-deal tests
    // expect.
    std::map<int, std::string> strings;
    std::filesystem::path folder;
};

}  // namespace quillon::test
