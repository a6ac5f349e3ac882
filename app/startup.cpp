/*
 * Runs the start-up steps one at a time. Each returns nullopt after ShowStartupError has shown the
 * reason under the program's title and written it to `err`. LoadDataFolder also installs the
 * process-wide strings, and LoadLocalString returns empty texts until it has done so.
 */
#include "app/startup.h"

#include <unistd.h>

#include <ostream>

#include "app/strings.h"
#include "platform/folders.h"
#include "platform/message_box.h"

namespace quillon::app {

using namespace platform;

std::optional<std::filesystem::path> LoadDataFolder(std::ostream& err) {
    const std::optional<std::filesystem::path> folder = FindDataFolder(ExecutableDir());
    // Without a data folder there is nowhere to put the file, so the message names the bare file
    // name.
    const std::filesystem::path stringsFile =
        folder ? DataFile(*folder, kStringsFileName) : std::filesystem::path(kStringsFileName);
    std::optional<StringTable> strings;
    // Loading is skipped when no folder was found, so a missing folder and an unreadable file both
    // end in the same message.
    if (folder) strings = StringTable::Load(stringsFile);
    if (!strings) {
        ShowStartupError(kProgramTitle, MissingStringsMessage(stringsFile), err);
        return std::nullopt;
    }
    InstallLocalStrings(std::move(*strings));
    return folder;
}

std::optional<std::filesystem::path> FindRuntimeBase(std::ostream& err) {
    std::string error;
    std::optional<std::filesystem::path> base = RuntimeBase(error);
    if (!base) ShowStartupError(kProgramTitle, "No private folder for the program's files: " + error, err);
    return base;
}

std::optional<UndoFolder> CreateUndoFolder(const std::filesystem::path& runtimeBase, std::ostream& err) {
    std::string error;
    // The process id is handed over so that the folder belongs to this process.
    std::optional<UndoFolder> folder = UndoFolder::Create(runtimeBase, getpid(), error);
    if (!folder) ShowStartupError(kProgramTitle, "No folder for the undo history: " + error, err);
    return folder;
}

}  // namespace quillon::app
