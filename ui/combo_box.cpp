/*
 * Implements a drop-down list: an edit-style field showing text_, with a drop button at its right.
 * A press on the field opens the list below it. Opening saves the pixels the list will cover and
 * claims the popup state; closing restores those pixels and releases the state, and the destructor
 * and Close release it too if the list is still open. While the list is open, the pointer goes
 * only to it. Keys move the selection or the highlight, Enter picks the highlighted item and
 * Escape closes the list.
 */
#include <algorithm>

#include "ui/controls.h"
#include "ui/skin.h"

namespace quillon {

namespace {
constexpr int kDropButtonWidth = 17;
constexpr int kListGap = 2;
constexpr int kListPadding = 8;
constexpr int kFunctionKeyF1 = 'p';
}  // namespace

UiComboBox::UiComboBox(UiElement* parent, int x, int y, int width, int maxTextLength, int eraseMode)
    : UiPushButton(parent, x, y, width, kHeight, {}), maxLength_(std::max(0, maxTextLength)), eraseMode_(eraseMode) {}

UiComboBox::~UiComboBox() {
    // Destroying the box while its list is open would otherwise leave the popup state claimed.
    if (dropped_) UiSetPopupState(0);
}

void UiComboBox::AddItem(std::string_view text) {
    // Items beyond kMaxItems are dropped without notice.
    if (ItemCount() < kMaxItems) items_.emplace_back(text);
}

void UiComboBox::Select(int index) {
    if (index < 0 || index >= ItemCount()) return;
    selected_ = index;
    // The edit text holds at most the maximum length.
    text_ = items_[static_cast<std::size_t>(index)].substr(0, static_cast<std::size_t>(maxLength_));
    dirty_ = true;
}

UiRect UiComboBox::ListRect() const {
    const int top = y_ + height_ + kListGap;
    // The list starts kListGap pixels under the field and is 12 pixels per item plus 8 of padding,
    // so three items make it 44 pixels tall.
    return {x_, x_ + width_ - 1, top, top + kItemHeight * ItemCount() + kListPadding - 1};
}

int UiComboBox::ItemAt(int y) const {
    // OpenList refuses an empty list, so while the list is open ItemCount() is at least 1. The
    // clamp maps a pointer in the padding to the first or the last item.
    return std::clamp((y - ListRect().y1 - 5) / kItemHeight, 0, ItemCount() - 1);
}

void UiComboBox::OpenList() {
    if (items_.empty()) return;
    // The selection is re-derived from the text as the first item equal to it, or -1 when none
    // matches, and the highlight starts there.
    const auto match = std::find(items_.begin(), items_.end(), text_);
    selected_ = match == items_.end() ? -1 : static_cast<int>(match - items_.begin());
    highlighted_ = selected_;
    // The pixels are saved before the list is first drawn over them.
    underList_.Save(ListRect());
    dropped_ = true;
    UiSetPopupState(-1);
    Draw();
    dirty_ = true;
}

void UiComboBox::CloseList() {
    if (!dropped_) return;
    dropped_ = false;
    underList_.Restore();
    // Forgetting the pixels makes the next OpenList save fresh ones.
    underList_.Forget();
    UiAddDirtyRect(ListRect());
    UiSetPopupState(0);
    Draw();
    dirty_ = true;
}

void UiComboBox::Close() {
    CloseList();
    UiPushButton::Close();
}

void UiComboBox::TrackListPointer() {
    const UiRect list = ListRect();
    const bool overList = uiEvent.mouseX >= list.x1 && uiEvent.mouseX <= list.x2 && uiEvent.mouseY >= list.y1 &&
                          uiEvent.mouseY <= list.y2;
    // Moving or dragging over the list only moves the highlight, and the list is redrawn only when
    // the item under the pointer changes.
    if (uiEvent.mouseState == kMouseMoved || uiEvent.mouseState == kMouseLeftHeld) {
        if (overList && ItemAt(uiEvent.mouseY) != highlighted_) {
            highlighted_ = ItemAt(uiEvent.mouseY);
            DrawList();
        }
        return;
    }
    // Any left press closes the list; it also selects an item when it lands on the list.
    if (uiEvent.mouseState != kMouseLeftDown) return;
    if (overList) Select(ItemAt(uiEvent.mouseY));
    CloseList();
    // The press has been used up: nothing under the list reacts to it.
    uiEvent.mouseState = kMouseIdle;
}

void UiComboBox::TrackFieldPointer() {
    if (uiEvent.mouseState != kMouseLeftDown) return;
    // A press on the control takes the focus and opens the list, while a press elsewhere just
    // drops the focus.
    if (ContainsPointer()) {
        focusState_ = kFocused;
        Raise(kUiFocusRequest);
        OpenList();
        Draw();
    } else if (focusState_ != kNotFocused) {
        focusState_ = kNotFocused;
        Draw();
    }
}

void UiComboBox::TrackComboKeys() {
    if (focusState_ == kNotFocused) return;
    const int kind = uiEvent.kind;
    const int character = uiEvent.character;
    if (uiEvent.keyClass == kKeyFunction) {
        // Every other function key is swallowed while the box has the focus.
        if (character != kFunctionKeyF1) ConsumeKey();  // F1 stays for help
        return;
    }
    // Tab and Shift-Tab are left alone so that the focus can move on.
    if (uiEvent.keyClass != kKeyPress || kind == kUiTab || kind == kUiShiftTab) return;
    // Escape is consumed only when it closes the list, so with the list shut it reaches other
    // handlers.
    if (character == platform::VK_ESCAPE && kind == kUiNone) {
        if (dropped_) {
            CloseList();
            ConsumeKey();
        }
        return;
    }
    if (kind == kUiDown || kind == kUiUp) {
        // When the list is open, the step starts from the highlight; when closed, from the
        // selection. From -1, both Up and Down clamp to item 0.
        const int next = std::clamp((dropped_ ? highlighted_ : selected_) + (kind == kUiDown ? 1 : -1), 0,
                                    ItemCount() - 1);
        if (dropped_) {
            highlighted_ = next;
            DrawList();
        } else {
            Select(next);
            Draw();
        }
        // Clearing the kind keeps the arrow from also moving the focus elsewhere.
        uiEvent.kind = kUiNone;
    } else if (character == platform::VK_RETURN && kind == kUiNone && dropped_) {
        Select(highlighted_);
        CloseList();
    }
    // Any other key press is consumed while the box is focused, including Enter when the list is
    // shut.
    ConsumeKey();
}

void UiComboBox::ProcessInput() {
    RefreshActive();
    // A disabled, inactive or hidden box ignores all input.
    if (noFocus_ || !active_ || !shown_) return;
    if (dropped_) {
        TrackListPointer();
    } else {
        TrackFieldPointer();
    }
    TrackComboKeys();
}

void UiComboBox::DrawList() {
    const UiColours c = UiGetColours();
    const UiRect list = ListRect();
    UiFill(list, c.light);
    UiSunkenBorder(list);
    for (int i = 0; i < ItemCount(); ++i) {
        const int rowTop = list.y1 + 4 + kItemHeight * i;
        const bool lit = i == highlighted_;
        if (lit) UiFill({x_ + 6, x_ + width_ - 10, rowTop, rowTop + kItemHeight - 1}, c.selection);
        // Each row is clipped inside the list's border so that long text cannot spill over it.
        GfxSetClip(x_ + 6, x_ + width_ - 10, list.y1 + 2, list.y2 - 2);
        UiPrint(items_[static_cast<std::size_t>(i)], x_ + 8, rowTop + kItemHeight / 2, -1, 0, lit ? c.light : c.black);
        UiRestoreFullClip();
    }
    UiAddDirtyRect(list);
}

void UiComboBox::Draw() {
    const UiColours c = UiGetColours();
    const UiRect r = Bounds();
    if (eraseMode_ == kEraseKeep) {
        if (!background_.Saved()) background_.Save(r);
        background_.Restore();
    } else {
        UiFill(r, GetParent() != nullptr ? GetParent()->GetBackColour() : c.face);
    }
    const UiRect field{x_, x_ + width_ - kDropButtonWidth, y_, y_ + height_ - 1};
    UiFill(field, noFocus_ ? c.face : c.light);
    UiSunkenBorder(field);
    // The text is clipped short of the drop button.
    GfxSetClip(x_ + 6, x_ + width_ - 18, y_ + 2, y_ + height_ - 2);
    UiPrint(text_, x_ + 6, y_ + height_ / 2, -1, 0, noFocus_ ? c.dark : c.black);
    UiRestoreFullClip();
    if (focusState_ != kNotFocused) UiDottedRect({x_ + 3, x_ + width_ - 20, y_ + 3, y_ + height_ - 4}, c.black);
    const int buttonX = x_ + width_ - kDropButtonWidth;
    if (const Skin* skin = UiGetSkin()) {
        skin->DrawDropButton(buttonX, y_, dropped_, UiDrawingBuffer());
    } else {
        const UiRect button{buttonX, x_ + width_ - 1, y_, y_ + height_ - 1};
        UiFill(button, c.face);
        UiRaisedBevel(button, 2);
        const int cx = buttonX + kDropButtonWidth / 2;
        // Without a skin, the arrow is four rows 7, 5, 3 and 1 pixels wide, forming a downward
        // triangle.
        for (int i = 0; i < 4; ++i) UiHLine(cx - 3 + i, cx + 3 - i, y_ + 9 + i, c.black);
    }
    UiAddDirtyRect(r);
    // Redrawing the field while the list is open redraws the list as well.
    if (dropped_) DrawList();
}

}  // namespace quillon
