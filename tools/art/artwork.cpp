/*
 * Builds every picture the generator writes as path, kind and canvas entries, in the order cards,
 * skins, screens. Bmp entries are reduced to their palette during the build, so a canvas already
 * looks like its file. WriteArtwork then writes each entry under the data folder, and FindArt
 * looks one up by path. Both take the list that BuildArtwork returns.
 */
#include "artwork.h"

#include <filesystem>
#include <stdexcept>

#include "cards.h"
#include "palette.h"
#include "screens.h"
#include "skins.h"

namespace quillon::art {
namespace {

// Used for every Jpeg file.
constexpr int kJpegQuality = 90;

// Numbered("menu", 3, ".bmp") gives "artwork/menu3.bmp".
std::string Numbered(const char* stem, int n, const char* extension) {
    return std::string("artwork/") + stem + std::to_string(n) + extension;
}

void AddCards(std::vector<ArtFile>& files) {
    // Needs one stem for each of the kFaceDesigns designs. Each design gives a plain sheet and a
    // _dark sheet.
    const char* stems[kFaceDesigns] = {"deck1", "deck1_lg", "deck2", "deck2_lg"};
    for (int design = 0; design < kFaceDesigns; ++design) {
        const std::string stem = std::string("artwork/") + stems[design];
        files.push_back({stem + ".bmp", FileKind::Bmp, MakeFaceSheet(design, false)});
        files.push_back({stem + "_dark.bmp", FileKind::Bmp, MakeFaceSheet(design, true)});
    }
    files.push_back({"artwork/jokers.bmp", FileKind::Bmp, MakeJokerSheet()});
    files.push_back({"artwork/backs.bmp", FileKind::Bmp, MakeBackSheet()});
}

void AddSkins(std::vector<ArtFile>& files) {
    for (int skin = 0; skin < kSkinCount; ++skin) {
        const SkinLook& look = Skin(skin);
        // File numbers start at 1, so skin 0 writes backdrop1.jpg.
        const int n = skin + 1;
        files.push_back({Numbered("placeholder", n, ".bmp"), FileKind::Bmp,
                         MakePlaceholderSheet(look.outline, Mix(look.outline, look.felt, 0.5))});
        files.push_back({Numbered("backdrop", n, ".jpg"), FileKind::Jpeg, MakeBackdrop(skin)});
        files.push_back({Numbered("menu", n, ".bmp"), FileKind::Bmp, MakeMenuSkin(skin)});
        files.push_back({Numbered("dialog", n, ".bmp"), FileKind::Bmp, MakeDialogSkin(skin)});
    }
    const char* bannerFiles[kBannerSheets] = {"artwork/ingame_title1_3_6.bmp", "artwork/ingame_title2.bmp",
                                              "artwork/ingame_title4.bmp", "artwork/ingame_title5.bmp"};
    // One file for each banner sheet, named from bannerFiles in sheet order.
    for (int sheet = 0; sheet < kBannerSheets; ++sheet) {
        files.push_back({bannerFiles[sheet], FileKind::Bmp, MakeBannerSheet(sheet)});
    }
    files.push_back({"artwork/menus.jpg", FileKind::Jpeg, MakeMenuStrips()});
    files.push_back({"artwork/checks.bmp", FileKind::Bmp, MakeCheckMarks()});
}

void AddScreens(std::vector<ArtFile>& files) {
    files.push_back({"artwork/title.jpg", FileKind::Jpeg, MakeTitleScreen()});
    files.push_back({"artwork/hilight_title.bmp", FileKind::Bmp, MakeTitleHighlights()});
    files.push_back({"artwork/titlebtn.bmp", FileKind::Bmp, MakeTitleButtons()});
    files.push_back({"artwork/updown.bmp", FileKind::Bmp, MakeUpDown()});
    files.push_back({"artwork/winscreen.jpg", FileKind::Jpeg, MakeWinScreen()});
    files.push_back({"artwork/losescreen.jpg", FileKind::Jpeg, MakeLoseScreen()});
}

}  // namespace

std::vector<ArtFile> BuildArtwork() {
    std::vector<ArtFile> files;
    AddCards(files);
    AddSkins(files);
    AddScreens(files);
    // Only Bmp entries are reduced; Jpeg canvases keep all their colours.
    for (ArtFile& file : files) {
        if (file.kind == FileKind::Bmp) ReduceToPalette(file.canvas);
    }
    return files;
}

void WriteArtwork(const std::vector<ArtFile>& files, const std::string& dataFolder) {
    for (const ArtFile& file : files) {
        const std::filesystem::path path = std::filesystem::path(dataFolder) / file.path;
        // Creates the entry's own folder, so paths may hold several folder levels.
        std::filesystem::create_directories(path.parent_path());
        if (file.kind == FileKind::Bmp) {
            // Palettise turns the canvas into the 8-bit palettised data that WriteBmp takes.
            WriteBmp(Palettise(file.canvas), path.string());
        } else {
            WriteJpeg(file.canvas, path.string(), kJpegQuality);
        }
    }
}

// Searches in order and returns the first entry with that path. An unknown path throws
// std::runtime_error. The reference stays valid only while files is not changed.
const Canvas& FindArt(const std::vector<ArtFile>& files, const std::string& path) {
    for (const ArtFile& file : files) {
        if (file.path == path) return file.canvas;
    }
    throw std::runtime_error("no artwork named " + path);
}

}  // namespace quillon::art
