// The program's numbered user-visible texts, read once at start from the
// strings file of the data folder: one string a line, "number<TAB>text",
// UTF-8 limited to Latin-1. The program works with the Latin-1 texts.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace quillon::app {

inline constexpr const char* kStringsFileName = "solstrings.txt";
inline constexpr std::size_t kMaxLocalStringLength = 511;

class StringTable {
public:
    // nullopt when the file cannot be opened. Lines without a number and a
    // tab, and texts outside Latin-1, are skipped; texts are cut to 511
    // characters; a later line with the same number wins.
    static std::optional<StringTable> Load(const std::filesystem::path& file);

    // The text of `id`, empty when there is none.
    std::string Get(int id) const;
    std::size_t Size() const { return texts_.size(); }

private:
    std::map<int, std::string> texts_;
};

// The start-up message for a strings file that could not be read.
std::string MissingStringsMessage(const std::filesystem::path& file);

// The process-wide table LoadLocalString reads; installed once at start.
void InstallLocalStrings(StringTable table);
std::string LoadLocalString(int id);

}  // namespace quillon::app
