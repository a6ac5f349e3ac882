// The program keeps its texts in Latin-1 (one byte a character, as typed
// characters arrive); the world outside (SDL, terminals, script files) speaks UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::platform {

std::string Latin1ToUtf8(std::string_view text);

// nullopt when the text is not valid UTF-8 or holds a character beyond Latin-1.
std::optional<std::string> Utf8ToLatin1(std::string_view text);

// The code points of a UTF-8 text; malformed sequences are skipped.
std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace quillon::platform
