// The player dialog: who is playing. A name field, a check box for not asking
// again at start, OK and Cancel. OK with an empty name explains in a message
// box and keeps the dialog open; OK (or Enter) with a name ends it with
// kAccepted, Cancel or Escape with kCancelled.
#pragma once

#include <string>
#include <string_view>

#include "ui/choice_dialog.h"

namespace quillon {

class PlayerDialog : public UiDialog {
public:
    static constexpr int kX = 200;
    static constexpr int kY = 210;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 180;
    static constexpr int kTitleString = 7;
    static constexpr int kNameString = 5;
    static constexpr int kDontAskString = 6;
    static constexpr int kEmptyNameTitleString = 8;
    static constexpr int kEmptyNameString = 10;
    static constexpr int kCancelled = 2004;
    // Set from outside when the dialog is closed without an answer.
    static constexpr int kUnanswered = 2005;

    PlayerDialog(const StringLookup& strings, std::string_view name, bool dontAskAgain);

    const std::string& Name() const { return name_.GetText(); }
    bool DontAskAgain() const { return dontAsk_.IsChecked(); }
    // Puts `name` in the field and accepts as OK does; an empty name only
    // explains, and the dialog stays open.
    void Answer(std::string_view name);

    UiTextField& NameField() { return name_; }
    UiCheckBox& DontAskBox() { return dontAsk_; }
    UiSkinButton& OkButton() { return ok_; }
    UiSkinButton& CancelButton() { return cancel_; }

    void HandleInput() override;

private:
    void Accept();

    StringLookup strings_;
    UiTextField name_;
    UiCheckBox dontAsk_;
    UiSkinButton ok_;
    UiSkinButton cancel_;
};

}  // namespace quillon
