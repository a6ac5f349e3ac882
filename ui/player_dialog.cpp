#include "ui/player_dialog.h"

#include "ui/high_score_window.h"
#include "ui/message_box.h"

namespace quillon {

namespace {
constexpr int kFieldX = 110;
constexpr int kFieldY = 52;
constexpr int kFieldWidth = 260;
constexpr int kCheckX = 40;
constexpr int kCheckY = 88;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kButtonsFromBottom = 50;
constexpr int kButtonGap = (PlayerDialog::kWidth - 2 * kButtonWidth) / 3;

std::string TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
}  // namespace

PlayerDialog::PlayerDialog(const StringLookup& strings, std::string_view name, bool dontAskAgain)
    : UiDialog(nullptr, kX, kY, kWidth, kHeight, strings(kTitleString)),
      strings_(strings),
      // The field comes first so that typing goes straight into it.
      name_(this, kFieldX, kFieldY, kFieldWidth, strings(kNameString)),
      dontAsk_(this, kCheckX, kCheckY, strings(kDontAskString), kEraseKeep),
      ok_(this, kButtonGap, kHeight - kButtonsFromBottom, kButtonWidth, kButtonHeight, strings(1)),
      cancel_(this, 2 * kButtonGap + kButtonWidth, kHeight - kButtonsFromBottom, kButtonWidth, kButtonHeight,
              strings(2)) {
    // A name is typed no wider than the score tables show it.
    name_.SetWidestText(HighScoreWindow::WidestName());
    name_.SetText(name);
    dontAsk_.SetChecked(dontAskAgain);
}

void PlayerDialog::Answer(std::string_view name) {
    name_.SetText(name);
    if (IsShown()) name_.Draw();
    Accept();
}

// Spaces before and after a name are dropped; a name of spaces alone is as
// empty as no name.
void PlayerDialog::Accept() {
    name_.SetText(TrimSpaces(name_.GetText()));
    if (!name_.GetText().empty()) {
        SetResult(kAccepted);
        return;
    }
    UiMessageBox box(strings_(kEmptyNameTitleString), kMessageBoxOk, strings_(kEmptyNameString));
    if (platform::MessageQueue* queue = UiGetServices().queue) box.RunModal(*queue);
}

void PlayerDialog::HandleInput() {
    TranslateInput();
    const bool escape =
        uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
    ProcessInput();
    if (uiEvent.kind == kUiCommand) {
        // Enter in the name field accepts as OK does.
        if (uiEvent.sourceId == ok_.GetId() || uiEvent.sourceId == name_.GetId()) Accept();
        if (uiEvent.sourceId == cancel_.GetId()) SetResult(kCancelled);
    }
    if (escape && Result() == 0) SetResult(kCancelled);
}

}  // namespace quillon
