// The intro video of the generated data folder.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <filesystem>

#include "media_readers.h"

namespace quillon::media_test {
namespace {

struct JpegHeader {
    int width = 0, height = 0;
    // Starts as progressive with zero size, so a header that fails to parse fails the size and
    // baseline checks.
    bool progressive = true;
};

// libjpeg reports errors through error_exit, which must not return; jump
// back out so that a damaged frame fails the test instead of ending it.
struct JpegErrors {
    // manager must stay the first member: the error handler casts cinfo->err back to JpegErrors.
    jpeg_error_mgr manager{};
    std::jmp_buf escape{};
};

// libjpeg passes the jpeg_error_mgr pointer that was installed, which is the address of JpegErrors
// because manager is its first member.
void LeaveOnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->escape, 1); }

// Returns the default JpegHeader when the data is damaged or its header is not read, rather than
// aborting.
JpegHeader ReadJpegHeader(const Bytes& jpeg) {
    jpeg_decompress_struct cinfo{};
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveOnError;
    JpegHeader header;
    // setjmp returns 0 on the first pass; after LeaveOnError jumps back it returns 1 and the
    // reading is skipped.
    if (setjmp(errors.escape) == 0) {
        jpeg_create_decompress(&cinfo);
        jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
            header.width = static_cast<int>(cinfo.image_width);
            header.height = static_cast<int>(cinfo.image_height);
            header.progressive = cinfo.progressive_mode;
        }
    }
    // Runs on both the normal and the error path, releasing whatever creation got done.
    jpeg_destroy_decompress(&cinfo);
    return header;
}

TEST(IntroVideo, IsAFewSecondsOfIndexedBaselineMjpegAt800x600) {
    const std::filesystem::path file = DataDir() / "quillonlik30.avi";
    Avi avi;
    ASSERT_NO_THROW(avi = ParseAvi(ReadBytes(file)));
    EXPECT_EQ(avi.width, 800);
    EXPECT_EQ(avi.height, 600);
    ASSERT_GT(avi.framesPerSecond, 0);
    // Every frame declared in the main header must be present and indexed.
    EXPECT_EQ(static_cast<int>(avi.frames.size()), avi.declaredFrames);
    // Example: 120 frames at 30 frames per second is 4 seconds, inside the 3 to 5 second window.
    const double seconds = static_cast<double>(avi.frames.size()) / avi.framesPerSecond;
    EXPECT_GE(seconds, 3.0);
    EXPECT_LE(seconds, 5.0);
    EXPECT_LE(std::filesystem::file_size(file), 2u * 1024 * 1024);
    for (std::size_t i = 0; i < avi.frames.size(); ++i) {
        SCOPED_TRACE(i);
        const Bytes& frame = avi.frames[i];
        // Four bytes is the smallest frame that can hold both two-byte markers checked below.
        ASSERT_GE(frame.size(), 4u);
        // Each frame must begin with the JPEG start-of-image marker and end with the end-of-image
        // marker.
        EXPECT_EQ(frame[0], 0xFF);
        EXPECT_EQ(frame[1], 0xD8);
        EXPECT_EQ(frame[frame.size() - 2], 0xFF);
        EXPECT_EQ(frame[frame.size() - 1], 0xD9);
    }
    // Only the first and last frames are decoded; the others get only the marker checks.
    for (const Bytes* frame : {&avi.frames.front(), &avi.frames.back()}) {
        const JpegHeader header = ReadJpegHeader(*frame);
        EXPECT_EQ(header.width, 800);
        EXPECT_EQ(header.height, 600);
        EXPECT_FALSE(header.progressive);
    }
    // Identical first and last frames would mean a still picture.
    EXPECT_NE(avi.frames.front(), avi.frames.back()) << "the picture moves";
}

}  // namespace
}  // namespace quillon::media_test
