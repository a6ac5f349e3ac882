/*
 * Windows that own a list of controls and a list of child windows, and dialogs built on them. Open
 * picks the first focused control, deactivates the parent unless kKeepParentActive is set, then
 * draws; Close undoes those steps in reverse. Each input pass goes first to the focused control,
 * then to the others, then handles Tab, Shift+Tab and focus requests. UiDialog adds a skin frame,
 * with a bevelled grey fallback, and a modal loop that runs until some handler sets result_ to a
 * non-zero value.
 */
#include <algorithm>

#include "platform/message_queue.h"
#include "ui/skin.h"
#include "ui/ui_element.h"

namespace quillon {

using namespace platform;

// ---------------------------------------------------------------------------
// UiWindow
// ---------------------------------------------------------------------------
UiWindow::UiWindow(UiElement* parent, int x, int y, int width, int height, std::string_view title)
    : UiElement(parent, x, y, width, height), client_{x, x + width - 1, y, y + height - 1} {
    // Both lists exist only for windows; AddControl and AddWindow on an element without a list
    // return true and store nothing.
    controls_ = std::make_unique<UiChildList>();
    windows_ = std::make_unique<UiChildList>();
    text_ = std::string(title);
    // The window registers itself in its parent's window list here and removes itself in the
    // destructor, so the parent's Update reaches it while it lives.
    if (parent_ != nullptr) parent_->AddWindow(this);
}

UiWindow::~UiWindow() {
    if (parent_ != nullptr) parent_->RemoveWindow(this);
}

namespace {

// A duplicate is ignored rather than appended twice; the result is true either way.
bool AddTo(UiChildList& list, UiElement* e) {
    if (list.Find(e)) return true;
    list.Append(e);
    return true;
}

}  // namespace

// The parent is redrawn inactive, and the background is saved, before this window draws. That way
// the saved image holds the screen without the window on it.
void UiWindow::Open() {
    GfxSetActiveBuffer(UiDrawingBuffer());
    if (parent_ != nullptr && (flags_ & kKeepParentActive) == 0) {
        parent_->SetActive(false);
        parent_->DrawFrame();
    }
    if ((UiFlags() & kUiSaveUnderWindows) != 0) SaveUnder();
    UiElement* current = controls_->Current();
    // If no control can take the focus, current stays null and no control is marked focused.
    if (current == nullptr || current->IsNoFocus()) {
        // The focus starts on the first control that can take it.
        const std::vector<UiElement*> items = controls_->Items();
        const auto focusable = std::find_if(items.begin(), items.end(), [](UiElement* e) { return !e->IsNoFocus(); });
        current = focusable == items.end() ? nullptr : *focusable;
        if (current != nullptr) controls_->SetCurrentElement(current);
    }
    for (UiElement* control : controls_->Items()) {
        if (control == current) control->SetFocusState(kFocused);
        control->Open();
    }
    // active_ is set before Draw. dirty_ makes the next Update repaint the whole window again.
    active_ = true;
    Draw();
    shown_ = true;
    dirty_ = true;
}

// Controls close before the saved background is pasted back, and only then is the parent
// reactivated and redrawn.
void UiWindow::Close() {
    active_ = false;
    for (UiElement* control : controls_->Items()) control->Close();
    if ((UiFlags() & kUiSaveUnderWindows) != 0) RestoreUnder();
    if (parent_ != nullptr && (flags_ & kKeepParentActive) == 0) {
        parent_->SetActive(true);
        parent_->DrawFrame();
    }
    shown_ = false;
}

bool UiWindow::TryFocus(UiElement* candidate) {
    if (candidate->IsNoFocus()) return false;
    controls_->SetCurrentElement(candidate);
    candidate->SetFocusState(kFocused);
    candidate->Draw();
    return true;
}

// Nothing else could take the focus: it stays where it was.
void UiWindow::RefocusIfAble(UiElement* start) {
    if (start == nullptr || start->IsNoFocus()) return;
    start->SetFocusState(kFocused);
    start->Draw();
}

// Example: three controls, focus on index 0, control 1 flagged kSkipOnTab. The first advance
// reaches 1, the flag moves on to 2, and 2 is tried. The control reached by the extra advance is
// tried even if it is flagged too.
void UiWindow::TabForward() {
    const int n = controls_->Size();
    if (n == 0) return;
    UiElement* start = controls_->Current();
    if (start != nullptr) {
        start->SetFocusState(kNotFocused);
        start->Draw();
    }
    int index = controls_->IndexOf(start);
    auto advance = [&] { index = (index + 1) % n; };
    // Each control is tried at most once, so a window where nothing takes the
    // focus leaves it where it was.
    for (int tries = 0; tries < n; ++tries) {
        advance();
        // The n > 1 guard matters because with one control the extra step would only wrap back to
        // the same control.
        if ((controls_->At(index)->GetFlags() & kSkipOnTab) != 0 && n > 1) advance();
        if (TryFocus(controls_->At(index))) return;
    }
    RefocusIfAble(start);
}

// kSkipOnTab is not honoured backwards. Index 0 (or -1) wraps to n - 1, so with four controls
// focus moves from 0 to 3.
void UiWindow::TabBackward() {
    const int n = controls_->Size();
    if (n == 0) return;
    UiElement* start = controls_->Current();
    if (start != nullptr) {
        start->SetFocusState(kNotFocused);
        if (!start->IsNoFocus()) start->Draw();
    }
    int index = controls_->IndexOf(start);
    for (int tries = 0; tries < n; ++tries) {
        index = index <= 0 ? n - 1 : index - 1;
        if (TryFocus(controls_->At(index))) return;
    }
    RefocusIfAble(start);
}

// uiEvent.sourceId names the requesting control. On a match the event is rewritten to carry this
// window's id and the window marks itself focused. Every other control not already kNotFocused is
// unfocused and redrawn.
void UiWindow::TakeFocusRequest() {
    const int requester = uiEvent.sourceId;
    for (UiElement* control : controls_->Items()) {
        if (control->GetId() == requester) {
            controls_->SetCurrentElement(control);
            uiEvent.sourceId = id_;
            focusState_ = kFocused;
        } else if (control->GetFocusState() != kNotFocused) {
            control->SetFocusState(kNotFocused);
            control->Draw();
        }
    }
}

// The focused control is taken before the pass because a control may move the focus while it
// handles the event.
void UiWindow::ProcessInput() {
    UiElement* remembered = controls_->Current();
    std::vector<UiElement*> served;
    // An inactive or hidden window skips the focus pass, but the second pass below still runs when
    // its flag is set.
    if (active_ && shown_) {
        if (remembered != nullptr) {
            remembered->ProcessInput();
            served.push_back(remembered);
        }
        for (UiElement* control : controls_->Items()) {
            if (control == remembered) continue;
            control->ProcessInput();
            served.push_back(control);
        }
        // The Tab and focus handling reads uiEvent as the controls left it.
        if (uiEvent.kind == kUiTab) TabForward();
        else if (uiEvent.kind == kUiShiftTab) TabBackward();
        else if (uiEvent.kind == kUiFocusRequest) TakeFocusRequest();
    }
    // The second pass reaches the shown controls that the focus pass did not
    // serve; a control never sees one message twice, so a key is not typed or
    // a box not toggled twice.
    if ((UiFlags() & kUiSecondInputPass) != 0) {
        for (UiElement* control : controls_->Items()) {
            if (control->IsShown() && std::find(served.begin(), served.end(), control) == served.end()) {
                control->ProcessInput();
            }
        }
    }
    // When the focus moved during the pass, the old control is unfocused and redrawn, and the
    // window is marked dirty. The IndexOf check leaves alone a control that was removed from the
    // list meanwhile.
    if (controls_->Current() != remembered && remembered != nullptr && controls_->IndexOf(remembered) >= 0) {
        remembered->SetFocusState(kNotFocused);
        remembered->Draw();
        dirty_ = true;
    }
}

// A dirty window repaints whole; otherwise each control updates itself. Shown child windows are
// updated in both cases.
void UiWindow::Update() {
    if (dirty_) {
        Draw();
        dirty_ = false;
    } else {
        for (UiElement* control : controls_->Items()) control->Update();
    }
    for (UiElement* window : windows_->Items()) {
        if (window->IsShown()) window->Update();
    }
}

// The client rectangle and every control move by the same delta, so hit areas stay aligned with
// what is drawn.
void UiWindow::MoveBy(int dx, int dy) {
    UiElement::MoveBy(dx, dy);
    client_ = {client_.x1 + dx, client_.x2 + dx, client_.y1 + dy, client_.y2 + dy};
    for (UiElement* control : controls_->Items()) control->MoveBy(dx, dy);
    dirty_ = true;
}

void UiWindow::DrawControls() {
    for (UiElement* control : controls_->Items()) control->Draw();
}

bool UiElement::AddControl(UiElement* control) {
    if (controls_ == nullptr) return true;
    return AddTo(*controls_, control);
}

void UiElement::RemoveControl(UiElement* control) {
    if (controls_ != nullptr) controls_->Remove(control);
}

bool UiElement::AddWindow(UiElement* window) {
    if (windows_ == nullptr) return true;
    return AddTo(*windows_, window);
}

void UiElement::RemoveWindow(UiElement* window) {
    if (windows_ != nullptr) windows_->Remove(window);
}

// ---------------------------------------------------------------------------
// UiDialog
// ---------------------------------------------------------------------------
UiDialog::UiDialog(UiElement* parent, int x, int y, int width, int height, std::string_view title)
    : UiWindow(parent, x, y, width, height, title) {
    // The dialog text colour is toolkit-wide, so the dialog constructed last under a skin decides
    // it.
    if (const Skin* skin = UiGetSkin()) UiSetDialogTextColour(skin->Colours().dialogText);
}

// The background is saved before the base Open draws anything over it.
void UiDialog::Open() {
    GfxSetActiveBuffer(UiDrawingBuffer());
    SaveUnder();
    UiWindow::Open();
}

// The restored area is marked dirty so that the presenter shows the uncovered screen.
void UiDialog::Close() {
    UiWindow::Close();
    GfxSetActiveBuffer(UiDrawingBuffer());
    RestoreUnder();
    UiAddDirtyRect(Bounds());
}

// Style A is the normal look. DrawFrame below uses style B, which a child window's Open and Close
// request from its parent.
void UiDialog::Draw() {
    DrawSkinFrameStyle(UiFrameStyle::A);
    DrawControls();
    DrawContent();
    UiAddDirtyRect(Bounds());
}

void UiDialog::DrawFrame() {
    DrawSkinFrameStyle(UiFrameStyle::B);
    DrawControls();
    DrawContent();
    UiAddDirtyRect(Bounds());
}

// The title rectangle is recomputed and stored even for an untitled dialog. In style A it spans 23
// rows starting 7 below the border. In style B it starts 2 below the border and spans 22 rows with
// a title, 6 without.
void UiDialog::DrawSkinFrameStyle(UiFrameStyle style) {
    const Skin* skin = UiGetSkin();
    if (skin != nullptr) {
        skin->DrawDialogFrame(x_, y_, width_, height_, UiDrawingBuffer());
    } else {
        UiFill(Bounds(), UiGetColours().face);
        UiRaisedBevel(Bounds(), 2);
    }
    const bool hasTitle = !text_.empty();
    int top = y_ + kBorder + 7;
    int bottom = top + 23;
    if (style == UiFrameStyle::B) {
        top = y_ + kBorder + 2;
        bottom = top + 6 + (hasTitle ? 16 : 0);
    }
    titleRect_ = {x_ + kBorder + 2, x_ + width_ - kBorder - 2, top, bottom};
    if (!hasTitle) return;
    // The plate is drawn only where it fits inside the frame; a narrower
    // dialog shows its title on the frame art alone.
    const int plateLeft = x_ + width_ / 2 - 154;
    const bool plateFits = plateLeft >= x_ + kBorder && plateLeft + Skin::kTitlePlateWidth <= x_ + width_ - kBorder;
    if (skin != nullptr && plateFits) skin->DrawTitlePlate(plateLeft, top + 23, UiDrawingBuffer());
    const int centreX = (titleRect_.x1 + titleRect_.x2) / 2;
    const int centreY = (titleRect_.y1 + titleRect_.y2) / 2;
    // Style A prints in the dialog text colour and normal font. Style B prints in the bold font in
    // a fixed RGB 255,170,64.
    if (style == UiFrameStyle::A) {
        UiPrint(text_, centreX, centreY, 0, 0, UiDialogTextColour());
    } else {
        UiPrint(text_, centreX, centreY, 0, 0, GfxRgb(255, 170, 64), UiBoldFont());
    }
}

// Copies w by h pixels from (sx, sy) of the skin's dialog buffer to the same offset inside the
// dialog. It does nothing without a skin or for an empty size.
void UiDialog::PaintSkinRegion(int sx, int sy, int w, int h) const {
    const Skin* skin = UiGetSkin();
    if (skin == nullptr || w <= 0 || h <= 0) return;
    GfxCopy(sx, sx + w - 1, sy, sy + h - 1, x_ + sx, y_ + sy + h - 1, skin->DialogBuffer(), UiDrawingBuffer());
}

void UiDialog::RunInputPass() {
    TranslateInput();
    ProcessInput();
}

namespace {

// Counted as dialog input: key presses other than Caps Lock, timers, system key downs and ups, and
// the mouse messages from move to right double-click.
bool IsModalInput(const Msg& msg) {
    if (msg.message == WM_KEYDOWN) return msg.wParam != static_cast<std::uintptr_t>(VK_CAPITAL);
    return msg.message == WM_TIMER || msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP ||
           (msg.message >= WM_MOUSEMOVE && msg.message <= WM_RBUTTONDBLCLK);
}

}  // namespace

// Any other message goes to the program's window procedure, and it is dropped when none is set.
void UiDialog::Dispatch(const Msg& msg) {
    if (IsModalInput(msg)) {
        TranslateMessageToInput(msg);
        HandleInput();
        return;
    }
    if (const auto& procedure = UiGetServices().windowProcedure) procedure(msg);
}

// The loop ends only when a handler sets result_ non-zero, or on WM_QUIT, which returns 0. When
// the queue is empty the loop waits up to kModalWaitMs before it peeks again.
int UiDialog::RunModal(MessageQueue& queue) {
    result_ = 0;
    Open();
    UiPresenter* presenter = UiGetServices().presenter;
    if (presenter != nullptr) presenter->FlushDirty();
    ClearDirty();
    while (result_ == 0) {
        Msg msg;
        if (!queue.PeekMessage(msg)) {
            queue.WaitMessage(kModalWaitMs);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The program is ending: leave the dialog and let the main loop
            // see the quit as well.
            queue.PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        Dispatch(msg);
        // The screen is presented only while the application is active and something is dirty.
        // Dirty areas gathered while the application is inactive stay pending.
        if (UiApplicationActive() && NeedsRedraw()) {
            if (presenter != nullptr) presenter->FlushDirty();
            ClearDirty();
        }
    }
    Close();
    if (presenter != nullptr) presenter->FlushDirty();
    return result_;
}

}  // namespace quillon
