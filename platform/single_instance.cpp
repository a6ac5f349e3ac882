/*
 * Keeps one running program per user by holding an exclusive flock on a lock file, with a Unix
 * socket beside it. Acquire tries the lock without blocking. The holder gets an InstanceLock that
 * listens on the socket on a background thread, while a start that finds the lock held connects
 * and writes a raise request. The listener serves one connection at a time and either calls the
 * raise handler or, if none is set yet, records the request for SetRaiseHandler. mutex_ guards the
 * handler and that flag. The destructor stops the thread through a pipe, then removes the socket
 * and releases the lock.
 */
#include "platform/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

namespace quillon::platform {
namespace {

constexpr std::string_view kRaiseRequest = "raise\n";
constexpr int kConnectAttempts = 20;
constexpr auto kConnectRetry = std::chrono::milliseconds(50);
constexpr int kRequestTimeoutMs = 500;

// sun_path must hold the path plus its terminator, so a path of that size or longer is rejected
// rather than cut short; callers then skip the socket.
std::optional<sockaddr_un> SocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

int OpenListener(const std::filesystem::path& path) {
    const auto address = SocketAddress(path);
    if (!address) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    unlink(path.c_str());  // left by a program that crashed; we hold the lock now
    // On any failure this returns -1. Acquire still reports First with the lock held and an error
    // text, and no listener thread is started.
    if (bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The first program may still be starting up and not listen yet, so retry
// for a second before giving up.
void SendRaiseRequest(const std::filesystem::path& path) {
    const auto address = SocketAddress(path);
    if (!address) return;
    // Up to 20 tries 50 ms apart, about one second, with a new socket for each try instead of
    // reusing one whose connect failed.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        if (connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
            (void)!write(fd, kRaiseRequest.data(), kRaiseRequest.size());
            close(fd);
            return;
        }
        close(fd);
        std::this_thread::sleep_for(kConnectRetry);
    }
}

// Reads until the six request bytes arrive, the peer closes, or 500 ms pass without data. The
// request counts only if the bytes read equal it exactly, so extra bytes arriving in the same read
// make it fail.
bool ReadRequest(int fd) {
    pollfd wait{fd, POLLIN, 0};
    char buffer[16] = {};
    std::size_t got = 0;
    while (got < kRaiseRequest.size() && poll(&wait, 1, kRequestTimeoutMs) == 1) {
        const ssize_t n = read(fd, buffer + got, sizeof buffer - got);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    return std::string_view(buffer, got) == kRaiseRequest;
}

}  // namespace

// Creates the lock file under base with mode 0600 and tries the lock without waiting. EWOULDBLOCK
// means another program holds it: that program is asked to come forward and the result is
// AlreadyRunning. Any other error gives Unavailable with the file name and the errno text.
InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& base) {
    const std::filesystem::path lockPath = base / "quillon-solitaire.lock";
    const std::filesystem::path socketPath = base / "quillon-solitaire.socket";
    const int lockFd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd < 0) return {Outcome::Unavailable, nullptr, lockPath.string() + ": " + std::strerror(errno)};
    if (flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        close(lockFd);
        if (error != EWOULDBLOCK) return {Outcome::Unavailable, nullptr, lockPath.string() + ": " + std::strerror(error)};
        SendRaiseRequest(socketPath);
        return {Outcome::AlreadyRunning, nullptr, {}};
    }
    const int listenFd = OpenListener(socketPath);
    std::unique_ptr<InstanceLock> lock(new InstanceLock(lockFd, listenFd, socketPath));
    return {Outcome::First, std::move(lock), listenFd < 0 ? socketPath.string() + ": cannot listen" : std::string()};
}

InstanceLock::InstanceLock(int lockFd, int listenFd, std::filesystem::path socketPath)
    : lockFd_(lockFd), listenFd_(listenFd), socketPath_(std::move(socketPath)) {
    // The listener thread starts only when both the socket and the stop pipe exist. Without it,
    // requests are never served and the destructor skips the join.
    if (listenFd_ >= 0 && pipe2(stopPipe_, O_CLOEXEC) == 0) listener_ = std::thread([this] { Listen(); });
}

// Writing to the stop pipe wakes the poll in Listen so that join returns. Only pipe ends that were
// set are closed.
InstanceLock::~InstanceLock() {
    if (listener_.joinable()) {
        (void)!write(stopPipe_[1], "x", 1);
        listener_.join();
    }
    for (int fd : stopPipe_) {
        if (fd >= 0) close(fd);
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
        unlink(socketPath_.c_str());
    }
    close(lockFd_);  // releases the flock
}

// Blocks in poll on the socket and the stop pipe. EINTR restarts the wait, and any other poll
// error ends the thread. The stop pipe is checked first, so it wins over a pending connection.
// Each client is read and closed before the next accept, so a slow client delays the others by up
// to its read timeout.
void InstanceLock::Listen() {
    pollfd waits[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    for (;;) {
        waits[0].revents = waits[1].revents = 0;
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents != 0) return;
        if ((waits[0].revents & POLLIN) == 0) continue;
        const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        const bool raise = ReadRequest(client);
        close(client);
        if (raise) RaiseRequested();
    }
}

// The handler runs while mutex_ is held, so it cannot race SetRaiseHandler, and it must not call
// SetRaiseHandler itself. Several requests that arrive before a handler exists collapse into one
// pending flag.
void InstanceLock::RaiseRequested() {
    std::lock_guard lock(mutex_);
    if (onRaise_) {
        onRaise_();
    } else {
        pendingRaise_ = true;
    }
}

// A stored request is delivered once, on the calling thread. Setting an empty function keeps later
// requests pending instead.
void InstanceLock::SetRaiseHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex_);
    onRaise_ = std::move(handler);
    if (onRaise_ && std::exchange(pendingRaise_, false)) onRaise_();
}

}  // namespace quillon::platform
