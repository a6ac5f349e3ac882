// Runs the media generators themselves: their output must be the same bytes
// on every run, and the help assembler must refuse sources the viewer would
// show wrongly.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "media_readers.h"

namespace quillon::media_test {
namespace {

namespace fs = std::filesystem;

// Scratch directory named after the process ID and a per-case name, so parallel test processes and
// different cases do not collide.
class TempDir {
public:
    explicit TempDir(const std::string& name)
        : path_(fs::temp_directory_path() / ("quillon-media-" + std::to_string(getpid()) + "-" + name)) {
        // Clears any leftovers from an earlier crashed run before recreating the directory, so
        // stale files cannot join a comparison.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Discards stderr and returns the raw std::system status; callers only test it against 0.
int RunCommand(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()); }

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Keys files by path relative to root, so two trees with the same layout compare equal as maps,
// independent of iteration order and folder location.
std::map<std::string, Bytes> FilesUnder(const fs::path& root) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = ReadBytes(entry.path());
    return files;
}

// Converts every ABC piece of the music folder, as the build does.
int ConvertMusic(const fs::path& outDir) {
    // Only .abc files are converted, and each MIDI takes the source's stem with an upper-case .MID
    // extension.
    for (const auto& entry : fs::directory_iterator(QUILLON_MUSIC_SOURCES)) {
        if (entry.path().extension() != ".abc") continue;
        const fs::path midi = outDir / entry.path().filename().replace_extension(".MID");
        const int status = RunCommand(Quoted(QUILLON_ABC2MIDI) + " " + Quoted(entry.path()) + " -o " + Quoted(midi) +
                                      " -silent >/dev/null");
        // Stops at the first failing conversion and passes its status up, so later pieces are not
        // tried.
        if (status != 0) return status;
    }
    return 0;
}

TEST(Generators, WriteIdenticalBytesOnEveryRun) {
    // Builds a generator that appends the quoted output folder as the last command argument.
    auto tool = [](std::string command) {
        return [command](const fs::path& out) { return RunCommand(command + " " + Quoted(out)); };
    };
    const std::vector<std::pair<const char*, std::function<int(const fs::path&)>>> generators = {
        {"fonts", tool(Quoted(QUILLON_GEN_FONTS))},
        {"pictures", tool(Quoted(QUILLON_GEN_PICTURES))},
        {"sfx", tool(Quoted(QUILLON_GEN_SFX))},
        {"help", tool(Quoted(QUILLON_GEN_HELP) + " " + Quoted(QUILLON_HELP_SOURCES))},
        {"intro", tool(Quoted(QUILLON_GEN_INTRO))},
        {"music", ConvertMusic}};
    // Each generator writes into two fresh folders; the outputs must be non-empty and
    // byte-for-byte identical, file by file.
    for (const auto& [name, generate] : generators) {
        SCOPED_TRACE(name);
        // Both folders live until the end of the iteration and are then removed.
        const TempDir first(std::string(name) + "-1"), second(std::string(name) + "-2");
        ASSERT_EQ(generate(first.Path()), 0);
        ASSERT_EQ(generate(second.Path()), 0);
        const auto a = FilesUnder(first.Path());
        EXPECT_FALSE(a.empty());
        EXPECT_TRUE(a == FilesUnder(second.Path()));
    }
}

// One help source folder: file name -> contents. common.txt is added unless given.
using HelpSources = std::map<std::string, std::string>;

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\n";
    return text;
}

int AssembleHelp(const HelpSources& sources, const fs::path& outDir, const std::string& caseName) {
    const TempDir in("help-src-" + caseName);
    HelpSources all = sources;
    // emplace does not overwrite an entry, so a case that supplies its own common.txt keeps it.
    all.emplace("common.txt", "+Mouse\nDrag cards with the left button.\n");
    // Each source is written through a temporary stream, which is flushed and closed before the
    // assembler runs.
    for (const auto& [file, text] : all) std::ofstream(in.Path() / file) << text;
    // The source folder is removed when this function returns, after the command has finished.
    return RunCommand(Quoted(QUILLON_GEN_HELP) + " " + Quoted(in.Path()) + " " + Quoted(outDir));
}

TEST(HelpAssembler, RefusesSourcesTheViewerWouldShowWrongly) {
    struct Case {
        const char* name;
        HelpSources sources;
    };
    // Each case breaks one rule. 26 rows is one more than the 25-row page that the passing test
    // accepts, and the last case builds 21 pages from "p" plus 20 break-and-page pairs.
    const Case cases[] = {
        {"page_of_26_rows", {{"31-Klondike.txt", Lines(26, "row")}}},
        {"line_opens_a_section", {{"31-Klondike.txt", "Goal\n[Spider] is another game\n"}}},
        {"line_too_wide", {{"31-Klondike.txt", Lines(1, std::string(61, 'x'))}}},
        {"label_too_wide", {{"31-Klondike.txt", "+" + std::string(26, 'x') + "\ntext\n"}}},
        {"label_without_row", {{"31-Klondike.txt", "text\n+Goal\n<BR>\nmore\n"}}},
        {"empty_page", {{"31-Klondike.txt", "text\n<BR>\n<BR>\nmore\n"}}},
        {"not_ascii", {{"31-Klondike.txt", "caf\xC3\xA9\n"}}},
        {"name_does_not_match_id", {{"31-Klondyke.txt", "text\n"}}},
        {"no_such_game", {{"61-Extra.txt", "text\n"}}},
        {"too_many_pages", {{"31-Klondike.txt", "p\n" + Lines(20, "<BR>\np")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir out(std::string("help-out-") + c.name);
        // Refusal means both a nonzero exit and no HELP.TXT left behind, so a partly written file
        // also fails.
        EXPECT_NE(AssembleHelp(c.sources, out.Path(), c.name), 0);
        EXPECT_FALSE(fs::exists(out.Path() / "HELP.TXT"));
    }
}

TEST(HelpAssembler, PutsEachGamesPagesBeforeTheCommonOnes) {
    const TempDir out("help-out-good");
    // The first source has a CRLF line ending and an underscore in its name; the expected text
    // shows both normalised.
    const HelpSources sources = {{"20-Fortune's_Favor.txt", "+Goal\nFirst page.\n<BR>\nSecond page.\r\n"},
                                 {"43-Pyramid_I.txt", Lines(25, "row")}};
    ASSERT_EQ(AssembleHelp(sources, out.Path(), "good"), 0);
    const std::string help = ReadText(out.Path() / "HELP.TXT");
    // A game's pages are followed by a break, then the common pages, then the next game's title.
    EXPECT_NE(help.find("[Fortune's Favor]\n+Goal\nFirst page.\n<BR>\nSecond page.\n<BR>\n+Mouse\n"
                        "Drag cards with the left button.\n[Forty Thieves]\n"),
              std::string::npos);
    // A game with no source file still gets a section holding only the common pages.
    EXPECT_NE(help.find("[Accordion]\n+Mouse\nDrag cards with the left button.\n[Aces Up]\n"), std::string::npos);
    // A page of exactly 25 rows is accepted and followed by a break.
    EXPECT_NE(help.find("[Pyramid I]\n" + Lines(25, "row") + "<BR>\n"), std::string::npos);
}

}  // namespace
}  // namespace quillon::media_test
