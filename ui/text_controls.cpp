/*
 * Implements the text field, the static group box and the multi-line text label. UiTextField keeps
 * text_, a caret index and a selection range selStart_..selEnd_, with -1 meaning no selection.
 * Each input pass handles the mouse first, placing the caret or drag-selecting, then the editing
 * keys, and redraws at once when either changed something. UiGroupBox and UiTextLines never take
 * the focus. Before printing, they restore a background saved at their first drawing or fill with
 * the parent's colour, since text is blended onto what lies beneath.
 */
#include <algorithm>

#include "ui/controls.h"

namespace quillon {

namespace {
constexpr int kTextLeft = 6;
constexpr int kCaptionGap = 7;
constexpr int kCaretHeight = 10;
}  // namespace

// ---------------------------------------------------------------------------
// UiTextField
// ---------------------------------------------------------------------------
UiTextField::UiTextField(UiElement* parent, int x, int y, int width, std::string_view caption, int eraseMode)
    : UiPushButton(parent, x, y, width, kHeight, {}), label_(caption), eraseMode_(eraseMode), widestText_(width - 21) {}

void UiTextField::SetText(std::string_view text) {
    // Text longer than kMaxLength is cut. The caret goes to the end and any selection is dropped.
    text_ = std::string(text.substr(0, kMaxLength));
    caret_ = static_cast<int>(text_.size());
    selStart_ = selEnd_ = -1;
    dirty_ = true;
}

void UiTextField::SetSelection(int start, int end) {
    const int length = static_cast<int>(text_.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // After clamping, an empty or reversed range clears the selection and leaves the caret where
    // it was. Otherwise the caret moves to the end: SetSelection(2, 99) on "abcd" selects 2..4
    // with the caret at 4.
    if (end <= start) {
        selStart_ = selEnd_ = -1;
        return;
    }
    selStart_ = start;
    selEnd_ = end;
    caret_ = end;
}

void UiTextField::DeleteSelection() {
    // Callers check HasSelection first, because selStart_ and selEnd_ are -1 when nothing is
    // selected.
    text_.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
    caret_ = selStart_;
    selStart_ = selEnd_ = -1;
}

void UiTextField::TypeCharacter(char c) {
    // The edit is tried on a copy, so a refused character leaves the text, caret and selection
    // untouched. Typing over a selection replaces it.
    std::string candidate = text_;
    int at = caret_;
    if (HasSelection()) {
        candidate.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selEnd_ - selStart_));
        at = selStart_;
    }
    candidate.insert(candidate.begin() + at, c);
    // A character that would overflow the buffer or the field is refused.
    if (static_cast<int>(candidate.size()) > kMaxLength || UiTextWidth(candidate) > widestText_) return;
    text_ = std::move(candidate);
    caret_ = at + 1;
    selStart_ = selEnd_ = -1;
}

void UiTextField::TrackEditKeys() {
    if (focusState_ == kNotFocused || uiEvent.keyClass != kKeyPress) return;
    const int length = static_cast<int>(text_.size());
    bool used = true;
    const int kind = uiEvent.kind;
    switch (kind) {
        case kUiHome: caret_ = 0; break;
        case kUiEnd: caret_ = length; break;
        case kUiLeft: caret_ = std::max(0, caret_ - 1); break;
        case kUiRight: caret_ = std::min(length, caret_ + 1); break;
        case kUiDelete:
            if (HasSelection()) {
                DeleteSelection();
            } else if (caret_ < length) {
                text_.erase(static_cast<std::size_t>(caret_), 1);
            }
            break;
        case kUiNone:
            // Enter raises a command for the parent group. Backspace deletes the selection or the
            // character before the caret, and printable ASCII is typed.
            if (uiEvent.character == platform::VK_RETURN) {
                Raise(kUiCommand);
            } else if (uiEvent.character == platform::VK_BACK) {
                if (HasSelection()) {
                    DeleteSelection();
                } else if (caret_ > 0) {
                    text_.erase(static_cast<std::size_t>(--caret_), 1);
                }
            } else if (uiEvent.character >= 32 && uiEvent.character <= 126) {
                TypeCharacter(static_cast<char>(uiEvent.character));
            } else {
                used = false;
            }
            break;
        default:
            used = false;  // Tab, Shift+Tab, Up and Down belong to the window or the spinner
            break;
    }
    if (!used) return;
    // Characters already arrive with kind kUiNone, so only ConsumeKey is needed for them.
    if (kind != kUiNone) uiEvent.kind = kUiNone;  // the navigation key is the field's
    ConsumeKey();
    Draw();
    dirty_ = true;
}

