// Shared parts of the fuzz targets: the input as a file for readers that take
// a path, and a graphics buffer to load pictures into.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace quillon::fuzz {

using Input = std::span<const std::uint8_t>;

// A folder of this process, removed when it ends normally.
struct InputFolder {
    InputFolder() : path(std::filesystem::temp_directory_path() / ("quillon-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// A file of this process that holds the current input.
inline std::string AsFile(Input bytes, const std::string& suffix) {
    static const InputFolder folder;
    const std::string file = (folder.path / ("input" + suffix)).string();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace quillon::fuzz

#define QUILLON_FUZZ_TARGET                                                                    \
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {       \
        FuzzOne(quillon::fuzz::Input(data, size));                                             \
        return 0;                                                                              \
    }
