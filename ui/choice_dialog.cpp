/*
 * Base dialog for picking one of count_ pictures; subclasses state where each picture lies and how
 * to draw it. DrawContent draws every picture and then frames the current choice. HandleInput
 * translates the event and lets the controls process it, then sets the result from a button
 * command or from Escape. Only while the dialog is still open does it apply a click or an arrow
 * step to the choice.
 */
#include "ui/choice_dialog.h"

#include <algorithm>

namespace quillon {

PictureChoiceDialog::PictureChoiceDialog(int x, int y, int width, int height, const StringLookup& strings,
                                         int titleId, int count, int columns, int choice,
                                         std::uint32_t frameColour)
    : UiDialog(nullptr, x, y, width, height, strings(titleId)),
      count_(count),
      columns_(columns),
      choice_(std::clamp(choice, 0, count - 1)),
      frameColour_(frameColour),
      accept_(this, (width - 2 * kButtonWidth) / 3, height - 50, kButtonWidth, kButtonHeight, strings(1)),
      cancel_(this, 2 * (width - 2 * kButtonWidth) / 3 + kButtonWidth, height - 50, kButtonWidth, kButtonHeight,
              strings(2)) {}

void PictureChoiceDialog::DrawContent() {
    for (int i = 0; i < count_; ++i) DrawPicture(i, PictureRect(i));
    // The frame is drawn after every picture, so no picture covers it.
    const UiRect chosen = PictureRect(choice_);
    GfxSetActiveBuffer(UiDrawingBuffer());
    GfxSetColour(frameColour_);
    GfxDrawRect(chosen.x1 - kFrameMargin, chosen.x2 + kFrameMargin, chosen.y1 - kFrameMargin,
                chosen.y2 + kFrameMargin);
}

int PictureChoiceDialog::PictureUnderPointer() const {
    for (int i = 0; i < count_; ++i) {
        const UiRect r = PictureRect(i);
        // Strictly inside: the picture's border pixels do not count.
        if (uiEvent.mouseX > r.x1 && uiEvent.mouseX < r.x2 && uiEvent.mouseY > r.y1 && uiEvent.mouseY < r.y2) {
            return i;
        }
    }
    return -1;
}

// Up and down move by a whole row. With 7 columns, Up from choice 9 gives 2.
int PictureChoiceDialog::ArrowStep() const {
    switch (uiEvent.kind) {
        case kUiLeft: return -1;
        case kUiRight: return 1;
        case kUiUp: return -columns_;
        case kUiDown: return columns_;
        default: return 0;
    }
}

void PictureChoiceDialog::Choose(int index) {
    // Steps that leave the range are ignored, so arrows do nothing at the ends. Left and Right run
    // along the index order, so Left from 7 lands on 6, the last picture of the row above.
    if (index < 0 || index >= count_ || index == choice_) return;
    choice_ = index;
    Draw();
}

// A click beside the buttons takes the focus off them; a click on a picture
// gives it back, so that Enter still accepts what was just picked.
void PictureChoiceDialog::ClickPicture(int index) {
    if (index < 0) return;
    if (UiElement* focused = controls_->Current(); focused != nullptr && focused->GetFocusState() == kNotFocused) {
        focused->SetFocusState(kFocused);
        focused->Draw();
    }
    Choose(index);
}

void PictureChoiceDialog::HandleInput() {
    TranslateInput();
    // Escape and the arrow step are read before ProcessInput, because the controls may consume the
    // key while processing it.
    const bool escape =
        uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
    const int step = ArrowStep();
    ProcessInput();
    if (uiEvent.kind == kUiCommand) {
        if (uiEvent.sourceId == accept_.GetId()) SetResult(kAccepted);
        if (uiEvent.sourceId == cancel_.GetId()) SetResult(kCancelled);
    }
    // Escape cancels only if neither button has already set a result; a result of 0 means the
    // dialog is still open.
    if (escape && Result() == 0) SetResult(kCancelled);
    if (Result() != 0) return;
    // A press outside every picture gives -1, which ClickPicture ignores.
    if (uiEvent.mouseState == kMouseLeftDown) ClickPicture(PictureUnderPointer());
    if (step != 0) Choose(choice_ + step);
}

}  // namespace quillon