void UiTextField::DrawLabel() {
    if (label_.empty()) return;
    const UiColours c = UiGetColours();
    // The caption is right-aligned so that it ends kCaptionGap pixels left of the field.
    const int right = x_ - kCaptionGap;
    const UiRect area{right - UiTextWidth(label_) - 1, x_ - 1, y_, y_ + height_ - 1};
    // Text is blended onto what lies below, so the area is cleaned first.
    if (eraseMode_ == kEraseKeep) {
        if (!labelBackground_.Saved()) labelBackground_.Save(area);
        labelBackground_.Restore();
    } else {
        UiFill(area, GetParent() != nullptr ? GetParent()->GetBackColour() : c.face);
    }
    const int centreY = y_ + height_ / 2;
    // A field that takes no focus gets an embossed caption: light text offset by one pixel under
    // dark text.
    if (noFocus_) {
        UiPrint(label_, right + 1, centreY + 1, 1, 0, c.light);
        UiPrint(label_, right, centreY, 1, 0, c.dark);
    } else {
        UiPrint(label_, right, centreY, 1, 0, UiDialogTextColour());
    }
    UiAddDirtyRect(area);
}

int UiTextField::CaretFromPointer() const {
    // The caret goes before character i when the pointer is left of that character's midpoint.
    // With 8-pixel characters, offset 11 gives index 1, since 11 < (8 + 16) / 2 = 12.
    const int offset = uiEvent.mouseX - (x_ + kTextLeft);
    const int length = static_cast<int>(text_.size());
    for (int i = 0; i < length; ++i) {
        const int left = UiTextWidth(std::string_view(text_).substr(0, static_cast<std::size_t>(i)));
        const int right = UiTextWidth(std::string_view(text_).substr(0, static_cast<std::size_t>(i) + 1));
        if (offset < (left + right) / 2) return i;
    }
    return length;
}

// A press places the caret; dragging with the button held selects from there.
void UiTextField::TrackPointer() {
    switch (uiEvent.mouseState) {
        case kMouseLeftDown:
            if (!ContainsPointer()) return;
            caret_ = CaretFromPointer();
            // dragAnchor_ is set only by a press inside the field and reset on release.
            // Held-button moves without such a press therefore select nothing.
            dragAnchor_ = caret_;
            selStart_ = selEnd_ = -1;
            focusState_ = kFocused;
            // This asks the parent group to make the field its current child.
            Raise(kUiFocusRequest);
            break;
        case kMouseLeftHeld: {
            if (dragAnchor_ < 0) return;
            const int at = CaretFromPointer();
            // The selection is ordered either way from the anchor, but the caret follows the
            // pointer. A leftward drag therefore leaves the caret at the selection's start.
            SetSelection(std::min(dragAnchor_, at), std::max(dragAnchor_, at));
            caret_ = at;
            break;
        }
        case kMouseLeftUp:
            dragAnchor_ = -1;
            return;
        default:
            return;
    }
    Draw();
    dirty_ = true;
}

void UiTextField::ProcessInput() {
    RefreshActive();
    if (noFocus_ || !active_ || !shown_) return;
    TrackPointer();
    TrackEditKeys();
}

void UiTextField::Draw() {
    const UiColours c = UiGetColours();
    const UiRect r = Bounds();
    UiFill(r, noFocus_ ? c.face : c.light);
    UiSunkenBorder(r);
    const int centreY = y_ + height_ / 2;
    DrawLabel();
    const int textX = x_ + kTextLeft;
    auto widthTo = [&](int i) { return UiTextWidth(std::string_view(text_).substr(0, static_cast<std::size_t>(i))); };
    // The text, selection and caret are clipped to the inside of the 2-pixel border, so long text
    // stays within it.
    GfxSetClip(x_ + 2, x_ + width_ - 3, y_ + 2, y_ + height_ - 3);
    if (HasSelection()) UiFill({textX + widthTo(selStart_), textX + widthTo(selEnd_) - 1, y_ + 3, y_ + 17},
                               GfxRgb(160, 190, 255));
    UiPrint(text_, textX, centreY, -1, 0, noFocus_ ? c.dark : c.black);
    if (focusState_ != kNotFocused) {
        const int caretX = textX + widthTo(caret_);
        UiVLine(caretX, centreY - kCaretHeight / 2, centreY + kCaretHeight / 2 - 1, c.black);
    }
    UiRestoreFullClip();
    UiAddDirtyRect(r);
}

