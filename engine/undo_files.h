// The numbered snapshot files "UNDO<n>.DAT" of one game object, kept in a
// folder that holds nothing but this program's snapshots. Only the numbers
// this object wrote are ever deleted.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace quillon {

class UndoFiles {
public:
    // Anything larger is not a snapshot of ours and is not read.
    static constexpr std::uintmax_t kMaxSnapshotBytes = 1u << 20;

    explicit UndoFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path PathOf(int number) const;
    bool Write(int number, std::span<const std::uint8_t> bytes);
    std::optional<std::vector<std::uint8_t>> Read(int number) const;
    void Remove(int number) const;
    // Deletes every file this object wrote.
    void RemoveAll();

private:
    std::filesystem::path folder_;
    int highestWritten_ = 0;
    bool folderReady_ = false;
};

}  // namespace quillon
