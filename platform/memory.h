// The C library keeps memory that the program frees for later use, counted
// against the program as long as it is kept.
#pragma once

namespace quillon::platform {

// Gives whole free pages back to the system. Worth calling after large
// passing allocations (decoding pictures, reading a SoundFont) that will not
// come again soon; it takes a moment, so not in a loop.
void ReturnFreedMemory();

}  // namespace quillon::platform
