// Reduction of a picture to at most 256 colours for 8-bit BMPs: a palette made
// from the picture's own colours, with the key colour as entry 0 for the
// see-through pixels.
#pragma once

#include "canvas.h"

namespace quillon::art {

inline constexpr int kPaletteSize = 256;

// Pictures of up to 255 visible colours keep them exactly. Richer ones get the
// 255 colours that best fit their own (variance-splitting median cut refined by
// k-means, weighted by how many pixels use each colour). Transparent pixels map
// to entry 0 and visible pixels never do. The result depends only on the pixels.
IndexedPicture Palettise(const Canvas& canvas);

// Replaces every pixel of `canvas` with its palette colour (see-through ones
// with transparency), so what is shown afterwards is what the file will hold.
void ReduceToPalette(Canvas& canvas);

}  // namespace quillon::art
