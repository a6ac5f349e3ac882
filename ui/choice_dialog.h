// Dialogs in which the player picks one of a few pictures: the card backs,
// the card-face designs and the table skins. Each shows its pictures, frames
// the chosen one, selects by a left click strictly inside a picture or by the
// arrow keys, and ends with accept (kAccepted) or cancel (kCancelled, also
// Escape) through two skin buttons at the bottom.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/controls.h"

namespace quillon {

// A numbered user-visible text (strings.md numbering); empty when missing.
using StringLookup = std::function<std::string(int)>;

class PictureChoiceDialog : public UiDialog {
public:
    static constexpr int kCancelled = 3;
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 30;
    // The frame around the chosen picture reaches this far outside it.
    static constexpr int kFrameMargin = 3;

    // `choice` is clamped to 0..count-1; `columns` is how many pictures a row
    // holds (the up and down arrows move by a row).
    PictureChoiceDialog(int x, int y, int width, int height, const StringLookup& strings, int titleId,
                        int count, int columns, int choice, std::uint32_t frameColour);

    int Choice() const { return choice_; }
    int Count() const { return count_; }
    // Where picture `index` lies on the page.
    virtual UiRect PictureRect(int index) const = 0;
    UiSkinButton& AcceptButton() { return accept_; }
    UiSkinButton& CancelButton() { return cancel_; }

    void DrawContent() override;
    void HandleInput() override;

protected:
    virtual void DrawPicture(int index, const UiRect& where) = 0;

private:
    void Choose(int index);
    void ClickPicture(int index);
    int PictureUnderPointer() const;
    int ArrowStep() const;

    int count_;
    int columns_;
    int choice_;
    std::uint32_t frameColour_;
    UiSkinButton accept_;
    UiSkinButton cancel_;
};

}  // namespace quillon
