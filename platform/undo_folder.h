// The private folder for undo snapshots ("UNDO1.DAT", ...):
// <runtime base>/quillon-solitaire-<pid>, mode 0700, one per running program.
// Clean-up deletes only the UNDO*.DAT files in that folder, then the folder
// if nothing else is left in it; nothing outside it is ever touched.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace quillon::platform {

class UndoFolder {
public:
    // Removes the folders of programs that are no longer running, then creates
    // this process's folder. nullopt (with the reason) when it cannot be made.
    static std::optional<UndoFolder> Create(const std::filesystem::path& base, pid_t pid, std::string& error);

    UndoFolder(UndoFolder&& other) noexcept;
    UndoFolder& operator=(UndoFolder&&) = delete;
    UndoFolder(const UndoFolder&) = delete;
    ~UndoFolder();  // Remove()

    const std::filesystem::path& Path() const { return path_; }
    // The snapshot file "UNDO<n>.DAT".
    std::filesystem::path SnapshotFile(int n) const;
    // Deletes the UNDO*.DAT files (a game's snapshots, when it ends).
    void DeleteSnapshots() const;
    // Deletes the snapshots, then the folder.
    void Remove();

private:
    explicit UndoFolder(std::filesystem::path path) : path_(std::move(path)) {}
    std::filesystem::path path_;
};

// "UNDO*.DAT", letter case as written.
bool IsSnapshotName(const std::string& fileName);

// Removes the snapshot folders in `base` whose process is gone; returns how many.
int RemoveStaleUndoFolders(const std::filesystem::path& base, pid_t self);

}  // namespace quillon::platform
