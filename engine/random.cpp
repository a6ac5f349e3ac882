/*
 * Advances one per-thread state word on each call and returns bits 16 to 30 of it.
 */
#include "engine/random.h"

namespace quillon {
namespace {
thread_local std::uint32_t randomState = 1;
}

void SeedRandom(std::uint32_t seed) { randomState = seed; }

int NextRandom() {
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

}  // namespace quillon
