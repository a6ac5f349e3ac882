// The strings file.
#include "app/strings.h"
#include "fuzz_support.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const auto table = quillon::app::StringTable::Load(quillon::fuzz::AsFile(bytes, ".txt"));
    if (!table) return;
    // Starts at -1 to include a negative id; any text longer than kMaxLocalStringLength traps.
    for (int id = -1; id < 1100; ++id) {
        if (table->Get(id).size() > quillon::app::kMaxLocalStringLength) __builtin_trap();
    }
}
}  // namespace
QUILLON_FUZZ_TARGET
