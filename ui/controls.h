// The toolkit's controls: buttons of every kind, check boxes, radio buttons
// and their group, combo boxes, text fields, spinners, group boxes, statics
// and multi-line labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/ui_element.h"

namespace quillon {

// Erase modes of controls drawn on a dialog: 0 fills with the face colour,
// 1 keeps what lies under them (the skin shows through).
inline constexpr int kEraseFill = 0;
inline constexpr int kEraseKeep = 1;
inline constexpr int kNoWidthLimit = 800;

// A button that follows the press-and-release rules; subclasses draw it.
class UiPushButton : public UiControl {
public:
    UiPushButton(UiElement* parent, int x, int y, int width, int height, std::string_view caption);
    void ProcessInput() override;
    void SetText(std::string_view caption) override;
    const HotKeyCaption& Caption() const { return caption_; }

protected:
    // The press-and-release machine; false when the control takes no input.
    void TrackPointer();
    virtual void OnPressed() {}
    virtual void OnReleasedInside() {}
    virtual void OnHover(bool) {}
    // Keys for the focused control and hot keys.
    virtual void TrackKeys();
    // Marks the key as used so that no other control sees it.
    static void ConsumeKey() { uiEvent.keyClass = kKeyNone; }

    HotKeyCaption caption_;
};

class UiBevelButton : public UiPushButton {
public:
    static constexpr int kBevelDepth = 2;
    using UiPushButton::UiPushButton;
    void Draw() override;

protected:
    void DrawBevel();
};

// A bevel button showing a sprite file, or its disabled sprite.
class UiArrowButton : public UiBevelButton {
public:
    UiArrowButton(UiElement* parent, int x, int y, int width, int height, std::string_view image, int imageW,
                  int imageH, std::string_view disabledImage, int disabledW, int disabledH);
    void Draw() override;

private:
    std::string image_;
    std::string disabledImage_;
    int imageW_;
    int imageH_;
    int disabledW_;
    int disabledH_;
};

// The text button of the dialogs, its face cut from the dialog skin.
class UiSkinButton : public UiPushButton {
public:
    static constexpr int kMaxWidth = 206;
    static constexpr int kMaxHeight = 106;
    UiSkinButton(UiElement* parent, int x, int y, int width, int height, std::string_view caption);
    void Draw() override;
    bool IsHovered() const { return hover_; }

protected:
    void OnPressed() override { UiPlaySound("button.wav"); }
    void OnHover(bool inside) override;
    void TrackKeys() override;

private:
    bool hover_ = false;
};

struct UiImagePositions {
    int normalX, normalY, hoverX, hoverY, disabledX, disabledY, pressedX, pressedY;
};

// A button drawn from four pictures of one source image.
class UiImageButton : public UiPushButton {
public:
    UiImageButton(UiElement* parent, int x, int y, int width, int height, int sourceBuffer,
                  const UiImagePositions& positions);
    void Draw() override;

protected:
    void OnPressed() override { UiPlaySound("button.wav"); }
    void OnHover(bool inside) override;
    void TrackKeys() override;

private:
    int source_;
    UiImagePositions positions_;
    bool hover_ = false;
    SavedBackground background_;
};

// Check boxes and radio buttons: a mark and a caption of one or two lines.
class UiCheckControl : public UiPushButton {
public:
    UiCheckControl(UiElement* parent, int x, int y, std::string_view caption, int eraseMode, int widthLimit,
                   int fallbackCharWidth);
    void Draw() override;
    bool IsWrapped() const { return !secondLine_.empty(); }
    const std::string& FirstLine() const { return firstLine_; }
    const std::string& SecondLine() const { return secondLine_; }

protected:
    virtual void DrawMark() = 0;
    void TrackKeys() override;
    virtual void OnHotKey() = 0;
    bool Enabled() const { return !noFocus_; }
    void EraseBackground();
    void DrawCaption();

    int eraseMode_;
    int widthLimit_;
    int fallbackWidth_;
    std::string firstLine_;
    std::string secondLine_;
    SavedBackground background_;
};

class UiCheckBox : public UiCheckControl {
public:
    UiCheckBox(UiElement* parent, int x, int y, std::string_view caption, int eraseMode = kEraseFill,
               int widthLimit = kNoWidthLimit);

protected:
    void DrawMark() override;
    void OnReleasedInside() override;
    void TrackKeys() override;
    void OnHotKey() override;
};

class UiRadioGroup;

class UiRadioButton : public UiCheckControl {
public:
    UiRadioButton(UiRadioGroup* group, int x, int y, std::string_view caption, int eraseMode = kEraseFill,
                  int widthLimit = kNoWidthLimit);

protected:
    void DrawMark() override;
    void OnHotKey() override;
};

class UiRadioGroup : public UiGroup {
public:
    UiRadioGroup(UiElement* parent, int x, int y);
    void Select(UiElement* button) override;
    // The checked button's index in the group, or -1.
    int SelectedIndex() const;
    void ProcessInput() override;
};

class UiComboBox : public UiPushButton {
public:
    static constexpr int kHeight = 21;
    static constexpr int kMaxItems = 1024;
    static constexpr int kItemHeight = 12;

