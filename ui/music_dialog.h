// The music settings dialog: three radio buttons choose all music, only the
// win and lose tunes, or none; six check boxes in a frame choose the songs
// that take part in the in-game rotation. OK returns kAccepted, Cancel and
// Escape kCancelled.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/message_queue.h"
#include "ui/choice_dialog.h"
#include "ui/controls.h"

namespace quillon {

class MusicDialog : public UiDialog {
public:
    static constexpr int kTitleString = 51;
    static constexpr int kFirstChoiceString = 52;
    static constexpr int kFirstSongString = 55;
    static constexpr int kSongCount = 6;
    static constexpr int kCancelled = PictureChoiceDialog::kCancelled;
    // The preference each radio button stands for, top to bottom.
    static constexpr int kChoiceValues[] = {1, 2, 0};

    // `musicPreference` 1 all music, 2 the win and lose tunes only, any
    // other value none; a song is on when its flag is nonzero.
    MusicDialog(const StringLookup& strings, int musicPreference, std::span<const int, kSongCount> songEnabled);

    // What the dialog shows chosen now.
    int MusicPreference() const;
    std::array<int, kSongCount> SongsEnabled() const;

    void HandleInput() override;

    UiRadioGroup& Choices() { return choices_; }
    UiRadioButton& Choice(int index) { return *radios_[static_cast<std::size_t>(index)]; }
    UiCheckBox& Song(int index) { return *songs_[static_cast<std::size_t>(index)]; }
    UiSkinButton& OkButton() { return *ok_; }
    UiSkinButton& CancelButton() { return *cancel_; }

private:
    // Declared parents first: members go in reverse order, children first.
    UiRadioGroup choices_;
    std::array<std::unique_ptr<UiRadioButton>, 3> radios_;
    std::unique_ptr<UiGroupBox> songFrame_;
    std::array<std::unique_ptr<UiCheckBox>, kSongCount> songs_;
    std::unique_ptr<UiSkinButton> ok_;
    std::unique_ptr<UiSkinButton> cancel_;
};

// Runs the dialog modally over `queue`. When the player accepts, the choice
// is written to `musicPreference` and `songEnabled` (1 or 0 each) and the
// result is true: the caller saves the preferences and applies them.
bool RunMusicDialog(int& musicPreference, std::span<int, MusicDialog::kSongCount> songEnabled,
                    const StringLookup& strings, platform::MessageQueue& queue);

}  // namespace quillon
