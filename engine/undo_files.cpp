/*
 * Stores, loads and deletes numbered snapshot files in one folder, which Write creates on first
 * use. Write records the highest number it has used, and RemoveAll deletes every number from 1 up
 * to that one.
 */
#include "engine/undo_files.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

namespace quillon {

std::filesystem::path UndoFiles::PathOf(int number) const {
    return folder_ / ("UNDO" + std::to_string(number) + ".DAT");
}

bool UndoFiles::Write(int number, std::span<const std::uint8_t> bytes) {
    // Errors go to the error_code, not exceptions. Permissions are set only on a folder this call
    // created. A folder that still does not exist leaves folderReady_ false, so the next Write
    // tries again.
    if (!folderReady_) {
        std::error_code error;
        if (std::filesystem::create_directories(folder_, error)) {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        }
        folderReady_ = std::filesystem::is_directory(folder_, error);
    }
    // Recorded before writing, so the file of a failed write is still among those RemoveAll
    // deletes.
    highestWritten_ = std::max(highestWritten_, number);
    std::ofstream out(PathOf(number), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::vector<std::uint8_t>> UndoFiles::Read(int number) const {
    std::ifstream in(PathOf(number), std::ios::binary | std::ios::ate);
    // Opened at the end, tellg gives the file size; a file that did not open counts as -1 and is
    // refused.
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0 || static_cast<std::uintmax_t>(size) > kMaxSnapshotBytes) return std::nullopt;
    in.seekg(0);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return std::nullopt;
    return bytes;
}

void UndoFiles::Remove(int number) const {
    std::error_code error;
    std::filesystem::remove(PathOf(number), error);
}

void UndoFiles::RemoveAll() {
    // Each number from 1 to highestWritten_ is removed, missing files doing nothing; resetting to
    // 0 makes a second call delete nothing.
    for (int number = 1; number <= highestWritten_; ++number) Remove(number);
    highestWritten_ = 0;
}

}  // namespace quillon