    UiComboBox(UiElement* parent, int x, int y, int width, int maxTextLength, int eraseMode = kEraseFill);
    ~UiComboBox() override;
    void AddItem(std::string_view text);
    void Select(int index);
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int SelectedIndex() const { return selected_; }
    int HighlightedIndex() const { return highlighted_; }
    bool IsDropped() const { return dropped_; }
    UiRect ListRect() const;
    void Draw() override;
    void ProcessInput() override;
    void Close() override;

protected:
    bool OwnsPopup() const override { return dropped_; }

private:
    void OpenList();
    void CloseList();
    void DrawList();
    void TrackListPointer();
    void TrackFieldPointer();
    void TrackComboKeys();
    int ItemAt(int y) const;

    int maxLength_;
    int eraseMode_;
    std::vector<std::string> items_;
    int selected_ = -1;
    int highlighted_ = -1;
    bool dropped_ = false;
    SavedBackground background_;
    SavedBackground underList_;
};

class UiTextField : public UiPushButton {
public:
    static constexpr int kHeight = 21;
    static constexpr int kMaxLength = 100;

    // The caption (left of the field) is drawn over the dialog: erase mode
    // kEraseKeep puts back what lay under it before each drawing.
    UiTextField(UiElement* parent, int x, int y, int width, std::string_view caption = {},
                int eraseMode = kEraseKeep);
    void Draw() override;
    void ProcessInput() override;
    void SetText(std::string_view text) override;
    int Caret() const { return caret_; }
    // Typing stops before the text would be wider than `pixels`; by default
    // the text keeps 20 pixels of the field free.
    void SetWidestText(int pixels) { widestText_ = pixels; }
    void SetSelection(int start, int end);
    int SelectionStart() const { return selStart_; }
    int SelectionEnd() const { return selEnd_; }
    const std::string& Label() const { return label_; }

private:
    bool HasSelection() const { return selStart_ >= 0 && selEnd_ > selStart_; }
    void DeleteSelection();
    void TypeCharacter(char c);
    void TrackEditKeys();
    int CaretFromPointer() const;

    void TrackPointer();
    void DrawLabel();

    std::string label_;
    int eraseMode_;
    SavedBackground labelBackground_;
    int widestText_;
    int caret_ = 0;
    int dragAnchor_ = -1;  // caret index where a selecting drag began
    int selStart_ = -1;
    int selEnd_ = -1;
};

// A number field with up and down arrows that repeat while held.
class UiSpinner : public UiGroup {
public:
    static constexpr std::uintptr_t kTimerId = 8000;
    static constexpr int kFirstPeriodMs = 500;
    static constexpr int kFastPeriodMs = 50;
    static constexpr int kTicksBeforeFast = 5;

    UiSpinner(UiElement* parent, int x, int y, int fieldWidth, std::string_view caption = {},
              int eraseMode = kEraseKeep);
    ~UiSpinner() override;
    void SetRange(int minimum, int maximum, int step);
    void SetValue(int value);
    int GetValue() const { return value_; }
    void ProcessInput() override;
    void Close() override;
    // Losing the focus shows the value in force in the field.
    void SetFocusState(int state) override;
    UiTextField& Field() { return field_; }
    UiArrowButton& UpArrow() { return up_; }
    UiArrowButton& DownArrow() { return down_; }

private:
    void Step(int direction);
    void StartRepeat(int direction);
    void StopRepeat();
    void ReadField();
    void ShowValue();

    UiTextField field_;
    UiArrowButton up_;
    UiArrowButton down_;
    int value_ = 0;
    int minimum_ = -1000;
    int maximum_ = 1000;
    int step_ = 1;
    int repeatDirection_ = 0;
    int ticks_ = 0;
};

// Never takes focus; draws nothing.
class UiStatic : public UiControl {
public:
    UiStatic(UiElement* parent, int x, int y, int width, int height);
    void ProcessInput() override {}
    void Draw() override {}
};

enum class UiFrame { Etched = 1, Sunken = 2, Raised = 4 };

class UiGroupBox : public UiStatic {
public:
    UiGroupBox(UiElement* parent, int x, int y, int width, int height, std::string_view caption, UiFrame style,
               int eraseMode = kEraseFill);
    void Draw() override;

private:
    UiFrame style_;
    int eraseMode_;
    SavedBackground gap_;
};

class UiTextLines : public UiStatic {
public:
    static constexpr int kMaxLines = 5;
    static constexpr int kLineSpacing = 14;
    UiTextLines(UiElement* parent, int x, int y, int width, int height, std::vector<std::string> lines,
                std::uint32_t colour, int justification);
    void Draw() override;
    void Erase() override;
    void SetLines(std::vector<std::string> lines);

private:
    void DrawIn(std::uint32_t colour);
    std::vector<std::string> lines_;
    std::uint32_t colour_;
    int justification_;
    SavedBackground background_;
};

}  // namespace quillon
