// A 16-bit, then 32-bit, graphics layer with one page-sized buffer active.
#pragma once

#include "gfx/gfx.h"

namespace quillon::fuzz {

// Loads happen into a fresh buffer at each of the depths the program runs at.
template <class Load>
void AtEveryDepth(Load load) {
    for (const int depth : {16, 32}) {
        GfxFreshContext context;
        GfxSetMode(800, 600, depth, 0);
        const int buffer = GfxAllocBuffer(800, 600);
        GfxSetActiveBuffer(buffer);
        load();
        GfxFreeBuffer(buffer);
    }
}

}  // namespace quillon::fuzz
