// The toolkit's class tree: UiElement, the ordered child lists, and the
// containers UiControl, UiGroup, UiWindow, UiPanel and UiDialog. Every window,
// dialog, menu and control is drawn by the program into the toolkit drawing
// buffer; input arrives through the global UiEvent (ui_input.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gfx/gfx.h"
#include "platform/messages.h"
#include "ui/dirty_rects.h"
#include "ui/ui_input.h"
#include "ui/ui_toolkit.h"

namespace quillon {

namespace platform {
class MessageQueue;
}

class UiElement;

// An ordered list of children with an iteration cursor and the focused
// (`current`) child. The list does not own its elements.
class UiChildList {
public:
    bool First();
    bool Last();
    bool Next();
    bool Prev();
    UiElement* Item() const;
    UiElement* Current() const { return current_; }
    bool SetCurrent();
    void GoCurrent();
    bool Find(const UiElement* e);
    void FocusNext();
    void FocusPrev();
    // Inserts after the cursor and moves the cursor to it.
    void Append(UiElement* e);
    void Remove(UiElement* e);
    bool Empty() const { return items_.empty(); }
    int Size() const { return static_cast<int>(items_.size()); }
    int IndexOf(const UiElement* e) const;
    UiElement* At(int index) const { return items_[static_cast<std::size_t>(index)]; }
    void SetCurrentElement(UiElement* e) { current_ = e; }
    // A copy for loops whose bodies may change the list.
    std::vector<UiElement*> Items() const { return items_; }

private:
    std::vector<UiElement*> items_;
    int cursor_ = -1;
    UiElement* current_ = nullptr;
};

// Focus states.
inline constexpr int kNotFocused = 0;
inline constexpr int kFocused = 1;
inline constexpr int kArmed = 2;

// Style flags.
inline constexpr int kSkipOnTab = 1;
inline constexpr int kKeepParentActive = 8192;

class UiElement {
public:
    UiElement(UiElement* parent, int x, int y, int width, int height);
    virtual ~UiElement();
    UiElement(const UiElement&) = delete;
    UiElement& operator=(const UiElement&) = delete;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void ProcessInput() = 0;
    virtual void Draw() = 0;
    virtual void DrawFrame() { Draw(); }

    // The screen under the element: a copy kept until RestoreUnder.
    virtual void SaveUnder();
    virtual void RestoreUnder();
    // The screen under the element, one pixel wider and taller, kept for
    // repeated pasting.
    virtual void SnapshotArea();
    virtual void PasteSnapshot();

    virtual void MoveBy(int dx, int dy);
    void MoveTo(int x, int y);
    void Center();
    void CenterHorizontally();
    void CenterVertically();

    virtual int GetClientLeft() const { return x_; }
    virtual int GetClientRight() const { return x_ + width_ - 1; }
    virtual int GetClientTop() const { return y_; }
    virtual int GetClientBottom() const { return y_ + height_ - 1; }

    int GetId() const { return id_; }
    int GetX() const { return x_; }
    int GetY() const { return y_; }
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }
    int GetFlags() const { return flags_; }
    UiElement* GetParent() const { return parent_; }
    UiRect Bounds() const { return {x_, x_ + width_ - 1, y_, y_ + height_ - 1}; }

    void SetParent(UiElement* parent) { parent_ = parent; }
    void SetWidth(int w) { width_ = w; }
    void SetHeight(int h) { height_ = h; }
    virtual void SetActive(bool active) { active_ = active; }
    void SetFlags(int flags) { flags_ = flags; }

    virtual void SetFocusState(int state);
    virtual int GetFocusState() const { return focusState_; }
    virtual bool IsNoFocus() const { return noFocus_; }
    virtual void SetNoFocus(bool noFocus);
    virtual void SetText(std::string_view text);
    const std::string& GetText() const { return text_; }
    int GetTextLength() const { return static_cast<int>(text_.size()); }
    bool IsPressed() const { return pressed_; }
    bool IsChecked() const { return checked_; }
    virtual void SetPressed(bool pressed);
    virtual void SetChecked(bool checked);
    bool IsActive() const { return active_; }
    bool IsShown() const { return shown_; }
    bool IsHidden() const { return !shown_; }
    bool IsDirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }

    virtual void Update();
    virtual bool AddControl(UiElement* control);
    virtual void RemoveControl(UiElement* control);
    virtual bool AddWindow(UiElement* window);
    virtual void RemoveWindow(UiElement* window);
    UiChildList* Controls() const { return controls_.get(); }
    UiChildList* Windows() const { return windows_.get(); }

    virtual std::uint32_t GetBackColour() const;
    virtual void Erase() {}
    virtual bool NeedsRedraw() const;
    virtual void ClearDirty();

    // Whether the point lies strictly inside (the border pixels are outside).
    bool Contains(int px, int py) const;
    bool ContainsPointer() const { return Contains(uiEvent.mouseX, uiEvent.mouseY); }

