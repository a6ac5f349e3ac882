// The steps both executables take before the window exists: the data folder,
// the strings, the private folders. Each failure is explained in a start-up
// message box (and on standard error).
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

#include "platform/undo_folder.h"

namespace quillon::app {

inline constexpr const char* kProgramTitle = "Quillon Solitaire";

// The data folder with its strings loaded and installed; nullopt after the
// message naming the missing folder or strings file.
std::optional<std::filesystem::path> LoadDataFolder(std::ostream& err);

// The runtime folder for the instance lock and undo snapshots: the user's
// runtime folder, else one of our own under the temporary folder.
std::optional<std::filesystem::path> FindRuntimeBase(std::ostream& err);

// This process's undo folder; nullopt after a message saying why not.
std::optional<platform::UndoFolder> CreateUndoFolder(const std::filesystem::path& runtimeBase, std::ostream& err);

}  // namespace quillon::app
