/*
 * Supports application tests in two styles. In-process tests get messages from a scripted clock
 * whose waits jump straight to the next due message. Process tests run the driver through the
 * shell inside temporary folders, passing the script in and collecting stdout and stderr as files
 * there. Image helpers unpack PNG output to RGB for pixel checks and encode single-colour JPEG
 * input in memory.
 */
#include "app_test_support.h"

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>
#include <png.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace quillon::app_test {

void TimedSource::PollInput(platform::MessageQueue& queue) {
    const std::uint64_t now = clock_.Milliseconds();
    // The stable sort keeps messages posted for the same time in the order At received them.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
    while (!pending_.empty() && pending_.front().ms <= now) {
        queue.PostMessage(pending_.front().msg);
        pending_.erase(pending_.begin());
    }
}

void TimedSource::WaitInput(platform::MessageQueue& queue, int timeoutMs) {
    if (timeoutMs < 0) ++unlimitedWaits;
    else longestWaitMs = std::max(longestWaitMs, timeoutMs);
    const std::uint64_t now = clock_.Milliseconds();
    std::uint64_t until = timeoutMs < 0 ? UINT64_MAX : now + static_cast<std::uint64_t>(timeoutMs);
    // A message already due pulls `until` down to now, so the clock does not move. With now = 100,
    // a 50 ms time-out and a message at 120, the clock advances 20.
    for (const Timed& t : pending_) until = std::min(until, std::max(t.ms, now));
    // Only an unlimited wait with nothing pending reaches here.
    if (until == UINT64_MAX) {
        queue.PostQuitMessage(0);
        return;
    }
    clock_.Advance(until - now);
    PollInput(queue);
}

TempFolder::TempFolder() {
    std::random_device random;
    // The random suffix makes clashes between tests unlikely.
    path_ = std::filesystem::temp_directory_path() / ("quillon_app_" + std::to_string(random()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempFolder::Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::filesystem::path DataDir() { return QUILLON_TEST_DATA_DIR; }

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Picture::Picture(const std::filesystem::path& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, png.c_str()) == 0) return;
    // Set after begin_read so that libpng converts any source format to 8-bit RGB. PNG_IMAGE_SIZE
    // then gives width × height × 3 bytes, and stride 0 below means the rows are packed.
    image.format = PNG_FORMAT_RGB;
    rgb_.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb_.data(), 0, nullptr) == 0) {
        // A failed read leaves width and height at 0, so HasColour finds nothing.
        rgb_.clear();
        return;
    }
    width_ = static_cast<int>(image.width);
    height_ = static_cast<int>(image.height);
}

std::uint32_t Picture::At(int x, int y) const {
    // Three bytes a pixel, rows packed: (2, 1) in a picture 10 pixels wide starts at byte (1·10 +
    // 2)·3 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 3;
    return static_cast<std::uint32_t>(rgb_[at] << 16 | rgb_[at + 1] << 8 | rgb_[at + 2]);
}

bool Picture::HasColour(int x1, int y1, int x2, int y2, std::uint32_t colour) const {
    // The rectangle is clipped to the picture, so any part outside it is not checked.
    for (int y = std::max(y1, 0); y <= std::min(y2, height_ - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, width_ - 1); ++x) {
            if (At(x, y) == colour) return true;
        }
    }
    return false;
}

DriverRun RunDriver(const TempFolder& work, const TempFolder& runtime, const TempFolder& config,
                    const std::string& script, const std::string& environment, int seed) {
    // Seed 0 leaves out the option rather than passing 0.
    const std::string seedOption = seed != 0 ? " --seed " + std::to_string(seed) : "";
    work.Write("script.txt", script);
    // A driver that never ends is a failure of its own (exit code 124).
    const std::string command = "cd '" + work.Path().string() + "' && timeout 60 env SDL_VIDEODRIVER=dummy QUILLON_DATA='" +
                                DataDir().string() + "' XDG_RUNTIME_DIR='" + runtime.Path().string() +
                                "' XDG_CONFIG_HOME='" + config.Path().string() + "' " + environment + " '" +
                                QUILLON_DRIVER "'" + seedOption + " - < script.txt > out.txt 2> err.txt";
    // The shell runs in `work`, which is where the script is read from and where out.txt and
    // err.txt are written.
    const int status = std::system(command.c_str());
    // A run that did not exit normally, for example one ended by a signal, reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(work.Path() / "out.txt"),
            ReadText(work.Path() / "err.txt")};
}

Bytes MakeJpeg(int width, int height, int red, int green, int blue) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates `buffer` itself and sets `size` when compression finishes. The bytes
    // are copied out before the library object is destroyed and the buffer freed.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One row of the colour serves every scanline.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[static_cast<std::size_t>(x) * 3] = static_cast<unsigned char>(red);
        row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<unsigned char>(green);
        row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<unsigned char>(blue);
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes bytes(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

}  // namespace quillon::app_test
