/*
 * Reads the strings file into a map from number to Latin-1 text. It keeps one process-wide table,
 * which InstallLocalStrings replaces and LoadLocalString reads.
 */
#include "app/strings.h"

#include <charconv>
#include <fstream>
#include <string_view>
#include <utility>

#include "platform/text.h"

namespace quillon::app {
namespace {

// A function-local static that is built empty on first use, so lookups made before installation
// return empty strings.
StringTable& LocalStrings() {
    static StringTable table;
    return table;
}

std::optional<std::pair<int, std::string>> ParseLine(std::string_view line) {
    // Strips the carriage return of CRLF line endings, since getline removes only the newline.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return std::nullopt;
    int id = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + tab, id);
    // The whole text before the tab must be the number: in "12x\tText", from_chars stops at 'x',
    // so the line is skipped.
    if (error != std::errc{} || end != line.data() + tab) return std::nullopt;
    std::optional<std::string> text = platform::Utf8ToLatin1(line.substr(tab + 1));
    if (!text) return std::nullopt;
    // A 600-character text, for example, keeps its first 511 characters.
    if (text->size() > kMaxLocalStringLength) text->resize(kMaxLocalStringLength);
    return std::pair{id, std::move(*text)};
}

}  // namespace

std::optional<StringTable> StringTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    StringTable table;
    std::string line;
    while (std::getline(in, line)) {
        // Assigning through operator[] lets a later line with the same number replace an earlier
        // one.
        if (auto entry = ParseLine(line)) table.texts_[entry->first] = std::move(entry->second);
    }
    return table;
}

std::string StringTable::Get(int id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? std::string() : found->second;
}

std::string MissingStringsMessage(const std::filesystem::path& file) {
    return "Unable to find localization file " + file.string();
}

void InstallLocalStrings(StringTable table) { LocalStrings() = std::move(table); }

std::string LoadLocalString(int id) { return LocalStrings().Get(id); }

}  // namespace quillon::app