// ---------------------------------------------------------------------------
// UiStatic, UiGroupBox, UiTextLines
// ---------------------------------------------------------------------------
UiStatic::UiStatic(UiElement* parent, int x, int y, int width, int height) : UiControl(parent, x, y, width, height) {
    noFocus_ = true;
}

UiGroupBox::UiGroupBox(UiElement* parent, int x, int y, int width, int height, std::string_view caption,
                       UiFrame style, int eraseMode)
    : UiStatic(parent, x, y, width, height), style_(style), eraseMode_(eraseMode) {
    text_ = std::string(caption);
}

void UiGroupBox::Draw() {
    const UiColours c = UiGetColours();
    const UiRect r = Bounds();
    // The gap is at least as tall as the caption's font, so that no part of
    // a glyph is left to be blended over again at the next drawing.
    const int halfGap = std::max(4, UiTextLineHeight() / 2 + 1);
    // The gap starts 5 pixels before the caption, which is printed at x_ + 15, and ends 5 pixels
    // past it. It is centred on the top edge.
    const UiRect gap{x_ + 10, x_ + 20 + UiTextWidth(text_), y_ - halfGap, y_ + halfGap};
    // The background under the gap is saved once, before any frame is drawn. Later drawings
    // restore it, so the frame line never shows through the caption.
    if (!text_.empty() && eraseMode_ == kEraseKeep && !gap_.Saved()) gap_.Save(gap);
    switch (style_) {
        case UiFrame::Etched:
            GfxSetColour(c.dark);
            GfxDrawRect(r.x1, r.x2 - 1, r.y1, r.y2 - 1);
            GfxSetColour(UiDialogTextColour());
            GfxDrawRect(r.x1 + 1, r.x2, r.y1 + 1, r.y2);
            break;
        case UiFrame::Sunken:
            UiHLine(r.x1, r.x2, r.y1, c.dark);
            UiVLine(r.x1, r.y1, r.y2, c.dark);
            UiHLine(r.x1, r.x2, r.y2, c.light);
            UiVLine(r.x2, r.y1, r.y2, c.light);
            break;
        case UiFrame::Raised:
            UiRaisedBevel(r, 1);
            break;
    }
    if (!text_.empty()) {
        if (eraseMode_ == kEraseKeep) {
            gap_.Restore();
        } else {
            UiFill(gap, GetParent() != nullptr ? GetParent()->GetBackColour() : c.face);
        }
        UiPrint(text_, x_ + 15, y_, -1, 0, UiDialogTextColour());
    }
    // The gap reaches above the box, so the dirty area covers both.
    UiAddDirtyRect(Union(r, gap));
}

UiTextLines::UiTextLines(UiElement* parent, int x, int y, int width, int height, std::vector<std::string> lines,
                         std::uint32_t colour, int justification)
    : UiStatic(parent, x, y, width, height), colour_(colour), justification_(justification) {
    SetLines(std::move(lines));
}

void UiTextLines::SetLines(std::vector<std::string> lines) {
    // Lines beyond kMaxLines are dropped.
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    lines_ = std::move(lines);
    dirty_ = true;
}

void UiTextLines::DrawIn(std::uint32_t colour) {
    int anchorX = x_;
    // A negative justification anchors the lines at the left edge, zero at the centre and a
    // positive value at the right edge. The same value is passed to UiPrint as its alignment.
    if (justification_ == 0) anchorX = x_ + width_ / 2;
    if (justification_ > 0) anchorX = x_ + width_ - 1;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        UiPrint(lines_[i], anchorX, y_ + static_cast<int>(i) * kLineSpacing, justification_, -1, colour);
    }
    UiAddDirtyRect(Bounds());
}

void UiTextLines::Draw() {
    if (!background_.Saved()) background_.Save(Bounds());
    background_.Restore();
    DrawIn(colour_);
}

void UiTextLines::Erase() {
    // Erasing prints the lines again in the background colour rather than restoring the saved
    // background.
    DrawIn(GetParent() != nullptr ? GetParent()->GetBackColour() : UiGetColours().face);
}

}  // namespace quillon
