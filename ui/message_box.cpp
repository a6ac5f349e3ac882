/*
 * Builds a modal message box sized to its text and centred on the page. Its buttons are made on
 * the first Open from a layout chosen by the style, and HandleInput turns a click on either
 * button, or Escape, into the integer result that style defines. A box of unknown style opens with
 * no buttons.
 */
#include "ui/message_box.h"

#include <algorithm>

namespace quillon {

namespace {
constexpr int kButtonWidth = 60;
constexpr int kButtonHeight = 30;
constexpr int kButtonTop = 55;
constexpr int kMinimumMessageWidth = 125;
constexpr int kMargin = 40;
constexpr int kMessageY = 30;
// With a title the message moves down between the title plate and the buttons,
// which would otherwise overlap it.
constexpr int kMessageYUnderTitle = 47;
}  // namespace

UiMessageBox::UiMessageBox(std::string_view title, int style, std::string_view message)
    : UiDialog(nullptr, 0, 0, 300, kHeight, title), style_(style), message_(message) {
    // The box is the text width, at least 125, plus 40 of margin: a message 200 wide gives a box
    // 240 wide.
    const int width = std::max(UiTextWidth(message_), kMinimumMessageWidth) + kMargin;
    width_ = width;
    // The client area is set only now, after the width has replaced the 300 passed to UiDialog.
    SetClientRect(Bounds());
    // Centred on the 800 x 600 page whatever buffer is active.
    MoveBy((800 - width_) / 2 - x_, (600 - height_) / 2 - y_);
}

UiMessageBox::~UiMessageBox() {
    // The buttons go first, while the box they belong to still exists.
    first_.reset();
    second_.reset();
}

void UiMessageBox::CreateButtons() {
    // Buttons are made once; a second Open keeps the ones already there.
    if (first_ != nullptr) return;
    const int half = width_ / 2;
    std::vector<ButtonLayout> layouts;
    switch (style_) {
        // Layouts are measured from the middle of the box: with width 240, half is 120, so a
        // single 60-wide button at 90 spans 90..149 around it, and a pair at 50 and 130 leaves 20
        // between them.
        case kMessageBoxOk: layouts = {{1, half - 30, 1}}; break;
        case kMessageBoxClose: layouts = {{23, half - 30, 2}}; break;
        case kMessageBoxOkCancel: layouts = {{1, half - 70, 1}, {2, half + 10, 3}}; break;
        case kMessageBoxYesNo: layouts = {{3, half - 70, 5}, {4, half + 10, 6}}; break;
        default: return;
    }
    first_ = std::make_unique<UiSkinButton>(this, layouts[0].left, kButtonTop, kButtonWidth, kButtonHeight,
                                            UiCaption(layouts[0].stringId));
    firstResult_ = layouts[0].result;
    if (layouts.size() > 1) {
        second_ = std::make_unique<UiSkinButton>(this, layouts[1].left, kButtonTop, kButtonWidth, kButtonHeight,
                                                 UiCaption(layouts[1].stringId));
        secondResult_ = layouts[1].result;
    }
}

int UiMessageBox::ButtonCount() const { return (first_ != nullptr ? 1 : 0) + (second_ != nullptr ? 1 : 0); }

UiSkinButton* UiMessageBox::Button(int index) const { return index == 0 ? first_.get() : second_.get(); }

// Any other style, Close included, gives 0, the value HandleInput treats as no result yet.
int UiMessageBox::EscapeResult() const {
    switch (style_) {
        case kMessageBoxOk: return 1;
        case kMessageBoxOkCancel: return 3;
        case kMessageBoxYesNo: return 6;
        default: return 0;
    }
}

void UiMessageBox::Open() {
    CreateButtons();
    UiDialog::Open();
}

void UiMessageBox::DrawContent() {
    const int messageY = text_.empty() ? kMessageY : kMessageYUnderTitle;
    UiPrint(message_, x_ + width_ / 2, y_ + messageY, 0, 0, UiDialogTextColour());
}

void UiMessageBox::HandleInput() {
    TranslateInput();
    // Escape is read before ProcessInput, which may replace uiEvent with a control's command.
    const bool escape =
        uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress && uiEvent.character == platform::VK_ESCAPE;
    ProcessInput();
    if (uiEvent.kind == kUiCommand) {
        if (first_ != nullptr && uiEvent.sourceId == first_->GetId()) SetResult(firstResult_);
        if (second_ != nullptr && uiEvent.sourceId == second_->GetId()) SetResult(secondResult_);
    }
    // Escape only counts when no button gave a result in the same pass.
    if (escape && Result() == 0) SetResult(EscapeResult());
}

}  // namespace quillon
