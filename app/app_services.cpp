#include "app/app_services.h"

#include "app/strings.h"
#include "ui/end_screen.h"
#include "ui/message_box.h"
#include "ui/screen.h"
#include "ui/ui_toolkit.h"

namespace quillon::app {

using namespace platform;

namespace {

// The answers of the first button of each message box style.
int FirstButtonResult(int style) {
    switch (style) {
        case kMessageBoxClose: return 2;
        case kMessageBoxYesNo: return 5;
        default: return 1;
    }
}

// The title of the boxes a game shows: it tells the player that the deal is over.
constexpr int kMessageBoxTitleString = 17;

constexpr UiRect kWholePage{0, ui::kPageWidth - 1, 0, ui::kPageHeight - 1};

}  // namespace

AppServices::AppServices(MessageQueue& queue, const Clock& clock, Display* display,
                         std::filesystem::path undoFolder, std::filesystem::path dataFolder)
    : queue_(queue),
      clock_(clock),
      display_(display),
      undoFolder_(std::move(undoFolder)),
      dataFolder_(std::move(dataFolder)) {}

// Silent until the sound effects are part of the program.
void AppServices::PlaySfx(std::string_view) {}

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

int AppServices::ShowMessageBox(int stringId, int style) {
    if (!UiInitialised()) return FirstButtonResult(style);
    UiMessageBox box(LoadLocalString(kMessageBoxTitleString), style, LoadLocalString(stringId));
    return box.RunModal(queue_);
}

void AppServices::ShowEndScreen(bool won) {
    const UiServices& ui = UiGetServices();
    if (!UiInitialised() || ui.presenter == nullptr) return;
    GfxSetActiveBuffer(UiDrawingBuffer());
    SavedBackground table;
    table.Save(kWholePage);
    EndScreen(UiDrawingBuffer(), *ui.presenter, queue_, clock_, dataFolder_, ui.windowProcedure).Show(won);
    GfxSetActiveBuffer(UiDrawingBuffer());
    table.Restore();
    ui.presenter->AddDirtyRect(kWholePage);
    ui.presenter->FlushDirty();
}

// No music or high-score table yet: these do nothing, and the high-score
// window answers that no other deal was asked for.
void AppServices::RequestEndMusic(bool) {}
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
