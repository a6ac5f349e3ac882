#include "app/app_services.h"

#include "app/strings.h"

namespace quillon::app {

using namespace platform;

// The answer of a message box's OK button.
constexpr int kButtonOk = 1;

AppServices::AppServices(MessageQueue& queue, const Clock& clock, Display* display,
                         std::filesystem::path undoFolder, audio::AudioSystem* audio)
    : queue_(queue), clock_(clock), display_(display), undoFolder_(std::move(undoFolder)), audio_(audio) {}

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

// No end screen or high-score table yet: these do nothing, and the
// high-score window answers that no other deal was asked for.
void AppServices::ShowEndScreen(bool) {}
void AppServices::AddHighScore(std::string_view, std::string_view, int) {}
int AppServices::ShowHighScores(std::string_view, bool) { return 0; }

void AppServices::PostEscape() {
    const KeyCode escape{VK_ESCAPE, SC_ESCAPE, false};
    queue_.PostMessage({WM_KEYDOWN, static_cast<std::uintptr_t>(VK_ESCAPE), MakeKeyParam(escape, {})});
}

void AppServices::PostQuit() { queue_.PostMessage({WM_CLOSE, 0, 0}); }

bool AppServices::AutoGameOver() const { return prefs_.autoGameOver != 0; }

std::string AppServices::LocalString(int id) const { return LoadLocalString(id); }

}  // namespace quillon::app
