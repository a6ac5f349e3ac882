// Full-screen pictures and small widgets: title screen and its highlight
// sheet, title buttons, the combo drop button, win and lose screens.
#pragma once

#include "canvas.h"

namespace quillon::art {

Canvas MakeTitleScreen();      // 800 x 600, every game name in its list rectangle
Canvas MakeTitleHighlights();  // 701 x 477, the highlighted look of each name
Canvas MakeTitleButtons();     // 256 x 111: Exit and Players, three states each
Canvas MakeUpDown();           // 85 x 33: combo drop button, closed and dropped
Canvas MakeWinScreen();        // 800 x 600
Canvas MakeLoseScreen();       // 800 x 600

}  // namespace quillon::art
