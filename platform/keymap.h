// Keys in the terms of the messages: virtual-key code, PC set-1 scan code and
// the extended-key flag, from SDL's physical key numbers or from the key
// names of driver scripts.
#pragma once

#include <optional>
#include <string_view>

#include "platform/messages.h"

namespace quillon::platform {

inline constexpr KeyCode kLeftAltKey{VK_MENU, 56, false};

// The key for an SDL scancode (SDL_Scancode as an int); nullopt for keys the
// program has no code for. With Num Lock off the keypad digits act as the
// navigation block (keypad 7 is Home), with it on they are keypad digits.
std::optional<KeyCode> KeyFromSdlScancode(int sdlScancode, bool numLock);

// Script key names: ESC, F1..F12, ENTER, TAB, SPACE, BACKSPACE, UP, DOWN, LEFT,
// RIGHT, HOME, END, PGUP, PGDN, INSERT, DELETE, or one letter or digit.
// Names are case-insensitive.
std::optional<KeyCode> KeyFromName(std::string_view name);

// The character an unshifted press of the key types (lower-case letters,
// digits, space, and the control characters of Enter, Tab, Backspace and
// Escape); 0 when it types none.
int UnshiftedCharacter(int vk);

}  // namespace quillon::platform
