// The intro video: every frame of an MJPEG AVI decoded onto the main page
// and presented at the clip's frame rate. A key press or a left click stops
// it; other input during the clip is dropped. Between frames the program
// waits for input with a short time-out, so it never spins and always ends
// after the clip's length.
#pragma once

#include <filesystem>

#include "platform/clock.h"
#include "platform/message_queue.h"
#include "ui/screen.h"

namespace quillon::app {

// False when the file is missing or not a readable video (nothing shown);
// a frame that fails to decode ends the clip there.
bool PlayVideo(const std::filesystem::path& file, ui::Screen& screen, platform::MessageQueue& queue,
               const platform::Clock& clock);

}  // namespace quillon::app
