// One review picture with every card face, back, joker, skin and screen.
#pragma once

#include <vector>

#include "artwork.h"

namespace quillon::art {

Canvas MakeContactSheet(const std::vector<ArtFile>& files);

}  // namespace quillon::art
