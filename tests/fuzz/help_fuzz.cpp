// The help file: the section of a known game and of the first name in
// brackets the input has.
#include <string_view>

#include "fuzz_support.h"
#include "ui/help_viewer.h"

namespace {
void FuzzOne(quillon::fuzz::Input bytes) {
    const std::string file = quillon::fuzz::AsFile(bytes, ".txt");
    quillon::LoadHelpSection(file, "Klondike");
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open == std::string_view::npos ? 0 : open);
    if (open != std::string_view::npos && close != std::string_view::npos) {
        quillon::LoadHelpSection(file, text.substr(open + 1, close - open - 1));
    }
}
}  // namespace
QUILLON_FUZZ_TARGET
