/*
 * Implements the element tree. UiChildList is an ordered list of children with a browsing cursor
 * and a separate current (focused) element. UiElement holds position, state flags and the saving
 * of the screen under it. UiControl joins its parent's list on construction and leaves it on
 * destruction, and UiGroup forwards opening, drawing, input and state to its children. Children
 * report to a group by writing kind and sourceId into the shared uiEvent, which the group reads
 * right after each child's ProcessInput.
 */
#include "ui/ui_element.h"

#include <algorithm>

namespace quillon {

// ---------------------------------------------------------------------------
// UiChildList
// ---------------------------------------------------------------------------
bool UiChildList::First() {
    // The cursor is for browsing and leaves current_, the focused element, alone.
    cursor_ = items_.empty() ? -1 : 0;
    return !items_.empty();
}

bool UiChildList::Last() {
    cursor_ = static_cast<int>(items_.size()) - 1;
    return !items_.empty();
}

bool UiChildList::Next() {
    // Next fails at the last item or when no item is selected, and then leaves the cursor as it
    // was.
    if (cursor_ < 0 || cursor_ >= Size() - 1) return false;
    ++cursor_;
    return true;
}

bool UiChildList::Prev() {
    if (cursor_ <= 0) return false;
    --cursor_;
    return true;
}

UiElement* UiChildList::Item() const { return cursor_ >= 0 && cursor_ < Size() ? At(cursor_) : nullptr; }

bool UiChildList::SetCurrent() {
    if (items_.empty()) return false;
    current_ = Item();
    return true;
}

// When current_ is not in the list, the cursor becomes -1 and Item returns nullptr.
void UiChildList::GoCurrent() { cursor_ = IndexOf(current_); }

int UiChildList::IndexOf(const UiElement* e) const {
    const auto it = std::find(items_.begin(), items_.end(), e);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

bool UiChildList::Find(const UiElement* e) {
    const int index = IndexOf(e);
    if (index < 0) {
        // A failed Find puts the cursor on the last item, so a following Append adds at the end.
        cursor_ = Size() - 1;
        return false;
    }
    cursor_ = index;
    return true;
}

void UiChildList::FocusNext() {
    if (items_.empty()) return;
    const int index = IndexOf(current_);
    // Both directions wrap around. When current_ is missing, IndexOf gives -1, so FocusNext picks
    // the first item and FocusPrev the last.
    current_ = At((index + 1) % Size());
}

void UiChildList::FocusPrev() {
    if (items_.empty()) return;
    const int index = IndexOf(current_);
    current_ = At(index <= 0 ? Size() - 1 : index - 1);
}

void UiChildList::Append(UiElement* e) {
    if (items_.empty()) {
        items_.push_back(e);
        cursor_ = 0;
        current_ = e;
        return;
    }
    // Items are inserted after the cursor, not at the end, and the cursor moves onto the new item.
    // With the cursor at 1 in a list of 4, the new item goes to index 2. Only the first item
    // appended becomes current_.
    const int at = std::clamp(cursor_ + 1, 0, Size());
    items_.insert(items_.begin() + at, e);
    cursor_ = at;
}

void UiChildList::Remove(UiElement* e) {
    const int index = IndexOf(e);
    if (index < 0) return;
    // Removing the focused item clears its focus and passes the focus to the next item. The focus
    // wraps to the first item, or goes to none if the removed item was the only one.
    if (current_ == e) {
        e->SetFocusState(kNotFocused);
        current_ = Size() > 1 ? At((index + 1) % Size()) : nullptr;
    }
    items_.erase(items_.begin() + index);
    // The cursor is pulled back onto the list and becomes -1 when the list empties.
    if (cursor_ >= Size()) cursor_ = Size() - 1;
}

// ---------------------------------------------------------------------------
// UiElement
// ---------------------------------------------------------------------------
UiElement::UiElement(UiElement* parent, int x, int y, int width, int height)
    : parent_(parent), id_(UiNextElementId()), x_(x), y_(y), width_(width), height_(height) {}

UiElement::~UiElement() { DetachChildren(); }

void UiElement::DetachChildren() {
    // Children are given SetParent(nullptr) rather than deleted. UiControl's destructor calls back
    // only into a non-null parent.
    for (UiChildList* list : {controls_.get(), windows_.get()}) {
        if (list == nullptr) continue;
        for (UiElement* child : list->Items()) child->SetParent(nullptr);
    }
}

namespace {
// Above this size a saved background goes into an off-screen region.
constexpr std::size_t kLargestMemoryCopy = 16777215;
}

void UiElement::SaveUnder() {
    savedUnder_ = GfxMemoryImage();
    savedRegion_ = GfxRegion();
    // saveState_ is -1 when nothing is saved, 0 for a memory copy and 1 for an off-screen region.
    // RestoreUnder acts on it and resets it to -1, so each save is restored at most once.
    saveState_ = -1;
    const UiRect r = Bounds();
    if (r.Empty()) return;
    if (GfxImageSize(width_ + 1, height_ + 1) <= kLargestMemoryCopy) {
        savedUnder_ = GfxMemoryImage(width_, height_);
        // A copy that cannot be read leaves saveState_ at -1, and RestoreUnder then puts nothing
        // back.
        if (GfxGetImage(savedUnder_, r.x1, r.x2, r.y1, r.y2)) saveState_ = 0;
    } else {
        // The region's x range is widened to whole multiples of 8 pixels: 13..50 becomes 8..55.
        GfxSaveRegion(r.x1 & ~7, (r.x2 | 7), r.y1, r.y2, savedRegion_);
        saveState_ = 1;
    }
}

void UiElement::RestoreUnder() {
    const UiRect r = Bounds();
    if (saveState_ == 0) GfxPutImage(savedUnder_, r.x1, r.x2, r.y1, r.y2);
    if (saveState_ == 1) GfxRestoreRegion(savedRegion_);
    savedUnder_ = GfxMemoryImage();
    savedRegion_ = GfxRegion();
    saveState_ = -1;
}

void UiElement::SnapshotArea() {
    snapshot_ = GfxMemoryImage(width_ + 1, height_ + 1);
    // A failed read leaves the snapshot empty, so PasteSnapshot then does nothing.
    if (!GfxGetImage(snapshot_, x_, x_ + width_, y_, y_ + height_)) snapshot_ = GfxMemoryImage();
}

void UiElement::PasteSnapshot() {
    if (!snapshot_.Empty()) GfxPutImage(snapshot_, x_, x_ + width_, y_, y_ + height_);
}

void UiElement::MoveBy(int dx, int dy) {
    x_ += dx;
    y_ += dy;
}

void UiElement::MoveTo(int x, int y) {
    // x and y are relative to the parent's origin, or to the screen for an element without a
    // parent. They are turned into a relative move applied through MoveBy.
    const int baseX = parent_ != nullptr ? parent_->GetX() : 0;
    const int baseY = parent_ != nullptr ? parent_->GetY() : 0;
    MoveBy(baseX + x - x_, baseY + y - y_);
}

void UiElement::Center() {
    CenterHorizontally();
    CenterVertically();
}

void UiElement::CenterHorizontally() {
    // A 200-wide element in a 600-wide parent at x 50 goes to 50 + (600 - 200) / 2 = 250.
    const int target = parent_ != nullptr ? parent_->GetX() + (parent_->GetWidth() - width_) / 2
                                          : (GfxMaxX() - width_) / 2;
    MoveBy(target - x_, 0);
}

void UiElement::CenterVertically() {
    const int target = parent_ != nullptr ? parent_->GetY() + (parent_->GetHeight() - height_) / 2
                                          : (GfxMaxY() - height_) / 2;
    MoveBy(0, target - y_);
}

void UiElement::SetFocusState(int state) {
    focusState_ = state;
    dirty_ = true;
}

void UiElement::SetNoFocus(bool noFocus) {
    noFocus_ = noFocus;
    // The focus state is cleared in either case, without marking the element dirty.
    focusState_ = kNotFocused;
}

void UiElement::SetText(std::string_view text) { text_ = std::string(text); }

void UiElement::SetPressed(bool pressed) {
    pressed_ = pressed;
    dirty_ = true;
}

void UiElement::SetChecked(bool checked) {
    checked_ = checked;
    dirty_ = true;
}

void UiElement::Update() {
    if (!dirty_) return;
    Draw();
    dirty_ = false;
}


std::uint32_t UiElement::GetBackColour() const { return UiGetColours().face; }

// An element needs redrawing when it or any descendant is dirty. ClearDirty resets the flag on the
// whole subtree in the same way.
bool UiElement::NeedsRedraw() const {
    if (dirty_) return true;
    for (const UiChildList* list : {controls_.get(), windows_.get()}) {
        if (list == nullptr) continue;
        for (const UiElement* child : list->Items()) {
            if (child->NeedsRedraw()) return true;
        }
    }
    return false;
}

void UiElement::ClearDirty() {
    dirty_ = false;
    for (UiChildList* list : {controls_.get(), windows_.get()}) {
        if (list == nullptr) continue;
        for (UiElement* child : list->Items()) child->ClearDirty();
    }
}

bool UiElement::Contains(int px, int py) const {
    // The strict comparisons leave the edge pixels out: a 10-wide element at x 0 contains x 1..9
    // only.
    return px > x_ && px < x_ + width_ && py > y_ && py < y_ + height_;
}

// ---------------------------------------------------------------------------
// UiControl
// ---------------------------------------------------------------------------
UiControl::UiControl(UiElement* parent, int x, int y, int width, int height)
    : UiElement(parent, x + (parent != nullptr ? parent->GetX() : 0), y + (parent != nullptr ? parent->GetY() : 0),
                width, height) {
    if (parent_ != nullptr) parent_->AddControl(this);
}

UiControl::~UiControl() {
    if (parent_ != nullptr) parent_->RemoveControl(this);
}

void UiControl::Open() {
    shown_ = true;
    active_ = true;
    dirty_ = true;
}

void UiControl::Close() {
    shown_ = false;
    active_ = false;
}

void UiControl::Raise(int kind) const {
    // Raising overwrites whatever event was in uiEvent. The group matches sourceId against each
    // child's id.
    uiEvent.kind = kind;
    uiEvent.sourceId = id_;
}

// ---------------------------------------------------------------------------
// UiGroup
// ---------------------------------------------------------------------------
UiGroup::UiGroup(UiElement* parent, int x, int y, int width, int height) : UiControl(parent, x, y, width, height) {
    controls_ = std::make_unique<UiChildList>();
}

void UiGroup::Open() {
    active_ = true;
    for (UiElement* child : controls_->Items()) {
        child->SetFocusState(kNotFocused);
        child->Open();
    }
    // A group that opens with the window's focus shows it on its current child.
    if (focusState_ != kNotFocused && CurrentChild() != nullptr) CurrentChild()->SetFocusState(focusState_);
    shown_ = true;
    dirty_ = true;
}

void UiGroup::Close() {
    active_ = false;
    for (UiElement* child : controls_->Items()) child->Close();
    shown_ = false;
}

void UiGroup::Draw() {
    for (UiElement* child : controls_->Items()) child->Draw();
}

void UiGroup::StepFocus(int direction) {
    const int n = controls_->Size();
    if (n == 0) return;
    UiElement* old = CurrentChild();
    // If old is not a child, the index starts at -1, so a forward step begins at the first child.
    int index = controls_->IndexOf(old);
    for (int step = 0; step < n; ++step) {
        // The loop walks round the list, skipping no-focus children. If it comes back to the old
        // child, or every child is no-focus, nothing changes.
        index = (index + direction + n) % n;
        UiElement* candidate = controls_->At(index);
        if (candidate->IsNoFocus()) continue;
        if (candidate == old) return;
        if (old != nullptr) {
            old->SetFocusState(kNotFocused);
            old->Draw();
        }
        controls_->SetCurrentElement(candidate);
        candidate->SetFocusState(kFocused);
        candidate->Draw();
        return;
    }
}

void UiGroup::ProcessInput() {
    RefreshActive();
    if (!active_ || !shown_ || noFocus_) return;
    // This is taken before any child runs, since a child may change uiEvent.kind.
    const bool viaHotKey =
        (uiEvent.kind == kUiNone && uiEvent.keyClass == kKeyPress) || uiEvent.systemKey == kSystemKeyDown;
    for (UiElement* child : controls_->Items()) {
        child->ProcessInput();
        if (uiEvent.kind == kUiCommand && uiEvent.sourceId == child->GetId()) Select(child);
        if (uiEvent.kind == kUiFocusRequest && uiEvent.sourceId == child->GetId()) {
            controls_->SetCurrentElement(child);
            // A focus request also selects the child only when the event began as a key press with
            // no kind or as a system key.
            if (viaHotKey) Select(child);
            // The source becomes this group, so an enclosing group sees the request as coming from
            // it and moves its own focus here.
            uiEvent.sourceId = id_;
            focusState_ = kFocused;
        }
        if (child->GetFocusState() != kNotFocused) controls_->SetCurrentElement(child);
    }
    if (focusState_ == kNotFocused) return;
    // Up and Down move the focus among the children only while the group has the focus, and the
    // key is consumed.
    if (uiEvent.kind == kUiDown) {
        StepFocus(+1);
        uiEvent.kind = kUiNone;
    } else if (uiEvent.kind == kUiUp) {
        StepFocus(-1);
        uiEvent.kind = kUiNone;
    }
}

void UiGroup::MoveBy(int dx, int dy) {
    UiElement::MoveBy(dx, dy);
    for (UiElement* child : controls_->Items()) child->MoveBy(dx, dy);
}

void UiGroup::SetFocusState(int state) {
    UiElement::SetFocusState(state);
    if (UiElement* c = CurrentChild()) c->SetFocusState(state);
}

void UiGroup::SetNoFocus(bool noFocus) {
    UiElement::SetNoFocus(noFocus);
    if (UiElement* c = CurrentChild()) c->SetNoFocus(noFocus);
}

void UiGroup::SetPressed(bool pressed) {
    // Pressed and checked go to the current child only. The group's own flags stay as they are.
    if (UiElement* c = CurrentChild()) c->SetPressed(pressed);
}

void UiGroup::SetChecked(bool checked) {
    if (UiElement* c = CurrentChild()) c->SetChecked(checked);
}

// In the base group this hook does nothing. ProcessInput calls it when a child raises a command,
// or a focus request arrives by key.
void UiGroup::Select(UiElement*) {}

}  // namespace quillon
