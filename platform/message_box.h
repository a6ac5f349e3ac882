// Messages for failures before the program's own dialogs exist: a native
// message box (when there is a display to show it on) and the same text on
// standard error. Texts are the program's Latin-1.
#pragma once

#include <iosfwd>
#include <string_view>

namespace quillon::platform {

// False under the dummy and offscreen video drivers and without a display.
bool HasDisplayForMessageBoxes();

void ShowStartupError(std::string_view title, std::string_view text, std::ostream& err);

}  // namespace quillon::platform
