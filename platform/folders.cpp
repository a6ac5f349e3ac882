/*
 * Locates the program's folders on a POSIX system: the executable's folder, the data folder from
 * an environment override or two places beside the executable, data file paths from names written
 * with backslashes, and a per-user runtime folder that must be private.
 */
#include "platform/folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace quillon::platform {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the working directory stands in, or an empty path if that
    // fails too.
    return ec ? std::filesystem::current_path(ec) : exe.parent_path();
}

std::optional<std::filesystem::path> FindDataFolder(const std::filesystem::path& exeDir) {
    // The override is returned without checking that it exists.
    if (const char* data = std::getenv("QUILLON_DATA"); data && *data) return std::filesystem::path(data);
    std::error_code ec;
    for (const std::filesystem::path& candidate :
         {exeDir / "data", exeDir / ".." / "share" / "quillon-solitaire"}) {
        // lexically_normal folds the ".." step, so exeDir/../share/quillon-solitaire comes back
        // without it.
        if (std::filesystem::is_directory(candidate, ec)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

std::filesystem::path DataFile(const std::filesystem::path& dataFolder, std::string_view name) {
    std::string relative(name);
    for (char& c : relative) {
        if (c == '\\') c = '/';
    }
    // Leading slashes are dropped because appending an absolute path would replace dataFolder:
    // "\artwork\deck1.bmp" becomes dataFolder/artwork/deck1.bmp.
    const auto first = relative.find_first_not_of('/');
    return dataFolder / (first == std::string::npos ? std::string() : relative.substr(first));
}

namespace {

// A folder we may keep private files in: a real folder (not a link), ours,
// and closed to everyone else.
bool IsPrivateFolder(const std::filesystem::path& folder, std::string& error) {
    struct stat info {};
    // lstat does not follow a link, so a link to a directory fails S_ISDIR and is refused.
    if (lstat(folder.c_str(), &info) != 0) {
        error = folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
        error = folder.string() + " is not a private folder of this user";
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> RuntimeBase(const std::filesystem::path& tmpRoot, std::string& error) {
    std::error_code ec;
    // Only an absolute path naming an existing directory is used.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        runtime && *runtime == '/' && std::filesystem::is_directory(runtime, ec)) {
        return std::filesystem::path(runtime);
    }
    const std::filesystem::path own = tmpRoot / ("quillon-solitaire-user" + std::to_string(getuid()));
    // An existing folder passes here and is then checked by IsPrivateFolder, which refuses a link,
    // another user's folder or one open to others.
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        error = own.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!IsPrivateFolder(own, error)) return std::nullopt;
    return own;
}

std::optional<std::filesystem::path> RuntimeBase(std::string& error) {
    return RuntimeBase(std::filesystem::temp_directory_path(), error);
}

}  // namespace quillon::platform
