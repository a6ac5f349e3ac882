// The toolkit's input record: every key, mouse, timer and Alt-key message is
// translated into the one global UiEvent that windows, controls and games read.
#pragma once

#include <cstdint>

#include "platform/messages.h"

namespace quillon {

namespace platform {
class MessageSource;
}

// What happened, in UiEvent::kind.
enum UiKind : int {
    kUiNone = 0,
    kUiCommand = 1,
    kUiRightPress = 3,
    kUiFocusRequest = 4,
    kUiTab = 6,
    kUiShiftTab = 7,
    kUiUp = 8,
    kUiDown = 9,
    kUiLeft = 10,
    kUiHome = 11,
    kUiEnd = 12,
    kUiPageUp = 13,
    kUiPageDown = 14,
    kUiDelete = 15,
    kUiInsert = 16,
    kUiRight = 17,
    kUiTimer = 18,
    kUiAltKey = 25,
};

// Pointer activity, in UiEvent::mouseState.
enum UiMouse : int {
    kMouseIdle = 0,
    kMouseMoved = 1,
    kMouseLeftDown = 2,
    kMouseLeftHeld = 3,
    kMouseLeftUp = 4,
    kMouseRightDown = 5,
    kMouseRightHeld = 6,
    kMouseRightUp = 7,
};

// UiEvent::keyClass.
enum UiKeyClass : int {
    kKeyNone = 0,
    kKeyPress = 1,
    kKeyReleased = 3,
    kKeyFunction = 4,
};

inline constexpr int kSystemKeyDown = 25;
inline constexpr int kSystemKeyUp = 26;

struct UiEvent {
    int kind = 0;
    int timerFlag = 0;
    int systemKey = 0;
    int sourceId = 0;
    int mouseState = 0;
    int mouseX = 0;
    int mouseY = 0;
    int keyClass = 0;
    int character = 0;  // 0..255
    std::uintptr_t param = 0;
    std::intptr_t param2 = 0;
};

// What the translator keeps between messages.
struct UiRawInput {
    int pendingKey = 0;
    int scanCode = 0;
    bool extended = false;
    char altDigits[10] = {};
    int altCount = 0;
    bool moved = false;
    int x = 0;
    int y = 0;
    bool left = false;
    bool right = false;
    int previousMouseState = 0;
};

extern UiEvent uiEvent;
extern UiRawInput uiRawInput;

// Clears both records (start-up and tests).
void UiResetInput();
// Both mouse buttons read as up and the pointer as idle. A wait that takes
// input off the queue without translating it (the end screens) may swallow
// the release of a press the toolkit saw go down; without this the next
// press would read as the button still held and arm no control.
void UiReleaseMouseButtons();

// Key states the keyboard translation asks about. The program installs the
// message source's states; without a provider no key reads as down.
class UiKeyState {
public:
    virtual ~UiKeyState() = default;
    virtual bool IsKeyDown(int scanCode) const = 0;
    virtual bool IsCapsLockOn() const = 0;
};
void UiSetKeyState(const UiKeyState* keys);

// The key states of the program's message source.
class SourceKeyState : public UiKeyState {
public:
    explicit SourceKeyState(const platform::MessageSource& source) : source_(source) {}
    bool IsKeyDown(int scanCode) const override;
    bool IsCapsLockOn() const override;

private:
    const platform::MessageSource& source_;
};

// Stores an input message in the raw record; 1 when it was one, else 0.
int TranslateMessageToInput(const platform::Msg& msg);

// The steps every input handler runs, in this order, before its ProcessInput.
void TranslateKeyboard();
void TranslateMouse();
void TranslateTimer();
void TranslateAltKey();
// All four in order.
void TranslateInput();

}  // namespace quillon
