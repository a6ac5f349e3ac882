/*
 * Implements the game services on this program's queue, clock, display, store and audio. Each
 * pointer member may be nullptr and is checked before use: the call then does nothing or returns a
 * fallback. Message box, card choice, end screen and high scores each run a toolkit window modally
 * on the shared queue_. The sound, automatic-end and player-name calls read prefs_, and ChooseCard
 * shows nothing until SetCardImages has given it pictures.
 */
#include "app/app_services.h"

#include "app/high_scores.h"
#include "app/strings.h"
#include "ui/card_choice_dialog.h"
#include "ui/end_screen.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_toolkit.h"
#include "ui/high_score_window.h"

namespace quillon::app {

using namespace platform;

namespace {

// The answers of the first button of each message box style.
int FirstButtonResult(int style) {
    // Used when no box can be shown, so the caller gets the answer the first button would have
    // given; an unknown style answers 1.
    switch (style) {
        case kMessageBoxClose: return 2;
        case kMessageBoxYesNo: return 5;
        default: return 1;
    }
}

// The title of the boxes a game shows: it tells the player that the deal is over.
constexpr int kMessageBoxTitleString = 17;

// The whole page with its last column and row given inclusively, hence width and height minus one.
constexpr UiRect kWholePage{0, ui::kPageWidth - 1, 0, ui::kPageHeight - 1};

}  // namespace

// Queue and clock are kept as references and must outlive this object; the folders are moved in
// and the pointers kept as given, with nothing here deleting them.
AppServices::AppServices(MessageQueue& queue, const Clock& clock, Display* display,
                         std::filesystem::path undoFolder, std::filesystem::path dataFolder, Store* store,
                         audio::AudioSystem* audio)
    : queue_(queue),
      clock_(clock),
      display_(display),
      undoFolder_(std::move(undoFolder)),
      dataFolder_(std::move(dataFolder)),
      store_(store),
      audio_(audio) {}

void AppServices::PlaySfx(std::string_view name) {
    if (audio_ != nullptr) audio_->PlaySfx(name);
}

void AppServices::RequestEndMusic(bool won) {
    if (audio_ != nullptr) audio_->RequestEndMusic(won);
}

void AppServices::ApplySoundPreferences() {
    // Reads the three switches from prefs_ at the moment of the call, so edits made through
    // Prefs() reach the audio only when this runs.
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
    // The area's right and bottom edges are treated as exclusive and the clip's as inclusive, so
    // both shrink by one: an area from 10 to 20 clips the cursor to 10..19.
    display_->ClipCursor(PageRect{area.left, area.top, area.right - 1, area.bottom - 1});
}

void AppServices::ReleaseCursor() {
    if (display_ != nullptr) display_->ReleaseCursorClip();
}

void AppServices::PaceFrame() {
    if (display_ != nullptr) display_->ShowSlideFrame();
}

int AppServices::ShowMessageBox(int stringId, int style) {
    if (!UiInitialised()) return FirstButtonResult(style);
    // The title is always the shared title string and the body is the caller's string; RunModal
    // runs on queue_ and returns the button's answer.
    UiMessageBox box(LoadLocalString(kMessageBoxTitleString), style, LoadLocalString(stringId));
    return box.RunModal(queue_);
}

std::optional<int> AppServices::ChooseCard(std::string_view title, std::span<const Card> cards) {
    // An empty card list also declines, so the dialog never opens with nothing to choose.
    if (!UiInitialised() || cardImages_ == nullptr || cards.empty()) return std::nullopt;
    CardChoiceDialog dialog(*cardImages_, [](int id) { return LoadLocalString(id); }, title, cards);
    // Any ending other than acceptance, such as a cancel, gives nullopt rather than a choice.
    if (dialog.RunModal(queue_) != UiDialog::kAccepted) return std::nullopt;
    return dialog.Choice();
}

void AppServices::ShowEndScreen(bool won) {
    // ui is a reference, so the check after Show sees the toolkit's state as it is then, not as it
    // was before the screen ran.
    const UiServices& ui = UiGetServices();
    if (!UiInitialised() || ui.presenter == nullptr) return;
    GfxSetActiveBuffer(UiDrawingBuffer());
    // The whole page is saved before the end screen draws over it, so the table can be put back
    // afterwards.
    SavedBackground table;
    table.Save(kWholePage);
    EndScreen(UiDrawingBuffer(), *ui.presenter, queue_, clock_, dataFolder_, ui.windowProcedure).Show(won);
    // A window closed meanwhile has taken the toolkit and its page with it.
    if (!UiInitialised() || ui.presenter == nullptr) return;
    // The drawing buffer is selected again so the saved table is restored into the toolkit's page.
    GfxSetActiveBuffer(UiDrawingBuffer());
    table.Restore();
    // Marking the whole page dirty and flushing shows the restored table at once.
    ui.presenter->AddDirtyRect(kWholePage);
    ui.presenter->FlushDirty();
}

void AppServices::AddHighScore(std::string_view gameName, std::string_view player, int score) {
    if (store_ != nullptr) app::AddHighScore(*store_, gameName, player, score);
}

int AppServices::ShowHighScores(std::string_view gameName, bool endOfGame) {
    std::vector<HighScoreLine> lines;
    if (store_ != nullptr) {
        // Each stored entry becomes a display line, its name moved; without a store the table
        // stays empty but the window still opens.
        for (HighScore& entry : ReadHighScores(*store_, gameName)) lines.push_back({std::move(entry.name), entry.score});
    }
    // The last lambda clears the table on request; it captures this and gameName by reference,
    // which holds because the window lives only inside this call.
    HighScoreWindow window([](int id) { return LoadLocalString(id); }, gameName, std::move(lines), endOfGame, [&] {
        if (store_ != nullptr) ClearHighScores(*store_, gameName);
    });
    return window.RunModal(queue_);
}

int AppServices::TenthHighScore(std::string_view gameName) const {
    return store_ != nullptr ? app::TenthHighScore(*store_, gameName) : 0;
}

void AppServices::PostEscape() {
    // A full key-down with virtual and scan codes, so the main loop handles it as if the player
    // had pressed Escape.
    const KeyCode escape{VK_ESCAPE, SC_ESCAPE, false};
    queue_.PostMessage({WM_KEYDOWN, static_cast<std::uintptr_t>(VK_ESCAPE), MakeKeyParam(escape, {})});
}

// Posted rather than acted on, so the close happens on a later pass of the message loop, not
// inside the caller.
void AppServices::PostQuit() { queue_.PostMessage({WM_CLOSE, 0, 0}); }

// Stored as an int; any nonzero value counts as on.
bool AppServices::AutoGameOver() const { return prefs_.autoGameOver != 0; }

std::string AppServices::LocalString(int id) const { return LoadLocalString(id); }

}  // namespace quillon::app
