// The application icon: three cards of the classic deck fanned on a
// round-cornered tile of the emerald table cloth.
#pragma once

#include <string>

namespace quillon::art {

// Writes FOLDER/48.png, 64.png, 128.png, 256.png (the hicolor sizes) and
// FOLDER/scalable.svg, all from the same vector drawing.
void WriteIcons(const std::string& folder);

}  // namespace quillon::art