protected:
    void DetachChildren();

    UiElement* parent_;
    std::unique_ptr<UiChildList> controls_;
    std::unique_ptr<UiChildList> windows_;
    int id_;
    int x_;
    int y_;
    int width_;
    int height_;
    bool active_ = false;
    bool noFocus_ = false;
    int focusState_ = kNotFocused;
    bool shown_ = false;
    int flags_ = 0;
    bool dirty_ = false;
    bool pressed_ = false;
    bool checked_ = false;
    std::string text_;

private:
    GfxMemoryImage savedUnder_;
    GfxRegion savedRegion_;
    int saveState_ = -1;  // -1 nothing, 0 memory, 1 region
    GfxMemoryImage snapshot_;
};

// A leaf control, placed relative to its parent and added to its control list.
class UiControl : public UiElement {
public:
    UiControl(UiElement* parent, int x, int y, int width, int height);
    ~UiControl() override;

    void Open() override;
    void Close() override;

protected:
    // Controls are active only while no popup is open, except the owner of it.
    void RefreshActive() { active_ = UiPopupState() == 0 || OwnsPopup(); }
    virtual bool OwnsPopup() const { return false; }
    // Raises an event kind with this control's id.
    void Raise(int kind) const;
};

// A control that owns child controls: radio groups, spinners, menus.
class UiGroup : public UiControl {
public:
    UiGroup(UiElement* parent, int x, int y, int width = 0, int height = 0);

    void Open() override;
    void Close() override;
    void ProcessInput() override;
    void Draw() override;
    void MoveBy(int dx, int dy) override;
    void SetFocusState(int state) override;
    void SetNoFocus(bool noFocus) override;
    void SetPressed(bool pressed) override;
    void SetChecked(bool checked) override;
    virtual void Select(UiElement* child);

protected:
    // Moves the focus to the next (+1) or previous (-1) focusable child.
    void StepFocus(int direction);
    UiElement* CurrentChild() const { return controls_->Current(); }
};

// A container with a control list, a window list and a client rectangle.
class UiWindow : public UiElement {
public:
    // A null parent is the whole screen.
    UiWindow(UiElement* parent, int x, int y, int width, int height, std::string_view title = {});
    ~UiWindow() override;

    void Open() override;
    void Close() override;
    void ProcessInput() override;
    void Update() override;
    void MoveBy(int dx, int dy) override;

    int GetClientLeft() const override { return client_.x1; }
    int GetClientRight() const override { return client_.x2; }
    int GetClientTop() const override { return client_.y1; }
    int GetClientBottom() const override { return client_.y2; }
    void SetClientRect(const UiRect& r) { client_ = r; }

protected:
    void DrawControls();

private:
    void TabForward();
    void TabBackward();
    // Gives the focus to `candidate` when it can take it.
    bool TryFocus(UiElement* candidate);
    void RefocusIfAble(UiElement* start);
    void TakeFocusRequest();
    UiRect client_;
};

// A non-modal window that draws nothing of its own.
class UiPanel : public UiWindow {
public:
    using UiWindow::UiWindow;
    void Draw() override {}
};

// Frame styles of dialogs.
enum class UiFrameStyle { A, B };

// A modal window in a skin frame; RunModal returns its result.
class UiDialog : public UiWindow {
public:
    static constexpr int kBorder = 8;
    static constexpr int kAccepted = 2000;

    UiDialog(UiElement* parent, int x, int y, int width, int height, std::string_view title = {});

    void Open() override;
    void Close() override;
    // Frame style A, the controls and the content.
    void Draw() override;
    // Frame style B (shown while a child window is open) and the controls.
    void DrawFrame() override;

    // Runs the dialog's own message loop until `result` is set (or the
    // program is asked to quit, which is passed on; the result is then 0).
    int RunModal(platform::MessageQueue& queue);
    // What a dialog shows besides its controls, drawn after them in both
    // frame styles.
    virtual void DrawContent() {}
    virtual void HandleInput() = 0;
    int Result() const { return result_; }
    void SetResult(int result) { result_ = result; }
    UiRect TitleRect() const { return titleRect_; }
    // Copies the w x h area at (sx, sy) of the dialog skin picture to the
    // same place relative to the dialog's top-left corner.
    void PaintSkinRegion(int sx, int sy, int w, int h) const;

    // How long a modal loop waits for the next message when none is ready.
    // A turn of the loop without a message does nothing, and a message ends
    // the wait at once, so the wait is long enough to leave the processor
    // alone while a dialog stands open.
    static constexpr int kModalWaitMs = 100;

protected:
    // The translation steps and the window dispatch every HandleInput runs.
    void RunInputPass();
    void DrawSkinFrameStyle(UiFrameStyle style);

private:
    void Dispatch(const platform::Msg& msg);
    int result_ = 0;
    UiRect titleRect_;
};

}  // namespace quillon
