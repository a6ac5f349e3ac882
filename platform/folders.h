// Where the program's files live: the data folder it reads, the per-user
// runtime folder for locks and undo snapshots.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::platform {

// The folder holding the running executable.
std::filesystem::path ExecutableDir();

// QUILLON_DATA when set (and not empty); else <exeDir>/data; else
// <exeDir>/../share/quillon-solitaire; nullopt when neither folder exists.
std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& exeDir);

// A data file named the way the program writes it ("artwork\deck1.bmp"):
// backslashes separate folders, letter case is kept exactly.
std::filesystem::path DataFile(const std::filesystem::path& dataFolder, std::string_view name);

// $XDG_RUNTIME_DIR when it names a folder; otherwise a folder of our own
// under `tmpRoot` (quillon-solitaire-<uid>), created with mode 0700 and
// refused when it exists but is not a private folder of this user.
std::optional<std::filesystem::path> RuntimeBase(const std::filesystem::path& tmpRoot, std::string& error);
std::optional<std::filesystem::path> RuntimeBase(std::string& error);

}  // namespace quillon::platform
