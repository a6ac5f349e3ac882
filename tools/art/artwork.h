// The complete list of pictures the generator writes into the data folder.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace quillon::art {

// Bmp pictures are 8-bit palettised files; they are reduced to their palette
// when they are built, so whoever looks at the canvas sees what the file holds.
enum class FileKind { Bmp, Jpeg };

struct ArtFile {
    std::string path;  // relative to the data folder, e.g. "artwork/deck1.bmp"
    FileKind kind;
    Canvas canvas;
};

std::vector<ArtFile> BuildArtwork();

// Writes every file under `dataFolder`, creating its folders.
void WriteArtwork(const std::vector<ArtFile>& files, const std::string& dataFolder);

const Canvas& FindArt(const std::vector<ArtFile>& files, const std::string& path);

}  // namespace quillon::art
