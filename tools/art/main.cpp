// quillon-artgen DATA_FOLDER          writes every picture of the data folder
// quillon-artgen --contact-sheet FILE writes one PNG with all of them, for review
// quillon-artgen --icons FOLDER       writes the application icon at every size
#include <cstdio>
#include <exception>
#include <string>

#include "artwork.h"
#include "contact_sheet.h"
#include "fonts.h"
#include "icon.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: quillon-artgen DATA_FOLDER\n"
                 "       quillon-artgen --contact-sheet FILE.png\n"
                 "       quillon-artgen --icons FOLDER\n");
    return 2;
}

int Run(int argc, char** argv) {
    using namespace quillon::art;
    if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) {
        WriteArtwork(BuildArtwork(), argv[1]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--contact-sheet") {
        WritePng(MakeContactSheet(BuildArtwork()), argv[2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        WriteIcons(argv[2]);
        return 0;
    }
    return Usage();
}

}  // namespace

int main(int argc, char** argv) {
    int status = 1;
    try {
        status = Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quillon-artgen: %s\n", error.what());
    }
    quillon::art::ShutdownFonts();
    return status;
}
