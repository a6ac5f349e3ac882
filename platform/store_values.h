// The four value helpers every module reads and writes settings with. A read
// of a missing value stores the default and returns it, so after a first run
// every value exists and can be edited. A value that exists but cannot be used
// (another type) yields the default and stays stored as it is: a read never
// destroys what the player has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store.h"

namespace quillon::platform {

// The root of every key this program keeps.
inline constexpr std::string_view kSettingsRoot = "SOFTWARE\\Quillon Software\\Solitaire";

// kSettingsRoot + "\" + `path`.
std::string SettingsKey(std::string_view path);

std::uint32_t ReadDword(Store& store, std::string_view key, std::string_view name, std::uint32_t defaultValue);
std::string ReadString(Store& store, std::string_view key, std::string_view name, std::string_view defaultValue);
bool WriteDword(Store& store, std::string_view key, std::string_view name, std::uint32_t value);
bool WriteString(Store& store, std::string_view key, std::string_view name, std::string_view text);

}  // namespace quillon::platform
