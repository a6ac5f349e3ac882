// Mouse cursor files.
#include "fuzz_support.h"
#include "platform/cursor_file.h"

namespace {
// Only a crash counts here; the parse result and error text are ignored.
void FuzzOne(quillon::fuzz::Input bytes) {
    std::string error;
    quillon::platform::ParseCursor(bytes, error);
}
}  // namespace
QUILLON_FUZZ_TARGET
