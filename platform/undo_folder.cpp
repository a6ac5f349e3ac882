/*
 * Manages a per-process folder for snapshot files under a base folder. Create first sweeps the
 * folders of processes that no longer exist, then makes or reuses this pid's folder after checking
 * that it is a real folder owned by this user. Clean-up removes only files with snapshot names and
 * then tries rmdir, so a folder holding anything else survives. The move constructor and Remove
 * clear the path, so a later Remove or destructor does nothing.
 */
#include "platform/undo_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace quillon::platform {
namespace {

constexpr std::string_view kFolderPrefix = "quillon-solitaire-";

// The pid of a folder named quillon-solitaire-<pid>, if the name is one.
std::optional<pid_t> FolderPid(const std::string& name) {
    if (!name.starts_with(kFolderPrefix)) return std::nullopt;
    const std::string_view digits = std::string_view(name).substr(kFolderPrefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Rejects an empty suffix, trailing characters or a pid below 1: "quillon-solitaire-42x" and
    // "quillon-solitaire-0" both give nullopt.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
    return pid;
}

// Signal 0 only probes. A failure such as EPERM means the process exists under another user, so
// only ESRCH counts as gone.
bool ProcessIsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

bool IsOwnRealFolder(const std::filesystem::path& folder) {
    struct stat info {};
    // lstat does not follow links, so a symlink bearing the folder name fails S_ISDIR and is left
    // alone.
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

void DeleteSnapshotsIn(const std::filesystem::path& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Real subfolders are skipped. Errors go into `ec` and are ignored.
        if (entry.is_directory(ec) && !entry.is_symlink(ec)) continue;
        if (IsSnapshotName(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
    }
}

// rmdir only succeeds on an empty folder, so anything else in it stays.
void RemoveFolderIfEmpty(const std::filesystem::path& folder) { rmdir(folder.c_str()); }

}  // namespace

bool IsSnapshotName(const std::string& fileName) {
    // Eight is the length of "UNDO" plus ".DAT", so "UNDO.DAT" itself matches; the test is
    // case-sensitive.
    return fileName.size() >= 8 && fileName.starts_with("UNDO") && fileName.ends_with(".DAT");
}

int RemoveStaleUndoFolders(const std::filesystem::path& base, pid_t self) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const auto pid = FolderPid(entry.path().filename().string());
        if (!pid || *pid == self || !IsOwnRealFolder(entry.path()) || !ProcessIsGone(*pid)) continue;
        DeleteSnapshotsIn(entry.path());
        RemoveFolderIfEmpty(entry.path());
        // A folder counts only when it is really gone; one kept by other files is not counted.
        if (!std::filesystem::exists(entry.path(), ec)) ++removed;
    }
    return removed;
}

std::optional<UndoFolder> UndoFolder::Create(const std::filesystem::path& base, pid_t pid, std::string& error) {
    RemoveStaleUndoFolders(base, pid);
    std::filesystem::path path = base / (std::string(kFolderPrefix) + std::to_string(pid));
    // An existing folder is accepted here and vetted by the lstat check below.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        error = path.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        error = path.string() + " is not a folder of this user";
        return std::nullopt;
    }
    // Sets 0700 even when the umask cut bits from mkdir's mode or the folder already existed with
    // another mode.
    chmod(path.c_str(), 0700);
    DeleteSnapshotsIn(path);  // left by an earlier process that had the same pid
    return UndoFolder(std::move(path));
}

UndoFolder::UndoFolder(UndoFolder&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

UndoFolder::~UndoFolder() { Remove(); }

std::filesystem::path UndoFolder::SnapshotFile(int n) const {
    return path_ / ("UNDO" + std::to_string(n) + ".DAT");
}

void UndoFolder::DeleteSnapshots() const {
    if (!path_.empty()) DeleteSnapshotsIn(path_);
}

void UndoFolder::Remove() {
    if (path_.empty()) return;
    DeleteSnapshotsIn(path_);
    RemoveFolderIfEmpty(path_);
    path_.clear();
}

}  // namespace quillon::platform
