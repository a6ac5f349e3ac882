// Assembles HELP.TXT from data/help: one file per game, named
// "<id>-<name>.txt" with the spaces of the name written as "_", and
// "common.txt", whose pages (mouse, menus, scoring) follow every game's own
// pages. Every game gets a section, so the help item always shows something.
//
// The viewer draws at most 25 rows per page in a dialog about 60 characters
// wide, and a line starting with "[" would end the section, so the sources
// are checked and the build stops with file and line on any violation.
#include <array>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_names.h"
#include "byte_writer.h"
#include "generator_main.h"

namespace quillon::media {
namespace {

using app::GameName;

constexpr std::size_t kMaxRowsPerPage = 25;
constexpr std::size_t kMaxPages = 20;
constexpr std::size_t kMaxLineLength = 60;
constexpr std::size_t kMaxLabelLength = 25;
const std::string kPageBreak = "<BR>";

using Page = std::vector<std::string>;

[[noreturn]] void Fail(const std::filesystem::path& file, std::size_t line, const std::string& why) {
    throw std::runtime_error(file.filename().string() + ":" + std::to_string(line) + ": " + why);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void CheckLine(const std::filesystem::path& file, std::size_t number, const std::string& line) {
    for (unsigned char c : line)
        if (c < 32 || c > 126) Fail(file, number, "only printable ASCII is allowed");
    if (line.starts_with("[")) Fail(file, number, "a line may not begin with \"[\"");
    if (line.starts_with("+")) {
        if (line.size() - 1 > kMaxLabelLength)
            Fail(file, number, "label longer than " + std::to_string(kMaxLabelLength) + " characters");
    } else if (line.size() > kMaxLineLength) {
        Fail(file, number, "line longer than " + std::to_string(kMaxLineLength) + " characters");
    }
}

// Splits a source file into pages at "<BR>" lines and checks every page.
std::vector<Page> ReadPages(const std::filesystem::path& file) {
    std::vector<Page> pages(1);
    std::size_t rows = 0;
    bool labelPending = false;
    const std::vector<std::string> lines = SplitLines(ReadTextFile(file));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t number = i + 1;
        if (line.starts_with(kPageBreak)) {
            if (labelPending) Fail(file, number, "a label needs a text line after it on its page");
            pages.emplace_back();
            rows = 0;
            continue;
        }
        CheckLine(file, number, line);
        labelPending = line.starts_with("+");
        if (!labelPending && ++rows > kMaxRowsPerPage)
            Fail(file, number, "page has more than " + std::to_string(kMaxRowsPerPage) + " rows");
        pages.back().push_back(line);
    }
    if (labelPending) Fail(file, lines.size(), "a label needs a text line after it");
    for (const Page& page : pages)
        if (page.empty()) Fail(file, lines.size(), "empty page");
    return pages;
}

// Maps game id to its source file, checking that each name matches the game.
std::map<int, std::filesystem::path> FindGameFiles(const std::filesystem::path& sourceDir) {
    std::map<int, std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(sourceDir)) {
        const std::string name = entry.path().filename().string();
        if (name == "common.txt" || entry.path().extension() != ".txt") continue;
        const std::size_t dash = name.find('-');
        int id = 0;
        try {
            id = std::stoi(name.substr(0, dash));
        } catch (const std::exception&) {
            Fail(entry.path(), 0, "file name must be <id>-<name>.txt");
        }
        if (dash == std::string::npos || id < 1 || id > 60) Fail(entry.path(), 0, "no game with this id");
        std::string expected(GameName(id));
        for (char& c : expected)
            if (c == ' ') c = '_';
        if (name != std::to_string(id) + "-" + expected + ".txt")
            Fail(entry.path(), 0, "game " + std::to_string(id) + " needs the file name " + std::to_string(id) +
                                      "-" + expected + ".txt");
        files[id] = entry.path();
    }
    return files;
}

std::string AssembleHelp(const std::filesystem::path& sourceDir) {
    const std::vector<Page> common = ReadPages(sourceDir / "common.txt");
    const std::map<int, std::filesystem::path> gameFiles = FindGameFiles(sourceDir);
    std::string out;
    for (int id = 1; id <= 60; ++id) {
        std::vector<Page> pages;
        if (const auto found = gameFiles.find(id); found != gameFiles.end()) pages = ReadPages(found->second);
        pages.insert(pages.end(), common.begin(), common.end());
        if (pages.size() > kMaxPages)
            throw std::runtime_error(std::string(GameName(id)) + ": more than " +
                                     std::to_string(kMaxPages) + " pages with the common ones");
        out += "[" + std::string(GameName(id)) + "]\n";
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (p > 0) out += kPageBreak + "\n";
            for (const std::string& line : pages[p]) out += line + "\n";
        }
    }
    return out;
}

}  // namespace
}  // namespace quillon::media

int main(int argc, char** argv) {
    return quillon::media::RunGenerator(argc, argv, 2, "HELP_SOURCE_DIR OUTPUT_DIR", [](const auto& args) {
        quillon::media::WriteFile(std::filesystem::path(args[1]) / "HELP.TXT",
                                  quillon::media::AssembleHelp(args[0]));
    });
}
