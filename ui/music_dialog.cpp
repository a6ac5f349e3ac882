/*
 * Builds the music dialog from a string lookup and the stored preference and song flags, reads the
 * player's choice back out of its controls, and runs it modally. The constructor maps the
 * preference to a radio button and each flag to a check box; MusicPreference and SongsEnabled turn
 * the controls back into the stored form, and RunMusicDialog writes them out only when the dialog
 * ends with kAccepted.
 */
#include "ui/music_dialog.h"

#include <algorithm>
#include <iterator>

namespace quillon {
namespace {

constexpr int kX = 230, kY = 160, kWidth = 340, kHeight = 280;
struct Place {
    int x, y;
};
constexpr Place kChoicesAt{10, 45};
// Relative to the radio group.
constexpr Place kChoicePlaces[] = {{10, 15}, {10, 135}, {10, 155}};
constexpr int kFrameX = 40, kFrameY = 85, kFrameWidth = 260, kFrameHeight = 80;
// Two columns of three songs.
constexpr int kSongColumns[] = {50, 180};
constexpr int kSongRows[] = {100, 120, 140};
constexpr int kButtonWidth = 100, kButtonHeight = 30, kButtonsFromBottom = 50;

bool IsEscapePress() {
    return uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
}

// The radio button of a stored preference: a value it does not know means
// no music, as the music thread reads it.
std::size_t ChoiceIndex(int preference) {
    // A value not in kChoiceValues falls to the last button, which stands for 0: preference 2
    // gives index 1, and 7 gives index 2.
    const auto found = std::find(std::begin(MusicDialog::kChoiceValues), std::end(MusicDialog::kChoiceValues),
                                 preference);
    return found == std::end(MusicDialog::kChoiceValues)
               ? std::size(MusicDialog::kChoiceValues) - 1
               : static_cast<std::size_t>(found - std::begin(MusicDialog::kChoiceValues));
}

}  // namespace

MusicDialog::MusicDialog(const StringLookup& strings, int musicPreference,
                         std::span<const int, kSongCount> songEnabled)
    : UiDialog(nullptr, kX, kY, kWidth, kHeight, strings(kTitleString)),
      choices_(this, kChoicesAt.x, kChoicesAt.y) {
    for (std::size_t i = 0; i < radios_.size(); ++i) {
        radios_[i] = std::make_unique<UiRadioButton>(&choices_, kChoicePlaces[i].x, kChoicePlaces[i].y,
                                                     strings(kFirstChoiceString + static_cast<int>(i)), kEraseKeep);
    }
    choices_.Select(radios_[ChoiceIndex(musicPreference)].get());
    songFrame_ = std::make_unique<UiGroupBox>(this, kFrameX, kFrameY, kFrameWidth, kFrameHeight, "",
                                              UiFrame::Etched, kEraseKeep);
    for (std::size_t i = 0; i < songs_.size(); ++i) {
        // Songs fill two columns of three, the column picked by i / 3 and the row by i % 3: song 4
        // goes to column 1 (x 180) and row 1 (y 120).
        songs_[i] = std::make_unique<UiCheckBox>(this, kSongColumns[i / 3], kSongRows[i % 3],
                                                 strings(kFirstSongString + static_cast<int>(i)), kEraseKeep);
        songs_[i]->SetChecked(songEnabled[i] != 0);
    }
    const int buttonsY = kHeight - kButtonsFromBottom;
    // Two 100-wide buttons share 340 with three equal gaps of 46: OK at 46, Cancel at 192, ending
    // at 292, both at y 230.
    const int gap = (kWidth - 2 * kButtonWidth) / 3;
    ok_ = std::make_unique<UiSkinButton>(this, gap, buttonsY, kButtonWidth, kButtonHeight, strings(1));
    cancel_ = std::make_unique<UiSkinButton>(this, 2 * gap + kButtonWidth, buttonsY, kButtonWidth, kButtonHeight,
                                             strings(2));
}

int MusicDialog::MusicPreference() const {
    const int index = choices_.SelectedIndex();
    // With no button selected the preference is the last value, 0.
    return index < 0 ? kChoiceValues[std::size(kChoiceValues) - 1] : kChoiceValues[index];
}

std::array<int, MusicDialog::kSongCount> MusicDialog::SongsEnabled() const {
    std::array<int, kSongCount> enabled{};
    for (std::size_t i = 0; i < songs_.size(); ++i) enabled[i] = songs_[i]->IsChecked() ? 1 : 0;
    return enabled;
}

void MusicDialog::HandleInput() {
    TranslateInput();
    const bool escape = IsEscapePress();
    ProcessInput();
    if (uiEvent.kind == kUiCommand && uiEvent.sourceId == ok_->GetId()) {
        SetResult(kAccepted);
    } else if ((uiEvent.kind == kUiCommand && uiEvent.sourceId == cancel_->GetId()) || escape) {
        SetResult(kCancelled);
    }
}

bool RunMusicDialog(int& musicPreference, std::span<int, MusicDialog::kSongCount> songEnabled,
                    const StringLookup& strings, platform::MessageQueue& queue) {
    MusicDialog dialog(strings, musicPreference, songEnabled);
    // A cancelled dialog writes nothing back, so the caller's values stay as they were.
    if (dialog.RunModal(queue) != UiDialog::kAccepted) return false;
    musicPreference = dialog.MusicPreference();
    const std::array<int, MusicDialog::kSongCount> chosen = dialog.SongsEnabled();
    // Each flag goes back as 1 or 0, whatever nonzero value came in.
    std::copy(chosen.begin(), chosen.end(), songEnabled.begin());
    return true;
}

}  // namespace quillon
