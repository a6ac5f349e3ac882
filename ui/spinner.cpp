/*
 * Implements a numeric spinner: a text field with up and down arrow buttons inside a group.
 * SetValue, Step and ReadField all keep value_ clamped to minimum_..maximum_, and ShowValue writes
 * it back into the field. Pressing an arrow steps once and starts a repeat timer. The timer steps
 * on each tick and switches to a faster period after kTicksBeforeFast ticks, until the button is
 * released.
 */
#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/message_queue.h"
#include "ui/controls.h"

namespace quillon {

namespace {
constexpr int kArrowWidth = 15;
constexpr int kArrowHeight = 10;
constexpr int kArrowGap = 3;
constexpr int kSpriteWidth = 9;
constexpr int kSpriteHeight = 4;

// The field's number, or nothing when it is empty or holds anything but digits.
std::optional<long long> ParseDigits(const std::string& text) {
    // At most 12 digits are accepted, so from_chars into a long long cannot overflow. For example,
    // "007" gives 7, while "-3" and "" give nothing.
    if (text.empty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        })) {
        return std::nullopt;
    }
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

UiSpinner::UiSpinner(UiElement* parent, int x, int y, int fieldWidth, std::string_view caption, int eraseMode)
    : UiGroup(parent, x, y, fieldWidth + kArrowGap + kArrowWidth, UiTextField::kHeight),
      field_(this, 0, 0, fieldWidth, caption, eraseMode),
      up_(this, fieldWidth + kArrowGap, 0, kArrowWidth, kArrowHeight, "icon06w.spr", kSpriteWidth, kSpriteHeight,
          "icon07w.spr", kSpriteWidth, kSpriteHeight),
      down_(this, fieldWidth + kArrowGap, kArrowHeight + 1, kArrowWidth, kArrowHeight, "icon08w.spr", kSpriteWidth,
            kSpriteHeight, "icon09w.spr", kSpriteWidth, kSpriteHeight) {
    ShowValue();
}

UiSpinner::~UiSpinner() { StopRepeat(); }

void UiSpinner::SetRange(int minimum, int maximum, int step) {
    // Swapped bounds are put in order, so SetRange(10, 0, 1) gives 0..10. The current value is
    // then clamped to the new range.
    minimum_ = std::min(minimum, maximum);
    maximum_ = std::max(minimum, maximum);
    step_ = step;
    SetValue(value_);
}

void UiSpinner::SetValue(int value) {
    value_ = std::clamp(value, minimum_, maximum_);
    ShowValue();
}

void UiSpinner::ShowValue() {
    field_.SetText(std::to_string(value_));
    if (field_.IsShown()) field_.Draw();
}

void UiSpinner::Step(int direction) {
    // The sum is formed in long long, so a value near INT_MAX plus a step cannot overflow before
    // the clamp.
    const long long next = static_cast<long long>(value_) + static_cast<long long>(direction) * step_;
    SetValue(static_cast<int>(std::clamp<long long>(next, minimum_, maximum_)));
}

void UiSpinner::StartRepeat(int direction) {
    Step(direction);
    repeatDirection_ = direction;
    ticks_ = 0;
    // The first step happens at once on the press, and the timer drives only the repeats. No timer
    // is set when the services have no queue.
    if (platform::MessageQueue* queue = UiGetServices().queue) queue->SetTimer(kTimerId, kFirstPeriodMs);
}

void UiSpinner::StopRepeat() {
    // Returning early when no repeat runs lets every input pass without a held button call this
    // without touching the timer.
    if (repeatDirection_ == 0) return;
    repeatDirection_ = 0;
    ticks_ = 0;
    if (platform::MessageQueue* queue = UiGetServices().queue) queue->KillTimer(kTimerId);
}

void UiSpinner::ReadField() {
    // An empty or non-numeric field keeps the previous value; a typed number
    // is held to the range.
    const std::optional<long long> typed = ParseDigits(field_.GetText());
    if (!typed) return;
    value_ = static_cast<int>(std::clamp<long long>(*typed, minimum_, maximum_));
}

void UiSpinner::SetFocusState(int state) {
    UiGroup::SetFocusState(state);
    if (state != kNotFocused) return;
    ReadField();
    // Leaving the field rewrites the text only when it differs from the clamped value. For
    // example, 250 typed with a maximum of 100 shows as 100.
    if (field_.GetText() != std::to_string(value_)) ShowValue();
}

void UiSpinner::Close() {
    StopRepeat();
    ShowValue();
    UiGroup::Close();
}

void UiSpinner::ProcessInput() {
    RefreshActive();
    if (!active_ || !shown_ || noFocus_) return;
    const bool fieldFocused = field_.GetFocusState() != kNotFocused;
    // Up and Down in the field step the value. The event is cleared so that UiGroup::ProcessInput
    // does not also move the focus with it.
    if (fieldFocused && uiEvent.keyClass == kKeyPress && (uiEvent.kind == kUiUp || uiEvent.kind == kUiDown)) {
        ReadField();
        Step(uiEvent.kind == kUiUp ? +1 : -1);
        uiEvent.kind = kUiNone;
    }
    // The pressed states are read before the children run, so a repeat starts only on the pass
    // where a button goes from released to pressed.
    const bool upWasPressed = up_.IsPressed();
    const bool downWasPressed = down_.IsPressed();
    UiGroup::ProcessInput();
    const int before = value_;
    ReadField();
    // The group takes the focus while its field holds it, so group-level key handling sees a
    // focused spinner.
    if (field_.GetFocusState() != kNotFocused) focusState_ = kFocused;
    // A letter puts the previous value back at once; an empty or out-of-range
    // entry is shown as the value in force when the field loses the focus.
    const std::string& text = field_.GetText();
    const bool fieldLeft = fieldFocused && field_.GetFocusState() == kNotFocused;
    if ((!text.empty() && !ParseDigits(text)) || (fieldLeft && text != std::to_string(value_))) ShowValue();

    if (up_.IsPressed() && !upWasPressed) StartRepeat(+1);
    if (down_.IsPressed() && !downWasPressed) StartRepeat(-1);
    const bool held = (repeatDirection_ > 0 && up_.IsPressed()) || (repeatDirection_ < 0 && down_.IsPressed());
    if (!held) {
        StopRepeat();
    } else if (uiEvent.kind == kUiTimer && uiEvent.param == kTimerId) {
        Step(repeatDirection_);
        if (++ticks_ == kTicksBeforeFast) {
            if (platform::MessageQueue* queue = UiGetServices().queue) queue->SetTimer(kTimerId, kFastPeriodMs);
        }
    }
    if (value_ != before) dirty_ = true;
}

}  // namespace quillon
