// The strings file and HELP.TXT of the generated data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "app/game_names.h"
#include "media_readers.h"

namespace quillon::media_test {
namespace {

// ---------------------------------------------------------------------------
// solstrings.txt: "number<TAB>text" lines, UTF-8 limited to Latin-1.

// Every number the program asks for: the used numbers of the string table,
// plus ours for the rule-settings and rules-page menu items (65, 66), the
// skin dialog (21, 22), the lose box title (17), the songs group (18) and the
// empty score table (67).
constexpr int kRequiredNumbers[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
    23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44,
    45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67};

// Decodes UTF-8 into Latin-1; throws on malformed input or characters above U+00FF.
std::string Utf8ToLatin1(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size() &&
                   (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            throw std::runtime_error("not UTF-8 within Latin-1 at byte " + std::to_string(i));
        }
    }
    return out;
}

std::map<int, std::string> LoadStrings() {
    std::map<int, std::string> strings;
    std::istringstream in(ReadText(DataDir() / "solstrings.txt"));
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0) throw std::runtime_error("line " + std::to_string(lineNumber) + " has no number");
        for (std::size_t i = 0; i < tab; ++i)
            if (!std::isdigit(static_cast<unsigned char>(line[i])))
                throw std::runtime_error("line " + std::to_string(lineNumber) + ": bad number");
        const int number = std::stoi(line.substr(0, tab));
        if (!strings.emplace(number, Utf8ToLatin1(line.substr(tab + 1))).second)
            throw std::runtime_error("number " + std::to_string(number) + " appears twice");
    }
    return strings;
}

TEST(StringsFile, HasAShortTextForEveryNumberTheProgramUses) {
    std::map<int, std::string> strings;
    ASSERT_NO_THROW(strings = LoadStrings());
    for (int number : kRequiredNumbers) {
        SCOPED_TRACE(number);
        ASSERT_TRUE(strings.count(number));
        EXPECT_FALSE(strings[number].empty());
        EXPECT_LE(strings[number].size(), 511u);
        EXPECT_EQ(strings[number].find('\r'), std::string::npos);
    }
}

TEST(StringsFile, OnlyTheHighScoreHeadingIsAFormatAndHotKeysAreWellFormed) {
    const std::map<int, std::string> strings = LoadStrings();
    for (const auto& [number, text] : strings) {
        SCOPED_TRACE(number);
        const auto percents = std::count(text.begin(), text.end(), '%');
        if (number == 62) {
            EXPECT_EQ(percents, 1);
            EXPECT_NE(text.find("%s"), std::string::npos);
        } else {
            EXPECT_EQ(percents, 0) << "a stray % would be read as a format";
        }
        const std::size_t amp = text.find('&');
        EXPECT_LE(std::count(text.begin(), text.end(), '&'), 1);
        if (amp != std::string::npos) {
            EXPECT_LT(amp + 1, text.size()) << "& must mark a character";
        }
    }
}

TEST(StringsFile, ItemsOfOneMenuHaveDistinctHotKeys) {
    const std::map<int, std::string> strings = LoadStrings();
    // The four titles (Alt + hot key), then each menu: the first one paused
    // and running, with the rule items of the games that have options.
    const std::vector<std::vector<int>> menus = {{24, 25, 32, 34},
                                                 {37, 38, 40, 41, 65, 66, 42, 43},
                                                 {37, 39, 40, 41, 65, 66, 42, 43},
                                                 {26, 27, 28, 29, 30, 31},
                                                 {33},
                                                 {35, 36}};
    for (const auto& menu : menus) {
        std::set<char> keys;
        for (int number : menu) {
            const std::string& text = strings.at(number);
            const std::size_t amp = text.find('&');
            ASSERT_NE(amp, std::string::npos) << number;
            EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(text[amp + 1])))).second)
                << "hot key of " << number << " is taken";
        }
    }
}

// ---------------------------------------------------------------------------
// HELP.TXT as the help viewer reads it.

struct HelpSection {
    std::vector<std::vector<std::string>> pages{{}};
};

std::map<std::string, HelpSection> LoadHelp(const std::string& text) {
    std::map<std::string, HelpSection> sections;
    HelpSection* current = nullptr;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) {
            const std::size_t close = line.find(']');
            if (close == std::string::npos) throw std::runtime_error("unclosed header " + line);
            current = &sections[line.substr(1, close - 1)];
            continue;
        }
        if (!current) throw std::runtime_error("text before the first section");
        if (line.starts_with("<BR>")) current->pages.emplace_back();
        else current->pages.back().push_back(line);
    }
    return sections;
}

TEST(HelpFile, HasASectionForEveryGameWithPagesTheViewerCanShow) {
    std::map<std::string, HelpSection> sections;
    ASSERT_NO_THROW(sections = LoadHelp(ReadText(DataDir() / "HELP.TXT")));
    EXPECT_EQ(sections.size(), app::kGameNames.size());
    for (const std::string_view view : app::kGameNames) {
        const std::string name(view);
        SCOPED_TRACE(name);
        ASSERT_TRUE(sections.count(name));
        const HelpSection& section = sections[name];
        EXPECT_LE(section.pages.size(), 20u);
        for (const auto& page : section.pages) {
            int rows = 0;
            bool labelWaiting = false;
            for (const std::string& line : page) {
                EXPECT_LE(line.size(), 99u);
                labelWaiting = line.starts_with("+");
                rows += !labelWaiting;
            }
            EXPECT_GT(rows, 0);
            EXPECT_LE(rows, 25) << "rows below 25 would cover the buttons";
            EXPECT_FALSE(labelWaiting) << "a label needs a row to sit on";
        }
    }
    // The common pages close every section; each game has its own before them.
    const auto& anySection = sections.begin()->second.pages;
    std::size_t common = 0;
    auto samePageFromTheEnd = [&](std::size_t back) {
        return std::all_of(sections.begin(), sections.end(), [&](const auto& entry) {
            const auto& pages = entry.second.pages;
            return back < pages.size() && pages[pages.size() - 1 - back] == anySection[anySection.size() - 1 - back];
        });
    };
    while (common < anySection.size() && samePageFromTheEnd(common)) ++common;
    EXPECT_GT(common, 0u) << "the common pages";
    for (const auto& [name, section] : sections) EXPECT_GT(section.pages.size(), common) << name << " has pages of its own";
}

}  // namespace
}  // namespace quillon::media_test
