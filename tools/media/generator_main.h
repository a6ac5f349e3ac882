// Shared entry point of the media generators: report a failure as one line on
// stderr and a non-zero exit status, so the build stops with a clear message.
#pragma once

#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace quillon::media {

inline int RunGenerator(int argc, char** argv, int wantedArgs, const char* usage,
                        const std::function<void(const std::vector<std::string>&)>& generate) {
    if (argc - 1 != wantedArgs) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
        return 2;
    }
    try {
        generate(std::vector<std::string>(argv + 1, argv + argc));
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
}

}  // namespace quillon::media
