/*
 * Implements check boxes and radio buttons on a shared base. At construction the base measures the
 * caption and, when a width limit is exceeded, splits it onto two lines; every Draw then erases
 * the background, draws the mark, draws the caption and marks the area dirty. Subclasses supply
 * the mark and the reaction to a hot key. A check box toggles itself, while a radio button only
 * raises a focus request. UiRadioGroup keeps the given child checked and every other child
 * cleared, moves the focus with the selection, and selects the newly current child after an arrow
 * key.
 */
#include <algorithm>
#include <tuple>

#include "ui/controls.h"

namespace quillon {

namespace {

constexpr int kCheckHeight = 16;
constexpr int kCaptionOffset = 17;
// The mark and its gap add this much to the caption width to give the control width.
constexpr int kMarkSpace = 19;
// Each line of a wrapped caption sits this far above or below the centre, and the erase and dirty
// areas grow by the same amount.
constexpr int kLineOffset = 7;

// Splits a caption at the last space that keeps the first line within `limit`.
std::pair<std::string, std::string> WrapCaption(const std::string& text, int limit, int fallbackWidth) {
    // Spaces are tried from the right, so the longest first line that fits wins. The space > 0
    // test stops before a leading space, which would leave an empty first line. For example, "Show
    // all cards" splits into "Show all" and "cards" when "Show all" fits.
    for (std::size_t space = text.rfind(' '); space != std::string::npos && space > 0;
         space = text.rfind(' ', space - 1)) {
        const std::string first = text.substr(0, space);
        if (UiTextWidth(first, fallbackWidth) <= limit) return {first, text.substr(space + 1)};
    }
    // If no split fits, the whole caption stays on one line and the second line is empty, so
    // IsWrapped() is false.
    return {text, {}};
}

}  // namespace

// ---------------------------------------------------------------------------
// UiCheckControl
// ---------------------------------------------------------------------------
UiCheckControl::UiCheckControl(UiElement* parent, int x, int y, std::string_view caption, int eraseMode,
                               int widthLimit, int fallbackCharWidth)
    : UiPushButton(parent, x, y, 0, kCheckHeight, caption),
      eraseMode_(eraseMode),
      widthLimit_(widthLimit),
      fallbackWidth_(fallbackCharWidth) {
    const int captionWidth = UiTextWidth(caption_.text, fallbackWidth_);
    firstLine_ = caption_.text;
    // Wrapping happens only when a real limit is given and the caption exceeds it. The width then
    // becomes the limit plus the mark space, not the measured text width.
    if (widthLimit_ != kNoWidthLimit && captionWidth > widthLimit_) {
        std::tie(firstLine_, secondLine_) = WrapCaption(caption_.text, widthLimit_, fallbackWidth_);
        width_ = widthLimit_ + kMarkSpace;
    } else {
        width_ = captionWidth + kMarkSpace;
    }
}

void UiCheckControl::EraseBackground() {
    const int extra = IsWrapped() ? kLineOffset : 0;
    // A wrapped caption reaches kLineOffset above and below the 16-pixel height, so the erased
    // area grows to cover it.
    const UiRect area{x_, x_ + width_, y_ - extra, y_ + height_ + extra};
    // In keep mode, the pixels under the control are saved on the first draw and put back before
    // each later one, so whatever lies beneath shows through. In fill mode, the area is painted
    // with the parent's back colour, or the face colour when there is no parent.
    if (eraseMode_ == kEraseKeep) {
        if (!background_.Saved()) background_.Save(area);
        background_.Restore();
    } else {
        UiFill(area, GetParent() != nullptr ? GetParent()->GetBackColour() : UiGetColours().face);
    }
}

void UiCheckControl::DrawCaption() {
    const UiColours c = UiGetColours();
    const int left = x_ + kCaptionOffset;
    const int centre = y_ + height_ / 2;
    // For y_ = 100 the centre is 108, so a wrapped caption prints at 101 and 115.
    const std::vector<std::pair<std::string, int>> lines =
        IsWrapped() ? std::vector<std::pair<std::string, int>>{{firstLine_, centre - kLineOffset},
                                                                {secondLine_, centre + kLineOffset}}
                    : std::vector<std::pair<std::string, int>>{{firstLine_, centre}};
    for (const auto& [line, lineY] : lines) {
        if (Enabled()) {
            UiPrint(line, left, lineY, -1, 0, UiDialogTextColour());
        } else {
            // A disabled caption is embossed: a light copy one pixel down and right, with the dark
            // text on top.
            UiPrint(line, left + 1, lineY + 1, -1, 0, c.light);
            UiPrint(line, left, lineY, -1, 0, c.dark);
        }
    }
    // The focus rectangle's width follows the first line only, even when the caption is wrapped.
    const int captionWidth = UiTextWidth(firstLine_, fallbackWidth_);
    if (focusState_ != kNotFocused) {
        const int extra = IsWrapped() ? kLineOffset : 0;
        UiDottedRect({x_ + 15, left + captionWidth + 1, y_ - extra, y_ + height_ - 1 + extra}, c.light);
    }
    // The hot key may sit on either line of a wrapped caption.
    const int firstLength = static_cast<int>(firstLine_.size());
    // The hot-key index counts characters of the whole caption. If it falls past the first line,
    // it is shifted by the first line's length plus the space dropped at the split. For "Show all
    // cards" with the key at 9, the first line's length is 8, so the index becomes 0 in "cards".
    // An index equal to the first line's length points at that space and stays on the first line.
    HotKeyCaption underline = caption_;
    int underlineY = lines.front().second + 5;
    if (IsWrapped() && caption_.hotKeyIndex > firstLength) {
        underline.text = secondLine_;
        underline.hotKeyIndex = caption_.hotKeyIndex - firstLength - 1;
        underlineY = lines.back().second + 5;
    }
    UiUnderlineHotKey(underline, left, underlineY, UiDialogTextColour(), fallbackWidth_);
}

void UiCheckControl::Draw() {
    EraseBackground();
    DrawMark();
    DrawCaption();
    // The dirty area always includes kLineOffset above and below, wrapped or not, so one rectangle
    // covers both layouts.
    UiAddDirtyRect({x_, x_ + width_, y_ - kLineOffset, y_ + height_ + kLineOffset});
}

// A hot key is recognised either as a plain key press with no UI event kind, or as a system
// key-down whose param matches the caption. Consuming it afterwards keeps other controls from
// acting on it too.
void UiCheckControl::TrackKeys() {
    const bool hotKey = uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress &&
                        MatchesHotKey(caption_, uiEvent.character);
    const bool altHotKey = uiEvent.systemKey == kSystemKeyDown &&
                           MatchesHotKey(caption_, static_cast<int>(uiEvent.param));
    if (!hotKey && !altHotKey) return;
    OnHotKey();
    ConsumeKey();
}

// ---------------------------------------------------------------------------
// UiCheckBox
// ---------------------------------------------------------------------------
UiCheckBox::UiCheckBox(UiElement* parent, int x, int y, std::string_view caption, int eraseMode, int widthLimit)
    : UiCheckControl(parent, x, y, caption, eraseMode, widthLimit, 8) {}

void UiCheckBox::DrawMark() {
    const UiColours c = UiGetColours();
    // The box is height - 4 pixels square, which is 12 pixels at the standard height. It is filled
    // grey while pressed or disabled and light otherwise.
    const int side = height_ - 4;
    const UiRect box{x_, x_ + side - 1, y_, y_ + side - 1};
    UiFill(box, Enabled() && !pressed_ ? c.light : c.face);
    UiSunkenBorder(box);
    if (!checked_) return;
    GfxSetColour(Enabled() ? c.black : c.dark);
    // The tick is drawn three times, one pixel lower each time, to make a stroke three pixels
    // thick.
    for (int k = 0; k < 3; ++k) {
        GfxMove(x_ + 3, y_ + 6 + k);
        GfxLineTo(x_ + 5, y_ + 7 + k);
        GfxLineTo(x_ + 9, y_ + 3 + k);
    }
}

// A mouse click toggles the box only when the button is released inside it.
void UiCheckBox::OnReleasedInside() { checked_ = !checked_; }

// Space toggles a focused box and raises kUiCommand, unlike a hot key, which raises a focus
// request instead. Every other key goes to the shared hot-key handling.
void UiCheckBox::TrackKeys() {
    if (focusState_ != kNotFocused && uiEvent.keyClass == kKeyPress && uiEvent.kind == kUiNone &&
        uiEvent.character == ' ') {
        checked_ = !checked_;
        focusState_ = kFocused;
        Raise(kUiCommand);
        ConsumeKey();
        Draw();
        dirty_ = true;
        return;
    }
    UiCheckControl::TrackKeys();
}

void UiCheckBox::OnHotKey() {
    checked_ = !checked_;
    focusState_ = kFocused;
    Raise(kUiFocusRequest);
    Draw();
    dirty_ = true;
}

// ---------------------------------------------------------------------------
// UiRadioButton and UiRadioGroup
// ---------------------------------------------------------------------------
UiRadioButton::UiRadioButton(UiRadioGroup* group, int x, int y, std::string_view caption, int eraseMode,
                             int widthLimit)
    : UiCheckControl(group, x, y, caption, eraseMode, widthLimit, 7) {}

void UiRadioButton::DrawMark() {
    const UiColours c = UiGetColours();
    const int side = height_ - 4;
    const int x = x_;
    const int y = y_;
    UiFill({x + 2, x + side - 3, y + 2, y + side - 3}, Enabled() && !pressed_ ? c.light : c.face);
    // A circle about 10 pixels across: dark upper left, black inside it,
    // white lower right, face grey inside that.
    UiHLine(x + 4, x + 7, y, c.dark);
    UiHLine(x + 2, x + 3, y + 1, c.dark);
    UiHLine(x + 8, x + 9, y + 1, c.dark);
    UiVLine(x, y + 4, y + 7, c.dark);
    UiVLine(x + 1, y + 2, y + 3, c.dark);
    UiVLine(x + 1, y + 8, y + 9, c.dark);
    UiHLine(x + 4, x + 7, y + 1, c.black);
    UiHLine(x + 2, x + 3, y + 2, c.black);
    UiHLine(x + 8, x + 9, y + 2, c.black);
    UiVLine(x + 1, y + 4, y + 7, c.black);
    UiVLine(x + 2, y + 3, y + 3, c.black);
    UiHLine(x + 4, x + 7, y + 11, c.light);
    UiHLine(x + 2, x + 3, y + 10, c.light);
    UiHLine(x + 8, x + 9, y + 10, c.light);
    UiVLine(x + 11, y + 4, y + 7, c.light);
    UiVLine(x + 10, y + 2, y + 3, c.light);
    UiVLine(x + 10, y + 8, y + 9, c.light);
    UiHLine(x + 4, x + 7, y + 10, c.face);
    UiVLine(x + 10, y + 4, y + 7, c.face);
    // When checked, the dot is a 4 by 2 block with a two-pixel row above and below, which rounds
    // its corners. The dot is dark rather than black when the button is disabled.
    if (!checked_) return;
    const std::uint32_t dot = Enabled() ? c.black : c.dark;
    UiFill({x + 4, x + 7, y + 5, y + 6}, dot);
    UiHLine(x + 5, x + 6, y + 4, dot);
    UiHLine(x + 5, x + 6, y + 7, dot);
}

// A radio button's hot key does not check the button here; it only asks for the focus.
void UiRadioButton::OnHotKey() {
    focusState_ = kFocused;
    Raise(kUiFocusRequest);
}

UiRadioGroup::UiRadioGroup(UiElement* parent, int x, int y) : UiGroup(parent, x, y, 0, 0) {}

void UiRadioGroup::Select(UiElement* button) {
    // The focus, when the group has it, goes with the selection.
    bool focused = false;
    // The first pass finds out whether the group holds the focus, because the focus should follow
    // the selection only in that case.
    for (UiElement* child : controls_->Items()) focused = focused || child->GetFocusState() != kNotFocused;
    for (UiElement* child : controls_->Items()) {
        const bool chosen = child == button;
        // If button is not one of the children, no current element is set and every child ends up
        // cleared.
        if (chosen) controls_->SetCurrentElement(child);
        // Only a child whose checked state, or focus state when the group is focused, has to
        // change is updated and redrawn. A hidden child takes the new state without being drawn.
        const bool changed = child->IsChecked() != chosen || (focused && (child->GetFocusState() != 0) != chosen);
        if (!changed) continue;
        child->SetChecked(chosen);
        if (focused) child->SetFocusState(chosen ? kFocused : kNotFocused);
        if (child->IsShown()) child->Draw();
    }
}

// Returns the first checked child's index, or -1 when none is checked.
int UiRadioGroup::SelectedIndex() const {
    for (int i = 0; i < controls_->Size(); ++i) {
        if (controls_->At(i)->IsChecked()) return i;
    }
    return -1;
}

void UiRadioGroup::ProcessInput() {
    // The arrow test and the current child are captured before the base class handles the event,
    // which may move the current child. Only an up or down arrow that really moved it changes the
    // selection, so Tab moves the focus without selecting.
    const bool arrow = (uiEvent.kind == kUiUp || uiEvent.kind == kUiDown) && uiEvent.keyClass == kKeyPress;
    UiElement* before = CurrentChild();
    UiGroup::ProcessInput();
    if (arrow && CurrentChild() != before && CurrentChild() != nullptr) Select(CurrentChild());
}

}  // namespace quillon
