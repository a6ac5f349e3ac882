/*
 * Implements four button kinds on UiPushButton's shared input handling. For an active, shown,
 * focusable button, ProcessInput runs TrackPointer and then TrackKeys. These move focusState_
 * between kNotFocused, kFocused and kArmed and set pressed_, and a press becomes a kUiCommand only
 * when the left button is released inside. Subclasses override Draw, OnHover and TrackKeys, and
 * each Draw ends by marking its bounds dirty.
 */
#include "ui/controls.h"
#include "ui/skin.h"

namespace quillon {

// ---------------------------------------------------------------------------
// UiPushButton
// ---------------------------------------------------------------------------
UiPushButton::UiPushButton(UiElement* parent, int x, int y, int width, int height, std::string_view caption)
    : UiControl(parent, x, y, width, height) {
    UiPushButton::SetText(caption);
}

void UiPushButton::SetText(std::string_view caption) {
    // caption_ keeps the parsed caption that MatchesHotKey and UiUnderlineHotKey read, and text_
    // gets only its text.
    caption_ = ParseHotKey(caption);
    text_ = caption_.text;
}

void UiPushButton::ProcessInput() {
    RefreshActive();
    if (noFocus_ || !active_ || !shown_) return;
    TrackPointer();
    TrackKeys();
}

void UiPushButton::TrackPointer() {
    const bool inside = ContainsPointer();
    switch (uiEvent.mouseState) {
        case kMouseLeftDown:
            if (inside) {
                if (pressed_) break;
                // Arming sets kArmed, so the held and release cases below act only for a press
                // that began inside this button.
                focusState_ = kArmed;
                pressed_ = true;
                Draw();
                dirty_ = true;
                OnPressed();
                Raise(kUiFocusRequest);
            } else if (focusState_ != kNotFocused) {
                focusState_ = kNotFocused;
                pressed_ = false;
                Draw();
            }
            break;
        case kMouseLeftHeld:
            // While dragging, hover is cleared and pressed_ follows the pointer, so the button
            // pops up when dragged out and goes down again when dragged back in.
            if (focusState_ != kArmed) break;
            OnHover(false);
            if (inside != pressed_) {
                pressed_ = inside;
                Draw();
            }
            break;
        case kMouseLeftUp:
            if (focusState_ != kArmed) break;
            // The button stays focused after release, and a release outside raises no command.
            pressed_ = false;
            focusState_ = kFocused;
            if (inside) {
                OnReleasedInside();
                Raise(kUiCommand);
            }
            Draw();
            dirty_ = true;
            break;
        case kMouseRightDown:
            if (inside) Raise(kUiRightPress);
            break;
        case kMouseMoved:
            OnHover(inside);
            break;
        default:
            break;
    }
}

void UiPushButton::TrackKeys() {
    // Enter acts only on a focused button and only when nothing else was raised for this event.
    // ConsumeKey keeps other controls from acting on it.
    if (focusState_ == kNotFocused || uiEvent.keyClass != kKeyPress) return;
    if (uiEvent.character == platform::VK_RETURN && uiEvent.kind == kUiNone) {
        Raise(kUiCommand);
        ConsumeKey();
    }
}

// ---------------------------------------------------------------------------
// UiBevelButton and UiArrowButton
// ---------------------------------------------------------------------------
void UiBevelButton::DrawBevel() {
    const UiColours c = UiGetColours();
    const UiRect r = Bounds();
    UiFill(r, c.face);
    // Pressed: a black outline with a dark line just inside its first row and column. Focused: a
    // black outline around a raised bevel inset one pixel.
    if (pressed_) {
        GfxSetColour(c.black);
        GfxDrawRect(r.x1, r.x2, r.y1, r.y2);
        UiHLine(r.x1 + 1, r.x2 - 1, r.y1 + 1, c.dark);
        UiVLine(r.x1 + 1, r.y1 + 1, r.y2 - 1, c.dark);
    } else if (focusState_ != kNotFocused) {
        GfxSetColour(c.black);
        GfxDrawRect(r.x1, r.x2, r.y1, r.y2);
        UiRaisedBevel({r.x1 + 1, r.x2 - 1, r.y1 + 1, r.y2 - 1}, kBevelDepth);
    } else {
        UiRaisedBevel(r, kBevelDepth);
    }
}

void UiBevelButton::Draw() {
    DrawBevel();
    // A pressed button moves its caption one pixel on both axes, and a noFocus_ button greys it.
    const int shift = pressed_ ? 1 : 0;
    const UiColours c = UiGetColours();
    if (!caption_.text.empty()) {
        UiPrint(caption_.text, x_ + width_ / 2 + shift, y_ + height_ / 2 + shift, 0, 0,
                noFocus_ ? c.disabledText : c.black);
    }
    UiAddDirtyRect(Bounds());
}

UiArrowButton::UiArrowButton(UiElement* parent, int x, int y, int width, int height, std::string_view image,
                             int imageW, int imageH, std::string_view disabledImage, int disabledW, int disabledH)
    : UiBevelButton(parent, x, y, width, height, {}),
      image_(image),
      disabledImage_(disabledImage),
      imageW_(imageW),
      imageH_(imageH),
      disabledW_(disabledW),
      disabledH_(disabledH) {}

void UiArrowButton::Draw() {
    DrawBevel();
    const bool disabled = noFocus_;
    // The disabled sprite has its own size, so centring uses whichever pair matches the picture
    // shown.
    const int w = disabled ? disabledW_ : imageW_;
    const int h = disabled ? disabledH_ : imageH_;
    const int shift = pressed_ ? 1 : 0;
    // For example, x_ 100 with width_ 20 and a sprite 10 pixels wide gives a left edge of 110 - 5
    // = 105.
    const int centreX = x_ + width_ / 2;
    const int centreY = y_ + height_ / 2;
    // The sprite's lower-left corner sits so that the picture is centred.
    GfxMove(centreX - w / 2 + shift, centreY + h / 2 + shift);
    GfxShowPixelRunFile(UiDataFile(disabled ? disabledImage_ : image_), w);
    UiAddDirtyRect(Bounds());
}

// ---------------------------------------------------------------------------
// UiSkinButton
// ---------------------------------------------------------------------------
UiSkinButton::UiSkinButton(UiElement* parent, int x, int y, int width, int height, std::string_view caption)
    : UiPushButton(parent, x, y, std::min(width, kMaxWidth), std::min(height, kMaxHeight), caption) {}

void UiSkinButton::OnHover(bool inside) {
    if (inside == hover_) return;
    hover_ = inside;
    Draw();
}

void UiSkinButton::TrackKeys() {
    // Unlike the base, Enter fires whenever the button is focused, even if an event was already
    // raised. The hot key fires without focus, but only when nothing was raised.
    if (uiEvent.keyClass != kKeyPress) return;
    if (focusState_ != kNotFocused && uiEvent.character == platform::VK_RETURN) {
        Raise(kUiCommand);
        ConsumeKey();
        Draw();
    } else if (uiEvent.kind == kUiNone && MatchesHotKey(caption_, uiEvent.character)) {
        Raise(kUiCommand);
        ConsumeKey();
    }
}

void UiSkinButton::Draw() {
    const Skin* skin = UiGetSkin();
    const UiColours c = UiGetColours();
    std::uint32_t colour;
    // With a skin, the caption turns to the hover colour while hovered or pressed. Without one, a
    // plain face with a sunken or raised border gets black text.
    if (skin != nullptr) {
        skin->DrawButtonFace(x_, y_, width_, height_, pressed_, UiDrawingBuffer());
        colour = (hover_ || pressed_) ? skin->Colours().buttonHover : skin->Colours().buttonText;
    } else {
        UiFill(Bounds(), c.face);
        if (pressed_) {
            UiSunkenBorder(Bounds());
        } else {
            UiRaisedBevel(Bounds(), 2);
        }
        colour = c.black;
    }
    if (noFocus_) colour = c.disabledText;
    const int shift = pressed_ ? 1 : 0;
    // Pressing shifts the caption by 2 pixels: x_ 100 and width_ 80 give centreX 138 at rest and
    // 140 when pressed.
    const int centreX = x_ + width_ / 2 - 2 + 2 * shift;
    const int centreY = y_ + height_ / 2 - 1 + 2 * shift;
    UiPrint(caption_.text, centreX, centreY, 0, 0, colour);
    // The focus frame is inset from the edges and moves with the pressed shift.
    if (focusState_ != kNotFocused) {
        UiDottedRect({x_ + 7 + shift, x_ + width_ - 8 + shift, y_ + 7 + shift, y_ + height_ - 10 + shift}, colour);
    }
    // The underline position assumes the caption is centred on centreX.
    const int left = centreX - UiTextWidth(caption_.text) / 2;
    UiUnderlineHotKey(caption_, left, centreY + 5, colour);
    UiAddDirtyRect(Bounds());
}

// ---------------------------------------------------------------------------
// UiImageButton
// ---------------------------------------------------------------------------
UiImageButton::UiImageButton(UiElement* parent, int x, int y, int width, int height, int sourceBuffer,
                             const UiImagePositions& positions)
    : UiPushButton(parent, x, y, width, height, {}), source_(sourceBuffer), positions_(positions) {}

void UiImageButton::OnHover(bool inside) {
    if (inside == hover_) return;
    hover_ = inside;
    Draw();
}

void UiImageButton::TrackKeys() {
    // Only Enter on a focused button triggers it, and there is no hot key.
    if (focusState_ == kNotFocused || uiEvent.keyClass != kKeyPress) return;
    if (uiEvent.character == platform::VK_RETURN) {
        Raise(kUiCommand);
        ConsumeKey();
        Draw();
    }
}

void UiImageButton::Draw() {
    // The pictures are see-through, so each state is drawn over the screen
    // as it was before the button first appeared.
    if (!background_.Saved()) background_.Save(Bounds());
    background_.Restore();
    // Disabled wins over pressed, pressed over hover, and hover over the normal picture.
    int sx = positions_.normalX;
    int sy = positions_.normalY;
    if (noFocus_) {
        sx = positions_.disabledX;
        sy = positions_.disabledY;
    } else if (pressed_) {
        sx = positions_.pressedX;
        sy = positions_.pressedY;
    } else if (hover_) {
        sx = positions_.hoverX;
        sy = positions_.hoverY;
    }
    // The destination is given by its lower-left corner, y_ + height_ - 1.
    GfxCopyTransparent(sx, sx + width_ - 1, sy, sy + height_ - 1, x_, y_ + height_ - 1, source_, UiDrawingBuffer());
    if (focusState_ != kNotFocused) {
        const int shift = pressed_ ? 1 : 0;
        UiDottedRect({x_ + 2 + shift, x_ + width_ - 5 + shift, y_ + 3 + shift, y_ + height_ - 5 + shift},
                     UiGetColours().light);
    }
    UiAddDirtyRect(Bounds());
}

}  // namespace quillon
