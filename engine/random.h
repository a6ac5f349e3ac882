// The program's random generator: a linear congruential generator whose state
// is kept per thread, so the music thread never disturbs the sequence that
// deals the cards. Each call returns a value 0..32767; callers reduce it with
// the remainder operator (the small modulo bias is accepted).
#pragma once

#include <cstdint>

namespace quillon {

void SeedRandom(std::uint32_t seed);
int NextRandom();

}  // namespace quillon
