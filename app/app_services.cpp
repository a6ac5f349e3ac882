#include "app/app_services.h"

#include "app/high_scores.h"
#include "app/strings.h"
#include "ui/high_score_window.h"

namespace quillon::app {

using namespace platform;

// The answer of a message box's OK button.
constexpr int kButtonOk = 1;

AppServices::AppServices(MessageQueue& queue, const Clock& clock, Display* display,
                         std::filesystem::path undoFolder, Store* store, audio::AudioSystem* audio)
    : queue_(queue),
      clock_(clock),
      display_(display),
      undoFolder_(std::move(undoFolder)),
      store_(store),
      audio_(audio) {}

void AppServices::PlaySfx(std::string_view name) {
    if (audio_ != nullptr) audio_->PlaySfx(name);
}

void AppServices::RequestEndMusic(bool won) {
    if (audio_ != nullptr) audio_->RequestEndMusic(won);
}

void AppServices::ApplySoundPreferences() {
    if (audio_ != nullptr) audio_->ApplySettings(prefs_.musicEnabled, prefs_.soundEnabled, prefs_.songEnabled);
}

void AppServices::RequestTitleMusic() {
    if (audio_ != nullptr) audio_->RequestTitleMusic();
}

void AppServices::RequestGameMusic() {
    if (audio_ != nullptr) audio_->RequestGameMusic();
}

void AppServices::SetApplicationActive(bool active) {
    if (audio_ != nullptr) audio_->SetApplicationActive(active);
}

void AppServices::ConfineCursor(const Rect& area) {
    if (display_ == nullptr) return;
    display_->ClipCursor(PageRect{area.left, area.top, area.right - 1, area.bottom - 1});
}

void AppServices::ReleaseCursor() {
    if (display_ != nullptr) display_->ReleaseCursorClip();
}

void AppServices::PaceFrame() {
    if (display_ != nullptr) display_->ShowSlideFrame();
}

// Until the toolkit's message box exists the message is not shown and the
// box answers as if OK had been pressed.
int AppServices::ShowMessageBox(int, int) { return kButtonOk; }

// No end screen yet: it does nothing.
void AppServices::ShowEndScreen(bool) {}

void AppServices::AddHighScore(std::string_view gameName, std::string_view player, int score) {
    if (store_ != nullptr) app::AddHighScore(*store_, gameName, player, score);
}

int AppServices::ShowHighScores(std::string_view gameName, bool endOfGame) {
    std::vector<HighScoreLine> lines;
    if (store_ != nullptr) {
        for (HighScore& entry : ReadHighScores(*store_, gameName)) lines.push_back({std::move(entry.name), entry.score});
    }
    HighScoreWindow window([](int id) { return LoadLocalString(id); }, gameName, std::move(lines), endOfGame, [&] {
        if (store_ != nullptr) ClearHighScores(*store_, gameName);
    });
    return window.RunModal(queue_);
}

void AppServices::PostEscape() {
    const KeyCode escape{VK_ESCAPE, SC_ESCAPE, false};
    queue_.PostMessage({WM_KEYDOWN, static_cast<std::uintptr_t>(VK_ESCAPE), MakeKeyParam(escape, {})});
}

void AppServices::PostQuit() { queue_.PostMessage({WM_CLOSE, 0, 0}); }

bool AppServices::AutoGameOver() const { return prefs_.autoGameOver != 0; }

std::string AppServices::LocalString(int id) const { return LoadLocalString(id); }

}  // namespace quillon::app
