// One running program per user: a lock file in the runtime folder. The
// program holding it listens on a Unix socket beside it; a second start sends
// it a request to come to the front and then ends.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace quillon::platform {

class InstanceLock {
public:
    enum class Outcome {
        First,           // we hold the lock; lock is set
        AlreadyRunning,  // another program holds it and was asked to come to the front
        Unavailable,     // no lock could be taken (error says why); run unguarded
    };
    struct Result {
        Outcome outcome;
        std::unique_ptr<InstanceLock> lock;
        std::string error;
    };

    static Result Acquire(const std::filesystem::path& base);
    ~InstanceLock();  // stops listening, removes the socket, releases the lock
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // The handler runs on the listener thread for each request of a later
    // start; it typically posts WM_APP_RAISE to the message queue (PostMessage
    // may be called from any thread) so the main loop calls Display::Raise.
    // A request that came before the handler was set is handed to it at once.
    void SetRaiseHandler(std::function<void()> handler);

private:
    InstanceLock(int lockFd, int listenFd, std::filesystem::path socketPath);
    void Listen();
    void RaiseRequested();

    int lockFd_;
    int listenFd_;
    int stopPipe_[2] = {-1, -1};
    std::filesystem::path socketPath_;
    std::mutex mutex_;
    std::function<void()> onRaise_;
    bool pendingRaise_ = false;
    std::thread listener_;
};

}  // namespace quillon::platform
